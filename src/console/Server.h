#pragma once
// The remote console server: TCP on one address and port, a challenge login
// per connection, then requests and replies as counted lists of
// zero-terminated texts, each request handed to the service it names. Driven
// by one non-blocking pass per frame.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "io/Clock.h"
#include "console/ServerService.h"

namespace kelv::sarn::io {

class Server;

// Clears (blocking) or sets the descriptor's non-blocking flag.
bool setBlockingMode(int descriptor, bool blocking);
// The last socket error was the would-block result of a non-blocking socket.
bool wasBlockingError();

class ServerConnection {
    friend class Server;

public:
    enum State : int {
        ReadCount = 0,
        ReadLength = 1,
        ReadBody = 2,
        Dispatch = 3,
        CollectOutput = 4,
        SendOutput = 5,
        SendChallenge = 7,
        ReadUserLength = 8,
        ReadUser = 9,
        ReadPasswordLength = 10,
        ReadPassword = 11,
        // Held before the challenge while the peer's address is delayed.
        WaitLoginDelay = 12,
        SendLoginResult = 13
    };

    static constexpr int c_challengeSize = 10;
    static constexpr std::uint32_t c_maxLoginLength = 32;
    static constexpr int c_receiveSize = 4096;

    ServerConnection(Server& server, int socket, std::uint32_t peerAddress, const std::string& user,
                     const std::string& password);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // One pass of the state machine; ends at the first would-block.
    bool run();
    // Closes the socket; always false.
    bool close();
    // Never true against an empty password.
    bool authenticateUser() const;

    bool isClosed() const { return m_closed; }
    int getState() const { return m_state; }
    std::uint32_t getPeerAddress() const { return m_peerAddress; }

private:
    enum class Io { done, wait, failed };

    // Receives until m_partial holds size bytes, across passes.
    Io fill(std::uint32_t size);
    // A whole little-endian count or length.
    Io fillU32(std::uint32_t& value);
    // Sends the rest of m_sendBuffer.
    Io flush();
    std::string unmask(std::uint32_t length) const;
    static std::uint32_t readU32(const std::vector<std::uint8_t>& bytes);
    bool drawChallenge();
    bool loginPending() const;

    Server& m_server;
    bool m_closed = false;
    int m_state = SendChallenge;
    int m_socket;
    std::uint32_t m_peerAddress;
    std::uint8_t m_receiveBuffer[c_receiveSize];
    std::vector<std::uint8_t> m_partial; // bytes of the field being received
    std::uint32_t m_stringLength = 0;
    std::uint32_t m_count = 0;
    std::uint32_t m_userLength = 0;
    std::uint32_t m_passwordLength = 0;
    std::list<std::string> m_incoming;
    std::list<std::string> m_outgoing;
    bool m_outgoingFromDispatch = false;
    std::vector<std::uint8_t> m_sendBuffer;
    size_t m_sent = 0;
    bool m_loginAccepted = false;
    double m_loginStart = 0.0;
    bool m_challengeDrawn = false;
    std::string m_expectedUser;
    std::string m_expectedPassword;
    std::string m_receivedUser;
    std::string m_receivedPassword;
    std::uint8_t m_challenge[c_challengeSize] = {};
};

class Server {
public:
    static constexpr size_t c_maxConnections = 8;
    static constexpr double c_loginTimeOut = 10.0;
    static constexpr std::uint32_t c_maxStringLength = 64 * 1024;
    static constexpr std::uint32_t c_maxStrings = 256;
    // Refused logins an address may have before its next login waits.
    static constexpr int c_freeFailedLogins = 3;
    static constexpr double c_maxLoginDelay = 30.0;

    // An empty host means "localhost"; the low 16 bits of port are the TCP port.
    Server(const std::string& host, int port, const std::string& user, const std::string& password,
           IClock& clock = systemClock());
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // True when the name was new; a service of that name is replaced.
    bool addService(ServerService* service);
    ServerService* getService(const std::string& name) const;
    // One pass: set-up while not listening, one accept, every connection
    // once, the services' update, then closed connections removed. False
    // when the set-up failed in this pass.
    bool run();

    bool isListening() const { return m_socket >= 0 && m_setupState == c_listening; }
    // The port actually bound (useful with port 0); 0 while not listening.
    int getBoundPort() const;
    size_t getConnectionCount() const { return m_connections.size(); }

private:
    friend class ServerConnection;
    static constexpr int c_listening = 4;

    struct FailedLogins {
        int count = 0;
        double last = 0.0;
    };

    bool setUp();
    void acceptOne();
    // Visits the services in name order; false when a visit deleted the server.
    bool forEachService(const std::function<void(ServerService&)>& visit);
    bool tellConnectionCount();
    void noteLogin(std::uint32_t address, bool accepted);
    bool loginDelayed(std::uint32_t address) const;

    std::string m_host;
    int m_port;
    int m_setupState = 0;
    int m_socket = -1;
    bool m_bindFailureReported = false;
    std::map<std::string, ServerService*> m_services;
    std::list<ServerConnection*> m_connections;
    std::string m_user;
    std::string m_password;
    IClock& m_clock;
    std::map<std::uint32_t, FailedLogins> m_failedLogins;
    // Cleared by the destructor: a service may delete the server from inside
    // its pass (a remote line that disables the remote console).
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kelv::sarn::io
