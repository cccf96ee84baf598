// Plays the input script that TARNEL_INPUT_SCRIPT names into SDL's event
// queue, so a test run is driven exactly as a player's keyboard drives it. The
// script is read at the first message pump; from then on each pump pushes the
// steps that have come due: frame steps once that many frames were drawn,
// time steps once that many milliseconds of the layer's clock have passed
// since the script was read. Without the variable it does nothing.
#pragma once

#include "../layer/InputScript.h"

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
    void FrameShown() { ++frames_; }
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
};

}  // namespace win32layer
