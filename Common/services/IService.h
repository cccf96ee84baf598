// The contract of every service: an object registered under a name in the
// process's service registry (Osk::Service::Environment), found there by name,
// told when other services come and go, and able to pass short text
// notifications to other services by name.
#pragma once

#include <string>

namespace Osk {

class IEnvironment;

class IService {
public:
    virtual ~IService() = default;
    // A notification sent to this service; the message is the sender's name,
    // a dot and the text. True when handled.
    virtual bool ProcessNotification(const std::string& message, IService* sender) = 0;
    // Another service was registered under `name`.
    virtual void ServiceAdded(const std::string& name, IService* service) = 0;
    // Another service is being removed from `name`.
    virtual void ServiceRemoved(const std::string& name, IService* service) = 0;
    // This service was just registered.
    virtual void OnRegistered() = 0;
    // This service is about to be removed.
    virtual void OnUnregistered() = 0;
    // Sends `text` to the service registered as `target`, with this service as the sender.
    virtual bool NotifyService(const std::string& target, const std::string& text) = 0;
    // The registry this service belongs to; null once it is removed.
    virtual void SetEnvironment(IEnvironment* environment) = 0;
};

}  // namespace Osk
