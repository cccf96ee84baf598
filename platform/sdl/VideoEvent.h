// One event of the display in the layer's terms: the window it is for, keys
// by Windows scan code, mouse buttons by virtual key. SdlEvents makes them
// from SDL's events; EventPump turns them into window messages.
#pragma once

#include "win32/types.h"

#include <string>

namespace win32layer {

struct VideoEvent {
    enum class Kind {
        Key,
        Text,
        Motion,
        Button,
        Wheel,
        Exposed,
        Moved,
        Resized,
        FocusGained,
        FocusLost,
        Close,
        Quit,
        DropBegin,
        DropFile,
        DropComplete
    };

    Kind kind = Kind::Key;
    // The layer's window the display names; NULL when it names none.
    HWND window = nullptr;

    // Key: the Windows scan code, and the modifiers in force.
    BYTE scanCode = 0;
    bool extended = false;
    bool down = false;  // key and button
    bool repeat = false;
    bool numLock = false;
    bool alt = false;
    bool control = false;

    // Text: typed characters in UTF-8. DropFile: the dropped file's path, in
    // UTF-8 as the desktop gives it.
    std::string text;

    // Motion and button: client coordinates. Moved: the client area's screen
    // origin. Resized: the client area's size.
    int x = 0;
    int y = 0;
    // Button: VK_LBUTTON, VK_RBUTTON or VK_MBUTTON, and 2 for a double click.
    UINT button = 0;
    int clicks = 0;
    // Wheel: notches away from the user are positive.
    int notches = 0;
};

}  // namespace win32layer
