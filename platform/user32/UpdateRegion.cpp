/*
 * Tracks each window's pending paint area as one client rectangle in window.update, along with its
 * eraseBackground flag. Invalidate clips the added rectangle to the client size and grows the
 * bounding box. Validate either clears the area or trims one edge from it. FindInvalid walks the
 * window table in Handles() order to pick a window that needs WM_PAINT, skipping remote windows,
 * windows being destroyed and hidden windows.
 */
#include "UpdateRegion.h"

#include "WindowFrame.h"

#include <algorithm>

namespace win32layer {
namespace {

// Zero or negative width or height counts as empty, so RECT{} is the empty update area.
bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// Windows paint only what can be seen: the window and all its parents visible.
bool IsShown(const Window& window)
{
    // Walks up through the parents until Find returns null; a single hidden ancestor makes the
    // window unseen.
    for (const Window* found = &window; found != nullptr; found = WindowTable::Instance().Find(found->parent)) {
        if ((found->style & WS_VISIBLE) == 0) {
            return false;
        }
    }
    return true;
}

bool IsInside(HWND window, HWND ancestor)
{
    // The walk starts at the window itself, so a window counts as inside itself.
    for (const Window* found = WindowTable::Instance().Find(window); found != nullptr;
         found = WindowTable::Instance().Find(found->parent)) {
        if (found->handle == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

void UpdateRegion::Invalidate(Window& window, const RECT* rect, bool erase)
{
    const SIZE size = WindowFrame::ClientSize(window);
    // For example, a 100x50 client area and a rect of {-10,20,40,90} clip to {0,20,40,50}.
    RECT added{0, 0, size.cx, size.cy};
    if (rect != nullptr) {
        added.left = std::max(added.left, rect->left);
        added.top = std::max(added.top, rect->top);
        added.right = std::min(added.right, rect->right);
        added.bottom = std::min(added.bottom, rect->bottom);
    }
    // A rectangle wholly outside the client area adds nothing and does not set the erase flag.
    if (IsEmpty(added)) {
        return;
    }
    if (IsEmpty(window.update)) {
        window.update = added;
    } else {
        window.update.left = std::min(window.update.left, added.left);
        window.update.top = std::min(window.update.top, added.top);
        window.update.right = std::max(window.update.right, added.right);
        window.update.bottom = std::max(window.update.bottom, added.bottom);
    }
    // Erase requests build up until the next full clear below resets the flag.
    window.eraseBackground = window.eraseBackground || erase;
}

void UpdateRegion::Validate(Window& window, const RECT* rect)
{
    RECT& update = window.update;
    if (rect != nullptr && !IsEmpty(update)) {
        // Only a validated band that spans the whole update rectangle can cut
        // it; anything less leaves the bounding box as it is.
        const bool spansWidth = rect->left <= update.left && rect->right >= update.right;
        const bool spansHeight = rect->top <= update.top && rect->bottom >= update.bottom;
        // For example, an update of {0,0,100,100} and a validated {0,0,100,30} span the width and
        // cover the top edge, so the update shrinks to {0,30,100,100}.
        if (spansWidth && rect->top <= update.top && rect->bottom > update.top) {
            update.top = rect->bottom;
        } else if (spansWidth && rect->bottom >= update.bottom && rect->top < update.bottom) {
            update.bottom = rect->top;
        } else if (spansHeight && rect->left <= update.left && rect->right > update.left) {
            update.left = rect->right;
        } else if (spansHeight && rect->right >= update.right && rect->left < update.right) {
            update.right = rect->left;
        }
        // A cut that leaves some area keeps the erase flag. A cut that empties it falls through to
        // the full clear.
        if (!IsEmpty(update)) {
            return;
        }
    }
    // Reached for a NULL rect, for an already empty update, or when the cut emptied the area.
    update = RECT{};
    window.eraseBackground = false;
}

bool UpdateRegion::IsInvalid(const Window& window) { return !IsEmpty(window.update); }

HWND UpdateRegion::FindInvalid(HWND filter)
{
    WindowTable& table = WindowTable::Instance();
    // The order of Handles() decides which of several invalid windows is reported first.
    for (HWND handle : table.Handles()) {
        const Window* window = table.Find(handle);
        if (window != nullptr && !window->remote && !window->destroying && IsInvalid(*window) && IsShown(*window) &&
            (filter == nullptr || IsInside(handle, filter))) {
            return handle;
        }
    }
    return nullptr;
}

}  // namespace win32layer
