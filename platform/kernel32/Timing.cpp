// The performance counter, thread affinity and Sleep.
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <sched.h>

#include <cerrno>
#include <ctime>

namespace {

constexpr LONGLONG kCounterFrequency = 1000000000;  // the counter counts nanoseconds

// Pseudo-handles: the calling process and thread, as Windows gives them.
HANDLE const kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
HANDLE const kCurrentThread = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

}  // namespace

extern "C" {

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (count == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!win32layer::PerformanceCounterAvailable()) {
        count->QuadPart = 0;
        return FALSE;
    }
    count->QuadPart = static_cast<LONGLONG>(win32layer::ClockNanoseconds());
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (frequency == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!win32layer::PerformanceCounterAvailable()) {
        frequency->QuadPart = 0;
        return FALSE;
    }
    frequency->QuadPart = kCounterFrequency;
    return TRUE;
}

HANDLE WINAPI GetCurrentProcess(void) { return kCurrentProcess; }

HANDLE WINAPI GetCurrentThread(void) { return kCurrentThread; }

BOOL WINAPI GetProcessAffinityMask(HANDLE process, PDWORD_PTR processMask, PDWORD_PTR systemMask)
{
    if (process != kCurrentProcess || processMask == nullptr || systemMask == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    DWORD_PTR mask = 0;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        for (unsigned cpu = 0; cpu < sizeof(DWORD_PTR) * 8; ++cpu) {
            if (CPU_ISSET(cpu, &allowed)) {
                mask |= DWORD_PTR{1} << cpu;
            }
        }
    }
    if (mask == 0) {
        mask = 1;  // more processors than a mask holds, or none readable: report the first
    }
    *processMask = mask;
    *systemMask = mask;
    return TRUE;
}

DWORD_PTR WINAPI SetThreadAffinityMask(HANDLE thread, DWORD_PTR mask)
{
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    if (thread != kCurrentThread || mask == 0 || !GetProcessAffinityMask(kCurrentProcess, &processMask, &systemMask) ||
        (mask & processMask) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The thread keeps running where the scheduler puts it: the monotonic
    // clock agrees across processors, so nothing needs pinning.
    return processMask;
}

void WINAPI Sleep(DWORD milliseconds)
{
    timespec rest{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

}  // extern "C"
