#include "KeyTable.h"

#include "SdlVideo.h"

#include <SDL2/SDL.h>

namespace win32layer {
namespace {

// clang-format off
constexpr KeyEntry kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, false, VK_ESCAPE, 0, 27},
    {SDL_SCANCODE_1, 0x02, false, '1', 0, '1'}, {SDL_SCANCODE_2, 0x03, false, '2', 0, '2'},
    {SDL_SCANCODE_3, 0x04, false, '3', 0, '3'}, {SDL_SCANCODE_4, 0x05, false, '4', 0, '4'},
    {SDL_SCANCODE_5, 0x06, false, '5', 0, '5'}, {SDL_SCANCODE_6, 0x07, false, '6', 0, '6'},
    {SDL_SCANCODE_7, 0x08, false, '7', 0, '7'}, {SDL_SCANCODE_8, 0x09, false, '8', 0, '8'},
    {SDL_SCANCODE_9, 0x0A, false, '9', 0, '9'}, {SDL_SCANCODE_0, 0x0B, false, '0', 0, '0'},
    {SDL_SCANCODE_MINUS, 0x0C, false, VK_OEM_MINUS, 0, '-'},
    {SDL_SCANCODE_EQUALS, 0x0D, false, VK_OEM_PLUS, 0, '='},
    {SDL_SCANCODE_BACKSPACE, 0x0E, false, VK_BACK, 0, 8},
    {SDL_SCANCODE_TAB, 0x0F, false, VK_TAB, 0, 9},
    {SDL_SCANCODE_Q, 0x10, false, 'Q', 0, 'Q'}, {SDL_SCANCODE_W, 0x11, false, 'W', 0, 'W'},
    {SDL_SCANCODE_E, 0x12, false, 'E', 0, 'E'}, {SDL_SCANCODE_R, 0x13, false, 'R', 0, 'R'},
    {SDL_SCANCODE_T, 0x14, false, 'T', 0, 'T'}, {SDL_SCANCODE_Y, 0x15, false, 'Y', 0, 'Y'},
    {SDL_SCANCODE_U, 0x16, false, 'U', 0, 'U'}, {SDL_SCANCODE_I, 0x17, false, 'I', 0, 'I'},
    {SDL_SCANCODE_O, 0x18, false, 'O', 0, 'O'}, {SDL_SCANCODE_P, 0x19, false, 'P', 0, 'P'},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, false, VK_OEM_4, 0, '['},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false, VK_OEM_6, 0, ']'},
    {SDL_SCANCODE_RETURN, 0x1C, false, VK_RETURN, 0, 13},
    {SDL_SCANCODE_LCTRL, 0x1D, false, VK_CONTROL, 0, 0},
    {SDL_SCANCODE_A, 0x1E, false, 'A', 0, 'A'}, {SDL_SCANCODE_S, 0x1F, false, 'S', 0, 'S'},
    {SDL_SCANCODE_D, 0x20, false, 'D', 0, 'D'}, {SDL_SCANCODE_F, 0x21, false, 'F', 0, 'F'},
    {SDL_SCANCODE_G, 0x22, false, 'G', 0, 'G'}, {SDL_SCANCODE_H, 0x23, false, 'H', 0, 'H'},
    {SDL_SCANCODE_J, 0x24, false, 'J', 0, 'J'}, {SDL_SCANCODE_K, 0x25, false, 'K', 0, 'K'},
    {SDL_SCANCODE_L, 0x26, false, 'L', 0, 'L'},
    {SDL_SCANCODE_SEMICOLON, 0x27, false, VK_OEM_1, 0, ';'},
    {SDL_SCANCODE_APOSTROPHE, 0x28, false, VK_OEM_7, 0, '\''},
    {SDL_SCANCODE_GRAVE, 0x29, false, VK_OEM_3, 0, '`'},
    {SDL_SCANCODE_LSHIFT, 0x2A, false, VK_SHIFT, 0, 0},
    {SDL_SCANCODE_BACKSLASH, 0x2B, false, VK_OEM_5, 0, '\\'},
    {SDL_SCANCODE_NONUSHASH, 0x2B, false, VK_OEM_5, 0, '\\'},
    {SDL_SCANCODE_Z, 0x2C, false, 'Z', 0, 'Z'}, {SDL_SCANCODE_X, 0x2D, false, 'X', 0, 'X'},
    {SDL_SCANCODE_C, 0x2E, false, 'C', 0, 'C'}, {SDL_SCANCODE_V, 0x2F, false, 'V', 0, 'V'},
    {SDL_SCANCODE_B, 0x30, false, 'B', 0, 'B'}, {SDL_SCANCODE_N, 0x31, false, 'N', 0, 'N'},
    {SDL_SCANCODE_M, 0x32, false, 'M', 0, 'M'},
    {SDL_SCANCODE_COMMA, 0x33, false, VK_OEM_COMMA, 0, ','},
    {SDL_SCANCODE_PERIOD, 0x34, false, VK_OEM_PERIOD, 0, '.'},
    {SDL_SCANCODE_SLASH, 0x35, false, VK_OEM_2, 0, '/'},
    {SDL_SCANCODE_RSHIFT, 0x36, false, VK_SHIFT, 0, 0},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, false, VK_MULTIPLY, 0, '*'},
    {SDL_SCANCODE_LALT, 0x38, false, VK_MENU, 0, 0},
    {SDL_SCANCODE_SPACE, 0x39, false, VK_SPACE, 0, ' '},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, false, VK_CAPITAL, 0, 0},
    {SDL_SCANCODE_F1, 0x3B, false, VK_F1, 0, 0}, {SDL_SCANCODE_F2, 0x3C, false, VK_F2, 0, 0},
    {SDL_SCANCODE_F3, 0x3D, false, VK_F3, 0, 0}, {SDL_SCANCODE_F4, 0x3E, false, VK_F4, 0, 0},
    {SDL_SCANCODE_F5, 0x3F, false, VK_F5, 0, 0}, {SDL_SCANCODE_F6, 0x40, false, VK_F6, 0, 0},
    {SDL_SCANCODE_F7, 0x41, false, VK_F7, 0, 0}, {SDL_SCANCODE_F8, 0x42, false, VK_F8, 0, 0},
    {SDL_SCANCODE_F9, 0x43, false, VK_F9, 0, 0}, {SDL_SCANCODE_F10, 0x44, false, VK_F10, 0, 0},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, true, VK_NUMLOCK, 0, 0},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, false, VK_SCROLL, 0, 0},
    {SDL_SCANCODE_KP_7, 0x47, false, VK_NUMPAD7, VK_HOME, '7'},
    {SDL_SCANCODE_KP_8, 0x48, false, VK_NUMPAD8, VK_UP, '8'},
    {SDL_SCANCODE_KP_9, 0x49, false, VK_NUMPAD9, VK_PRIOR, '9'},
    {SDL_SCANCODE_KP_MINUS, 0x4A, false, VK_SUBTRACT, 0, '-'},
    {SDL_SCANCODE_KP_4, 0x4B, false, VK_NUMPAD4, VK_LEFT, '4'},
    {SDL_SCANCODE_KP_5, 0x4C, false, VK_NUMPAD5, VK_CLEAR, '5'},
    {SDL_SCANCODE_KP_6, 0x4D, false, VK_NUMPAD6, VK_RIGHT, '6'},
    {SDL_SCANCODE_KP_PLUS, 0x4E, false, VK_ADD, 0, '+'},
    {SDL_SCANCODE_KP_1, 0x4F, false, VK_NUMPAD1, VK_END, '1'},
    {SDL_SCANCODE_KP_2, 0x50, false, VK_NUMPAD2, VK_DOWN, '2'},
    {SDL_SCANCODE_KP_3, 0x51, false, VK_NUMPAD3, VK_NEXT, '3'},
    {SDL_SCANCODE_KP_0, 0x52, false, VK_NUMPAD0, VK_INSERT, '0'},
    {SDL_SCANCODE_KP_PERIOD, 0x53, false, VK_DECIMAL, VK_DELETE, '.'},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false, VK_OEM_102, 0, '\\'},
    {SDL_SCANCODE_F11, 0x57, false, VK_F11, 0, 0},
    {SDL_SCANCODE_F12, 0x58, false, VK_F12, 0, 0},
    {SDL_SCANCODE_KP_ENTER, 0x1C, true, VK_RETURN, 0, 0},
    {SDL_SCANCODE_RCTRL, 0x1D, true, VK_CONTROL, 0, 0},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, true, VK_DIVIDE, 0, '/'},
    {SDL_SCANCODE_PRINTSCREEN, 0x37, true, VK_SNAPSHOT, 0, 0},
    {SDL_SCANCODE_RALT, 0x38, true, VK_MENU, 0, 0},
    {SDL_SCANCODE_PAUSE, 0x45, false, VK_PAUSE, 0, 0},
    {SDL_SCANCODE_HOME, 0x47, true, VK_HOME, 0, 0},
    {SDL_SCANCODE_UP, 0x48, true, VK_UP, 0, 0},
    {SDL_SCANCODE_PAGEUP, 0x49, true, VK_PRIOR, 0, 0},
    {SDL_SCANCODE_LEFT, 0x4B, true, VK_LEFT, 0, 0},
    {SDL_SCANCODE_RIGHT, 0x4D, true, VK_RIGHT, 0, 0},
    {SDL_SCANCODE_END, 0x4F, true, VK_END, 0, 0},
    {SDL_SCANCODE_DOWN, 0x50, true, VK_DOWN, 0, 0},
    {SDL_SCANCODE_PAGEDOWN, 0x51, true, VK_NEXT, 0, 0},
    {SDL_SCANCODE_INSERT, 0x52, true, VK_INSERT, 0, 0},
    {SDL_SCANCODE_DELETE, 0x53, true, VK_DELETE, 0, 0},
    {SDL_SCANCODE_LGUI, 0x5B, true, VK_LWIN, 0, 0},
    {SDL_SCANCODE_RGUI, 0x5C, true, VK_RWIN, 0, 0},
    {SDL_SCANCODE_APPLICATION, 0x5D, true, VK_APPS, 0, 0},
};
// clang-format on

