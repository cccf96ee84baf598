/*
 * Maps event names to ids, and delivers events to listener objects either at once (SendEvent) or
 * queued until ProcessQueue. While ProcessQueue drains, draining_ diverts every change. Posts go
 * to postedWhileDraining_, additions to pendingAdditions_, and removals to pendingRemovals_ plus
 * the listener's removed mark. All are applied after the walk, so neither list changes under its
 * iterators. The queue listens to itself for "Queue.AddListener" and "Queue.RemoveListener", whose
 * param1 carries the listener, so a listener can be added or removed by posting an event.
 */
#include "Common/services/EventQueue.h"

#include "Common/services/DebugLog.h"

#include <algorithm>

EventQueue& EventQueue::Instance()
{
    static EventQueue queue;
    return queue;
}

EventQueue::EventQueue()
{
    addListenerId_ = RegisterEvent("Queue.AddListener");
    removeListenerId_ = RegisterEvent("Queue.RemoveListener");
    // The queue is its own listener, so its two control events reach ProcessGlobalEvent.
    AddListener(this);
}

EventQueue::~EventQueue()
{
    UnregisterEvent(addListenerId_);
    UnregisterEvent(removeListenerId_);
    // Any name still registered here was never unregistered and is logged by name.
    if (!names_.empty()) {
        DebugLog("EventQueue %d Events not unregistered!", static_cast<int>(names_.size()));
        for (const auto& entry : names_) {
            DebugLog("Event %s", entry.first.c_str());
        }
    }
}

int32_t EventQueue::RegisterEvent(const std::string& name)
{
    const auto found = names_.find(name);
    if (found != names_.end()) {
        return found->second;
    }
    // Ids only grow and are never reused, even after an unregister. Registering a known name
    // returns its existing id.
    names_[name] = ++lastId_;
    return lastId_;
}

void EventQueue::UnregisterEvent(int32_t id)
{
    // A linear search by id; ids are unique, so at most one name goes.
    for (auto entry = names_.begin(); entry != names_.end(); ++entry) {
        if (entry->second == id) {
            names_.erase(entry);
            return;
        }
    }
}

int32_t EventQueue::EventId(const std::string& name) const
{
    const auto found = names_.find(name);
    return found == names_.end() ? -1 : found->second;
}

void EventQueue::AddListener(IGlobalEventListener* listener)
{
    // IsListed sees only listeners_, so a pending addition is deduplicated separately below.
    if (listener == nullptr || IsListed(listener)) {
        return;
    }
    if (!draining_) {
        listeners_.push_back(listener);
    } else if (std::find(pendingAdditions_.begin(), pendingAdditions_.end(), listener) == pendingAdditions_.end()) {
        pendingAdditions_.push_back(listener);
    }
}

void EventQueue::RemoveListener(IGlobalEventListener* listener)
{
    if (draining_) {
        // Within one draining a removal wins over any addition of the same listener.
        if (listener != nullptr) {
            listener->removed = true;
            pendingRemovals_.insert(listener);
        }
        return;
    }
    // Outside draining, removal is immediate.
    const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found != listeners_.end()) {
        listeners_.erase(found);
    }
}

void EventQueue::PostEvent(const std::string& name, intptr_t param1, intptr_t param2, intptr_t param3, intptr_t param4)
{
    const int32_t id = EventId(name);
    // An unknown name is dropped silently, unlike the text overload, which logs it.
    if (id != -1) {
        PostEvent(GlobalEvent(id, param1, param2, param3, param4));
    }
}

void EventQueue::PostEvent(const std::string& name, const std::string& text, intptr_t param1, intptr_t param2,
                           intptr_t param3, intptr_t param4)
{
    const int32_t id = EventId(name);
    if (id == -1) {
        DebugLog("Event %s not found (%d Events registered)", name.c_str(), static_cast<int>(names_.size()));
        return;
    }
    PostEvent(GlobalEvent(id, text, param1, param2, param3, param4));
}

void EventQueue::PostEvent(const std::string& name, const GlobalEvent& event)
{
    const int32_t id = EventId(name);
    if (id != -1) {
        // The event's own id is replaced by the one registered for `name`.
        GlobalEvent renamed(event);
        renamed.id = id;
        PostEvent(renamed);
    }
}

// A post made while draining waits for the next ProcessQueue, not the current one.
void EventQueue::PostEvent(const GlobalEvent& event) { (draining_ ? postedWhileDraining_ : queue_).push_back(event); }

void EventQueue::SendEvent(const std::string& name, const GlobalEvent& event)
{
    const int32_t id = EventId(name);
    if (id != -1) {
        GlobalEvent renamed(event);
        renamed.id = id;
        SendEvent(renamed);
    }
}

void EventQueue::SendEvent(const std::string& name, const std::string& text, intptr_t param1, intptr_t param2,
                           intptr_t param3, intptr_t param4)
{
    const int32_t id = EventId(name);
    if (id != -1) {
        SendEvent(GlobalEvent(id, text, param1, param2, param3, param4));
    }
}

void EventQueue::SendEvent(const GlobalEvent& event)
{
    // Outside a draining a listener may change the list while it is called:
    // walk a copy and pass over listeners that have left it. A listener
    // waiting for its removal is passed over before its mark is read, as it
    // may already be gone.
    const std::vector<IGlobalEventListener*> listeners = listeners_;
    for (IGlobalEventListener* listener : listeners) {
        if (IsListed(listener) && !IsLeaving(listener) && !listener->removed) {
            listener->ProcessGlobalEvent(event);
        }
    }
}

void EventQueue::ProcessQueue()
{
    // A call from inside a listener returns at once; the outer call finishes the drain.
    if (draining_) {
        return;
    }
    draining_ = true;
    // Nothing changes the listener list or the queue while draining: changes
    // and posts wait in their own lists.
    for (IGlobalEventListener* listener : listeners_) {
        // Delivery runs listener by listener: with listeners A, B and events e1, e2, the order is
        // A e1, A e2, B e1, B e2.
        for (const GlobalEvent& event : queue_) {
            // A listener removed during its own events gets none of the rest.
            if (IsLeaving(listener)) {
                break;
            }
            listener->ProcessGlobalEvent(event);
        }
    }
    // The drained events are dropped; those posted meanwhile become the next queue.
    queue_ = std::move(postedWhileDraining_);
    postedWhileDraining_.clear();
    listeners_.insert(listeners_.end(), pendingAdditions_.begin(), pendingAdditions_.end());
    pendingAdditions_.clear();
    // Removals are applied after additions, so a listener both added and removed in one drain ends
    // up absent.
    for (IGlobalEventListener* leaving : pendingRemovals_) {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), leaving), listeners_.end());
    }
    pendingRemovals_.clear();
    draining_ = false;
}

void EventQueue::ProcessGlobalEvent(const GlobalEvent& event)
{
    // For both control events, param1 holds the listener pointer.
    IGlobalEventListener* const listener = reinterpret_cast<IGlobalEventListener*>(event.param1);
    if (event.id == addListenerId_) {
        AddListener(listener);
    } else if (event.id == removeListenerId_) {
        RemoveListener(listener);
    }
}

void EventQueue::AddHandler(const Handler& handler)
{
    // Equal handlers are kept once.
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) {
        handlers_.push_back(handler);
    }
}

void EventQueue::RemoveHandler(const Handler& handler)
{
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

bool EventQueue::IsListed(const IGlobalEventListener* listener) const
{
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

bool EventQueue::IsLeaving(IGlobalEventListener* listener) const { return pendingRemovals_.count(listener) != 0; }
