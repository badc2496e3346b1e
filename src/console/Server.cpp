#include "console/Server.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Debug.h"

namespace kelv::sarn::io {

namespace {

// Requests one connection may run in one pass, so a flooding peer cannot hold the frame.
constexpr int c_maxRequestsPerPass = 32;
// A failed-login record this old no longer delays its address.
constexpr double c_failedLoginMemory = 600.0;
constexpr size_t c_maxFailedLoginRecords = 1024;
// Refused addresses followed at once; refusals from others beyond them are
// counted under address 0.
constexpr size_t c_maxRefusalRecords = 64;

std::string addressText(std::uint32_t address)
{
    if (address == 0)
        return "other addresses";
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

} // namespace

bool setBlockingMode(int descriptor, bool blocking)
{
    const int flags = fcntl(descriptor, F_GETFL, 0);
    if (flags < 0)
        return false;
    const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(descriptor, F_SETFL, wanted) == 0;
}

bool wasBlockingError()
{
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

// ---- Connection ------------------------------------------------------------------

ServerConnection::ServerConnection(Server& server, int socket, std::uint32_t peerAddress, const std::string& user,
                                   const std::string& password)
    : m_server(server), m_socket(socket), m_peerAddress(peerAddress), m_expectedUser(user),
      m_expectedPassword(password)
{
    m_readiness.watch(socket);
}

ServerConnection::~ServerConnection()
{
    close();
}

bool ServerConnection::close()
{
    m_readiness.unwatch();
    if (!m_closed && m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_closed = true;
    m_sendBuffer.clear();
    m_parser.reset();
    return false;
}

bool ServerConnection::authenticateUser() const
{
    return m_parser && m_parser->authenticateUser();
}

void ServerConnection::queue(std::span<const std::uint8_t> bytes)
{
    m_sendBuffer.assign(bytes.begin(), bytes.end());
    m_sent = 0;
    m_state = State::Send;
}

ServerConnection::Io ServerConnection::flush()
{
    while (m_sent < m_sendBuffer.size()) {
        const ssize_t sent = ::send(m_socket, m_sendBuffer.data() + m_sent, m_sendBuffer.size() - m_sent, MSG_NOSIGNAL);
        if (sent < 0)
            return (wasBlockingError() || errno == EINTR) ? Io::wait : Io::failed;
        m_sent += static_cast<size_t>(sent);
    }
    m_sendBuffer.clear();
    m_sent = 0;
    return Io::done;
}

ServerConnection::Io ServerConnection::receive(ConnectionParser::Step& step)
{
    // No more than the parser wants: a login text cut at its limit leaves
    // the bytes beyond for the next field, and a reply owed stops the reading.
    const size_t want = std::min(m_parser->wanted(), c_receiveSize);
    if (!m_readiness.beginRead())
        return Io::wait;
    const ssize_t got = ::recv(m_socket, m_receiveBuffer, want, 0);
    if (got == 0)
        return Io::failed; // the peer has closed
    if (got < 0) {
        if (errno == EINTR)
            return Io::wait;
        if (!wasBlockingError())
            return Io::failed;
        m_readiness.drained();
        return Io::wait;
    }
    step = m_parser->feed({m_receiveBuffer, static_cast<size_t>(got)});
    return Io::done;
}

bool ServerConnection::drawChallenge(ConnectionParser::Challenge& challenge) const
{
    // Bytes 0..254 from the system's random source; 255 is drawn again.
    size_t filled = 0;
    int draws = 0;
    while (filled < challenge.size() && draws++ < 64) {
        std::uint8_t bytes[16];
        ssize_t got = getrandom(bytes, sizeof bytes, GRND_NONBLOCK);
        if (got <= 0) {
            std::random_device device;
            for (auto& b : bytes)
                b = static_cast<std::uint8_t>(device());
            got = sizeof bytes;
        }
        for (ssize_t i = 0; i < got && filled < challenge.size(); ++i) {
            if (bytes[i] != 255)
                challenge[filled++] = bytes[i];
        }
    }
    return filled == challenge.size();
}

bool ServerConnection::peerHungUp()
{
    if (!m_readiness.beginRead())
        return false;
    pollfd p{m_socket, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) <= 0) {
        m_readiness.drained();
        return false;
    }
    // Bytes without a hang-up stay for the login once the challenge is out.
    return (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

bool ServerConnection::dispatch()
{
    // The service may delete the server and this connection with it (a line
    // that disables the remote console), so it works on lists of its own.
    std::list<std::string> incoming = m_parser->takeRequest();
    if (incoming.empty())
        return collectOutput({});
    std::string name;
    int flag = -1;
    parseRequestHeader(incoming.front(), name, flag);
    incoming.pop_front();
    ServerService* service = m_server.getService(name);
    const std::shared_ptr<bool> alive = m_server.m_alive;
    if (flag == 0) {
        std::list<std::string> outgoing;
        if (service)
            service->handleMessage(incoming, outgoing);
        return *alive && collectOutput(std::move(outgoing));
    }
    // A header whose flag is neither 0 nor 1 is dropped.
    if (flag == 1 && service)
        service->handleMessage(incoming);
    if (!*alive)
        return false;
    m_state = State::Receive;
    return true;
}

bool ServerConnection::collectOutput(std::list<std::string> outgoing)
{
    if (!m_server.forEachService([&](ServerService& service) { service.getMessageToSend(outgoing); }))
        return false;
    if (outgoing.empty()) {
        m_state = State::Receive;
        return true;
    }
    // Count and strings in one buffer, so a slow peer loses nothing.
    queue(encodeReply(outgoing));
    return true;
}

bool ServerConnection::run()
{
    if (m_closed)
        return false;
    if (m_parser && m_parser->loginExpired(m_server.m_clock.now()))
        return close();

    int requests = 0;
    for (;;) {
        switch (m_state) {
        case State::WaitLoginDelay:
            // A peer that gave up gives its place back now, not when the delay ends.
            if (m_server.loginDelayed(m_peerAddress))
                return peerHungUp() ? close() : true;
            m_state = State::SendChallenge;
            break;

        case State::SendChallenge: {
            ConnectionParser::Challenge challenge{};
            if (!drawChallenge(challenge))
                return close();
            m_parser.emplace(challenge, std::move(m_expectedUser), std::move(m_expectedPassword),
                             m_server.m_clock.now());
            queue(challenge);
            break;
        }

        case State::Receive: {
            // Between requests a silent peer hands over to the pending output.
            const bool betweenRequests = m_parser->phase() == ConnectionParser::Phase::Count;
            if (betweenRequests && requests >= c_maxRequestsPerPass)
                return true;
            ConnectionParser::Step step;
            const Io io = receive(step);
            if (io == Io::wait) {
                if (betweenRequests)
                    m_state = State::CollectOutput;
                return true;
            }
            if (io == Io::failed)
                return close();
            switch (step.event) {
            case ConnectionParser::Event::None:
                break;
            case ConnectionParser::Event::LoginAccepted:
            case ConnectionParser::Event::LoginRefused: {
                const bool accepted = step.event == ConnectionParser::Event::LoginAccepted;
                m_server.noteLogin(m_peerAddress, accepted);
                const std::uint8_t result = accepted ? 1 : 0;
                queue({&result, 1});
                // A refused login is closed once its answer is out.
                m_closeAfterSend = !accepted;
                break;
            }
            case ConnectionParser::Event::Request:
                m_state = State::Dispatch;
                break;
            case ConnectionParser::Event::Closed:
                return close();
            }
            break;
        }

        case State::Dispatch:
            ++requests;
            if (!dispatch())
                return false;
            break;

        case State::CollectOutput:
            if (!collectOutput({}))
                return false;
            break;

        case State::Send: {
            // Across passes from where the socket stopped taking bytes.
            const Io io = flush();
            if (io == Io::wait)
                return true;
            if (io == Io::failed || m_closeAfterSend)
                return close();
            m_state = State::Receive;
            break;
        }
        }
    }
}

// ---- Server ------------------------------------------------------------------------

Server::Server(const std::string& host, int port, const std::string& user, const std::string& password,
               IClock& clock)
    : m_host(host), m_port(port), m_user(user), m_password(password), m_clock(clock)
{
}

Server::~Server()
{
    *m_alive = false;
    for (ServerConnection* c : m_connections) {
        c->close();
        delete c;
    }
    m_connections.clear();
    if (m_socket >= 0) {
        m_readiness.unwatch();
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
    }
}

bool Server::addService(ServerService* service)
{
    if (!service)
        return false;
    auto [it, added] = m_services.insert_or_assign(service->getName(), service);
    (void)it;
    return added;
}

ServerService* Server::getService(const std::string& name) const
{
    const auto it = m_services.find(name);
    return it == m_services.end() ? nullptr : it->second;
}

int Server::getBoundPort() const
{
    if (!isListening())
        return 0;
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

bool Server::setUp()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Debug(c_DTError, __FILE__, __LINE__, "") << "Failed to create socket";
        return false;
    }
    const int on = 1;
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
        ::close(fd);
        return false;
    }
    if (!setBlockingMode(fd, false)) {
        // A blocking listener would hold the frame in accept.
        Debug(c_DTError, __FILE__, __LINE__, "") << "Failed to make socket unblockable: " << std::strerror(errno);
        ::close(fd);
        return false;
    }

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string host = m_host.empty() ? "localhost" : m_host;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) {
        if (found)
            freeaddrinfo(found);
        ::close(fd);
        return false;
    }
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, std::min<size_t>(sizeof address, found->ai_addrlen));
    freeaddrinfo(found);
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(m_port & 0xFFFF));

    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The port comes from an administrator's command: a taken one must not end
    // the process, and the retry of every pass reports it only once.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, c_listenBacklog) != 0) {
        if (!m_bindFailureReported)
            Debug(c_DTWarning, __FILE__, __LINE__, "") << "Failed to bind socket";
        m_bindFailureReported = true;
        m_nextBindTry = m_clock.now() + c_bindRetryInterval;
        ::close(fd);
        return false;
    }
    m_bindFailureReported = false;
    m_socket = fd;
    m_readiness.watch(fd);
    m_setupState = c_listening;
    return true;
}

