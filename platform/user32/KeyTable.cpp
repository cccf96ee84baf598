/*
 * Translates between scan codes, virtual keys and characters using one static table, kKeys. Each
 * entry pairs a scan code and extended flag with a US-layout virtual key, an optional key for the
 * numeric pad with Num Lock off, and an unshifted character. Both lookups scan the table in order
 * and return the first match, so when several entries share a virtual key the earlier one wins.
 * VirtualKey and SidedKey adjust the table's key for Num Lock, the display's letter layout and the
 * modifier's side, and Map combines them to answer the MapVirtualKeyA modes.
 */
#include "KeyTable.h"

#include "../sdl/SdlKeys.h"

namespace win32layer {
namespace {

// clang-format off
constexpr KeyEntry kKeys[] = {
    {0x01, false, VK_ESCAPE, 0, 27},
    {0x02, false, '1', 0, '1'}, {0x03, false, '2', 0, '2'},
    {0x04, false, '3', 0, '3'}, {0x05, false, '4', 0, '4'},
    {0x06, false, '5', 0, '5'}, {0x07, false, '6', 0, '6'},
    {0x08, false, '7', 0, '7'}, {0x09, false, '8', 0, '8'},
    {0x0A, false, '9', 0, '9'}, {0x0B, false, '0', 0, '0'},
    {0x0C, false, VK_OEM_MINUS, 0, '-'},
    {0x0D, false, VK_OEM_PLUS, 0, '='},
    {0x0E, false, VK_BACK, 0, 8},
    {0x0F, false, VK_TAB, 0, 9},
    {0x10, false, 'Q', 0, 'Q'}, {0x11, false, 'W', 0, 'W'},
    {0x12, false, 'E', 0, 'E'}, {0x13, false, 'R', 0, 'R'},
    {0x14, false, 'T', 0, 'T'}, {0x15, false, 'Y', 0, 'Y'},
    {0x16, false, 'U', 0, 'U'}, {0x17, false, 'I', 0, 'I'},
    {0x18, false, 'O', 0, 'O'}, {0x19, false, 'P', 0, 'P'},
    {0x1A, false, VK_OEM_4, 0, '['},
    {0x1B, false, VK_OEM_6, 0, ']'},
    {0x1C, false, VK_RETURN, 0, 13},
    {0x1D, false, VK_CONTROL, 0, 0},
    {0x1E, false, 'A', 0, 'A'}, {0x1F, false, 'S', 0, 'S'},
    {0x20, false, 'D', 0, 'D'}, {0x21, false, 'F', 0, 'F'},
    {0x22, false, 'G', 0, 'G'}, {0x23, false, 'H', 0, 'H'},
    {0x24, false, 'J', 0, 'J'}, {0x25, false, 'K', 0, 'K'},
    {0x26, false, 'L', 0, 'L'},
    {0x27, false, VK_OEM_1, 0, ';'},
    {0x28, false, VK_OEM_7, 0, '\''},
    {0x29, false, VK_OEM_3, 0, '`'},
    {0x2A, false, VK_SHIFT, 0, 0},
    {0x2B, false, VK_OEM_5, 0, '\\'},
    {0x2C, false, 'Z', 0, 'Z'}, {0x2D, false, 'X', 0, 'X'},
    {0x2E, false, 'C', 0, 'C'}, {0x2F, false, 'V', 0, 'V'},
    {0x30, false, 'B', 0, 'B'}, {0x31, false, 'N', 0, 'N'},
    {0x32, false, 'M', 0, 'M'},
    {0x33, false, VK_OEM_COMMA, 0, ','},
    {0x34, false, VK_OEM_PERIOD, 0, '.'},
    {0x35, false, VK_OEM_2, 0, '/'},
    {0x36, false, VK_SHIFT, 0, 0},
    {0x37, false, VK_MULTIPLY, 0, '*'},
    {0x38, false, VK_MENU, 0, 0},
    {0x39, false, VK_SPACE, 0, ' '},
    {0x3A, false, VK_CAPITAL, 0, 0},
    {0x3B, false, VK_F1, 0, 0}, {0x3C, false, VK_F2, 0, 0},
    {0x3D, false, VK_F3, 0, 0}, {0x3E, false, VK_F4, 0, 0},
    {0x3F, false, VK_F5, 0, 0}, {0x40, false, VK_F6, 0, 0},
    {0x41, false, VK_F7, 0, 0}, {0x42, false, VK_F8, 0, 0},
    {0x43, false, VK_F9, 0, 0}, {0x44, false, VK_F10, 0, 0},
    {0x45, true, VK_NUMLOCK, 0, 0},
    {0x46, false, VK_SCROLL, 0, 0},
    {0x47, false, VK_NUMPAD7, VK_HOME, '7'},
    {0x48, false, VK_NUMPAD8, VK_UP, '8'},
    {0x49, false, VK_NUMPAD9, VK_PRIOR, '9'},
    {0x4A, false, VK_SUBTRACT, 0, '-'},
    {0x4B, false, VK_NUMPAD4, VK_LEFT, '4'},
    {0x4C, false, VK_NUMPAD5, VK_CLEAR, '5'},
    {0x4D, false, VK_NUMPAD6, VK_RIGHT, '6'},
    {0x4E, false, VK_ADD, 0, '+'},
    {0x4F, false, VK_NUMPAD1, VK_END, '1'},
    {0x50, false, VK_NUMPAD2, VK_DOWN, '2'},
    {0x51, false, VK_NUMPAD3, VK_NEXT, '3'},
    {0x52, false, VK_NUMPAD0, VK_INSERT, '0'},
    {0x53, false, VK_DECIMAL, VK_DELETE, '.'},
    {0x56, false, VK_OEM_102, 0, '\\'},
    {0x57, false, VK_F11, 0, 0},
    {0x58, false, VK_F12, 0, 0},
    {0x1C, true, VK_RETURN, 0, 0},
    {0x1D, true, VK_CONTROL, 0, 0},
    {0x35, true, VK_DIVIDE, 0, '/'},
    {0x37, true, VK_SNAPSHOT, 0, 0},
    {0x38, true, VK_MENU, 0, 0},
    {0x45, false, VK_PAUSE, 0, 0},
    {0x47, true, VK_HOME, 0, 0},
    {0x48, true, VK_UP, 0, 0},
    {0x49, true, VK_PRIOR, 0, 0},
    {0x4B, true, VK_LEFT, 0, 0},
    {0x4D, true, VK_RIGHT, 0, 0},
    {0x4F, true, VK_END, 0, 0},
    {0x50, true, VK_DOWN, 0, 0},
    {0x51, true, VK_NEXT, 0, 0},
    {0x52, true, VK_INSERT, 0, 0},
    {0x53, true, VK_DELETE, 0, 0},
    {0x5B, true, VK_LWIN, 0, 0},
    {0x5C, true, VK_RWIN, 0, 0},
    {0x5D, true, VK_APPS, 0, 0},
};
// clang-format on

bool IsLetter(UINT virtualKey) { return virtualKey >= 'A' && virtualKey <= 'Z'; }

// Matches a key with Num Lock either on or off, so order decides: VK_HOME finds the pad-7 entry
// through its Num Lock off key before the extended 0x47 entry, and VK_SHIFT finds 0x2A before
// 0x36. A code above 255 never matches, since entries hold bytes.
const KeyEntry* FromVirtualKey(UINT virtualKey)
{
    for (const KeyEntry& entry : kKeys) {
        if (entry.virtualKey == virtualKey || entry.numLockOffKey == virtualKey) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

const KeyEntry* KeyTable::FromScanCode(BYTE scanCode, bool extended)
{
    for (const KeyEntry& entry : kKeys) {
        // Both fields must match: 0x1C alone is the main Return key, and 0x1C with the flag is the
        // pad's Return.
        if (entry.scanCode == scanCode && entry.extended == extended) {
            return &entry;
        }
    }
    return nullptr;
}

UINT KeyTable::VirtualKey(const KeyEntry& entry, bool numLock)
{
    // With Num Lock off, a pad entry yields its navigation key: scan code 0x47 gives VK_HOME
    // rather than VK_NUMPAD7.
    if (entry.numLockOffKey != 0 && !numLock) {
        return entry.numLockOffKey;
    }
    // Only letter keys follow the display's layout; a zero from SdlKeys::LayoutLetter keeps the
    // table's US letter.
    if (IsLetter(entry.virtualKey)) {
        const char letter = SdlKeys::LayoutLetter(entry.scanCode, entry.extended);
        if (letter != 0) {
            return static_cast<UINT>(letter);
        }
    }
    return entry.virtualKey;
}

UINT KeyTable::SidedKey(UINT virtualKey, BYTE scanCode, bool extended)
{
    switch (virtualKey) {
    // Both Shift keys are non-extended, so the scan code tells them apart: 0x36 is right, and
    // anything else is left. Control and Alt differ by the extended flag instead.
    case VK_SHIFT: return scanCode == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL: return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return extended ? VK_RMENU : VK_LMENU;
    default: return virtualKey;
    }
}

UINT KeyTable::Map(UINT code, UINT mapType)
{
    switch (mapType) {
    // The table holds only VK_SHIFT, VK_CONTROL and VK_MENU, so the sided modifiers are answered
    // here. The right Control and Alt give the bare 0x1D and 0x38 with no extended marker.
    case MAPVK_VK_TO_VSC: {
        switch (code) {
        case VK_LSHIFT: return 0x2A;
        case VK_RSHIFT: return 0x36;
        case VK_LCONTROL:
        case VK_RCONTROL: return 0x1D;
        case VK_LMENU:
        case VK_RMENU: return 0x38;
        default: break;
        }
        const KeyEntry* entry = FromVirtualKey(code);
        return entry != nullptr ? entry->scanCode : 0;
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX: {
        // The high byte must be 0, or 0xE0 for an extended key. 0xE01D finds the extended 0x1D
        // entry, the right Control. For 0x121D the lookup finds the plain entry, but the check
        // below returns 0.
        const bool extended = (code & 0xFF00) == 0xE000;
        const KeyEntry* entry = FromScanCode(static_cast<BYTE>(code & 0xFF), extended);
        if (entry == nullptr || ((code & 0xFF00) != 0 && !extended)) {
            return 0;
        }
        // Scan-code mapping prefers the Num Lock off key, so 0x47 maps to VK_HOME. Other keys go
        // through VirtualKey with Num Lock treated as on, which leaves only the letter layout to
        // apply.
        const UINT virtualKey = entry->numLockOffKey != 0 ? entry->numLockOffKey : VirtualKey(*entry, true);
        // Only the _EX mode splits modifiers: 0x36 gives VK_RSHIFT there, and VK_SHIFT in plain
        // MAPVK_VSC_TO_VK.
        return mapType == MAPVK_VSC_TO_VK_EX ? SidedKey(virtualKey, entry->scanCode, entry->extended) : virtualKey;
    }
    case MAPVK_VK_TO_CHAR: {
        const KeyEntry* entry = FromVirtualKey(code);
        // The code must be the entry's own key, so a Num Lock off key gets no character: VK_HOME
        // finds the pad-7 entry but returns 0, while VK_NUMPAD7 returns '7'.
        return entry != nullptr && entry->virtualKey == code ? static_cast<unsigned char>(entry->character) : 0;
    }
    default: return 0;
    }
}

}  // namespace win32layer
