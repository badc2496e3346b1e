/*
 * Runs the server end of a datagram protocol: it admits peers, keeps their connections under small
 * integer ids and hands the caller the packets and events they queue. Datagrams pass in batches
 * through handleBatch and handleReceived to handleCurrent, which gives them to an established
 * connection or to the pool of half-open requests. A connect request takes no id; a connection is
 * made in admitHalfOpen, once the peer has acknowledged its accept. Closing has two steps, a mark
 * in m_closing and the removal in the next upkeepPass. The connection lock guards these tables,
 * and update does nothing until init has succeeded.
 */
#include "net/NetServer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ctime>
#include <new>

#include "base/Debug.h"
#include "net/BitStream.h"
#include "net/NetServerThread.h"
#include "net/PacketHeader.h"
#include "net/SocketManager.h"
#include "net/UDPSocket.h"

namespace kelv::sarn::io {

using kelv::network::ISocket;

namespace {

// Address comparisons do not need a socket; one stateless helper serves.
const kelv::network::UDPSocket& addressTools()
{
    static const kelv::network::UDPSocket tools;
    return tools;
}

// The pool holds what the budgets let in over a second and more, so even its
// oldest entry has had that long to be acknowledged before it gives way.
static_assert(HalfOpenPool::c_capacity >= (NetServer::c_acceptsPerSecond + NetServer::c_repeatAcceptsPerSecond) * 11 / 10,
              "a second of accepts and the saved-up tenth");

// The port counts too: two peers that share one IPv4 address but use different ports are different
// peers.
bool sameAddressAndPort(const ISocket::Address& a, const ISocket::Address& b)
{
    // Port and IPv4 address lie together in bytes 2 to 7.
    return std::memcmp(a.bytes + 2, b.bytes + 2, 6) == 0;
}

} // namespace

// Every public operation holds the connection lock through one of these. It
// counts itself as waiting until it has the lock, so that the receive thread
// lets it in however fast datagrams arrive.
class NetServer::CallerLock {
public:
    // The count goes up before the lock is asked for and comes down once it is held, so
    // lockAfterCallers can see a caller for the whole wait. The notify wakes a thread that sleeps
    // there on the old count.
    explicit CallerLock(const NetServer& server) : m_server(server)
    {
        m_server.m_callersWaiting.fetch_add(1);
        m_server.m_connectionLock.lock();
        m_server.m_callersWaiting.fetch_sub(1);
        m_server.m_callersWaiting.notify_all();
    }
    ~CallerLock() { m_server.m_connectionLock.unlock(); }
    CallerLock(const CallerLock&) = delete;
    CallerLock& operator=(const CallerLock&) = delete;

private:
    const NetServer& m_server;
};

// A single slot that could not be had leaves the batch invalid: read then answers 0 without
// touching the socket, and init gives up with PRAllocFailed.
DatagramBatch::DatagramBatch()
{
    for (ISocket::Received& d : m_datagrams) {
        d.data = newPacketSlot();
        d.capacity = static_cast<std::uint32_t>(c_maxDatagramSize);
        m_valid = m_valid && d.data;
    }
}

// These need not be the slots of the constructor, since handleReceived writes m_current.data back
// into the datagram. The batch frees whichever slots it holds at the end.
DatagramBatch::~DatagramBatch()
{
    for (ISocket::Received& d : m_datagrams)
        deletePacketSlot(d.data);
}

int DatagramBatch::read(ISocket& socket) { return m_valid ? socket.receiveBatch(m_datagrams.data(), c_capacity) : 0; }

NetServer::NetServer(const Services& services)
    : m_services(services), m_clock(services.clock ? *services.clock : systemClock())
{
    // One wall-clock reading is paired with one of m_clock, and getWallTime works from m_clock
    // alone after that: a base of 1000 and 5.7 seconds gone by give 1005.
    m_wallBase = static_cast<std::int64_t>(std::time(nullptr));
    m_wallClockBase = m_clock.now();
}

// The thread works on this object, so it has to end before the members are destroyed.
NetServer::~NetServer() { endReceiveThread(); }

IBase* NetServer::create(u32 iid, IBase* outer)
{
    if (outer)
        return nullptr;
    NetServer* server = new NetServer(Services::current());
    // queryInterface adds no reference here, so the pointer handed out carries just the count the
    // object was constructed with.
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
    // The count is kept in a local because m_refCount is gone once the object has deleted itself.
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

// Milliseconds on m_clock since init. The value goes through 64 bits so that it wraps at 2^32,
// after about 49 days, where a direct conversion from double would be undefined. Time differences
// are taken by unsigned subtraction, which survives the wrap: 5 - 4294967290 gives 11.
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
        Lock lock(*this);
        if (!m_manager)
            m_manager = m_services.socketManager;
        if (!m_manager || !m_manager->init())
            return PRSocketFailed;
        m_startTime = m_clock.now();
        m_firstPass = true;
        m_firstWalk = true;
        const std::string text = formatString("%s:%d", address.c_str(), static_cast<int>(port));
        m_socket.reset(m_manager->listen(text, false));
        if (!m_socket)
            return PRSocketFailed;
        m_serverAddress = text;
        m_port = port;
        // Without its slots the server could receive nothing, so on failure the new socket is
        // given up again as well.
        m_batch.reset(new (std::nothrow) DatagramBatch);
        if (!m_batch || !m_batch->isValid()) {
            m_batch.reset();
            m_socket.reset();
            return PRAllocFailed;
        }
        m_receivePosition = 0;
        m_halfOpen.clear();
        m_queuedCount = 0;
        m_acceptBudget.reset();
        m_repeatBudget.reset();
        m_history.clear();
        m_freeIds.clear();
        // Pushed from high to low: with maxConnections 4 the list reads 3, 2, 1, 0. Ids of closed
        // connections are later appended at the end.
        for (int i = static_cast<int>(m_rules.maxConnections) - 1; i >= 0; --i)
            m_freeIds.push_back(i);
        m_threaded = threaded;
        m_stop = false;
    }
    // The block above has released the lock by now, since shutDown and endReceiveThread take it
    // themselves.
    if (threaded && !startReceiveThread()) {
        shutDown();
        return PRFailed;
    }
    Lock lock(*this);
    // Set last, so that update and the send to all connections refuse to work for a server whose
    // thread did not start.
    m_initialised = true;
    return PROk;
}

