/*
 * Checks DateTime, a calendar value kept as date and time fields with a microsecond count and a
 * UTC flag. The tests cover parsing, conversion between UTC and local time, day arithmetic, German
 * names, formatting and comparison. Before every test the fixture pins the process time zone to a
 * fixed rule text, and afterwards it restores the caller's zone. Each local-time expectation below
 * is therefore worked out for UTC+1 in winter and UTC+2 in summer. Values come either from Parse,
 * through the Parsed helper, or from the field constructor (day, month, year, hour, minute,
 * second, microseconds, UTC flag), and several tests compare the two routes.
 */
#include "Common/text/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Central European time by a rule text, so no time-zone database is needed:
// UTC+1, daylight saving (UTC+2) from the last Sunday of March 02:00 to the
// last Sunday of October 03:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A later setenv may overwrite the text that getenv points to, so it is copied into
        // previousZone_ before the zone changes.
        const char* previous = std::getenv("TZ");
        hadZone_ = previous != nullptr;
        previousZone_ = hadZone_ ? previous : "";
        setenv("TZ", kCentralEurope, 1);
        // tzset makes the C library read TZ again; without it, localtime and mktime could keep the
        // zone they loaded earlier.
        tzset();
    }
    void TearDown() override
    {
        // hadZone_ chooses between restoring the saved text and removing the variable, so a
        // process that started without TZ also ends without it.
        if (hadZone_) {
            setenv("TZ", previousZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // Uses EXPECT, not ASSERT, because gtest's ASSERT only works in functions returning void. A
    // failed parse is reported together with its text, and the test goes on with the default
    // value.
    static DateTime Parsed(const char* text, bool utc)
    {
        DateTime value;
        EXPECT_TRUE(value.Parse(text, utc)) << text;
        return value;
    }

private:
    bool hadZone_ = false;
    std::string previousZone_;
};

TEST_F(DateTimeTest, ParsesLocalTextKeepingTheWallClockInSummer)
{
    // 16 August lies between the last Sundays of March and October, so this local 12:34:56 is at
    // UTC+2.
    const DateTime value = Parsed("2015-08-16 12:34:56", false);
    EXPECT_EQ(value.Day(), 16);
    EXPECT_EQ(value.Month(), 8);
    EXPECT_EQ(value.Year(), 2015);
    EXPECT_EQ(value.Hour(), 12);
    EXPECT_EQ(value.Minute(), 34);
    EXPECT_EQ(value.Second(), 56);
    EXPECT_EQ(value.Microseconds(), 0);
    EXPECT_FALSE(value.IsUTC());
    EXPECT_TRUE(value.IsDST());
    // January to July have 31+28+31+30+31+30+31 = 212 days, and 212 + 16 = 228, counting from 1.
    EXPECT_EQ(value.DayOfYear(), 228);
    // DayOfWeek counts Monday as 0, so this Sunday is 6, where the C library's tm_wday would give
    // 0.
    EXPECT_EQ(value.DayOfWeek(), 6);
    EXPECT_EQ(value.ToTimeT(), 1439721296);  // 10:34:56 UTC
}

TEST_F(DateTimeTest, ParsesUTCTextWithMicroseconds)
{
    const DateTime value = Parsed("2015-08-16 12:34:56.123456", true);
    EXPECT_EQ(value.Microseconds(), 123456);
    EXPECT_TRUE(value.IsUTC());
    EXPECT_EQ(value.Hour(), 12);
    // The same wall-clock text read as UTC lies two summer hours later than when it is read as
    // local time.
    EXPECT_EQ(value.ToTimeT(), 1439721296 + 2 * 3600);
    EXPECT_EQ(value.ToTimeTBySearch(), value.ToTimeT());
}

TEST_F(DateTimeTest, RefusesTextsOfAnotherShapeAndKeepsTheValue)
{
    // Each text breaks the fixed shape in one way: a one-digit month, a slash separator, a
    // non-digit in the day, a non-digit in the fraction, a T between date and time, a comma before
    // the fraction, and nothing at all.
    const char* const bad[] = {"2015-8-16 12:34:56",
                               "2015/08/16 12:34:56",
                               "2015-08-1x 12:34:56",
                               "2015-08-16 12:34:56.12345x",
                               "2015-08-16T12:34:56",
                               "2015-08-16 12:34:56,123456",
                               ""};
    for (const char* text : bad) {
        // Fields unlike any of the texts, plus the UTC flag set, make it visible if a failed Parse
        // wrote anything.
        DateTime value(1, 2, 2003, 4, 5, 6, 7, true);
        const DateTime before = value;
        EXPECT_FALSE(value.Parse(text, false)) << text;
        EXPECT_TRUE(value == before) << text;
        EXPECT_TRUE(value.IsUTC());
    }
}

TEST_F(DateTimeTest, WallClockMeaningDoesNotDependOnTheStoredDaylightFlag)
{
    // Built from fields, the daylight flag is 0 even in summer.
    const DateTime summer(16, 8, 2015, 12, 34, 56, 0, false);
    // This is the same second as the parsed summer value, which had its daylight flag set, so the
    // conversion settles daylight saving from the date and not from the flag.
    EXPECT_EQ(summer.ToTimeT(), 1439721296);
    const DateTime winter(1, 1, 2015, 1, 0, 0, 0, false);
    // 1 January 01:00 at UTC+1 is 00:00 UTC, the start of 2015 at 1420070400.
    EXPECT_EQ(winter.ToTimeT(), 1420070400);
}

TEST_F(DateTimeTest, ConvertsBetweenTheZonesAcrossDaylightSaving)
{
    DateTime summer = Parsed("2015-08-16 12:34:56", false);
    ASSERT_TRUE(summer.ToUTC());
    EXPECT_TRUE(summer.IsUTC());
    // At UTC+2, 12:34:56 becomes 10:34:56, and the daylight flag of the moment stays set after the
    // conversion.
    EXPECT_EQ(summer.Hour(), 10);
    EXPECT_TRUE(summer.IsDST());
    ASSERT_TRUE(summer.ToLocal());
    EXPECT_EQ(summer.Hour(), 12);
    EXPECT_TRUE(summer == Parsed("2015-08-16 12:34:56", false));

    // Half past midnight on New Year at UTC+1 falls back one hour into the previous day, month and
    // year: 23:30 on 31 December 2014.
    DateTime winter = Parsed("2015-01-01 00:30:00", false);
    ASSERT_TRUE(winter.ToUTC());
    EXPECT_EQ(winter.Year(), 2014);
    EXPECT_EQ(winter.Day(), 31);
    EXPECT_EQ(winter.Hour(), 23);
    EXPECT_FALSE(winter.IsDST());
}

TEST_F(DateTimeTest, ZoneConversionToTheSameZoneChangesNothing)
{
    DateTime utc(16, 8, 2015, 12, 0, 0, 5, true);
    const DateTime before = utc;
    // The value is already UTC, so ToUTC still reports success and leaves every compared field
    // unchanged, microseconds included.
    EXPECT_TRUE(utc.ToUTC());
    EXPECT_TRUE(utc == before);
    DateTime local(16, 8, 2015, 12, 0, 0, 5, false);
    EXPECT_TRUE(local.ToLocal());
    EXPECT_EQ(local.Hour(), 12);
}

TEST_F(DateTimeTest, AddDaysKeepsTheClockTimeAcrossTheSpringChange)
{
    // 29 March 2015 is the last Sunday of March, when clocks jump from 02:00 to 03:00, so that day
    // has only 23 hours.
    DateTime local = Parsed("2015-03-28 12:00:00", false);
    const DateTime before = local;
    local.AddDays(1);
    EXPECT_EQ(local.Day(), 29);
    EXPECT_EQ(local.Hour(), 12);
    EXPECT_TRUE(local.IsDST());
    // AddDays keeps 12:00 on the clock instead of adding 86400 seconds, so the gap is 24 hours
    // less the skipped hour: 82800 seconds.
    EXPECT_EQ(local.DiffSeconds(before), 23 * 3600);

    DateTime utc(31, 12, 2015, 23, 0, 0, 0, true);
    utc.AddDays(1);
    EXPECT_EQ(utc.Year(), 2016);
    EXPECT_EQ(utc.Month(), 1);
    EXPECT_EQ(utc.Day(), 1);
    EXPECT_EQ(utc.Hour(), 23);
    EXPECT_TRUE(utc.IsUTC());

    DateTime far(1, 1, 2000, 12, 0, 0, 0, true);
    // 36525 days are 100 years plus the 25 leap days from 2000 to 2096 (2100 is not a leap year),
    // which lands exactly on 1 January 2100. 36525 × 86400 = 3155760000 seconds, above the signed
    // 32-bit limit of 2147483647.
    far.AddDays(36525);  // more seconds than 32 bits hold
    EXPECT_EQ(far.Year(), 2100);
    EXPECT_EQ(far.Day(), 1);
}

TEST_F(DateTimeTest, MillisecondsIncludeTheSubSecondPart)
{
    const DateTime a(1, 1, 2015, 1, 0, 0, 999999, false);
    const DateTime b(1, 1, 2015, 1, 0, 1, 0, false);
    // Winter 01:00 local is 00:00 UTC. The 999999 microseconds are cut down to 999 whole
    // milliseconds, not rounded up.
    EXPECT_EQ(a.ToMilliseconds(), 1420070400LL * 1000 + 999);
    // The real gap is one microsecond. DiffMs subtracts the truncated millisecond counts (1000 −
    // 999), and DiffSeconds subtracts the whole seconds (1 − 0).
    EXPECT_EQ(b.DiffMs(a), 1);
    EXPECT_EQ(b.DiffSeconds(a), 1);
    // UTC values and summer values built from fields count from the same moment.
    EXPECT_EQ(DateTime(1, 1, 2015, 0, 0, 0, 2000, true).ToMilliseconds(), 1420070400LL * 1000 + 2);
    // A summer value built with its daylight flag off still counts from 10:34:56 UTC, the same as
    // the parsed value.
    EXPECT_EQ(DateTime(16, 8, 2015, 12, 34, 56, 0, false).ToMilliseconds(), 1439721296LL * 1000);
}

TEST_F(DateTimeTest, SetFromTimeUTCBreaksDownTheEpoch)
{
    DateTime value;
    ASSERT_TRUE(value.SetFromTimeUTC(0));
    EXPECT_TRUE(value.IsUTC());
    EXPECT_EQ(value.Year(), 1970);
    EXPECT_EQ(value.DayOfYear(), 1);
    EXPECT_EQ(value.DayOfWeek(), 3);  // a Thursday
    EXPECT_EQ(value.WeekdayName(), "Donnerstag");
}

struct WeekdayCase {
    int day, month, year;
    int weekday;
    const char* name;
};

TEST_F(DateTimeTest, WeekdayFromTheDateMatchesTheNormalisedField)
{
    // Monday is 0 in these cases. 29 February 2016 and 1 March 2000 sit on or next to leap days,
    // and 1 January 1900 lies before 1970.
    const WeekdayCase cases[] = {{16, 8, 2015, 6, "Sonntag"}, {1, 1, 2015, 3, "Donnerstag"}, {29, 2, 2016, 0, "Montag"},
                                 {1, 3, 2000, 2, "Mittwoch"}, {31, 12, 1999, 4, "Freitag"},  {1, 1, 1900, 0, "Montag"}};
    for (const WeekdayCase& c : cases) {
        const DateTime value(c.day, c.month, c.year, 12, 0, 0, 0, false);
        EXPECT_EQ(value.Weekday(), c.weekday) << c.day << "." << c.month << "." << c.year;
        EXPECT_EQ(value.WeekdayName(), c.name);
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d 12:00:00", c.year, c.month, c.day);
        // Parsing fills the DayOfWeek field, and it has to agree with Weekday, which is computed
        // from day, month and year.
        EXPECT_EQ(Parsed(text, false).DayOfWeek(), c.weekday) << text;
    }
}

TEST_F(DateTimeTest, GermanMonthNamesInLatin1)
{
    EXPECT_EQ(DateTime(1, 3, 2015, 0, 0, 0, 0, false).MonthName(), "M\xE4rz");
    EXPECT_EQ(DateTime(1, 12, 2015, 0, 0, 0, 0, false).MonthName(), "Dezember");
    // Month field 12 is past December.
    EXPECT_EQ(DateTime(1, 13, 2015, 0, 0, 0, 0, false).MonthName(), "unbekannt");
    // Month 0 falls below January and gets the same fallback name.
    EXPECT_EQ(DateTime(1, 0, 2015, 0, 0, 0, 0, false).MonthName(), "unbekannt");
}

TEST_F(DateTimeTest, StartOfWeekOneIsTheMondayOfTheWeekWithTheFourthOfJanuary)
{
    const struct {
        uint16_t year;
        int day, month, startYear;
    } cases[] = {{2015, 29, 12, 2014}, {2016, 4, 1, 2016}, {2020, 30, 12, 2019}, {2010, 4, 1, 2010}};
    for (const auto& c : cases) {
        // Week one is the Monday-started week that holds 4 January. 4 Jan 2015 is a Sunday, giving
        // 29 Dec 2014; 4 Jan 2016 is itself a Monday; 4 Jan 2020 is a Saturday, giving 30 Dec
        // 2019.
        const DateTime start = DateTime::StartOfWeekOne(c.year);
        EXPECT_EQ(start.Day(), c.day) << c.year;
        EXPECT_EQ(start.Month(), c.month) << c.year;
        EXPECT_EQ(start.Year(), c.startYear) << c.year;
        EXPECT_EQ(start.Hour(), 0) << c.year;
        EXPECT_EQ(start.Weekday(), 0) << c.year;
    }
}

TEST_F(DateTimeTest, FormatReplacesEveryMarker)
{
    const DateTime value(16, 8, 2015, 9, 5, 3, 0, false);
    // Markers are case-sensitive: <MM> is the month and <mm> the minute, each padded to two
    // digits.
    EXPECT_EQ(value.Format("<DD>.<MM>.<YYYY> <HH>:<mm>:<ss>"), "16.08.2015 09:05:03");
    EXPECT_EQ(value.Format("<YY>/<YY>"), "15/15");
    // An unknown marker stays as plain text. In <MM<MM>>, only the complete inner <MM> is replaced
    // and the outer brackets survive.
    EXPECT_EQ(value.Format("<dd> <MM<MM>>"), "<dd> <MM08>");
    // <YY> keeps the last two digits of the year, with a leading zero.
    EXPECT_EQ(DateTime(1, 1, 2007, 0, 0, 0, 0, false).Format("<YY>"), "07");
}

TEST_F(DateTimeTest, CalendarRules)
{
    // 2000 is divisible by 400 and is a leap year; 1900 is divisible only by 100 and is not.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2016));
    EXPECT_FALSE(DateTime::IsLeapYear(2015));

    const struct {
        uint16_t day, month, year;
        bool valid;
    } dates[] = {{29, 2, 2015, false}, {29, 2, 2016, true},  {31, 4, 2015, false},
                 {30, 4, 2015, true},  {31, 12, 2015, true}, {32, 1, 2015, false},
                 {1, 13, 2015, false}, {0, 1, 2015, false},  {1, 0, 2015, false}};
    for (const auto& d : dates) {
        EXPECT_EQ(DateTime::IsValidDate(d.day, d.month, d.year), d.valid) << d.day << "." << d.month << "." << d.year;
    }
}

TEST_F(DateTimeTest, EqualityIgnoresTheDerivedFields)
{
    DateTime a(16, 8, 2015, 12, 0, 0, 0, false);
    std::tm record = a.GetTm();
    // Changing the weekday and day of year by hand does not break equality, but one microsecond
    // more or a different UTC flag does.
    record.tm_wday = 3;
    record.tm_yday = 100;
    DateTime b = a;
    b.SetFromTm(record);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a == DateTime(16, 8, 2015, 12, 0, 0, 1, false));
    EXPECT_FALSE(a == DateTime(16, 8, 2015, 12, 0, 0, 0, true));
}

TEST_F(DateTimeTest, OrderingBringsTheOtherValueIntoThisZone)
{
    const DateTime local = Parsed("2015-08-16 12:00:00", false);  // 10:00 UTC
    const DateTime utcLater(16, 8, 2015, 11, 0, 0, 0, true);
    // Local 12:00 is 10:00 UTC, so it lies before 11:00 UTC and after 09:59:59 UTC, whichever side
    // the comparison starts from.
    EXPECT_TRUE(local < utcLater);
    EXPECT_FALSE(utcLater < local);
    const DateTime utcEarlier(16, 8, 2015, 9, 59, 59, 0, true);
    EXPECT_TRUE(utcEarlier < local);
    EXPECT_FALSE(local < utcEarlier);
    // Same second: the microseconds decide.
    EXPECT_TRUE(DateTime(1, 1, 2015, 0, 0, 0, 1, true) < DateTime(1, 1, 2015, 0, 0, 0, 2, true));
    EXPECT_FALSE(DateTime(1, 1, 2015, 0, 0, 0, 2, true) < DateTime(1, 1, 2015, 0, 0, 0, 2, true));
}

TEST_F(DateTimeTest, SearchFindsUTCSecondsAndRefusesDatesBefore1970)
{
    EXPECT_EQ(DateTime(1, 1, 1970, 0, 0, 30, 0, true).ToTimeTBySearch(), 30);
    EXPECT_EQ(DateTime(1, 1, 1970, 0, 1, 0, 0, true).ToTimeTBySearch(), 60);
    EXPECT_EQ(DateTime(16, 8, 2015, 10, 34, 56, 0, true).ToTimeTBySearch(), 1439721296);
    // Before 1970 the search gives up and returns -1.
    EXPECT_EQ(DateTime(31, 12, 1969, 23, 59, 0, 0, true).ToTimeTBySearch(), -1);
}

TEST_F(DateTimeTest, NowIsLocalWithoutMicroseconds)
{
    const DateTime now = DateTime::Now();
    // Now gives local time in whole seconds, so the microsecond field stays 0.
    EXPECT_FALSE(now.IsUTC());
    EXPECT_EQ(now.Microseconds(), 0);
}

}  // namespace
