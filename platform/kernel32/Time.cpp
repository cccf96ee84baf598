// Local time, the time zone and the breakdown of file times, over the C
// library's zone (TZ or the system's setting).
#include "win32/kernel32.h"

#include <ctime>
#include <cstring>

namespace {

// Seconds from the FILETIME epoch to the Unix epoch.
constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
// FILETIME counts 100-nanosecond ticks.
constexpr uint64_t kTicksPerSecond = 10000000ULL;
// Samples this far apart cannot miss a change of daylight saving.
constexpr time_t kSampleStep = 6 * 3600;

// tm counts years from 1900 and months from 0, hence the offsets. tm_wday and wDayOfWeek both
// start at Sunday = 0.
SYSTEMTIME ToSystemTime(const std::tm& fields, int milliseconds)
{
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(fields.tm_year + 1900);
    time.wMonth = static_cast<WORD>(fields.tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    time.wDay = static_cast<WORD>(fields.tm_mday);
    time.wHour = static_cast<WORD>(fields.tm_hour);
    time.wMinute = static_cast<WORD>(fields.tm_min);
    time.wSecond = static_cast<WORD>(fields.tm_sec);
    time.wMilliseconds = static_cast<WORD>(milliseconds);
    return time;
}

bool InDaylightTime(time_t moment, std::tm& fields)
{
    // Besides the flag, fields keeps the tm_gmtoff and tm_zone of that moment, which callers read
    // afterwards.
    localtime_r(&moment, &fields);
    return fields.tm_isdst > 0;
}

// The first second of (from, to] whose daylight flag differs from that of `from`.
time_t FindChange(time_t from, time_t to)
{
    // Bisection keeps `from` on the old flag and `to` on the new one. It needs the two to differ
    // on entry, and it ends when they are one second apart, about 15 halvings for a six-hour step.
    std::tm fields;
    const bool before = InDaylightTime(from, fields);
    while (to - from > 1) {
        const time_t middle = from + (to - from) / 2;
        if (InDaylightTime(middle, fields) == before) {
            from = middle;
        } else {
            to = middle;
        }
    }
    return to;
}

// The wall-clock time at which a change happens, read on the clock that is
// left (Windows gives "02:00" for the spring change, not "03:00").
SYSTEMTIME ChangeDate(time_t change, long offsetBefore)
{
    // Adding the offset and reading as UTC gives wall-clock fields without a zone lookup: a change
    // at 01:00 UTC with an offset of 3600 reads 02:00.
    const time_t wallClock = change + offsetBefore;
    std::tm fields;
    gmtime_r(&wallClock, &fields);
    return ToSystemTime(fields, 0);
}

void CopyName(const char* name, WCHAR (&target)[32])
{
    std::memset(target, 0, sizeof target);
    // At most 31 characters are copied, so the last WCHAR stays zero. Bytes widen as Latin-1, and
    // a null name leaves the target empty.
    for (size_t i = 0; name != nullptr && name[i] != '\0' && i + 1 < 32; ++i) {
        target[i] = static_cast<unsigned char>(name[i]);
    }
}

}  // namespace

extern "C" {

void WINAPI GetLocalTime(LPSYSTEMTIME localTime)
{
    // A null pointer cannot be reported, so the call just returns.
    if (localTime == nullptr) {
        return;
    }
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm fields;
    // Milliseconds come from the nanoseconds of the same reading, so they match the seconds.
    localtime_r(&now.tv_sec, &fields);
    *localTime = ToSystemTime(fields, static_cast<int>(now.tv_nsec / 1000000));
}

DWORD WINAPI GetTimeZoneInformation(LPTIME_ZONE_INFORMATION zone)
{
    if (zone == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return TIME_ZONE_ID_INVALID;
    }
    // Zeroing leaves StandardBias at 0, and in the single-offset case it also leaves DaylightBias
    // and both dates at 0.
    std::memset(zone, 0, sizeof *zone);
    // Rereads TZ, so a change to it while the program runs is seen.
    tzset();
    const time_t now = time(nullptr);
    std::tm current;
    const bool daylightNow = InDaylightTime(now, current);

    // This year's changes, found by sampling the year and bisecting.
    std::tm start{};
    // January 1, 00:00 local time of this year: tm_mon is 0 from the zero-initialisation, and
    // tm_isdst -1 lets mktime decide on daylight saving.
    start.tm_year = current.tm_year;
    start.tm_mday = 1;
    start.tm_isdst = -1;
    std::tm end = start;
    end.tm_year += 1;
    const time_t yearStart = mktime(&start);
    const time_t yearEnd = mktime(&end);

    std::tm sample;
    bool inDaylight = InDaylightTime(yearStart, sample);
    // Seeds whichever side January 1 falls on, so a zone already in daylight saving at the year's
    // start takes its daylight offset here.
    long standardOffset = inDaylight ? 0 : sample.tm_gmtoff;
    long daylightOffset = inDaylight ? sample.tm_gmtoff : 0;
    const char* standardName = inDaylight ? nullptr : sample.tm_zone;
    const char* daylightName = inDaylight ? sample.tm_zone : nullptr;
    bool hasStandard = !inDaylight;
    bool hasDaylight = inDaylight;
    time_t toDaylight = 0;
    time_t toStandard = 0;
    for (time_t t = yearStart; t < yearEnd; t += kSampleStep) {
        const time_t next = t + kSampleStep < yearEnd ? t + kSampleStep : yearEnd;
        // Only steps whose end differs from the current flag are bisected; every other step costs
        // one localtime call.
        if (InDaylightTime(next, sample) == inDaylight) {
            continue;
        }
        const time_t change = FindChange(t, next);
        // Rereads at the change to take the offset and name of the side just entered.
        InDaylightTime(change, sample);
        inDaylight = !inDaylight;
        if (inDaylight) {
            toDaylight = change;
            daylightOffset = sample.tm_gmtoff;
            daylightName = sample.tm_zone;
            hasDaylight = true;
        } else {
            toStandard = change;
            standardOffset = sample.tm_gmtoff;
            standardName = sample.tm_zone;
            hasStandard = true;
        }
    }

    // Both changes must fall inside this year. A zone with no daylight saving, or with only one
    // change this year, takes the single-offset branch.
    if (!hasDaylight || !hasStandard || toDaylight == 0 || toStandard == 0) {
        // No daylight saving this year: one offset for the whole year.
        zone->Bias = static_cast<LONG>(-current.tm_gmtoff / 60);
        CopyName(current.tm_zone, zone->StandardName);
        CopyName(current.tm_zone, zone->DaylightName);
        return TIME_ZONE_ID_UNKNOWN;
    }
    zone->Bias = static_cast<LONG>(-standardOffset / 60);
    // For example, a daylight offset of 7200 and a standard offset of 3600 give -60.
    zone->DaylightBias = static_cast<LONG>(-(daylightOffset - standardOffset) / 60);
    CopyName(standardName, zone->StandardName);
    CopyName(daylightName, zone->DaylightName);
    // Each date is read on the clock in force before its change, and each holds this year's actual
    // date, wYear included.
    zone->DaylightDate = ChangeDate(toDaylight, standardOffset);
    zone->StandardDate = ChangeDate(toStandard, daylightOffset);
    // The result says which side is in force now, from the sample taken at the start.
    return daylightNow ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

BOOL WINAPI FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime)
{
    if (fileTime == nullptr || systemTime == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const uint64_t ticks = (static_cast<uint64_t>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
    if (ticks > static_cast<uint64_t>(INT64_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // For example, 116444736000000000 ticks is 11644473600 seconds, which less the epoch gap is 0,
    // giving 1970-01-01 00:00.
    const time_t seconds = static_cast<time_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970;
    std::tm fields;
    if (gmtime_r(&seconds, &fields) == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *systemTime = ToSystemTime(fields, static_cast<int>((ticks % kTicksPerSecond) / 10000));
    return TRUE;
}

}  // extern "C"
