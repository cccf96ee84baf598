#include "Common/core/Timer.h"

#include "win32/layer.h"

#include <gtest/gtest.h>

namespace {

constexpr uint64_t kMillisecond = 1000000;
constexpr uint64_t kSecond = 1000 * kMillisecond;
constexpr double kTolerance = 1e-9;

// Runs the timer on the layer's test clock, with or without the performance
// counter, from a running application clock reset at 1000 s.
class TimerOnTestClock : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        win32layer::UseTestClock(1000 * kSecond);
        win32layer::SetPerformanceCounterAvailable(GetParam());
        Timer(kTimerReinitialise);
        Timer(kTimerStart);
        Timer(kTimerReset);
    }
    void TearDown() override
    {
        win32layer::UseSystemClock();
        win32layer::SetPerformanceCounterAvailable(true);
        Timer(kTimerReinitialise);
    }
    bool WithCounter() const { return GetParam(); }
};

TEST_P(TimerOnTestClock, ElapsedTimeIsTheTimeSinceThePreviousReading)
{
    win32layer::AdvanceTestClock(250 * kMillisecond);
    EXPECT_NEAR(Timer(kTimerElapsed), 0.25, kTolerance);
    win32layer::AdvanceTestClock(40 * kMillisecond);
    EXPECT_NEAR(Timer(kTimerElapsed), 0.04, kTolerance);
    EXPECT_NEAR(Timer(kTimerElapsed), 0.0, kTolerance);
    EXPECT_NEAR(Timer(kTimerApplication), 0.29, kTolerance);
    EXPECT_NEAR(Timer(kTimerAbsolute), 1000.29, kTolerance);
}

TEST_P(TimerOnTestClock, StoppedClockMovesOnlyByAdvances)
{
    win32layer::AdvanceTestClock(1 * kSecond);
    EXPECT_EQ(Timer(kTimerStop), 0.0);
    win32layer::AdvanceTestClock(5 * kSecond);
    EXPECT_NEAR(Timer(kTimerApplication), 1.0, kTolerance);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Timer(kTimerAdvance), 0.0);
    }
    // Without the counter an advance is a tenth of a second in single precision.
    const double advanced = WithCounter() ? 1.3 : 1.0 + 3 * static_cast<double>(0.1f);
    EXPECT_NEAR(Timer(kTimerApplication), advanced, kTolerance);
    EXPECT_NEAR(Timer(kTimerAbsolute), 1006.0, kTolerance);  // absolute time kept running

    EXPECT_EQ(Timer(kTimerStart), 0.0);
    EXPECT_NEAR(Timer(kTimerApplication), advanced, kTolerance);
    win32layer::AdvanceTestClock(500 * kMillisecond);
    EXPECT_NEAR(Timer(kTimerApplication), advanced + 0.5, kTolerance);
    EXPECT_NEAR(Timer(kTimerElapsed), 0.5, kTolerance);
}

TEST_P(TimerOnTestClock, ElapsedTimeWhileStopped)
{
    win32layer::AdvanceTestClock(1 * kSecond);
    Timer(kTimerStop);
    win32layer::AdvanceTestClock(5 * kSecond);
    Timer(kTimerAdvance);
    // With the counter a stop also takes the elapsed reading; without it the
    // elapsed time runs up to the stop and the advance.
    EXPECT_NEAR(Timer(kTimerElapsed), WithCounter() ? 0.1 : 1.0 + static_cast<double>(0.1f), kTolerance);
    EXPECT_NEAR(Timer(kTimerElapsed), 0.0, kTolerance);
}

TEST_P(TimerOnTestClock, StartOnARunningClockAddsTheWholeReadingToTheBase)
{
    win32layer::AdvanceTestClock(2 * kSecond);
    Timer(kTimerStart);
    EXPECT_NEAR(Timer(kTimerApplication), -1000.0, kTolerance);
}

TEST_P(TimerOnTestClock, UnknownCommandsAndReinitialiseGiveMinusOne)
{
    win32layer::AdvanceTestClock(1 * kSecond);
    EXPECT_EQ(Timer(8), -1.0);
    EXPECT_EQ(Timer(-1), -1.0);
    EXPECT_EQ(Timer(kTimerReinitialise), -1.0);
    EXPECT_NEAR(Timer(kTimerApplication), 1.0, kTolerance);  // set-up keeps the clock
}

INSTANTIATE_TEST_SUITE_P(Clocks, TimerOnTestClock, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& caseInfo) {
                             return caseInfo.param ? "Counter" : "Fallback";
                         });

// The counter's elapsed reading starts at the first fresh reading after it
// was last 0, which a test clock standing at 0 brings back.
class CounterFirstReading : public TimerOnTestClock {};

TEST_P(CounterFirstReading, FirstElapsedReadingGivesZero)
{
    win32layer::UseTestClock(0);
    Timer(kTimerReset);
    win32layer::AdvanceTestClock(2 * kSecond);
    EXPECT_EQ(Timer(kTimerElapsed), 0.0);
    win32layer::AdvanceTestClock(1 * kSecond);
    EXPECT_NEAR(Timer(kTimerElapsed), 1.0, kTolerance);
}

TEST_P(CounterFirstReading, ElapsedAfterAbsoluteReadingsCountsFromTheFirst)
{
    win32layer::UseTestClock(0);
    Timer(kTimerReset);
    win32layer::AdvanceTestClock(1 * kSecond);
    EXPECT_NEAR(Timer(kTimerAbsolute), 1.0, kTolerance);
    win32layer::AdvanceTestClock(500 * kMillisecond);
    Timer(kTimerAbsolute);
    win32layer::AdvanceTestClock(250 * kMillisecond);
    EXPECT_NEAR(Timer(kTimerElapsed), 0.75, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Counter, CounterFirstReading, ::testing::Values(true));

}  // namespace
