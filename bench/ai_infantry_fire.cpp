// The soldier's fire plan for 64 bots among 200 known enemies: one decision
// step of every bot (median and 99th percentile, as a share of the 1.2 ms
// the decisions get, and the allocations of a build), and a 10-minute fight
// of game time that counts how often a bot's plan is built again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "CountedAllocations.h"
#include "ai/bot/BotMain.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/framework/AISettings.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/plangen/BBPFireInfantery.h"
#include "base/Random.h"
#include "io/Services.h"
#include "support/FakeAIBot.h"
#include "support/FakeAIGamePlayers.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeAIPathfinding.h"
#include "support/FakeAITimer.h"
#include "support/FakeBotActions.h"
#include "support/FakeClock.h"
#include "support/FakeGameLink.h"
#include "support/FakePlanInterpreter.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using Clock = std::chrono::steady_clock;

// Also handed to the settings as the bot limit. Ids run from 0 to 63, so raising the number of
// soldiers without raising that limit would break the pairing.
constexpr int c_bots = 64;
constexpr int c_enemies = 200;
constexpr double c_decisionBudget = 0.0012; // seconds of a step for every bot's decisions
// No real time has to pass: the benchmarks add this to the fake timer before each step.
constexpr float c_decisionInterval = 0.5f;  // game seconds between a bot's decisions

// Holds plain pointers and owns no weapon. An index outside the list yields null: with the one
// rifle a soldier carries, 0 returns it, while -1 and 1 return null.
class SlotArmament final : public vhtest::FakePIArmament {
public:
    Weapon* getWeapon(int index) override
    {
        return index >= 0 && static_cast<std::size_t>(index) < weapons.size() ? weapons[static_cast<std::size_t>(index)]
                                                                              : nullptr;
    }
};

// Wires one bot to fakes that live in the same struct. Its parts point at each other by address,
// so a soldier must stay where it was built; the fight keeps each one behind a unique_ptr so that
// a growing list moves only the pointers.
struct Soldier {
    // The merger takes the storage of the slots in the initializer list, which works because the
    // slots are declared, and so built, before it. The AI object comes from the shared template,
    // which must have its type and plug-ins by now.
    Soldier(AITemplate& t, Pos3 at, WeaponTemplate& rifle, int id, vhtest::FakePlanInterpreter& interpreter)
        : player(100 + id, "Bot", true), information(nullptr, at), merger(1, nullptr, slots.data())
    {
        object = t.createAIObject(1, &body);
        object->setObject(&body);
        object->init();
        body.aiObject = object;
        player.vehicle = &body;
        information.aiObject = object;
        // The types are a bit mask, so the type number is shifted into its bit.
        information.types = 1u << ITSoldier;
        information.plugIns[IPKPhysical] = &physical;
        information.plugIns[IPKMobile] = &mobile;
        information.plugIns[IPKArmament] = &arms;
        information.plugIns[IPKControlInfo] = &control;
        gun.weaponTemplate = &rifle;
        arms.weapons.push_back(&gun);
        bot = std::make_unique<BotMain>(new AIPlayer(&player), static_cast<unsigned>(id), nullptr, 1.0f, 1.0f, 2,
                                        0.5f, nullptr, BotMoralAdmin::makeDefault(2), new BotMemory, &interpreter, 1,
                                        &merger, slots.data());
        bot->setCurrentEquipment(information.handle);
    }
    // Runs the teardown in a fixed order: plan, bot, AI object. Left to the member destructors,
    // the bot would go only after this body, when the object had already been released.
    ~Soldier()
    {
        if (BotScript* plan = bot->getPlan()) {
            // Detached first, so that the bot never holds a pointer to a deleted plan.
            bot->setPlan(nullptr);
            delete plan;
        }
        bot.reset();
        object->release();
    }
    vhtest::AITestObject body;
    vhtest::AITestPlayer player;
    // Counted by hand: the release in the destructor is the only one here.
    AIObject* object = nullptr;
    vhtest::FakeInformation information;
    vhtest::FakePIPhysical physical;
    vhtest::FakePIMobile mobile;
    SlotArmament arms;
    IPIControlInfo control{nullptr};
    vhtest::FakeAIWeapon gun;
    // One null entry. Both the merger and the bot are given a pointer to this storage, so adding
    // entries later could move it from under them.
    std::vector<UrgencyGenerator*> slots{nullptr};
    UrgencyMerger merger;
    std::unique_ptr<BotMain> bot;
};

