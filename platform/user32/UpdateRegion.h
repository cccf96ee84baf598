// The part of a window that still has to be painted. It is kept as one
// rectangle of the client area (the bounding box of what was invalidated);
// GetMessageA and PeekMessageA report WM_PAINT while it is not empty.
#pragma once

#include "WindowTable.h"

namespace win32layer {

class UpdateRegion {
public:
    // NULL stands for the whole client area.
    static void Invalidate(Window& window, const RECT* rect, bool erase);
    static void Validate(Window& window, const RECT* rect);
    static bool IsInvalid(const Window& window);
    // The oldest invalid window (of `filter` and its children, when given).
    static HWND FindInvalid(HWND filter);
};

}  // namespace win32layer
