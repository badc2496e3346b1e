// Client-like actions on a jeep with a driver's seat, a rear seat and a
// turret, taken by four players on foot (three of one team, one of the
// other): use (in or out through the entry points), enter and switch
// requests naming any position id, plain exits, inputs and messages to what
// the player controls, walking about, and a player whose client refuses what
// it is handed. Each action is four bytes: the action, a player id (anything,
// checked as the server checks it) and two arguments. After every action no
// body may be left half inside: the player's control object, the body's
// parent and the positions' occupants must tell the same story. A mismatch
// aborts, as does any sanitizer report.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gameobjects/PlayerControlObject.h"
#include "gameobjects/VehicleSearches.h"
#include "io/Input.h"
#include "support/GameObjectWorld.h"
#include "support/CrewPlayer.h"

using namespace kelv::sarn;
namespace go = kelv::vh::gameobjects;
using world::IObject;
using world::IPlayerControlObject;

namespace {

// Sizes the player array and bounds the player id of an action. The last player is the one of the
// other team.
constexpr int c_players = 4;
const Vec3 c_parked(200.0f, 0.0f, 200.0f);

// The number printed is a player's id, a position's id in the checks that walk the positions, or
// -1 where neither applies.
[[noreturn]] void fault(const char* what, int player)
{
    std::fprintf(stderr, "vehicle crew: %s (player %d)\n", what, player);
    std::abort();
}

// A null object gives null, so callers can pass a player's vehicle without testing it first.
IPlayerControlObject* positionOf(IObject* object)
{
    return object ? static_cast<IPlayerControlObject*>(object->queryInterface(world::IID_IPlayerControlObject))
                  : nullptr;
}

// One world with its templates serves all inputs, while the jeep and the players last for one.
// start() must run before act() and check(), which use the jeep's root and the bodies, and stop()
// must follow so that the next start() finds the parking place empty.
struct Harness {
    Harness()
    {
        // Parts are created before the templates that add them, and the settings after a create
        // belong to that template. The rear seat names position 0 as its one switch target, while
        // the turret and the jeep name none.
        scene.script({"ObjectTemplate.create FreeCamera walker", "ObjectTemplate.create Camera view",
                      "ObjectTemplate.create EntryPoint door", "ObjectTemplate.create SeatObject driverSeat",
                      "ObjectTemplate.create SeatObject rearSeat", "ObjectTemplate.create PlayerControlObject turret",
                      "ObjectTemplate.addTemplate view", "ObjectTemplate.addTemplate door",
                      "ObjectTemplate.setPosition 0/-1.5/-2", "ObjectTemplate.create PlayerControlObject rear",
                      "ObjectTemplate.addPcoPosId 0", "ObjectTemplate.setSoldierExitLocation -3/0/0 0/0/0",
                      "ObjectTemplate.addTemplate rearSeat", "ObjectTemplate.addTemplate view",
                      "ObjectTemplate.addTemplate door", "ObjectTemplate.setPosition -2/0/-1",
                      "ObjectTemplate.create PlayerControlObject jeep", "ObjectTemplate.setPcoId 0",
                      "ObjectTemplate.setSoldierExitLocation 3/0/0 0/0/0", "ObjectTemplate.hasRestrictedExit 1",
                      "ObjectTemplate.addTemplate driverSeat", "ObjectTemplate.addTemplate view",
                      "ObjectTemplate.addTemplate door", "ObjectTemplate.setPosition 2/0/1",
                      "ObjectTemplate.addTemplate rear", "ObjectTemplate.addTemplate turret",
                      "ObjectTemplate.setPosition 0/1.5/-1"});
    }

