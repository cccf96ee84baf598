// Scroll bars: the layer's windows have none, so every position is 0.
#include "win32/user32.h"

extern "C" {

int WINAPI GetScrollPos(HWND, int) { return 0; }

}  // extern "C"
