/*
 * Builds DateTime on the C runtime's localtime, gmtime and mktime, plus its own day count for UTC.
 * Most conversions go through seconds since 1970: ToTimeT turns the record into seconds (mktime
 * for local values, DaysToMonthStart arithmetic for UTC), and ToUTC, ToLocal and AddDays break
 * those seconds down again into a fresh record. The record, the microseconds and the zone flag are
 * the only state. localtime and gmtime return a record in shared static storage, so each result is
 * copied out at once through CalendarFields.
 */
#include "Common/text/DateTime.h"

#include "Common/text/Convert.h"
#include "Common/text/TextFormatter.h"

#include <climits>

// The breakdowns cast int64_t seconds to std::time_t, and a narrower type would cut them.
static_assert(sizeof(std::time_t) == 8, "time values are 64-bit");

namespace {

// Indexed by Weekday(), so 0 is Monday.
const char* const kWeekdayNames[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
// Indexed by Month() - 1, so January is 0.
const char* const kMonthNames[] = {"Januar", "Februar", "M\xE4rz",   "April",   "Mai",      "Juni",
                                   "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
// Given for a weekday or month that falls outside the tables.
const char* const kUnknownName = "unbekannt";

// The nine fields of the record; the platform's extra fields stay zero.
std::tm CalendarFields(const std::tm& source)
{
    std::tm record{};
    record.tm_sec = source.tm_sec;
    record.tm_min = source.tm_min;
    record.tm_hour = source.tm_hour;
    record.tm_mday = source.tm_mday;
    record.tm_mon = source.tm_mon;
    record.tm_year = source.tm_year;
    record.tm_wday = source.tm_wday;
    record.tm_yday = source.tm_yday;
    record.tm_isdst = source.tm_isdst;
    return record;
}

// On failure the caller's record is left untouched.
bool LocalBreakdown(int64_t time, std::tm& record)
{
    const std::time_t value = static_cast<std::time_t>(time);
    const std::tm* result = std::localtime(&value);
    if (result == nullptr) {
        return false;
    }
    record = CalendarFields(*result);
    return true;
}

bool UTCBreakdown(int64_t time, std::tm& record)
{
    const std::time_t value = static_cast<std::time_t>(time);
    const std::tm* result = std::gmtime(&value);
    if (result == nullptr) {
        return false;
    }
    record = CalendarFields(*result);
    return true;
}

// Treats the fields as local time; normalises them and decides daylight
// saving (when the flag is negative) or honours the flag given.
int64_t LocalConversion(std::tm& record) { return static_cast<int64_t>(std::mktime(&record)); }

// Days from 1970-01-01 to the first of a month of the proleptic Gregorian
// calendar (month 1-12).
int64_t DaysToMonthStart(int64_t year, int64_t month)
{
    // The year is counted from March, so that the leap day ends a year; January and February
    // belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Eras of 400 years, each 146097 days. The -399 makes the division round down for negative
    // years, so year -1 lands in era -1.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // Days from 1 March to the month's first day, with March as 0. For January the index is 10,
    // and (153*10+2)/5 = 306.
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
    // Adds the leap days of the era up to this year.
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count of 1970-01-01. For January 1970 the year becomes 1969, so era is 4,
    // yearOfEra is 369, dayOfYear is 306 and dayOfEra is 135080; then 4*146097 + 135080 - 719468 =
    // 0.
    return era * 146097 + dayOfEra - 719468;
}

// The UTC counterpart of LocalConversion: fields out of range are carried,
// and the record is normalised. -1 when the result cannot be broken down.
int64_t UTCConversion(std::tm& record)
{
    // Counts the months as one number, so a tm_mon out of range carries into the year. For
    // example, tm_year 70 and tm_mon 13 give 853 months, which is year 1971, month 2.
    const int64_t months = static_cast<int64_t>(record.tm_year) * 12 + record.tm_mon;
    // Rounds down for negative counts: -1 months gives (-12)/12 = -1, so year 1899, and the month
    // becomes 12.
    const int64_t year = 1900 + (months >= 0 ? months / 12 : (months - 11) / 12);
    const int64_t month = months - (year - 1900) * 12 + 1;
    // Day, hour, minute and second are not carried field by field; they are added as plain counts,
    // so any overflow simply moves the total.
    const int64_t days = DaysToMonthStart(year, month) + record.tm_mday - 1;
    const int64_t time = days * 86400 + static_cast<int64_t>(record.tm_hour) * 3600 +
                         static_cast<int64_t>(record.tm_min) * 60 + record.tm_sec;
    // Breaking the total down again writes normalised fields, weekday and day of year back into
    // the caller's record.
    if (!UTCBreakdown(time, record)) {
        return -1;
    }
    return time;
}

// The difference of the first differing field, from the year down to the
// second; 0 when all six agree.
int CompareCalendarFields(const std::tm& a, const std::tm& b)
{
    // Callers use only the sign. Weekday, day of year and daylight flag are ignored, so records
    // that differ only there compare equal.
    if (a.tm_year != b.tm_year) {
        return a.tm_year - b.tm_year;
    }
    if (a.tm_mon != b.tm_mon) {
        return a.tm_mon - b.tm_mon;
    }
    if (a.tm_mday != b.tm_mday) {
        return a.tm_mday - b.tm_mday;
    }
    if (a.tm_hour != b.tm_hour) {
        return a.tm_hour - b.tm_hour;
    }
    if (a.tm_min != b.tm_min) {
        return a.tm_min - b.tm_min;
    }
    return a.tm_sec - b.tm_sec;
}

// Whether `length` characters from `start` are all digits; a length of -1
// runs to the end of the text.
bool IsDigitRun(const std::string& text, size_t start, int length)
{
    // A start at or past the end counts as no run, even for length 0.
    if (start >= text.size()) {
        return false;
    }
    const size_t count = length < 0 ? text.size() - start : static_cast<size_t>(length);
    if (start + count > text.size()) {
        return false;
    }
    for (size_t i = start; i < start + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// Parse calls this only on runs that IsDigitRun has checked, at most six digits long, so ToU32
// reads every digit and the value fits in int32_t.
int32_t ReadNumber(const std::string& text, size_t start, size_t length)
{
    return static_cast<int32_t>(Convert::ToU32(text.substr(start, length), 10));
}

void ReplaceAll(std::string& text, const std::string& marker, const std::string& replacement)
{
    size_t pos = text.find(marker);
    while (pos != std::string::npos) {
        text.replace(pos, marker.size(), replacement);
        // The search resumes after the inserted text, so a replacement that holds the marker is
        // not replaced again.
        pos = text.find(marker, pos + replacement.size());
    }
}

}  // namespace

DateTime::DateTime(bool utc) : utc_(utc) {}

// Nothing is checked or carried. A month of 13 stays in the record until AddDays normalises it,
// and the daylight flag stays 0 even for a summer date.
DateTime::DateTime(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute, int32_t second,
                   int32_t microseconds, bool utc)
    : microseconds_(microseconds), utc_(utc)
{
    record_.tm_mday = day;
    record_.tm_mon = month - 1;
    record_.tm_year = year - 1900;
    record_.tm_hour = hour;
    record_.tm_min = minute;
    record_.tm_sec = second;
}

DateTime DateTime::Now()
{
    DateTime now(false);
    // If localtime fails, the result keeps its zeroed fields.
    LocalBreakdown(static_cast<int64_t>(std::time(nullptr)), now.record_);
    return now;
}

void DateTime::SetFromTm(const std::tm& record) { record_ = CalendarFields(record); }

std::tm DateTime::GetTm() const { return CalendarFields(record_); }

// On failure the record, the microseconds and the zone flag stay unchanged.
bool DateTime::SetFromTimeUTC(int64_t time)
{
    std::tm record;
    if (!UTCBreakdown(time, record)) {
        return false;
    }
    record_ = record;
    // Seconds since 1970 are whole, so the sub-second part is dropped.
    microseconds_ = 0;
    utc_ = true;
    return true;
}

int64_t DateTime::ToTimeT() const
{
    // Works on a copy because mktime and the UTC conversion both rewrite their argument; the
    // stored record stays as it was given.
    std::tm first = record_;
    if (utc_) {
        return UTCConversion(first);
    }
    const int64_t time = LocalConversion(first);
    // mktime rewrites first.tm_isdst with the zone's choice for the moment it computed, so equal
    // flags mean the stored flag was right. A summer date built by the constructor has flag 0; in
    // a zone with daylight saving, mktime reports 1, and the second pass uses that flag.
    if (first.tm_isdst == record_.tm_isdst) {
        return time;
    }
    // The stored flag was wrong for this date: convert again with the flag
    // the zone decided, so that the fields keep their wall-clock meaning.
    std::tm second = record_;
    second.tm_isdst = first.tm_isdst;
    return LocalConversion(second);
}

// Integer division drops the part below one millisecond: 1500 microseconds add 1.
int64_t DateTime::ToMilliseconds() const { return ToTimeT() * 1000 + microseconds_ / 1000; }

void DateTime::AddDays(int32_t days)
{
    // The sum is taken in 64 bits so that it cannot overflow int. A result outside int leaves the
    // value unchanged.
    const int64_t day = static_cast<int64_t>(record_.tm_mday) + days;
    if (day < INT_MIN || day > INT_MAX) {
        return;
    }
    std::tm moved = record_;
    moved.tm_mday = static_cast<int>(day);
    // The UTC path normalises by day arithmetic, so day 32 of January becomes 1 February. The
    // record is replaced only if that conversion succeeds.
    if (utc_) {
        if (UTCConversion(moved) == -1) {
            return;
        }
    } else {
        // The daylight flag is decided afresh for the new date.
        moved.tm_isdst = -1;
        // mktime normalises moved in place. The hour fields are kept as given, so the clock time
        // survives the date change; the local path always stores its result.
        LocalConversion(moved);
    }
    record_ = moved;
}

bool DateTime::ToUTC()
{
    if (utc_) {
        return true;
    }
    std::tm record;
    // On failure the value stays local and unchanged; microseconds are kept on success, since zone
    // shifts are whole seconds.
    if (!UTCBreakdown(ToTimeT(), record)) {
        return false;
    }
    record_ = record;
    utc_ = true;
    return true;
}

bool DateTime::ToLocal()
{
    if (!utc_) {
        return true;
    }
    std::tm record;
    if (!LocalBreakdown(ToTimeT(), record)) {
        return false;
    }
    LocalConversion(record);
    record_ = record;
    utc_ = false;
    return true;
}

bool DateTime::IsDST() const
{
    // A local value answers from its stored flag, which the constructor and SetFromTm take as
    // given. A UTC value is converted on a copy to learn the zone's flag.
    if (!utc_) {
        return record_.tm_isdst > 0;
    }
    DateTime local = *this;
    return local.ToLocal() && local.record_.tm_isdst > 0;
}

int32_t DateTime::Weekday() const
{
    // Zeller's congruence; January and February count as months 13 and 14
    // of the previous year, and h = 0 is Saturday.
    const int32_t q = Day();
    int32_t m = Month();
    int32_t year = Year();
    if (m < 3) {
        m += 12;
        year -= 1;
    }
    const int32_t k = year % 100;
    const int32_t j = year / 100;
    // Worked example, 16 August 2015: q=16, m=8, k=15, j=20; then 13*9/5 = 23, and h =
    // (16+23+15+3+5+100) % 7 = 1, which is Sunday in Zeller's count.
    int32_t h = (q + 13 * (m + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;
    // % keeps the sign of the dividend, so a year that becomes negative after the January shift
    // could leave h below 0.
    if (h < 0) {
        h += 7;
    }
    // Moves Zeller's Saturday = 0 to Monday = 0: Saturday 0 becomes 5, Monday 2 becomes 0, and
    // Sunday 1 becomes 6.
    return (h + 5) % 7;
}

std::string DateTime::WeekdayName() const
{
    const int32_t weekday = Weekday();
    return weekday >= 0 && weekday < 7 ? kWeekdayNames[weekday] : kUnknownName;
}

std::string DateTime::MonthName() const
{
    const int32_t month = Month();
    // Month() comes straight from tm_mon, so an unnormalised record can give 13 or 0 here.
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : kUnknownName;
}

DateTime DateTime::StartOfWeekOne(uint16_t year)
{
    DateTime fourthOfJanuary(4, 1, year, 0, 0, 0, 0, false);
    // Steps back by the weekday of 4 January. A Thursday (3) lands on 1 January; a Sunday (6)
    // lands on 29 December of the year before, which the local AddDays normalises.
    fourthOfJanuary.AddDays(-fourthOfJanuary.Weekday());
    return fourthOfJanuary;
}

std::string DateTime::Format(const std::string& pattern) const
{
    const struct {
        const char* marker;
        int32_t value;
        const char* format;
    } markers[] = {
        {"<DD>", Day(), "%01:2%"},        {"<MM>", Month(), "%01:2%"}, {"<YYYY>", Year(), "%01:4%"},
        {"<YY>", Year() % 100, "%01:2%"}, {"<HH>", Hour(), "%01:2%"},  {"<mm>", Minute(), "%01:2%"},
        {"<ss>", Second(), "%01:2%"},
    };
    // Markers are replaced in table order. Every occurrence of a marker gets the same formatted
    // text, and that text is built even when the marker is absent. "<YY>" uses Year() % 100, so
    // 2015 gives 15.
    std::string text = pattern;
    for (const auto& entry : markers) {
        ReplaceAll(text, entry.marker, TextFormatter::Begin(entry.format).Arg(entry.value).Result());
    }
    return text;
}

bool DateTime::Parse(const std::string& text, bool utc)
{
    // The length test comes first, so the separator indexes below stay inside the text.
    if (text.size() != 19 && text.size() != 26) {
        return false;
    }
    const bool shape = text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' && text[16] == ':' &&
                       IsDigitRun(text, 0, 4) && IsDigitRun(text, 5, 2) && IsDigitRun(text, 8, 2) &&
                       IsDigitRun(text, 11, 2) && IsDigitRun(text, 14, 2) && IsDigitRun(text, 17, 2);
    if (!shape || (text.size() == 26 && (text[19] != '.' || !IsDigitRun(text, 20, 6)))) {
        return false;
    }
    // A fresh record keeps no fields from the previous value. Ranges are not checked: "2015-13-40
    // 00:00:00" passes the shape test. The local path normalises it through mktime, but the UTC
    // path stores it as read, with weekday and day of year left at 0.
    std::tm record{};
    record.tm_mday = ReadNumber(text, 8, 2);
    record.tm_mon = ReadNumber(text, 5, 2) - 1;
    record.tm_year = ReadNumber(text, 0, 4) - 1900;
    record.tm_hour = ReadNumber(text, 11, 2);
    record.tm_min = ReadNumber(text, 14, 2);
    record.tm_sec = ReadNumber(text, 17, 2);
    // Every failure has returned before this point, so a rejected text leaves the value as it was.
    microseconds_ = text.size() == 26 ? ReadNumber(text, 20, 6) : 0;
    utc_ = utc;
    if (!utc) {
        // The text shows the wall clock; the zone decides daylight saving.
        record.tm_isdst = -1;
        // mktime also fills in the weekday, the day of year and the daylight flag.
        LocalConversion(record);
    }
    record_ = record;
    return true;
}

bool DateTime::operator==(const DateTime& other) const
{
    // The same moment held in UTC and in local time compares unequal.
    return utc_ == other.utc_ && record_.tm_mday == other.record_.tm_mday && record_.tm_mon == other.record_.tm_mon &&
           record_.tm_year == other.record_.tm_year && record_.tm_hour == other.record_.tm_hour &&
           record_.tm_min == other.record_.tm_min && record_.tm_sec == other.record_.tm_sec &&
           microseconds_ == other.microseconds_;
}

bool DateTime::operator<(const DateTime& other) const
{
    DateTime converted = other;
    // The other value is converted, on a copy, only when the zones differ. If that conversion
    // fails, both a < b and b < a are false.
    if (utc_ != other.utc_ && !(utc_ ? converted.ToUTC() : converted.ToLocal())) {
        return false;
    }
    const int difference = CompareCalendarFields(record_, converted.record_);
    if (difference != 0) {
        return difference < 0;
    }
    return microseconds_ < converted.microseconds_;
}

// 1900 is not a leap year; 2000 is.
bool DateTime::IsLeapYear(uint16_t year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

bool DateTime::IsValidDate(uint16_t day, uint16_t month, uint16_t year)
{
    // The year matters only for February.
    if (day == 0 || month == 0 || day > 31 || month > 12) {
        return false;
    }
    if (month == 2) {
        return day <= (IsLeapYear(year) ? 29 : 28);
    }
    if (month == 4 || month == 6 || month == 9 || month == 11) {
        return day <= 30;
    }
    return true;
}

int64_t DateTime::ToTimeTBySearch() const
{
    std::tm target = record_;
    const int64_t seconds = target.tm_sec;
    // The search looks for the start of the minute and adds the seconds back at the end, so tm_sec
    // may hold any count.
    target.tm_sec = 0;
    int64_t time = 0;
    // Each miss moves by half the step before: first 2^34 seconds (about 544 years), last 1. One
    // more step back by a single second is tried before giving up.
    int exponent = 35;
    for (;;) {
        std::tm probe;
        // A time below 0 means the target lies before 1970.
        if (time < 0 || !UTCBreakdown(time, probe)) {
            return -1;
        }
        const int difference = CompareCalendarFields(probe, target);
        if (difference == 0) {
            return time + seconds;
        }
        if (exponent < 0) {
            return -1;
        }
        --exponent;
        if (exponent < 0) {
            time -= 1;
        } else if (difference > 0) {
            time -= int64_t{1} << exponent;
        } else {
            time += int64_t{1} << exponent;
        }
    }
}
