// Whether a window is minimised or maximised.
#include "WindowTable.h"
#include "../sdl/SdlVideo.h"

using win32layer::SdlVideo;
using win32layer::Window;
using win32layer::WindowTable;

extern "C" {

BOOL WINAPI IsIconic(HWND handle)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    // Either the stored WS_MINIMIZE bit or SdlVideo's report counts. An unknown handle gives
    // FALSE, with the error set by FindLocal.
    return window != nullptr && ((window->style & WS_MINIMIZE) != 0 || SdlVideo::IsMinimized(*window));
}

BOOL WINAPI IsZoomed(HWND handle)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    // Same rule as IsIconic, with the maximised state.
    return window != nullptr && ((window->style & WS_MAXIMIZE) != 0 || SdlVideo::IsMaximized(*window));
}

}  // extern "C"
