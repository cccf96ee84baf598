/*
 * Reads the script file once, splits its steps into frame-counted and clock-timed lists, and on
 * each Feed gathers the due steps into one batch run in line order. Perform turns keys and quits
 * into SDL events, queues screenshot names for TakeScreenshotRequest and starts waits. A wait
 * weighs WM_COPYDATA arrivals against waits already served; while it lasts, steps that come due
 * are held. When it ends, the time base moves forward by the time waited. The free functions at
 * the end tie frame presentation and restarts to the frame clocks and this instance.
 */
#include "ScriptedInput.h"

#include "InputState.h"
#include "WindowTable.h"
#include "../layer/FrameClock.h"
#include "../layer/FrameTimes.h"
#include "../sdl/SdlEvents.h"
#include "win32/layer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace win32layer {
namespace {

constexpr std::streamoff kMaxScriptBytes = 16 * 1024 * 1024;
// A wait for another program ends after this long in any case, so that a
// sender that never comes does not hang the run.
constexpr std::chrono::seconds kLongestWait{60};

bool ReadFile(const char* path, std::string* text)
{
    // Opening at the end makes tellg give the size, so a file of unknown size or over 16 MB is
    // refused before it is read.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || size > kMaxScriptBytes) {
        return false;
    }
    file.seekg(0);
    text->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// Keys go to the active window, as the keyboard's do, else to the first
// shown one.
const Window* KeyWindow()
{
    WindowTable& table = WindowTable::Instance();
    const Window* active = table.Find(InputState::Instance().Active());
    if (active != nullptr && active->sdlWindow != nullptr) {
        return active;
    }
    // Without a usable active window, the first top-level window that has an SDL window gets the
    // keys; NULL when none has.
    for (const Window* window : table.TopLevelWindows()) {
        if (window->sdlWindow != nullptr) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

ScriptedInput& ScriptedInput::Instance()
{
    static ScriptedInput instance;
    return instance;
}

void ScriptedInput::Load()
{
    // Set before anything can fail, so an unset variable or an unreadable file is not tried again
    // on each pump.
    loaded_ = true;
    const char* path = std::getenv("TARNEL_INPUT_SCRIPT");
    if (path == nullptr || *path == '\0') {
        return;
    }
    std::string text;
    if (!ReadFile(path, &text)) {
        std::fprintf(stderr, "win32 layer: input script \"%s\" cannot be read (missing, or over 16 MB)\n", path);
        return;
    }
    path_ = path;
    const InputScript script = InputScript::Read(text);
    for (const std::string& problem : script.Problems()) {
        std::fprintf(stderr, "win32 layer: input script \"%s\" %s; line skipped\n", path, problem.c_str());
    }
    for (const ScriptStep& step : script.Steps()) {
        (step.atTime ? byTime_ : byFrame_).push_back(step);
    }
    const auto earlier = [](const ScriptStep& a, const ScriptStep& b) { return a.when < b.when; };
    // Stable, so steps with the same due value keep the order of their lines.
    std::stable_sort(byFrame_.begin(), byFrame_.end(), earlier);
    std::stable_sort(byTime_.begin(), byTime_.end(), earlier);
    // Time steps count from here. For example, a step at 500 comes due at the first Feed at least
    // 500 ms after this.
    startNanoseconds_ = ClockNanoseconds();
}

void ScriptedInput::Feed()
{
    if (!loaded_) {
        Load();
    }
    // While a wait holds, nothing comes due; once EndWait returns true, the steps due are released
    // in this same call.
    if (waiting_ && !EndWait()) {
        return;
    }
    // Steps held back by an earlier wait join the new ones and are sorted by line with them.
    std::vector<ScriptStep> due = std::move(held_);
    held_.clear();
    while (nextByFrame_ < byFrame_.size() && byFrame_[nextByFrame_].when <= frames_) {
        due.push_back(byFrame_[nextByFrame_++]);
    }
    // Example: started at 2 000 000 000 ns with the clock now at 3 500 000 000 ns, passedMs is
    // 1500, so each time step at 1500 or less comes due.
    const uint64_t passedMs = (ClockNanoseconds() - startNanoseconds_) / 1000000u;
    while (nextByTime_ < byTime_.size() && byTime_[nextByTime_].when <= passedMs) {
        due.push_back(byTime_[nextByTime_++]);
    }
    // Steps due together happen in the order of their lines.
    std::sort(due.begin(), due.end(), [](const ScriptStep& a, const ScriptStep& b) { return a.line < b.line; });
    for (ScriptStep& step : due) {
        // A wait step performed earlier in this loop sets waiting_, so the later lines of the
        // batch are held for the Feed that ends the wait.
        if (waiting_) {
            held_.push_back(std::move(step));
        } else {
            Perform(step);
        }
    }
}

void ScriptedInput::Perform(const ScriptStep& step)
{
    switch (step.action) {
    case ScriptStep::Action::Key: SdlEvents::PushKey(KeyWindow(), step.sdlScancode, step.down); break;
    case ScriptStep::Action::Screenshot: screenshots_.push_back(step.name); break;
    case ScriptStep::Action::WaitMessage: StartWait(step); break;
    case ScriptStep::Action::Quit:
        // Counted so that TakePushedQuit can tell the script's quits from SDL's own.
        ++pushedQuits_;
        SdlEvents::PushQuit();
        break;
    }
}

void ScriptedInput::StartWait(const ScriptStep& step)
{
    // A message that came before this wait is consumed at once. For example, arrived 2 and awaited
    // 1 makes awaited 2, and the script goes on without waiting.
    if (messagesAwaited_ < messagesArrived_) {
        ++messagesAwaited_;
        return;
    }
    waiting_ = true;
    waitLine_ = step.line;
    // The layer's clock marks the start for shifting time steps later; the deadline uses
    // steady_clock.
    waitClockStart_ = ClockNanoseconds();
    waitDeadline_ = std::chrono::steady_clock::now() + kLongestWait;
    // A test that drives a second program starts it on this line.
    std::fprintf(stderr, "win32 layer: input script \"%s\" line %d waits for a message from another program\n",
                 path_.c_str(), waitLine_);
    std::fflush(stderr);
}

bool ScriptedInput::EndWait()
{
    // The wait ends when a message is consumed or the deadline has passed; otherwise it goes on.
    if (messagesAwaited_ < messagesArrived_) {
        ++messagesAwaited_;
    } else if (std::chrono::steady_clock::now() >= waitDeadline_) {
        std::fprintf(stderr,
                     "win32 layer: input script \"%s\" line %d: no message from another program came within %lld s;"
                     " the script goes on\n",
                     path_.c_str(), waitLine_, static_cast<long long>(kLongestWait.count()));
    } else {
        return false;
    }
    waiting_ = false;
    // Time steps keep their distance to the steps before the wait.
    startNanoseconds_ += ClockNanoseconds() - waitClockStart_;
    return true;
}

bool ScriptedInput::TakePushedQuit()
{
    if (pushedQuits_ == 0) {
        return false;
    }
    --pushedQuits_;
    return true;
}

bool ScriptedInput::TakeScreenshotRequest(std::string* name)
{
    if (screenshots_.empty()) {
        return false;
    }
    *name = std::move(screenshots_.front());
    screenshots_.pop_front();
    return true;
}

void ScriptedInput::Restart()
{
    *this = ScriptedInput();
    SdlEvents::ForgetPushedKeys();
}

void FramePresented()
{
    // FrameTimes still sees every frame; only the fixed clock stops.
    if (!ScriptedInput::Instance().Waiting()) {
        FrameClock::FrameShown();
    }
    FrameTimes::FrameShown();
    ScriptedInput::Instance().FrameShown();
}

bool TakeScreenshotRequest(std::string* name)
{
    // A null name returns false without taking a request.
    return name != nullptr && ScriptedInput::Instance().TakeScreenshotRequest(name);
}

void RestartScriptedInput()
{
    FrameClock::Restart();
    ScriptedInput::Instance().Restart();
}

}  // namespace win32layer
