// Turns SDL's events into the messages Windows would give: key messages with
// virtual keys and scan codes, WM_CHAR with Latin-1 characters, mouse
// messages, WM_ACTIVATE, WM_SIZE, WM_MOVE, WM_CLOSE and WM_PAINT. Input
// messages are posted; activation and size changes are sent at once, as
// Windows sends them while the queue is read.
#pragma once

namespace win32layer {

class SdlEvents {
public:
    // Handles every waiting SDL event; nothing while SDL video is not running.
    static void Pump();
};

}  // namespace win32layer
