/*
 * Declares plain data carriers, each tied by getType to one event type. The default state is what
 * a receiver starts from before deSerialize fills the fields; a sender uses a constructor with
 * values or sets the public fields itself, then calls serialize. Texts live in fixed char arrays
 * inside the event, so an event owns its content and holds no pointer to the strings it was built
 * from. Array sizes and field widths are part of the format, and both ends must agree on them.
 */
#pragma once
// The events that carry a client through its connection (server and level
// information, challenge and answer, database, readiness) and those that keep
// a session in step (simulation flag, timers, update rate, round status, map
// reset, remote commands).
#include <cstdint>
#include <string>

#include "multiplayer/GameEvent.h"
#include "world/GameStatus.h"

namespace kelv::vh {

// What a server holds of a game-play mode (1 to 5).
using GamePlayModeValue = std::uint32_t;

// An event of one type with one unsigned field of N bits.
template <GameEventType Type, unsigned N>
class UnsignedFieldEvent : public StreamableEvent {
public:
    UnsignedFieldEvent() = default;
    explicit UnsignedFieldEvent(std::uint32_t v) : value(v) {}
    GameEventType getType() const override { return Type; }
    bool serialize(BitStream* stream) override
    {
        beginSerialize(stream);
        // N is the width on the wire, while value always has 32 bits in memory. With an N of 8, as
        // for the update rate, the range that survives the trip is 0 to 255.
        stream->writeUnsigned(value, N);
        return finish(stream);
    }
    bool deSerialize(BitStream* stream) override
    {
        value = stream->readUnsigned(N);
        return finish(stream);
    }

