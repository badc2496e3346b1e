// The behaviours' full evaluations beside their cheap road: fire over 0, 10,
// 50 and 200 spotted enemies, the change over 20 vehicles of four positions
// each, and one decision's worth for 64 bots (fire, take cover, move, idle,
// change) as a share of the 1.2 ms the decisions get; the cheap road's
// allocations, which must be 0. The heavier fire kinds, which also score
// the enemies their side knows, beside the ground fire over the same scene;
// the vehicles' take cover over 50 covers beside the ground fire too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "CountedAllocations.h"
#include "SideBySide.h"
#include "ai/behaviour/BBChange.h"
#include "ai/behaviour/BBFire.h"
#include "ai/behaviour/BBFire3d.h"
#include "ai/behaviour/BBFireLargeBore.h"
#include "ai/behaviour/BehaviourFactory.h"
#include "ai/bot/BotMain.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/framework/AISettings.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/FireObject.h"
#include "io/Services.h"
#include "support/FakeAIBot.h"
#include "support/FakeAIGamePlayers.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeAIPathfinding.h"
#include "support/FakeAITimer.h"
#include "support/FakeBehaviourServices.h"
#include "support/FakeBotActions.h"
#include "support/FakeClock.h"
#include "support/FakeGameLink.h"
#include "support/FakePlanGenerators.h"
#include "support/FakePlanInterpreter.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using Clock = std::chrono::steady_clock;

constexpr int c_bots = 64;
constexpr double c_decisionBudget = 0.0012; // seconds of a step for every bot's decisions

struct Record {
    Record(Pos3 at, int side, unsigned types) : information(nullptr, at)
    {
        information.side = side;
        information.types = types;
        information.plugIns[IPKPhysical] = &physical;
        information.plugIns[IPKUnit] = &unit;
        information.plugIns[IPKMobile] = &mobile;
        information.plugIns[IPKArmament] = &armament;
        for (int t = 0; t < 6; ++t)
            unit.setBattleStrength(t, 2.0f);
        mobile.estimate = at;
    }
    vhtest::FakeInformation information;
    vhtest::FakePIPhysical physical;
    vhtest::FakePIUnit unit;
    vhtest::FakePIMobile mobile;
    vhtest::FakePIArmament armament;
};

// A vehicle or one of its seats: a world object whose parts are linked by hand.
class Part : public vhtest::AITestObject {
public:
    kelv::sarn::world::ICompositeObject* getChild() override { return child; }
    kelv::sarn::world::IObject* child = nullptr;
};

// Vehicles of a driver's place and three seats, each position an AI object of its own.
struct Fleet {
    Fleet(int vehicles, std::vector<unsigned>& hardware)
    {
        vehicle->addType(ITGround);
        vehicle->addType(ITMobile);
        vehicle->addPlugIn(std::make_shared<AITemplateUnit>());
        vehicle->addPlugIn(std::make_shared<AITemplateMobile>());
        seat->m_secondary = true;
        seat->addPlugIn(std::make_shared<AITemplateUnit>());
        std::mt19937 random(11);
        std::uniform_real_distribution<float> at(-40.0f, 40.0f);
        for (int v = 0; v < vehicles; ++v) {
            Part* body = parts.emplace_back(std::make_unique<Part>()).get();
            body->m_position = Pos3(at(random), 0, at(random));
            Part* previous = nullptr;
            for (int k = 0; k < 3; ++k) {
                Part* s = parts.emplace_back(std::make_unique<Part>()).get();
                s->m_position = body->m_position;
                s->m_parent = body;
                (previous ? previous->m_nextSibling : body->child) = s;
                previous = s;
            }
        }
        for (auto& part : parts) {
            AIObject* o = (part->m_parent ? seat : vehicle)->createAIObject(1, part.get());
            o->setObject(part.get());
            part->m_aiObject = o;
            part->aiObject = o;
            objects.push_back(o);
        }
        for (AIObject* o : objects)
            o->init();
        for (std::size_t i = 0; i < objects.size(); i += 4)
            hardware.push_back(objects[i]->getInformation(1));
    }
    ~Fleet()
    {
        for (AIObject* o : objects)
            o->release();
    }
    std::shared_ptr<AITemplate> vehicle = std::make_shared<AITemplate>("benchVehicle");
    std::shared_ptr<AITemplate> seat = std::make_shared<AITemplate>("benchSeat");
    std::vector<std::unique_ptr<Part>> parts;
    std::vector<AIObject*> objects;
};

struct OneBot {
    std::unique_ptr<vhtest::AITestPlayer> player;
    std::vector<UrgencyGenerator*> generators;
    std::unique_ptr<UrgencyMerger> merger;
    std::unique_ptr<BotMain> bot;
    std::unique_ptr<Record> own;
    std::vector<std::unique_ptr<BotSpottedObject>> spotted;
};

