#pragma once
// A test client playing the demo level through the real program: it joins a
// team, sends one action a step with whatever inputs the test holds, keeps
// every event it was told, and reads the positions of objects' ghosts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/math/BaseVector3.h"
#include "io/Input.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/PlayerAction.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionStateEvents.h"
#include "server/GhostHeight.h"
#include "server/ServerProcess.h"
#include "server/SessionJoin.h"
#include "support/SessionClient.h"

namespace vhtest {

// The inputs of one action: each channel named is mapped with its value,
// every other is absent.
using Inputs = std::map<kelv::sarn::io::PlayerInputMap, float>;

class DemoPlayer {
public:
    DemoPlayer(std::uint8_t host, std::uint16_t port) : m_client(host) { m_client.transport().setServerPort(port); }

    SessionClient& client() { return m_client; }
    const SessionClient& client() const { return m_client; }

    bool join(const char* name, std::uint32_t team)
    {
        std::vector<EventPtr> welcome = welcomed(m_client, name, 60, team);
        keep(welcome);
        return !m_events.empty() && ready(m_client);
    }

    // Sends one action with the inputs; waits for a datagram only when
    // asked, so that several clients go at the pace of one.
    void step(const Inputs& inputs, bool wait = true)
    {
        kelv::sarn::io::PlayerInput input;
        for (const auto& [channel, value] : inputs) {
            input.setInputIsMapped(channel, true);
            input.setInput(channel, value);
        }
        kelv::vh::PlayerAction action;
        action.set(input);
        action.index = ++m_actionIndex;
        m_client.queueAction(action);
        m_client.flush();
        if (wait)
            m_client.pump(1);
        else
            m_client.pumpNow();
        std::vector<EventPtr> events = m_client.takeEvents();
        keep(events);
    }

    // The fire button held or not and the look turned by lookX.
    void step(bool fire = false, bool wait = true, float lookX = 0.0f)
    {
        step(Inputs{{kelv::sarn::io::PIFire, fire ? 1.0f : 0.0f}, {kelv::sarn::io::PIMouseLookX, lookX}}, wait);
    }

    void send(kelv::vh::StreamableEvent& event) { m_client.send({&event}); }
    std::uint8_t id() const { return static_cast<std::uint8_t>(m_client.transport().connectionId()); }

    template <class E>
    std::vector<const E*> all(kelv::vh::GameEventType type) const
    {
        std::vector<const E*> out;
        for (const EventPtr& e : m_events)
            if (e->getType() == type)
                out.push_back(static_cast<const E*>(e.get()));
        return out;
    }

    // The newest object made at x/z that the client was told of, or 0.
    std::uint16_t madeAt(float x, float z, float within = 1.0f) const
    {
        std::uint16_t id = 0;
        for (const kelv::vh::CreateObjectEvent* made : all<kelv::vh::CreateObjectEvent>(kelv::vh::GECreateObject))
            if (made->hasTransform && std::fabs(made->position.x - x) < within &&
                std::fabs(made->position.z - z) < within)
                id = made->objectId;
        return id;
    }

    // Score messages of a kind about a player.
    int scored(int kind, std::uint8_t player) const
    {
        int n = 0;
        for (const kelv::vh::ScoreMsgEvent* s : all<kelv::vh::ScoreMsgEvent>(kelv::vh::GEScoreMsg))
            n += s->kind == kind && s->playerId == player;
        return n;
    }

    std::uint16_t playerNetworkId(std::uint8_t player) const
    {
        for (const kelv::vh::CreatePlayerEvent* p : all<kelv::vh::CreatePlayerEvent>(kelv::vh::GECreatePlayer))
            if (p->playerId == player)
                return p->playerNetworkableId;
        return 0;
    }

    std::uint16_t scoreManagerId() const
    {
        const auto done = all<kelv::vh::DataBaseCompleteEvent>(kelv::vh::GEDatabaseComplete);
        return done.empty() ? 0 : done.back()->scoreManagerId;
    }

