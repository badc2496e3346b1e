// Drives the AI console object through arbitrary set-up sequences over a
// fake game, fake bots, fake interpreter entries and fake path maps: each
// byte picks an operation (counts, vehicle types, behaviours and modifier
// sets, interpreter entries, AI.init, search maps and types, the A* pool,
// bots added, steered and killed, code words, the AI's steps, resets) and
// the bytes after it its arguments. Operations in any order and with any
// arguments must neither crash nor trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/AISettings.h"
#include "ai/framework/BotBehaviourManager.h"
#include "base/Debug.h"
#include "support/FakeAIBot.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeBAPEntries.h"
#include "support/FakeClock.h"
#include "support/FakeGameLink.h"
#include "support/FakePathMaps.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;

namespace {

class Input : public vhfuzz::FuzzInput {
public:
    using FuzzInput::FuzzInput;
    int signedInt() { return scaled(1000003); }
    // The first 12 byte values pick a special number, so edge cases come up often. The rest are
    // read as signed and scaled by 0.75, from -96 to 95.25: byte 200 is -56 as a signed value and
    // gives -42.
    float number()
    {
        static const float c_specials[] = {0.0f, -1.0f, 0.5f, 1.0f, 1.5f, 64.0f, 70.0f, 1e30f, -1e30f,
                                           __builtin_nanf(""), __builtin_inff(), 45.0f};
        const std::uint8_t b = byte();
        return b < 12 ? c_specials[b] : static_cast<float>(static_cast<std::int8_t>(b)) * 0.75f;
    }
    // Fixed names make it likely that separate operations name the same thing; "Ann" and "Bob" are
    // also players in World. The empty name, the one with a space and the one with a semicolon
    // test how text is handled.
    std::string name()
    {
        static const char* const c_names[] = {"Soldier", "Plane", "Idle", "Fire", "calm", "default", "NULL",
                                              "PlaneRoll", "Ann", "Bob", "land", "a b", "", "x;y"};
        const std::uint8_t b = byte();
        // 14 * 16 = 224, so each fixed name has exactly 16 byte values: byte 30 gives index 2,
        // "Idle". A change to the table's length must be made here and in the modulo as well.
        if (b < 14 * 16)
            return c_names[b % 14];
        // Bytes 224 to 255 give 0 to 7 raw characters, which may include zero bytes: 230 % 8 = 6
        // characters, and 224 gives an empty name.
        std::string raw;
        for (int n = b % 8; n > 0; --n)
            raw += static_cast<char>(byte());
        return raw;
    }
};

// Holds the fakes and the objects under test for one input. The services struct points at the
// fakes in this same object, so a World must stay where it was built.
struct World {
    World()
    {
        // The pointers must be filled in before the settings, the behaviour manager and the
        // console are made from services below.
        services.clock = &clock;
        services.game = &game;
        services.bots = &factory;
        services.knowledge = &knowledge;
        services.entries = &entries;
        services.pathMaps = &maps;
        for (int id = 1; id <= 3; ++id) {
            // The ids 1, 2 and 3 become Ann, Bob and Cy. id % 2 + 1 puts them in teams 2, 1 and 2,
            // so both teams have a player. All three share the one soldier as their vehicle.
            players.push_back(std::make_unique<vhtest::AITestPlayer>(id, id == 1 ? "Ann" : id == 2 ? "Bob" : "Cy"));
            players.back()->vehicle = &soldier;
            game.players.push_back(players.back().get());
            game.teams[players.back().get()] = id % 2 + 1;
        }
        settings = std::make_unique<AISettings>(services);
        names = std::make_unique<BotBehaviourManager>(services);
        console = std::make_unique<AIConsole>(services);
        settings->setWorldMapSize(256.0f, 256.0f);
    }
    // Tears down in the reverse of the order of construction. A destructor's body runs before the
    // members are destroyed, so the fakes are still there for whatever these three do on their way
    // out.
    ~World()
    {
        console.reset();
        names.reset();
        settings.reset();
    }

