// The block behind an HDROP: a DROPFILES record followed by the files' paths,
// each ending with a NUL and the list with another. The layer makes such
// blocks for drops from the desktop, and reads any caller's block only within
// its size.
#pragma once

#include "win32/shell32.h"

#include <string>
#include <string_view>
#include <vector>

namespace win32layer {

class DropFiles {
public:
    // The Windows path of a path the desktop gives (a Linux path in UTF-8);
    // false when it is not absolute or holds a character without a Latin-1
    // form, or a NUL.
    static bool WindowsPathOf(std::string_view desktopPath, std::string* windowsPath);
    // The bytes of the block for Latin-1 paths, the list not wide.
    static std::string Pack(const std::vector<std::string>& paths, POINT point, bool nonClient);
    // The paths (in Latin-1) of a block's bytes; false when the bytes hold no
    // record or its list starts outside them. A list cut short by the block's
    // end keeps what it holds.
    static bool Unpack(std::string_view block, std::vector<std::string>* paths, DROPFILES* record);
};

}  // namespace win32layer
