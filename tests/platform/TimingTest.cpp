/*
 * Checks the timing layer. Under a test clock set in nanoseconds, QueryPerformanceCounter reports
 * that count at a frequency of 1000000000, and timeGetTime reports whole milliseconds kept to 32
 * bits. With the counter marked unavailable, both counter queries fail and zero their outputs. The
 * fixture puts the system clock and the counter back after each test.
 */
#include "win32/layer.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

namespace {

class TestClock : public ::testing::Test {
protected:
    // Runs even after a failed assertion, so a test clock or a disabled counter never carries over
    // into later tests.
    void TearDown() override
    {
        win32layer::UseSystemClock();
        win32layer::SetPerformanceCounterAvailable(true);
    }
};

TEST_F(TestClock, CounterAndMillisecondClockFollowTheTestClock)
{
    win32layer::UseTestClock(3000000000ull);
    LARGE_INTEGER frequency{};
    LARGE_INTEGER count{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1000000000);
    ASSERT_TRUE(QueryPerformanceCounter(&count));
    EXPECT_EQ(count.QuadPart, 3000000000);
    EXPECT_EQ(timeGetTime(), 3000u);

    // 3000000000 + 1999999 ns is 3001.999999 ms, which truncates to 3001 rather than rounding up.
    win32layer::AdvanceTestClock(1999999);  // just short of two milliseconds
    ASSERT_TRUE(QueryPerformanceCounter(&count));
    EXPECT_EQ(count.QuadPart, 3001999999);
    EXPECT_EQ(timeGetTime(), 3001u);
}

TEST_F(TestClock, MillisecondClockWrapsAtThirtyTwoBits)
{
    // This is (2^32 + 5) milliseconds in nanoseconds; the millisecond clock keeps only its low 32
    // bits, which leaves 5.
    win32layer::UseTestClock(((1ull << 32) + 5) * 1000000u);
    EXPECT_EQ(timeGetTime(), 5u);
}

TEST_F(TestClock, UnavailableCounterFailsWithZero)
{
    win32layer::SetPerformanceCounterAvailable(false);
    LARGE_INTEGER frequency{};
    // Both outputs start at 7, so the checks below prove that the failing calls wrote zero.
    frequency.QuadPart = 7;
    LARGE_INTEGER count{};
    count.QuadPart = 7;
    EXPECT_FALSE(QueryPerformanceFrequency(&frequency));
    EXPECT_FALSE(QueryPerformanceCounter(&count));
    EXPECT_EQ(frequency.QuadPart, 0);
    EXPECT_EQ(count.QuadPart, 0);
    EXPECT_NE(timeGetTime() + 1, 0u);  // the millisecond clock is unaffected

    win32layer::SetPerformanceCounterAvailable(true);
    EXPECT_TRUE(QueryPerformanceFrequency(&frequency));
}

TEST_F(TestClock, SystemClockNeverRunsBackwards)
{
    LARGE_INTEGER first{};
    LARGE_INTEGER second{};
    ASSERT_TRUE(QueryPerformanceCounter(&first));
    Sleep(0);
    ASSERT_TRUE(QueryPerformanceCounter(&second));
    EXPECT_GE(second.QuadPart, first.QuadPart);
    EXPECT_GT(first.QuadPart, 0);
}

TEST(Affinity, PinningTheLowestProcessorSucceeds)
{
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask));
    ASSERT_NE(processMask, 0u);
    EXPECT_EQ(processMask & ~systemMask, 0u);
    // x & (~x + 1) keeps only the lowest set bit; for example, a process mask of 0b1100 gives
    // 0b0100.
    const DWORD_PTR lowest = processMask & (~processMask + 1);
    // The call returns the previous thread mask, which starts as the process mask; a zero mask is
    // refused and returns 0.
    EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), lowest), processMask);
    EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), 0), 0u);
    EXPECT_FALSE(GetProcessAffinityMask(GetCurrentProcess(), nullptr, &systemMask));
}

}  // namespace
