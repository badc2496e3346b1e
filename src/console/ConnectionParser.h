#pragma once
// What a remote console connection reads, without sockets or clocks: the
// login masked with the connection's challenge, then requests as counted
// lists of texts. Bytes go in, events come out; time is a parameter.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <span>
#include <string>
#include <vector>

namespace kelv::sarn::io {

class ConnectionParser {
public:
    static constexpr int c_challengeSize = 10;
    // A longer login text is cut; the bytes beyond are read as the next field.
    static constexpr std::uint32_t c_maxLoginLength = 32;
    static constexpr std::uint32_t c_maxStringLength = 64 * 1024;
    static constexpr std::uint32_t c_maxStrings = 256;
    // A tool logs in within a round trip of the challenge; a connection that
    // has not is holding a slot, and goes.
    static constexpr double c_loginTimeOut = 2.0;

    using Challenge = std::array<std::uint8_t, c_challengeSize>;

    enum class Phase { UserLength, User, PasswordLength, Password, Count, Length, Body, Closed };

    enum class Event {
        None,          // every byte was taken and more are needed
        LoginAccepted, // answer 1; requests follow
        LoginRefused,  // answer 0 and close
        Request,       // takeRequest() holds it
        Closed         // a bound was broken: close without an answer
    };

    struct Step {
        Event event = Event::None;
        std::size_t used = 0; // bytes taken; the rest belong to what follows the event
    };

    // The login starts at now: the challenge has just been sent.
    ConnectionParser(const Challenge& challenge, std::string user, std::string password, double now);

    // Takes bytes until the next event or the end of the bytes.
    Step feed(std::span<const std::uint8_t> bytes);
    // Bytes the current field still lacks: a reader that takes no more leaves
    // the next field in the socket. At least 1 until closed.
    std::size_t wanted() const;
    Phase phase() const { return m_phase; }
    bool loggedIn() const { return m_phase >= Phase::Count && m_phase != Phase::Closed; }
    // The login has not been accepted within the limit.
    bool loginExpired(double now) const;

    // The strings of the request just completed, header first; empty for a
    // request of no strings.
    std::list<std::string> takeRequest();

    // Both texts equal, byte for byte; never true against an empty password.
    bool authenticateUser() const;

private:
    std::string unmask() const;
    // The field just completed; may complete further fields of no bytes.
    Event complete();

    Challenge m_challenge;
    std::string m_expectedUser;
    std::string m_expectedPassword;
    double m_loginStart;
    Phase m_phase = Phase::UserLength;
    std::uint32_t m_fieldSize = 4;     // bytes of the current field
    std::vector<std::uint8_t> m_field; // bytes of it received so far
    std::uint32_t m_count = 0;         // strings of the request still to come
    std::string m_receivedUser;
    std::string m_receivedPassword;
    std::list<std::string> m_request;
};

// The service name and the reply flag of a request header, blank-separated;
// the flag is -1 when it is missing or not a number.
void parseRequestHeader(const std::string& header, std::string& name, int& flag);

// A reply: the count, then per string its length plus 1, its bytes and a zero.
std::vector<std::uint8_t> encodeReply(const std::list<std::string>& strings);

} // namespace kelv::sarn::io
