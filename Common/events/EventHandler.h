// The handler list of events of type T: like EventProducer, but its receivers
// are delegates, and it keeps the queue of posted events itself. Changes made
// while it is delivering wait until the outermost delivery ends, and a handler
// removed meanwhile is called no more.
#pragma once

#include "Common/events/DeferredMemberList.h"
#include "Common/events/IEventHandler.h"

#include <deque>
#include <utility>

template <typename T>
class EventHandler : public IEventHandler<T> {
public:
    using Handler = typename IEventHandler<T>::Handler;

    void AddHandler(const Handler& handler) override
    {
        if (!handler.IsEmpty()) {
            handlers_.Add(handler);
        }
    }
    void RemoveHandler(const Handler& handler) override { handlers_.Remove(handler); }
    void RemoveAllHandlers() override { handlers_.RemoveAll(); }

    void QueueEvent(const T& event) override { queue_.push_back(event); }

    bool SendEvent(const T& event) override
    {
        handlers_.BeginDelivery();
        for (size_t i = 0; i < handlers_.Count(); ++i) {
            const Handler& handler = handlers_.At(i);
            if (handlers_.IsLeaving(handler)) {
                continue;
            }
            handler.Invoke(event);
        }
        handlers_.EndDelivery();
        return false;
    }

    // Delivers the queued events from the oldest, each to every handler; an
    // event is taken off the queue before it is delivered.
    void ProcessQueuedEvents() override
    {
        handlers_.BeginDelivery();
        while (!queue_.empty()) {
            const T event = std::move(queue_.front());
            queue_.pop_front();
            for (size_t i = 0; i < handlers_.Count(); ++i) {
                const Handler& handler = handlers_.At(i);
                if (!handlers_.IsLeaving(handler)) {
                    handler.Invoke(event);
                }
            }
        }
        handlers_.EndDelivery();
    }

private:
    std::deque<T> queue_;
    DeferredMemberList<Handler> handlers_;
};
