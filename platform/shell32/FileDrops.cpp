/*
 * Collects the desktop's drop events into one WM_DROPFILES message. Begin resets and opens the
 * single process-wide Drop. File converts each path and appends it, or delivers it at once when no
 * drop is open. Complete takes and resets the drop, then delivers its paths. Deliver packs the
 * paths with the pointer's client position and posts the block; when posting succeeds, the block
 * belongs to the receiver.
 */
#include "FileDrops.h"

#include "DropFiles.h"
#include "win32/kernel32.h"
#include "win32/user32.h"

#include <cstring>
#include <vector>

namespace win32layer {
namespace {

struct Drop {
    bool open = false;
    HWND window = nullptr;  // as the desktop named it last
    std::vector<std::string> paths;
};

Drop& Current()
{
    static Drop drop;
    return drop;
}

// The drop point is where the pointer stands.
void Deliver(HWND window, const std::vector<std::string>& paths)
{
    // Nothing is posted for an empty list, a window that is gone or a window that does not accept
    // files.
    if (paths.empty() || !IsWindow(window) || (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0) {
        return;
    }
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    RECT client{};
    GetClientRect(window, &client);
    // A point outside the client area sets fNC, so DragQueryPoint returns FALSE for it.
    const bool inside =
        point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
    const std::string bytes = DropFiles::Pack(paths, point, !inside);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* target = block != nullptr ? GlobalLock(block) : nullptr;
    if (target == nullptr) {
        if (block != nullptr) {
            GlobalFree(block);
        }
        return;
    }
    std::memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(block);
    // When posting fails no window will receive the block, so it is freed here.
    if (!PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0)) {
        GlobalFree(block);
    }
}

}  // namespace

void FileDrops::Begin(HWND window)
{
    // Any paths left by an unfinished earlier drop are discarded.
    Current() = Drop{};
    Current().open = true;
    Current().window = window;
}

void FileDrops::File(HWND window, const std::string& desktopPath)
{
    std::string path;
    if (!DropFiles::WindowsPathOf(desktopPath, &path)) {
        return;
    }
    if (!Current().open) {
        Deliver(window, {path});
        return;
    }
    Current().paths.push_back(path);
    // A NULL window keeps the last window that was named.
    if (window != nullptr) {
        Current().window = window;
    }
}

void FileDrops::Complete(HWND window)
{
    // The drop is copied and reset before Deliver runs. A Complete without a Begin finds the drop
    // closed and delivers nothing.
    const Drop drop = Current();
    Current() = Drop{};
    if (drop.open) {
        // A window passed to Complete takes precedence over the last one File recorded.
        Deliver(window != nullptr ? window : drop.window, drop.paths);
    }
}

}  // namespace win32layer
