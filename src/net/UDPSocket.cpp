/*
 * Provides an IPv4 datagram socket over the system calls, with optional simulated loss on sending.
 * An address is a 16-byte image of sockaddr_in: family in bytes 0 and 1, port in 2 and 3, IP in 4
 * to 7. create, listen and bindExclusive all go through open, which replaces the descriptor, binds
 * it and notes the local addresses that isOwnAddress compares later. Single sends go to the stored
 * peer or broadcast address, while batches carry a destination for each datagram. Address text is
 * parsed by stringToAddress, which takes only numeric hosts, or by nameToAddress, which can also
 * ask the resolver.
 */
#include "net/UDPSocket.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/LittleEndianReader.h"

namespace kelv::network {

// The length stays 16 even for an empty address, and the family is zero until setFamily writes it.
void ISocket::Address::makeEmpty()
{
    std::memset(bytes, 0, sizeof bytes);
    length = 16;
}

// Network order, high byte first: port 7000 is 0x1B58 and is stored as 0x1B, 0x58.
void ISocket::Address::setPort(std::uint16_t port)
{
    bytes[2] = static_cast<unsigned char>(port >> 8);
    bytes[3] = static_cast<unsigned char>(port);
}

void ISocket::Address::setIp(const unsigned char ip[4]) { std::memcpy(bytes + 4, ip, 4); }

void ISocket::Address::setIpv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    const unsigned char ip[4] = {a, b, c, d};
    setIp(ip);
}

namespace {

void setFamily(ISocket::Address& a)
{
    // Family 2 in the host's layout of sockaddr_in.
    const std::uint16_t family = AF_INET;
    std::memcpy(a.bytes, &family, 2);
}

// Port and IP are copied as raw bytes because both forms hold them in network order. The family is
// set here and not taken from the address, so one that was only emptied converts as well.
sockaddr_in toSockaddr(const ISocket::Address& a)
{
    sockaddr_in s;
    std::memset(&s, 0, sizeof s);
    s.sin_family = AF_INET;
    std::memcpy(&s.sin_port, a.bytes + 2, 2);
    std::memcpy(&s.sin_addr, a.bytes + 4, 4);
    return s;
}

ISocket::Address fromSockaddr(const sockaddr_in& s)
{
    ISocket::Address a;
    setFamily(a);
    std::memcpy(a.bytes + 2, &s.sin_port, 2);
    std::memcpy(a.bytes + 4, &s.sin_addr, 4);
    return a;
}

// The host part of an address text; the address gets the family and the port.
std::string splitAddressText(const UDPSocket& socket, const std::string& text, ISocket::Address& address)
{
    std::string name;
    std::uint16_t port = 0;
    socket.stringToNameAndPort(text, name, port);
    // The IP remains the any-address until a caller fills it in, which is what text without a host
    // part means to stringToAddress.
    address.makeEmpty();
    setFamily(address);
    address.setPort(port);
    return name;
}

} // namespace

UDPSocket::UDPSocket()
{
    m_peer.makeEmpty();
    m_broadcastAddress.makeEmpty();
    m_local.makeEmpty();
}

UDPSocket::~UDPSocket() { close(); }

void UDPSocket::close()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        // Marks the socket closed, so that open or the destructor does not close the number again
        // after the system has given it to another file.
        m_descriptor = -1;
    }
}

bool UDPSocket::passesLoss()
{
    // A drop ratio up to about 0.001 counts as no loss, and no random number is drawn.
    if (m_deliveryPercentage >= 99.9f)
        return true;
    // r in 0..99 is dropped from the delivery percentage up, so that a ratio
    // of 1 sends nothing and 0.25 drops a quarter.
    const unsigned r = static_cast<unsigned>(m_random() % 100u);
    return static_cast<float>(r) < m_deliveryPercentage;
}

// Returns true even when the datagram was dropped or refused, since UDP promises no delivery;
// losses show up only in the peer's acknowledgements. Datagrams dropped by the simulation are not
// counted in m_sent.
bool UDPSocket::send(const unsigned char* bytes, int length)
{
    if (!passesLoss())
        return true;
    if (m_descriptor >= 0 && length >= 0) {
        const sockaddr_in to = toSockaddr(m_broadcast ? m_broadcastAddress : m_peer);
        ::sendto(m_descriptor, bytes, static_cast<std::size_t>(length), 0, reinterpret_cast<const sockaddr*>(&to),
                 sizeof to);
    }
    ++m_sent;
    return true;
}