// A target is only knowledge, a place and a physical plug-in. It has no bot and never decides
// anything.
struct Enemy {
    explicit Enemy(Pos3 at) : information(nullptr, at)
    {
        information.transformation.setTranslation(at);
        information.plugIns[IPKPhysical] = &physical;
    }
    vhtest::FakeInformation information;
    vhtest::FakePIPhysical physical;
};

// The fight: soldiers on a 256 m square, each with a rifle and a target
// among the enemies it has spotted.
struct Fight {
    // The order matters: services and settings come first, then the generator, then the template's
    // plug-ins, and only then the soldiers that are created from that template.
    Fight()
    {
        // A process-wide pointer to a member of this fight. Two fights alive at once would share
        // it, and the first to be destroyed would clear it for the other.
        kelv::sarn::io::Services::s_process.botActions = &actions;
        services.clock = &clock;
        services.game = &game;
        settings = std::make_unique<AISettings>(services);
        settings->setMaxNBots(c_bots);
        settings->setWorldMapSize(256.0f, 256.0f);
        fire = std::make_unique<BBPFireInfantery>(1);
        BotMain::setNBehaviours(1);
        // Each trace ends exactly at its target and succeeds, so the map never blocks a bot.
        paths.onTrace = [](const Pos2&, const Pos2& to, Pos2* reached) {
            *reached = to;
            return true;
        };
        aiTemplate->addType(ITSoldier);
        auto mobile = std::make_shared<AITemplateMobile>();
        mobile->m_maxSpeed = 3.0f;
        auto control = std::make_shared<AITemplateControlInfo>();
        control->m_driveThrottleControl = 3;
        control->m_driveTurnControl = 0;
        control->m_aimVerticalControl = 5;
        control->m_aimHorizontalControl = 4;
        aiTemplate->addPlugIn(mobile);
        aiTemplate->addPlugIn(control);
        rifle.setStrength(0, 5);
        // The square's diagonal is about 362 m, so a target can lie beyond this range.
        rifle.m_maxRange = 150.0f;
        rifle.m_minRange = 2.0f;
        rifle.m_weaponFire = 8;
        // The fixed seed repeats the same numbers for every fight. Enemies draw first, so changing
        // their count also shifts where the soldiers stand.
        kelv::sarn::Random place(1234);
        for (int e = 0; e < c_enemies; ++e)
            enemies.push_back(std::make_unique<Enemy>(Pos3(256.0f * place.getUniform(), 0, 256.0f * place.getUniform())));
        for (int b = 0; b < c_bots; ++b) {
            soldiers.push_back(std::make_unique<Soldier>(
                *aiTemplate, Pos3(256.0f * place.getUniform(), 0, 256.0f * place.getUniform()), rifle, b, interpreter));
            Soldier& s = *soldiers.back();
            for (int k = 0; k < 4; ++k) {
                // Spreads the sightings without randomness: bot 0 sees enemies 0, 13, 26 and 39,
                // and bot 63 starts at 441 % 200 = 41 and sees 41, 54, 67 and 80.
                Enemy& seen = *enemies[static_cast<std::size_t>((b * 7 + k * 13) % c_enemies)];
                s.bot->event_SpottedEnemyObject(seen.information.handle, kelv::sarn::Vec3(), 0, &seen.information);
            }
            // The target is the enemy of k = 0 above, so a bot is always sent against one it has
            // spotted.
            fire->init(s.bot.get(), enemies[static_cast<std::size_t>(b * 7 % c_enemies)]->information.handle, -1,
                      false, false);
        }
    }
    // Clears the soldiers by hand, because members die in reverse order and the generator,
    // declared last, would otherwise go before the bots and their plans. The actions pointer stays
    // set until the bots are gone.
    ~Fight()
    {
        soldiers.clear();
        kelv::sarn::io::Services::s_process.botActions = nullptr;
    }
    // One decision of every bot; the number of new plans.
    int decide()
    {
        int rebuilt = 0;
        for (auto& s : soldiers) {
            // Remembered for the count only; the swap below asks the bot again.
            BotScript* before = s->bot->getPlan();
            BotScript* plan = fire->createPlan(s->bot.get());
            // Getting the current plan back means it is kept. Any other result replaces it, and
            // null leaves the bot without a plan. Asking the bot again spares a plan that
            // createPlan might already have set on it.
            if (plan != s->bot->getPlan()) {
                delete s->bot->getPlan();
                s->bot->setPlan(plan);
            }
            // Adds 1 only for a plan that exists and differs from the one before, so neither a
            // kept plan nor a refusal counts.
            rebuilt += plan != nullptr && plan != before;
        }
        return rebuilt;
    }

