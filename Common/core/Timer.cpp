/*
 * Implements the command clock of Timer.h over one static TimerState. The first call, and each
 * reinitialise command, runs SetUp, which pins the thread to one processor and checks for the
 * performance counter. After that, every command goes either to CounterCommand, which works in
 * counter ticks, or to FallbackCommand, which works in seconds from timeGetTime. Both keep a base
 * for the application clock, a stop reading and the last elapsed reading.
 */
#include "Common/core/Timer.h"

#include "win32/win32.h"

namespace {

struct TimerState {
    bool initialised = false;
    bool counterAvailable = false;
    int64_t frequency = 0;
    // Counter readings in ticks; a stop of 0 means the clock runs.
    int64_t counterBase = 0;
    int64_t counterStop = 0;
    int64_t counterLastElapsed = 0;
    // Fallback times in seconds; a stop of 0 means the clock runs.
    double fallbackBase = 0.0;
    double fallbackStop = 0.0;
    double fallbackLastElapsed = 0.0;
};

// The counter is read on one processor only, because on some machines the
// processors' counters disagree. The base, stop and elapsed readings are kept.
void SetUp(TimerState& state)
{
    state.initialised = true;
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask)) {
        // Walks the bits from the lowest up and pins the thread to the first processor the process
        // may use: a mask of 0b1100 picks 0b0100.
        for (DWORD_PTR processor = 1; processor != 0; processor <<= 1) {
            if ((processor & processMask) != 0) {
                SetThreadAffinityMask(GetCurrentThread(), processor);
                break;
            }
        }
    }
    Sleep(1);
    LARGE_INTEGER frequency{};
    state.counterAvailable = QueryPerformanceFrequency(&frequency) != 0;
    if (state.counterAvailable) {
        state.frequency = frequency.QuadPart;
    }
}

// While stopped, "now" is the stop value, except for start and absolute time.
bool ReadsStopValue(int32_t command) { return command != kTimerStart && command != kTimerAbsolute; }

int64_t CounterNow(TimerState& state, int32_t command)
{
    if (state.counterStop != 0 && ReadsStopValue(command)) {
        return state.counterStop;
    }
    LARGE_INTEGER reading{};
    QueryPerformanceCounter(&reading);
    // Before any reset, start or stop, the last elapsed reading is still 0. Taking the first
    // reading here makes the first elapsed command return 0 rather than the whole counter value.
    if (state.counterLastElapsed == 0) {
        state.counterLastElapsed = reading.QuadPart;
    }
    return reading.QuadPart;
}

double FallbackNow(const TimerState& state, int32_t command)
{
    if (state.fallbackStop != 0.0 && ReadsStopValue(command)) {
        return state.fallbackStop;
    }
    return timeGetTime() * 0.001;
}

double CounterCommand(TimerState& state, int32_t command)
{
    const double frequency = static_cast<double>(state.frequency);
    switch (command) {
    case kTimerReset: {
        const int64_t now = CounterNow(state, command);
        state.counterBase = now;
        state.counterLastElapsed = now;
        return 0.0;
    }
    case kTimerStart: {
        const int64_t now = CounterNow(state, command);
        // Moves the base on by the time spent stopped, so the application time goes on from where
        // it stood. Stopped at tick 1000 with base 200 and started at 1500, the base becomes 700,
        // and the application time is 800 ticks again.
        state.counterBase += now - state.counterStop;
        state.counterStop = 0;
        state.counterLastElapsed = now;
        return 0.0;
    }
    case kTimerStop: {
        const int64_t now = CounterNow(state, command);
        state.counterStop = now;
        state.counterLastElapsed = now;
        return 0.0;
    }
    // A tenth of a second is frequency / 10 ticks, in integer division.
    case kTimerAdvance: state.counterStop += state.frequency / 10; return 0.0;
    case kTimerAbsolute: return static_cast<double>(CounterNow(state, command)) / frequency;
    case kTimerApplication: return static_cast<double>(CounterNow(state, command) - state.counterBase) / frequency;
    case kTimerElapsed: {
        const int64_t now = CounterNow(state, command);
        const int64_t previous = state.counterLastElapsed;
        state.counterLastElapsed = now;
        return static_cast<double>(now - previous) / frequency;
    }
    default: return -1.0;
    }
}

double FallbackCommand(TimerState& state, int32_t command)
{
    switch (command) {
    case kTimerReset: {
        const double now = FallbackNow(state, command);
        state.fallbackBase = now;
        state.fallbackLastElapsed = now;
        return 0.0;
    }
    case kTimerStart: {
        const double now = FallbackNow(state, command);
        state.fallbackBase += now - state.fallbackStop;
        state.fallbackStop = 0.0;
        state.fallbackLastElapsed = now;
        return 0.0;
    }
    case kTimerStop: state.fallbackStop = FallbackNow(state, command); return 0.0;
    // Adds the float 0.1 widened to double, which is a little more than 0.1.
    case kTimerAdvance: state.fallbackStop += static_cast<double>(0.1f); return 0.0;
    case kTimerAbsolute: return FallbackNow(state, command);
    case kTimerApplication: return FallbackNow(state, command) - state.fallbackBase;
    case kTimerElapsed: {
        const double now = FallbackNow(state, command);
        const double previous = state.fallbackLastElapsed;
        state.fallbackLastElapsed = now;
        return now - previous;
    }
    default: return -1.0;
    }
}

}  // namespace

double Timer(int32_t command)
{
    static TimerState state;
    // Reinitialising reruns SetUp but leaves the base, stop and elapsed readings as they were. It
    // answers -1 without running a command.
    if (!state.initialised || command == kTimerReinitialise) {
        SetUp(state);
        if (command == kTimerReinitialise) {
            return -1.0;
        }
    }
    return state.counterAvailable ? CounterCommand(state, command) : FallbackCommand(state, command);
}
