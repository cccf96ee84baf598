// SDL's video under the layer's windows. It is started on first need by the
// thread that owns the windows, and every call but Wake belongs to that
// thread. Without a display the layer goes on without SDL windows.
#pragma once

#include "WindowTable.h"

namespace win32layer {

class SdlVideo {
public:
    // Starts SDL video once; false (with one line on standard error) when no
    // video driver can be started.
    static bool Start();
    static bool Running();
    // Whether a person can see the windows (not the offscreen or dummy driver).
    static bool HasDisplay();
    // Ends a WaitForEvent of the owning thread; callable from any thread.
    static void Wake();
    static void WaitForEvent(int timeoutMs);

    // The display mode set by ChangeDisplaySettingsA, else the desktop's;
    // 1024 x 768 without a display.
    static SIZE ScreenSize();
    static bool HasMode(int width, int height, int bitsPerPixel, int frequency);
    // 0 x 0 goes back to the desktop mode.
    static void SetScreenMode(int width, int height, int bitsPerPixel, int frequency);
    // One of the display's modes (index from 0), or its current one (-1).
    static bool Mode(int index, int* width, int* height, int* bitsPerPixel, int* frequency);

    // The SDL window of a top-level window, made on first show.
    static void Show(Window& window);
    static void Hide(Window& window);
    static void Destroy(Window& window);
    // Size, position, border and full screen from the window's rectangle and style.
    static void Place(Window& window);
    static void SetTitle(const Window& window);
    static void SetIcon(const Window& window, HICON icon);
    // Shows the pixels GDI drew, unless an OpenGL context of the window is current.
    static void Present(const Window& window);
    static HWND HandleOf(uint32_t sdlWindowId);
};

}  // namespace win32layer
