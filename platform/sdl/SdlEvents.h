// Reads SDL's event queue for the layer: each event the layer handles as a
// VideoEvent; the others (the layer's wake-up events among them) are dropped.
// It also puts the scripted input of tests into that queue, as the keyboard
// would.
#pragma once

#include "VideoEvent.h"

#include "../user32/WindowTable.h"

namespace win32layer {

class SdlEvents {
public:
    // The next waiting event; false when none is left. SDL video must be running.
    static bool Next(VideoEvent* event);

    // A key press or release for a shown window (NULL: for none, so the layer
    // gives it to the active window), with the modifiers the pushed keys hold
    // down and SDL's Num Lock and Caps Lock. A press of a key that types a
    // character (as SDL's default US layout has it, Shift and Caps Lock
    // applied, nothing with Ctrl) is followed by its text input event. SDL
    // video must be running.
    static void PushKey(const Window* window, int sdlScancode, bool down);
    // SDL's quit event.
    static void PushQuit();
    // The pushed modifier keys count as released again.
    static void ForgetPushedKeys();
};

}  // namespace win32layer
