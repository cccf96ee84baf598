// Local time of the stand-in layer.
#pragma once

#include "win32/types.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;      // 1 to 12
    WORD wDayOfWeek;  // 0 is Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

extern "C" {
// The date and time in the time zone of the process (TZ).
void WINAPI GetLocalTime(LPSYSTEMTIME time);
}
