// A calendar date and time: the C runtime's broken-down calendar record, a
// sub-second part in microseconds and whether the record holds UTC or local
// time. Converts between the zones and to seconds since 1970, adds days,
// compares, formats by "<DD>"-style markers, parses texts such as
// "2015-08-16 12:34:56" (optionally with ".123456") and names weekdays and
// months in German (ISO 8859-1 text).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

class DateTime {
public:
    // Every field and the microseconds 0.
    explicit DateTime(bool utc = false);
    // Month 1-12 and the full year; weekday, day of year and daylight flag
    // stay 0 and nothing is normalised.
    DateTime(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute, int32_t second,
             int32_t microseconds, bool utc);

    // The current local time, microseconds 0.
    static DateTime Now();

    // The nine calendar fields in or out; microseconds and zone unchanged.
    void SetFromTm(const std::tm& record);
    std::tm GetTm() const;

    // The UTC breakdown of seconds since 1970; false when it fails.
    bool SetFromTimeUTC(int64_t time);

    uint16_t Day() const { return static_cast<uint16_t>(record_.tm_mday); }
    uint16_t Month() const { return static_cast<uint16_t>(record_.tm_mon + 1); }
    uint16_t Year() const { return static_cast<uint16_t>(record_.tm_year + 1900); }
    int32_t DayOfYear() const { return record_.tm_yday + 1; }
    // The stored weekday field as 0 = Monday ... 6 = Sunday.
    int32_t DayOfWeek() const { return (record_.tm_wday + 6) % 7; }
    uint8_t Hour() const { return static_cast<uint8_t>(record_.tm_hour); }
    uint8_t Minute() const { return static_cast<uint8_t>(record_.tm_min); }
    uint8_t Second() const { return static_cast<uint8_t>(record_.tm_sec); }
    int32_t Microseconds() const { return microseconds_; }
    bool IsUTC() const { return utc_; }

    // Seconds since 1970. A local value gives the moment its fields show on
    // the wall clock, whatever its daylight flag says.
    int64_t ToTimeT() const;
    // ToTimeT in milliseconds, with the sub-second part.
    int64_t ToMilliseconds() const;
    int64_t DiffSeconds(const DateTime& other) const { return ToTimeT() - other.ToTimeT(); }
    int64_t DiffMs(const DateTime& other) const { return ToMilliseconds() - other.ToMilliseconds(); }

    // Moves the date by `days` calendar days and keeps the clock time, also
    // across a change of daylight saving.
    void AddDays(int32_t days);

    // Zone conversion in place; false when the platform's breakdown fails.
    bool ToUTC();
    bool ToLocal();
    // Whether daylight saving is in effect at this moment.
    bool IsDST() const;

    // 0 = Monday ... 6 = Sunday, computed from day, month and year.
    int32_t Weekday() const;
    std::string WeekdayName() const;
    std::string MonthName() const;

    // The Monday of the first calendar week of `year` (the week that holds
    // 4 January), local time.
    static DateTime StartOfWeekOne(uint16_t year);

    // Replaces "<DD>", "<MM>", "<YYYY>", "<YY>", "<HH>", "<mm>" and "<ss>".
    std::string Format(const std::string& pattern) const;
    // "YYYY-MM-DD hh:mm:ss" or "YYYY-MM-DD hh:mm:ss.uuuuuu"; a text of
    // another shape gives false and leaves the value as it was.
    bool Parse(const std::string& text, bool utc);

    // Equal dates and times in the same zone; weekday, day of year and
    // daylight flag are not compared.
    bool operator==(const DateTime& other) const;
    bool operator!=(const DateTime& other) const { return !(*this == other); }
    // Earlier, after bringing the other value into this value's zone.
    bool operator<(const DateTime& other) const;

    static bool IsLeapYear(uint16_t year);
    static bool IsValidDate(uint16_t day, uint16_t month, uint16_t year);

    // The UTC fields to seconds since 1970 by bisection; -1 for dates before
    // 1970 or when a breakdown fails.
    int64_t ToTimeTBySearch() const;

private:
    std::tm record_{};
    int32_t microseconds_ = 0;
    bool utc_ = false;
};
