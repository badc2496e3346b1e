#include "console/Server.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <netdb.h>
#include <netinet/in.h>
#include <random>
#include <sstream>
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

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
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
}

ServerConnection::~ServerConnection()
{
    close();
}

bool ServerConnection::close()
{
    if (!m_closed && m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_closed = true;
    m_partial.clear();
    m_sendBuffer.clear();
    return false;
}

bool ServerConnection::authenticateUser() const
{
    return !m_expectedPassword.empty() && m_receivedUser == m_expectedUser &&
           m_receivedPassword == m_expectedPassword;
}

std::uint32_t ServerConnection::readU32(const std::vector<std::uint8_t>& bytes)
{
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) | (std::uint32_t(bytes[2]) << 16) |
           (std::uint32_t(bytes[3]) << 24);
}

ServerConnection::Io ServerConnection::fill(std::uint32_t size)
{
    while (m_partial.size() < size) {
        const size_t want = std::min<size_t>(size - m_partial.size(), c_receiveSize);
        const ssize_t got = ::recv(m_socket, m_receiveBuffer, want, 0);
        if (got == 0)
            return Io::failed; // the peer has closed
        if (got < 0)
            return (wasBlockingError() || errno == EINTR) ? Io::wait : Io::failed;
        m_partial.insert(m_partial.end(), m_receiveBuffer, m_receiveBuffer + got);
    }
    return Io::done;
}