    // A fresh jeep and four players on foot beside it.
    void start()
    {
        jeep = scene.templates->getTemplate("jeep")->createObject();
        jeep->setAbsolutePosition(c_parked);
        jeep->init();
        root = dynamic_cast<go::PlayerControlObject*>(jeep);
        // The three are the jeep itself as the driver's position, the rear seat and the turret.
        // The actions and checks all work on this map, so a script that built less would test
        // little.
        if (root == nullptr || root->getPcos().size() != 3)
            fault("the jeep has not three positions", -1);
        for (int i = 0; i < c_players; ++i) {
            vhtest::CrewPlayer& p = players[static_cast<std::size_t>(i)];
            // A new value drops what the last input left, such as a refusal still switched on.
            // Players 0 to 2 get team 1 and player 3 gets team 2.
            p = vhtest::CrewPlayer(i, i == c_players - 1 ? 2 : 1);
            p.body = scene.templates->getTemplate("walker")->createObject();
            p.body->setAbsolutePosition(c_parked + Vec3(static_cast<float>(i) - 1.5f, 0.0f, 4.0f));
            p.body->init();
            // Vehicle equal to body is how this harness marks a player on foot; onFoot() and the
            // checks depend on it.
            p.vehicle = p.body;
            positionOf(p.body)->enter(&p, false);
        }
        // Brings the grid up to date with the new places before the first action, as is done again
        // after walking.
        scene.manager->updateObjectsInGrid();
    }

    void stop()
    {
        // Seated bodies hang under the vehicle, so the positions are emptied before the bodies and
        // then the jeep are destroyed.
        for (const auto& [id, position] : root->getPcos())
            if (position->getOccupingObject() != nullptr)
                position->exit(false);
        for (vhtest::CrewPlayer& p : players) {
            p.body->immediateDestroy();
            p.body = nullptr;
        }
        jeep->immediateDestroy();
        jeep = nullptr;
        root = nullptr;
    }

    bool onFoot(const vhtest::CrewPlayer& p) const { return p.vehicle == p.body; }

    // What the game server does on the use key.
    void use(vhtest::CrewPlayer& p)
    {
        // A seated player's use key means out, and only if the position allows it; the plain exit
        // action does not ask.
        if (!onFoot(p)) {
            IPlayerControlObject* position = positionOf(p.vehicle);
            if (position != nullptr && position->isAllowedToExit())
                position->exit(false);
            return;
        }
        IPlayerControlObject* occupied = nullptr;
        IPlayerControlObject* found =
            go::VHfindEntryPoint(p.body->getAbsolutePosition(), 3.0f, p.team, true, &occupied, false);
        // The position found may name another one to be entered in its place. Team 0 is an empty
        // jeep, open to both teams; otherwise the player's team must match.
        found = found ? found->getPreferredPco() : nullptr;
        if (found != nullptr && (root->getTeam() == 0 || root->getTeam() == p.team))
            found->enter(&p, false);
    }

