// The caret: one per thread, as on Windows, kept as state only.
#include "WindowTable.h"
#include "win32/kernel32.h"

#include <cstdint>

namespace {

// Holds the state of one caret. hideCount starts at 1 in CreateCaret, so a new caret stays hidden
// until ShowCaret is called.
struct Caret {
    HWND owner = nullptr;
    int width = 0;
    int height = 0;
    POINT position{};
    int hideCount = 0;
};

// Each thread has its own caret.
thread_local Caret caret;

// The thread's caret; a caret whose window is gone went with it.
Caret* ThreadCaret()
{
    // When the owner window is gone, the caret is reset, so later calls behave as if there were no
    // caret.
    if (caret.owner != nullptr && !IsWindow(caret.owner)) {
        caret = Caret{};
    }
    return caret.owner != nullptr ? &caret : nullptr;
}

// The caret when `window` (NULL: any) owns it; NULL with the error otherwise.
Caret* OwnedCaret(HWND window)
{
    Caret* current = ThreadCaret();
    if (current == nullptr || (window != nullptr && window != current->owner)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return current;
}

// (HBITMAP)1 asks for a grey caret.
bool IsGreyCaret(HBITMAP bitmap) { return reinterpret_cast<uintptr_t>(bitmap) == 1; }

}  // namespace

extern "C" {

BOOL WINAPI CreateCaret(HWND window, HBITMAP bitmap, int width, int height)
{
    if (win32layer::WindowTable::Instance().FindLocal(window) == nullptr) {
        return FALSE;
    }
    // With a NULL or grey bitmap, the width and height given are used; a real bitmap's size
    // replaces them.
    if (bitmap != nullptr && !IsGreyCaret(bitmap)) {
        BITMAP info{};
        if (GetObjectA(bitmap, sizeof info, &info) == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        width = info.bmWidth;
        height = info.bmHeight;
    }
    // Replaces any caret this thread had before, even one owned by another window.
    caret = Caret{};
    caret.owner = window;
    // A width or height of zero or less becomes 1.
    caret.width = width > 0 ? width : 1;
    caret.height = height > 0 ? height : 1;
    caret.hideCount = 1;
    return TRUE;
}

BOOL WINAPI DestroyCaret(void)
{
    if (ThreadCaret() == nullptr) {
        return FALSE;
    }
    caret = Caret{};
    return TRUE;
}

BOOL WINAPI HideCaret(HWND window)
{
    Caret* owned = OwnedCaret(window);
    if (owned == nullptr) {
        return FALSE;
    }
    ++owned->hideCount;
    return TRUE;
}

BOOL WINAPI ShowCaret(HWND window)
{
    Caret* owned = OwnedCaret(window);
    // Each ShowCaret undoes one hide. After CreateCaret the count is 1: the first ShowCaret brings
    // it to 0 and returns TRUE, and a second ShowCaret returns FALSE.
    if (owned == nullptr || owned->hideCount == 0) {
        return FALSE;
    }
    --owned->hideCount;
    return TRUE;
}

BOOL WINAPI SetCaretPos(int x, int y)
{
    // NULL accepts whichever window owns the caret.
    Caret* current = OwnedCaret(nullptr);
    if (current == nullptr) {
        return FALSE;
    }
    current->position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI GetCaretPos(LPPOINT point)
{
    const Caret* current = ThreadCaret();
    if (point == nullptr || current == nullptr) {
        // A NULL point is reported before a missing caret.
        SetLastError(point == nullptr ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    *point = current->position;
    return TRUE;
}

// A fixed 530 ms.
UINT WINAPI GetCaretBlinkTime(void) { return 530; }

}  // extern "C"
