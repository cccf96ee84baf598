// Plays the input script that TARNEL_INPUT_SCRIPT names into SDL's event
// queue, so a test run is driven exactly as a player's keyboard drives it. The
// script is read at the first message pump; from then on each pump pushes the
// steps that have come due: frame steps once that many frames were drawn,
// time steps once that many milliseconds of the layer's clock have passed
// since the script was read. A "wait message" step holds the script where it
// stands until a WM_COPYDATA from another process has been delivered: until
// then no step comes due, the script counts no frames and the fixed frame
// clock stands still, so a run that waits repeats exactly. Without the
// variable it does nothing.
#pragma once

#include "../layer/InputScript.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace win32layer {

class ScriptedInput {
public:
    static ScriptedInput& Instance();

    // Pushes the steps that are due; reads the script on the first call.
    // SDL video must be running.
    void Feed();
    void FrameShown()
    {
        if (!waiting_) {
            ++frames_;
        }
    }
    // A WM_COPYDATA from another process was delivered to a window of ours.
    void MessageArrived() { ++messagesArrived_; }
    // True while a "wait message" step holds the script.
    bool Waiting() const { return waiting_; }
    // True once for each quit event the script pushed, so SDL's own quit
    // events (signals, the last window's close button) are left as they were.
    bool TakePushedQuit();
    bool TakeScreenshotRequest(std::string* name);
    // Forgets the script, the frames and the requests; the next Feed reads the
    // variable again.
    void Restart();

private:
    ScriptedInput() = default;
    void Load();
    void Perform(const ScriptStep& step);
    void StartWait(const ScriptStep& step);
    // Ends the wait once a message has come or the wait has lasted too long;
    // false while it goes on.
    bool EndWait();

    bool loaded_ = false;
    uint64_t frames_ = 0;
    uint64_t startNanoseconds_ = 0;
    // Due order: by frame and by time, each in the order of the lines.
    std::vector<ScriptStep> byFrame_;
    std::vector<ScriptStep> byTime_;
    size_t nextByFrame_ = 0;
    size_t nextByTime_ = 0;
    int pushedQuits_ = 0;
    std::deque<std::string> screenshots_;

    std::string path_;
    bool waiting_ = false;
    int waitLine_ = 0;
    uint64_t waitClockStart_ = 0;
    std::chrono::steady_clock::time_point waitDeadline_;
    // Each wait takes one message; one that came before its wait counts.
    uint64_t messagesArrived_ = 0;
    uint64_t messagesAwaited_ = 0;
    // Steps that came due with a wait, after it in line order.
    std::vector<ScriptStep> held_;
};

}  // namespace win32layer
