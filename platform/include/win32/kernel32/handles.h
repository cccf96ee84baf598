// Kernel handles of the stand-in layer: one table for every kind of kernel
// object (files now, further kinds later), closed with CloseHandle.
#pragma once

#include "win32/types.h"

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

extern "C" {
BOOL WINAPI CloseHandle(HANDLE object);
}
