/*
 * Plays the client side of a console protocol over a loopback socket: little-endian lengths and
 * zero-ended strings go out, and what comes back gathers in m_in. Only poll() adds bytes there;
 * readChallenge, login and takeReply take them off the front and leave what follows in place.
 * Replies are awaited through pumpUntil, which alternates the pump with a short read. The order is
 * connect, login, then request and readReply, or run for both.
 */
#include "support/RconClient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "base/LittleEndianReader.h"
#include "support/ServerWatch.h"

namespace vhtest {

namespace {

// Least significant byte first: 258 goes out as 2, 1, 0, 0.
void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

sockaddr_in serverAddress(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

RconClient::~RconClient()
{
    close();
}

bool RconClient::open(std::uint8_t host)
{
    close();
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return false;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    // The loopback address ends in 1, so host 3 yields the one ending in 3; the port stays zero,
    // so the system picks a free one.
    source.sin_addr.s_addr = htonl(INADDR_LOOPBACK - 1 + host);
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
        close();
        return false;
    }
    m_eof = false;
    m_in.clear();
    return true;
}

bool RconClient::connect(std::uint16_t port, std::uint8_t host)
{
    if (!open(host))
        return false;
    const sockaddr_in address = serverAddress(port);
    // A listening loopback socket completes the handshake before it accepts.
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close();
        return false;
    }
    // Non-blocking only now, so the handshake above is waited for, while poll() can later read
    // until nothing is left.
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL, 0) | O_NONBLOCK);
    return true;
}

bool RconClient::startConnect(std::uint16_t port, std::uint8_t host)
{
    if (!open(host))
        return false;
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL, 0) | O_NONBLOCK);
    const sockaddr_in address = serverAddress(port);
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    if (errno != EINPROGRESS) {
        close();
        return false;
    }
    m_connecting = true;
    return true;
}

bool RconClient::connected()
{
    if (!m_connecting)
        return isOpen();
    // Writable means the handshake has ended, well or badly; SO_ERROR tells which, and a failed
    // one closes the socket.
    pollfd p{m_fd, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    m_connecting = false;
    if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        close();
        return false;
    }
    return true;
}

bool RconClient::connectWhenListening(std::uint16_t port, std::uint8_t host)
{
    // At most 100 tries with 50 ms between them, so about five seconds of sleeping; a server that
    // has exited ends it early.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (connect(port, host))
            return true;
        if (watchedServerExited())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void RconClient::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_connecting = false;
}

bool RconClient::sendRaw(const std::vector<std::uint8_t>& bytes)
{
    size_t sent = 0;
    int stalls = 0;
    while (m_fd >= 0 && sent < bytes.size()) {
        // send may take only part of the bytes, so each round goes on from sent. MSG_NOSIGNAL
        // turns a closed peer into an error here instead of a SIGPIPE that would end the test
        // program.
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        // The server's buffer is full: let it read.
        if (++stalls > 1000)
            return false;
        if (m_pump)
            m_pump();
    }
    return sent == bytes.size();
}

bool RconClient::sendU32(std::uint32_t value)
{
    std::vector<std::uint8_t> bytes;
    appendU32(bytes, value);
    return sendRaw(bytes);
}

void RconClient::poll(int waitMs)
{
    if (m_fd < 0)
        return;
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0)
        return;
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            m_in.insert(m_in.end(), buffer, buffer + n);
            continue;
        }
        // Zero is an orderly close, and an error such as a reset counts as the end too; bytes read
        // before stay in m_in.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            m_eof = true;
        return;
    }
}

bool RconClient::pumpUntil(const std::function<bool()>& done, int passes)
{
    for (int i = 0; i < passes; ++i) {
        if (m_pump)
            m_pump();
        // The first pass looks without waiting, so data already there costs nothing; the later
        // ones wait up to 5 ms, so 100 passes poll for about half a second at most.
        poll(i == 0 ? 0 : 5);
        if (done())
            return true;
        if (watchedServerExited()) {
            // One last read picks up what the server sent before it exited; done() is then asked
            // again below.
            poll(0);
            break;
        }
    }
    return done();
}

bool RconClient::readChallenge(std::vector<std::uint8_t>& challenge, int passes)
{
    if (!pumpUntil([&] { return m_in.size() >= 10 || m_eof; }, passes))
        return false;
    if (m_in.size() < 10)
        return false;
    challenge.assign(m_in.begin(), m_in.begin() + 10);
    m_in.erase(m_in.begin(), m_in.begin() + 10);
    return true;
}

