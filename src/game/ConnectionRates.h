#pragma once
// What each client connection may send: its connection type within the
// server's highest allowed one, its update rate, and the bandwidth limit that
// shrinks packet sizes, or else send rates, until the sum fits.
#include "game/GhostScoping.h"
#include "multiplayer/ConnectionType.h"

namespace kelv::vh {

class ConnectionRates {
public:
    explicit ConnectionRates(const ClientMap& clients) : m_clients(clients) {}

    // False for a type out of range or no such connection; a type above the
    // highest allowed one is lowered to it.
    bool setConnectionType(int connectionId, ConnectionType type);
    // Lowers every connection above it.
    void setMaxAllowedConnectionType(ConnectionType type);
    ConnectionType getMaxAllowedConnectionType() const { return m_maxAllowedConnectionType; }
    void setBandwidthChokeLimit(int bytesPerSecond);
    int getBandwidthChokeLimit() const { return m_bandwidthChokeLimit; }
    // Shrinks packet sizes, or else send rates, until the sum fits the limit.
    void chokeBandwidth();
    bool changeUpdateFrequency(IClientConnection* connection, int rate);
    void setUpdateRate(int rate);

private:
    const ClientMap& m_clients;
    ConnectionType m_maxAllowedConnectionType = CTLanT1;
    int m_bandwidthChokeLimit = 0;
};

} // namespace kelv::vh
