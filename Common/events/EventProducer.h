// The listener list of events of type T on its own (see EventProducerImpl).
#pragma once

#include "framework/EventProducerImpl.h"
#include "framework/IEventProducer.h"

template <typename T>
class EventProducer : public EventProducerImpl<T, IEventProducer<T>> {};
