// A list of handler delegates for events of type T, with its own queue of
// events posted for later delivery.
#pragma once

#include "Common/events/Delegate.h"

template <typename T>
class IEventHandler {
public:
    using Handler = Delegate<void(const T&)>;

    virtual ~IEventHandler() = default;
    virtual void AddHandler(const Handler& handler) = 0;
    virtual void RemoveHandler(const Handler& handler) = 0;
    virtual void RemoveAllHandlers() = 0;
    virtual void QueueEvent(const T& event) = 0;
    // Hands the event to every handler at once; always false.
    virtual bool SendEvent(const T& event) = 0;
    virtual void ProcessQueuedEvents() = 0;
};
