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
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/ConnectionParser.h"
#include "console/ServerService.h"
#include "io/Clock.h"
#include "io/ReadinessWatch.h"

namespace kelv::sarn::io {

class Server;

// Clears (blocking) or sets the descriptor's non-blocking flag.
bool setBlockingMode(int descriptor, bool blocking);
// The last socket error was the would-block result of a non-blocking socket.
bool wasBlockingError();

// The socket side of one connection; what the bytes mean is the parser's.
class ServerConnection {
    friend class Server;

public:
    // Long request strings arrive in receives of at most this many bytes.
    static constexpr size_t c_receiveSize = 4096;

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
    // Open and not yet logged in.
    bool waitsForLogin() const { return !m_closed && !(m_parser && m_parser->loggedIn()); }
    // Open and held before its challenge because its address failed to log in.
    bool waitsForDelay() const { return !m_closed && m_state == State::WaitLoginDelay; }
    // Its challenge has gone out.
    bool challenged() const { return m_parser.has_value(); }
    std::uint32_t getPeerAddress() const { return m_peerAddress; }

private:
    enum class Io { done, wait, failed };
    enum class State {
        WaitLoginDelay, // before the challenge, while the peer's address is delayed
        SendChallenge,
        Receive, // the parser's phase says what
        Dispatch,
        CollectOutput,
        Send // the challenge, the login's answer or a reply
    };

    // Makes the bytes the next to send.
    void queue(std::span<const std::uint8_t> bytes);
    // Sends the rest of m_sendBuffer.
    Io flush();
    bool drawChallenge(ConnectionParser::Challenge& challenge) const;
    // The peer has closed or shut its side while the connection is held
    // before its challenge: a login sent then cannot be right.
    bool peerHungUp();
    // Receives what the parser wants next and hands it over.
    Io receive(ConnectionParser::Step& step);
    // Runs the request just received; false when the server went with it.
    bool dispatch();
    // Sends the answer with the services' pending output after it; false when
    // the server went.
    bool collectOutput(std::list<std::string> outgoing);

    Server& m_server;
    bool m_closed = false;
    State m_state = State::SendChallenge;
    int m_socket;
    std::uint32_t m_peerAddress;
    ReadinessWatch::Entry m_readiness;
    std::uint8_t m_receiveBuffer[c_receiveSize];
    std::vector<std::uint8_t> m_sendBuffer;
    size_t m_sent = 0;
    bool m_closeAfterSend = false;
    std::string m_expectedUser;
    std::string m_expectedPassword;
    // Made with the challenge.
    std::optional<ConnectionParser> m_parser;
};

class Server {
public:
    static constexpr size_t c_maxConnections = 8;
    // Connections of one address that may wait for their login at once, so
    // that one address cannot hold every connection.
    static constexpr int c_maxWaitingPerAddress = 2;
    static constexpr double c_loginTimeOut = ConnectionParser::c_loginTimeOut;
    // Refused logins an address may have before its next login waits.
    static constexpr int c_freeFailedLogins = 3;
    static constexpr double c_maxLoginDelay = 30.0;
    // Connections the system holds until a pass accepts them, and how many
    // one pass accepts: a loop of wrong logins must not fill the queue that
    // an administrator's connection waits in.
    static constexpr int c_listenBacklog = 128;
    static constexpr int c_maxAcceptsPerPass = 64;
    // A refused address gets one line at once, then at most one a period
    // that counts what was refused since.
    static constexpr double c_refusalReportPeriod = 10.0;
    // A taken port is tried again at this pace, not every frame: each try is
    // a socket, a name lookup and a bind.
    static constexpr double c_bindRetryInterval = 1.0;

    // An empty host means "localhost"; the low 16 bits of port are the TCP port.
    Server(const std::string& host, int port, const std::string& user, const std::string& password,
           IClock& clock = systemClock());
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // True when the name was new; a service of that name is replaced.
    bool addService(ServerService* service);
    ServerService* getService(const std::string& name) const;
    // One pass: set-up while not listening, the connections waiting to be
    // accepted (up to c_maxAcceptsPerPass), every connection once, the
    // services' update, then closed connections removed. False when the
    // set-up failed in this pass.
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
    enum class Refusal { TooManyWaiting, TooManyConnections };
    struct RefusalReport {
        int unreported = 0;
        double periodEnd = 0.0;
    };

    bool setUp();
    // False when the server went while the connections were told of.
    bool acceptPending();
    bool admit(int socket, std::uint32_t address);
    // The connection that gives way to a newcomer on a full server, or end.
    std::list<ServerConnection*>::iterator choosePlaceFor(std::uint32_t newcomer, bool newcomerDelayed);
    void refuse(int socket, std::uint32_t address, Refusal why);
    // more: refusals counted since the last line; 0 for the first.
    static void writeRefusal(std::uint32_t address, Refusal why, int more);
    // Counts of refusals whose period has ended, one line each.
    void reportRefusals();
    // Visits the services in name order; false when a visit deleted the server.
    bool forEachService(const std::function<void(ServerService&)>& visit);
    bool tellConnectionCount();
    void noteLogin(std::uint32_t address, bool accepted);
    bool loginDelayed(std::uint32_t address) const;
    // Refused logins of the address that are still remembered.
    int failedLogins(std::uint32_t address) const;

    std::string m_host;
    int m_port;
    int m_setupState = 0;
    int m_socket = -1;
    // A pass asks for a connection only when one may be waiting.
    ReadinessWatch::Entry m_readiness;
    bool m_bindFailureReported = false;
    double m_nextBindTry = 0.0;
    std::map<std::string, ServerService*> m_services;
    std::list<ServerConnection*> m_connections;
    std::string m_user;
    std::string m_password;
    IClock& m_clock;
    std::map<std::uint32_t, FailedLogins> m_failedLogins;
    std::map<std::pair<std::uint32_t, Refusal>, RefusalReport> m_refusals;
    // Cleared by the destructor: a service may delete the server from inside
    // its pass (a remote line that disables the remote console).
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kelv::sarn::io
