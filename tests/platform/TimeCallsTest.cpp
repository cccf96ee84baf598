/*
 * Tests the time calls of the win32 layer by setting TZ to POSIX zone rules and checking what
 * GetTimeZoneInformation, GetLocalTime and FileTimeToSystemTime report. ZoneTest sets TZ through
 * an EnvironmentVariable and calls tzset after each change so the C library rereads the zone.
 */
#include "EnvironmentVariable.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Sets TZ for one test and puts the previous value back.
class ZoneTest : public ::testing::Test {
protected:
    void SetZone(const char* rule)
    {
        zone_.emplace("TZ", rule);
        tzset();
    }
    void TearDown() override
    {
        zone_.reset();
        tzset();
    }

private:
    std::optional<testsupport::EnvironmentVariable> zone_;
};

// Copies a null-terminated WCHAR name so it compares with u"" literals.
std::u16string Name(const WCHAR* name) { return std::u16string(name); }

TEST_F(ZoneTest, CentralEuropeHasABiasAndThisYearsChanges)
{
    // One hour east of UTC gives Bias -60, the minutes added to local time to reach UTC, and
    // daylight saving adds another -60.
    SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
    TIME_ZONE_INFORMATION zone;
    const DWORD id = GetTimeZoneInformation(&zone);
    // Which id comes back depends on whether today falls inside daylight saving.
    EXPECT_TRUE(id == TIME_ZONE_ID_STANDARD || id == TIME_ZONE_ID_DAYLIGHT);
    EXPECT_EQ(zone.Bias, -60);
    EXPECT_EQ(zone.StandardBias, 0);
    EXPECT_EQ(zone.DaylightBias, -60);
    EXPECT_EQ(Name(zone.StandardName), u"CET");
    EXPECT_EQ(Name(zone.DaylightName), u"CEST");
    // Last Sunday of March at 02:00, last Sunday of October at 03:00.
    EXPECT_EQ(zone.DaylightDate.wMonth, 3);
    EXPECT_EQ(zone.DaylightDate.wDayOfWeek, 0);
    // A last Sunday falls on day 25 to 31.
    EXPECT_GE(zone.DaylightDate.wDay, 25);
    EXPECT_EQ(zone.DaylightDate.wHour, 2);
    EXPECT_EQ(zone.DaylightDate.wMinute, 0);
    EXPECT_EQ(zone.StandardDate.wMonth, 10);
    EXPECT_EQ(zone.StandardDate.wDayOfWeek, 0);
    EXPECT_GE(zone.StandardDate.wDay, 25);
    EXPECT_EQ(zone.StandardDate.wHour, 3);
    EXPECT_EQ(zone.StandardDate.wYear, zone.DaylightDate.wYear);
}

TEST_F(ZoneTest, SouthernZoneChangesTheOtherWayRound)
{
    SetZone("AEST-10AEDT,M10.1.0,M4.1.0/3");
    TIME_ZONE_INFORMATION zone;
    GetTimeZoneInformation(&zone);
    // Ten hours east gives -600; daylight starts in October and ends in April.
    EXPECT_EQ(zone.Bias, -600);
    EXPECT_EQ(zone.DaylightBias, -60);
    EXPECT_EQ(zone.DaylightDate.wMonth, 10);
    EXPECT_EQ(zone.StandardDate.wMonth, 4);
}

TEST_F(ZoneTest, ZoneWithoutDaylightSaving)
{
    const struct {
        const char* rule;
        LONG bias;
    } zones[] = {{"UTC0", 0}, {"EST5", 300}, {"IST-5:30", -330}};
    for (const auto& z : zones) {
        SetZone(z.rule);
        TIME_ZONE_INFORMATION zone;
        // With no daylight rule the id is TIME_ZONE_ID_UNKNOWN, and a month of 0 marks that there
        // is no transition date.
        EXPECT_EQ(GetTimeZoneInformation(&zone), static_cast<DWORD>(TIME_ZONE_ID_UNKNOWN)) << z.rule;
        EXPECT_EQ(zone.Bias, z.bias) << z.rule;
        EXPECT_EQ(zone.DaylightBias, 0) << z.rule;
        EXPECT_EQ(zone.DaylightDate.wMonth, 0) << z.rule;
    }
    EXPECT_EQ(GetTimeZoneInformation(nullptr), TIME_ZONE_ID_INVALID);
}

TEST_F(ZoneTest, LocalTimeIsInTheProcessZone)
{
    SetZone("XYZ-5");
    SYSTEMTIME local;
    const time_t before = time(nullptr);
    GetLocalTime(&local);
    // time() may read a coarse clock that lags the precise one by a tick, so
    // the second after the last reading counts too.
    const time_t after = time(nullptr) + 1;
    bool matched = false;
    for (time_t second = before; second <= after; ++second) {
        // XYZ-5 puts local time five hours ahead of UTC, so gmtime of the second plus 5 hours
        // gives the expected local fields.
        const time_t shifted = second + 5 * 3600;
        std::tm e;
        gmtime_r(&shifted, &e);
        matched = matched || (local.wYear == e.tm_year + 1900 && local.wMonth == e.tm_mon + 1 &&
                              local.wDay == e.tm_mday && local.wDayOfWeek == e.tm_wday && local.wHour == e.tm_hour &&
                              local.wMinute == e.tm_min && local.wSecond == e.tm_sec);
    }
    EXPECT_TRUE(matched);
    EXPECT_LT(local.wMilliseconds, 1000);
}

TEST(FileTime, BreaksDownIntoUTCFields)
{
    // 2015-08-16 10:34:56.789 UTC, a Sunday.
    const uint64_t ticks = (1439721296ULL + 11644473600ULL) * 10000000ULL + 7890000ULL;
    // FILETIME holds the low DWORD, then the high one.
    const FILETIME stamp{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME fields;
    ASSERT_TRUE(FileTimeToSystemTime(&stamp, &fields));
    EXPECT_EQ(fields.wYear, 2015);
    EXPECT_EQ(fields.wMonth, 8);
    EXPECT_EQ(fields.wDay, 16);
    EXPECT_EQ(fields.wDayOfWeek, 0);
    EXPECT_EQ(fields.wHour, 10);
    EXPECT_EQ(fields.wMinute, 34);
    EXPECT_EQ(fields.wSecond, 56);
    EXPECT_EQ(fields.wMilliseconds, 789);

    const FILETIME first{0, 0};
    ASSERT_TRUE(FileTimeToSystemTime(&first, &fields));
    // Tick zero is the start of 1601.
    EXPECT_EQ(fields.wYear, 1601);
    EXPECT_EQ(fields.wMonth, 1);
    EXPECT_EQ(fields.wDay, 1);

    const FILETIME invalid{0, 0x80000000u};
    // A value with the top bit of the 64-bit count set is out of range and must fail.
    EXPECT_FALSE(FileTimeToSystemTime(&invalid, &fields));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
