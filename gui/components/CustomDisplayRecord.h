// What a component with custom display (Flags 0x4000) hands to the handlers
// of output event 0x1300 by address: where and how large its client area is
// drawn and with which renderer. Valid only during that call.
#pragma once

class XRenderer;

namespace GUI {
class Component;
}

struct CustomDisplayRecord {
    GUI::Component* component = nullptr;
    int x = 0;  // the displayer's drawing offset, where the client area starts
    int y = 0;
    int unused1 = -1;
    int unused2 = 0;
    int unused3 = 0;
    int width = 0;  // the client size
    int height = 0;
    XRenderer* renderer = nullptr;
};
