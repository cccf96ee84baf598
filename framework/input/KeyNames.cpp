/*
 * Gives the display names of key numbers. Name asks the current keyboard layout which letter lies
 * on a keyboard key; failing that, FixedName builds controller names by arithmetic or searches a
 * fixed table of Latin-1 names.
 */
#include "framework/input/KeyNames.h"

#include "framework/input/KeyNumbers.h"
#include "win32/win32.h"

#include <cstdio>

namespace Vantor {
namespace {

// One entry of the fixed name table. Numbers missing from the table are named "na".
struct NamedKey {
    int key;
    const char* name;
};

// clang-format off
constexpr NamedKey kNames[] = {
    {1, "Escape"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "5"}, {7, "6"}, {8, "7"}, {9, "8"}, {10, "9"},
    {11, "0"}, {12, "Minus"}, {13, "="}, {14, "Back-Space"}, {15, "Tab"}, {16, "Q"}, {17, "W"}, {18, "E"},
    {19, "R"}, {20, "T"}, {21, "Y"}, {22, "U"}, {23, "I"}, {24, "O"}, {25, "P"}, {26, "\xDC"}, {27, "Plus"},
    {28, "Enter"}, {29, "LControl"}, {30, "A"}, {31, "S"}, {32, "D"}, {33, "F"}, {34, "G"}, {35, "H"},
    {36, "J"}, {37, "K"}, {38, "L"}, {39, "\xD6"}, {40, "\xC4"}, {41, "^"}, {42, "LShift"}, {43, "Backslash"},
    {44, "Z"}, {45, "X"}, {46, "C"}, {47, "V"}, {48, "B"}, {49, "N"}, {50, "M"}, {51, "Komma"}, {52, "Punkt"},
    {53, "Slash"}, {54, "RShift"}, {55, "Numpad Multiply"}, {56, "LAlt"}, {57, "Space"}, {58, "Caps-Lock"},
    {59, "F1"}, {60, "F2"}, {61, "F3"}, {62, "F4"}, {63, "F5"}, {64, "F6"}, {65, "F7"}, {66, "F8"},
    {67, "F9"}, {68, "F10"}, {69, "Num-Lock"}, {70, "Scroll-Lock"}, {71, "Numpad 7"}, {72, "Numpad 8"},
    {73, "Numpad 9"}, {74, "Numpad Minus"}, {75, "Numpad 4"}, {76, "Numpad 5"}, {77, "Numpad 6"},
    {78, "Numpad Plus"}, {79, "Numpad 1"}, {80, "Numpad 2"}, {81, "Numpad 3"}, {82, "Numpad 0"},
    {83, "Numpad Komma"}, {86, "Greater"}, {87, "F11"}, {88, "F12"}, {156, "Numpad Enter"},
    {157, "RControl"}, {158, "nax"}, {160, "naz"}, {181, "Numpad Divide"}, {184, "RAlt"}, {199, "Home"},
    {200, "Up"}, {201, "PageUp"}, {203, "Left"}, {205, "Right"}, {207, "End"}, {208, "Down"},
    {209, "PageDown"}, {210, "Insert"}, {211, "Delete"}, {212, "Mouse Left"}, {213, "Mouse Right"},
    {214, "Mouse Up"}, {215, "Mouse Down"}, {216, "Mouse Left Button"}, {217, "Mouse Right Button"},
    {218, "Mouse Middle Button"}, {291, "Mousewheel up"}, {292, "Mousewheel down"},
};
// clang-format on

}  // namespace

// Controller keys 219 to 290 come in blocks of 36 per controller: four directions, then buttons 0
// to 31. Key 260 gives (260 - 219) % 36 = 5, which is past the four directions, so it is button 1;
// as 260 is at least 255, the name is "Joystick 2 Button 1".
std::string KeyNames::FixedName(int keyNumber)
{
    if (keyNumber == kNoKey) {
        return "No Key";
    }
    if (keyNumber >= kController1Left && keyNumber <= 290) {
        const int i = (keyNumber - kController1Left) % 36;
        std::string name = keyNumber < kController2Left ? "Joystick 1 " : "Joystick 2 ";
        static constexpr const char* kDirections[] = {"left", "right", "up", "down"};
        if (i < 4) {
            return name + kDirections[i];
        }
        char button[16];
        std::snprintf(button, sizeof button, "Button %d", i - 4);
        return name + button;
    }
    // A linear search, so the order of the table doesn't matter.
    for (const NamedKey& named : kNames) {
        if (named.key == keyNumber) {
            return named.name;
        }
    }
    return "na";
}

// Only keyboard keys consult the layout. The key's scan code (205 gives 0xE04D) is mapped to a
// Windows virtual key, and only 'A' to 'Z' replace the fixed name; digits and punctuation keep
// theirs.
std::string KeyNames::Name(int keyNumber)
{
    if (keyNumber > 0 && keyNumber <= kKeyDelete) {
        const UINT virtualKey = MapVirtualKeyA(ScanCode(keyNumber), MAPVK_VSC_TO_VK);
        if (virtualKey >= 'A' && virtualKey <= 'Z') {
            return std::string(1, static_cast<char>(virtualKey));
        }
    }
    return FixedName(keyNumber);
}

}  // namespace Vantor
