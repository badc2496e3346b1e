#pragma once
// A game client for tests: speaks the transport's datagrams over loopback,
// written independently of the server's own encoders so that both sides are
// checked. Every wait is bounded; a pump (for example the server's unthreaded
// update) runs between polls.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sockaddr_in;

namespace vhtest {

struct Datagram {
    std::vector<std::uint8_t> bytes;
    std::uint8_t type() const { return bytes.size() > 2 ? bytes[2] >> 4 : 0; }
    std::uint8_t id() const { return bytes.empty() ? 0 : bytes[0]; }
    std::uint8_t sequence() const { return bytes.size() > 1 ? bytes[1] & 0x3F : 0; }
    std::uint8_t ackSequence() const;
    std::uint32_t ackMask() const { return u32At(3); }
    std::uint32_t u32At(std::size_t offset) const;
    std::uint16_t u16At(std::size_t offset) const;
};

class TransportClient {
public:
    // Bound to 127.0.0.<host> at a free port.
    explicit TransportClient(std::uint8_t host = 1);
    ~TransportClient();
    TransportClient(const TransportClient&) = delete;
    TransportClient& operator=(const TransportClient&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    std::uint16_t port() const { return m_port; }
    // Sends go to this port, and only what comes from it is received.
    void setServerPort(std::uint16_t port) { m_serverPort = port; }
    void setPump(std::function<void()> pump) { m_pump = std::move(pump); }

    bool sendRaw(const std::vector<std::uint8_t>& bytes);
    // Next datagram, pumping between short polls; false when none came.
    bool receive(Datagram& out, int attempts = 20);
    // A datagram that is waiting already; false at once when none is.
    bool receiveNow(Datagram& out);
    // Next datagram of a type, skipping others (pings are answered).
    bool receiveType(std::uint8_t type, Datagram& out, int attempts = 20);
    // Drops whatever is waiting; returns how many datagrams were waiting.
    int drain();

    void sendConnectRequest(const std::string& password = "", std::uint32_t version = 0, std::uint32_t protocol = 4098,
                            const std::string& reconnect = "");
    void sendAcceptAck(std::uint8_t id);
    // How often connect sends its request while no answer comes (1 by
    // default); each try waits as receive does. The server keeps one pending
    // entry for the port, so a try again does not count as another request.
    void setConnectTries(int tries) { m_connectTries = tries; }
    // The whole handshake: the connection id, or -1 with the refusal code.
    int connect(const std::string& password, std::uint32_t version, std::uint32_t* refusal = nullptr,
                const std::string& reconnect = "");
    void sendData(const std::vector<std::uint8_t>& payload);
    void sendPingRequest(std::uint32_t time);
    void answerPing(const Datagram& ping, std::uint32_t ownTime = 0);
    void sendDisconnect(std::uint32_t reason, const std::string& text);
    void sendServerInfoRequest();
    // Notes a data datagram from the server for the acknowledgement fields.
    void noteReceived(const Datagram& data);

    std::uint8_t connectionId() const { return m_id; }
    // The code of the last refusal connect read; 0 when none came.
    std::uint32_t lastRefusal() const { return m_lastRefusal; }
    std::uint8_t nextSequence() const { return m_nextSequence; }

private:
    // Datagrams from any port but the server's are dropped.
    bool fromServer(const sockaddr_in& from) const;
    void putHeader(std::vector<std::uint8_t>& d, std::uint8_t type, std::uint8_t sequence, bool ack) const;

    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::uint16_t m_serverPort = 0;
    std::function<void()> m_pump;
    std::uint8_t m_id = 0;
    std::uint8_t m_nextSequence = 1;
    std::uint8_t m_lastSent = 0;
    bool m_sentData = false;
    std::uint8_t m_lastReceived = 0;
    std::uint32_t m_receiveMask = 0;
    int m_connectTries = 1;
    std::uint32_t m_lastRefusal = 0;
};

} // namespace vhtest
