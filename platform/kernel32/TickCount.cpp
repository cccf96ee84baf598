// The millisecond tick count over the layer's clock (the monotonic clock, or
// the test clock while a test runs one).
#include "win32/kernel32.h"
#include "win32/layer.h"

extern "C" {

DWORD WINAPI GetTickCount(void) { return static_cast<DWORD>(win32layer::ClockNanoseconds() / 1000000u); }

}  // extern "C"