    // The network id of what the player controls: the object of the newest
    // vehicle event about it, or 0. A map reset renumbers the objects from
    // its first id on, so an id told before it names nothing after it.
    std::uint16_t vehicleOf(std::uint8_t player) const
    {
        std::uint16_t id = 0;
        for (const EventPtr& e : m_events) {
            if (e->getType() == kelv::vh::GESetDefaultVehicle || e->getType() == kelv::vh::GESetVehicle) {
                const auto* v = static_cast<const kelv::vh::SetVehicleEvent*>(e.get());
                if (v->playerId == player)
                    id = v->vehicleId;
            } else if (e->getType() == kelv::vh::GEResetMap &&
                       id >= static_cast<const kelv::vh::ResetMapEvent*>(e.get())->value) {
                id = 0;
            }
        }
        return id;
    }

    // The most players this client knew of at once, from the creations and
    // destructions of players in the order it was told them.
    std::size_t mostPlayersAtOnce() const
    {
        std::set<std::uint8_t> players;
        std::size_t most = 0;
        replayPlayers([&](std::uint8_t player, bool created) {
            if (created)
                players.insert(player);
            else
                players.erase(player);
            most = std::max(most, players.size());
        });
        return most;
    }

    // Whether the client knows of the player now: told of its creation and
    // not of a destruction since.
    bool knowsPlayer(std::uint8_t player) const
    {
        bool known = false;
        replayPlayers([&](std::uint8_t id, bool created) {
            if (id == player)
                known = created;
        });
        return known;
    }

    // The player's own camera, as its creation told it; 0 if not told.
    std::uint16_t cameraOf(std::uint8_t player) const
    {
        std::uint16_t id = 0;
        for (const kelv::vh::CreatePlayerEvent* p : all<kelv::vh::CreatePlayerEvent>(kelv::vh::GECreatePlayer))
            if (p->playerId == player)
                id = p->defaultCameraId;
        return id;
    }

    // The player's soldier: what it controls, or 0 while that is its camera
    // (after a death or a round's reset), whose updates have another layout.
    std::uint16_t soldierOf(std::uint8_t player) const
    {
        const std::uint16_t id = vehicleOf(player);
        return id != 0 && id == cameraOf(player) ? 0 : id;
    }

    // What the player controls, with the layout of its updates: its own
    // soldier (its default vehicle) or a vehicle it is in; id 0 while it
    // has only its camera.
    struct Controlled {
        std::uint16_t id = 0;
        bool soldier = false;
    };
    Controlled controlledBy(std::uint8_t player) const
    {
        const std::uint16_t id = soldierOf(player);
        std::uint16_t own = 0;
        for (const EventPtr& e : m_events)
            if (e->getType() == kelv::vh::GESetDefaultVehicle &&
                static_cast<const kelv::vh::SetVehicleEvent*>(e.get())->playerId == player)
                own = static_cast<const kelv::vh::SetVehicleEvent*>(e.get())->vehicleId;
        return {id, id != 0 && id == own};
    }

private:
    // Calls seen(player, created) for each creation and destruction of a
    // player, in the order the client was told them.
    template <class Seen>
    void replayPlayers(Seen seen) const
    {
        for (const EventPtr& e : m_events) {
            if (e->getType() == kelv::vh::GECreatePlayer)
                seen(static_cast<const kelv::vh::CreatePlayerEvent*>(e.get())->playerId, true);
            else if (e->getType() == kelv::vh::GEDestroyPlayer)
                seen(static_cast<std::uint8_t>(static_cast<const kelv::vh::DestroyPlayerEvent*>(e.get())->value),
                     false);
        }
    }

    void keep(std::vector<EventPtr>& events)
    {
        for (EventPtr& e : events)
            m_events.push_back(std::move(e));
    }

