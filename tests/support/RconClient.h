#pragma once
// An administrator's client for the remote console protocol over loopback
// TCP, written apart from the server so that both sides are checked. The
// server runs in the test's own thread: every wait runs the pump (one server
// pass) between short polls, a bounded number of times.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vhtest {

class RconClient {
public:
    RconClient() = default;
    ~RconClient();
    RconClient(const RconClient&) = delete;
    RconClient& operator=(const RconClient&) = delete;

    void setPump(std::function<void()> pump) { m_pump = std::move(pump); }
    // From 127.0.0.<host>, to the server's port on 127.0.0.1.
    bool connect(std::uint16_t port, std::uint8_t host = 1);
    // The same without waiting for the handshake, which a server's full queue
    // of connections holds back; connected() tells when it is done.
    bool startConnect(std::uint16_t port, std::uint8_t host = 1);
    bool connected();
    // The same for a program that is starting and may not listen yet: tries
    // again for a bounded while.
    bool connectWhenListening(std::uint16_t port, std::uint8_t host = 1);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    bool sendRaw(const std::vector<std::uint8_t>& bytes);
    bool sendU32(std::uint32_t value);
    // Pumps until the predicate holds or the passes run out.
    bool pumpUntil(const std::function<bool()>& done, int passes = 100);

    // The 10 challenge bytes; false when they did not come.
    bool readChallenge(std::vector<std::uint8_t>& challenge, int passes = 100);
    // Lengths, masked texts and their zero bytes, as a client logs in.
    static std::vector<std::uint8_t> loginBytes(const std::string& user, const std::string& password,
                                                const std::vector<std::uint8_t>& challenge);
    // Challenge, credentials and the result byte: 1 accepted, 0 refused, -1
    // none. Each of the two waits runs at most the passes.
    int login(const std::string& user, const std::string& password, int passes = 100);
    // Connects and logs in, trying again while the server's console is not
    // listening yet (it starts just after the level is served).
    bool connectAndLogin(std::uint16_t port, const std::string& user, const std::string& password);
    // After a change of map: the old connection closes, then this one logs
    // in to the new image's console, which opens once the level is loaded
    // (on a busy machine after several waits); false when either does not
    // happen while the program runs.
    bool loginAfterRestart(RconClient& old, std::uint16_t port, const std::string& user, const std::string& password,
                           const std::function<bool()>& running);

    // A request: the header "<service> <flag>" and the input strings.
    bool request(const std::string& service, int flag, const std::vector<std::string>& input);
    // The next whole reply; false when none came within the passes.
    bool readReply(std::vector<std::string>& strings, int passes = 100);
    // Runs one console line and joins what it answered; "<no reply>" when
    // nothing came.
    std::string run(const std::string& line);
    // Pumps the passes and tells whether any byte arrived meanwhile.
    bool receivedAnything(int passes);

    // The server closed the connection (a read found its end).
    bool peerClosed();
    const std::vector<std::uint8_t>& received() const { return m_in; }

private:
    // A socket bound to 127.0.0.<host>, or false.
    bool open(std::uint8_t host);
    // Reads what has arrived; waits at most waitMs for the first byte.
    void poll(int waitMs);
    bool takeReply(std::vector<std::string>& strings);

    int m_fd = -1;
    bool m_connecting = false;
    bool m_eof = false;
    std::vector<std::uint8_t> m_in;
    std::function<void()> m_pump;
};

} // namespace vhtest
