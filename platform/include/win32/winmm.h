// winmm of the stand-in layer: the millisecond clock.
#pragma once

#include "win32/types.h"

extern "C" {
// Milliseconds of the monotonic clock (or the layer's test clock), wrapping
// at 2^32 as on Windows.
DWORD WINAPI timeGetTime(void);
}
