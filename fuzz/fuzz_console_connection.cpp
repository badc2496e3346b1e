// The remote console's connection parser on any bytes. The first byte picks
// the chunking (bits 1-7: chunk size, 0 for what the parser wants) and
// whether a good login goes first (bit 0), so the request framing is reached
// without guessing the masked login. Every step keeps the parser's bounds,
// and a request's strings framed again parse back to the same strings.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "console/ConnectionParser.h"

using kelv::sarn::io::ConnectionParser;

namespace {

const ConnectionParser::Challenge c_challenge = {3, 'd', 'c', 200, 0, 254, 'i', 9, 'n', 77};

void check(bool holds)
{
    if (!holds)
        std::abort();
}

std::vector<std::uint8_t> goodLogin()
{
    std::vector<std::uint8_t> bytes;
    for (const std::string text : {"admin", "secret"}) {
        bytes.push_back(static_cast<std::uint8_t>(text.size() + 1));
        bytes.insert(bytes.end(), 3, 0);
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes.push_back(static_cast<std::uint8_t>(text[i]) ^ c_challenge[i % c_challenge.size()]);
        bytes.push_back(0);
    }
    return bytes;
}

ConnectionParser loggedIn()
{
    ConnectionParser parser(c_challenge, "admin", "secret", 0.0);
    check(parser.feed(goodLogin()).event == ConnectionParser::Event::LoginAccepted);
    return parser;
}

void checkRequest(const std::list<std::string>& strings)
{
    check(strings.size() <= ConnectionParser::c_maxStrings);
    for (const std::string& s : strings)
        check(s.size() <= ConnectionParser::c_maxStringLength && s.find('\0') == std::string::npos);
    if (!strings.empty()) {
        std::string name;
        int flag = 0;
        kelv::sarn::io::parseRequestHeader(strings.front(), name, flag);
        check(name.size() <= strings.front().size());
    }
    // A request is framed as a reply is: count, then length plus 1, text and zero.
    const std::vector<std::uint8_t> framed = kelv::sarn::io::encodeReply(strings);
    ConnectionParser again = loggedIn();
    const ConnectionParser::Step step = again.feed(framed);
    check(step.event == ConnectionParser::Event::Request && step.used == framed.size());
    check(again.takeRequest() == strings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::vector<std::uint8_t> bytes;
    if (data[0] & 1)
        bytes = goodLogin();
    bytes.insert(bytes.end(), data + 1, data + size);
    const std::size_t chunk = data[0] >> 1;

    ConnectionParser parser(c_challenge, "admin", "secret", 0.0);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t want = chunk ? chunk : std::max<std::size_t>(parser.wanted(), 1);
        const std::size_t n = std::min(want, bytes.size() - at);
        const ConnectionParser::Step step = parser.feed({bytes.data() + at, n});
        check(step.used <= n);
        // Every byte is taken unless an event ends the step, and no step stalls.
        check(step.event != ConnectionParser::Event::None || step.used == n);
        check(step.used > 0 || parser.phase() == ConnectionParser::Phase::Closed);
        check(parser.phase() == ConnectionParser::Phase::Closed || parser.wanted() >= 1);
        at += step.used;
        if (step.event == ConnectionParser::Event::Request)
            checkRequest(parser.takeRequest());
        if (parser.phase() == ConnectionParser::Phase::Closed) {
            check(parser.feed({bytes.data() + at, bytes.size() - at}).used == 0);
            break;
        }
    }
    check(parser.loginExpired(ConnectionParser::c_loginTimeOut) == !parser.loggedIn());
    return 0;
}
