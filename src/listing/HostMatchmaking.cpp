/*
 * Owns the listing services and passes calls between them and the game. Start, stop, update and
 * state changes go out to the services; their requests come back through here to the game's
 * callbacks, which receive m_userData. Services keep a reference to this object, so it has to
 * outlive them.
 */
#include "listing/HostMatchmaking.h"

#include "listing/ServiceContainer.h"

namespace kelv::matchmaking {

HostMatchmaking::HostMatchmaking(const Callbacks& callbacks, void* userData, const std::string& gameName,
                                 const std::string& secondGameName, sarn::io::IClock& clock)
    : m_callbacks(callbacks), m_userData(userData), m_gameName(gameName), m_secondGameName(secondGameName),
      m_clock(clock)
{
}

// The services go in list order, each stopping first.
HostMatchmaking::~HostMatchmaking()
{
    for (auto& container : m_services)
        container.reset();
}

bool HostMatchmaking::addBackendService(const std::string& name, const std::string& address, std::uint32_t port)
{
    auto container = std::make_unique<ServiceContainer>(name, *this, address, port);
    // A container without a service is dropped, so the other methods can use getService() without
    // a null test. Adding does not start the service; startHost() does.
    if (!container->getService())
        return false;
    m_services.push_back(std::move(container));
    return true;
}

void HostMatchmaking::startHost(const std::string& name)
{
    // A name that matches nothing is passed over silently, and services sharing a name all start.
    for (auto& container : m_services)
        if (name.empty() || container->getName() == name)
            container->getService()->start();
}

void HostMatchmaking::stopHost(const std::string& name)
{
    for (auto& container : m_services)
        if (name.empty() || container->getName() == name)
            container->getService()->stop();
}

void HostMatchmaking::update()
{
    for (auto& container : m_services)
        container->update();
}

void HostMatchmaking::stateChange()
{
    for (auto& container : m_services)
        container->getService()->stateChange();
}

void HostMatchmaking::basicRequest(void* argument)
{
    // A callback left null is skipped, and the store then keeps what it held.
    if (m_callbacks.basic)
        m_callbacks.basic(m_userData, argument);
}

void HostMatchmaking::infoRequest(void* argument)
{
    if (m_callbacks.info)
        m_callbacks.info(m_userData, argument);
}

void HostMatchmaking::playersRequest(void* argument)
{
    if (m_callbacks.players)
        m_callbacks.players(m_userData, argument);
}

void HostMatchmaking::teamsRequest(void* argument)
{
    if (m_callbacks.teams)
        m_callbacks.teams(m_userData, argument);
}

void HostMatchmaking::rulesRequest(void* argument)
{
    if (m_callbacks.rules)
        m_callbacks.rules(m_userData, argument);
}

bool HostMatchmaking::isServerPort(std::uint16_t port) const
{
    // The comparison is made in 32 bits, so a game port above 65535 matches no port.
    if (port == m_gamePort)
        return true;
    // Inactive services report port 0 and so claim no real port; this also holds for one that is
    // still binding inside start().
    for (const auto& container : m_services)
        if (container->getService()->queryPort() == port)
            return true;
    return false;
}

IHostService* HostMatchmaking::findService(const std::string& name) const
{
    // The first match wins if a name was added twice. The pointer remains owned by the container.
    for (const auto& container : m_services)
        if (container->getName() == name)
            return container->getService();
    return nullptr;
}

} // namespace kelv::matchmaking
