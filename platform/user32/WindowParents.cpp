// Moving a window to another parent. A top-level window that becomes a child
// gives up its SDL window, its activation and its entry for other processes;
// a child that becomes top-level gets them.
#include "InputState.h"
#include "RemoteWindows.h"
#include "UpdateRegion.h"
#include "WindowTable.h"
#include "../sdl/SdlVideo.h"
#include "win32/kernel32.h"

using win32layer::SdlVideo;
using win32layer::Window;
using win32layer::WindowTable;

namespace {

void InvalidateIfVisible(HWND handle)
{
    if (Window* window = WindowTable::Instance().Find(handle); window != nullptr && IsWindowVisible(handle)) {
        win32layer::UpdateRegion::Invalidate(*window, nullptr, true);
    }
}

}  // namespace

extern "C" {

HWND WINAPI SetParent(HWND handle, HWND parent)
{
    WindowTable& table = WindowTable::Instance();
    Window* window = table.FindLocal(handle);
    if (window == nullptr || (parent != nullptr && table.FindLocal(parent) == nullptr)) {
        return nullptr;
    }
    if (window->messageOnly || (parent != nullptr && table.IsSelfOrAncestor(handle, parent))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HWND previous = window->parent;
    SetLastError(ERROR_SUCCESS);
    if (previous == parent) {
        return previous;
    }
    if (previous == nullptr) {
        win32layer::RemoteWindows::Withdraw(*window);
        win32layer::InputState::Instance().Deactivate(handle);
        if ((window = table.Find(handle)) == nullptr) {
            return nullptr;
        }
        SdlVideo::Destroy(*window);
        window->owner = nullptr;
    }
    // The rectangle keeps its numbers: it now counts from the new parent's
    // client area, or from the screen.
    window->parent = parent;
    if (parent == nullptr) {
        win32layer::RemoteWindows::Publish(*window);
        if ((window->style & WS_VISIBLE) != 0) {
            SdlVideo::Show(*window);
        }
    } else {
        InvalidateIfVisible(previous);
    }
    InvalidateIfVisible(handle);
    return previous;
}

}  // extern "C"
