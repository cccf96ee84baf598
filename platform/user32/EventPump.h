// Turns the display's events into the messages Windows would give: key
// messages with virtual keys and scan codes, WM_CHAR with Latin-1 characters,
// mouse messages, WM_ACTIVATE, WM_SIZE, WM_MOVE, WM_CLOSE and WM_PAINT. Input
// messages are posted, keys to the focus window and the mouse to the capture
// window while there is one; activation and size changes are sent at once, as
// Windows sends them while the queue is read. Each pump first lets the input
// script of a test run push the steps that have come due.
#pragma once

namespace win32layer {

class EventPump {
public:
    // Handles every waiting display event; nothing while the display is not started.
    static void Pump();
};

}  // namespace win32layer