// Works in groups of up to 64, so 150 datagrams go as 64, 64 and 22 when none is dropped. The
// result counts the datagrams dealt with, including those lost on purpose. The stored peer and
// broadcast setting play no part.
int UDPSocket::sendBatch(const Outgoing* datagrams, int count)
{
    constexpr int c_most = 64;
    int taken = 0;
    while (taken < count) {
        mmsghdr messages[c_most];
        iovec parts[c_most];
        sockaddr_in to[c_most];
        int n = 0;
        for (; taken < count && n < c_most; ++taken) {
            if (!passesLoss())
                continue;
            const Outgoing& d = datagrams[taken];
            to[n] = toSockaddr(d.to);
            // iovec has no const form; the system only reads these bytes when sending.
            parts[n].iov_base = const_cast<unsigned char*>(d.data);
            parts[n].iov_len = d.size;
            // Clears the control data and flags too, which the system would otherwise read as
            // garbage. The headers point into to and parts, so those arrays must last until the
            // group is sent.
            std::memset(&messages[n], 0, sizeof messages[n]);
            messages[n].msg_hdr.msg_name = &to[n];
            messages[n].msg_hdr.msg_namelen = sizeof to[n];
            messages[n].msg_hdr.msg_iov = &parts[n];
            messages[n].msg_hdr.msg_iovlen = 1;
            ++n;
        }
        m_sent += static_cast<std::uint32_t>(n);
        // A datagram the system refuses is lost, as with send: the rest go on.
        for (int done = 0; m_descriptor >= 0 && done < n;) {
            const int r = ::sendmmsg(m_descriptor, messages + done, static_cast<unsigned>(n - done), 0);
            // sendmmsg may stop early and reports an error only when the first message of the call
            // fails. If 4 of 10 go out and the next call fails, done moves from 4 to 5 and the
            // loop continues with the sixth.
            done += r > 0 ? r : 1;
        }
    }
    return taken;
}