bool IsLetter(UINT virtualKey) { return virtualKey >= 'A' && virtualKey <= 'Z'; }

// The entry that Windows' scan-code mapping names first for a code: a key
// without the extended flag before one with it.
const KeyEntry* FromScanCode(BYTE scanCode, bool extended)
{
    for (const KeyEntry& entry : kKeys) {
        if (entry.scanCode == scanCode && entry.extended == extended) {
            return &entry;
        }
    }
    return nullptr;
}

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

const KeyEntry* KeyTable::FromSdl(int sdlScancode)
{
    for (const KeyEntry& entry : kKeys) {
        if (entry.sdlScancode == sdlScancode) {
            return &entry;
        }
    }
    return nullptr;
}

UINT KeyTable::VirtualKey(const KeyEntry& entry, bool numLock)
{
    if (entry.numLockOffKey != 0 && !numLock) {
        return entry.numLockOffKey;
    }
    if (IsLetter(entry.virtualKey) && SdlVideo::Running()) {
        const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(entry.sdlScancode));
        if (key >= 'a' && key <= 'z') {
            return static_cast<UINT>(key - 'a' + 'A');
        }
    }
    return entry.virtualKey;
}

UINT KeyTable::SidedKey(UINT virtualKey, BYTE scanCode, bool extended)
{
    switch (virtualKey) {
    case VK_SHIFT: return scanCode == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL: return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return extended ? VK_RMENU : VK_LMENU;
    default: return virtualKey;
    }
}

UINT KeyTable::Map(UINT code, UINT mapType)
{
    switch (mapType) {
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
        const bool extended = (code & 0xFF00) == 0xE000;
        const KeyEntry* entry = FromScanCode(static_cast<BYTE>(code & 0xFF), extended);
        if (entry == nullptr || ((code & 0xFF00) != 0 && !extended)) {
            return 0;
        }
        const UINT virtualKey = entry->numLockOffKey != 0 ? entry->numLockOffKey : VirtualKey(*entry, true);
        return mapType == MAPVK_VSC_TO_VK_EX ? SidedKey(virtualKey, entry->scanCode, entry->extended) : virtualKey;
    }
    case MAPVK_VK_TO_CHAR: {
        const KeyEntry* entry = FromVirtualKey(code);
        return entry != nullptr && entry->virtualKey == code ? static_cast<unsigned char>(entry->character) : 0;
    }
    default: return 0;
    }
}

}  // namespace win32layer
