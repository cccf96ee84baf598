// The listener list of events of type T, put on a base that derives from
// IEventProducer<T> (a service contract with a producer part, for example).
// Listeners are not owned; each must be removed before it is destroyed.
// Changes made while the list is delivering (a listener adding or removing
// listeners, or sending again) wait until the outermost delivery ends, and a
// listener removed meanwhile is called no more.
#pragma once

#include "Common/events/DeferredMemberList.h"
#include "Common/events/IEventProducer.h"

template <typename T, typename Base>
class EventProducerImpl : public Base {
public:
    using Base::Base;

    void AddListener(IEventListener<T>* listener) override
    {
        if (listener != nullptr) {
            listeners_.Add(listener);
        }
    }
    void RemoveListener(IEventListener<T>* listener) override { listeners_.Remove(listener); }
    void RemoveAllListeners() override { listeners_.RemoveAll(); }

    void PostEvent(const T& event) override
    {
        listeners_.BeginDelivery();
        for (size_t i = 0; i < listeners_.Count(); ++i) {
            IEventListener<T>* const listener = listeners_.At(i);
            if (!listeners_.IsLeaving(listener)) {
                listener->QueueEvent(event);
            }
        }
        listeners_.EndDelivery();
    }

    bool SendEvent(const T& event) override
    {
        bool handled = false;
        listeners_.BeginDelivery();
        for (size_t i = 0; i < listeners_.Count(); ++i) {
            IEventListener<T>* const listener = listeners_.At(i);
            if (listeners_.IsLeaving(listener)) {
                continue;
            }
            if (listener->ProcessEvent(event)) {
                handled = true;
            }
        }
        listeners_.EndDelivery();
        return handled;
    }

    void ProcessQueuedEvents() override
    {
        listeners_.BeginDelivery();
        for (size_t i = 0; i < listeners_.Count(); ++i) {
            IEventListener<T>* const listener = listeners_.At(i);
            if (!listeners_.IsLeaving(listener)) {
                listener->ProcessQueuedEvents();
            }
        }
        listeners_.EndDelivery();
    }

private:
    DeferredMemberList<IEventListener<T>*> listeners_;
};