// The order matters: the disconnects need the open socket, and the socket may go only after the
// thread that waits on it has ended. The lock is free in between because endReceiveThread takes
// it.
void NetServer::shutDown()
{
    {
        Lock lock(*this);
        for (auto& c : m_connections)
            if (c.second->state == SWConnection::Accepted || c.second->state == SWConnection::Connected)
                closeConnectionLocked(c.first, PRDisconnect, "");
    }
    // Ending the thread sets the stop flag under the connection lock.
    endReceiveThread();
    Lock lock(*this);
    m_halfOpen.clear();
    m_batch.reset();
    // It may still point to a slot that the batch owned and has just freed.
    m_current.data = nullptr;
    m_socket.reset();
    m_initialised = false;
}

// Each failure drops the thread object again, so a non-null m_thread stands for a started thread;
// endReceiveThread relies on that.
bool NetServer::startReceiveThread()
{
    m_thread.reset(new (std::nothrow) NetServerThread(*this));
    if (!m_thread || !m_thread->isReady() || !m_thread->start("NetServerThread", 4)) {
        m_thread.reset();
        return false;
    }
    return true;
}

// The flag is set before the wake, or a woken thread could find no reason to stop and wait again.
// stop() is called without the lock, so that a thread which needs the lock to finish can get it.
// With no thread this does nothing, so shutDown and the destructor can both call it.
void NetServer::endReceiveThread()
{
    if (!m_thread)
        return;
    {
        Lock lock(*this);
        m_stop = true;
    }
    wakeReceiveThread();
    m_thread->stop();
    m_thread.reset();
}

void NetServer::wakeReceiveThread()
{
    // The thread sees the stop once its wait for datagrams ends, which could
    // otherwise take the whole receive wait: an empty datagram to the
    // socket's own address, which no handling reads, ends it now.
    ISocket::Address self;
    if (!m_socket || !m_socket->getLocalAddress(self))
        return;
    const unsigned char* ip = self.ip();
    // A socket bound to all interfaces reports the all-zero address, which is no proper
    // destination; loopback reaches it from the same machine.
    if (ip[0] == 0 && ip[1] == 0 && ip[2] == 0 && ip[3] == 0)
        self.setIpv4(127, 0, 0, 1);
    static const unsigned char c_nothing = 0;
    const ISocket::Outgoing wake{&c_nothing, 0, self};
    m_socket->sendBatch(&wake, 1);
}

// Lets every waiting public call go first, then takes the lock. The atomic wait sleeps while the
// count equals the value passed, so the count is loaded anew each round: with 2 callers, one gets
// in, the count falls to 1 and the loop waits on 1. A caller that comes after the last load
// competes for the lock in the ordinary way.
void NetServer::lockAfterCallers()
{
    for (int waiting = m_callersWaiting.load(); waiting > 0; waiting = m_callersWaiting.load())
        m_callersWaiting.wait(waiting);
    m_connectionLock.lock();
}

// Null for a negative id, one beyond the table and one not in use, so callers need no range check
// of their own. A closing connection is still found until upkeepPass removes it. The caller must
// hold the lock.
SWConnection* NetServer::find(int id) const
{
    return id >= 0 && id < static_cast<int>(c_maxConnectionsLimit) ? m_byId[static_cast<std::size_t>(id)] : nullptr;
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
    Lock lock(*this);
    SWConnection* c = find(id);
    if (!c)
        return PRInvalidParam;
    // No socket is involved yet; the send functions bring the connection and the socket together.
    return c->addPacketToSendBuffer(bytes, size, flags);
}

PResult NetServer::bufferPacket(int id, BitStream* stream, unsigned int flags)
{
    if (!stream)
        return PRInvalidParam;
    // Read only: the stream need not clear its whole buffer for the next packet.
    const BitStream& packet = *stream;
    // The other overload takes the lock, so it must not be held here already.
    return bufferPacket(id, packet.getBuffer(), packet.getByteSize(), flags);
}

PResult NetServer::send()
{
    Lock lock(*this);
    if (!m_initialised)
        return PRFailed;
    for (auto& c : m_connections)
        c.second->send(m_socket.get());
    return PROk;
}

