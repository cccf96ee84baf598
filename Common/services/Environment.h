// The process's one service registry (see IEnvironment), created on first use
// and destroyed at exit; its destruction calls no service and no listener.
// Names are case-sensitive and kept in byte order, the order of every walk.
#pragma once

#include "Common/services/IEnvironment.h"

#include <map>
#include <string>
#include <vector>

namespace Osk::Service {

class Environment : public IEnvironment {
public:
    static Environment& Instance();

    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    void SetService(const std::string& name, IService* service) override;
    void RemoveService(const std::string& name) override;
    IService* GetService(const std::string& name) const override;
    std::string ServiceName(const IService* service) const override;
    bool NotifyService(const std::string& target, const std::string& text, IService* sender) override;
    void AddListener(const Listener& listener) override;
    void RemoveListener(const Listener& listener) override;
    void NotifyListeners(uint32_t kind, const std::string& name, const std::string& text, IService* service) override;

private:
    Environment() = default;

    // Services and listeners may register, remove and listen while they are
    // being told of a change; each walk goes over a copy taken before it and
    // passes over entries that have left meanwhile.
    void TellOthers(const std::string& name, IService* service, void (IService::*tell)(const std::string&, IService*));
    bool IsListening(const Listener& listener) const;

    std::vector<Listener> listeners_;
    std::map<std::string, IService*> services_;
};

}  // namespace Osk::Service