    // The first member is the last one destroyed, so the pool outlives the other fakes.
    vhtest::ScopedInformationPool pool;
    vhtest::FakeClock clock;
    vhtest::FakeGameLink game;
    vhtest::FakeBotFactory factory;
    vhtest::FakeKnowledgeFactory knowledge;
    vhtest::FakeBAPEntries entries;
    vhtest::FakePathMaps maps;
    AIServices services;
    // Must stay above soldier, which is given its address.
    vhtest::FakeAIObject soldierAI;
    vhtest::AITestObject soldier{&soldierAI};
    std::vector<std::unique_ptr<vhtest::AITestPlayer>> players;
    std::unique_ptr<AISettings> settings;
    std::unique_ptr<BotBehaviourManager> names;
    std::unique_ptr<AIConsole> console;
};

// Carries out one operation on the world. The state is kept between calls, so an operation can
// meet whatever the earlier ones left, including a console on which init was not yet called.
void step(World& w, Input& in)
{
    AIConsole& c = *w.console;
    switch (in.small(28)) {
    // Taking 1 off lets a draw of 0 become -1, so counts below zero are tried along with zero and
    // small ones. Other operations shift their numbers in the same way.
    case 0: w.settings->setNVehiclesTypes(in.small(6) - 1); break;
    case 1: w.settings->setMaxNBots(in.small(12) - 1); break;
    case 2: w.settings->setNBehaviours(in.small(5) - 1); break;
    case 3: w.settings->setVehicle(in.small(4), in.name()); break;
    case 4: c.init(0); break;
    case 5: c.createBehaviourModifiers(in.name()); break;
    case 6: c.setActiveBehaviourModifiers(in.name()); break;
    case 7: c.setBehaviourModifier(in.name(), in.number()); break;
    case 8: c.setBehaviour(in.signedInt(), in.name()); break;
    case 9: {
        // The names are drawn into locals because C++ leaves open the order in which a call's
        // arguments are evaluated, while declarations run from left to right. This ties each name
        // to its place in the input.
        const std::string vehicle = in.name(), behaviour = in.name(), set = in.name();
        c.setVehicleBehaviour(vehicle, behaviour, "BBIdle", "", in.small(3), in.signedInt(), "", set);
        break;
    }
    case 10: {
        const std::string vehicle = in.name(), entry = in.name();
        c.addInterpreterEntry(vehicle, entry, static_cast<BotLodLevel>(in.small(6) - 1));
        break;
    }
    case 11: {
        const std::string name = in.name();
        c.addSearchMap(name, in.byte() & 1, in.number(), in.number(), in.number(), in.number(), in.number(),
                       in.byte() & 1, in.small(5) - 1, in.small(6) - 1);
        break;
    }
    case 12: {
        const std::string name = in.name();
        // The largest unsigned value stands in for one outcome of the first draw. The second draw
        // is made only for the others, so the number of draws varies.
        c.addSearchType(name, in.small(4) == 3 ? ~0u : static_cast<unsigned>(in.small(3)), static_cast<unsigned>(in.small(4)));
        break;
    }
    case 13: c.setSmoothingLevel(static_cast<unsigned>(in.signedInt()), static_cast<unsigned>(in.small(8))); break;
    case 14: c.setLocalLevelCost(static_cast<unsigned>(in.small(3)), {static_cast<unsigned>(in.signedInt()), 1u, 2u}); break;
    // A negative draw wraps round when cast, so -1 would ask for 4294967295 where unsigned has 32
    // bits.
    case 15: c.setNAStarResources(static_cast<unsigned>(in.signedInt())); break;
    case 16: {
        const std::string name = in.name(), admin = in.name(), set = in.name();
        // An odd byte gives the fixed text and reads no more. An even one draws another name.
        c.addBot(name, in.small(5) - 1, admin, set, in.byte() & 1 ? "NoEquipment" : in.name());
        break;
    }
    case 17: {
        const std::string name = in.name(), set = in.name();
        c.addUnspawnedBot(name, in.small(4), "default", set);
        break;
    }
    case 18: c.killBotName(in.name()); break;
    case 19: c.killBotId(in.signedInt()); break;
    case 20: c.killAllBots(); break;
    case 21: {
        // The players in World have ids 1 to 3, so 0 addresses none of them. The same id goes to
        // all three orders, which therefore follow one another on one bot if it exists.
        const int id = in.small(4);
        c.botMoveTo(in.number(), Pos3(in.number(), in.number(), in.number()), id);
        c.botSetWaypoints_Patrol3d(id, in.number(), in.small(6) - 1, Pos3(), Pos3(1, 0, 0), Pos3(0, 0, 1));
        c.botGiveOrder(id, in.name(), in.name());
        break;
    }
    case 22:
        // Both the local player, who may be absent, and the tickets are set first, so that code()
        // runs against the new values.
        w.game.localPlayer = in.byte() & 1 ? w.players[0].get() : nullptr;
        w.game.tickets[2] = in.signedInt();
        c.code(in.name());
        break;
    case 23:
        c.setStandardPersonality(in.name(), in.small(4));
        c.setStandardMoralAdmin(in.name(), in.small(4));
        c.setBasicBotWeights(in.name());
        break;
    case 24:
        // There may be no AIMain at this point, and then the step does nothing. Otherwise a tick
        // of a thirtieth of a second comes before the action.
        if (AIMain* main = c.getAIMain()) {
            main->tick(1.0f / 30.0f);
            main->action();
        }
        break;
    case 25:
        static_cast<void>(c.showAISettings());
        static_cast<void>(c.listBehaviourModifiers());
        static_cast<void>(c.getVehicleName(static_cast<unsigned>(in.signedInt())));
        break;
    case 26:
        // The pathfinder may not exist yet, and the pool may refuse a search. An id that was
        // granted is given back in the same step, so that repeated steps don't drain the pool.
        if (IAIPathfinding* p = IAIPathfinding::instance) {
            int id = -1;
            if (p->requireAStar(id)) {
                // The 8 passed to localSearch matches this array's length, so change the two
                // together.
                MapPos path[8];
                unsigned short count = 0;
                p->localSearch(id, in.small(3) - 1, MapPos(in.signedInt(), 0, 3), MapPos(5, 0, in.signedInt()), 1.0f,
                               8, path, count);
                kelv::sarn::Pos2 reached;
                p->trace(in.small(3) - 1, kelv::sarn::Pos2(in.number(), 2), kelv::sarn::Pos2(in.number(), in.number()),
                         &reached);
                p->releaseAStar(id);
            }
        }
        break;
    default: c.reset(); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A static initialiser runs once per process, so the hook is set on the first input only. The
    // comma expression discards the call's result and yields true.
    static const bool silenced = (kelv::sarn::Debug::setHookForAll(nullptr), true);
    static_cast<void>(silenced);
    // This is set for the class as a whole, so it comes before the world is built and before any
    // step makes a MapPos.
    MapPos::setSizeInBits(8, 32, 8);
    Input in(data, size);
    World world;
    // The cap of 256 steps bounds the time a long input can take; bytes beyond it are ignored. The
    // world is built anew for each input.
    for (int steps = 0; !in.empty() && steps < 256; ++steps)
        step(world, in);
    return 0;
}
