// A list of listeners of events of type T, to which events are sent (handed
// over at once) or posted (queued with each listener).
#pragma once

#include "Common/events/IEventListener.h"

template <typename T>
class IEventProducer {
public:
    virtual ~IEventProducer() = default;
    virtual void AddListener(IEventListener<T>* listener) = 0;
    virtual void RemoveListener(IEventListener<T>* listener) = 0;
    virtual void RemoveAllListeners() = 0;
    virtual void PostEvent(const T& event) = 0;
    // True when any listener handled the event.
    virtual bool SendEvent(const T& event) = 0;
    virtual void ProcessQueuedEvents() = 0;
};
