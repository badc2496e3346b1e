#include "net/NetServer.h"

#include <cstring>
#include <ctime>
#include <mutex>

#include "base/Debug.h"
#include "net/BitStream.h"
#include "net/NetServerThread.h"
#include "net/PacketHeader.h"
#include "net/SocketManager.h"
#include "net/UDPSocket.h"

namespace kelv::sarn::io {

using kelv::network::ISocket;
using Lock = std::lock_guard<Mutex>;

namespace {

// Address comparisons do not need a socket; one stateless helper serves.
const kelv::network::UDPSocket& addressTools()
{
    static const kelv::network::UDPSocket tools;
    return tools;
}

} // namespace

NetServer::NetServer(IClock& clock, kelv::network::ISocketManager* manager) : m_clock(clock), m_manager(manager)
{
    m_wallBase = static_cast<std::int64_t>(std::time(nullptr));
    m_wallClockBase = clock.now();
}

NetServer::~NetServer()
{
    endReceiveThread();
    delete m_socket;
}

IBase* NetServer::create(u32 iid, IBase* outer)
{
    if (outer)
        return nullptr;
    NetServer* server = new NetServer();
    IBase* itf = server->queryInterface(iid);
    if (!itf) {
        server->release();
        return nullptr;
    }
    return itf;
}

u32 NetServer::addRef() { return ++m_refCount; }

u32 NetServer::release()
{
    const u32 n = --m_refCount;
    if (n == 0)
        delete this;
    return n;
}

IBase* NetServer::queryInterface(u32 iid)
{
    if (iid == IID_IBase || iid == IID_INetServer)
        return this;
    return nullptr;
}

std::uint32_t NetServer::nowMs() const
{
    const double ms = (m_clock.now() - m_startTime) * 1000.0;
    return ms > 0 ? static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms)) : 0u;
}

std::int64_t NetServer::getWallTime() const
{
    return m_wallBase + static_cast<std::int64_t>(m_clock.now() - m_wallClockBase);
}

PResult NetServer::init(const std::string& address, unsigned int port, bool threaded)
{
    {
        Lock lock(m_connectionLock);
        if (!m_manager)
            m_manager = kelv::network::socketManager;
        if (!m_manager || !m_manager->init())
            return PRSocketFailed;
        m_startTime = m_clock.now();
        m_firstPass = true;
        const std::string text = formatString("%s:%d", address.c_str(), static_cast<int>(port));
        m_socket = m_manager->listen(text, false);
        if (!m_socket)
            return PRSocketFailed;
        m_serverAddress = text;
        m_port = port;
        m_receiveBuffer.reset(new (std::nothrow) unsigned char[c_maxDatagramSize + 1]);
        if (!m_receiveBuffer) {
            delete m_socket;
            m_socket = nullptr;
            return PRAllocFailed;
        }
        m_current.data = m_receiveBuffer.get();
        m_receivePosition = 0;
        m_freeIds.clear();
        for (int i = static_cast<int>(m_maxConnections) - 1; i >= 0; --i)
            m_freeIds.push_back(i);
        m_threaded = threaded;
        m_stop = false;
    }
    if (threaded && !startReceiveThread()) {
        shutDown();
        return PRFailed;
    }
    Lock lock(m_connectionLock);
    m_initialised = true;
    return PROk;
}

void NetServer::shutDown()
{
    {
        Lock lock(m_connectionLock);
        for (auto& c : m_connections)
            if (c.second->state == SWConnection::Accepted || c.second->state == SWConnection::Connected)
                closeConnectionLocked(c.first, PRDisconnect, "");
    }
    // Ending the thread sets the stop flag under the connection lock.
    endReceiveThread();
    Lock lock(m_connectionLock);
    m_receiveBuffer.reset();
    m_current.data = nullptr;
    delete m_socket;
    m_socket = nullptr;
    m_initialised = false;
}

bool NetServer::startReceiveThread()
{
    m_thread = new NetServerThread(*this);
    if (!m_thread->start("NetServerThread", 4)) {
        delete m_thread;
        m_thread = nullptr;
        return false;
    }
    return true;
}

void NetServer::endReceiveThread()
{
    if (!m_thread)
        return;
    {
        Lock lock(m_connectionLock);
        m_stop = true;
    }
    m_thread->stop();
    delete m_thread;
    m_thread = nullptr;
}

