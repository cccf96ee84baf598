// Scroll bars of windows: the range, position and disabled arrows of each
// window's horizontal and vertical bar. Nothing is drawn, and the client area
// keeps its size, as the layer draws no frame of its own.
#include "WindowTable.h"
#include "win32/kernel32.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

using win32layer::Window;
using win32layer::WindowTable;

namespace {

struct ScrollBar {
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    UINT disabledArrows = ESB_ENABLE_BOTH;
};

DWORD StyleBit(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// Handles are never used again, so a bar outlives its window only until the
// next bar is made.
class ScrollBarTable {
public:
    static ScrollBarTable& Instance()
    {
        static ScrollBarTable table;
        return table;
    }

    ScrollBar& Of(const Window& window, int bar)
    {
        const auto key = std::make_pair(window.handle, bar);
        auto found = bars_.find(key);
        if (found != bars_.end()) {
            return found->second;
        }
        std::erase_if(bars_, [](const auto& entry) { return !IsWindow(entry.first.first); });
        ScrollBar fresh;
        // A window made with the bar's style starts with the standard range.
        fresh.maximum = (window.style & StyleBit(bar)) != 0 ? 100 : 0;
        return bars_.emplace(key, fresh).first->second;
    }

private:
    std::map<std::pair<HWND, int>, ScrollBar> bars_;
};

// The window of a standard bar; NULL with the error for anything else.
Window* BarWindow(HWND handle, int bar)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        return nullptr;
    }
    if (bar != SB_HORZ && bar != SB_VERT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return window;
}

void SetBarStyle(Window& window, int bar, bool shown)
{
    if (shown) {
        window.style |= StyleBit(bar);
    } else {
        window.style &= ~StyleBit(bar);
    }
}

// The bars SB_BOTH or one bar stands for; empty for others.
std::pair<int, int> BarsOf(int bars)
{
    if (bars == SB_BOTH) {
        return {SB_HORZ, SB_VERT};
    }
    return {bars, bars};
}

}  // namespace

extern "C" {

int WINAPI GetScrollPos(HWND handle, int bar)
{
    const Window* window = BarWindow(handle, bar);
    return window != nullptr ? ScrollBarTable::Instance().Of(*window, bar).position : 0;
}

int WINAPI SetScrollPos(HWND handle, int bar, int position, BOOL)
{
    const Window* window = BarWindow(handle, bar);
    if (window == nullptr) {
        return 0;
    }
    ScrollBar& scroll = ScrollBarTable::Instance().Of(*window, bar);
    const int previous = scroll.position;
    scroll.position = std::clamp(position, scroll.minimum, scroll.maximum);
    return previous;
}

BOOL WINAPI SetScrollRange(HWND handle, int bar, int minimum, int maximum, BOOL)
{
    Window* window = BarWindow(handle, bar);
    if (window == nullptr) {
        return FALSE;
    }
    if (int64_t(maximum) - int64_t(minimum) > INT32_MAX) {
        SetLastError(ERROR_INVALID_SCROLLBAR_RANGE);
        return FALSE;
    }
    ScrollBar& scroll = ScrollBarTable::Instance().Of(*window, bar);
    scroll.minimum = minimum;
    scroll.maximum = maximum;
    // A range given backwards holds no position but its minimum.
    scroll.position = std::max(minimum, std::min(scroll.position, maximum));
    SetBarStyle(*window, bar, minimum != maximum);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND handle, int bar, int* minimum, int* maximum)
{
    const Window* window = BarWindow(handle, bar);
    if (window == nullptr) {
        return FALSE;
    }
    if (minimum == nullptr || maximum == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ScrollBar& scroll = ScrollBarTable::Instance().Of(*window, bar);
    *minimum = scroll.minimum;
    *maximum = scroll.maximum;
    return TRUE;
}

BOOL WINAPI ShowScrollBar(HWND handle, int bars, BOOL show)
{
    const auto [first, second] = BarsOf(bars);
    Window* window = BarWindow(handle, first);
    if (window == nullptr) {
        return FALSE;
    }
    SetBarStyle(*window, first, show != FALSE);
    SetBarStyle(*window, second, show != FALSE);
    return TRUE;
}

BOOL WINAPI EnableScrollBar(HWND handle, UINT bars, UINT arrows)
{
    const auto [first, second] = BarsOf(int(bars));
    const Window* window = BarWindow(handle, first);
    if (window == nullptr) {
        return FALSE;
    }
    if ((arrows & ~UINT(ESB_DISABLE_BOTH)) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool changed = false;
    for (int bar : {first, second}) {
        ScrollBar& scroll = ScrollBarTable::Instance().Of(*window, bar);
        changed = changed || scroll.disabledArrows != arrows;
        scroll.disabledArrows = arrows;
    }
    return changed ? TRUE : FALSE;
}

}  // extern "C"
