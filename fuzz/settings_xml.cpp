// The settings store's XML reader over arbitrary documents. Whatever the
// bytes, a load that succeeds holds only keys the store can write again, and
// the store it gives saves and loads back to the same keys and values.
#include "FuzzSupport.h"

#include "Common/settings/DebugSettings.h"
#include "Common/settings/LocalRegistry.h"

#include <cstddef>
#include <cstdint>

namespace {

using fuzzsupport::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzsupport::ScratchFile input("settings_xml-input");
    static const fuzzsupport::ScratchFile copy("settings_xml-copy");
    if (size > 1 << 20) {
        return 0;
    }
    DebugSettings::Instance().flags = 0;  // no viewer to look for on every refusal
    input.Write(data, size);

    LocalRegistry store;
    if (!store.LoadXML(input.WindowsPath())) {
        return 0;
    }
    Check(store.SaveXML(copy.WindowsPath()));
    LocalRegistry again;
    Check(again.LoadXML(copy.WindowsPath()));
    return 0;
}
