// Files dropped on windows: accepting them, and reading a drop's block.
#include "DropFiles.h"
#include "win32/kernel32.h"
#include "win32/user32.h"

#include <algorithm>
#include <cstring>

using win32layer::DropFiles;

namespace {

// Locks the block and hands DropFiles::Unpack only GlobalSize bytes of it, then unlocks it before
// returning. The result is false for a NULL drop, a failed lock or a block Unpack rejects.
bool ReadDrop(HDROP drop, std::vector<std::string>* paths, DROPFILES* record)
{
    const HGLOBAL block = reinterpret_cast<HGLOBAL>(drop);
    const void* bytes = drop != nullptr ? GlobalLock(block) : nullptr;
    if (bytes == nullptr) {
        return false;
    }
    const bool read =
        DropFiles::Unpack(std::string_view(static_cast<const char*>(bytes), GlobalSize(block)), paths, record);
    GlobalUnlock(block);
    return read;
}

}  // namespace

extern "C" {

void WINAPI DragAcceptFiles(HWND window, BOOL accept)
{
    if (!IsWindow(window)) {
        return;
    }
    const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
    // Only the WS_EX_ACCEPTFILES bit changes. FileDrops posts WM_DROPFILES only to windows that
    // have this bit set.
    SetWindowLongA(window, GWL_EXSTYLE, accept ? (style | WS_EX_ACCEPTFILES) : (style & ~LONG(WS_EX_ACCEPTFILES)));
}

UINT WINAPI DragQueryFileA(HDROP drop, UINT file, LPSTR path, UINT size)
{
    std::vector<std::string> paths;
    DROPFILES record{};
    if (!ReadDrop(drop, &paths, &record)) {
        return 0;
    }
    // 0xFFFFFFFF asks for the number of files instead of a name.
    if (file == 0xFFFFFFFF) {
        return UINT(paths.size());
    }
    if (file >= paths.size()) {
        return 0;
    }
    const std::string& name = paths[file];
    // A NULL buffer asks for the name's length, without its NUL.
    if (path == nullptr) {
        return UINT(name.size());
    }
    if (size == 0) {
        return 0;
    }
    // Long names are cut to fit with their NUL. For example, a 10-character name with size 4
    // copies 3 characters and returns 3.
    const size_t copied = std::min<size_t>(name.size(), size - 1);
    std::memcpy(path, name.data(), copied);
    path[copied] = '\0';
    return UINT(copied);
}

BOOL WINAPI DragQueryPoint(HDROP drop, LPPOINT point)
{
    std::vector<std::string> paths;
    DROPFILES record{};
    if (point == nullptr || !ReadDrop(drop, &paths, &record)) {
        return FALSE;
    }
    *point = record.pt;
    // TRUE only when the drop landed in the client area, which is when fNC is FALSE.
    return record.fNC == FALSE ? TRUE : FALSE;
}

void WINAPI DragFinish(HDROP drop) { GlobalFree(reinterpret_cast<HGLOBAL>(drop)); }

}  // extern "C"
