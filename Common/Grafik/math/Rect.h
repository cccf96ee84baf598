// Integer rectangle with exclusive right and bottom edges: the GUI's component
// and clip rectangles and the renderer's present rectangles.
#pragma once

#include "win32/types.h"

#include <cstdint>

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    Rect& Set(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        left = x;
        top = y;
        right = x + width;
        bottom = y + height;
        return *this;
    }
    // Keeps the top-left corner.
    Rect& SetSize(int32_t width, int32_t height)
    {
        right = left + width;
        bottom = top + height;
        return *this;
    }

    Rect& Offset(int32_t dx, int32_t dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    Rect& Offset(const POINT& delta) { return Offset(delta.x, delta.y); }

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    SIZE Size() const { return {Width(), Height()}; }
};
