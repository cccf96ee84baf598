// The clock behind the layer's timing calls, and the test clock that replaces
// it while tests drive time themselves.
#include "FrameClock.h"
#include "win32/layer.h"

#include <atomic>
#include <ctime>

namespace win32layer {
namespace {

std::atomic<bool> testClockInUse{false};
std::atomic<uint64_t> testClockNanoseconds{0};
std::atomic<bool> counterAvailable{true};

}  // namespace

uint64_t ClockNanoseconds()
{
    FrameClock::Start();
    if (testClockInUse.load()) {
        return testClockNanoseconds.load();
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

void UseTestClock(uint64_t startNanoseconds)
{
    testClockNanoseconds.store(startNanoseconds);
    testClockInUse.store(true);
}

void AdvanceTestClock(uint64_t nanoseconds) { testClockNanoseconds.fetch_add(nanoseconds); }

void UseSystemClock() { testClockInUse.store(false); }

void SetPerformanceCounterAvailable(bool available) { counterAvailable.store(available); }

bool PerformanceCounterAvailable() { return counterAvailable.load(); }

}  // namespace win32layer
