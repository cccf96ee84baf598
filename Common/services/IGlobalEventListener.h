// Something that hears every global event the event queue delivers.
#pragma once

#include "Common/services/GlobalEvent.h"

class IGlobalEventListener {
public:
    virtual ~IGlobalEventListener() = default;
    virtual void ProcessGlobalEvent(const GlobalEvent& event) = 0;

private:
    friend class EventQueue;
    // Set when the queue was asked to remove this listener while draining;
    // immediate sends pass over a marked listener from then on.
    bool removed = false;
};
