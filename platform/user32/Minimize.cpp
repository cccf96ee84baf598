// Minimising windows.
#include "WindowTable.h"
#include "win32/kernel32.h"

#include <SDL2/SDL.h>

extern "C" {

// Minimises a shown top-level window; a child is left as it is.
BOOL WINAPI CloseWindow(HWND handle)
{
    win32layer::Window* window = win32layer::WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (window->parent == nullptr && window->sdlWindow != nullptr) {
        SDL_MinimizeWindow(window->sdlWindow);
    }
    return TRUE;
}

}  // extern "C"