    // Declared first, so it is in place before any information is made and outlives all of it.
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::FakeAIEnvironment world;
    vhtest::FakeAIGamePlayers players;
    vhtest::FakeBotActions actions;
    vhtest::FakePlanInterpreter interpreter;
    vhtest::FakeClock clock;
    vhtest::FakeGameLink game;
    vhtest::FakeAIPathfinding paths;
    AIServices services;
    std::unique_ptr<AISettings> settings;
    std::shared_ptr<AITemplate> aiTemplate = std::make_shared<AITemplate>("benchAI");
    WeaponTemplate rifle{6};
    // Bots are given the addresses of these enemies' information, so the enemies are declared
    // first and outlive them.
    std::vector<std::unique_ptr<Enemy>> enemies;
    std::vector<std::unique_ptr<Soldier>> soldiers;
    // Made after the settings: a generator sizes its per-bot arrays from the bot limit.
    std::unique_ptr<BBPFireInfantery> fire;
};

void BM_InfantryFireDecisions(benchmark::State& state)
{
    Fight f;
    // One sample per step, since a median and a percentile cannot be recovered from the average
    // the framework keeps.
    std::vector<double> seconds;
    std::uint64_t allocations = 0;
    int built = 0;
    for (auto _ : state) {
        f.timer.gameTime += c_decisionInterval;
        const std::uint64_t before = vhbench::g_allocations.load();
        const auto start = Clock::now();
        built += f.decide();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        allocations += vhbench::g_allocations.load() - before;
    }
    // A scene in which no bot gets a plan measures only the refusal.
    if (built == 0) {
        state.SkipWithError("no bot got a fire plan");
        return;
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    // With 2000 samples the median is index 1000 and this is index 1980, which leaves 19 samples
    // after it.
    const double p99 = seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)];
    state.counters["median_us"] = median * 1e6;
    state.counters["p99_us"] = p99 * 1e6;
    // A median of 300 microseconds would show as 0.25.
    state.counters["share_of_1.2ms"] = median / c_decisionBudget;
    state.counters["allocations_per_build"] = built ? static_cast<double>(allocations) / built : 0.0;
}
// The fixed count makes each run cover the same 1000 seconds of game time.
BENCHMARK(BM_InfantryFireDecisions)->Iterations(2000);

// Ten minutes of game time, every bot deciding twice a second.
void BM_InfantryFireSoak(benchmark::State& state)
{
    for (auto _ : state) {
        Fight f;
        long rebuilt = 0;
        // 600 / 0.5 gives 1200 steps.
        const int steps = static_cast<int>(600.0f / c_decisionInterval);
        for (int i = 0; i < steps; ++i) {
            f.timer.gameTime += c_decisionInterval;
            rebuilt += f.decide();
        }
        // The divisor is 64 * 600 = 38400 bot-seconds. First plans count too, so a single build
        // per bot already gives about 0.0017.
        state.counters["rebuilds_per_bot_second"] = static_cast<double>(rebuilt) / c_bots / 600.0;
    }
}
BENCHMARK(BM_InfantryFireSoak)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
