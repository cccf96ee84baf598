// The default service behaviour put on an interface T that derives from
// Osk::IService: notifications are declined, news of other services is
// ignored, and notifications are sent through the registry the service
// belongs to. Osk::Service::Service is this over IService itself.
#pragma once

#include "Common/services/IEnvironment.h"
#include "Common/services/IService.h"

#include <string>

namespace Osk::Service {

template <typename T>
class ServiceImpl : public T {
public:
    using T::T;

    bool ProcessNotification(const std::string& message, IService* sender) override { return false; }
    void ServiceAdded(const std::string& name, IService* service) override {}
    void ServiceRemoved(const std::string& name, IService* service) override {}
    void OnRegistered() override {}
    void OnUnregistered() override {}

    // A service that is not registered (no registry) sends nothing: false.
    bool NotifyService(const std::string& target, const std::string& text) override
    {
        return environment != nullptr && environment->NotifyService(target, text, this);
    }

    void SetEnvironment(IEnvironment* registry) override { environment = registry; }

protected:
    IEnvironment* environment = nullptr;
};

}  // namespace Osk::Service