    // A request naming a position, from on foot or from another position.
    void request(vhtest::CrewPlayer& p, int wanted, bool fromFoot)
    {
        // Enter and switch share this code, and a request that does not fit where the player is
        // now is dropped.
        if (onFoot(p) != fromFoot)
            return;
        const auto& positions = root->getPcos();
        const auto it = positions.find(wanted);
        // Tested before the player leaves his present position, so an unknown or taken id leaves
        // him seated where he was.
        if (it == positions.end() || it->second == nullptr || it->second->isOccupied())
            return;
        if (!fromFoot) {
            IPlayerControlObject* current = positionOf(p.vehicle);
            if (current == nullptr || current->getPcoId() == wanted)
                return;
            // An empty list sets no limit. From the rear seat, whose list holds 0, a request for
            // another position is dropped.
            const std::vector<int>& allowed = current->getPcoPosId();
            if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), wanted) == allowed.end())
                return;
            // The old position is given up first, because a player may be held by one position at
            // a time.
            current->exit(false);
        } else if (root->getTeam() != 0 && root->getTeam() != p.team) {
            return;
        }
        it->second->enter(&p, false);
    }

    void act(std::uint8_t action, std::uint8_t who, std::uint8_t a, std::uint8_t b)
    {
        // Ids 4 to 255 are ignored, which also keeps the array index in range.
        if (who >= c_players)
            return;
        vhtest::CrewPlayer& p = players[who];
        // Read as signed so that negative position ids are tried too: the byte 255 becomes -1.
        const int wanted = static_cast<std::int8_t>(a);
        // Bytes above 8 wrap round: 9 is use again, and 17 gives 8, the frame update under
        // default.
        switch (action % 9) {
        case 0:
            use(p);
            break;
        case 1:
            request(p, wanted, true);
            break;
        case 2:
            request(p, wanted, false);
            break;
        case 3:
            if (!onFoot(p))
                if (IPlayerControlObject* position = positionOf(p.vehicle))
                    position->exit(false);
            break;
        case 4: {
            io::PlayerInput input;
            // The remainder keeps the input id in range, and the second byte spreads over -1 to 1:
            // 0 gives -1 and 255 gives 1.
            input.setInput(static_cast<io::PlayerInputMap>(a % io::PINumInput), static_cast<float>(b) / 127.5f - 1.0f);
            p.vehicle->handlePlayerInput(&p, input, 1.0f / 30.0f);
            break;
        }
        case 5:
            // An odd last byte sends the player along with the message, an even one sends null.
            p.vehicle->handleMessage(static_cast<world::TemplateMessage>(a % 32), b & 1 ? &p : nullptr);
            break;
        case 6:
            if (onFoot(p)) {
                // Walking stays within 8 units of the jeep on both axes: byte 0 gives -8, 128
                // gives 0 and 255 gives 7.9375. This keeps players going in and out of reach of
                // the 3 unit entry search.
                p.body->setAbsolutePosition(c_parked + Vec3((static_cast<float>(a) - 128.0f) / 16.0f, 0.0f,
                                                            (static_cast<float>(b) - 128.0f) / 16.0f));
                scene.manager->updateObjectsInGrid();
            }
            break;
        case 7:
            p.refuse = (a & 1) != 0;
            break;
        default:
            // The byte becomes a frame time from 0 to 1 second.
            root->handleFrameUpdate(static_cast<float>(a) / 255.0f);
            break;
        }
    }

    // Compares the records from both ends, first from the positions to their players and then from
    // the players to the positions, since a link broken on one side may look right from the other.
    void check()
    {
        int occupied = 0;
        for (const auto& [id, position] : root->getPcos()) {
            world::IPlayer* occupant = position->getOccupingPlayer();
            if (!position->isOccupied()) {
                if (occupant != nullptr || position->getOccupingObject() != nullptr)
                    fault("a free position keeps a player or a body", id);
                continue;
            }
            ++occupied;
            // The player's own idea of his vehicle must be the very object this position belongs
            // to.
            if (occupant == nullptr || occupant->getVehicle() != go::objectOfPosition(position))
                fault("an occupied position's player is elsewhere", id);
        }
        if (root->getTeamHolders() != occupied)
            fault("the team holders are not the crew", -1);
        // Holds both ways: an empty jeep must have team 0, and a jeep with a crew must not.
        if ((occupied == 0) != (root->getTeam() == 0))
            fault("the team does not follow the crew", -1);
        for (vhtest::CrewPlayer& p : players) {
            IObject* parent = p.body->m_parent;
            if (onFoot(p)) {
                // A body that got out must be detached and enabled again.
                if (parent != nullptr || (p.body->m_flags & world::OFDisabled) != 0)
                    fault("a body on foot still hangs in the vehicle", p.getId());
                // The player and his body are looked for separately, as a position could let go of
                // one and keep the other.
                for (const auto& [id, position] : root->getPcos())
                    if (position->getOccupingPlayer() == &p || position->getOccupingObject() == p.body)
                        fault("a position holds a player on foot", p.getId());
                continue;
            }
            IPlayerControlObject* position = positionOf(p.vehicle);
            if (position == nullptr || position->getOccupingPlayer() != &p || position->getOccupingObject() != p.body)
                fault("a player sits where no position holds him", p.getId());
            // In the position itself, or in its seat.
            if (parent != p.vehicle && (parent == nullptr || go::ownPosition(parent) != position))
                fault("a seated body is not under its position", p.getId());
        }
    }

    vhtest::GameObjectWorld scene{512.0f};
    IObject* jeep = nullptr;
    go::PlayerControlObject* root = nullptr;
    std::array<vhtest::CrewPlayer, c_players> players;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness* harness = new Harness;
    harness->start();
    // Up to three bytes left at the end make no full action and are ignored.
    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        harness->act(data[at], data[at + 1], data[at + 2], data[at + 3]);
        harness->check();
    }
    harness->stop();
    return 0;
}
