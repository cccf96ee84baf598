/*
 * Reads TARNEL_FIXED_FRAME_MS into a step held in one atomic, where 0 means the system clock, and
 * moves the test clock on by that step at each drawn frame. Start applies the variable once,
 * however many threads call it; Restart applies it again; FrameShown only advances.
 */
#include "FrameClock.h"

#include "win32/layer.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace win32layer {
namespace {

constexpr uint64_t kStartNanoseconds = 1000000000;
constexpr unsigned long kMaxStepMs = 1000;

std::atomic<uint64_t> stepNanoseconds{0};

// The step in nanoseconds; 0 without the variable or with a value out of range.
uint64_t StepFromEnvironment()
{
    const char* value = std::getenv("TARNEL_FIXED_FRAME_MS");
    if (value == nullptr || *value == '\0') {
        return 0;
    }
    char* end = nullptr;
    const unsigned long ms = std::strtoul(value, &end, 10);
    // strtoul alone would accept leading spaces or a sign, hence the check that the first
    // character is a digit; "250" gives 250000000 nanoseconds.
    if (*end != '\0' || value[0] < '0' || value[0] > '9' || ms < 1 || ms > kMaxStepMs) {
        std::fprintf(
            stderr, "win32 layer: TARNEL_FIXED_FRAME_MS=\"%s\" is not 1 to %lu milliseconds; the clock runs as usual\n",
            value, kMaxStepMs);
        return 0;
    }
    return static_cast<uint64_t>(ms) * 1000000u;
}

void Apply(uint64_t step)
{
    // A new nonzero step resets the test clock to one second; the system clock comes back only if
    // a step was set before.
    const uint64_t before = stepNanoseconds.exchange(step);
    if (step != 0) {
        UseTestClock(kStartNanoseconds);
    } else if (before != 0) {
        UseSystemClock();
    }
}

}  // namespace

void FrameClock::Start()
{
    static std::once_flag once;
    std::call_once(once, [] { Apply(StepFromEnvironment()); });
}

void FrameClock::Restart()
{
    Start();
    Apply(StepFromEnvironment());
}

void FrameClock::FrameShown()
{
    Start();
    const uint64_t step = stepNanoseconds.load();
    if (step != 0) {
        AdvanceTestClock(step);
    }
}

}  // namespace win32layer
