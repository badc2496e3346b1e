#pragma once
// Makes the service of a name and owns it: "gamespy" and "lan" are the
// internet and LAN listing, "ase" the second listing service.
#include <cstdint>
#include <memory>
#include <string>

#include "listing/IHostService.h"

namespace kelv::matchmaking {

class HostMatchmaking;

class ServiceContainer {
public:
    // Any other name is an error diagnostic and leaves the container without a service.
    ServiceContainer(const std::string& name, HostMatchmaking& owner, const std::string& address, std::uint32_t port);
    // The service stops before it goes.
    ~ServiceContainer();

    void update();
    const std::string& getName() const { return m_name; }
    IHostService* getService() const { return m_service.get(); }

private:
    std::string m_name;
    std::unique_ptr<IHostService> m_service;
};

} // namespace kelv::matchmaking
