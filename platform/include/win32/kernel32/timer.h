// kernel32 timing of the stand-in layer: the performance counter, thread
// affinity (with the pseudo-handles it takes) and Sleep.
#pragma once

#include "win32/types.h"

extern "C" {
// The counter runs at 1 GHz over the monotonic clock (or the layer's test
// clock). Both fail, with 0 stored, while the layer reports no counter.
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);

HANDLE WINAPI GetCurrentProcess(void);
HANDLE WINAPI GetCurrentThread(void);
// The processors the process may run on. Setting a thread's mask succeeds and
// returns the previous mask, but pins nothing.
BOOL WINAPI GetProcessAffinityMask(HANDLE process, PDWORD_PTR processMask, PDWORD_PTR systemMask);
DWORD_PTR WINAPI SetThreadAffinityMask(HANDLE thread, DWORD_PTR mask);

void WINAPI Sleep(DWORD milliseconds);
}
