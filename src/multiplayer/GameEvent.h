#pragma once
// Game events: typed messages of the reliable event stream. Each class has a
// 7-bit type id and a maker in the registry, so a reader can make the right
// class for an id read from the wire. Every event comes from one pool of
// fixed-size elements and travels in intrusive lists through its own link.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include "net/BitStream.h"

namespace kelv::sarn {
class IMemoryPool;
}

namespace kelv::vh {

using sarn::io::BitStream;

enum GameEventType : std::uint32_t {
    GEAckEvent = 2,
    GEDebugEvent = 3,
    GESimulation = 4,
    GECreateMultipleObjects = 5,
    GEDestroyObject = 6,
    GECreateObject = 7,
    GECreatePlayer = 8,
    GESetDefaultVehicle = 9,
    GESetVehicle = 10,
    GEExitVehicle = 11,
    GEDestroyPlayer = 12,
    GESetPlayerName = 13,
    GESetTempCamera = 14,
    GEConnectionType = 15,
    GEUpdateRate = 16,
    GECreatePlayerAck = 17,
    GEVote = 18,
    GEMap = 19,
    GEChallenge = 20,
    GEChallengeResponse = 21,
    GEGameRules = 22,
    GEWelcomeMsg = 23,
    GEResetMap = 24,
    GECheckSumEvent = 25,
    GEServerInfoEvent = 26,
    GEServerInfoEvent2 = 27,
    GEFlagHolder = 30,
    GEHandlePickup = 35,
    GEGameStatus = 36,
    GEControlPointCaptured = 37,
    GEReqScoutCamera = 38,
    GESpecialGameEvent = 39,
    GEChatFragment = 40,
    GETimerSync = 41,
    GEScoreMsg = 42,
    GESpawnRequest = 47,
    GEStatsKills = 48,
    GEStatsShots = 49,
    GEStatsHits = 50,
    GESuicide = 51,
    GEDatabaseComplete = 52,
    GEDatabaseCompleteAck = 53,
    GESetLevel = 54,
    GESessionId = 55,
    GESetTeam = 57,
    GERadioMessage = 58,
    GETriggerObjectSpawner = 59,
    GEHitFromPos = 60,
    GERemoteCommand = 61,
    GEChangeKit = 62,
    GENone = 63
};

// Width of the type field on the wire.
constexpr unsigned int c_eventTypeBits = 7;

// "GENone" for every id without a text of its own.
const char* gameEventTypeName(GameEventType type);
std::ostream& operator<<(std::ostream& out, GameEventType type);
// One word, matched exactly; anything else gives GENone.
std::istream& operator>>(std::istream& in, GameEventType& type);

class GameEventMaker;

class GameEvent {
public:
    // Each element of the event pool.
    static constexpr std::size_t c_poolElementSize = 256;
    static constexpr int c_poolChunkBytes = 262144;

    GameEvent() = default;
    // A copy is in no list.
    GameEvent(const GameEvent& other) : sequenceNumber(other.sequenceNumber) {}
    GameEvent& operator=(const GameEvent& other)
    {
        sequenceNumber = other.sequenceNumber;
        return *this;
    }
    virtual ~GameEvent() = default;

    virtual GameEventType getType() const = 0;
    virtual void logInfo(bool sent, int connectionId) { (void)sent, (void)connectionId; }
    // The block that carried the event was confirmed; context points to the
    // stream's 32-bit connection id.
    virtual void eventReceivedByRemote(void* context) { (void)context; }

    // Events that are deleted live in the pool; without it nothing is made.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* p) noexcept;

    // Registers every event class once, then makes the pool.
    static void initEvents();
    static bool registerEventMaker(GameEventType type, GameEventMaker* maker);
    static GameEventMaker* getEventMaker(GameEventType type);
    static void initMemory();
    static sarn::IMemoryPool* getMemoryPool() { return mMemoryPool; }

    std::uint32_t sequenceNumber = 0;
    GameEvent* next = nullptr;

private:
    static std::map<GameEventType, GameEventMaker*>& makerMap();
    static sarn::IMemoryPool* mMemoryPool;
};

class StreamableEvent : public GameEvent {
public:
    // The type id has been read by the caller. False, with the stream's error
    // cleared, on a short read or a field the event refuses.
    virtual bool deSerialize(BitStream* stream) = 0;
    // The type id, then the fields; false, with the error cleared, when they
    // do not fit or a ranged field is out of its range.
    virtual bool serialize(BitStream* stream) = 0;

    // A text cut to capacity - 1 characters, with terminator and zero fill.
    static void copyText(char* field, std::size_t capacity, const std::string& text);
    // The characters of a field up to its first zero or its end.
    static std::string fieldText(const char* field, std::size_t size);

protected:
    bool beginSerialize(BitStream* stream) const { return stream->writeUnsigned(getType(), c_eventTypeBits); }
    // The stream's error state as the result, cleared.
    static bool finish(BitStream* stream);

    // Texts on the wire: a u8 length, then that many bytes. The reader
    // refuses a length that leaves no room for the terminator it stores.
    static void writeText(BitStream* stream, const char* text, std::size_t capacity);
    static bool readText(BitStream* stream, char* text, std::size_t capacity);
};

class GameEventMaker {
public:
    virtual StreamableEvent* createEvent() = 0;
    virtual StreamableEvent* createEvent(const StreamableEvent& source) = 0;

protected:
    ~GameEventMaker() = default;
};

// The maker of one event class; its static instance is the one registered.
template <class T>
class GameEventMakerMaker final : public GameEventMaker {
    static_assert(sizeof(T) <= GameEvent::c_poolElementSize, "every event fits one pool element");

public:
    StreamableEvent* createEvent() override { return new T(); }
    StreamableEvent* createEvent(const StreamableEvent& source) override
    {
        return new T(static_cast<const T&>(source));
    }
    static GameEventMakerMaker m_registerThis;
};

template <class T>
GameEventMakerMaker<T> GameEventMakerMaker<T>::m_registerThis;

// Events linked through their own link; the list does not own them.
struct GameEventList {
    GameEvent* first = nullptr;
    GameEvent* last = nullptr;
    int count = 0;

    bool pushBack(GameEvent* event);
    // The oldest event, taken out of the list; null when it is empty.
    GameEvent* popFront();
    bool empty() const { return count == 0; }
    // Deletes every event of the list.
    void deleteAll();
};

} // namespace kelv::vh
