/*
 * Makes events by type id, allocates them from a shared pool and chains them into lists.
 * initEvents fills the maker map and then creates the pool, and has to run before the first event
 * is made. A reader looks up an id with getEventMaker and has the maker create the event, whose
 * memory comes from GameEvent::operator new. The text helpers give the event classes one common
 * form for strings on the wire. Lists use the event's own next pointer, so an event can be in only
 * one list at a time.
 */
#include "multiplayer/GameEvent.h"

#include <cstring>
#include <istream>
#include <ostream>

#include "base/Debug.h"
#include "base/MemoryPool.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionStateEvents.h"

namespace kelv::vh {

using sarn::c_DTError;
using sarn::Debug;

sarn::IMemoryPool* GameEvent::mMemoryPool = nullptr;

namespace {

// Name texts by id; null where the id has none of its own.
const char* const c_typeNames[64] = {
    nullptr, nullptr, "GEAckEvent", "GEDebugEvent", "GESimulation", "GECreateMultipleObjects", "GEDestroyObject",
    "GECreateObject", "GECreatePlayer", "GESetDefaultVehicle", "GESetVehicle", "GEExitVehicle", "GEDestroyPlayer",
    "GESetPlayerName", "GESetTempCamera", "GEConnectionType", "GEUpdateRate", "GECreatePlayerAck", "GEVote", "GEMap",
    "GEChallenge", "GEChallengeResponse", nullptr, nullptr, nullptr, "GECheckSumEvent", "GEServerInfoEvent",
    "GEServerInfoEvent2", nullptr, nullptr, "GEFlagHolder", nullptr, nullptr, nullptr, nullptr, "GEHandlePickup",
    "GEGameStatus", "GEControlPointCaptured", nullptr, nullptr, "GEChatFragment", nullptr, "GEScoreMsg", nullptr,
    nullptr, nullptr, nullptr, "GESpawnRequest", "GEStatsKills", "GEStatsShots", "GEStatsHits", "GESuicide",
    "GEDatabaseComplete", "GEDatabaseCompleteAck", "GESetLevel", nullptr, nullptr, "GESetTeam", "GERadioMessage",
    "GETriggerObjectSpawner", "GEHitFromPos", "GERemoteCommand", nullptr, nullptr};

// Registers the address of the class's static maker, so the map owns nothing and its pointers stay
// valid while the program runs.
template <class T>
void add(GameEventType type)
{
    GameEvent::registerEventMaker(type, &GameEventMakerMaker<T>::m_registerThis);
}

} // namespace

const char* gameEventTypeName(GameEventType type)
{
    // The 7-bit type field can hold ids up to 127 but the table ends at 63, so the range is
    // checked first. Some registered ids have no text either: GEResetMap, 24, gives "GENone".
    const char* name = type < 64 ? c_typeNames[type] : nullptr;
    return name ? name : "GENone";
}

std::ostream& operator<<(std::ostream& out, GameEventType type) { return out << gameEventTypeName(type); }

std::istream& operator>>(std::istream& in, GameEventType& type)
{
    std::string word;
    in >> word;
    // Set first so that an unknown word or a failed read ends as GENone. An id without a text
    // cannot be read back by name: "GEResetMap" gives GENone too.
    type = GENone;
    for (std::uint32_t id = 0; id < 64; ++id)
        if (c_typeNames[id] && word == c_typeNames[id])
            type = static_cast<GameEventType>(id);
    return in;
}

std::map<GameEventType, GameEventMaker*>& GameEvent::makerMap()
{
    // A static inside the function is built on first use, so a maker can be registered even while
    // other static objects are still being set up.
    static std::map<GameEventType, GameEventMaker*> map;
    return map;
}

// Being noexcept, it may return null; the new expression then skips the constructor and gives null
// itself. Code that makes events, createEvent included, must therefore expect a null result.
void* GameEvent::operator new(std::size_t size) noexcept
{
    if (!mMemoryPool) {
        Debug(c_DTError) << "mem err";
        return nullptr;
    }
    return mMemoryPool->alloc(static_cast<unsigned>(size));
}

void GameEvent::operator delete(void* p) noexcept
{
    if (!p)
        return;
    // Without a pool there is nowhere to return the element to, so it is only logged.
    if (!mMemoryPool) {
        Debug(c_DTError) << "mem err";
        return;
    }
    mMemoryPool->free(p);
}

bool GameEvent::registerEventMaker(GameEventType type, GameEventMaker* maker)
{
    // emplace keeps the maker that is already there, so a second one for the same id is logged and
    // ignored. The result is true in both cases.
    if (!makerMap().emplace(type, maker).second)
        Debug(c_DTError) << "attempting to register an already registred type";
    return true;
}

// Null for an id without a maker. An id read from the wire can be anything up to 127, so callers
// must check for it.
GameEventMaker* GameEvent::getEventMaker(GameEventType type)
{
    const auto it = makerMap().find(type);
    return it == makerMap().end() ? nullptr : it->second;
}

void GameEvent::initMemory()
{
    if (mMemoryPool)
        return;
    // The engine's pool class, made directly so that events work before the
    // class registry is filled; it lives as long as the process.
    auto* pool = new sarn::MemoryPool();
    // When init fails, mMemoryPool stays null: operator new keeps returning null, and a later call
    // of initMemory tries again.
    if (!pool->init(static_cast<int>(c_poolElementSize), c_poolChunkBytes, false)) {
        pool->release();
        return;
    }
    mMemoryPool = pool;
}

void GameEvent::initEvents()
{
    static bool done = false;
    // A second pass would find every id taken and log an error for each.
    if (done)
        return;
    done = true;
    // The order in which the program has always registered them.
    add<AckEvent>(GEAckEvent);
    add<DebugEvent>(GEDebugEvent);
    add<SimulationEvent>(GESimulation);
    add<DestroyObjectEvent>(GEDestroyObject);
    add<CreateObjectEvent>(GECreateObject);
    add<CreateMultipleObjectsEvent>(GECreateMultipleObjects);
    add<CreatePlayerEvent>(GECreatePlayer);
    add<DestroyPlayerEvent>(GEDestroyPlayer);
    add<UpdateRateEvent>(GEUpdateRate);
    add<ConnectionTypeEvent>(GEConnectionType);
    add<CreatePlayerAckEvent>(GECreatePlayerAck);
    add<FlagHolderEvent>(GEFlagHolder);
    add<GameStatusEvent>(GEGameStatus);
    add<ControlPointCapturedEvent>(GEControlPointCaptured);
    add<StatsKillsEvent>(GEStatsKills);
    add<StatsShotsEvent>(GEStatsShots);
    add<StatsHitsEvent>(GEStatsHits);
    add<SuicideEvent>(GESuicide);
    add<DataBaseCompleteEvent>(GEDatabaseComplete);
    add<DatabaseCompleteAckEvent>(GEDatabaseCompleteAck);
    add<SetLevelEvent>(GESetLevel);
    add<SessionIdEvent>(GESessionId);
    add<HitFromPosEvent>(GEHitFromPos);
    add<RemoteCommandEvent>(GERemoteCommand);
    add<MapEvent>(GEMap);
    add<ChallengeEvent>(GEChallenge);
    add<ChallengeResponseEvent>(GEChallengeResponse);
    add<WelcomeMsgEvent>(GEWelcomeMsg);
    add<GameRulesEvent>(GEGameRules);
    add<ResetMapEvent>(GEResetMap);
    add<TimerSyncEvent>(GETimerSync);
    add<CheckSumEvent>(GECheckSumEvent);
    add<ServerInfoEvent>(GEServerInfoEvent);
    add<ServerInfoEvent2>(GEServerInfoEvent2);
    add<ScoreMsgEvent>(GEScoreMsg);
    add<SetVehicleEvent>(GESetVehicle);
    add<RadioMessageEvent>(GERadioMessage);
    add<SetDefaultVehicleEvent>(GESetDefaultVehicle);
    add<ExitVehicleEvent>(GEExitVehicle);
    add<SetPlayerNameEvent>(GESetPlayerName);
    add<SetTempCameraEvent>(GESetTempCamera);
    add<HandlePickupEvent>(GEHandlePickup);
    add<ReqScoutCameraEvent>(GEReqScoutCamera);
    add<SpawnRequestEvent>(GESpawnRequest);
    add<SetTeamEvent>(GESetTeam);
    add<TriggerObjectSpawnerEvent>(GETriggerObjectSpawner);
    add<ChangeKitEvent>(GEChangeKit);
    add<VoteEvent>(GEVote);
    add<SpecialGameEvent>(GESpecialGameEvent);
    add<ChatFragmentEvent>(GEChatFragment);
    // Registration makes no event, so the pool can come last.
    initMemory();
}

// Clearing the error lets the stream be used further after one event failed; the result is then
// the only trace of the failure.
bool StreamableEvent::finish(BitStream* stream)
{
    if (!stream->hasError())
        return true;
    stream->clearError();
    return false;
}

// Sends at most capacity - 1 characters, so a reader with the same capacity accepts the text. The
// capacity must be between 1 and 256 for the length to fit its 8 bits.
void StreamableEvent::writeText(BitStream* stream, const char* text, std::size_t capacity)
{
    const std::size_t n = strnlen(text, capacity - 1);
    stream->writeUnsigned(static_cast<unsigned>(n), 8);
    stream->writeBits(text, static_cast<unsigned>(8 * n));
}

bool StreamableEvent::readText(BitStream* stream, char* text, std::size_t capacity)
{
    const unsigned n = stream->readUnsigned(8);
    // With a capacity of 32, a length of 31 passes and 32 is refused before anything is stored. An
    // excessive length sets no stream error, so callers must check this result and not rely on
    // finish alone.
    if (stream->hasError() || n > capacity - 1)
        return false;
    stream->readBits(text, 8 * n);
    text[n] = '\0';
    return !stream->hasError();
}

void StreamableEvent::copyText(char* field, std::size_t capacity, const std::string& text)
{
    const std::size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    // Clearing the whole field first provides the terminator and leaves no old bytes behind a
    // shorter text. With a capacity of 32, a text of 40 characters keeps its first 31.
    std::memset(field, 0, capacity);
    std::memcpy(field, text.data(), n);
}

std::string StreamableEvent::fieldText(const char* field, std::size_t size)
{
    // The size bound lets a field be filled to its last byte with no terminator.
    return std::string(field, strnlen(field, size));
}

// Appends in constant time and refuses null, so the result of a failed new can be passed in
// directly. The event must not be in another list, because its link is overwritten here.
bool GameEventList::pushBack(GameEvent* event)
{
    if (!event)
        return false;
    event->next = nullptr;
    if (last)
        last->next = event;
    else
        first = event;
    last = event;
    ++count;
    return true;
}

GameEvent* GameEventList::popFront()
{
    GameEvent* event = first;
    if (!event)
        return nullptr;
    first = event->next;
    // The event leaves without a link into the list, so its new holder cannot follow it to events
    // it does not have.
    event->next = nullptr;
    // Taking the last event must also clear last; otherwise the next pushBack would link the new
    // event behind the removed one and leave first null.
    if (--count == 0)
        *this = GameEventList{};
    return event;
}

void GameEventList::deleteAll()
{
    // Each event is unlinked before it is deleted, so the next pointer is never read from memory
    // already given back to the pool.
    while (GameEvent* event = popFront())
        delete event;
}

} // namespace kelv::vh
