// Minimising windows.
#include "WindowTable.h"
#include "../sdl/SdlVideo.h"
#include "win32/kernel32.h"

extern "C" {

// Minimises a shown top-level window; a child is left as it is.
BOOL WINAPI CloseWindow(HWND handle)
{
    win32layer::Window* window = win32layer::WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (window->parent == nullptr) {
        win32layer::SdlVideo::Minimize(*window);
    }
    return TRUE;
}

}  // extern "C"