struct Scene {
    // Plain positions, or vehicles of four positions each.
    explicit Scene(int enemies, int positions, int vehicles = 0)
    {
        kelv::sarn::io::Services::s_process.botActions = &actions;
        services.clock = &clock;
        services.game = &game;
        settings = std::make_unique<AISettings>(services);
        settings->setMaxNBots(c_bots);
        IBotRadio::instance = &radio;
        BotMain::setNBehaviours(5);
        aiTemplate->addType(ITSoldier);
        body.m_position = Pos3(0, 0, 0);
        soldier = aiTemplate->createAIObject(1, &body);
        soldier->setObject(&body);
        soldier->init();
        body.aiObject = soldier;
        players.defaultVehicle = &body;
        weaponTemplate->m_maxRange = 150.0f;
        for (int t = 0; t < 6; ++t)
            weaponTemplate->setStrength(t, 5);
        weapon.weaponTemplate = weaponTemplate.get();
        weapon.ammo = 30;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> at(-100.0f, 100.0f);
        for (int i = 0; i < enemies; ++i) {
            records.push_back(std::make_unique<Record>(Pos3(at(random), 0, at(random)), 2, 1u << ITTargetTemperature));
            records.back()->information.setTemp(1.0f);
        }
        for (int i = 0; i < positions; ++i) {
            records.push_back(std::make_unique<Record>(Pos3(at(random) * 0.4f, 0, at(random) * 0.4f), 1,
                                                       1u << ITGround));
            records.back()->information.setTemp(0.1f * static_cast<float>(i % 7));
            world.hardware.push_back(records.back()->information.handle);
        }
        if (vehicles > 0)
            fleet = std::make_unique<Fleet>(vehicles, world.hardware);
        for (int i = 0; i < c_bots; ++i) {
            auto& b = bots.emplace_back(std::make_unique<OneBot>());
            b->player = std::make_unique<vhtest::AITestPlayer>(100 + i, "", true);
            b->player->vehicle = &body;
            b->generators.assign(5, nullptr);
            b->merger = std::make_unique<UrgencyMerger>(5, nullptr, b->generators.data());
            b->bot = std::make_unique<BotMain>(new AIPlayer(b->player.get()), static_cast<unsigned>(i), nullptr, 1.0f,
                                               1.0f, 0, 0.5f, nullptr, BotMoralAdmin::makeDefault(5), new BotMemory,
                                               &interpreter, 1, b->merger.get(), b->generators.data());
            b->own = std::make_unique<Record>(Pos3(at(random), 0, at(random)), 1, 1u << ITSoldier);
            b->own->armament.weapons.push_back(&weapon);
            b->bot->setCurrentEquipment(b->own->information.handle);
            b->bot->setWaypoints(new vhtest::FakeWaypoints(Pos3(50, 0, 50)));
            for (int e = 0; e < enemies; ++e) {
                auto s = std::make_unique<BotSpottedObject>();
                s->m_handle = records[static_cast<std::size_t>(e)]->information.handle;
                s->m_worldPoint = records[static_cast<std::size_t>(e)]->information.position;
                b->bot->spottedEnemies().push_back(s.get());
                b->spotted.push_back(std::move(s));
            }
        }
        // The side knows every enemy, as the aircraft's 600 around it would hold them all.
        for (int e = 0; e < enemies; ++e)
            world.known.push_back(records[static_cast<std::size_t>(e)]->information.handle);
        const std::pair<BehaviourKind, const char*> kinds[] = {{BehaviourKind::FireInfantery, "BBPFireInfantery"},
                                                               {BehaviourKind::TakeCoverInfantry, "BBPTakeCoverInfantry"},
                                                               {BehaviourKind::MoveTo, "BBPGotoWaypointSoldier"},
                                                               {BehaviourKind::Idle, "BBPIdleInfantery"},
                                                               {BehaviourKind::Change, "BBPChange"},
                                                               {BehaviourKind::Fire3d, "BBPFire3d"},
                                                               {BehaviourKind::FireLargeBore, "BBPFire2d"},
                                                               {BehaviourKind::TakeCover, "BBPTakeCover"}};
        std::uint8_t id = 0;
        for (const auto& [kind, generator] : kinds) {
            BehaviourArguments a;
            // The heavier fire kinds stand in for the soldier's fire, under its id.
            a.id = id < 5 ? id : 0;
            ++id;
            a.generator = makePlanGenerator(generator, a.id);
            behaviours.emplace_back(factory.make(kind, a));
        }
        timer.gameTime = 100.0f;
    }
    ~Scene()
    {
        for (auto& b : bots)
            b->bot->spottedEnemies().clear();
        bots.clear();
        fleet.reset();
        soldier->release();
        kelv::sarn::io::Services::s_process.botActions = nullptr;
    }
    void evaluate(BotBehaviour& b, bool full)
    {
        for (auto& one : bots)
            b.calculateUrgency(one->bot.get(), full, 1.0f);
    }
    // The five behaviours of a decision, with the fire kind at fireIndex.
    void decide(bool full, std::size_t fireIndex = 0)
    {
        evaluate(*behaviours[fireIndex], full);
        for (std::size_t k = 1; k < 5; ++k)
            evaluate(*behaviours[k], full);
    }

    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::FakeAIEnvironment world;
    vhtest::FakeAIGamePlayers players;
    vhtest::FakeBotActions actions;
    vhtest::FakePlanInterpreter interpreter;
    vhtest::FakeClock clock;
    vhtest::FakeGameLink game;
    vhtest::FakeGeneratorTable generatorTable;
    AIServices services;
    std::unique_ptr<AISettings> settings;
    vhtest::FakeBotRadio radio;
    vhtest::FakeStrategicOrders orders;
    std::shared_ptr<AITemplate> aiTemplate = std::make_shared<AITemplate>("benchAI");
    vhtest::AITestObject body;
    AIObject* soldier = nullptr;
    std::shared_ptr<WeaponTemplate> weaponTemplate = std::make_shared<WeaponTemplate>(6);
    vhtest::FakeAIWeapon weapon;
    std::vector<std::unique_ptr<Record>> records;
    std::unique_ptr<Fleet> fleet;
    std::vector<std::unique_ptr<OneBot>> bots;
    BehaviourFactory factory;
    std::vector<std::unique_ptr<BotBehaviour>> behaviours;
};

