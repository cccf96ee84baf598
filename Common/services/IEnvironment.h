// The registry of services by name: services are registered and removed by
// their owners (it owns none of them), found by name, and tell each other
// by name; listener delegates hear of every registration, removal and
// delivered notification.
#pragma once

#include "Common/services/IService.h"
#include "Common/events/Delegate.h"

#include <cstdint>
#include <string>

namespace Osk {

class IEnvironment {
public:
    // Called with (kind, name, text, service) after each registration (kind 1,
    // empty text), removal (kind 2, empty text) and delivered notification
    // (kind 3: the target's name, the notification text, the target).
    using Listener = Delegate<void(uint32_t, const std::string&, const std::string&, IService*)>;
    enum : uint32_t {
        kServiceRegistered = 1,
        kServiceRemoved = 2,
        kServiceNotified = 3,
    };

    virtual ~IEnvironment() = default;
    // Registers `service` under `name`; a name already registered keeps its service.
    virtual void SetService(const std::string& name, IService* service) = 0;
    // Unregisters the service of `name`; an unknown name does nothing.
    virtual void RemoveService(const std::string& name) = 0;
    // The service of `name`, or null.
    virtual IService* GetService(const std::string& name) const = 0;
    // The first name, in name order, under which `service` is registered, or "".
    virtual std::string ServiceName(const IService* service) const = 0;
    // Delivers "<sender's name>.<text>" to the service `target`; its answer,
    // or false when no such service exists.
    virtual bool NotifyService(const std::string& target, const std::string& text, IService* sender) = 0;
    // Adds the listener unless an equal one is listed.
    virtual void AddListener(const Listener& listener) = 0;
    // Removes every equal listener.
    virtual void RemoveListener(const Listener& listener) = 0;
    // Calls the listeners in the order they were added, skipping empty ones.
    virtual void NotifyListeners(uint32_t kind, const std::string& name, const std::string& text,
                                 IService* service) = 0;
};

}  // namespace Osk