ServerConnection::Io ServerConnection::fillU32(std::uint32_t& value)
{
    const Io io = fill(4);
    if (io == Io::done) {
        value = readU32(m_partial);
        m_partial.clear();
    }
    return io;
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

std::string ServerConnection::unmask(std::uint32_t length) const
{
    // Exactly the announced bytes: a text byte equal to its challenge byte is
    // zero on the wire and must not end the text. Only the last, unmasked
    // zero is the terminator.
    std::uint32_t size = std::min<std::uint32_t>(length, static_cast<std::uint32_t>(m_partial.size()));
    if (size > 0 && m_partial[size - 1] == 0)
        --size;
    std::string text(size, '\0');
    for (std::uint32_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(m_partial[i] ^ m_challenge[i % c_challengeSize]);
    return text;
}

bool ServerConnection::drawChallenge()
{
    // Bytes 0..254 from the system's random source; 255 is drawn again.
    int filled = 0;
    int draws = 0;
    while (filled < c_challengeSize && draws++ < 64) {
        std::uint8_t bytes[16];
        ssize_t got = getrandom(bytes, sizeof bytes, GRND_NONBLOCK);
        if (got <= 0) {
            std::random_device device;
            for (auto& b : bytes)
                b = static_cast<std::uint8_t>(device());
            got = sizeof bytes;
        }
        for (ssize_t i = 0; i < got && filled < c_challengeSize; ++i) {
            if (bytes[i] != 255)
                m_challenge[filled++] = bytes[i];
        }
    }
    return filled == c_challengeSize;
}

bool ServerConnection::loginPending() const
{
    return m_state >= SendChallenge && m_state != WaitLoginDelay;
}

bool ServerConnection::run()
{
    if (m_closed)
        return false;
    if (m_challengeDrawn && loginPending() && m_server.m_clock.now() - m_loginStart >= Server::c_loginTimeOut)
        return close();

    // Held on the stack: after a service call this object may be gone.
    const std::shared_ptr<bool> alive = m_server.m_alive;
    int requests = 0;
    for (;;) {
        switch (m_state) {
        case WaitLoginDelay:
            if (m_server.loginDelayed(m_peerAddress))
                return true;
            m_state = SendChallenge;
            break;

        case SendChallenge: {
            if (!m_challengeDrawn) {
                if (!drawChallenge())
                    return close();
                m_challengeDrawn = true;
                m_loginStart = m_server.m_clock.now();
                m_sendBuffer.assign(m_challenge, m_challenge + c_challengeSize);
                m_sent = 0;
            }
            const Io io = flush();
            if (io == Io::wait)
                return true;
            if (io == Io::failed)
                return close();
            m_state = ReadUserLength;
            break;
        }

        case ReadUserLength:
        case ReadPasswordLength: {
            std::uint32_t length = 0;
            const Io io = fillU32(length);
            if (io == Io::wait)
                return true;
            if (io == Io::failed)
                return close();
            // Longer names are cut; the bytes beyond are read as what follows.
            length = std::min(length, c_maxLoginLength);
            if (m_state == ReadUserLength) {
                m_userLength = length;
                m_state = ReadUser;
            } else {
                m_passwordLength = length;
                m_state = ReadPassword;
            }
            break;
        }

        case ReadUser:
        case ReadPassword: {
            const bool user = m_state == ReadUser;
            const Io io = fill(user ? m_userLength : m_passwordLength);
            if (io == Io::wait)
                return true;
            if (io == Io::failed)
                return close();
            if (user) {
                m_receivedUser = unmask(m_userLength);
                m_state = ReadPasswordLength;
            } else {
                m_receivedPassword = unmask(m_passwordLength);
                m_loginAccepted = authenticateUser();
                m_server.noteLogin(m_peerAddress, m_loginAccepted);
                m_sendBuffer.assign(1, m_loginAccepted ? 1 : 0);
                m_sent = 0;
                m_state = SendLoginResult;
            }
            m_partial.clear();
            break;
        }

        case SendLoginResult: {
            const Io io = flush();
            if (io == Io::wait)
                return true;
            if (io == Io::failed || !m_loginAccepted)
                return close();
            m_receivedPassword.clear();
            m_state = ReadCount;
            break;
        }

        case ReadCount: {
            m_incoming.clear();
            if (requests >= c_maxRequestsPerPass)
                return true;
            const Io io = fillU32(m_count);
            if (io == Io::wait) {
                m_state = CollectOutput;
                return true;
            }
            if (io == Io::failed)
                return close();
            if (m_count > Server::c_maxStrings)
                return close();
            m_state = ReadLength;
            break;
        }

        case ReadLength: {
            if (m_count == 0) {
                m_state = Dispatch;
                break;
            }
            const Io io = fillU32(m_stringLength);
            if (io == Io::wait)
                return true;
            if (io == Io::failed)
                return close();
            if (m_stringLength > Server::c_maxStringLength)
                return close();
            m_state = ReadBody;
            break;
        }

        case ReadBody: {
            const Io io = fill(m_stringLength);
            if (io == Io::wait)
                return true;
            if (io == Io::failed)
                return close();
            const auto zero = std::find(m_partial.begin(), m_partial.end(), std::uint8_t(0));
            m_incoming.emplace_back(m_partial.begin(), zero);
            m_partial.clear();
            --m_count;
            m_state = ReadLength;
            break;
        }

        case Dispatch: {
            ++requests;
            if (m_incoming.empty()) {
                m_state = CollectOutput;
                break;
            }
            std::istringstream header(m_incoming.front());
            m_incoming.pop_front();
            std::string name;
            int flag = -1;
            header >> name >> flag;
            ServerService* service = m_server.getService(name);
            // The service may delete the server and this connection with it
            // (a line that disables the remote console), so it works on lists
            // of its own.
            std::list<std::string> incoming = std::move(m_incoming);
            m_incoming.clear();
            if (flag == 0) {
                std::list<std::string> outgoing;
                if (service)
                    service->handleMessage(incoming, outgoing);
                if (!*alive)
                    return false;
                m_outgoing = std::move(outgoing);
                m_outgoingFromDispatch = true;
                m_state = CollectOutput;
            } else {
                // A header whose flag is neither 0 nor 1 is dropped.
                if (flag == 1 && service)
                    service->handleMessage(incoming);
                if (!*alive)
                    return false;
                m_state = ReadCount;
            }
            break;
        }

        case CollectOutput: {
            std::list<std::string> outgoing;
            if (m_outgoingFromDispatch)
                outgoing = std::move(m_outgoing);
            m_outgoing.clear();
            m_outgoingFromDispatch = false;
            if (!m_server.forEachService([&](ServerService& service) { service.getMessageToSend(outgoing); }))
                return false;
            m_outgoing = std::move(outgoing);
            if (m_outgoing.empty()) {
                m_state = ReadCount;
                break;
            }
            // Count and strings in one buffer, so a slow peer loses nothing.
            m_sendBuffer.clear();
            appendU32(m_sendBuffer, static_cast<std::uint32_t>(m_outgoing.size()));
            for (const std::string& s : m_outgoing) {
                appendU32(m_sendBuffer, static_cast<std::uint32_t>(s.size() + 1));
                m_sendBuffer.insert(m_sendBuffer.end(), s.begin(), s.end());
                m_sendBuffer.push_back(0);
            }
            m_outgoing.clear();
            m_sent = 0;
            m_state = SendOutput;
            break;
        }

        case SendOutput: {
            const Io io = flush();
            if (io == Io::wait)
                return true;
            if (io == Io::failed)
                return close();
            m_state = ReadCount;
            break;
        }

        default:
            return close();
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
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0) {
        if (!m_bindFailureReported)
            Debug(c_DTWarning, __FILE__, __LINE__, "") << "Failed to bind socket";
        m_bindFailureReported = true;
        ::close(fd);
        return false;
    }
    m_bindFailureReported = false;
    m_socket = fd;
    m_setupState = c_listening;
    return true;
}

void Server::acceptOne()
{
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd = ::accept4(m_socket, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
        if (!wasBlockingError())
            Debug(c_DTWarning, __FILE__, __LINE__, "") << "Accept on socket failed";
        return;
    }
    if (length != sizeof peer)
        Debug(c_DTWarning, __FILE__, __LINE__, "") << "Accept overwrote sockaddr structure";
    if (m_connections.size() >= c_maxConnections) {
        Debug(c_DTWarning, __FILE__, __LINE__, "") << "Remote console connection refused: too many connections";
        ::close(fd);
        return;
    }
    const std::uint32_t address = ntohl(peer.sin_addr.s_addr);
    auto* connection = new ServerConnection(*this, fd, address, m_user, m_password);
    if (loginDelayed(address))
        connection->m_state = ServerConnection::WaitLoginDelay;
    m_connections.push_back(connection);
    tellConnectionCount();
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
    if (!isListening() && !setUp())
        return false;

    // Every call out of the server may delete it: each step stops when it is gone.
    const std::shared_ptr<bool> alive = m_alive;
    acceptOne();
    if (!*alive)
        return true;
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