bool Server::acceptPending()
{
    if (!m_readiness.beginRead())
        return true;
    // Bounded, so that a flood cannot hold the frame; the rest waits for the next pass.
    for (int accepted = 0; accepted < c_maxAcceptsPerPass; ++accepted) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int fd =
            ::accept4(m_socket, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (wasBlockingError())
                m_readiness.drained();
            else
                Debug(c_DTWarning, __FILE__, __LINE__, "") << "Accept on socket failed";
            return true;
        }
        if (length != sizeof peer)
            Debug(c_DTWarning, __FILE__, __LINE__, "") << "Accept overwrote sockaddr structure";
        if (!admit(fd, ntohl(peer.sin_addr.s_addr)))
            return false;
    }
    return true;
}

bool Server::admit(int socket, std::uint32_t address)
{
    const auto waiting = std::count_if(m_connections.begin(), m_connections.end(), [address](const ServerConnection* c) {
        return c->getPeerAddress() == address && c->waitsForLogin();
    });
    if (waiting >= c_maxWaitingPerAddress) {
        refuse(socket, address, Refusal::TooManyWaiting);
        return true;
    }
    const bool delayed = loginDelayed(address);
    if (m_connections.size() >= c_maxConnections) {
        const auto place = choosePlaceFor(address, delayed);
        if (place == m_connections.end()) {
            refuse(socket, address, Refusal::TooManyConnections);
            return true;
        }
        ServerConnection* gone = *place;
        m_connections.erase(place);
        delete gone;
    }
    auto* connection = new ServerConnection(*this, socket, address, m_user, m_password);
    if (delayed)
        connection->m_state = ServerConnection::State::WaitLoginDelay;
    m_connections.push_back(connection);
    return tellConnectionCount();
}