SWConnection* NetServer::find(int id) const
{
    auto it = m_connections.find(id);
    return it == m_connections.end() ? nullptr : it->second.get();
}

bool NetServer::isClosing(int id) const
{
    for (int c : m_closing)
        if (c == id)
            return true;
    return false;
}

PResult NetServer::bufferPacket(int id, const unsigned char* bytes, unsigned int size, unsigned int flags)
{
    Lock lock(m_connectionLock);
    SWConnection* c = find(id);
    if (!c)
        return PRInvalidParam;
    return c->addPacketToSendBuffer(bytes, size, flags);
}

PResult NetServer::bufferPacket(int id, BitStream* stream, unsigned int flags)
{
    if (!stream)
        return PRInvalidParam;
    return bufferPacket(id, stream->getBuffer(), stream->getByteSize(), flags);
}

PResult NetServer::send()
{
    Lock lock(m_connectionLock);
    if (!m_initialised)
        return PRFailed;
    for (auto& c : m_connections)
        c.second->send(m_socket);
    return PROk;
}

PResult NetServer::send(int id)
{
    Lock lock(m_connectionLock);
    SWConnection* c = find(id);
    if (!c)
        return PRFailed;
    c->send(m_socket);
    return PROk;
}

PResult NetServer::receive(int& id, unsigned char* buffer, unsigned int& size)
{
    Lock lock(m_connectionLock);
    for (auto it = m_connections.lower_bound(m_receivePosition); it != m_connections.end(); ++it) {
        const PResult r = it->second->getPacketFromRecvQueue(buffer, size);
        if (r != PRNoPacket) {
            m_receivePosition = it->first;
            id = it->first;
            return r;
        }
    }
    m_receivePosition = 0;
    return PRNoPacket;
}

PResult NetServer::update(int&)
{
    Lock lock(m_connectionLock);
    if (!m_initialised)
        return PRNoPacket;
    upkeepPass();
    return receivePass();
}

void NetServer::upkeepPass()
{
    const std::uint32_t now = nowMs();
    if (m_firstPass) {
        m_previousPass = now;
        m_firstPass = false;
    }
    for (auto& entry : m_connections) {
        SWConnection& c = *entry.second;
        if (now - c.lastPingTime > c_pingInterval) {
            unsigned char ping[c_pingRequestSize];
            std::memset(ping, 0, sizeof ping);
            PacketHeader::writeStart(ping, m_ownId, PTPingRequest);
            PingPacket fields;
            fields.time = now;
            fields.writeRequest(ping);
            if (m_socket)
                c.sendPingRequest(ping, m_socket);
            c.lastPingTime = now;
        }
        if ((c.state == SWConnection::Accepted || c.state == SWConnection::Connected) &&
            now - c.lastReceiveTime > m_timeOut) {
            if (c.state == SWConnection::Accepted)
                closeConnectionLocked(entry.first, PRTimeOut, "");
            else
                c.queueEvent(PRTimeOut);
        }
    }
    m_reconnectHold -= static_cast<std::int64_t>(now - m_previousPass);
    if (m_reconnectSlots > 0 && m_reconnectHold < 0)
        m_reconnectSlots = 0;
    if (!m_closing.empty()) {
        for (int id : m_closing) {
            m_connections.erase(id);
            m_freeIds.push_back(id);
        }
        m_closing.clear();
        m_receivePosition = 0;
    }
    m_previousPass = now;
}

PResult NetServer::receivePass()
{
    if (!m_socket || !m_receiveBuffer)
        return PRNoPacket;
    // Bounded, so a flood cannot keep the connection lock from the main thread.
    for (int i = 0; i < c_maxDatagramsPerPass; ++i) {
        const int n = m_socket->receiveFrom(m_receiveBuffer.get(), static_cast<int>(c_maxDatagramSize));
        if (n <= 0)
            break;
        handleDatagram(m_receiveBuffer.get(), static_cast<std::size_t>(n), m_socket->getPeerAddress());
    }
    return PRNoPacket;
}

