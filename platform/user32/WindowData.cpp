// What a window holds (procedure, styles, id, user data, extra bytes) and how
// windows are related (parent, owner, children, siblings).
#include "WindowTable.h"
#include "win32/kernel32.h"

#include <cstring>

using win32layer::Window;
using win32layer::WindowTable;

namespace {

bool ExtraBytesFit(const Window& window, int index, size_t size)
{
    // The index must not be negative, and index + size must stay inside the extra bytes. For
    // example, with 8 extra bytes, a 4-byte value at index 4 fits but an 8-byte one does not.
    return index >= 0 && static_cast<size_t>(index) + size <= window.extraBytes.size();
}

// The value at an index, and whether the index exists for the window.
bool ReadLong(const Window& window, int index, size_t size, LONG_PTR* value)
{
    // The fixed GWL indexes are answered from window fields. Any other index is read from the
    // extra bytes.
    switch (index) {
    case GWLP_WNDPROC: *value = reinterpret_cast<LONG_PTR>(window.procedure); return true;
    case GWLP_HINSTANCE: *value = reinterpret_cast<LONG_PTR>(window.instance); return true;
    // Reports the parent for a child window and the owner for any other window.
    case GWLP_HWNDPARENT:
        *value = reinterpret_cast<LONG_PTR>(window.parent != nullptr ? window.parent : window.owner);
        return true;
    case GWLP_ID: *value = window.id; return true;
    // The style is cast to LONG first, so a style with the high bit set comes back sign-extended.
    case GWL_STYLE: *value = static_cast<LONG>(window.style); return true;
    case GWL_EXSTYLE: *value = static_cast<LONG>(window.exStyle); return true;
    case GWLP_USERDATA: *value = window.userData; return true;
    default: break;
    }
    if (!ExtraBytesFit(window, index, size)) {
        return false;
    }
    // A LONG-sized read sign-extends the stored 32 bits; otherwise the full LONG_PTR is copied.
    // memcpy allows indexes that are not aligned.
    if (size == sizeof(LONG)) {
        LONG stored;
        std::memcpy(&stored, window.extraBytes.data() + index, sizeof stored);
        *value = stored;
    } else {
        std::memcpy(value, window.extraBytes.data() + index, sizeof *value);
    }
    return true;
}

bool WriteLong(Window& window, int index, size_t size, LONG_PTR value)
{
    switch (index) {
    case GWLP_WNDPROC:
        // A null procedure is refused, so this path never clears the window's procedure.
        if (value == 0) {
            return false;
        }
        window.procedure = reinterpret_cast<WNDPROC>(value);
        return true;
    case GWLP_HINSTANCE: window.instance = reinterpret_cast<HINSTANCE>(value); return true;
    case GWLP_HWNDPARENT:
        // For a child, the write is accepted but changes nothing.
        if (window.parent == nullptr) {  // a top-level window changes its owner
            window.owner = reinterpret_cast<HWND>(value);
        }
        return true;
    case GWLP_ID: window.id = value; return true;
    // Only the stored bits change here; nothing is sent, shown or redrawn.
    case GWL_STYLE: window.style = static_cast<DWORD>(value); return true;
    case GWL_EXSTYLE: window.exStyle = static_cast<DWORD>(value); return true;
    case GWLP_USERDATA: window.userData = value; return true;
    default: break;
    }
    if (!ExtraBytesFit(window, index, size)) {
        return false;
    }
    if (size == sizeof(LONG)) {
        const LONG stored = static_cast<LONG>(value);
        std::memcpy(window.extraBytes.data() + index, &stored, sizeof stored);
    } else {
        std::memcpy(window.extraBytes.data() + index, &value, sizeof value);
    }
    return true;
}

// These indexes hold pointers, so the 32-bit GetWindowLongA and SetWindowLongA refuse them.
bool IsPointerIndex(int index) { return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT; }

// The window's siblings in creation order: the parent's children, or the
// top-level windows.
std::vector<HWND> Siblings(const Window& window)
{
    WindowTable& table = WindowTable::Instance();
    if (window.parent != nullptr) {
        // Siblings keep the order that Children or TopLevelWindows gives; message-only top-level
        // windows are left out.
        return table.Children(window.parent);
    }
    std::vector<HWND> result;
    for (Window* topLevel : table.TopLevelWindows()) {
        if (!topLevel->messageOnly) {
            result.push_back(topLevel->handle);
        }
    }
    return result;
}

}  // namespace

