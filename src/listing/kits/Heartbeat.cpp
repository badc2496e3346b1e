/*
 * Parses the configured master address and keeps the state that decides when a heartbeat is due.
 * setMaster stores the address and makes the first heartbeat due at once, and each call of sent
 * restarts the interval.
 */
#include "listing/kits/Heartbeat.h"

#include <charconv>

#include "base/Debug.h"

namespace kelv::matchmaking::kits {

namespace {
// One decimal number of at most max, the whole of the text.
bool number(std::string_view text, unsigned max, unsigned& value)
{
    // Five digits are enough for 65535 and keep the number small. Leading zeros count towards the
    // five, so "00080" is read as 80.
    if (text.empty() || text.size() > 5)
        return false;
    // from_chars stops at the first character that is no digit, so "12a" is caught only by
    // comparing the end. For an unsigned number it takes no sign either.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value <= max;
}
} // namespace

bool parseMasterAddress(const std::string& text, network::ISocket::Address& address)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    unsigned ip[4];
    std::string_view rest(text.data(), colon);
    for (int i = 0; i < 4; ++i) {
        // The fourth part takes all that is left, so "1.2.3.4.5" ends with "4.5", which number
        // refuses.
        const std::size_t dot = i < 3 ? rest.find('.') : rest.size();
        if (dot == std::string_view::npos || !number(rest.substr(0, dot), 255, ip[i]))
            return false;
        rest = i < 3 ? rest.substr(dot + 1) : std::string_view();
    }
    unsigned port = 0;
    // A second colon stays in the port text and fails there, as does an empty port.
    if (!number(std::string_view(text).substr(colon + 1), 0xFFFF, port) || port == 0)
        return false;
    // "This network", multicast, the reserved block and broadcast.
    if (ip[0] == 0 || ip[0] >= 224)
        return false;
    // The address is written only after all checks, so a refused text leaves it as it was.
    address.makeEmpty();
    address.setIpv4(static_cast<std::uint8_t>(ip[0]), static_cast<std::uint8_t>(ip[1]),
                    static_cast<std::uint8_t>(ip[2]), static_cast<std::uint8_t>(ip[3]));
    address.setPort(static_cast<std::uint16_t>(port));
    return true;
}

void warnMaster(const std::string& service, const std::string& text)
{
    sarn::Debug(sarn::c_DTWarning) << "listing master \"" << text << "\" of " << service
                                   << " is not a numeric a.b.c.d:port address (nor zero, broadcast or multicast); "
                                      "no heartbeat is sent";
}

bool Heartbeat::setMaster(const std::string& text)
{
    m_configured = !text.empty() && parseMasterAddress(text, m_master);
    // A new master has heard nothing yet, so the old interval must not delay its first heartbeat.
    m_sent = false;
    return text.empty() || m_configured;
}

void Heartbeat::sent(double now)
{
    m_sent = true;
    m_last = now;
}

} // namespace kelv::matchmaking::kits
