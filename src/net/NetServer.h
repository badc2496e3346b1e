#pragma once
// The transport's server: the game socket, one sliding-window connection per
// client, the handshake with passwords, reserved and reconnect slots and the
// version check, pings, time-outs, ban lists and the server-information
// answer. Every public operation takes the connection lock; the receive
// thread takes the run lock, then the connection lock, for each pass.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "io/Clock.h"
#include "io/Mutex.h"
#include "io/Services.h"
#include "net/BanList.h"
#include "net/HalfOpenPool.h"
#include "net/INetServer.h"
#include "net/ISocketManager.h"
#include "net/NetServerAdmission.h"
#include "net/NetServerAnswerLimit.h"
#include "net/Packet.h"
#include "net/RequestHistory.h"
#include "net/SWConnection.h"

namespace kelv::sarn::io {

class NetServerThread;

// Kept buffers that one read of the socket fills. They are packet slots, so a
// data datagram enters its connection's receive queue without a copy.
class DatagramBatch {
public:
    static constexpr int c_capacity = 32;

    DatagramBatch();
    ~DatagramBatch();
    DatagramBatch(const DatagramBatch&) = delete;
    DatagramBatch& operator=(const DatagramBatch&) = delete;

    // False when the buffers could not be made.
    bool isValid() const { return m_valid; }
    // Reads what waits, up to the capacity; how many datagrams came.
    int read(kelv::network::ISocket& socket);
    kelv::network::ISocket::Received& operator[](int i) { return m_datagrams[static_cast<std::size_t>(i)]; }

private:
    std::array<kelv::network::ISocket::Received, c_capacity> m_datagrams;
    bool m_valid = true;
};

class NetServer : public INetServer {
public:
    static constexpr unsigned int c_defaultMaxConnections = 64;
    static constexpr unsigned int c_maxConnectionsLimit = 256;
    static constexpr std::uint32_t c_pingInterval = 3000;
    static constexpr std::int64_t c_reconnectHoldTime = 180000;
    // An unthreaded pass reads at most this many batches, so a flood cannot
    // hold its caller.
    static constexpr int c_batchesPerPass = 8;
    // A request waiting this long for its accept acknowledgement goes.
    static constexpr std::uint32_t c_halfOpenTime = 10000;
    // How often the upkeep pass walks every connection for pings and time-outs.
    static constexpr std::uint32_t c_walkInterval = 10;
    // The accept is sent again to a waiting peer at most this often.
    static constexpr std::uint32_t c_acceptRepeatTime = 1000;
    // Accepts a second for new requests. Each costs a send, many times what
    // reading a request costs, so a flood beyond this is read and dropped:
    // the receive thread keeps up, and the players' datagrams are not lost
    // behind it. A real peer whose request is dropped asks again, and the
    // first time a source asks again after it was dropped draws on a budget
    // of its own. A flood of new sources never asks twice; one that sends a
    // list of sources in turn asks again and again, so after its first round
    // it draws on the common budget only, and so does a peer that asks again
    // after its accept.
    static constexpr std::int64_t c_acceptsPerSecond = 20000;
    static constexpr std::int64_t c_repeatAcceptsPerSecond = 10000;
    // A dropped request is answered by silence, which a real peer takes for
    // a lost answer only once its own wait for the accept runs out. A source
    // that asks again sooner (a flood that sends each source twice in a row
    // repeats it within milliseconds) has not asked again for want of an
    // answer: that repeat does not count, and the source's first asking
    // again after this long still does.
    static constexpr std::uint32_t c_repeatWait = 100;

    // The context's clock (the system clock where it has none) drives every
    // time-out, ping and ban; its socket manager is read at init. The context
    // must outlive the server.
    explicit NetServer(const Services& services = Services::process());
    ~NetServer() override;
    NetServer(const NetServer&) = delete;
    NetServer& operator=(const NetServer&) = delete;

    static IBase* create(u32 iid, IBase* outer);

    u32 addRef() override;
    u32 release() override;
    IBase* queryInterface(u32 iid) override;