// One full fire evaluation per bot beside the cheap road.
void BM_FireFullBesideCheap(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)), 0);
    BotBehaviour& fire = *scene.behaviours[0];
    scene.evaluate(fire, true);
    vhbench::runSideBySide(
        state, [&] { scene.evaluate(fire, true); }, [&] { scene.evaluate(fire, false); });
    state.counters["per_bot_full_ns"] = state.counters["ours_ns"] / c_bots;
}
BENCHMARK(BM_FireFullBesideCheap)->Arg(0)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// One full change evaluation per bot over 20 vehicles of four positions, beside the cheap road.
void BM_ChangeFullBesideCheap(benchmark::State& state)
{
    Scene scene(0, 0, 20);
    BotBehaviour& change = *scene.behaviours[4];
    scene.evaluate(change, true);
    vhbench::runSideBySide(
        state, [&] { scene.evaluate(change, true); }, [&] { scene.evaluate(change, false); });
    state.counters["per_bot_full_ns"] = state.counters["ours_ns"] / c_bots;
}
BENCHMARK(BM_ChangeFullBesideCheap)->Unit(benchmark::kMicrosecond);

// 64 bots' decisions (five behaviours each, 10 spotted, 80 positions near)
// fully evaluated beside the cheap road; their share of 1.2 ms, and the
// cheap road's allocations.
void BM_DecisionsOf64Bots(benchmark::State& state)
{
    Scene scene(10, 80);
    scene.decide(true);
    scene.decide(false);
    const std::uint64_t before = vhbench::g_allocations.load();
    scene.decide(false);
    const std::uint64_t cheapAllocations = vhbench::g_allocations.load() - before;
    vhbench::runSideBySide(
        state, [&] { scene.decide(true); }, [&] { scene.decide(false); });
    state.counters["share_of_1.2ms"] = state.counters["ours_ns"] * 1e-9 / c_decisionBudget;
    state.counters["cheap_allocations"] = static_cast<double>(cheapAllocations);
}
BENCHMARK(BM_DecisionsOf64Bots)->Unit(benchmark::kMicrosecond);

// A full evaluation of the aircraft fire (its old target out of sight, so
// both passes run) and of the large-bore fire against the ground fire's,
// over 50 spotted enemies the side also knows.
void BM_HeavyFireBesideGroundFire(benchmark::State& state)
{
    Scene scene(50, 0);
    BotBehaviour& heavy = *scene.behaviours[static_cast<std::size_t>(state.range(0))];
    BotBehaviour& fire = *scene.behaviours[0];
    auto heavyRound = [&] {
        for (auto& one : scene.bots) {
            heavy.reset(one->bot.get());
            heavy.calculateUrgency(one->bot.get(), true, 1.0f);
        }
    };
    heavyRound();
    vhbench::runSideBySide(state, heavyRound, [&] { scene.evaluate(fire, true); });
    state.counters["per_bot_full_ns"] = state.counters["ours_ns"] / c_bots;
    state.SetLabel(state.range(0) == 5 ? "fire 3d" : "large bore");
}
BENCHMARK(BM_HeavyFireBesideGroundFire)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

