// The global event queue (see IEventQueue). Draining is listener-major: each
// listener receives every queued event before the next listener receives
// any. Listener changes made while draining, and events posted meanwhile, wait
// for the draining to end. The queue is its own first listener: the events
// "Queue.AddListener" and "Queue.RemoveListener" (ids 1 and 2) add or remove
// the listener whose pointer is their param1, in queue order.
#pragma once

#include "Common/services/GlobalEvent.h"
#include "Common/services/IEventQueue.h"
#include "Common/services/IGlobalEventListener.h"
#include "Common/events/Delegate.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class EventQueue : public IGlobalEventListener, public IEventQueue {
public:
    using Handler = Delegate<void(const GlobalEvent&)>;

    // The process's queue, created on first use and destroyed at exit.
    static EventQueue& Instance();

    EventQueue();
    // Logs the names still registered (other than its own two); delivers nothing.
    ~EventQueue() override;
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    int32_t RegisterEvent(const std::string& name) override;
    void UnregisterEvent(int32_t id) override;
    int32_t EventId(const std::string& name) const override;
    void AddListener(IGlobalEventListener* listener) override;
    void RemoveListener(IGlobalEventListener* listener) override;
    void PostEvent(const std::string& name, intptr_t param1, intptr_t param2, intptr_t param3,
                   intptr_t param4) override;
    void PostEvent(const std::string& name, const std::string& text, intptr_t param1, intptr_t param2, intptr_t param3,
                   intptr_t param4) override;
    void PostEvent(const std::string& name, const GlobalEvent& event) override;
    void PostEvent(const GlobalEvent& event) override;
    void SendEvent(const std::string& name, const GlobalEvent& event) override;
    void SendEvent(const std::string& name, const std::string& text, intptr_t param1, intptr_t param2, intptr_t param3,
                   intptr_t param4) override;
    void SendEvent(const GlobalEvent& event) override;
    // Not re-entrant: a call from inside a listener does nothing.
    void ProcessQueue() override;

    void ProcessGlobalEvent(const GlobalEvent& event) override;

    // A list of delegates kept for the queue's users; nothing is delivered to it.
    void AddHandler(const Handler& handler);
    void RemoveHandler(const Handler& handler);

private:
    bool IsListed(const IGlobalEventListener* listener) const;
    bool IsLeaving(IGlobalEventListener* listener) const;

    int32_t lastId_ = 0;
    int32_t addListenerId_ = 0;
    int32_t removeListenerId_ = 0;
    std::vector<IGlobalEventListener*> listeners_;
    std::vector<IGlobalEventListener*> pendingAdditions_;
    std::set<IGlobalEventListener*> pendingRemovals_;
    std::vector<GlobalEvent> queue_;
    std::vector<GlobalEvent> postedWhileDraining_;
    std::map<std::string, int32_t> names_;
    std::vector<Handler> handlers_;
    bool draining_ = false;
};