void NetServer::handleDatagram(const unsigned char* data, std::size_t size, const ISocket::Address& from)
{
    if (size < c_headerSize || size > c_maxDatagramSize || !m_socket)
        return;
    m_current.data = const_cast<unsigned char*>(data);
    m_current.size = static_cast<std::uint32_t>(size);
    m_current.time = nowMs();
    m_current.result = PROk;
    const std::uint8_t type = PacketHeader::typeOf(data);
    if (type == PTServerInfoRequest) {
        m_socket->setPeerAddress(from);
        sendServerInfoLocked();
        return;
    }
    if (type == PTConnectRequest) {
        if (size == c_connectRequestSize)
            handleConnectRequest(data, from);
        return;
    }
    SWConnection* c = find(data[0]);
    if (!c || !addressTools().equalAddressAndPort(c->getPeerAddress(), from))
        return;
    const int id = data[0];
    const std::uint32_t now = m_current.time;
    c->lastReceiveTime = now;
    if (type == PTConnectAcceptAck) {
        if (size != c_connectAcceptAckSize)
            return;
        if (c->state == SWConnection::Accepted) {
            c->state = SWConnection::Connected;
            c->setConnectionId(id);
            c->lastReceiveTime = now;
            c->queueEvent(PRNewConnection);
        }
        return;
    }
    if (c->state == SWConnection::Accepted) {
        c->lastReceiveTime = now;
        sendAccept(id, from);
        return;
    }
    if (c->state != SWConnection::Connected)
        return;
    PacketHeader h;
    PacketHeader::read(data, size, h);
    switch (type) {
    case PTPingRequest: {
        PingPacket ping;
        if (!PingPacket::readRequest(data, size, ping))
            return;
        if (ping.sequenceValid)
            c->announceSequence(h.sequence);
        const bool acknowledged = c->confirmPacket(h.ackSequence, h.ackMask);
        unsigned char answer[c_pingResponseSize];
        std::memset(answer, 0, sizeof answer);
        PacketHeader::writeStart(answer, m_ownId, PTPingResponse);
        PingPacket fields;
        fields.time = ping.time;
        fields.ownTime = now;
        fields.writeResponse(answer);
        if (c->sendPingResponse(answer, m_socket) != PROk)
            c->queueEvent(PRSocketFailed);
        else if (!acknowledged)
            c->queueEvent(PRDisconnect);
        return;
    }
    case PTPingResponse: {
        PingPacket ping;
        if (!PingPacket::readResponse(data, size, ping))
            return;
        if (ping.sequenceValid)
            c->announceSequence(h.sequence);
        const bool acknowledged = c->confirmPacket(h.ackSequence, h.ackMask);
        c->recordRoundTrip(now - ping.time);
        if (!acknowledged)
            c->queueEvent(PRDisconnect);
        return;
    }
    case PTData: {
        // The length field must fit the datagram and the payload limit.
        const unsigned char* payload = nullptr;
        std::size_t length = 0;
        if (!readDataPayload(data, size, payload, length))
            return;
        c->handleDataPacket(m_current);
        return;
    }
    case PTDisconnect: {
        DisconnectPacket d;
        if (!DisconnectPacket::read(data, size, d))
            return;
        c->queueEvent(static_cast<PResult>(d.reason));
        c->queueEvent(PRDisconnect);
        return;
    }
    default:
        return;
    }
}

