// The system's clock: one function that takes a command and returns seconds.
// It reads the performance counter, or the millisecond clock timeGetTime when
// the machine has no counter, and keeps an application clock that can be
// stopped, started and advanced in steps, and an elapsed-time reading.
#pragma once

#include <cstdint>

enum TimerCommand : int32_t {
    kTimerReset = 0,         // application clock and elapsed reading start from now
    kTimerStart = 1,         // a stopped clock runs on from where it stood
    kTimerStop = 2,          // application and elapsed time stand still
    kTimerAdvance = 3,       // a stopped clock moves on by a tenth of a second
    kTimerAbsolute = 4,      // the time now, running also while stopped
    kTimerApplication = 5,   // the time since the last reset
    kTimerElapsed = 6,       // the time since the previous elapsed reading
    kTimerReinitialise = 7,  // looks for the performance counter again
};

// The result of the reading commands in seconds; 0 for the commands 0 to 3,
// -1 for command 7 and for unknown commands.
double Timer(int32_t command);