PResult NetServer::send(int id)
{
    Lock lock(*this);
    SWConnection* c = find(id);
    if (!c)
        return PRFailed;
    c->send(m_socket.get());
    return PROk;
}

PResult NetServer::send(const std::vector<int>& ids)
{
    Lock lock(*this);
    if (!m_socket)
        return PRFailed;
    // The datagrams of all the listed connections leave in one batch. clear() keeps the vector's
    // storage for the next call, and an id without a connection is passed over.
    m_sendBatch.clear();
    for (int id : ids)
        if (SWConnection* c = find(id))
            c->takeSendable(m_sendBatch);
    m_socket->sendBatch(m_sendBatch.data(), static_cast<int>(m_sendBatch.size()));
    return PROk;
}

// The search goes on from m_receivePosition, so one connection is emptied before the next id gets
// its turn. It does not go round: packets that arrive meanwhile for lower ids wait until a call
// has answered PRNoPacket and set the position back to 0.
PResult NetServer::receive(int& id, unsigned char* buffer, unsigned int& size)
{
    Lock lock(*this);
    // In id order, only the connections that have queued anything since
    // they were last found empty: each connection looked at is a miss in the
    // cache, and a frame reads several packets.
    for (std::size_t at = static_cast<std::size_t>(std::max(m_receivePosition, 0)); at < c_maxConnectionsLimit;) {
        // Each id has one bit, and the shift brings the bit of the current id to the bottom. For
        // at = 70 that is word 1 shifted by 6: a remainder of binary 1000 has three trailing zeros
        // and leads to id 73, a remainder of 0 leads on to id 128.
        const std::uint64_t left = m_receiveQueued[at / 64] >> (at % 64);
        if (left == 0) {
            at = (at / 64 + 1) * 64;
            continue;
        }
        at += static_cast<std::size_t>(std::countr_zero(left));
        SWConnection* c = m_byId[at];
        const PResult r = c ? c->getPacketFromRecvQueue(buffer, size) : PRNoPacket;
        // Events and errors end the search just as payloads do. The position stays on this id, so
        // the next call asks the same connection again.
        if (r != PRNoPacket) {
            m_receivePosition = static_cast<int>(at);
            id = static_cast<int>(at);
            return r;
        }
        // The connection was given this word and bit by admitHalfOpen, so the flag can come back
        // when it queues something new.
        m_receiveQueued[at / 64] &= ~(std::uint64_t{1} << (at % 64));
        ++at;
    }
    m_receivePosition = 0;
    return PRNoPacket;
}

// Answers PRNoPacket in every case: what a pass brings in is queued on the connections and fetched
// with receive. Upkeep runs first, so ids closed since the last pass are gone before new datagrams
// are handled.
PResult NetServer::update(int&)
{
    Lock lock(*this);
    if (!m_initialised)
        return PRNoPacket;
    upkeepPass();
    return receivePass();
}

void NetServer::upkeepPass()
{
    const std::uint32_t now = nowMs();
    // The first pass has no predecessor; without this, the time since some stale m_previousPass
    // would be taken off m_reconnectHold below.
    if (m_firstPass) {
        m_previousPass = now;
        m_firstPass = false;
    }
    // The walk over every connection is due every few milliseconds, not
    // after each of the many batches a busy socket brings.
    const bool walk = m_firstWalk || now - m_lastWalk >= c_walkInterval;
    if (walk) {
        m_firstWalk = false;
        m_lastWalk = now;
    }
    for (auto& entry : m_connections) {
        if (!walk)
            break;
        SWConnection& c = *entry.second;
        if (now - c.lastPingTime > c_pingInterval) {
            unsigned char ping[c_pingRequestSize];
            // Bytes that neither of the two writers sets go out as zero and not as leftover stack
            // contents.
            std::memset(ping, 0, sizeof ping);
            PacketHeader::writeStart(ping, m_ownId, PTPingRequest);
            PingPacket fields;
            fields.time = now;
            fields.writeRequest(ping);
            if (m_socket)
                c.sendPingRequest(ping, m_socket.get());
            // Set whether or not the ping could be sent, so the next try comes a full interval
            // later.
            c.lastPingTime = now;
        }
        // The time-out is only reported. Nothing here closes the connection; that is left to a
        // call of closeConnection.
        if (c.state == SWConnection::Connected && now - c.lastReceiveTime > m_timeOut)
            c.queueEvent(PRTimeOut);
    }
    // A forged source would never answer a disconnect, so waiting requests
    // go without one.
    m_halfOpen.expire(now, c_halfOpenTime, m_timeOut);
    // The hold shrinks by the length of each pass: 20 ms left and a pass of 30 give -10, and the
    // unused reconnect slots lapse. setReconnectPassword starts it afresh.
    m_reconnectHold -= static_cast<std::int64_t>(now - m_previousPass);
    if (m_reconnectSlots > 0 && m_reconnectHold < 0)
        m_reconnectSlots = 0;
    // Connections are destroyed here and not in closeConnectionLocked, because shutDown calls that
    // function while it iterates over m_connections and an erase would invalidate its iterator.
    if (!m_closing.empty()) {
        for (int id : m_closing) {
            // All tables indexed by the id are cleared before it returns to m_freeIds, so its next
            // owner inherits no pointer, flag or peer key. For id 70 the flag is bit 6 of word 1.
            m_connections.erase(id);
            m_byId[static_cast<std::size_t>(id)] = nullptr;
            m_receiveQueued[static_cast<std::size_t>(id) / 64] &= ~(std::uint64_t{1} << (id % 64));
            m_peerKeys[static_cast<std::size_t>(id)] = 0;
            m_freeIds.push_back(id);
        }
        m_closing.clear();
        m_receivePosition = 0;
    }
    m_previousPass = now;
}