void NetServer::handleConnectRequest(const unsigned char* data, const ISocket::Address& from)
{
    const auto& tools = addressTools();
    if (m_addressBans.bansAddress(from.ip())) {
        sendRefusal(PRBanned, from);
        return;
    }
    ConnectRequestPacket request;
    ConnectRequestPacket::read(data, c_connectRequestSize, request);

    SWConnection* known = nullptr;
    int knownId = -1;
    for (auto& entry : m_connections) {
        // A closing connection is about to go; it is not taken back.
        if (tools.equalAddressAndPort(entry.second->getPeerAddress(), from) && !isClosing(entry.first)) {
            known = entry.second.get();
            knownId = entry.first;
            break;
        }
    }

    const bool passwordGood = m_password.empty() || request.password == m_password;
    const bool reservedGood = m_reservedPassword.empty() || request.password == m_reservedPassword;
    const bool reservedConfigured = m_reservedSlots > 0;
    if (!reservedConfigured) {
        if (!passwordGood) {
            sendRefusal(PRInvalidPassword, from);
            return;
        }
    } else if (!passwordGood && !(reservedGood && !m_reservedPassword.empty())) {
        // An empty reserved-slot password never lifts the game password.
        sendRefusal(PRInvalidReservedPassword, from);
        return;
    }

    PResult version = PROk;
    if (request.protocol == c_protocolNumber) {
        if (request.version < m_version)
            version = PRVersionTooOld;
        else if (request.version > m_version)
            version = PRVersionTooNew;
    } else {
        version = request.protocol < c_protocolNumber ? PRVersionTooOld : PRVersionTooNew;
    }
    if (version != PROk) {
        sendRefusal(version, from);
        return;
    }

    const std::uint32_t now = nowMs();
    if (known) {
        known->state = SWConnection::Accepted;
        known->lastReceiveTime = now;
        sendAccept(knownId, from);
        return;
    }

    const int n = static_cast<int>(m_connections.size());
    const int maxConnections = static_cast<int>(m_maxConnections);
    const bool takesReserved = reservedConfigured && reservedGood;
    if (takesReserved)
        --m_freeReservedSlots;
    auto giveBack = [&]() {
        if (takesReserved)
            ++m_freeReservedSlots;
    };
    if (reservedConfigured && !reservedGood && n + m_reconnectSlots + m_freeReservedSlots >= maxConnections) {
        sendRefusal(m_freeReservedSlots > 0 ? PRInvalidReservedPassword : PRServerIsFull, from);
        return;
    }
    if (m_reconnectSlots > 0) {
        unsigned char expected[4] = {0, 0, 0, 0};
        std::memcpy(expected, m_reconnectPassword.data(), m_reconnectPassword.size() < 4 ? m_reconnectPassword.size() : 4);
        if (m_reconnectPassword.empty() || std::memcmp(expected, request.reconnectPassword, 4) == 0) {
            --m_reconnectSlots;
        } else if (m_reconnectSlots + n + m_freeReservedSlots >= maxConnections) {
            giveBack();
            sendRefusal(PRServerIsFull, from);
            return;
        }
    }
    if (n >= maxConnections) {
        giveBack();
        sendRefusal(PRServerIsFull, from);
        return;
    }
    if (m_freeIds.empty()) {
        giveBack();
        return;
    }
    const int id = m_freeIds.back();
    m_freeIds.pop_back();
    std::unique_ptr<SWConnection> c(new (std::nothrow) SWConnection(m_clock));
    if (!c) {
        m_freeIds.push_back(id);
        giveBack();
        return;
    }
    c->state = SWConnection::Accepted;
    c->setPeerAddress(from);
    c->lastReceiveTime = now;
    c->holdsReservedSlot = takesReserved;
    m_connections[id] = std::move(c);
    sendAccept(id, from);
}

void NetServer::sendControl(const unsigned char* data, std::size_t size, const ISocket::Address& to)
{
    if (!m_socket)
        return;
    m_socket->setPeerAddress(to);
    m_socket->send(data, static_cast<int>(size));
}

void NetServer::sendAccept(int id, const ISocket::Address& to)
{
    unsigned char d[c_connectAcceptSize];
    ConnectAcceptPacket accept;
    accept.connectionId = static_cast<std::uint8_t>(id);
    accept.time = nowMs();
    accept.write(d);
    d[0] = m_ownId;
    sendControl(d, sizeof d, to);
}

void NetServer::sendRefusal(PResult code, const ISocket::Address& to)
{
    unsigned char d[c_connectDeniedSize];
    ConnectDeniedPacket denied;
    denied.code = code;
    denied.write(d);
    d[0] = m_ownId;
    sendControl(d, sizeof d, to);
}

PResult NetServer::closeConnection(int id, std::uint32_t reason, const std::string& text)
{
    Lock lock(m_connectionLock);
    return closeConnectionLocked(id, reason, text);
}

PResult NetServer::closeConnectionLocked(int id, std::uint32_t reason, const std::string& text)
{
    SWConnection* c = find(id);
    if (!c || isClosing(id))
        return PRFailed;
    if (c->holdsReservedSlot && m_freeReservedSlots < m_reservedSlots)
        ++m_freeReservedSlots;
    unsigned char d[c_disconnectSize];
    DisconnectPacket packet;
    packet.connectionId = m_ownId;
    packet.reason = reason;
    packet.text = text;
    packet.write(d);
    for (int i = 0; i < 3; ++i)
        sendControl(d, sizeof d, c->getPeerAddress());
    m_closing.push_back(id);
    return PROk;
}

