// The fixed frame clock of test runs: with TARNEL_FIXED_FRAME_MS set to a
// number of milliseconds (1 to 1000), the layer's clock (QueryPerformanceCounter,
// timeGetTime) is the test clock, starting at one second and moving on by that
// step at each drawn frame only, so a run repeats exactly. Without the
// variable the clock runs as usual.
#pragma once

#include <cstdint>

namespace win32layer {

class FrameClock {
public:
    // Reads the variable, once: the first reading of the clock calls it.
    static void Start();
    // Reads the variable again, for tests that set it themselves.
    static void Restart();
    // One frame was drawn.
    static void FrameShown();
};

}  // namespace win32layer
