// Scratch texts in process-wide buffers: each call overwrites the previous
// result of the same function, so a caller that needs a result after another
// call copies it first. Not re-entrant.
#pragma once

#include "Common/services/DebugLog.h"

// The printf-formatted text in a 3000-byte buffer; a longer text is cut.
const char* FormatText(const char* format, ...) TARNEL_PRINTF(1, 2);
// The local date and time as "<DD.MM.YYYY-hh:mm:ss:mmm>".
const char* LogTimeStamp();
