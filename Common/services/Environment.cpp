/*
 * Keeps the name-to-service map and the listener list, and orders what each change tells to whom.
 * Registration stores the service, gives it the environment, calls OnRegistered, tells the other
 * services through ServiceAdded, then notifies listeners. Removal calls OnUnregistered, clears the
 * environment, and tells the others through ServiceRemoved while the service is still in the map.
 * It then erases the service and notifies listeners. NotifyService passes "<sender name>.<text>"
 * to the receiver before telling listeners.
 */
#include "Common/services/Environment.h"

#include "Common/services/DebugLog.h"

#include <algorithm>
#include <utility>

namespace Osk::Service {
namespace {

// A notification message is cut to what a 2048-byte buffer holds.
constexpr size_t kMaxMessageLength = 2047;

}  // namespace

Environment& Environment::Instance()
{
    static Environment environment;
    return environment;
}

void Environment::SetService(const std::string& name, IService* service)
{
    // A null service is ignored without a log line.
    if (service == nullptr) {
        return;
    }
    // The first service under a name stays; the second is not told anything.
    if (services_.count(name) != 0) {
        DebugLog("IEnvironment::SetService Service %s already registered!", name.c_str());
        return;
    }
    services_[name] = service;
    // The environment is set before OnRegistered, so the service can already use it there.
    service->SetEnvironment(this);
    service->OnRegistered();
    TellOthers(name, service, &IService::ServiceAdded);
    NotifyListeners(kServiceRegistered, name, "", service);
}

void Environment::RemoveService(const std::string& name)
{
    const auto found = services_.find(name);
    if (found == services_.end()) {
        return;
    }
    IService* const service = found->second;
    service->OnUnregistered();
    service->SetEnvironment(nullptr);
    TellOthers(name, service, &IService::ServiceRemoved);
    // Looked up again: a service told of the removal may have changed the map.
    const auto entry = services_.find(name);
    if (entry != services_.end() && entry->second == service) {
        // If a told service registered a different service under this name, that one stays.
        services_.erase(entry);
    }
    NotifyListeners(kServiceRemoved, name, "", service);
}

IService* Environment::GetService(const std::string& name) const
{
    const auto found = services_.find(name);
    return found == services_.end() ? nullptr : found->second;
}

std::string Environment::ServiceName(const IService* service) const
{
    // A linear walk in name order. It returns the first name of a service registered twice, and ""
    // for null or unregistered.
    for (const auto& [name, registered] : services_) {
        if (registered == service) {
            return name;
        }
    }
    return "";
}

bool Environment::NotifyService(const std::string& target, const std::string& text, IService* sender)
{
    IService* const receiver = GetService(target);
    if (receiver == nullptr) {
        DebugLog("IEnvironment::NotifyService Service %s unknown!", target.c_str());
        return false;
    }
    // Sender "Audio" with text "Mute" gives "Audio.Mute"; an unregistered sender gives ".Mute".
    std::string message = ServiceName(sender) + "." + text;
    if (message.size() > kMaxMessageLength) {
        message.resize(kMaxMessageLength);
    }
    const bool answer = receiver->ProcessNotification(message, sender);
    // Listeners get the target's name and the unprefixed text.
    NotifyListeners(kServiceNotified, target, text, receiver);
    return answer;
}

void Environment::AddListener(const Listener& listener)
{
    // Equality is Listener's operator==, so an equal listener is added once.
    if (!IsListening(listener)) {
        listeners_.push_back(listener);
    }
}

void Environment::RemoveListener(const Listener& listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void Environment::NotifyListeners(uint32_t kind, const std::string& name, const std::string& text, IService* service)
{
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        // Empty listeners, and those removed since the copy was taken, are skipped.
        if (!listener.IsEmpty() && IsListening(listener)) {
            listener.Invoke(kind, name, text, service);
        }
    }
}

void Environment::TellOthers(const std::string& name, IService* service,
                             void (IService::*tell)(const std::string&, IService*))
{
    const std::vector<std::pair<std::string, IService*>> entries(services_.begin(), services_.end());
    for (const auto& [otherName, other] : entries) {
        // Skips the changed service itself, and any entry removed or replaced since the copy.
        if (other != service && GetService(otherName) == other) {
            (other->*tell)(name, service);
        }
    }
}

bool Environment::IsListening(const Listener& listener) const
{
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

}  // namespace Osk::Service