PResult NetServer::receivePass()
{
    if (!m_socket || !m_batch)
        return PRNoPacket;
    for (int i = 0; i < c_batchesPerPass; ++i) {
        const int n = m_batch->read(*m_socket);
        handleBatch(*m_batch, n);
        // A batch that is not full means the socket has nothing more for now. c_batchesPerPass
        // limits the pass when the socket stays busy, so that upkeep gets its turn.
        if (n < DatagramBatch::c_capacity)
            break;
    }
    return PRNoPacket;
}

void NetServer::handleBatch(DatagramBatch& batch, int count)
{
    if (count <= 0)
        return;
    // One clock reading serves the whole batch.
    const std::uint32_t now = nowMs();
    // A flood of connect requests comes from a new source each datagram, and
    // each misses the cache in the admission tables: their slots are loaded
    // a few datagrams ahead.
    constexpr int c_ahead = 8;
    const auto prefetch = [this, &batch](int i) {
        const ISocket::Received& d = batch[i];
        // The size is compared first, so the type is not read from a datagram too short to have
        // one.
        if (d.size == c_connectRequestSize && PacketHeader::typeOf(d.data) == PTConnectRequest) {
            m_halfOpen.prefetch(d.from);
            m_history.prefetch(d.from);
        }
    };
    // The first eight are loaded up front; after that, handling datagram i loads i + 8, so each is
    // prepared once: 0 brings in 8, 1 brings in 9.
    for (int i = 0; i < std::min(c_ahead, count); ++i)
        prefetch(i);
    for (int i = 0; i < count; ++i) {
        if (i + c_ahead < count)
            prefetch(i + c_ahead);
        handleReceived(batch[i], now);
    }
    // Answers queued during the batch leave together now and do not wait for the next one.
    flushControl();
}

void NetServer::handleDatagram(const unsigned char* data, std::size_t size, const ISocket::Address& from)
{
    // A datagram over the maximum would have been cut by the socket.
    if (!m_batch || size > c_maxDatagramSize)
        return;
    // Handling may exchange the slot it works on, so the bytes are copied into a slot of m_batch
    // and the caller's buffer is not handed on. This function takes no lock itself.
    ISocket::Received& scratch = (*m_batch)[0];
    // An empty datagram may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size)
        std::memcpy(scratch.data, data, size);
    scratch.size = static_cast<std::uint32_t>(size);
    scratch.truncated = false;
    scratch.from = from;
    handleReceived(scratch, nowMs());
    flushControl();
}

void NetServer::handleReceived(ISocket::Received& datagram, std::uint32_t now)
{
    // handleCurrent relies on this test: it reads the id and type and uses m_socket without
    // checking again.
    if (datagram.truncated || datagram.size < c_headerSize || datagram.size > c_maxDatagramSize || !m_socket)
        return;
    m_current.data = datagram.data;
    m_current.size = datagram.size;
    m_current.offset = 0;
    m_current.time = now;
    m_current.result = PROk;
    handleCurrent(datagram.from);
    // takeDataPacket is handed m_current and may leave another slot in it. The batch takes back
    // whichever slot is there now, so that each slot keeps exactly one owner.
    datagram.data = m_current.data;
}

