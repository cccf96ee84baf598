// A named global event as the event queue carries it: the id of its registered
// name, four integers, a text and a map of named texts. The integers are
// pointer-sized because events also carry object pointers (the listener of
// "Queue.AddListener", a ready-made state object).
#pragma once

#include <cstdint>
#include <map>
#include <string>

class GlobalEvent {
public:
    GlobalEvent(int32_t eventId, intptr_t first, intptr_t second, intptr_t third, intptr_t fourth)
        : id(eventId), param1(first), param2(second), param3(third), param4(fourth)
    {}
    GlobalEvent(int32_t eventId, const std::string& eventText, intptr_t first, intptr_t second, intptr_t third,
                intptr_t fourth)
        : id(eventId), param1(first), param2(second), param3(third), param4(fourth), text(eventText)
    {}

    int32_t id;
    intptr_t param1;
    intptr_t param2;
    intptr_t param3;
    intptr_t param4;
    std::string text;
    std::map<std::string, std::string> parameters;
};
