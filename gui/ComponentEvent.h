// What goes into a component: input that the displayer makes from input
// events and the containers route down the tree, and the notices a component
// sends itself when one of its properties is set. Copied by value and handed
// on by const reference; a pointer carried in value belongs to the sender and
// is valid only while the event is delivered.
#pragma once

#include <cstdint>

namespace GUI {

class Component;

struct ComponentEvent {
    enum Type : int {
        kMouseEntered = 1,  // buttons, position; sent by the component itself
        kMouseLeft = 2,
        kMouseMoved = 3,      // buttons, position, value
        kWheel = 4,           // position; value -1 up, +1 down
        kLeftButtonDown = 5,  // buttons, position
        kLeftButtonUp = 6,
        kFrameMouseMoved = 7,  // outside the client area; position relative to the top-left corner
        kRightButtonDown = 8,
        kRightButtonUp = 9,
        kFrameLeftButtonDown = 10,  // frame types: position relative to the top-left corner
        kFrameLeftButtonUp = 11,
        kFrameRightButtonDown = 12,
        kFrameRightButtonUp = 13,
        kKeyDown = 32,  // key: key number; value
        kKeyUp = 33,
        kCharacter = 34,  // key: character code
        kFocusGained = 48,
        kFocusLost = 49,
        kSetSize = 256,      // position = (width, height)
        kSetPosition = 257,  // position = (x, y)
        kCloseNotice = 258,
        kAddedToContainer = 259,
        kRemovedFromContainer = 260,
        kEnable = 261,         // value: non-zero enables
        kSetClientSize = 262,  // position = (client width, client height)
        kSetCaption = 263,     // value: pointer to the new caption text
        kStyleChanged = 264,   // component = the component itself
        kFlagsChanged = 265,
        kEdgeChanged = 266,
        kCustomSectionChanged = 267,  // value: section id; component = itself
        kStringTable = 268,           // value: the string table
        kScreenSize = 512,            // position = (width, height)
        kDragQuery = 768,             // value: pointer to a DragRecord; component = itself
        kDeferredClose = 0x10200,     // value: close code; component = itself
    };

    // Every field other than the two given is 0.
    ComponentEvent(int eventType, Component* eventComponent) : type(eventType), component(eventComponent) {}

    int type;
    int buttons = 0;  // mouse-button bits: 1 left, 2 right
    int x = 0;        // in the receiver's coordinates; some types carry a size here
    int y = 0;
    intptr_t value = 0;  // pointer-sized: some types carry an address
    uint16_t key = 0;
    Component* component;
};

}  // namespace GUI
