// The listener list of events of type T on its own (see EventProducerImpl).
#pragma once

#include "Common/events/EventProducerImpl.h"
#include "Common/events/IEventProducer.h"

template <typename T>
class EventProducer : public EventProducerImpl<T, IEventProducer<T>> {};