    PResult init(const std::string& address, unsigned int port, bool threaded) override;
    void shutDown() override;
    PResult bufferPacket(int id, const unsigned char* bytes, unsigned int size, unsigned int flags) override;
    PResult bufferPacket(int id, BitStream* stream, unsigned int flags) override;
    PResult send() override;
    PResult send(int id) override;
    // What each of the connections has to send, in one batch: a frame's
    // datagrams to every client in as few system calls as the system allows.
    PResult send(const std::vector<int>& ids);
    PResult receive(int& id, unsigned char* buffer, unsigned int& size) override;
    PResult update(int& id) override;
    void setConnectionTimeOut(std::uint32_t ms) override;
    std::uint32_t getConnectionTimeOut() const override;
    void setVersion(std::uint32_t version) override;
    std::uint32_t getVersion() const override;
    bool setPassword(const std::string& password) override;
    bool setReconnectPassword(const std::string& password, int slots) override;
    bool setReservedPassword(const std::string& password, int slots) override;
    std::string getPassword() const override;
    void setMaxNumberOfConnections(unsigned int n) override;
    unsigned int getMaxNumberOfConnections() const override;
    bool addAddressToBanList(const std::string& address, const std::string& time) override;
    bool removeAddressFromBanList(const std::string& address) override;
    void clearBanList() override;
    bool getBanList(std::vector<std::string>& lines, bool forDisplay) override;
    bool getPacketDeliveryStatus(int id, bool& delivered) override;
    PResult closeConnection(int id, std::uint32_t reason, const std::string& text) override;
    int getNumberOfConnections() const override;
    // Requests accepted but not yet acknowledged; they are not connections.
    int getNumberOfHalfOpen() const;
    std::uint32_t getTime() const override;
    std::uint32_t getMaxPacketSize() const override { return 1472; }
    float getPacketDropRatio() const override;
    void setPacketDropRatio(float ratio) override;
    void setStatsGatheringEnabled(int id, bool on) override;
    bool getStatsGatheringEnabled(int id) const override;
    bool getConnectionStatus(int id, ConnectionStatus& status) const override;
    bool getPing(int id, int& ms) const override;
    bool getConnectionIp(int id, std::string& text) const override;
    std::uint32_t getChallengeIp(int id) const override;
    std::string getServerAddress() const override;

    bool updateBanList(float seconds);
    bool addKeyToBanList(const std::string& key, const std::string& time);
    bool removeKeyFromBanList(const std::string& key);
    bool isKeyBanned(const std::string& key) const;
    PResult sendServerInfo();
    void setName(const std::string& name);
    std::string getName() const;

    // Wall-clock seconds since 1970 as the ban lists see them: the real time at
    // construction moved on by the clock.
    std::int64_t getWallTime() const;
    // The port the game socket is bound to (the system's choice for port 0).
    unsigned int getBoundPort() const;
    // How long the receive thread waits for a datagram between passes (3 s).
    void setReceiveWait(double seconds) { m_receiveWait = seconds; }
    // Whether a caller waits for the connection lock; the receive thread lets
    // it in before it handles another batch.
    bool callerWaiting() const { return m_callersWaiting.load() > 0; }

    // Handles one received datagram from the given sender; the connection lock
    // must be held. A malformed datagram is dropped.
    void handleDatagram(const unsigned char* data, std::size_t size, const kelv::network::ISocket::Address& from);

private:
    friend class NetServerThread;
    class CallerLock;
    using Lock = CallerLock;