    SessionClient m_client;
    std::vector<EventPtr> m_events;
    std::int32_t m_actionIndex = 0;
};

// Where one ghost update puts its object, and the tick of its block.
struct GhostPlace {
    std::uint32_t tick = 0;
    kelv::sarn::Vec3 position;
};

// The places of a soldier's updates: a 14-bit mask, the position at bit 0x1
// in thousandths, a header bit after the mask.
inline std::vector<GhostPlace> soldierPlaces(const SessionClient& c, std::uint16_t id)
{
    std::vector<GhostPlace> out;
    for (const GhostRecord* r : c.updatesOf(id))
        if (std::optional<kelv::sarn::Vec3> p = ghostPosition(*r, 14, 0x1u, 0.001f, 1))
            out.push_back({r->tick, *p});
    return out;
}

// The server's steps (thirty a second) between the first ghost block the
// client was sent and the newest: a wait bounded on them ends on the world's
// time, however slowly a loaded machine runs it.
inline std::uint32_t stepsSeen(const DemoPlayer& player)
{
    const auto& records = player.client().ghostRecords();
    if (records.empty())
        return 0;
    const auto [first, last] = std::minmax_element(records.begin(), records.end(),
                                                   [](const auto& a, const auto& b) { return a.tick < b.tick; });
    return last->tick - first->tick;
}

// The horizontal speed, in metres a second, over the newest places that
// span at most this many ticks (thirty a second); 0 without two ticks.
inline float recentSpeed(const std::vector<GhostPlace>& places, std::uint32_t ticks)
{
    if (places.size() < 2)
        return 0.0f;
    const GhostPlace& last = places.back();
    auto first =
        std::find_if(places.begin(), places.end(), [&](const GhostPlace& p) { return p.tick + ticks >= last.tick; });
    if (first->tick == last.tick)
        return 0.0f;
    const float dx = last.position.x - first->position.x;
    const float dz = last.position.z - first->position.z;
    return std::sqrt(dx * dx + dz * dz) * 30.0f / static_cast<float>(last.tick - first->tick);
}

// The places of a simple object's or a vehicle's updates: an 11-bit mask,
// the position at bit 0x2 in half thousandths.
inline std::vector<GhostPlace> objectPlaces(const SessionClient& c, std::uint16_t id)
{
    std::vector<GhostPlace> out;
    for (const GhostRecord* r : c.updatesOf(id))
        if (std::optional<kelv::sarn::Vec3> p = ghostPosition(*r, 11, 0x2u, 0.0005f))
            out.push_back({r->tick, *p});
    return out;
}

// The newest place of what a player controls, read with its own layout.
inline std::optional<GhostPlace> newestPlace(const SessionClient& c, DemoPlayer::Controlled controlled)
{
    if (controlled.id == 0)
        return std::nullopt;
    const std::vector<GhostPlace> places =
        controlled.soldier ? soldierPlaces(c, controlled.id) : objectPlaces(c, controlled.id);
    if (places.empty())
        return std::nullopt;
    return places.back();
}

// Reads the fields of one ghost update in order.
class Fields {
public:
    explicit Fields(const GhostRecord& r) : m_record(r) {}
    std::uint32_t bits(unsigned n)
    {
        const std::uint32_t v = m_record.field(m_at, n);
        m_at += n;
        return v;
    }
    // Sign first, then the magnitude.
    int signedBits(unsigned n)
    {
        const std::uint32_t v = bits(n);
        const int magnitude = static_cast<int>(v >> 1);
        return (v & 1u) ? -magnitude : magnitude;
    }

private:
    const GhostRecord& m_record;
    unsigned m_at = 0;
};

// Every value each field (by mask bit) took in the updates of a network
// id, in order; a full update sends its zeros too.
using Values = std::map<unsigned, std::vector<int>>;

// The newest value of each field that is not 0.
inline std::map<unsigned, int> newestNonZero(const Values& values)
{
    std::map<unsigned, int> out;
    for (const auto& [bit, seen] : values)
        if (!seen.empty() && seen.back() != 0)
            out[bit] = seen.back();
    return out;
}

// The fields of every update of a network id, each read after its 24-bit
// change mask by read(fields, mask, values).
template <class Read>
inline Values updateValues(const SessionClient& c, std::uint16_t id, Read read)
{
    Values values;
    for (const GhostRecord* r : c.updatesOf(id)) {
        Fields f(*r);
        const std::uint32_t mask = f.bits(24);
        read(f, mask, values);
    }
    return values;
}

// A player's update: the spawn group (8 bits), the flag (1 bit), the eight
// counted statistics from deaths on (9 bits each) and the score (16-bit
// signed); what follows is not read here.
inline Values playerStatistics(const SessionClient& c, std::uint16_t id)
{
    return updateValues(c, id, [](Fields& f, std::uint32_t mask, Values& values) {
        if (mask & (1u << 1))
            f.bits(8);
        if (mask & (1u << 2))
            f.bits(1);
        for (unsigned b = 3; b <= 10; ++b)
            if (mask & (1u << b))
                values[b].push_back(static_cast<int>(f.bits(9)));
        if (mask & (1u << 11))
            values[11].push_back(f.signedBits(16));
    });
}

// The score manager's update: each team's nine counters, tickets and
// rounds won as 18-bit signed fields, then the winner (bit 22) and the
// victory type (bit 23) as 3-bit signed fields.
inline Values teamScores(const SessionClient& c, std::uint16_t id)
{
    return updateValues(c, id, [](Fields& f, std::uint32_t mask, Values& values) {
        for (unsigned b = 0; b < 24; ++b)
            if (mask & (1u << b))
                values[b].push_back(f.signedBits(b < 22 ? 18 : 3));
    });
}

// The hit points of a soldier's updates that carry nothing else: a 14-bit
// mask of just bit 0x80, the header bit, then the hit points from 0 to the
// maximum of 100 in 7 bits.
inline std::vector<int> hitPointsAlone(const SessionClient& c, std::uint16_t id)
{
    std::vector<int> seen;
    for (const GhostRecord* r : c.updatesOf(id)) {
        Fields f(*r);
        if (f.bits(14) != 0x80u)
            continue;
        f.bits(1);
        seen.push_back(static_cast<int>(f.bits(7)));
    }
    return seen;
}

// The teams a control point's updates carried: a 2-bit mask, then the team
// as a 4-bit signed field when bit 0 is set.
inline std::vector<int> controlPointTeams(const SessionClient& c, std::uint16_t id)
{
    std::vector<int> teams;
    for (const GhostRecord* r : c.updatesOf(id)) {
        Fields f(*r);
        if (f.bits(2) & 1u)
            teams.push_back(f.signedBits(4));
    }
    return teams;
}

// Serves the demo mod installed already, with those operator lines, and
// those settings after its own; with a port to fill, its remote console for
// "admin" / "s3cret" too. False when a step failed or the level was not
// served in time.
inline bool serveInstalledDemo(ServerProcess& server, const std::string& autoexec,
                               std::uint16_t* remoteConsole = nullptr, const std::string& settings = "")
{
    kelv::vh::GameEvent::initEvents();
    const std::string settingsFile = "mods/vh6620/settings/serversettings.con";
    if (!server.dir().write("mods/vh6620/settings/serverautoexec.con", autoexec) ||
        !server.dir().write(settingsFile, server.dir().read(settingsFile) + settings))
        return false;
    if (remoteConsole != nullptr && (*remoteConsole = server.enableRemoteConsole()) == 0)
        return false;
    return server.start({}) && server.waitForLog("serving demo on port", 30.0);
}

// Installs the demo mod and serves it as serveInstalledDemo does.
inline bool serveDemo(ServerProcess& server, const std::string& autoexec, std::uint16_t* remoteConsole = nullptr,
                      const std::string& settings = "")
{
    return server.installDemoMod() && serveInstalledDemo(server, autoexec, remoteConsole, settings);
}

// The statuses a client was told, in order.
inline std::vector<std::uint32_t> statuses(const DemoPlayer& player)
{
    std::vector<std::uint32_t> seen;
    for (const kelv::vh::GameStatusEvent* e : player.all<kelv::vh::GameStatusEvent>(kelv::vh::GEGameStatus))
        seen.push_back(e->status);
    return seen;
}

// The text of the event logs the program wrote.
inline std::string eventLog(const ServerProcess& server)
{
    std::string text;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(server.dir() / "mods/vh6620/logs", ec))
        if (entry.path().filename().string().starts_with("ev_"))
            text += server.dir().read("mods/vh6620/logs/" + entry.path().filename().string());
    return text;
}

// Stops the program; its run ended cleanly and wrote no diagnostic.
inline void expectQuiet(ServerProcess& server, double seconds = 30.0)
{
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(seconds), 1);
    const std::string all = server.standardOutput() + server.debugLog();
    for (const char* diagnostic : {"Warning", "Error"})
        EXPECT_EQ(all.find(diagnostic), std::string::npos) << all.substr(0, 4000);
    EXPECT_EQ(server.standardError(), "");
}

} // namespace vhtest
