// A listener with its own queue of events; the derived class handles them in
// ProcessEvent. A copy gets a copy of the queue (game states are cloned by
// copying).
#pragma once

#include "Common/events/IEventListener.h"

#include <deque>
#include <utility>

template <typename T>
class EventListener : public IEventListener<T> {
public:
    void QueueEvent(const T& event) override { queue_.push_back(event); }

    // Hands the queued events to ProcessEvent from the oldest, each taken off
    // the queue before it is handled (so a handler may queue or process again).
    // The first event handled stops the run; those behind it stay queued.
    void ProcessQueuedEvents() override
    {
        while (!queue_.empty()) {
            const T event = std::move(queue_.front());
            queue_.pop_front();
            if (this->ProcessEvent(event)) {
                return;
            }
        }
    }

private:
    std::deque<T> queue_;
};
