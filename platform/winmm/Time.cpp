// timeGetTime over the layer's clock.
#include "win32/layer.h"
#include "win32/winmm.h"

extern "C" {

DWORD WINAPI timeGetTime(void) { return static_cast<DWORD>(win32layer::ClockNanoseconds() / 1000000u); }

}  // extern "C"
