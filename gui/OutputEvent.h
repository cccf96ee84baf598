// What comes out of a component: mouse, keys, focus, capture, drag and drop,
// moves, deletion, closing and custom drawing. Delivered to the handlers
// registered on the component for its type and to the component's listeners,
// and for most types first to the listeners of the top-level container.
// Handed on by const reference; a pointer carried in param1 belongs to the
// sender and is valid only while the event is delivered.
#pragma once

#include <cstdint>

namespace GUI {

class Component;

struct OutputEvent {
    enum Type : int {
        kMouseEntered = 0x1000,
        kMouseLeft = 0x1001,
        kLeftButtonUp = 0x1002,  // mouse types: x, y, buttons, value as the component received them
        kLeftButtonDown = 0x1003,
        kMouseMoved = 0x1004,
        kRightButtonUp = 0x1005,
        kRightButtonDown = 0x1006,
        kWheel = 0x1007,    // value -1 up, +1 down
        kKeyDown = 0x1100,  // param1: key number
        kKeyUp = 0x1101,
        kCharacter = 0x1102,      // param1: character code
        kCustomDisplay = 0x1300,  // param1: pointer to the CustomDisplayRecord
        kFocusLost = 0x2000,      // param1: the newly focused component, or 0
        kFocusGained = 0x2001,    // param1: the previously focused component, or 0
        kMouseCaptured = 0x2010,
        kCaptureLost = 0x2011,  // param1: the new captor, or 0
        kAddedToContainer = 0x2020,
        kRemovedFromContainer = 0x2021,
        kDragStarted = 0x2030,  // drag and drop types: param1 points to the DragRecord
        kDropRefused = 0x2031,
        kDropped = 0x2032,
        kDragRequested = 0x2033,
        kMoved = 0x9000,  // param1, param2: the new position
        kDeleted = 0x9100,
        kClosed = 0x9101,  // param1: close code
    };

    OutputEvent(int eventType, int eventComponentId, Component* eventComponent, intptr_t first = 0, intptr_t second = 0,
                intptr_t third = 0, intptr_t fourth = 0)
        : type(eventType), componentId(eventComponentId), param1(first), param2(second), param3(third), param4(fourth),
          component(eventComponent)
    {}

    int type;
    int componentId;  // the ID of the component that raised the event
    // Pointer-sized: param1 may carry a record's or a component's address.
    intptr_t param1;
    intptr_t param2;
    intptr_t param3;
    intptr_t param4;
    Component* component;  // the component that raised the event
};

}  // namespace GUI