void NetServer::handleCurrent(const ISocket::Address& from)
{
    const unsigned char* data = m_current.data;
    const std::size_t size = m_current.size;
    const std::uint32_t now = m_current.time;
    const std::uint8_t type = PacketHeader::typeOf(data);
    // Types that need no connection are settled here, before the first byte is taken for a
    // connection id.
    switch (type) {
    case PTConnectAccept:
    case PTConnectDenied:
    case PTServerInfo:
        // Only a server sends these; answering them lets two servers, or a
        // server and its own forged address, keep each other busy.
        return;
    case PTServerInfoRequest:
        // The address test comes first, so the server's own datagrams use up nothing of the answer
        // limit.
        if (m_socket->isOwnAddress(from) || !m_answers.allow(from.ip(), now))
            return;
        // sendServerInfoLocked names no destination and sends to the peer last set on the socket,
        // so this has to come directly before it.
        m_socket->setPeerAddress(from);
        sendServerInfoLocked();
        return;
    case PTConnectRequest:
        if (size == c_connectRequestSize && !m_socket->isOwnAddress(from))
            handleConnectRequest(data, from);
        return;
    default:
        break;
    }
    // The first byte is the id the sender claims, and it counts only together with the address and
    // port stored for that connection. Other datagrams may still belong to a half-open request.
    SWConnection* c = find(data[0]);
    if (!c || !sameAddressAndPort(c->getPeerAddress(), from)) {
        handleHalfOpen(type, size, data[0], from);
        return;
    }
    // Once the peer has said goodbye, later datagrams neither queue anything nor count as a sign
    // of life.
    if (c->peerDisconnected)
        return;
    // Any datagram from the right address holds off the time-out, even one whose contents are
    // rejected further down.
    c->lastReceiveTime = now;
    // An acknowledgement of an established connection is ignored.
    if (type == PTConnectAcceptAck || c->state != SWConnection::Connected)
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
        // The peer's own time goes back to it unchanged, so it can measure the round trip on its
        // clock alone, as the response case below does with now - ping.time. The two clocks need
        // not agree.
        fields.time = ping.time;
        fields.ownTime = now;
        fields.writeResponse(answer);
        // At most one event comes of this: a failed send is reported in place of an
        // acknowledgement that confirmPacket rejected.
        if (c->sendPingResponse(answer, m_socket.get()) != PROk)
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
        // Only the verdict is used here; takeDataPacket works from m_current, through which the
        // slot itself can change hands.
        if (!readDataPayload(data, size, payload, length))
            return;
        c->takeDataPacket(m_current);
        return;
    }
    case PTDisconnect: {
        DisconnectPacket d;
        if (!DisconnectPacket::read(data, size, d))
            return;
        // Any other code would pass for a payload, a new connection or the
        // end of the queue.
        if (isDisconnectReason(d.reason))
            c->queueEvent(static_cast<PResult>(d.reason));
        // Queued whatever the reason was, and after it, so the end of the connection is reported
        // even for a code that is not passed on.
        c->queueEvent(PRDisconnect);
        // From here on isKnownPeer passes over this connection, so the peer can ask to connect
        // again before the old id has been closed.
        c->peerDisconnected = true;
        return;
    }
    default:
        return;
    }
}

// The fields known and waitingFromAddress are left as constructed: handleConnectRequest fills them
// for a new request, while admitHalfOpen decides without them. Closing connections still count in
// connections until upkeepPass removes them.
AdmissionState NetServer::admissionState(const ISocket::Address& from) const
{
    AdmissionState state;
    state.banned = m_addressBans.bansAddress(from.ip());
    state.connections = static_cast<int>(m_connections.size());
    state.reconnectSlots = m_reconnectSlots;
    state.freeReservedSlots = m_freeReservedSlots;
    state.freeId = !m_freeIds.empty();
    return state;
}

// The keys are compared first and a connection is touched only on a match. A freed id has key 0
// and a null entry in m_byId, so it cannot count as a peer.
bool NetServer::isKnownPeer(const ISocket::Address& from) const
{
    const std::uint64_t key = peerKeyOf(from);
    for (std::size_t id = 0; id < m_peerKeys.size(); ++id) {
        if (m_peerKeys[id] != key)
            continue;
        // A closing or departed connection is about to go; it does not count.
        const SWConnection* c = m_byId[id];
        if (c && !c->peerDisconnected && !isClosing(static_cast<int>(id)))
            return true;
    }
    return false;
}

void NetServer::handleConnectRequest(const unsigned char* data, const ISocket::Address& from)
{
    const std::uint32_t now = m_current.time;
    AdmissionState state = admissionState(from);
    state.known = isKnownPeer(from);
    HalfOpen* h = m_halfOpen.find(from);
    // The sender's own entry is taken off, so a repeated request does not count against itself:
    // three waiting from this address, this one among them, give 2.
    state.waitingFromAddress = m_halfOpen.countFromAddress(from) - (h ? 1 : 0);

    const RequestFacts facts = requestFacts(data, m_rules);
    const AdmissionVerdict verdict = decideAdmission(facts, m_rules, state);
    if (verdict.kind == AdmissionVerdict::Ignore)
        return;
    if (verdict.kind == AdmissionVerdict::Refuse) {
        // The waiting entry goes even if the answer limit keeps the refusal from being sent.
        if (h)
            m_halfOpen.remove(*h);
        if (m_answers.allow(from.ip(), now))
            sendRefusal(verdict.code, from);
        return;
    }
    if (h) {
        // The newest request replaces the earlier facts, and admitHalfOpen will decide on these.
        h->facts = facts;
        m_halfOpen.heard(*h, now);
        // A peer that asks again meanwhile has its accept on the way; a
        // forged source that asks without end gets it once a second at most.
        if (now - h->lastAccept < c_acceptRepeatTime)
            return;
    }
    // Asked before the pool is touched, so requests beyond the budget cannot push out peers that
    // are already waiting.
    if (!takeAcceptBudget(from, h != nullptr, now))
        return;
    // Nothing is taken yet: the slots are counted when the peer answers.
    if (!h) {
        h = &m_halfOpen.add(from, now);
        h->facts = facts;
        m_halfOpen.heard(*h, now);
    }
    // With no id to offer there is no accept the peer could acknowledge, so its entry is of no
    // use.
    if (!sendAccept(*h))
        m_halfOpen.remove(*h);
}

