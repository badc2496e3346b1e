#pragma once
// Fakes for the session streams: a player that records what its connection
// gives it, a game object that records the confirmations of delivered
// events, and helpers that write an event into bytes and read it back.
#include <cstdint>
#include <utility>
#include <vector>

#include "multiplayer/IGameNetworked.h"
#include "game/IGameServer.h"
#include "multiplayer/ISessionPlayer.h"
#include "multiplayer/GameEvent.h"
#include "multiplayer/PlayerAction.h"
#include "support/SessionClient.h"

namespace vhtest {

class FakeSessionPlayer : public kelv::vh::ISessionPlayer {
public:
    bool getIsRemote() const override { return remote; }
    void setPing(int ms) override { pings.push_back(ms); }
    void pushBackAction(const kelv::vh::PlayerAction& action) override { actions.push_back(action); }
    Announcement getAnnouncement() const override { return announcement; }
    kelv::vh::VHPlayer* getGamePlayer() override { return nullptr; }
    std::uint16_t getControlObjectNetworkId() const override { return 0; }
    std::int32_t getLastAppliedActionIndex() const override { return -1; }

    bool remote = true;
    std::vector<int> pings;
    std::vector<kelv::vh::PlayerAction> actions;
    Announcement announcement;
};

// Installed as the game object while it lives.
class FakeNetworkedGame : public kelv::vh::IGameNetworked {
public:
    FakeNetworkedGame() : m_previous(kelv::vh::game) { kelv::vh::game = this; }
    ~FakeNetworkedGame() override { kelv::vh::game = m_previous; }
    FakeNetworkedGame(const FakeNetworkedGame&) = delete;
    FakeNetworkedGame& operator=(const FakeNetworkedGame&) = delete;

    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        return iid == kelv::vh::IID_IGameNetworked ? this : nullptr;
    }
    void confirmGhost(int connection, unsigned objectId) override { ghosts.emplace_back(connection, objectId); }
    void confirmReset(int connection) override { resets.push_back(connection); }

    std::vector<std::pair<int, unsigned>> ghosts;
    std::vector<int> resets;

private:
    kelv::sarn::IBase* m_previous;
};

struct Written {
    std::vector<std::uint8_t> bytes;
    unsigned bits = 0;
};

inline Written writeEvent(kelv::vh::StreamableEvent& event, bool* ok = nullptr)
{
    kelv::sarn::io::BitStream stream(1024);
    const bool written = event.serialize(&stream);
    if (ok)
        *ok = written;
    const unsigned char* buffer = static_cast<const kelv::sarn::io::BitStream&>(stream).getBuffer();
    return {std::vector<std::uint8_t>(buffer, buffer + stream.getByteSize()), stream.getBitSize()};
}

// Reads the type id and the event made by its maker from the bytes; null
// when the id has no maker or the fields do not read.
inline EventPtr readEvent(const std::vector<std::uint8_t>& bytes)
{
    kelv::sarn::io::BitStream stream(1024);
    stream.set(bytes.data(), static_cast<unsigned>(bytes.size()));
    stream.setMode(kelv::sarn::io::BSRead);
    const unsigned type = stream.readUnsigned(kelv::vh::c_eventTypeBits);
    kelv::vh::GameEventMaker* maker = kelv::vh::GameEvent::getEventMaker(static_cast<kelv::vh::GameEventType>(type));
    if (stream.hasError() || !maker)
        return nullptr;
    EventPtr event(maker->createEvent());
    if (!event || !event->deSerialize(&stream))
        return nullptr;
    return event;
}

} // namespace vhtest
