// The process's post office for named global events, served as the service
// "GlobalQueue": names are registered for integer ids, events are posted by
// name (queued until the queue is drained) or sent (delivered at once), and
// listeners hear every event.
#pragma once

#include "Common/services/GlobalEvent.h"
#include "Common/services/IGlobalEventListener.h"
#include "Common/services/Service.h"

#include <cstdint>
#include <string>

class IEventQueue : public Osk::Service::Service {
public:
    // A known name keeps its id; a new one gets the next id. Ids are never reused.
    virtual int32_t RegisterEvent(const std::string& name) = 0;
    virtual void UnregisterEvent(int32_t id) = 0;
    // The id of `name`, or -1.
    virtual int32_t EventId(const std::string& name) const = 0;
    virtual void AddListener(IGlobalEventListener* listener) = 0;
    virtual void RemoveListener(IGlobalEventListener* listener) = 0;
    // Posting by an unknown name posts nothing.
    virtual void PostEvent(const std::string& name, intptr_t param1, intptr_t param2, intptr_t param3,
                           intptr_t param4) = 0;
    virtual void PostEvent(const std::string& name, const std::string& text, intptr_t param1, intptr_t param2,
                           intptr_t param3, intptr_t param4) = 0;
    // Posts a copy of `event` under the id of `name`.
    virtual void PostEvent(const std::string& name, const GlobalEvent& event) = 0;
    // Posts a copy of `event` with its own id.
    virtual void PostEvent(const GlobalEvent& event) = 0;
    // Sending by an unknown name sends nothing.
    virtual void SendEvent(const std::string& name, const GlobalEvent& event) = 0;
    virtual void SendEvent(const std::string& name, const std::string& text, intptr_t param1, intptr_t param2,
                           intptr_t param3, intptr_t param4) = 0;
    virtual void SendEvent(const GlobalEvent& event) = 0;
    // Delivers the queued events.
    virtual void ProcessQueue() = 0;
};