PResult NetServer::sendServerInfo()
{
    Lock lock(m_connectionLock);
    return sendServerInfoLocked();
}

PResult NetServer::sendServerInfoLocked()
{
    if (!m_socket)
        return PRSocketFailed;
    unsigned char d[c_serverInfoSize];
    ServerInfoPacket info;
    info.name = m_name;
    info.write(d);
    return m_socket->send(d, sizeof d) ? PROk : PRSocketFailed;
}

void NetServer::setConnectionTimeOut(std::uint32_t ms)
{
    Lock lock(m_connectionLock);
    m_timeOut = ms;
}

std::uint32_t NetServer::getConnectionTimeOut() const
{
    Lock lock(m_connectionLock);
    return m_timeOut;
}

void NetServer::setVersion(std::uint32_t version)
{
    Lock lock(m_connectionLock);
    m_version = version;
}

std::uint32_t NetServer::getVersion() const
{
    Lock lock(m_connectionLock);
    return m_version;
}

bool NetServer::setPassword(const std::string& password)
{
    if (password.size() > 32)
        return false;
    Lock lock(m_connectionLock);
    m_password = password;
    return true;
}

bool NetServer::setReconnectPassword(const std::string& password, int slots)
{
    if (password.size() > 4)
        return false;
    Lock lock(m_connectionLock);
    m_reconnectPassword = password;
    m_reconnectSlots = slots;
    m_reconnectHold = c_reconnectHoldTime;
    return true;
}

bool NetServer::setReservedPassword(const std::string& password, int slots)
{
    if (password.size() > 32)
        return false;
    Lock lock(m_connectionLock);
    m_reservedPassword = password;
    m_reservedSlots = slots;
    m_freeReservedSlots = slots;
    return true;
}

std::string NetServer::getPassword() const
{
    Lock lock(m_connectionLock);
    return m_password;
}

void NetServer::setMaxNumberOfConnections(unsigned int n)
{
    if (n > c_maxConnectionsLimit)
        return;
    Lock lock(m_connectionLock);
    m_maxConnections = n;
}

unsigned int NetServer::getMaxNumberOfConnections() const
{
    Lock lock(m_connectionLock);
    return m_maxConnections;
}

bool NetServer::addAddressToBanList(const std::string& address, const std::string& time)
{
    // Resolved here, on the caller's thread and outside the lock, so that the
    // receive thread never waits on a resolver; a text that names no address
    // is not handed to the resolver at all.
    BanInfo info;
    ISocket::Address resolved;
    if (!BanList::acceptsText(BanList::Addresses, address) ||
        addressTools().nameToAddress(address, resolved, nullptr) != 0)
        return false;
    info.resolved = true;
    std::memcpy(info.ip, resolved.ip(), 4);
    Lock lock(m_connectionLock);
    return m_addressBans.add(address, time, getWallTime(), info);
}

bool NetServer::removeAddressFromBanList(const std::string& address)
{
    Lock lock(m_connectionLock);
    return m_addressBans.remove(address);
}

void NetServer::clearBanList()
{
    Lock lock(m_connectionLock);
    m_addressBans.clear();
    m_keyBans.clear();
}

bool NetServer::getBanList(std::vector<std::string>& lines, bool forDisplay)
{
    Lock lock(m_connectionLock);
    lines.clear();
    const std::int64_t now = getWallTime();
    m_addressBans.list(lines, forDisplay, "IP: ", "", now);
    m_keyBans.list(lines, forDisplay, "Key: ", "key:", now);
    return true;
}

bool NetServer::updateBanList(float)
{
    Lock lock(m_connectionLock);
    const std::int64_t now = getWallTime();
    m_addressBans.sweep(now);
    m_keyBans.sweep(now);
    return true;
}

bool NetServer::addKeyToBanList(const std::string& key, const std::string& time)
{
    Lock lock(m_connectionLock);
    return m_keyBans.add(key, time, getWallTime());
}

bool NetServer::removeKeyFromBanList(const std::string& key)
{
    Lock lock(m_connectionLock);
    return m_keyBans.remove(key);
}

bool NetServer::isKeyBanned(const std::string& key) const
{
    Lock lock(m_connectionLock);
    return m_keyBans.contains(key);
}

