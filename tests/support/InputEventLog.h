// What an input service sent to a test: every event in order, and the events
// of one type as (value, param) pairs.
#pragma once

#include "Common/events/EventListener.h"
#include "framework/input/InputEvent.h"

#include <utility>
#include <vector>

namespace inputtest {

class EventLog : public EventListener<Vantor::tInputEvent> {
public:
    bool ProcessEvent(const Vantor::tInputEvent& event) override
    {
        events.push_back(event);
        return true;
    }
    // The events of one type, as (value, param).
    std::vector<std::pair<int, int>> OfType(int type) const
    {
        std::vector<std::pair<int, int>> found;
        for (const Vantor::tInputEvent& event : events) {
            if (event.type == type) {
                found.emplace_back(event.value, event.param);
            }
        }
        return found;
    }
    std::vector<Vantor::tInputEvent> events;
};

}  // namespace inputtest