// Stores the sender as the peer, so a following send answers it unless broadcast is on. Zero
// stands for nothing waiting, an error or an empty datagram alike.
int UDPSocket::receiveFrom(unsigned char* buffer, int length)
{
    if (m_descriptor < 0 || length <= 0)
        return 0;
    sockaddr_in from;
    socklen_t fromLength = sizeof from;
    const ssize_t n = ::recvfrom(m_descriptor, buffer, static_cast<std::size_t>(length), 0,
                                 reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (n <= 0)
        return 0;
    m_peer = fromSockaddr(from);
    return static_cast<int>(n);
}

// Does not wait, even on a blocking socket, and leaves the stored peer alone. At most 64 datagrams
// are read per call, so a caller with more room has to call again. Entries past the returned count
// are not written.
int UDPSocket::receiveBatch(Received* datagrams, int count)
{
    constexpr int c_most = 64;
    if (m_descriptor < 0 || count <= 0)
        return 0;
    if (count > c_most)
        count = c_most;
    mmsghdr messages[c_most];
    iovec parts[c_most];
    sockaddr_in from[c_most];
    for (int i = 0; i < count; ++i) {
        parts[i].iov_base = datagrams[i].data;
        parts[i].iov_len = datagrams[i].capacity;
        std::memset(&messages[i], 0, sizeof messages[i]);
        messages[i].msg_hdr.msg_name = &from[i];
        messages[i].msg_hdr.msg_namelen = sizeof from[i];
        messages[i].msg_hdr.msg_iov = &parts[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    const int n = ::recvmmsg(m_descriptor, messages, static_cast<unsigned>(count), MSG_DONTWAIT, nullptr);
    if (n <= 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        Received& r = datagrams[i];
        r.size = messages[i].msg_len;
        // Set when the datagram was longer than the entry's capacity; size then covers only the
        // part that fitted.
        r.truncated = (messages[i].msg_hdr.msg_flags & MSG_TRUNC) != 0;
        // The system writes back the length of the sender address. A shorter one would leave
        // from[i] partly unset, so it is not read.
        if (messages[i].msg_hdr.msg_namelen >= sizeof(sockaddr_in))
            r.from = fromSockaddr(from[i]);
        else
            r.from.makeEmpty();
    }
    return n;
}

// Unlike receiveFrom, this neither reports the sender nor changes the peer.
int UDPSocket::receive(unsigned char* buffer, int length)
{
    if (m_descriptor < 0 || length <= 0)
        return 0;
    const ssize_t n = ::recv(m_descriptor, buffer, static_cast<std::size_t>(length), 0);
    return n > 0 ? static_cast<int>(n) : 0;
}

// Port 0 switches broadcasting off. Otherwise sends go to the limited broadcast address until
// setPeerAddress is called, and the peer stored before is kept meanwhile.
bool UDPSocket::setBroadcast(std::uint16_t port)
{
    if (port == 0) {
        m_broadcast = false;
        return true;
    }
    int on = 1;
    // The system refuses to send to a broadcast address without this option.
    if (m_descriptor < 0 || ::setsockopt(m_descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        m_broadcast = false;
        return false;
    }
    m_broadcastAddress.makeEmpty();
    setFamily(m_broadcastAddress);
    m_broadcastAddress.setIpv4(255, 255, 255, 255);
    m_broadcastAddress.setPort(port);
    m_broadcast = true;
    return true;
}

void UDPSocket::setPeerAddress(const Address& address)
{
    const std::size_t n = address.length < 16 ? address.length : 16;
    m_peer.makeEmpty();
    std::memcpy(m_peer.bytes, address.bytes, n);
    // Naming a peer ends broadcast mode; otherwise send would go on preferring the broadcast
    // address.
    m_broadcast = false;
}

std::uint32_t UDPSocket::getChallengeIp(const Address& address) const
{
    return kelv::sarn::LittleEndianReader(address.ip(), 4).u32();
}

// Splits at the last colon and reads digits up to the first other character. Text without a colon,
// or with no digit after it, gives port 0. Only the low 16 bits are kept, so 65537 becomes port 1.
bool UDPSocket::stringToNameAndPort(const std::string& text, std::string& name, std::uint16_t& port) const
{
    const std::string::size_type colon = text.rfind(':');
    if (colon == std::string::npos) {
        name = text;
        port = 0;
        return true;
    }
    name = text.substr(0, colon);
    unsigned long value = 0;
    for (std::string::size_type i = colon + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = (value * 10 + static_cast<unsigned long>(text[i] - '0')) & 0xFFFFFFFFul;
    port = static_cast<std::uint16_t>(value);
    return true;
}

// Returns 0 when an address was found, 1 when there is none and 2 when numeric text is too long.
// The numeric form is tried first, so it costs no lookup, which may block. Further addresses of a
// name go to the list if one is given.
int UDPSocket::nameToAddress(const std::string& text, Address& address, std::vector<Address>* list) const
{
    const std::string name = splitAddressText(*this, text, address);
    in_addr dotted;
    if (!name.empty() && ::inet_aton(name.c_str(), &dotted) != 0) {
        // A plain dotted quad has at most 15 characters, but inet_aton also accepts longer
        // spellings, such as numbers padded with zeros.
        if (name.size() > 15)
            return 2;
        std::memcpy(address.bytes + 4, &dotted, 4);
        return 0;
    }
    if (name.empty()) {
        address.makeEmpty();
        return 1;
    }
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    // Without a socket type the resolver may list the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) {
        address.makeEmpty();
        return 1;
    }
    bool first = true;
    for (addrinfo* i = found; i; i = i->ai_next) {
        if (i->ai_family != AF_INET || !i->ai_addr)
            continue;
        const sockaddr_in* s = reinterpret_cast<const sockaddr_in*>(i->ai_addr);
        if (first) {
            std::memcpy(address.bytes + 4, &s->sin_addr, 4);
            first = false;
        } else if (list) {
            // Copying the first address gives each further one the same family and port; only the
            // IP differs.
            Address more = address;
            std::memcpy(more.bytes + 4, &s->sin_addr, 4);
            list->push_back(more);
        }
    }
    ::freeaddrinfo(found);
    // Still true when the resolver answered without a usable IPv4 entry.
    if (first) {
        address.makeEmpty();
        return 1;
    }
    return 0;
}

bool UDPSocket::addressToString(const Address& address, std::string& text) const
{
    const unsigned char* ip = address.ip();
    // The longest text, four numbers of three digits and a port of five, takes 21 characters and
    // the terminator.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d.%d.%d.%d:%d", ip[0], ip[1], ip[2], ip[3], address.port());
    text = buffer;
    return true;
}

bool UDPSocket::equalAddress(const Address& a, const Address& b) const
{
    return std::memcmp(a.ip(), b.ip(), 4) == 0;
}

bool UDPSocket::equalAddressAndPort(const Address& a, const Address& b) const
{
    return equalAddress(a, b) && a.port() == b.port();
}

bool UDPSocket::getPacketInfo(PacketInfo& info) const
{
    info.values[0] = 1;
    info.values[1] = 1448;
    info.values[2] = 1064;
    return true;
}

bool UDPSocket::setBlockingMode(bool blocking)
{
    if (m_descriptor < 0)
        return false;
    const int flags = ::fcntl(m_descriptor, F_GETFL, 0);
    if (flags < 0)
        return false;
    // Changes only the one bit, so the descriptor's other status flags survive.
    const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    if (::fcntl(m_descriptor, F_SETFL, wanted) != 0)
        return false;
    m_blocking = blocking;
    return true;
}

// On failure no descriptor is left open, not even the one the socket had before the call.
bool UDPSocket::open(const Address& bindTo, bool reuse, bool blocking)
{
    close();
    // Close-on-exec, so a restarted server inherits no socket.
    m_descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_descriptor < 0)
        return false;
    int on = 1;
    const sockaddr_in at = toSockaddr(bindTo);
    // The order counts: address reuse has an effect only if it is set before bind.
    if ((reuse && ::setsockopt(m_descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) ||
        ::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 || !setBlockingMode(blocking)) {
        close();
        return false;
    }
    // Has to follow bind, because with port 0 the system picks the port then.
    noteLocalAddresses();
    return true;
}

void UDPSocket::noteLocalAddresses()
{
    m_interfaces.clear();
    if (!getLocalAddress(m_local)) {
        m_local.makeEmpty();
        return;
    }
    static const unsigned char any[4] = {0, 0, 0, 0};
    ifaddrs* list = nullptr;
    // Interfaces matter only for a socket bound to the any-address; otherwise m_local already
    // names the one IP it has. The list is taken at open, so later interface changes do not show
    // until the next one.
    if (std::memcmp(m_local.ip(), any, 4) != 0 || ::getifaddrs(&list) != 0)
        return;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // getifaddrs also lists interfaces that have no address, with a null pointer.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        std::array<unsigned char, 4> ip;
        std::memcpy(ip.data(), &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, 4);
        m_interfaces.push_back(ip);
    }
    ::freeifaddrs(list);
}

// Tells whether a datagram to this address would come back to this socket. The port must match
// first; on another port even the host's own IP gives false.
bool UDPSocket::isOwnAddress(const Address& address) const
{
    if (m_descriptor < 0 || address.port() != m_local.port())
        return false;
    const unsigned char* ip = address.ip();
    // The any-address reaches the host itself, whatever the socket is bound to.
    if ((ip[0] | ip[1] | ip[2] | ip[3]) == 0 || std::memcmp(ip, m_local.ip(), 4) == 0)
        return true;
    const unsigned char* bound = m_local.ip();
    // A socket bound to one IP is not reached through the host's others.
    if ((bound[0] | bound[1] | bound[2] | bound[3]) != 0)
        return false;
    // The whole 127 block is loopback, while the interface list holds only the addresses
    // configured.
    if (ip[0] == 127)
        return true;
    for (const auto& own : m_interfaces)
        if (std::memcmp(own.data(), ip, 4) == 0)
            return true;
    return false;
}

// Binds to the any-address with port 0, so the system chooses a free port. The peer is left
// without a destination until setPeerAddress or receiveFrom sets one.
bool UDPSocket::create(bool blocking)
{
    m_peer.makeEmpty();
    setFamily(m_peer);
    return open(m_peer, false, blocking);
}

bool UDPSocket::listen(const std::string& text, bool blocking)
{
    Address at;
    // Reuse is asked for only with a fixed port, so that a restarted server can bind it again; a
    // port chosen by the system needs none.
    if (!stringToAddress(text, at) || !open(at, at.port() != 0, blocking))
        return false;
    // A listening socket takes what everybody sends: a burst, a flood above
    // all, waits here for its reader rather than being lost. The system
    // caps the size at its own limit.
    const int bytes = c_listenBufferSize;
    ::setsockopt(m_descriptor, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    return true;
}

// Leaves address reuse off, so bind fails when another socket already holds the port.
bool UDPSocket::bindExclusive(const std::string& text, bool blocking)
{
    Address at;
    if (!stringToAddress(text, at))
        return false;
    return open(at, false, blocking);
}

// Does not connect at system level: datagrams from other senders still arrive. The peer is set
// after create, which empties it.
bool UDPSocket::connect(const Address& address, bool blocking)
{
    const bool ok = create(blocking);
    setPeerAddress(address);
    return ok;
}

// An empty host is accepted and means the any-address. A host name gives false without a lookup,
// and the address then holds just the family and port.
bool UDPSocket::stringToAddress(const std::string& text, Address& address) const
{
    const std::string name = splitAddressText(*this, text, address);
    if (name.empty())
        return true;
    in_addr dotted;
    if (::inet_aton(name.c_str(), &dotted) == 0)
        return false;
    std::memcpy(address.bytes + 4, &dotted, 4);
    return true;
}

float UDPSocket::getPacketDropRatio() const { return 1.0f - m_deliveryPercentage / 100.0f; }

void UDPSocket::setPacketDropRatio(float ratio)
{
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(ratio >= 0.0f))
        ratio = 0.0f;
    if (ratio > 1.0f)
        ratio = 1.0f;
    // Stored as the share that gets through: a ratio of 0.25 becomes 75 percent, and
    // getPacketDropRatio turns it back.
    m_deliveryPercentage = (1.0f - ratio) * 100.0f;
}

bool UDPSocket::getNonLocalInterfaceList(std::vector<Address>& addresses) const { return !addresses.empty(); }

bool UDPSocket::getLocalAddress(Address& address) const
{
    sockaddr_in s;
    socklen_t n = sizeof s;
    if (m_descriptor < 0 || ::getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&s), &n) != 0)
        return false;
    address = fromSockaddr(s);
    return true;
}

} // namespace kelv::network
