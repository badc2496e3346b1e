#pragma once
// Our own kit for the second listing service. Its one query is the single
// byte "s"; its one reply is "EYE1" and then length-prefixed strings (a
// byte of the string's length plus one, then the bytes): the game, the
// port, host name, game type, map, version, password flag, players and
// maximum; the rules as key and value strings ended by an empty string; then
// each player as a byte of flags naming the fields that follow (1 name,
// 2 team, 4 skin, 8 score, 16 ping, 32 time) and those fields. Strings are
// cut to what their length byte can say; the reply stays within
// c_maxReplyBytes, leaving out the rules and players that do not fit.
#include <cstdint>
#include <string>
#include <vector>

#include "listing/kits/Heartbeat.h"
#include "listing/kits/ListingPort.h"

namespace kelv::matchmaking::kits {

class StatusReply {
public:
    static constexpr std::size_t c_maxReplyBytes = AnswerBudget::c_largestAnswer;
    static constexpr std::size_t c_maxString = 254;

    StatusReply(const std::string& gameName, std::uint16_t gamePort);

    void status(const std::string& hostName, const std::string& gameType, const std::string& mapName,
                const std::string& version, int passworded, int players, int maxPlayers);
    void addRule(const std::string& key, const std::string& value);
    // Skin and time may be absent.
    void addPlayer(const std::string& name, const std::string& team, const std::string* skin,
                   const std::string& score, const std::string& ping, const std::string* time);
    // The reply's bytes; the rules' end mark is put in before the players.
    std::string finish();

private:
    static std::string field(const std::string& text);
    void endRules();

    std::string m_head;
    std::string m_body;
    bool m_rulesEnded = false;
    bool m_statusGiven = false;
    std::string m_gameName;
    std::uint16_t m_gamePort;
};

class IStatusAnswerer {
public:
    virtual ~IStatusAnswerer() = default;
    // Called in this order for every answered query.
    virtual void wantStatus(StatusReply& reply) = 0;
    virtual void wantRules(StatusReply& reply) = 0;
    virtual void wantPlayers(StatusReply& reply) = 0;
};

class StatusQuery {
public:
    static constexpr std::uint16_t c_portOffset = 123;

    explicit StatusQuery(sarn::io::IClock& clock) : m_clock(clock), m_port(clock) {}

    // The master's heartbeat (its query port in decimal) goes to this
    // numeric "a.b.c.d:port"; false, and none, for any other text.
    bool setMaster(const std::string& master) { return m_heartbeat.setMaster(master); }

    // True when the socket is bound at the game port plus 123 or one of the next free ones.
    bool initialize(std::uint16_t gamePort, const std::string& address, IStatusAnswerer& answerer,
                    ListingPort::OwnPort ownPort);
    // Sends a due heartbeat and answers what waits; false when the kit is not initialised.
    bool check();
    void shutdown();
    const std::string& error() const { return m_error; }
    std::uint16_t port() const { return m_port.port(); }

    static bool isQuery(const unsigned char* data, std::size_t size) { return size == 1 && data[0] == 's'; }
    static std::string buildReply(IStatusAnswerer& answerer, std::uint16_t gamePort);

private:
    sarn::io::IClock& m_clock;
    ListingPort m_port;
    Heartbeat m_heartbeat;
    IStatusAnswerer* m_answerer = nullptr;
    std::uint16_t m_gamePort = 0;
    std::string m_error;
};

} // namespace kelv::matchmaking::kits
