// wsprintf of the stand-in layer: Windows' own small printf, without floating
// point. Conversions: %c %C %d %i %u %x %X %s %S %p and %%, with the flags
// "-", "0" and "#", a width, a precision and the sizes h, l and I64 ("l" is
// 32 bits, as a Windows long). In the narrow forms %s and %c take narrow
// text and %S and %C wide text; the wide forms the other way round; "h"
// always means narrow and "l" wide. Wide text is UTF-16, narrow text
// Latin-1 (a wide character outside it becomes "?"). The output, like
// Windows', is at most 1024 characters with the terminating zero; the result
// is the number of characters stored without it.
#pragma once

#include "win32/types.h"

#include <cstdarg>

extern "C" {
int WINAPI wsprintfA(LPSTR buffer, LPCSTR format, ...);
int WINAPI wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments);
int WINAPI wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list arguments);
}
