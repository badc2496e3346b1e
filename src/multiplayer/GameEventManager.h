#pragma once
// The reliable event stream of a connection: queued events travel in blocks
// numbered modulo 32, at most 14 of them unconfirmed; a block reported lost
// goes again, under its number, before anything new; blocks are released in
// number order once delivered. Received blocks are put back in number order
// before their events are handed on one by one.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "base/math/Vector.h"
#include "multiplayer/GameEvent.h"
#include "multiplayer/StreamManagerBase.h"

namespace kelv::vh {

class ISessionPlayer;

class GameEventManager : public StreamManagerBase {
public:
    static constexpr int c_blockIndexCount = 32;
    static constexpr int c_window = 15;
    static constexpr int c_maxEventsPerBlock = 255;
    static constexpr unsigned c_headerBits = 14;
    // A received block may lie this many indexes past the expected one.
    static constexpr int c_receiveWindow = 14;

    GameEventManager() = default;
    GameEventManager(const GameEventManager&) = delete;
    GameEventManager& operator=(const GameEventManager&) = delete;

    // Queues a copy made by the event's maker; the caller keeps its event.
    bool addEvent(const StreamableEvent& event);
    // Takes ownership of a pooled event.
    bool addEventToSendQueue(StreamableEvent* event);
    // The oldest received event; the caller deletes it.
    GameEvent* getNextRcvdEvent();
    // Blocks sent and not released, plus one.
    int getNumUnconfirmed() const;
    int getSendQueueCount() const { return m_sendQueue.count; }

    bool processReceivedPacket(sarn::io::BitStream* stream) override;
    void handlePacketStatus(PacketStatus& status, bool& delivered) override;
    int transmit(sarn::io::BitStream* stream, PacketStatus& status, unsigned int budget) override;

    bool writeGameEvent(sarn::io::BitStream* stream, StreamableEvent& event);
    bool readGameEvent(sarn::io::BitStream* stream, StreamableEvent*& event);
    bool insertEvents(GameEventList* block);
    bool advanceLastConfirmedBlockIndex();
    void reset();

    // Shortcuts that build, fill and queue one event.
    bool destroyPlayer(unsigned char playerId);
    bool destroyObject(unsigned short objectId);
    bool createObject(unsigned int templateId, unsigned short objectId, bool hasTransform, const sarn::Vec3& position,
                      const sarn::Vec3& rotation);
    bool createMultipleObjects(unsigned int templateId, unsigned short firstObjectId, int count);
    bool createPlayer(const ISessionPlayer* player, bool flag);
    bool createPlayerRequest(const std::string& name, int team);
    bool execRemoteCommand(const std::string& key, const std::string& command);
    bool sendLevelPath(const std::string& levelPath, const std::string& startup, const std::string& idText,
                       unsigned char timeAllowedOutsideWorld, unsigned char nameTagDistance,
                       unsigned short nameTagDistanceScope, unsigned char configChecked,
                       unsigned short team1Tickets, unsigned short team2Tickets, unsigned char minPlayers,
                       std::uint32_t gamePlayMode, unsigned int timeLimit);

protected:
    ~GameEventManager() override;

private:
    struct SaveEntry {
        int index;
        GameEventList* block;
    };
    // A fresh event of the class, from the pool through its maker.
    template <class T>
    T* makeEvent(GameEventType type);
    // Reads count events into the block; false on the first unreadable one.
    bool readBlock(sarn::io::BitStream* stream, unsigned count, GameEventList& block);
    // Moves events from the send queue into the block while they fit.
    void fillBlock(sarn::io::BitStream* stream, GameEventList& block);
    static void deleteBlock(GameEventList* block);

    GameEventList m_sendQueue;
    std::deque<SaveEntry> m_saveQueue;
    std::deque<SaveEntry> m_resendQueue;
    std::map<int, GameEventList*> m_waitingBlocks;
    GameEventList m_receivedList;
    int m_nextBlockNumber = 0;
    int m_nextExpectedNumber = 0;
    int m_lastReleasedIndex = c_blockIndexCount - 1;
    std::uint32_t m_sendSequence = 0;
    std::uint32_t m_receiveSequence = 0;
    std::array<GameEventList*, c_blockIndexCount> m_deliveredBlocks{};
};

} // namespace kelv::vh
