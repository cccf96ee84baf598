// SDL's video under the layer's windows: the one place besides SdlEvents and
// SdlKeys that calls SDL. It is started on first need by the thread that owns
// the windows, and every call but Wake belongs to that thread. Without a
// display the layer goes on without SDL windows.
#pragma once

#include "../user32/WindowTable.h"

#include <string>

namespace win32layer {

// The system cursors the display draws.
enum class CursorShape {
    Arrow,
    IBeam,
    Wait,
    Crosshair,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand,
    WaitArrow
};

// A picture loaded for a window icon; owned by SdlVideo for the process.
struct IconPicture;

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
    static void Minimize(Window& window);
    // What the desktop made of a shown window; false without an SDL window.
    static bool IsMinimized(const Window& window);
    static bool IsMaximized(const Window& window);
    // Size, position, border and full screen from the window's rectangle and style.
    static void Place(Window& window);
    static void SetTitle(const Window& window);
    // A program icon picture or an icon made from bitmaps; others change nothing.
    static void SetIcon(const Window& window, HICON icon);
    // Shows the pixels GDI drew, unless an OpenGL context of the window is current.
    static void Present(const Window& window);
    // The layer's window behind an SDL window id; NULL when there is none.
    static HWND HandleOf(uint32_t sdlWindowId);

    // A BMP file (native path); NULL when it cannot be read.
    static IconPicture* LoadPicture(const std::string& path);

    // The mouse pointer, in client coordinates of a shown window or on the screen.
    static void WarpMouse(const Window& window, int x, int y);
    static void WarpMouseOnScreen(int x, int y);
    // Confines the pointer to part of a shown window's client area; NULL frees it.
    static void ConfineMouse(const Window& window, const RECT* clientArea);
    // Keeps the pointer reported outside the windows while the layer holds a
    // mouse capture, where the platform allows it.
    static void CaptureMouse(bool captured);
    static void SetCursor(CursorShape shape);
    static void ShowCursor(bool visible);

    // A message box on the display; false when SDL cannot show one. `type`
    // takes the MB_ICON bits of MessageBoxA.
    static bool ShowMessageBox(UINT type, const std::string& utf8Title, const std::string& utf8Text, HWND owner);
};

}  // namespace win32layer