void NetServer::handleHalfOpen(std::uint8_t type, std::size_t size, int id, const ISocket::Address& from)
{
    HalfOpen* h = m_halfOpen.find(from);
    if (!h)
        return;
    if (type == PTConnectAcceptAck) {
        // The peer has to return the id it was offered, which ties this answer to the accept sent
        // to it.
        if (size == c_connectAcceptAckSize && id == h->offeredId)
            admitHalfOpen(*h);
        return;
    }
    // The peer missed the accept; what it sends says it is still there.
    if (type == PTPingRequest || type == PTPingResponse || type == PTData) {
        m_halfOpen.heard(*h, m_current.time);
        // However much the peer sends, the accept is repeated once per c_acceptRepeatTime at most.
        if (m_current.time - h->lastAccept >= c_acceptRepeatTime && !sendAccept(*h))
            m_halfOpen.remove(*h);
    }
}

void NetServer::admitHalfOpen(HalfOpen& h)
{
    const std::uint32_t now = m_current.time;
    // The server may have filled, or the rules changed, since the request.
    const AdmissionVerdict verdict = decideAdmission(h.facts, m_rules, admissionState(h.peer));
    if (verdict.kind != AdmissionVerdict::Admit) {
        if (verdict.kind == AdmissionVerdict::Refuse && m_answers.allow(h.peer.ip(), now))
            sendRefusal(verdict.code, h.peer);
        m_halfOpen.remove(h);
        return;
    }
    const int id = h.offeredId;
    // An offer does not reserve its id, so several peers may hold the same one. The first to
    // answer removes it from m_freeIds; a later one is sent a new offer and must acknowledge
    // again.
    const auto freeId = std::find(m_freeIds.begin(), m_freeIds.end(), id);
    if (freeId == m_freeIds.end()) {
        // Another peer on the same offer answered first.
        if (!sendAccept(h))
            m_halfOpen.remove(h);
        return;
    }
    // Allocated before any list or counter changes, so a failure takes nothing. The request stays
    // in the pool and a further acknowledgement can try again.
    std::unique_ptr<SWConnection> c(new (std::nothrow) SWConnection(m_clock));
    if (!c)
        return;
    m_freeIds.erase(freeId);
    // closeConnectionLocked gives a reserved slot back by way of holdsReservedSlot; a used
    // reconnect slot is not returned.
    if (verdict.takesReservedSlot)
        --m_freeReservedSlots;
    if (verdict.claimsReconnectSlot)
        --m_reconnectSlots;
    c->state = SWConnection::Connected;
    c->setPeerAddress(h.peer);
    c->setConnectionId(id);
    c->lastReceiveTime = now;
    c->holdsReservedSlot = verdict.takesReservedSlot;
    // Has to come before queueEvent, so that PRNewConnection can already raise the flag that
    // receive looks for.
    c->setQueuedFlag(&m_receiveQueued[static_cast<std::size_t>(id) / 64], std::uint64_t{1} << (id % 64));
    c->queueEvent(PRNewConnection);
    m_byId[static_cast<std::size_t>(id)] = c.get();
    m_peerKeys[static_cast<std::size_t>(id)] = peerKeyOf(h.peer);
    m_connections[id] = std::move(c);
    // A peer that got in starts afresh: its next request is treated as a first one.
    m_history.set(m_history.placeOf(h.peer), RequestHistory::Never);
    // Comes last because h refers to the pool entry, and its peer address is read up to this
    // point.
    m_halfOpen.remove(h);
}

// Sends at once, unlike queueControl. closeConnectionLocked needs that, since it runs outside the
// batches that end in flushControl.
void NetServer::sendControl(const unsigned char* data, std::size_t size, const ISocket::Address& to)
{
    if (!m_socket)
        return;
    m_socket->setPeerAddress(to);
    m_socket->send(data, static_cast<int>(size));
}

void NetServer::queueControl(const unsigned char* data, std::size_t size, const ISocket::Address& to)
{
    // A full queue is sent off first, so no answer is dropped and the index below stays in range.
    if (m_queuedCount == static_cast<int>(m_queued.size()))
        flushControl();
    QueuedControl& q = m_queued[static_cast<std::size_t>(m_queuedCount++)];
    const std::size_t n = std::min(size, sizeof q.bytes);
    std::memcpy(q.bytes, data, n);
    q.size = static_cast<std::uint32_t>(n);
    q.to = to;
}

void NetServer::flushControl()
{
    if (m_queuedCount == 0)
        return;
    // The count can reach the size of m_queued, so this array must not have fewer places than that
    // one.
    std::array<ISocket::Outgoing, 64> out;
    for (int i = 0; i < m_queuedCount; ++i) {
        const QueuedControl& q = m_queued[static_cast<std::size_t>(i)];
        // The entries point into m_queued, so the queue may be reused only after sendBatch has
        // returned.
        out[static_cast<std::size_t>(i)] = ISocket::Outgoing{q.bytes, q.size, q.to};
    }
    if (m_socket)
        m_socket->sendBatch(out.data(), m_queuedCount);
    m_queuedCount = 0;
}

// Counts in thousandths: one take costs 1000 and each millisecond earns m_perSecond. At 200 a
// second, 5 ms earn one take, and the cap of 20000 saves up 20 of them, a tenth of a second's
// worth. The rate has to be 10 or more, or the cap would lie below the cost.
bool NetServer::Budget::take(std::uint32_t now)
{
    constexpr std::int64_t c_cost = 1000;
    // The first call has no earlier time to earn from.
    if (m_started)
        m_left = std::min(m_perSecond * 100, m_left + static_cast<std::int64_t>(now - m_time) * m_perSecond);
    m_started = true;
    m_time = now;
    if (m_left < c_cost)
        return false;
    m_left -= c_cost;
    return true;
}

