// The printf-style debug-line helpers through which every part of the system
// reports. A line is sent with WM_COPYDATA to the top-level window titled
// "Tracewell V2" when one exists; otherwise it is dropped. The helpers share
// static format buffers and are therefore not re-entrant.
#pragma once

#include <cstdint>

#define TARNEL_PRINTF(formatIndex, firstArg) __attribute__((format(printf, formatIndex, firstArg)))

// Plain line (flag bit 3), formatted into a 25000-byte buffer, "\n" appended.
bool DebugLog(const char* format, ...) TARNEL_PRINTF(1, 2);
// "[Warning]" + text + "\n" (flag bit 0), formatted into a 4999-byte buffer.
bool DebugLogWarning(const char* format, ...) TARNEL_PRINTF(1, 2);
// "[Error]" + text + "\n" (flag bit 1), formatted into a 4999-byte buffer.
bool DebugLogError(const char* format, ...) TARNEL_PRINTF(1, 2);

// Sends the settings' prefix followed by `line` to the window found by
// FindWindowA(className, windowName). True when a window was found, whatever
// it answered.
bool SendToDebugViewer(const char* line, uint32_t wParam, const char* windowName, const char* className);