std::vector<std::uint8_t> RconClient::loginBytes(const std::string& user, const std::string& password,
                                                 const std::vector<std::uint8_t>& challenge)
{
    std::vector<std::uint8_t> bytes;
    for (const std::string* text : {&user, &password}) {
        appendU32(bytes, static_cast<std::uint32_t>(text->size() + 1));
        // The mask starts again at the first challenge byte for each text, and the ending zero is
        // not masked: "ab" becomes 3, 0, 0, 0, 'a' ^ challenge[0], 'b' ^ challenge[1], 0. A
        // non-empty text needs a non-empty challenge, because of the remainder.
        for (size_t i = 0; i < text->size(); ++i)
            bytes.push_back(static_cast<std::uint8_t>((*text)[i]) ^ challenge[i % challenge.size()]);
        bytes.push_back(0);
    }
    return bytes;
}

int RconClient::login(const std::string& user, const std::string& password, int passes)
{
    std::vector<std::uint8_t> challenge;
    if (!readChallenge(challenge, passes) || !sendRaw(loginBytes(user, password, challenge)))
        return -1;
    if (!pumpUntil([&] { return !m_in.empty() || m_eof; }, passes) || m_in.empty())
        return -1;
    const int result = m_in.front();
    m_in.erase(m_in.begin());
    return result;
}

bool RconClient::connectAndLogin(std::uint16_t port, const std::string& user, const std::string& password)
{
    // The challenge and the answer come in the server's next frames, which a
    // loaded machine or a large level makes slow: the wait ends on them or
    // on the server's exit, and its bound is only for a server that stalled.
    constexpr int c_stalled = 6000;
    return connectWhenListening(port) && login(user, password, c_stalled) == 1;
}

bool RconClient::loginAfterRestart(RconClient& old, std::uint16_t port, const std::string& user,
                                   const std::string& password, const std::function<bool()>& running)
{
    // Until the old connection has ended, a login could still reach the console that is going
    // away.
    if (!old.pumpUntil([&old] { return old.peerClosed(); }, 6000))
        return false;
    bool back = false;
    for (int attempt = 0; attempt < 12 && !back && running(); ++attempt)
        back = connectAndLogin(port, user, password);
    return back;
}

std::string RconClient::run(const std::string& line)
{
    std::vector<std::string> reply;
    if (!request("ConsoleMessage", 0, {line}) || !readReply(reply, 1000))
        return "<no reply>";
    std::string text;
    for (const std::string& part : reply)
        text += part;
    return text;
}

bool RconClient::request(const std::string& service, int flag, const std::vector<std::string>& input)
{
    std::vector<std::uint8_t> bytes;
    // The header counts as a string: ConsoleMessage with flag 0 and one input, help, sends 2, then
    // 17 and its 16 characters with a zero, then 5 and help with a zero.
    appendU32(bytes, static_cast<std::uint32_t>(input.size() + 1));
    auto addString = [&bytes](const std::string& s) {
        appendU32(bytes, static_cast<std::uint32_t>(s.size() + 1));
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
    };
    addString(service + " " + std::to_string(flag));
    for (const std::string& s : input)
        addString(s);
    return sendRaw(bytes);
}

bool RconClient::takeReply(std::vector<std::string>& strings)
{
    // Parses from the front of m_in without removing anything, so an incomplete reply leaves the
    // bytes untouched and the next call starts again from its count.
    kelv::sarn::LittleEndianReader reader(m_in);
    const std::uint32_t count = reader.u32();
    std::vector<std::string> found;
    for (std::uint32_t i = 0; i < count && reader.ok(); ++i) {
        const std::uint32_t length = reader.u32();
        const auto start = m_in.begin() + static_cast<long>(reader.position());
        if (!reader.skip(length).ok())
            break;
        // The length counts the zero byte that ends the text.
        found.emplace_back(start, start + (length > 0 ? length - 1 : 0));
    }
    if (!reader.ok())
        return false; // not all of it has arrived
    m_in.erase(m_in.begin(), m_in.begin() + static_cast<long>(reader.position()));
    strings = std::move(found);
    return true;
}

bool RconClient::readReply(std::vector<std::string>& strings, int passes)
{
    bool got = false;
    // takeReply runs before the m_eof test, so a reply that came just ahead of the close is still
    // taken; pumpUntil returns at the first true, so got is not overwritten by a later try.
    pumpUntil([&] { return (got = takeReply(strings)) || m_eof; }, passes);
    return got;
}

bool RconClient::receivedAnything(int passes)
{
    // Bytes already waiting do not count, only growth from here on.
    const size_t before = m_in.size();
    pumpUntil([&] { return m_in.size() != before; }, passes);
    return m_in.size() != before;
}

bool RconClient::peerClosed()
{
    poll(0);
    return m_eof;
}

} // namespace vhtest
