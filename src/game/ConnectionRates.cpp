/*
 * Turns a connection type into a packet size and send rate for one client, then cuts values back
 * when all clients together would exceed the bandwidth limit. A new type or limit ends in a choke
 * pass over the shared client map, so one client's change can lower another's values. Rates set
 * directly skip that pass.
 */
#include "game/ConnectionRates.h"

#include <algorithm>

namespace kelv::vh {

namespace {

constexpr int c_minimumChokedPacketSize = 260;
constexpr int c_chokeRateStep = 5;
constexpr int c_minimumChokedRate = 10;

} // namespace

bool ConnectionRates::setConnectionType(int connectionId, ConnectionType type)
{
    if (type < CTConnecting || type >= CTNumTypes)
        return false;
    IClientConnection* connection = findClient(m_clients, connectionId);
    if (connection == nullptr)
        return false;
    // The retry passes the highest allowed type, which is not above itself, so this recurses once
    // at most.
    if (type > m_maxAllowedConnectionType)
        return setConnectionType(connectionId, m_maxAllowedConnectionType);
    const ConnectionTypeRow& row = g_connectionTypes[static_cast<std::size_t>(type)];
    connection->setConnectionType(type);
    changeUpdateFrequency(connection, row[c_updateRateColumn]);
    connection->setPacketSize(row[c_packetSizeColumn]);
    connection->setSendRate(row[c_updateRateColumn]);
    chokeBandwidth();
    return true;
}

void ConnectionRates::setMaxAllowedConnectionType(ConnectionType type)
{
    if (type < CTConnecting || type >= CTNumTypes)
        return;
    // Stored before the loop because setConnectionType checks each lowered type against it.
    m_maxAllowedConnectionType = type;
    for (auto& [id, connection] : m_clients)
        if (connection->getConnectionType() > type)
            setConnectionType(connection->getConnectionId(), type);
}

void ConnectionRates::setBandwidthChokeLimit(int bytesPerSecond)
{
    m_bandwidthChokeLimit = bytesPerSecond;
    chokeBandwidth();
}

void ConnectionRates::chokeBandwidth()
{
    // A limit of 0 or below is off.
    if (m_bandwidthChokeLimit <= 0 || m_clients.empty())
        return;
    long long total = 0;
    for (auto& [id, connection] : m_clients)
        total += static_cast<long long>(connection->getPacketSize()) * connection->getSendRate();
    if (total <= m_bandwidthChokeLimit)
        return;
    // Each client gets an equal part: 20000 for 4 clients is 5000. A packet size of 640 at rate 20
    // makes 12800, which is over; 5000 / 20 gives 250, not above 260, so the size stays 640 and
    // the rate drops instead.
    const auto share =
        static_cast<float>(static_cast<unsigned>(m_bandwidthChokeLimit) / static_cast<unsigned>(m_clients.size()));
    for (auto& [id, connection] : m_clients) {
        const int rate = connection->getSendRate();
        // A connection that sends nothing takes no share.
        if (rate <= 0 || static_cast<float>(connection->getPacketSize() * rate) <= share)
            continue;
        const int size = static_cast<int>(share / static_cast<float>(rate));
        if (size > c_minimumChokedPacketSize) {
            connection->setPacketSize(size);
        } else if (rate > c_minimumChokedRate) {
            // A pass takes off 5 at most and stops at 10: 20 becomes 15, 12 becomes 10. The client
            // is told the new rate.
            const int lowered = std::max(rate - c_chokeRateStep, c_minimumChokedRate);
            changeUpdateFrequency(connection.get(), lowered);
            connection->getGameEvents().updateRate(static_cast<std::uint8_t>(lowered));
        }
    }
}

bool ConnectionRates::changeUpdateFrequency(IClientConnection* connection, int rate)
{
    connection->setSendRate(rate);
    return true;
}

void ConnectionRates::setUpdateRate(int rate)
{
    for (auto& [id, connection] : m_clients)
        changeUpdateFrequency(connection.get(), rate);
}

} // namespace kelv::vh