    // Starts at 0 and may be changed until serialize is called, which reads it at that moment.
    std::uint32_t value = 0;
};

// The client's content-check value.
using AckEvent = UnsignedFieldEvent<GEAckEvent, 32>;
// The updates a second the server now sends.
using UpdateRateEvent = UnsignedFieldEvent<GEUpdateRate, 8>;

// The client's running debug number.
class DebugEvent : public StreamableEvent {
public:
    DebugEvent() = default;
    explicit DebugEvent(int v) : value(v) {}
    GameEventType getType() const override { return GEDebugEvent; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    std::int32_t value = 0;
};

// Tells whether the simulation runs, together with the world time. The time is a float here, while
// TimerSyncEvent and GameRulesEvent carry theirs as a whole number.
class SimulationEvent : public StreamableEvent {
public:
    SimulationEvent() = default;
    SimulationEvent(bool a, float time) : active(a), worldTime(time) {}
    GameEventType getType() const override { return GESimulation; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    bool active = false;
    float worldTime = 0;
};

// The client's link class, 0 to 6 in 3 bits.
class ConnectionTypeEvent : public StreamableEvent {
public:
    ConnectionTypeEvent() = default;
    explicit ConnectionTypeEvent(std::uint32_t type) : connectionType(type) {}
    GameEventType getType() const override { return GEConnectionType; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    // Must stay within 0 to 6, the range that serialize and deSerialize both name.
    std::uint32_t connectionType = 0;
};

// One entry of the server's map list.
class MapEvent : public StreamableEvent {
public:
    MapEvent() = default;
    MapEvent(bool flag, const std::string& levelName, GamePlayModeValue mode, const std::string& modName);
    GameEventType getType() const override { return GEMap; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;
    // The size goes along with the array so that the read stays inside it, as in the other text
    // getters here.
    std::string getLevelName() const { return fieldText(levelName, sizeof levelName); }
    std::string getModName() const { return fieldText(modName, sizeof modName); }

    bool flag = false;
    // Held in 32 bits but sent in 8.
    GamePlayModeValue gamePlayMode = 0;
    // Room for 63 characters and a zero; modName has room for 31. Enlarging either beyond 256
    // would need a wider length than the 8 bits sent.
    char levelName[64] = {};
    char modName[32] = {};
};

// Carries a challenge of 10 raw bytes, a product id, a mod name and 8 more raw bytes. The raw
// blocks have a fixed size on the wire, and only the mod name is handled as a text.
class ChallengeEvent : public StreamableEvent {
public:
    ChallengeEvent() = default;
    ChallengeEvent(const char* challenge, const std::string& modName, int productId, const char* extra);
    GameEventType getType() const override { return GEChallenge; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;
    std::string getModName() const { return fieldText(modName, sizeof modName); }

    // One byte longer than the wire block, for the terminator the reader adds.
    char challenge[11] = {};
    std::int32_t productId = 0;
    // Holds 15 characters and a zero; the constructor cuts a longer name and logs a warning.
    char modName[16] = {};
    // Eight bytes are sent; the ninth is the zero that lets the block be read as a text.
    char extra[9] = {};
};

// Answers a challenge with three 32-bit numbers, the product id, a text of up to 32 characters and
// a flag. The text is sent as a full block, so the event has the same size for each answer.
class ChallengeResponseEvent : public StreamableEvent {
public:
    ChallengeResponseEvent() = default;
    ChallengeResponseEvent(std::uint32_t response, std::uint32_t valueB, std::uint32_t valueC, int productId,
                           const char* statsResponse);
    GameEventType getType() const override { return GEChallengeResponse; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;
    // The size given is 32, the part that is sent, not the 33 of the array.
    std::string getStatsResponse() const { return fieldText(statsResponse, 32); }

    std::uint32_t response = 0;
    std::uint32_t valueB = 0;
    std::uint32_t valueC = 0;
    std::int32_t productId = 0;
    char statsResponse[33] = {};
    // Sent last. The constructor with values does not take it, so a sender that wants it true must
    // set it before serialize.
    bool flag = false;
};

// Carries the rules a client has to apply along with the time limit and world time. The
// constructor takes the two view flags first, while the fields and the wire start with the
// friendly-fire value.
class GameRulesEvent : public StreamableEvent {
public:
    GameRulesEvent() = default;
    GameRulesEvent(bool externalViews, bool allowNoseCam, float soldierFriendlyFire, float modeValue,
                   std::uint32_t timeLimit, std::uint32_t worldTime, bool crossHairCenterPoint);
    GameEventType getType() const override { return GEGameRules; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    float soldierFriendlyFire = 0;
    bool externalViews = false;
    bool allowNoseCam = false;
    // Sent as raw float bits, like soldierFriendlyFire, so fractions arrive unchanged.
    float modeValue = 0;
    std::uint32_t timeLimit = 0;
    std::uint32_t worldTime = 0;
    bool crossHairCenterPoint = false;
};

// One line of the welcome message; the terminator travels with the text.
class WelcomeMsgEvent : public StreamableEvent {
public:
    WelcomeMsgEvent() = default;
    WelcomeMsgEvent(int line, const std::string& text);
    GameEventType getType() const override { return GEWelcomeMsg; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;
    std::string getText() const { return fieldText(text, sizeof text); }

    // Counts the closing zero, so a built event has at least 1 and a full text 64; 0 is the state
    // before anything is set. Change it together with text, because serialize sends that many
    // bytes.
    std::uint32_t length = 0;
    char text[64] = {};
    // Sent as 8 signed bits, which limits it to -128 to 127.
    std::int32_t line = 0;
};

// Confirmed by the client, it tells the game server the map reset arrived.
class ResetMapEvent : public UnsignedFieldEvent<GEResetMap, 32> {
public:
    using UnsignedFieldEvent::UnsignedFieldEvent;
    // The context is read as a pointer to a 32-bit signed integer, and that number is passed on to
    // the game.
    void eventReceivedByRemote(void* context) override;
};

// Registered and read; nothing builds one.
class CheckSumEvent : public StreamableEvent {
public:
    GameEventType getType() const override { return GECheckSumEvent; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    // Must stay below the size of firstName, otherwise serialize sends 0 for it and deSerialize
    // refuses it. The same holds for secondLength and secondName.
    std::uint32_t firstLength = 0;
    char firstName[64] = {};
    std::uint32_t secondLength = 0;
    char secondName[32] = {};
    std::uint32_t checksum = 0;
};

// Names the game, the mod and the map by short ids. Each holds 15 characters and a zero; the
// constructor cuts a longer one and logs a warning, so an id may arrive shortened.
class ServerInfoEvent : public StreamableEvent {
public:
    ServerInfoEvent() = default;
    ServerInfoEvent(const std::string& gameId, const std::string& modId, const std::string& mapId);
    GameEventType getType() const override { return GEServerInfoEvent; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    char gameId[16] = {};
    char modId[16] = {};
    char mapId[16] = {};
};

// Carries the server name on its own, in a field twice as long as the ids of ServerInfoEvent: 31
// characters and a zero.
class ServerInfoEvent2 : public StreamableEvent {
public:
    ServerInfoEvent2() = default;
    explicit ServerInfoEvent2(const std::string& serverName);
    GameEventType getType() const override { return GEServerInfoEvent2; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    char serverName[32] = {};
};

// The round status; status 5 (restart) also carries the reconnect password
// and the next level.
class GameStatusEvent : public StreamableEvent {
public:
    GameStatusEvent() = default;
    GameStatusEvent(GameStatus status, const std::string& password, const std::string& nextLevel);
    GameEventType getType() const override { return GEGameStatus; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    // Holds the number that wireValue gives for a GameStatus, not the enum itself, so compare it
    // with wireValue of the status wanted.
    std::uint32_t status = 0;
    // Meaningful only for a restart. For another status it is not sent, and the receiver leaves it
    // as it was.
    char password[5] = {};
    char nextLevel[32] = {};
};

// Brings the time limit and the world time to the client as two full 32-bit whole numbers, in the
// order of the constructor's arguments.
class TimerSyncEvent : public StreamableEvent {
public:
    TimerSyncEvent() = default;
    TimerSyncEvent(std::uint32_t limit, std::uint32_t time) : timeLimit(limit), worldTime(time) {}
    GameEventType getType() const override { return GETimerSync; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    std::uint32_t timeLimit = 0;
    std::uint32_t worldTime = 0;
};

// The end of the database a newly authenticated client is sent.
class DataBaseCompleteEvent : public StreamableEvent {
public:
    DataBaseCompleteEvent() = default;
    DataBaseCompleteEvent(std::uint16_t spawnPoints, std::uint16_t scores)
        : spawnPointManagerId(spawnPoints), scoreManagerId(scores)
    {
    }
    GameEventType getType() const override { return GEDatabaseComplete; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    // Both ids are sent in 16 bits, the full range of the field; swapping the two arguments of the
    // constructor would go unnoticed by the compiler.
    std::uint16_t spawnPointManagerId = 0;
    std::uint16_t scoreManagerId = 0;
};

// The level a client must load; always followed by a SessionIdEvent.
class SetLevelEvent : public StreamableEvent {
public:
    // There is no constructor with values: the sender fills the fields directly and must itself
    // keep both texts within their 64 bytes.
    GameEventType getType() const override { return GESetLevel; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;
    std::string getLevelPath() const { return fieldText(levelPath, sizeof levelPath); }
    std::string getStartup() const { return fieldText(startup, sizeof startup); }

    // The whole array is sent, including what lies behind the zero. Starting from zeros keeps
    // leftover memory out of the packet; startup works the same way.
    char levelPath[64] = {};
    char startup[64] = {};
    std::uint8_t timeAllowedOutsideWorld = 0;
    std::uint8_t nameTagDistance = 0;
    std::uint16_t nameTagDistanceScope = 0;
    std::uint8_t configChecked = 0;
    std::uint16_t team1Tickets = 0;
    std::uint16_t team2Tickets = 0;
    std::uint8_t minPlayers = 0;
    std::uint32_t timeLimit = 0;
    std::uint32_t gamePlayMode = 0;
};

// Carries the session id as one block of 64 bytes without a length. As with SetLevelEvent, the
// sender fills the array itself.
class SessionIdEvent : public StreamableEvent {
public:
    GameEventType getType() const override { return GESessionId; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;
    std::string getSessionId() const { return fieldText(sessionId, sizeof sessionId); }

    char sessionId[64] = {};
};

// A console command for remote administration: 8 password bytes directly
// followed by the 64 command bytes.
class RemoteCommandEvent : public StreamableEvent {
public:
    RemoteCommandEvent() = default;
    RemoteCommandEvent(const std::string& password, const std::string& command);
    GameEventType getType() const override { return GERemoteCommand; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;
    // Both getters need their size: a password of 8 characters has no zero behind it, and reading
    // on would add the command to it.
    std::string getPassword() const { return fieldText(data, 8); }
    std::string getCommand() const { return fieldText(data + 8, 64); }

    // Indexes 0 to 7 are the password and 8 to 71 the command. The constructor, both getters and
    // both stream methods rely on that split at 8, so moving it means changing them all.
    char data[72] = {};
};

} // namespace kelv::vh