bool NetServer::takeAcceptBudget(const ISocket::Address& from, bool waiting, std::uint32_t now)
{
    const RequestHistory::Place place = m_history.placeOf(from);
    // A peer already in the pool counts as a frequent one without a look at its record, so it
    // draws on the main budget alone.
    const RequestHistory::Record seen = waiting ? RequestHistory::Record{RequestHistory::Often} : m_history.recall(place);
    const bool turnedAway = seen.seen == RequestHistory::TurnedAwayOnce;
    const bool tooSoon = turnedAway && RequestHistory::msSince(seen, now) < c_repeatWait;
    // The main budget is tried first. The second one is open to a source that was turned away once
    // and has waited at least c_repeatWait, so a peer that retries patiently can get in while
    // first-time sources use up the main budget.
    const bool taken = m_acceptBudget.take(now) || (turnedAway && !tooSoon && m_repeatBudget.take(now));
    // Answered or not, a source seen before has now asked more than once;
    // one turned away that asks again too soon is left as it was.
    if (seen.seen == RequestHistory::Never && !taken)
        m_history.set(place, RequestHistory::TurnedAwayOnce, now);
    else if (taken || !tooSoon)
        m_history.set(place, RequestHistory::Often);
    return taken;
}

bool NetServer::sendAccept(HalfOpen& h)
{
    // The id stays in m_freeIds until admitHalfOpen removes it; a negative answer means that there
    // was none to offer.
    const int id = m_halfOpen.offer(h, m_freeIds);
    if (id < 0)
        return false;
    unsigned char d[c_connectAcceptSize];
    ConnectAcceptPacket accept;
    // The id travels in a single byte, so c_maxConnectionsLimit must not exceed 256.
    accept.connectionId = static_cast<std::uint8_t>(id);
    accept.time = nowMs();
    accept.write(d);
    // Set after write, so that the first byte holds the server's own id whatever write put there.
    d[0] = m_ownId;
    h.lastAccept = m_current.time;
    queueControl(d, sizeof d, h.peer);
    return true;
}

void NetServer::sendRefusal(PResult code, const ISocket::Address& to)
{
    unsigned char d[c_connectDeniedSize];
    ConnectDeniedPacket denied;
    denied.code = code;
    denied.write(d);
    d[0] = m_ownId;
    queueControl(d, sizeof d, to);
}

PResult NetServer::closeConnection(int id, std::uint32_t reason, const std::string& text)
{
    Lock lock(*this);
    return closeConnectionLocked(id, reason, text);
}

PResult NetServer::closeConnectionLocked(int id, std::uint32_t reason, const std::string& text)
{
    SWConnection* c = find(id);
    // A second close of the same id fails here, so the disconnect goes out and a reserved slot
    // comes back just once.
    if (!c || isClosing(id))
        return PRFailed;
    unsigned char d[c_disconnectSize];
    DisconnectPacket packet;
    packet.connectionId = m_ownId;
    packet.reason = reason;
    packet.text = text;
    packet.write(d);
    // Nothing confirms a disconnect and a datagram can get lost, so it is sent three times.
    for (int i = 0; i < 3; ++i)
        sendControl(d, sizeof d, c->getPeerAddress());
    // The comparison keeps the free count within the limit when setReservedPassword has changed it
    // since this connection was admitted.
    if (c->holdsReservedSlot && m_freeReservedSlots < m_rules.reservedSlots)
        ++m_freeReservedSlots;
    m_closing.push_back(id);
    return PROk;
}

PResult NetServer::sendServerInfo()
{
    Lock lock(*this);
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
    Lock lock(*this);
    m_timeOut = ms;
}

std::uint32_t NetServer::getConnectionTimeOut() const
{
    Lock lock(*this);
    return m_timeOut;
}

void NetServer::setVersion(std::uint32_t version)
{
    Lock lock(*this);
    m_rules.version = version;
}

std::uint32_t NetServer::getVersion() const
{
    Lock lock(*this);
    return m_rules.version;
}

bool NetServer::setPassword(const std::string& password)
{
    if (password.size() > 32)
        return false;
    Lock lock(*this);
    m_rules.password = password;
    return true;
}

bool NetServer::setReconnectPassword(const std::string& password, int slots)
{
    if (password.size() > 4)
        return false;
    Lock lock(*this);
    m_rules.reconnectPassword = password;
    m_reconnectSlots = slots;
    m_reconnectHold = c_reconnectHoldTime;
    return true;
}

bool NetServer::setReservedPassword(const std::string& password, int slots)
{
    if (password.size() > 32)
        return false;
    Lock lock(*this);
    m_rules.reservedPassword = password;
    m_rules.reservedSlots = slots;
    m_freeReservedSlots = slots;
    return true;
}

std::string NetServer::getPassword() const
{
    Lock lock(*this);
    return m_rules.password;
}

void NetServer::setMaxNumberOfConnections(unsigned int n)
{
    // A value over the limit is ignored and the old one stays, since the id tables have no more
    // places than that.
    if (n > c_maxConnectionsLimit)
        return;
    Lock lock(*this);
    m_rules.maxConnections = n;
}