std::list<ServerConnection*>::iterator Server::choosePlaceFor(std::uint32_t newcomer, bool newcomerDelayed)
{
    // Logins that never finish must not keep an administrator out, and loops
    // of wrong logins must not push out a login that has just come. A closed
    // connection goes first; then one held for its address's failed logins;
    // then, for a newcomer whose address is not held, a login that has had
    // its challenge and waits for its answer, from an address with as many
    // failed logins as the newcomer's or more. Among those of one kind, the
    // most failed logins first, then the address that holds the most, then
    // the oldest, so that a few addresses cannot keep a new one out.
    // Logged-in connections never give way, nor a login that is neither held
    // nor challenged yet, and a held address takes no place.
    const int newcomerFailures = failedLogins(newcomer);
    std::map<std::uint32_t, int> held;
    for (const ServerConnection* c : m_connections)
        if (c->isClosed() || c->waitsForLogin())
            ++held[c->getPeerAddress()];
    struct Rank {
        int kind;
        int failures;
        int held;
        // Lower goes first; ties keep the older.
        bool before(const Rank& other) const
        {
            if (kind != other.kind)
                return kind < other.kind;
            if (failures != other.failures)
                return failures > other.failures;
            return held > other.held;
        }
    };
    auto best = m_connections.end();
    Rank bestRank{};
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        const ServerConnection* c = *it;
        if (!c->isClosed() && !c->waitsForLogin())
            continue;
        const Rank rank{c->isClosed() ? 0 : c->waitsForDelay() ? 1 : 2, failedLogins(c->getPeerAddress()),
                        held[c->getPeerAddress()]};
        if (rank.kind > 0 && newcomerDelayed)
            continue;
        if (rank.kind == 2 && (!c->challenged() || rank.failures < newcomerFailures))
            continue;
        if (best == m_connections.end() || rank.before(bestRank)) {
            best = it;
            bestRank = rank;
        }
    }
    return best;
}

