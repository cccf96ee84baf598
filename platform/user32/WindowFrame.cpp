/*
 * Works out the thickness of a window's frame from its style bits and the header's fixed metrics,
 * then uses those insets to turn the stored window rectangle into a client size, a client origin,
 * a screen rectangle and a WM_MOVE position. A menu bar counts only for a top-level window that
 * has a menu. ClientOrigin and ScreenRect look parents up in WindowTable and recurse up the parent
 * chain, because a child's rectangle counts from its parent's client area.
 */
#include "WindowFrame.h"

#include <algorithm>

namespace win32layer {

RECT WindowFrame::Insets(DWORD style, DWORD exStyle, bool menu)
{
    int border = 0;
    // Only one frame kind counts, checked in this order, so a sizing frame wins over a dialog
    // frame.
    if ((style & WS_THICKFRAME) != 0) {
        border = kSizingFrame;
    } else if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
        border = kDialogFrame;
    } else if ((style & WS_BORDER) != 0) {
        border = kBorder;
    }
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        border += kEdge;
    }
    RECT insets{border, border, border, border};
    // WS_CAPTION is WS_BORDER|WS_DLGFRAME, so both bits are needed. With WS_CAPTION alone the
    // dialog-frame branch gives border 3 and top 3+22=25, and a menu makes the top 45.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        insets.top += kCaption;
    }
    if (menu) {
        insets.top += kMenuBar;
    }
    return insets;
}

RECT WindowFrame::Insets(const Window& window)
{
    return Insets(window.style, window.exStyle, window.parent == nullptr && window.menu != nullptr);
}

bool WindowFrame::HasNoFrame(const Window& window)
{
    const RECT insets = Insets(window);
    return insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0;
}

SIZE WindowFrame::ClientSize(const Window& window)
{
    const RECT insets = Insets(window);
    const LONG width = window.rect.right - window.rect.left - insets.left - insets.right;
    const LONG height = window.rect.bottom - window.rect.top - insets.top - insets.bottom;
    // A rectangle smaller than its frame gives 0 rather than a negative size.
    return SIZE{std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
}

POINT WindowFrame::ClientOrigin(const Window& window)
{
    const RECT insets = Insets(window);
    POINT origin{window.rect.left + insets.left, window.rect.top + insets.top};
    if (window.parent != nullptr) {
        // If the parent is unknown, the origin stays relative to that parent.
        if (const Window* parent = WindowTable::Instance().Find(window.parent)) {
            const POINT parentOrigin = ClientOrigin(*parent);
            origin.x += parentOrigin.x;
            origin.y += parentOrigin.y;
        }
    }
    return origin;
}

RECT WindowFrame::ScreenRect(const Window& window)
{
    RECT rect = window.rect;
    if (window.parent != nullptr) {
        if (const Window* parent = WindowTable::Instance().Find(window.parent)) {
            const POINT parentOrigin = ClientOrigin(*parent);
            rect.left += parentOrigin.x;
            rect.right += parentOrigin.x;
            rect.top += parentOrigin.y;
            rect.bottom += parentOrigin.y;
        }
    }
    return rect;
}

POINT WindowFrame::MovePosition(const Window& window)
{
    const RECT insets = Insets(window);
    // No parent origin is added, so a child's result stays in its parent's client coordinates.
    return POINT{window.rect.left + insets.left, window.rect.top + insets.top};
}

}  // namespace win32layer
