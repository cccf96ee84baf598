// The SDL keys an input service must turn into the program's key numbers, for
// every service's parameterised key test: pressed with the modifiers SDL
// reports for them, each case named for the test list.
#pragma once

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace inputtest {

struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    Uint16 modifiers;
    int key;
};

// clang-format off
inline const std::vector<KeyCase> kKeyNumberCases = {
    KeyCase{"A", SDL_SCANCODE_A, KMOD_NONE, 30}, KeyCase{"Q", SDL_SCANCODE_Q, KMOD_NONE, 16},
    KeyCase{"Z", SDL_SCANCODE_Z, KMOD_NONE, 44}, KeyCase{"Digit1", SDL_SCANCODE_1, KMOD_NONE, 2},
    KeyCase{"Digit0", SDL_SCANCODE_0, KMOD_NONE, 11}, KeyCase{"Up", SDL_SCANCODE_UP, KMOD_NONE, 200},
    KeyCase{"Down", SDL_SCANCODE_DOWN, KMOD_NONE, 208}, KeyCase{"Left", SDL_SCANCODE_LEFT, KMOD_NONE, 203},
    KeyCase{"Right", SDL_SCANCODE_RIGHT, KMOD_NONE, 205}, KeyCase{"F1", SDL_SCANCODE_F1, KMOD_NONE, 59},
    KeyCase{"F3", SDL_SCANCODE_F3, KMOD_NONE, 61}, KeyCase{"F10", SDL_SCANCODE_F10, KMOD_NONE, 68},
    KeyCase{"F11", SDL_SCANCODE_F11, KMOD_NONE, 87}, KeyCase{"F12", SDL_SCANCODE_F12, KMOD_NONE, 88},
    KeyCase{"Return", SDL_SCANCODE_RETURN, KMOD_NONE, 28}, KeyCase{"Escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, 1},
    KeyCase{"Space", SDL_SCANCODE_SPACE, KMOD_NONE, 57},
    KeyCase{"LeftShift", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 42},
    KeyCase{"RightShift", SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, 54},
    KeyCase{"LeftControl", SDL_SCANCODE_LCTRL, KMOD_LCTRL, 29},
    KeyCase{"RightControl", SDL_SCANCODE_RCTRL, KMOD_RCTRL, 157},
    KeyCase{"PadEnter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, 156},
    KeyCase{"Pad8WithoutNumLock", SDL_SCANCODE_KP_8, KMOD_NONE, 72},
    KeyCase{"Pad4WithNumLock", SDL_SCANCODE_KP_4, KMOD_NUM, 75},
    KeyCase{"PadMultiply", SDL_SCANCODE_KP_MULTIPLY, KMOD_NONE, 55},
    KeyCase{"PadDivide", SDL_SCANCODE_KP_DIVIDE, KMOD_NONE, 181},
    KeyCase{"Delete", SDL_SCANCODE_DELETE, KMOD_NONE, 211},
};
// clang-format on

// Names each instance of a key test after its case.
inline std::string KeyCaseName(const ::testing::TestParamInfo<KeyCase>& caseInfo)
{
    return std::string(caseInfo.param.name);
}

}  // namespace inputtest
