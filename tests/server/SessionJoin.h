#pragma once
// A session client's way into the game of the real program: the greeting,
// the player request and the answers of the welcome, then the database
// acknowledgement that lets ghosts come. Every wait is bounded.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/GameServer.h"
#include "game/GameVersion.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/PlayerEvents.h"
#include "support/SessionClient.h"

namespace vhtest {

// A server auto-exec script with the players' replicated free camera and a
// replicated crate that every client holds, made once the level has loaded.
inline const char* const c_sessionAutoexec = "networkableInfo.createNewInfo camera_info\n"
                                             "ObjectTemplate.create FreeCamera MultiPlayerFreeCamera\n"
                                             "ObjectTemplate.networkableInfo camera_info\n"
                                             "networkableInfo.createNewInfo crate_info\n"
                                             "networkableInfo.setBasePriority -1\n"
                                             "ObjectTemplate.create SimpleObject crate\n"
                                             "ObjectTemplate.networkableInfo crate_info\n"
                                             "game.spawnObjectAt crate 5/0/5 0/0/0\n";

// Up to the database; the events of the welcome (and any that came with
// its last one), in order, or none. A full server's welcome is long: it
// names every player.
inline std::vector<EventPtr> welcomed(SessionClient& c, const char* name, int pumps = 60, std::uint32_t team = 1)
{
    using namespace kelv::vh;
    const std::uint32_t word = c.greet(VHGameVersionNumber);
    if (word == 0)
        return {};
    c.takeEvents();
    ConnectionTypeEvent type(CTLanT1);
    CreatePlayerEvent request;
    request.setName(name);
    request.team = team;
    CreatePlayerAckEvent ack(c.transport().connectionId());
    ChallengeResponseEvent answer(CRC_VH6620 ^ word, 0, 0, -1, "");
    AckEvent content(word);
    c.send({&type, &request, &ack, &answer, &content});
    std::vector<EventPtr> events;
    for (int i = 0; i < pumps; ++i) {
        c.pump();
        for (EventPtr& e : c.takeEvents())
            events.push_back(std::move(e));
        if (std::any_of(events.begin(), events.end(), [](const EventPtr& e) { return e->getType() == GEGameRules; }))
            return events;
    }
    return {};
}

// Reports the database complete; true once the simulation event came.
inline bool ready(SessionClient& c)
{
    kelv::vh::DatabaseCompleteAckEvent done;
    c.send({&done});
    return c.waitFor(kelv::vh::GESimulation) != nullptr;
}

} // namespace vhtest