// The covers of a take-cover scene: each an AI object of a cover value, its
// record with a physical and a cover plug-in, all in the cover query.
struct Covers {
    Covers(int n, vhtest::FakeAIEnvironment& world)
    {
        auto value = std::make_shared<AITemplateCover>();
        value->m_initialised = true;
        value->m_coverValue = 1.0f;
        value->m_portalInfo = std::make_unique<AITemplateCover::PortalInfo>(0);
        aiTemplate->addPlugIn(value);
        std::mt19937 random(5);
        std::uniform_real_distribution<float> at(-60.0f, 60.0f);
        for (int i = 0; i < n; ++i) {
            bodies.push_back(std::make_unique<vhtest::AITestObject>());
            AIObject* o = aiTemplate->createAIObject(0, bodies.back().get());
            o->setObject(bodies.back().get());
            o->init();
            objects.push_back(o);
            records.push_back(std::make_unique<Record>(Pos3(at(random), 0, at(random)), 0, 0));
            Record& r = *records.back();
            r.information.aiObject = o;
            r.information.plugIns[IPKCover] = &r.mobile; // the choice asks only that it is there
            r.physical.radius = 1.0f;
            r.physical.box = kelv::sarn::LocalBoundingBox(kelv::sarn::Vec3(-1, 0, -1), kelv::sarn::Vec3(1, 2, 1));
            world.covers.push_back(r.information.handle);
        }
        // Every trace behind a cover finds its far end free.
        paths.onTraceValidPoint = [](const kelv::sarn::Pos2&, const kelv::sarn::Pos2& to, kelv::sarn::Pos2& found) {
            found = to;
            return true;
        };
    }
    ~Covers()
    {
        for (AIObject* o : objects)
            o->release();
    }
    std::shared_ptr<AITemplate> aiTemplate = std::make_shared<AITemplate>("benchCover");
    std::vector<std::unique_ptr<vhtest::AITestObject>> bodies;
    std::vector<AIObject*> objects;
    std::vector<std::unique_ptr<Record>> records;
    vhtest::FakeAIPathfinding paths;
};

// A full evaluation of the vehicles' take cover (a shot from one side and
// 10 spotted enemies, 50 covers to weigh) against the ground fire's over
// the same enemies.
void BM_TakeCoverBesideFire(benchmark::State& state)
{
    Scene scene(10, 0);
    Covers covers(50, scene.world);
    const float strengths[FireObject::c_battleStrengths] = {1, 1, 1, 1, 1, 1};
    std::vector<std::unique_ptr<FireObject>> shots;
    for (auto& one : scene.bots) {
        shots.push_back(
            std::make_unique<FireObject>(Pos3(40, 0, 0), Pos3(), strengths, true, scene.timer.gameTime - 1.0f, 1.0f));
        one->bot->getIncommingFire().push_back(shots.back().get());
    }
    // The bots let go of the shots before they go.
    struct Forget {
        Scene& scene;
        ~Forget()
        {
            for (auto& one : scene.bots)
                one->bot->getIncommingFire().clear();
        }
    } forget{scene};
    BotBehaviour& cover = *scene.behaviours[7];
    BotBehaviour& fire = *scene.behaviours[0];
    scene.evaluate(cover, true);
    // Without a cover taken the evaluation would stop short.
    if (!(cover.getUrgency(scene.bots.front()->bot.get()) > 0.0f)) {
        state.SkipWithError("no bot took a cover");
        return;
    }
    vhbench::runSideBySide(
        state, [&] { scene.evaluate(cover, true); }, [&] { scene.evaluate(fire, true); });
    state.counters["per_bot_full_ns"] = state.counters["ours_ns"] / c_bots;
}
BENCHMARK(BM_TakeCoverBesideFire)->Unit(benchmark::kMicrosecond);

// 64 vehicle bots' decisions with the aircraft or large-bore fire (10 spotted
// and known, 80 positions near), fully evaluated beside the cheap road, as a
// share of 1.2 ms.
void BM_VehicleDecisionsOf64Bots(benchmark::State& state)
{
    Scene scene(10, 80);
    const auto fire = static_cast<std::size_t>(state.range(0));
    scene.decide(true, fire);
    vhbench::runSideBySide(
        state, [&] { scene.decide(true, fire); }, [&] { scene.decide(false, fire); });
    state.counters["share_of_1.2ms"] = state.counters["ours_ns"] * 1e-9 / c_decisionBudget;
    state.SetLabel(fire == 5 ? "fire 3d" : "large bore");
}
BENCHMARK(BM_VehicleDecisionsOf64Bots)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

} // namespace
