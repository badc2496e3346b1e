/*
 * Moves game events between a connection's two ends as numbered blocks and owns them on the way.
 * An event to send waits in m_sendQueue, travels in a block that transmit records in m_saveQueue,
 * and from there goes either to m_deliveredBlocks, to be released in order, or to m_resendQueue.
 * Incoming blocks wait in m_waitingBlocks until the expected number turns up, then their events
 * join m_receivedList for getNextRcvdEvent. Delivery reports are matched to sent blocks by order
 * alone, so handlePacketStatus has to be called in the order in which the blocks were written.
 */
#include "multiplayer/GameEventManager.h"

#include <cstring>

#include "base/Debug.h"
#include "multiplayer/ISessionPlayer.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/PlayerEvents.h"

namespace kelv::vh {

using sarn::c_DTError;
using sarn::c_DTWarning;
using sarn::Debug;

namespace {

int blockIndex(int number) { return number % GameEventManager::c_blockIndexCount; }

// Steps forward from b to a round the ring of 32. The remainder of a negative difference is
// negative in C++, so n is added before the second modulo: for a = 1 and b = 30, -29 becomes 3.
int indexDistance(int a, int b)
{
    const int n = GameEventManager::c_blockIndexCount;
    return ((a - b) % n + n) % n;
}

// Whether an event fits a block of its own in an otherwise empty payload of
// the events stream's budget: one that does not can never be sent.
bool canEverBeWritten(StreamableEvent& event)
{
    BitStream scratch(250);
    // The bits that precede the first event of a block are skipped, so the event is measured
    // against the room it would really have.
    scratch.skipBits(c_streamMaskBits + GameEventManager::c_headerBits);
    return event.serialize(&scratch);
}

} // namespace

// A sent or received block sits in one container at a time, so these loops delete it once. The
// slots of m_deliveredBlocks may be null, which deleteBlock accepts.
GameEventManager::~GameEventManager()
{
    reset();
    for (SaveEntry& e : m_saveQueue)
        deleteBlock(e.block);
    for (SaveEntry& e : m_resendQueue)
        deleteBlock(e.block);
    for (auto& [index, block] : m_waitingBlocks)
        deleteBlock(block);
    for (GameEventList*& block : m_deliveredBlocks)
        deleteBlock(block);
    m_receivedList.deleteAll();
}

void GameEventManager::deleteBlock(GameEventList* block)
{
    if (!block)
        return;
    block->deleteAll();
    delete block;
}

void GameEventManager::reset()
{
    m_sendQueue.deleteAll();
    m_nextBlockNumber = 0;
    m_nextExpectedNumber = 0;
    m_sendSequence = 0;
    m_receiveSequence = 0;
}

// An event is copied by the maker registered for its type; without a maker nothing is queued and
// the result is false.
bool GameEventManager::addEvent(const StreamableEvent& event)
{
    GameEventMaker* maker = GameEvent::getEventMaker(event.getType());
    if (!maker) {
        Debug(c_DTError) << "Trying to send unregistred GameEvent " << event.getType();
        return false;
    }
    return addEventToSendQueue(maker->createEvent(event));
}

// Null is refused here so that the shortcuts below can pass on the result of makeEvent without a
// check of their own. Sequence numbers follow the order of queueing.
bool GameEventManager::addEventToSendQueue(StreamableEvent* event)
{
    if (!event)
        return false;
    event->sequenceNumber = m_sendSequence++;
    return m_sendQueue.pushBack(event);
}

GameEvent* GameEventManager::getNextRcvdEvent() { return m_receivedList.popFront(); }

int GameEventManager::getNumUnconfirmed() const
{
    // With nothing in flight the result is 1: at the start the next index is 0 and the last
    // released 31. After 14 unreleased blocks the next index is 14 and the result 15, which equals
    // c_window and stops transmit from starting another.
    return indexDistance(blockIndex(m_nextBlockNumber), m_lastReleasedIndex);
}

// The write is bracketed so that an event that does not fit can be taken back, leaving the block
// to end after the event before it. Logging waits until the write has succeeded.
bool GameEventManager::writeGameEvent(BitStream* stream, StreamableEvent& event)
{
    stream->beginWrite();
    if (!event.serialize(stream)) {
        stream->cancelWrite();
        return false;
    }
    stream->endWrite();
    event.logInfo(true, m_connectionId);
    return true;
}

// The type is read here, ahead of deSerialize, because it decides which class to create. On
// success the caller owns the event; on failure the pointer stays null. An event of unknown type
// fails the read, since nothing tells how many bits it takes up.
bool GameEventManager::readGameEvent(BitStream* stream, StreamableEvent*& event)
{
    event = nullptr;
    const unsigned type = stream->readUnsigned(c_eventTypeBits);
    if (stream->hasError()) {
        stream->clearError();
        return false;
    }
    GameEventMaker* maker = GameEvent::getEventMaker(static_cast<GameEventType>(type));
    StreamableEvent* made = maker ? maker->createEvent() : nullptr;
    if (!made)
        return false;
    if (!made->deSerialize(stream)) {
        delete made;
        return false;
    }
    event = made;
    return true;
}

// Numbers the events in the order they are handed on, so blocks must be passed in block order. The
// block is left empty but not deleted; that remains with the caller.
bool GameEventManager::insertEvents(GameEventList* block)
{
    while (GameEvent* event = block->popFront()) {
        event->sequenceNumber = m_receiveSequence++;
        m_receivedList.pushBack(event);
    }
    return true;
}

void GameEventManager::fillBlock(BitStream* stream, GameEventList& block)
{
    // The header has 8 bits for the count, hence the limit of 255. An event leaves the queue only
    // after it has been written.
    while (m_sendQueue.first && block.count < c_maxEventsPerBlock) {
        auto* event = static_cast<StreamableEvent*>(m_sendQueue.first);
        if (writeGameEvent(stream, *event)) {
            block.pushBack(m_sendQueue.popFront());
            continue;
        }
        // An event that fits no block (a ranged field out of range) would
        // hold the queue for good.
        if (block.count == 0 && !canEverBeWritten(*event)) {
            // This is tried only with an empty block, because after other events a failure may
            // just mean that the room has run out.
            Debug(c_DTWarning) << "dropping game event " << event->getType() << " that cannot be written";
            delete m_sendQueue.popFront();
            continue;
        }
        // The event stays at the front for a later packet. Smaller ones behind it are not tried,
        // as that would change the order of events.
        break;
    }
}

// Puts at most one block into the packet: the oldest lost one if there is any, otherwise a new one
// while the window allows. Room for the header is set aside first and filled in at the end, when
// the count is known.
int GameEventManager::transmit(BitStream* stream, PacketStatus& status, unsigned int budget)
{
    BlockStart start;
    if (!beginBlock(stream, budget, c_headerBits, start))
        return 0;
    auto* block = new GameEventList;
    int index = 0;
    bool resent = false;
    if (!m_resendQueue.empty()) {
        const SaveEntry lost = m_resendQueue.front();
        m_resendQueue.pop_front();
        index = lost.index;
        resent = true;
        // Events pass one by one from the lost block to the new one, which keeps their order and
        // leaves the old block empty.
        while (lost.block->first) {
            if (!writeGameEvent(stream, *static_cast<StreamableEvent*>(lost.block->first))) {
                // The block goes whole or not at all; it stays queued for the
                // clean-up of the connection that now closes.
                while (GameEvent* event = lost.block->popFront())
                    block->pushBack(event);
                delete lost.block;
                m_resendQueue.push_front({index, block});
                dropBlock(stream, start);
                endBlock(stream, start);
                m_error = c_errResend;
                return 0;
            }
            block->pushBack(lost.block->popFront());
        }
        delete lost.block;
    } else if (m_sendQueue.first && getNumUnconfirmed() < c_window) {
        index = blockIndex(m_nextBlockNumber);
        fillBlock(stream, *block);
        // A number is used up only by a block that carries events. A skipped number would hold up
        // the receiver, which hands nothing on past a gap.
        if (block->count > 0)
            ++m_nextBlockNumber;
    }
    if (block->count > 0) {
        status.eventCount = static_cast<std::uint8_t>(block->count);
        status.eventBlockIndex = static_cast<std::uint8_t>(index);
        m_saveQueue.push_back({index, block});
        // Goes back to the reserved header: 8 bits of count, 5 of index and 1 for the resent flag
        // make up c_headerBits. A new block number 37 with 3 events is written as 3, 5, false.
        stream->setWritePosition(start.position);
        stream->writeUnsigned(static_cast<unsigned>(block->count), 8);
        stream->writeUnsigned(static_cast<unsigned>(index), 5);
        stream->writeBool(resent);
        stream->resetWritePosition();
        // The slot must be empty while the block is under way, or an older block with the same
        // index could be taken for its delivery.
        deleteBlock(m_deliveredBlocks[static_cast<std::size_t>(index)]);
        m_deliveredBlocks[static_cast<std::size_t>(index)] = nullptr;
    } else {
        delete block;
        dropBlock(stream, start);
    }
    return endBlock(stream, start);
}

// Takes the oldest sent block and files it by its fate. A lost one keeps its index, so transmit
// can send it again under the same number.
void GameEventManager::handlePacketStatus(PacketStatus&, bool& delivered)
{
    if (m_saveQueue.empty())
        return;
    const SaveEntry sent = m_saveQueue.front();
    m_saveQueue.pop_front();
    if (delivered) {
        GameEventList*& slot = m_deliveredBlocks[static_cast<std::size_t>(sent.index)];
        deleteBlock(slot);
        slot = sent.block;
        // One delivery can release several blocks. If 0, 1 and 2 are sent and 1 is lost, 0 is
        // released at once and 2 waits in its slot; when 1 arrives on the second try, both 1 and 2
        // go.
        while (advanceLastConfirmedBlockIndex()) {
        }
    } else if (sent.block->count > 0) {
        m_resendQueue.push_back(sent);
    } else {
        deleteBlock(sent.block);
    }
}

bool GameEventManager::advanceLastConfirmedBlockIndex()
{
    const int j = blockIndex(m_lastReleasedIndex + 1);
    GameEventList* block = m_deliveredBlocks[static_cast<std::size_t>(j)];
    // The next block number has not been sent yet, so its index marks the end of what can be
    // released. An empty slot means that block is still unconfirmed.
    if (j == blockIndex(m_nextBlockNumber) || !block)
        return false;
    m_deliveredBlocks[static_cast<std::size_t>(j)] = nullptr;
    m_lastReleasedIndex = j;
    while (GameEvent* event = block->popFront()) {
        // The event hears of its delivery just before it is deleted, so it must not be kept beyond
        // this call.
        event->eventReceivedByRemote(&m_connectionId);
        delete event;
    }
    delete block;
    return true;
}

// On failure the events read so far stay in the block, and the caller deletes them with it.
bool GameEventManager::readBlock(BitStream* stream, unsigned count, GameEventList& block)
{
    for (unsigned i = 0; i < count; ++i) {
        StreamableEvent* event = nullptr;
        if (!readGameEvent(stream, event))
            return false;
        block.pushBack(event);
    }
    return true;
}

bool GameEventManager::processReceivedPacket(BitStream* stream)
{
    const unsigned count = stream->readUnsigned(8);
    const int index = static_cast<int>(stream->readUnsigned(5));
    // The resent flag is read just to step over it; the index alone decides what happens to the
    // block.
    stream->readBool();
    if (stream->hasError()) {
        stream->clearError();
        m_error = c_errUnreadable;
        return false;
    }
    if (count == 0)
        return true;
    auto* block = new GameEventList;
    // The events are read even if the block is then dropped, because reading them is what moves
    // the stream on to whatever follows.
    if (!readBlock(stream, count, *block)) {
        deleteBlock(block);
        m_error = c_errUnreadable;
        return false;
    }
    // A block behind the expected one, or too far ahead, is no block this
    // stream can still be waiting for: it is read and dropped.
    if (indexDistance(index, blockIndex(m_nextExpectedNumber)) > c_receiveWindow) {
        deleteBlock(block);
        return true;
    }
    if (m_waitingBlocks.count(index)) {
        deleteBlock(block);
        m_error = c_errUnreadable;
        return false;
    }
    m_waitingBlocks[index] = block;
    // Hands on the expected block and those directly after it. If 4 and 5 are waiting and 3
    // arrives, all three go now. The search starts afresh each time, since the entry is erased and
    // the expected number moves.
    for (auto it = m_waitingBlocks.find(blockIndex(m_nextExpectedNumber)); it != m_waitingBlocks.end();
         it = m_waitingBlocks.find(blockIndex(m_nextExpectedNumber))) {
        insertEvents(it->second);
        delete it->second;
        m_waitingBlocks.erase(it);
        ++m_nextExpectedNumber;
    }
    return true;
}

// The cast is unchecked, so type must be the one whose maker creates a T. Without a maker the
// result is null.
template <class T>
T* GameEventManager::makeEvent(GameEventType type)
{
    GameEventMaker* maker = GameEvent::getEventMaker(type);
    return maker ? static_cast<T*>(maker->createEvent()) : nullptr;
}

bool GameEventManager::destroyPlayer(unsigned char playerId)
{
    auto* event = makeEvent<DestroyPlayerEvent>(GEDestroyPlayer);
    if (event)
        event->value = playerId;
    return addEventToSendQueue(event);
}

bool GameEventManager::destroyObject(unsigned short objectId)
{
    auto* event = makeEvent<DestroyObjectEvent>(GEDestroyObject);
    if (event)
        event->value = objectId;
    return addEventToSendQueue(event);
}

// True means no more than that the event is queued. Values its serialize refuses come to light
// later, when fillBlock drops it.
bool GameEventManager::createObject(unsigned int templateId, unsigned short objectId, bool hasTransform,
                                    const sarn::Vec3& position, const sarn::Vec3& rotation)
{
    auto* event = makeEvent<CreateObjectEvent>(GECreateObject);
    if (event) {
        event->templateId = templateId;
        event->objectId = objectId;
        event->hasTransform = hasTransform;
        event->position = position;
        event->rotation = rotation;
    }
    return addEventToSendQueue(event);
}

bool GameEventManager::createMultipleObjects(unsigned int templateId, unsigned short firstObjectId, int count)
{
    auto* event = makeEvent<CreateMultipleObjectsEvent>(GECreateMultipleObjects);
    if (event) {
        event->templateId = templateId;
        event->firstObjectId = firstObjectId;
        event->count = count;
    }
    return addEventToSendQueue(event);
}

// A null player leaves the event null, so the call returns false like one without a maker.
bool GameEventManager::createPlayer(const ISessionPlayer* player, bool flag)
{
    auto* event = player ? makeEvent<CreatePlayerEvent>(GECreatePlayer) : nullptr;
    if (event) {
        const ISessionPlayer::Announcement a = player->getAnnouncement();
        event->team = a.team;
        event->spawnGroup = a.spawnGroup;
        event->flag = flag;
        event->setName(a.name);
        event->playerId = a.playerId;
        event->playerNetworkableId = a.playerNetworkableId;
        event->defaultVehicleId = a.defaultVehicleId;
        event->defaultCameraId = a.defaultCameraId;
        event->kitId = a.kitId;
        event->isAI = a.isAI;
    }
    return addEventToSendQueue(event);
}

// Uses the same event class as createPlayer but fills in the name and team alone. The team travels
// unsigned, so -1 becomes 4294967295.
bool GameEventManager::createPlayerRequest(const std::string& name, int team)
{
    auto* event = makeEvent<CreatePlayerEvent>(GECreatePlayer);
    if (event) {
        event->setName(name);
        event->team = static_cast<std::uint32_t>(team);
    }
    return addEventToSendQueue(event);
}

bool GameEventManager::execRemoteCommand(const std::string& key, const std::string& command)
{
    // A command over 63 characters is refused rather than cut short, and before an event is taken
    // from the pool.
    if (command.size() > 63)
        return false;
    auto* event = makeEvent<RemoteCommandEvent>(GERemoteCommand);
    if (event)
        *event = RemoteCommandEvent(key, command);
    return addEventToSendQueue(event);
}

// Queues two events, the level before the session id, and the receiver gets them in that order. If
// the level cannot be queued the id is not tried; if the id fails, the level is already in the
// queue.
bool GameEventManager::sendLevelPath(const std::string& levelPath, const std::string& startup,
                                     const std::string& idText, unsigned char timeAllowedOutsideWorld,
                                     unsigned char nameTagDistance, unsigned short nameTagDistanceScope,
                                     unsigned char configChecked, unsigned short team1Tickets,
                                     unsigned short team2Tickets, unsigned char minPlayers,
                                     std::uint32_t gamePlayMode, unsigned int timeLimit)
{
    auto* level = makeEvent<SetLevelEvent>(GESetLevel);
    if (level) {
        StreamableEvent::copyText(level->levelPath, sizeof level->levelPath, levelPath);
        StreamableEvent::copyText(level->startup, sizeof level->startup, startup);
        level->timeAllowedOutsideWorld = timeAllowedOutsideWorld;
        level->nameTagDistance = nameTagDistance;
        level->nameTagDistanceScope = nameTagDistanceScope;
        level->configChecked = configChecked;
        level->team1Tickets = team1Tickets;
        level->team2Tickets = team2Tickets;
        level->minPlayers = minPlayers;
        level->timeLimit = timeLimit;
        level->gamePlayMode = gamePlayMode;
    }
    if (!addEventToSendQueue(level))
        return false;
    auto* session = makeEvent<SessionIdEvent>(GESessionId);
    if (session)
        StreamableEvent::copyText(session->sessionId, sizeof session->sessionId, idText);
    return addEventToSendQueue(session);
}

} // namespace kelv::vh
