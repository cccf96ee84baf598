// SDL's keys in Windows' numbering: the scan code (set 1, with the extended
// flag) of each key SDL reports, and the letter the keyboard layout puts on a
// key.
#pragma once

#include "win32/types.h"

#include <string>

namespace win32layer {

class SdlKeys {
public:
    // False for a key Windows has no scan code for.
    static bool ScanCode(int sdlScancode, BYTE* scanCode, bool* extended);
    // 'A' to 'Z' as the layout places them; 0 for a key without a letter, and
    // while SDL video is not running.
    static char LayoutLetter(BYTE scanCode, bool extended);
    // The SDL scan code of a key by SDL's name of the key ("Left Shift") or of
    // what it types ("a"), letter case ignored; -1 for an unknown name and for
    // a key Windows has no scan code for.
    static int FromName(const std::string& name);
};

}  // namespace win32layer
