// The game server's administration: the connection-type limit, remote
// administration and the address ban list of its network server.
#include "game/GameServer.h"
#include "net/NetServer.h"
#include "multiplayer/IClientConnection.h"

namespace kelv::vh {

// Passes administration requests on to the remote administration and the network server, which
// hold the state. Without a network server, the ban and address calls that return bool give false,
// and clearing the bans does nothing. A connection type below CTConnecting, or equal to or above
// CTNumTypes, is ignored and the current limit stays.
void GameServer::setConnectionTypeLimit(int type)
{
    if (type >= CTConnecting && type < CTNumTypes)
        setMaxAllowedConnectionType(static_cast<ConnectionType>(type));
}

bool GameServer::enableRemoteAdmin(const std::string& password)
{
    return m_remoteAdmin.enable(password);
}

void GameServer::disableRemoteAdmin()
{
    m_remoteAdmin.disable();
}

bool GameServer::addAddressToBanList(const std::string& address, const std::string& period)
{
    return m_netServer && m_netServer->addAddressToBanList(address, period);
}

bool GameServer::removeAddressFromBanList(const std::string& address)
{
    return m_netServer && m_netServer->removeAddressFromBanList(address);
}

void GameServer::clearBanList()
{
    if (m_netServer)
        m_netServer->clearBanList();
}

bool GameServer::getBanList(std::vector<std::string>& lines, bool forDisplay)
{
    // Emptied before the server test, so a caller without a network server gets false and no lines
    // left from an earlier call.
    lines.clear();
    return m_netServer && m_netServer->getBanList(lines, forDisplay);
}

bool GameServer::getClientAddress(int playerId, std::string& address) const
{
    const IClientConnection* client = getClient(playerId);
    // The network server looks up by connection id, not player id, so the client must be found
    // first.
    return client && m_netServer && m_netServer->getConnectionIp(client->getConnectionId(), address);
}

void GameServer::kickForTeamKills(int playerId)
{
    if (auto* admin = gameFace<ISessionAdmin>(IID_ISessionAdmin))
        admin->kickPlayer(playerId);
}

} // namespace kelv::vh
