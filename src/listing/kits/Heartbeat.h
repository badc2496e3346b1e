#pragma once
// When a listing service tells its master that it is there. The master is
// only what the configuration names, as a numeric "a.b.c.d:port" so that
// nothing waits on a name look-up; a regular heartbeat goes at most once
// every c_interval seconds, a state change at once.
#include <string>

#include "net/ISocket.h"

namespace kelv::matchmaking::kits {

class Heartbeat {
public:
    static constexpr double c_interval = 300.0;

    // Empty text names no master. False, and no master, for text that is
    // not a numeric address or names one nobody should be sent to.
    bool setMaster(const std::string& text);
    bool configured() const { return m_configured; }
    const network::ISocket::Address& master() const { return m_master; }

    // Whether a regular heartbeat is due now.
    bool due(double now) const { return m_configured && (!m_sent || now - m_last >= c_interval); }
    // A heartbeat of either kind went out now.
    void sent(double now);

private:
    network::ISocket::Address m_master;
    bool m_configured = false;
    bool m_sent = false;
    double m_last = 0.0;
};

// A numeric "a.b.c.d:port" with a port above 0 and an address that is not
// zero, broadcast or multicast.
bool parseMasterAddress(const std::string& text, network::ISocket::Address& address);

// The Warning for a master setting that setMaster refused.
void warnMaster(const std::string& service, const std::string& text);

} // namespace kelv::matchmaking::kits
