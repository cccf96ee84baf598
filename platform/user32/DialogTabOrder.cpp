// The order in which Tab walks a dialog's controls: its children in creation
// order, as GetWindow lists them.
#include "WindowTable.h"
#include "win32/kernel32.h"

#include <algorithm>

using win32layer::Window;
using win32layer::WindowTable;

namespace {

bool IsTabStop(HWND handle)
{
    const Window* window = WindowTable::Instance().Find(handle);
    return window != nullptr && (window->style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE);
}

}  // namespace

extern "C" {

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    WindowTable& table = WindowTable::Instance();
    if (table.FindLocal(dialog) == nullptr) {
        return nullptr;
    }
    std::vector<HWND> children = table.Children(dialog);
    if (previous) {
        std::reverse(children.begin(), children.end());
    }
    const auto start = std::find(children.begin(), children.end(), control);
    if (control != nullptr && start == children.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // From the control on, round to the control itself; without one, from the
    // first child (the last one backwards).
    const size_t count = children.size();
    const size_t first = control != nullptr ? static_cast<size_t>(start - children.begin()) + 1 : 0;
    for (size_t step = 0; step < count; ++step) {
        const HWND candidate = children[(first + step) % count];
        if (IsTabStop(candidate)) {
            return candidate;
        }
    }
    return control;
}

}  // extern "C"
