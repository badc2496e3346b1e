/*
 * Turns a byte stream, cut at arbitrary places, into login and request events. It is a state
 * machine: feed gathers bytes until the current field has its announced size, then complete
 * interprets the field and begins the next one, setting phase and size together. The login fields
 * come once, after which count, length and body repeat for each request. A refused login or a
 * broken bound leads to Closed, which is final.
 */
#include "console/ConnectionParser.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/LittleEndianReader.h"

namespace kelv::sarn::io {

namespace {

constexpr std::uint32_t c_lengthSize = 4;

// Lowest byte first, whatever the host's byte order: 258 goes out as 2, 1, 0, 0.
void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

ConnectionParser::ConnectionParser(const Challenge& challenge, std::string user, std::string password, double now)
    : m_challenge(challenge), m_expectedUser(std::move(user)), m_expectedPassword(std::move(password)),
      m_loginStart(now)
{
}

std::size_t ConnectionParser::wanted() const
{
    // Between calls the field holds fewer bytes than its size, so the subtraction cannot wrap.
    return m_phase == Phase::Closed ? 0 : m_fieldSize - m_field.size();
}

bool ConnectionParser::loginExpired(double now) const
{
    // Reaching the limit exactly counts as expired. A closed parser is not logged in, so it
    // expires too.
    return !loggedIn() && now - m_loginStart >= c_loginTimeOut;
}

ConnectionParser::Step ConnectionParser::feed(std::span<const std::uint8_t> bytes)
{
    Step step;
    while (m_phase != Phase::Closed && step.used < bytes.size()) {
        const std::size_t take = std::min(wanted(), bytes.size() - step.used);
        const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(step.used);
        m_field.insert(m_field.end(), from, from + static_cast<std::ptrdiff_t>(take));
        step.used += take;
        if (m_field.size() < m_fieldSize)
            break;
        step.event = complete();
        // Returns at once, leaving the remaining bytes untaken; the caller feeds them again from
        // step.used on.
        if (step.event != Event::None)
            return step;
    }
    // Reached only if the parser was closed before this call, since a closing field returns its
    // event above. No bytes are used then.
    if (m_phase == Phase::Closed)
        step.event = Event::Closed;
    return step;
}

std::list<std::string> ConnectionParser::takeRequest()
{
    // Leaves an empty list behind, so a second call gives nothing until another request completes.
    return std::exchange(m_request, {});
}

bool ConnectionParser::authenticateUser() const
{
    return !m_expectedPassword.empty() && m_receivedUser == m_expectedUser &&
           m_receivedPassword == m_expectedPassword;
}

std::string ConnectionParser::unmask() const
{
    // Exactly the announced bytes: a text byte equal to its challenge byte is
    // zero on the wire and must not end the text. Only the last, unmasked
    // zero is the terminator.
    std::size_t size = m_field.size();
    if (size > 0 && m_field[size - 1] == 0)
        --size;
    std::string text(size, '\0');
    // The challenge repeats along the text: byte 10 is masked with challenge byte 0 again.
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(m_field[i] ^ m_challenge[i % c_challengeSize]);
    return text;
}

ConnectionParser::Event ConnectionParser::complete()
{
    // Clears the field, so its contents must be read before; a field.u32() in the arguments is
    // evaluated before the clearing.
    const auto begin = [this](Phase phase, std::uint32_t size) {
        m_phase = phase;
        m_fieldSize = size;
        m_field.clear();
    };
    const auto close = [&] {
        begin(Phase::Closed, 0);
        m_request.clear();
        m_receivedPassword.clear();
    };
    // A field of no bytes is complete as soon as it begins.
    for (;;) {
        // Made anew on each pass, because begin has replaced the field since the last one.
        LittleEndianReader field(m_field);
        Event event = Event::None;
        switch (m_phase) {
        case Phase::UserLength:
            begin(Phase::User, std::min(field.u32(), c_maxLoginLength));
            break;
        case Phase::User:
            m_receivedUser = unmask();
            begin(Phase::PasswordLength, c_lengthSize);
            break;
        case Phase::PasswordLength:
            begin(Phase::Password, std::min(field.u32(), c_maxLoginLength));
            break;
        case Phase::Password: {
            m_receivedPassword = unmask();
            const bool accepted = authenticateUser();
            // The received password is dropped right after the comparison, whichever way it went.
            m_receivedPassword.clear();
            if (accepted) {
                begin(Phase::Count, c_lengthSize);
                event = Event::LoginAccepted;
            } else {
                close();
                event = Event::LoginRefused;
            }
            break;
        }
        case Phase::Count:
            m_count = field.u32();
            // A request that was never taken is discarded when the next count arrives.
            m_request.clear();
            if (m_count > c_maxStrings) {
                close();
                return Event::Closed;
            }
            if (m_count == 0) {
                begin(Phase::Count, c_lengthSize);
                return Event::Request;
            }
            begin(Phase::Length, c_lengthSize);
            break;
        case Phase::Length: {
            const std::uint32_t length = field.u32();
            // Checked before any byte of the text is gathered, which bounds the memory of a field;
            // a length equal to the limit passes.
            if (length > c_maxStringLength) {
                close();
                return Event::Closed;
            }
            begin(Phase::Body, length);
            break;
        }
        case Phase::Body: {
            // The text ends at its first zero, unlike a login text: the bytes of "ab", a zero and
            // "cd" give "ab". Without a zero the whole body is taken.
            const auto zero = std::find(m_field.begin(), m_field.end(), std::uint8_t(0));
            m_request.emplace_back(m_field.begin(), zero);
            // m_count is at least 1 here, because a count of 0 never leads to a body.
            if (--m_count == 0) {
                begin(Phase::Count, c_lengthSize);
                event = Event::Request;
            } else {
                begin(Phase::Length, c_lengthSize);
            }
            break;
        }
        case Phase::Closed:
            return Event::Closed;
        }
        // Goes round again only for an empty field. With a count of 1 and a length of 0, the body
        // completes here as an empty string and the request is reported without waiting for
        // another byte.
        if (event != Event::None || m_fieldSize > 0)
            return event;
    }
}

void parseRequestHeader(const std::string& header, std::string& name, int& flag)
{
    static constexpr const char* c_blanks = " \t\r\n\f\v";
    // A search that finds nothing gives npos, which min turns into the end of the header, so
    // missing parts become empty ranges.
    const std::size_t nameStart = std::min(header.find_first_not_of(c_blanks), header.size());
    const std::size_t nameEnd = std::min(header.find_first_of(c_blanks, nameStart), header.size());
    name = header.substr(nameStart, nameEnd - nameStart);
    const std::size_t flagStart = std::min(header.find_first_not_of(c_blanks, nameEnd), header.size());
    const std::size_t flagEnd = std::min(header.find_first_of(c_blanks, flagStart), header.size());
    const char* first = header.data() + flagStart;
    const char* last = header.data() + flagEnd;
    const auto [end, error] = std::from_chars(first, last, flag);
    // The whole word must be a number: "status 1" gives 1, while "status 1x" and "status" give -1.
    if (first == last || error != std::errc() || end != last)
        flag = -1;
}

std::vector<std::uint8_t> encodeReply(const std::list<std::string>& strings)
{
    // One string "ok" takes 4 + 4 + 2 + 1 = 11 bytes; an empty list is just the four zero bytes of
    // its count.
    std::size_t size = 4;
    for (const std::string& s : strings)
        size += 4 + s.size() + 1;
    std::vector<std::uint8_t> out;
    out.reserve(size);
    appendU32(out, static_cast<std::uint32_t>(strings.size()));
    for (const std::string& s : strings) {
        appendU32(out, static_cast<std::uint32_t>(s.size() + 1));
        out.insert(out.end(), s.begin(), s.end());
        out.push_back(0);
    }
    return out;
}

} // namespace kelv::sarn::io