unsigned int NetServer::getMaxNumberOfConnections() const
{
    Lock lock(*this);
    return m_rules.maxConnections;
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
    // The lock is taken only now that the lookup is done; a failed lookup has returned without
    // changing the list.
    Lock lock(*this);
    return m_addressBans.add(address, time, getWallTime(), info);
}

bool NetServer::removeAddressFromBanList(const std::string& address)
{
    Lock lock(*this);
    return m_addressBans.remove(address);
}

void NetServer::clearBanList()
{
    Lock lock(*this);
    m_addressBans.clear();
    m_keyBans.clear();
}

bool NetServer::getBanList(std::vector<std::string>& lines, bool forDisplay)
{
    Lock lock(*this);
    lines.clear();
    const std::int64_t now = getWallTime();
    m_addressBans.list(lines, forDisplay, "IP: ", "", now);
    m_keyBans.list(lines, forDisplay, "Key: ", "key:", now);
    return true;
}

bool NetServer::updateBanList(float)
{
    Lock lock(*this);
    // Nothing to sweep is the usual case: no clock reading for it each frame.
    if (m_addressBans.size() == 0 && m_keyBans.size() == 0)
        return true;
    // One reading serves both lists, so they are swept against the same moment.
    const std::int64_t now = getWallTime();
    m_addressBans.sweep(now);
    m_keyBans.sweep(now);
    return true;
}

bool NetServer::addKeyToBanList(const std::string& key, const std::string& time)
{
    Lock lock(*this);
    return m_keyBans.add(key, time, getWallTime());
}

bool NetServer::removeKeyFromBanList(const std::string& key)
{
    Lock lock(*this);
    return m_keyBans.remove(key);
}

bool NetServer::isKeyBanned(const std::string& key) const
{
    Lock lock(*this);
    return m_keyBans.contains(key);
}

bool NetServer::getPacketDeliveryStatus(int id, bool& delivered)
{
    Lock lock(*this);
    SWConnection* c = find(id);
    return c && c->getPacketDeliveryStatus(delivered);
}

int NetServer::getNumberOfConnections() const
{
    Lock lock(*this);
    return static_cast<int>(m_connections.size());
}

int NetServer::getNumberOfHalfOpen() const
{
    Lock lock(*this);
    return m_halfOpen.size();
}

std::uint32_t NetServer::getTime() const { return nowMs(); }

float NetServer::getPacketDropRatio() const
{
    Lock lock(*this);
    return m_socket ? m_socket->getPacketDropRatio() : 0.0f;
}

void NetServer::setPacketDropRatio(float ratio)
{
    Lock lock(*this);
    if (m_socket)
        m_socket->setPacketDropRatio(ratio);
}

void NetServer::setStatsGatheringEnabled(int id, bool on)
{
    Lock lock(*this);
    if (SWConnection* c = find(id))
        c->setStatsEnabled(on);
}

bool NetServer::getStatsGatheringEnabled(int id) const
{
    Lock lock(*this);
    SWConnection* c = find(id);
    return c && c->getStatsEnabled();
}

bool NetServer::getConnectionStatus(int id, ConnectionStatus& status) const
{
    Lock lock(*this);
    SWConnection* c = find(id);
    CONNSTATSENTRY e;
    // On failure status is left as the caller passed it.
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
    Lock lock(*this);
    SWConnection* c = find(id);
    if (!c)
        return false;
    ms = static_cast<int>(c->getLastRoundTrip());
    return true;
}

bool NetServer::getConnectionIp(int id, std::string& text) const
{
    Lock lock(*this);
    SWConnection* c = find(id);
    if (!c)
        return false;
    return addressTools().addressToString(c->getPeerAddress(), text);
}

std::uint32_t NetServer::getChallengeIp(int id) const
{
    const auto& tools = addressTools();
    // The id -1 stands for the server itself. For any id, 0 means that there was no address to
    // work from.
    if (id == -1) {
        // Resolved outside the lock: a host name must not hold up the receive thread.
        std::string text;
        {
            Lock lock(*this);
            text = m_serverAddress;
        }
        ISocket::Address a;
        if (tools.nameToAddress(text, a, nullptr) != 0)
            return 0;
        return tools.getChallengeIp(a);
    }
    Lock lock(*this);
    SWConnection* c = find(id);
    return c ? tools.getChallengeIp(c->getPeerAddress()) : 0u;
}

std::string NetServer::getServerAddress() const
{
    std::string text;
    {
        // The text is copied under the lock and resolved after it is released, so a slow lookup
        // holds up nobody else.
        Lock lock(*this);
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
    // Cuts the port off at the last colon; were there no colon, rfind would give npos and substr
    // would keep the whole text.
    return dotted.substr(0, dotted.rfind(':'));
}

void NetServer::setName(const std::string& name)
{
    Lock lock(*this);
    m_name = name;
}

std::string NetServer::getName() const
{
    Lock lock(*this);
    return m_name;
}

unsigned int NetServer::getBoundPort() const
{
    Lock lock(*this);
    ISocket::Address a;
    // The socket is asked and not m_port, so if init was given port 0 this is the port the system
    // chose.
    return m_socket && m_socket->getLocalAddress(a) ? a.port() : 0u;
}

} // namespace kelv::sarn::io
