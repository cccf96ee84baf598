// The millisecond tick count.
#pragma once

#include "win32/types.h"

extern "C" {
// Milliseconds since the machine started (the monotonic clock), wrapping
// after 49.7 days. Also the time stamp of every message.
DWORD WINAPI GetTickCount(void);
}
