// The keyboard as Windows numbers it: for each Windows scan code (set 1, with
// the extended flag) the virtual key of the US layout. Letters follow the
// layout the display reports; the numeric pad gives digits only with Num Lock
// on. Also answers MapVirtualKeyA.
#pragma once

#include "win32/user32.h"

namespace win32layer {

struct KeyEntry {
    BYTE scanCode;
    bool extended;
    BYTE virtualKey;     // as key messages carry it (VK_SHIFT, not VK_LSHIFT)
    BYTE numLockOffKey;  // the numeric pad without Num Lock; 0 elsewhere
    char character;      // unshifted, as MAPVK_VK_TO_CHAR gives it; 0 for none
};

class KeyTable {
public:
    // The entry that Windows' scan-code mapping names first for a code: a key
    // without the extended flag before one with it. NULL for an unknown key.
    static const KeyEntry* FromScanCode(BYTE scanCode, bool extended);
    static UINT VirtualKey(const KeyEntry& entry, bool numLock);
    // VK_LSHIFT / VK_RSHIFT and so on for the three modifiers; the key itself otherwise.
    static UINT SidedKey(UINT virtualKey, BYTE scanCode, bool extended);
    static UINT Map(UINT code, UINT mapType);
};

}  // namespace win32layer