extern "C" {

LONG_PTR WINAPI GetWindowLongPtrA(HWND handle, int index)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    LONG_PTR value = 0;
    // A missing window returns 0 with no error set, while a bad index sets ERROR_INVALID_INDEX and
    // also returns 0.
    if (window != nullptr && !ReadLong(*window, index, sizeof(LONG_PTR), &value)) {
        SetLastError(ERROR_INVALID_INDEX);
    }
    return value;
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND handle, int index, LONG_PTR value)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    LONG_PTR previous = 0;
    if (window == nullptr) {
        return 0;
    }
    // The old value is read first so it can be returned. If the read fails, the write is never
    // tried.
    if (!ReadLong(*window, index, sizeof(LONG_PTR), &previous) || !WriteLong(*window, index, sizeof(LONG_PTR), value)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    // A former value of 0 is told apart from failure by the last error.
    SetLastError(ERROR_SUCCESS);
    return previous;
}

LONG WINAPI GetWindowLongA(HWND handle, int index)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    LONG_PTR value = 0;
    if (window == nullptr) {
        return 0;
    }
    // Refuses pointer indexes before reading, so only 4 bytes are read from the extra bytes.
    if (IsPointerIndex(index) || !ReadLong(*window, index, sizeof(LONG), &value)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(value);
}

LONG WINAPI SetWindowLongA(HWND handle, int index, LONG value)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    LONG_PTR previous = 0;
    if (window == nullptr) {
        return 0;
    }
    // The new value is stored as 32 bits, both in extra bytes and in fixed fields such as
    // GWLP_USERDATA.
    if (IsPointerIndex(index) || !ReadLong(*window, index, sizeof(LONG), &previous) ||
        !WriteLong(*window, index, sizeof(LONG), value)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<LONG>(previous);
}

LRESULT WINAPI CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null procedure returns 0 without calling anything.
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

HWND WINAPI GetParent(HWND handle)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        return nullptr;
    }
    if (window->parent != nullptr) {
        return window->parent;
    }
    // A top-level window reports its owner as its parent only when it has WS_POPUP.
    return (window->style & WS_POPUP) != 0 ? window->owner : nullptr;
}

HWND WINAPI GetWindow(HWND handle, UINT command)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr) {
        return nullptr;
    }
    if (command == GW_CHILD) {
        const std::vector<HWND> children = WindowTable::Instance().Children(handle);
        // GW_CHILD gives the first child in the order Children returns.
        return children.empty() ? nullptr : children.front();
    }
    if (command == GW_OWNER) {
        return window->owner;
    }
    const std::vector<HWND> siblings = Siblings(*window);
    // If the window is not among its siblings, position ends at siblings.size(), and both
    // GW_HWNDNEXT and GW_HWNDPREV give NULL.
    size_t position = 0;
    while (position < siblings.size() && siblings[position] != handle) {
        ++position;
    }
    switch (command) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back();
    case GW_HWNDNEXT: return position + 1 < siblings.size() ? siblings[position + 1] : nullptr;
    case GW_HWNDPREV: return position > 0 && position < siblings.size() ? siblings[position - 1] : nullptr;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

int WINAPI GetDlgCtrlID(HWND handle)
{
    const Window* window = WindowTable::Instance().FindLocal(handle);
    // Only child windows have a control id; top-level windows give 0.
    return window != nullptr && window->parent != nullptr ? static_cast<int>(window->id) : 0;
}

HWND WINAPI GetDlgItem(HWND dialog, int id)
{
    if (WindowTable::Instance().FindLocal(dialog) == nullptr) {
        return nullptr;
    }
    // The first direct child with a matching id wins, and grandchildren are not searched.
    for (HWND child : WindowTable::Instance().Children(dialog)) {
        if (GetDlgCtrlID(child) == id) {
            return child;
        }
    }
    return nullptr;
}

}  // extern "C"