    // Forms that expect the connection lock to be held.
    void upkeepPass();
    PResult receivePass();
    void handleBatch(DatagramBatch& batch, int count);
    // The datagram's slot may be exchanged for another one.
    void handleReceived(kelv::network::ISocket::Received& datagram, std::uint32_t now);
    void handleCurrent(const kelv::network::ISocket::Address& from);
    PResult closeConnectionLocked(int id, std::uint32_t reason, const std::string& text);
    PResult sendServerInfoLocked();
    void handleConnectRequest(const unsigned char* data, const kelv::network::ISocket::Address& from);
    // A datagram from a peer that has no connection (of that id) yet.
    void handleHalfOpen(std::uint8_t type, std::size_t size, int id, const kelv::network::ISocket::Address& from);
    // The peer acknowledged the accept: the connection is made now.
    void admitHalfOpen(HalfOpen& h);
    // A live connection has the address and port.
    bool isKnownPeer(const kelv::network::ISocket::Address& from) const;
    // What the server holds for a request from the address; known and
    // waiting are the caller's.
    AdmissionState admissionState(const kelv::network::ISocket::Address& from) const;
    void sendControl(const unsigned char* data, std::size_t size, const kelv::network::ISocket::Address& to);
    // Answers to peers without a connection wait here and leave together at
    // the end of the batch.
    void queueControl(const unsigned char* data, std::size_t size, const kelv::network::ISocket::Address& to);
    void flushControl();
    // Whether the budget for the request has room for its accept now; takes
    // it if so. waiting: the peer has been sent an accept already.
    bool takeAcceptBudget(const kelv::network::ISocket::Address& from, bool waiting, std::uint32_t now);
    // Sends the accept with the entry's offered id, offering another when
    // that one has been taken meanwhile; false when no id is free.
    bool sendAccept(HalfOpen& h);
    void sendRefusal(PResult code, const kelv::network::ISocket::Address& to);
    SWConnection* find(int id) const;
    bool isClosing(int id) const;
    std::uint32_t nowMs() const;
    bool startReceiveThread();
    void endReceiveThread();
    // Ends the receive thread's wait for datagrams at once.
    void wakeReceiveThread();
    // The receive thread's lock: waits until no caller waits, then locks.
    void lockAfterCallers();

    std::atomic<u32> m_refCount{1};
    const Services& m_services;
    IClock& m_clock;
    kelv::network::ISocketManager* m_manager = nullptr;
    std::map<int, std::unique_ptr<SWConnection>> m_connections;
    // The same connections by id, for the receive path's look-up.
    std::array<SWConnection*, c_maxConnectionsLimit> m_byId{};
    // Their peers' port and address, 0 for a free id.
    std::array<std::uint64_t, c_maxConnectionsLimit> m_peerKeys{};
    int m_receivePosition = 0;
    // A bit per id whose connection may have entries in its receive queue:
    // set by the connection as it queues, cleared when a read finds none.
    std::array<std::uint64_t, c_maxConnectionsLimit / 64> m_receiveQueued{};
    std::vector<int> m_closing;
    std::deque<int> m_freeIds;
    HalfOpenPool m_halfOpen;
    AdmissionRules m_rules;
    Packet m_current;
    std::unique_ptr<DatagramBatch> m_batch;
    unsigned int m_port = 14567;
    std::unique_ptr<kelv::network::ISocket> m_socket;
    std::uint8_t m_ownId = 0;
    bool m_initialised = false;
    bool m_stop = false;
    std::string m_name;
    std::uint32_t m_timeOut = 30000;
    double m_startTime = 0;
    bool m_threaded = true;
    BanList m_keyBans{BanList::Keys};
    BanList m_addressBans;
    int m_reconnectSlots = 0;
    int m_freeReservedSlots = 0;
    AnswerLimit m_answers;
    struct QueuedControl {
        unsigned char bytes[c_connectDeniedSize];
        std::uint32_t size = 0;
        kelv::network::ISocket::Address to;
    };
    std::array<QueuedControl, 64> m_queued;
    int m_queuedCount = 0;
    std::vector<kelv::network::ISocket::Outgoing> m_sendBatch;
    // Accepts a second, with a tenth of a second's worth saved up at most.
    class Budget {
    public:
        explicit Budget(std::int64_t perSecond) : m_perSecond(perSecond) { reset(); }
        void reset() { m_left = m_perSecond * 100; m_time = 0; m_started = false; }
        bool take(std::uint32_t now);

    private:
        std::int64_t m_perSecond;
        std::int64_t m_left = 0; // thousandths of an accept
        std::uint32_t m_time = 0;
        bool m_started = false;
    };
    Budget m_acceptBudget{c_acceptsPerSecond};
    Budget m_repeatBudget{c_repeatAcceptsPerSecond};
    RequestHistory m_history;
    mutable Mutex m_connectionLock;
    mutable std::atomic<int> m_callersWaiting{0};
    Mutex m_runLock;
    std::unique_ptr<NetServerThread> m_thread;
    std::uint32_t m_previousPass = 0;
    bool m_firstPass = true;
    std::uint32_t m_lastWalk = 0;
    bool m_firstWalk = true;
    std::string m_serverAddress;
    std::int64_t m_reconnectHold = 0;
    std::int64_t m_wallBase = 0;
    double m_wallClockBase = 0;
    std::atomic<double> m_receiveWait{3.0};
};

} // namespace kelv::sarn::io
