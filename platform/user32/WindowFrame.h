// The frame around a window's client area: caption, borders and menu bar, with
// fixed metrics, so that AdjustWindowRectEx, the client rectangle and the SDL
// window (which is only the client area) agree.
#pragma once

#include "WindowTable.h"

namespace win32layer {

class WindowFrame {
public:
    static constexpr int kBorder = 1;
    static constexpr int kDialogFrame = 3;
    static constexpr int kSizingFrame = 4;
    static constexpr int kEdge = 2;
    static constexpr int kCaption = 22;
    static constexpr int kMenuBar = 20;

    // Thickness of the frame on each side.
    static RECT Insets(DWORD style, DWORD exStyle, bool menu);
    static RECT Insets(const Window& window);
    static bool HasNoFrame(const Window& window);

    static SIZE ClientSize(const Window& window);
    // Screen position of the client area's top left corner.
    static POINT ClientOrigin(const Window& window);
    // The window rectangle in screen coordinates.
    static RECT ScreenRect(const Window& window);
    // The client area's origin as WM_MOVE reports it: screen coordinates for a
    // top-level window, the parent's client coordinates for a child.
    static POINT MovePosition(const Window& window);
};

}  // namespace win32layer
