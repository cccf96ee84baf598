/*
 * Both functions format with the C library's snprintf family into a fixed static buffer. If
 * formatting reports an error, they return an empty text instead of whatever the buffer held
 * before.
 */
#include "Common/text/FormatText.h"

#include "win32/win32.h"

#include <cstdarg>
#include <cstdio>

const char* FormatText(const char* format, ...)
{
    static char buffer[3000];
    va_list arguments;
    va_start(arguments, format);
    if (std::vsnprintf(buffer, sizeof buffer, format, arguments) < 0) {
        buffer[0] = '\0';
    }
    va_end(arguments);
    return buffer;
}

const char* LogTimeStamp()
{
    static char buffer[26];
    SYSTEMTIME now;
    // GetLocalTime fills the Windows local wall-clock fields, milliseconds included.
    GetLocalTime(&now);
    // 25 characters for every year below 10000; a later one is cut.
    if (std::snprintf(buffer, sizeof buffer, "<%02d.%02d.%04d-%02d:%02d:%02d:%03d>", now.wDay, now.wMonth, now.wYear,
                      now.wHour, now.wMinute, now.wSecond, now.wMilliseconds) < 0) {
        buffer[0] = '\0';
    }
    return buffer;
}
