// The layer's input script reader over arbitrary text. Every line is either a
// step or a problem naming it, steps keep within their limits, and screenshot
// names never leave their folder.
#include "FuzzSupport.h"

#include "platform/layer/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using fuzzsupport::Check;
using win32layer::InputScript;
using win32layer::ScriptStep;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const InputScript script = InputScript::Read(text);
    int lines = 1;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    Check(script.Steps().size() + script.Problems().size() <= static_cast<size_t>(lines));
    int previous = 0;
    for (const ScriptStep& step : script.Steps()) {
        Check(step.line > previous && step.line <= lines);
        previous = step.line;
        Check(step.when <= 999999999u);
        if (step.action == ScriptStep::Action::Screenshot) {
            Check(!step.name.empty() && step.name.size() <= 64 && step.name[0] != '.');
            Check(step.name.find('/') == std::string::npos && step.name.find('\\') == std::string::npos);
        }
        if (step.action == ScriptStep::Action::Key) {
            Check(step.sdlScancode > 0);
        }
    }
    for (const std::string& problem : script.Problems()) {
        Check(problem.rfind("line ", 0) == 0);
    }
    return 0;
}