bool NetServer::getPacketDeliveryStatus(int id, bool& delivered)
{
    Lock lock(m_connectionLock);
    SWConnection* c = find(id);
    return c && c->getPacketDeliveryStatus(delivered);
}

int NetServer::getNumberOfConnections() const
{
    Lock lock(m_connectionLock);
    return static_cast<int>(m_connections.size());
}

std::uint32_t NetServer::getTime() const { return nowMs(); }

float NetServer::getPacketDropRatio() const
{
    Lock lock(m_connectionLock);
    auto* s = dynamic_cast<kelv::network::UDPSocket*>(m_socket);
    return s ? s->getPacketDropRatio() : 0.0f;
}

void NetServer::setPacketDropRatio(float ratio)
{
    Lock lock(m_connectionLock);
    if (auto* s = dynamic_cast<kelv::network::UDPSocket*>(m_socket))
        s->setPacketDropRatio(ratio);
}

void NetServer::setStatsGatheringEnabled(int id, bool on)
{
    Lock lock(m_connectionLock);
    if (SWConnection* c = find(id))
        c->setStatsEnabled(on);
}

bool NetServer::getStatsGatheringEnabled(int id) const
{
    Lock lock(m_connectionLock);
    SWConnection* c = find(id);
    return c && c->getStatsEnabled();
}

bool NetServer::getConnectionStatus(int id, ConnectionStatus& status) const
{
    Lock lock(m_connectionLock);
    SWConnection* c = find(id);
    CONNSTATSENTRY e;
    if (!c || !c->getConnectionStats(e))
        return false;
    status.bytesSentPerSecond = e.bytesSent;
    status.bytesReceivedPerSecond = e.bytesReceived;
    status.packetsSentPerSecond = e.packetsSent;
    status.packetsReceivedPerSecond = e.packetsReceived;
    status.outgoingLostPerSecond = e.outgoingLost;
    status.incomingLostPerSecond = e.incomingLost;
    status.averagePing = e.roundTripTime;
    return true;
}

bool NetServer::getPing(int id, int& ms) const
{
    Lock lock(m_connectionLock);
    SWConnection* c = find(id);
    if (!c)
        return false;
    ms = static_cast<int>(c->getLastRoundTrip());
    return true;
}

bool NetServer::getConnectionIp(int id, std::string& text) const
{
    Lock lock(m_connectionLock);
    SWConnection* c = find(id);
    if (!c)
        return false;
    return addressTools().addressToString(c->getPeerAddress(), text);
}

std::uint32_t NetServer::getChallengeIp(int id) const
{
    const auto& tools = addressTools();
    if (id == -1) {
        // Resolved outside the lock: a host name must not hold up the receive thread.
        std::string text;
        {
            Lock lock(m_connectionLock);
            text = m_serverAddress;
        }
        ISocket::Address a;
        if (tools.nameToAddress(text, a, nullptr) != 0)
            return 0;
        return tools.getChallengeIp(a);
    }
    Lock lock(m_connectionLock);
    SWConnection* c = find(id);
    return c ? tools.getChallengeIp(c->getPeerAddress()) : 0u;
}

std::string NetServer::getServerAddress() const
{
    std::string text;
    {
        Lock lock(m_connectionLock);
        if (!m_socket)
            return std::string();
        text = m_serverAddress;
    }
    const auto& tools = addressTools();
    std::string host;
    std::uint16_t port = 0;
    tools.stringToNameAndPort(text, host, port);
    ISocket::Address a;
    if (tools.nameToAddress(host, a, nullptr) != 0)
        return std::string();
    std::string dotted;
    tools.addressToString(a, dotted);
    return dotted.substr(0, dotted.rfind(':'));
}

void NetServer::setName(const std::string& name)
{
    Lock lock(m_connectionLock);
    m_name = name;
}

std::string NetServer::getName() const
{
    Lock lock(m_connectionLock);
    return m_name;
}

unsigned int NetServer::getBoundPort() const
{
    Lock lock(m_connectionLock);
    ISocket::Address a;
    auto* s = dynamic_cast<kelv::network::UDPSocket*>(m_socket);
    return s && s->getLocalAddress(a) ? a.port() : 0u;
}

} // namespace kelv::sarn::io
