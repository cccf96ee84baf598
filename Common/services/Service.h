// The base of the concrete services: the default service behaviour of
// ServiceImpl over Osk::IService. Deleting a service does not unregister it;
// its owner removes it from the registry first.
#pragma once

#include "Common/services/IService.h"
#include "Common/services/ServiceImpl.h"

namespace Osk::Service {

class Service : public ServiceImpl<IService> {};

}  // namespace Osk::Service