void Server::refuse(int socket, std::uint32_t address, Refusal why)
{
    ::close(socket);
    if (m_refusals.size() >= c_maxRefusalRecords && !m_refusals.count({address, why}))
        address = 0;
    const auto key = std::make_pair(address, why);
    const auto it = m_refusals.find(key);
    if (it != m_refusals.end()) {
        ++it->second.unreported;
        return;
    }
    writeRefusal(address, why, 0);
    m_refusals[key] = {0, m_clock.now() + c_refusalReportPeriod};
}

void Server::writeRefusal(std::uint32_t address, Refusal why, int more)
{
    Debug line(c_DTWarning, __FILE__, __LINE__, "");
    line << "Remote console connection refused: "
         << (why == Refusal::TooManyWaiting ? "too many logins waiting" : "too many connections") << " (from "
         << addressText(address);
    if (more > 0)
        line << ", " << more << " more since the last line";
    line << ")";
}

void Server::reportRefusals()
{
    const double now = m_clock.now();
    for (auto it = m_refusals.begin(); it != m_refusals.end();) {
        RefusalReport& report = it->second;
        if (now < report.periodEnd) {
            ++it;
            continue;
        }
        if (report.unreported == 0) {
            it = m_refusals.erase(it);
            continue;
        }
        writeRefusal(it->first.first, it->first.second, report.unreported);
        report = {0, now + c_refusalReportPeriod};
        ++it;
    }
}

bool Server::forEachService(const std::function<void(ServerService&)>& visit)
{
    // Held here: a service may delete the server, and the map with it.
    const std::shared_ptr<bool> alive = m_alive;
    for (auto& [name, service] : m_services) {
        visit(*service);
        if (!*alive)
            return false;
    }
    return true;
}

bool Server::tellConnectionCount()
{
    const int count = static_cast<int>(m_connections.size());
    return forEachService([count](ServerService& service) { service.setNrOfConnections(count); });
}

void Server::noteLogin(std::uint32_t address, bool accepted)
{
    if (accepted) {
        m_failedLogins.erase(address);
        return;
    }
    if (!m_failedLogins.count(address) && m_failedLogins.size() >= c_maxFailedLoginRecords) {
        auto oldest = std::min_element(m_failedLogins.begin(), m_failedLogins.end(),
                                       [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
        m_failedLogins.erase(oldest);
    }
    FailedLogins& record = m_failedLogins[address];
    const double now = m_clock.now();
    if (record.count > 0 && now - record.last > c_failedLoginMemory)
        record.count = 0;
    ++record.count;
    record.last = now;
}

int Server::failedLogins(std::uint32_t address) const
{
    const auto it = m_failedLogins.find(address);
    if (it == m_failedLogins.end() || m_clock.now() - it->second.last > c_failedLoginMemory)
        return 0;
    return it->second.count;
}

bool Server::loginDelayed(std::uint32_t address) const
{
    const auto it = m_failedLogins.find(address);
    if (it == m_failedLogins.end() || it->second.count < c_freeFailedLogins)
        return false;
    const int extra = std::min(it->second.count - c_freeFailedLogins, 5);
    const double delay = std::min(static_cast<double>(1 << extra), c_maxLoginDelay);
    return m_clock.now() < it->second.last + delay;
}

bool Server::run()
{
    if (!isListening() && (m_clock.now() < m_nextBindTry || !setUp()))
        return false;

    // Every call out of the server may delete it: each step stops when it is gone.
    const std::shared_ptr<bool> alive = m_alive;
    if (!acceptPending())
        return true;
    if (!m_refusals.empty())
        reportRefusals();
    for (ServerConnection* c : m_connections) {
        c->run();
        if (!*alive)
            return true;
    }
    if (!forEachService([](ServerService& service) { service.handleUpdate(); }))
        return true;

    const std::list<ServerConnection*> all = m_connections;
    for (ServerConnection* c : all) {
        if (!c->isClosed())
            continue;
        m_connections.remove(c);
        delete c;
        if (!tellConnectionCount())
            return true;
    }
    return true;
}

} // namespace kelv::sarn::io
