// The times of the drawn frames for the timedemo: with TARNEL_FRAME_TIMES
// naming a file, the layer writes one line per presented frame, the
// machine's monotonic clock in nanoseconds (CLOCK_MONOTONIC, the same for
// every process), so a benchmark outside the program can take the frame
// times and the time to the first frame. Without the variable nothing is
// written.
#pragma once

namespace win32layer {

class FrameTimes {
public:
    // One frame was presented.
    static void FrameShown();
};

}  // namespace win32layer
