/*
 * Chooses the listing host once, by name, at construction and forwards each update to it.
 */
#include "listing/ServiceContainer.h"

#include "base/Debug.h"
#include "listing/ASEHost.h"
#include "listing/GameSpyHost.h"

namespace kelv::matchmaking {

ServiceContainer::ServiceContainer(const std::string& name, HostMatchmaking& owner, const std::string& address,
                                   std::uint32_t port)
    : m_name(name)
{
    // "gamespy" and "lan" make the same class, which receives the name along with the address and
    // port.
    if (name == "ase")
        m_service = std::make_unique<ase::ASEHost>(name, owner, address, port);
    else if (name == "gamespy" || name == "lan")
        m_service = std::make_unique<gamespy::GameSpyHost>(name, owner, address, port);
    else
        sarn::Debug(sarn::c_DTError) << "unknown service: " << name;
}

ServiceContainer::~ServiceContainer() = default;

void ServiceContainer::update()
{
    // The pointer is null after an unknown name, and update then does nothing.
    if (m_service)
        m_service->update();
}

} // namespace kelv::matchmaking
