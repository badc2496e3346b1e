#pragma once
// The transport's server: the game socket, one sliding-window connection per
// client, the handshake with passwords, reserved and reconnect slots and the
// version check, pings, time-outs, ban lists and the server-information
// answer. Every public operation takes the connection lock; the receive
// thread takes the run lock, then the connection lock, for each pass.
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "io/Clock.h"
#include "io/Mutex.h"
#include "net/BanList.h"
#include "net/INetServer.h"
#include "net/ISocketManager.h"
#include "net/Packet.h"
#include "net/SWConnection.h"

namespace kelv::sarn::io {

class NetServerThread;

class NetServer : public INetServer {
public:
    static constexpr unsigned int c_defaultMaxConnections = 64;
    static constexpr unsigned int c_maxConnectionsLimit = 256;
    static constexpr std::uint32_t c_pingInterval = 3000;
    static constexpr std::int64_t c_reconnectHoldTime = 180000;
    static constexpr int c_maxDatagramsPerPass = 256;

    // The clock drives every time-out, ping and ban; the socket manager
    // defaults to the global one at init.
    explicit NetServer(IClock& clock = systemClock(), kelv::network::ISocketManager* manager = nullptr);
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

    // Handles one received datagram from the given sender; the connection lock
    // must be held. A malformed datagram is dropped.
    void handleDatagram(const unsigned char* data, std::size_t size, const kelv::network::ISocket::Address& from);

private:
    friend class NetServerThread;

    // Forms that expect the connection lock to be held.
    void upkeepPass();
    PResult receivePass();
    PResult closeConnectionLocked(int id, std::uint32_t reason, const std::string& text);
    PResult sendServerInfoLocked();
    void handleConnectRequest(const unsigned char* data, const kelv::network::ISocket::Address& from);
    void sendControl(const unsigned char* data, std::size_t size, const kelv::network::ISocket::Address& to);
    void sendAccept(int id, const kelv::network::ISocket::Address& to);
    void sendRefusal(PResult code, const kelv::network::ISocket::Address& to);
    SWConnection* find(int id) const;
    bool isClosing(int id) const;
    std::uint32_t nowMs() const;
    bool startReceiveThread();
    void endReceiveThread();

    std::atomic<u32> m_refCount{1};
    IClock& m_clock;
    kelv::network::ISocketManager* m_manager;
    std::map<int, std::unique_ptr<SWConnection>> m_connections;
    int m_receivePosition = 0;
    std::vector<int> m_closing;
    std::deque<int> m_freeIds;
    unsigned int m_maxConnections = c_defaultMaxConnections;
    Packet m_current;
    std::unique_ptr<unsigned char[]> m_receiveBuffer;
    unsigned int m_port = 14567;
    kelv::network::ISocket* m_socket = nullptr;
    std::uint8_t m_ownId = 0;
    bool m_initialised = false;
    bool m_stop = false;
    std::string m_name;
    std::uint32_t m_version = 0;
    std::uint32_t m_timeOut = 30000;
    std::string m_password;
    std::string m_reconnectPassword;
    std::string m_reservedPassword;
    double m_startTime = 0;
    bool m_threaded = true;
    BanList m_keyBans{BanList::Keys};
    BanList m_addressBans;
    int m_reconnectSlots = 0;
    int m_reservedSlots = 0;
    int m_freeReservedSlots = 0;
    mutable Mutex m_connectionLock;
    Mutex m_runLock;
    NetServerThread* m_thread = nullptr;
    std::uint32_t m_previousPass = 0;
    bool m_firstPass = true;
    std::string m_serverAddress;
    std::int64_t m_reconnectHold = 0;
    std::int64_t m_wallBase = 0;
    double m_wallClockBase = 0;
    std::atomic<double> m_receiveWait{3.0};
};

} // namespace kelv::sarn::io
