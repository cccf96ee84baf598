// Gathers the files of one drop from the desktop and hands them, as one
// WM_DROPFILES, to the window they were dropped on when it accepts files.
#pragma once

#include "win32/types.h"

#include <string>

namespace win32layer {

class FileDrops {
public:
    static void Begin(HWND window);
    // A file outside a Begin and Complete is a drop of its own.
    static void File(HWND window, const std::string& desktopPath);
    static void Complete(HWND window);
};

}  // namespace win32layer
