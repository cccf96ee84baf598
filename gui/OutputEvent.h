// What a GUI component reports to its handlers and listeners: the event type,
// the ID of the component that raised it, four pointer-wide parameters (param1
// may point to a record valid only while the event is being delivered) and
// the component itself.
#pragma once

#include <cstdint>

namespace GUI {

class Component;

class OutputEvent {
public:
    OutputEvent(int eventType, int id, Component* source, intptr_t first, intptr_t second, intptr_t third,
                intptr_t fourth)
        : type(eventType), componentId(id), param1(first), param2(second), param3(third), param4(fourth),
          component(source)
    {
    }

    int type;
    int componentId;
    intptr_t param1;
    intptr_t param2;
    intptr_t param3;
    intptr_t param4;
    Component* component;
};

} // namespace GUI
