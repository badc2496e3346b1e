// The demo's own bots on the demo level hosted in-process, as the demo tests
// host it: 16, 32 and 64 bots with their behaviours, plan generators and
// interpreter, playing a round on the monotonic clock the program's AI
// budgets read. The AI's time per step and per bot, and its share of the
// 33 ms step against the 20 % the AI is given.
//
// Then the bot scheduler itself: 64 bots whose behaviour and interpreter are
// the tests' fakes in a world of 500 AI objects, one AI step as the bot
// manager slices it (every plan, two decisions and two sensing bots a step,
// each stage within its share of the AI's part of a 33 ms step) beside the
// same bots doing all their work every step; the share of the 33 ms step of
// each, each stage's overrun and the allocations of a steady step (goal:
// none). All the work is every bot's decisions and sensing, 32 times the
// sliced step's, so the two shares stand side by side with no ratio.
// And the same with the sides' commanders over 30 areas taking turns,
// against the AI's 6.67 ms of the step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <random>
#include <vector>

#include "CommanderScene.h"
#include "CountedAllocations.h"
#include "SideBySide.h"
#include "ai/bot/BotMain.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/core/IAITimer.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "io/Services.h"
#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/AIServices.h"
#include "support/DemoLevel.h"
#include "support/FakeAIBotManager.h"
#include "support/FakeAIGamePlayers.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeBehaviourFactory.h"
#include "game/ai/IBotActions.h"
#include "support/FakeGameLink.h"
#include "support/FakePlanInterpreter.h"
#include "support/WorldStubs.h"
#include "world/IAIMain.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using Clock = std::chrono::steady_clock;

constexpr int c_bots = 64;
constexpr int c_objects = 500;
constexpr double c_step = 0.033;
constexpr double c_aiShare = 0.2; // the AI's part of the step
constexpr double c_budget = c_step * c_aiShare;

// The AI clock: game time by hand, update time from the real clock.
class StepTimer final : public IAITimer {
public:
    float getGameTime() const override { return gameTime; }
    float getTimeIncrease() const override { return static_cast<float>(c_step); }
    double getUpdateTime() const override { return std::chrono::duration<double>(Clock::now() - start).count(); }
    void reset() override {}
    float gameTime = 0.0f;
    Clock::time_point start = Clock::now();
};

// The game taking every bot's input, counting it.
class Actions final : public IBotActions {
public:
    bool addBotInput(int, const kelv::sarn::io::PlayerInput&) override
    {
        ++count;
        return true;
    }
    unsigned long count = 0;
};

using Place = vhtest::AITestObject;

// Every object of another side in the frustum, as the world interface finds
// them; a soldier is seen at its position, so sightings fill the memories.
class World final : public vhtest::FakeAIEnvironment {
public:
    bool pickSoldierRandomSensePosition(Pos3& world, kelv::sarn::Vec3& local, IAIObject* o, unsigned& bone) override
    {
        world = o->getPosition();
        local = kelv::sarn::Vec3();
        bone = 0;
        return true;
    }
    bool getSoldierSensePosition(Pos3& world, kelv::sarn::Vec3& local, IAIObject* o, unsigned) override
    {
        world = o->getPosition();
        local = kelv::sarn::Vec3();
        return true;
    }
    void getWorldFrustumObjects(AIObjects& out, const kelv::sarn::Frustum& frustum,
                                AIObjectPredicate* predicate) override
    {
        for (IAIObject* o : objects)
            if (frustum.inside(o->getPosition(), 1.0f) && (predicate == nullptr || predicate->predicate(o)))
                out.push_back(o);
    }
    std::vector<IAIObject*> objects;
};

struct Scene {
    // With units, every object is a unit the commanders can count.
    explicit Scene(bool units = false)
    {
        kelv::sarn::io::Services::s_process.botActions = &actions;
        BotMain::setNBehaviours(2);
        aiTemplate->addType(ITSoldier);
        if (units)
            aiTemplate->addPlugIn(std::make_shared<AITemplateUnit>());
        std::mt19937 random(3);
        std::uniform_real_distribution<float> at(0.0f, 400.0f);
        for (int i = 0; i < c_objects; ++i) {
            places.push_back(std::make_unique<Place>());
            Place& p = *places.back();
            const Pos3 where(at(random), 0.0f, at(random));
            p.m_position = where;
            p.m_matrix.setTranslation(where);
            const int side = i < c_bots ? 1 + i % 2 : static_cast<int>(random() % 3);
            AIObject* o = aiTemplate->createAIObject(side, &p);
            o->setObject(&p);
            o->init();
            p.aiObject = o;
            world.objects.push_back(o);
        }
        for (int i = 0; i < c_bots; ++i) {
            auto& b = bots.emplace_back(std::make_unique<OneBot>());
            b->player = std::make_unique<vhtest::AITestPlayer>(100 + i, "", true);
            b->player->vehicle = places[static_cast<std::size_t>(i)].get();
            b->generators.assign(2, nullptr);
            b->merger = std::make_unique<UrgencyMerger>(2, nullptr, b->generators.data());
            b->idle = std::make_unique<vhtest::FakeBehaviour>(0, 0);
            b->idle->baseUrgency = 0.5f;
            b->bot = std::make_unique<BotMain>(new AIPlayer(b->player.get()), static_cast<unsigned>(i), nullptr, 1.0f,
                                               1.0f, 0, 0.5f, nullptr, BotMoralAdmin::makeDefault(2), new BotMemory,
                                               &interpreter, 1 + i % 2, b->merger.get(), b->generators.data());
            b->bot->updateBotVehicle(nullptr);
            b->bot->addBehaviour(b->idle.get(), 0);
            manager.bots.push_back(b->bot.get());
        }
        core::IBotManager::instance = &manager; // sightings reach the crews' memories
    }
    ~Scene()
    {
        core::IBotManager::instance = nullptr;
        bots.clear();
        for (IAIObject* o : world.objects)
            static_cast<AIObject*>(o)->release();
        kelv::sarn::io::Services::s_process.botActions = nullptr;
    }

    // One AI step as the bot manager slices it; the overrun of each stage.
    void slicedStep(double overrun[3])
    {
        timer.gameTime += static_cast<float>(c_step);
        timer.start = Clock::now();
        const double planEnd = 0.4 * c_budget;
        for (auto& b : bots) {
            if (timer.getUpdateTime() < planEnd)
                b->bot->planStep();
            b->bot->updatePlayerAction(timer.getUpdateTime() >= planEnd);
        }
        overrun[0] = std::max(overrun[0], timer.getUpdateTime() - planEnd);
        const double decide = 0.6 * c_budget * 0.5;
        for (int i = 0; i < 2; ++i) {
            const double before = timer.getUpdateTime();
            bots[next++ % bots.size()]->bot->decisionMaking(decide / 2);
            overrun[1] = std::max(overrun[1], timer.getUpdateTime() - before - decide / 2);
        }
        const double sensing = 0.9 * (0.6 * c_budget - decide) / 2;
        for (int i = 0; i < 2; ++i) {
            const double before = timer.getUpdateTime();
            BotMain& bot = *bots[sensed++ % bots.size()]->bot;
            bot.sense(sensing * 0.5);
            bot.updateMemory(sensing * 0.5);
            overrun[2] = std::max(overrun[2], timer.getUpdateTime() - before - sensing);
        }
    }

    // The same bots with all their work every step.
    void unslicedStep()
    {
        timer.gameTime += static_cast<float>(c_step);
        timer.start = Clock::now();
        for (auto& b : bots) {
            b->bot->planStep();
            b->bot->updatePlayerAction(false);
            b->bot->decisionMaking(1e9);
            b->bot->sense(1e9);
            b->bot->updateMemory(1e9);
        }
    }

    struct OneBot {
        std::unique_ptr<vhtest::AITestPlayer> player;
        std::vector<UrgencyGenerator*> generators;
        std::unique_ptr<UrgencyMerger> merger;
        std::unique_ptr<vhtest::FakeBehaviour> idle;
        std::unique_ptr<BotMain> bot;
    };

    vhtest::ScopedInformationPool pool;
    StepTimer timer;
    World world;
    vhtest::FakeAIGamePlayers players;
    vhtest::FakeAIBotManager manager;
    Actions actions;
    vhtest::FakePlanInterpreter interpreter;
    std::shared_ptr<AITemplate> aiTemplate = std::make_shared<AITemplate>("soldierAI");
    std::vector<std::unique_ptr<Place>> places;
    std::vector<std::unique_ptr<OneBot>> bots;
    std::size_t next = 0;
    std::size_t sensed = 0;
};

// The AI as the simulation's AI stage reaches it, timing its step.
class TimedAI final : public IAIMain {
public:
    explicit TimedAI(IAIMain& inner) : m_inner(inner) {}

    bool isInitialised() const override { return m_inner.isInitialised(); }
    void updateAIObject(kelv::sarn::IBase* o) override { m_inner.updateAIObject(o); }
    void setPlayerExitedVehicle(kelv::sarn::IBase* o) override { m_inner.setPlayerExitedVehicle(o); }
    void tick(float step) override
    {
        m_start = Clock::now();
        m_inner.tick(step);
    }
    int action() override
    {
        const int r = m_inner.action();
        seconds += std::chrono::duration<double>(Clock::now() - m_start).count();
        ++steps;
        return r;
    }
    void activateBot(kelv::sarn::world::IPlayer* p, int team, const std::string& name) override
    {
        m_inner.activateBot(p, team, name);
    }
    void resetLevel() override { m_inner.resetLevel(); }
    void deactivateBot(int playerId) override { m_inner.deactivateBot(playerId); }

    double seconds = 0;
    long steps = 0;

private:
    IAIMain& m_inner;
    Clock::time_point m_start;
};

int readyBots()
{
    int ready = 0;
    const core::IBotManager* bots = core::IBotManager::instance;
    for (unsigned i = 0; bots != nullptr && i < bots->getBotCount(); ++i)
        if (Bot* bot = bots->getBot(i); bot && !bot->isDead() && bot->getActiveBehaviour() != nullptr)
            ++ready;
    return ready;
}

void BM_DemoBots(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    vhtest::DemoLevelOptions options;
    // The round fills the teams with bots up to the player limit, as many as the AI takes.
    options.settings = "game.serverMaxPlayers " + std::to_string(count) + "\n";
    options.alterArchives = [count](const std::filesystem::path& archives) {
        const std::filesystem::path script = archives / "objects/ai/ai.con";
        std::ifstream in(script);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string limit = "aiSettings.setMaxNBots 16";
        if (const std::size_t at = text.find(limit); at != std::string::npos)
            text.replace(at, limit.size(), "aiSettings.setMaxNBots " + std::to_string(count));
        std::ofstream(script) << text;
    };
    vhtest::DemoLevel level(options);
    if (!level.serving()) {
        state.SkipWithError("the demo level does not serve");
        return;
    }
    // The budgets on the monotonic clock, as in the program; the frames keep the level's own clock.
    AIServices::process().clock = nullptr;
    // Until every bot has spawned and chosen a behaviour, then some play.
    for (int second = 0; second < 120 && readyBots() < count; ++second)
        level.run(1.0);
    if (readyBots() < count) {
        state.SkipWithError("not every bot came up");
        return;
    }
    level.run(10.0);
    IAIMain* inner = kelv::sarn::io::Services::s_process.ai;
    TimedAI timed(*inner);
    kelv::sarn::io::Services::s_process.ai = &timed;
    double frames = 0;
    std::vector<double> perStep;
    for (auto _ : state) {
        const double before = timed.seconds;
        const auto start = Clock::now();
        level.step(1);
        frames += std::chrono::duration<double>(Clock::now() - start).count();
        perStep.push_back(timed.seconds - before);
    }
    kelv::sarn::io::Services::s_process.ai = inner;
    const double steps = static_cast<double>(std::max(timed.steps, 1L));
    const double ai = timed.seconds / steps;
    std::sort(perStep.begin(), perStep.end());
    state.counters["bots"] = readyBots();
    state.counters["ai_us_per_step"] = ai * 1e6;
    state.counters["ai_us_per_bot"] = ai * 1e6 / count;
    state.counters["ai_share_of_step"] = ai / c_step;
    state.counters["ai_p99_share_of_step"] =
        perStep.empty() ? 0.0 : perStep[static_cast<std::size_t>(0.99 * static_cast<double>(perStep.size() - 1))] / c_step;
    state.counters["step_share_of_step"] = frames / steps / c_step;
    state.counters["ai_share_goal"] = c_aiShare;
    state.counters["ai_share_vs_goal"] = ai / c_step / c_aiShare;
}
BENCHMARK(BM_DemoBots)->Arg(16)->Arg(32)->Arg(64)->Iterations(900)->Unit(benchmark::kMillisecond);

void BM_SchedulerOverFakeBehaviours(benchmark::State& state)
{
    Scene scene;
    double overrun[3] = {0, 0, 0};
    for (int i = 0; i < 200; ++i) // settle: memories filled, plans made
        scene.slicedStep(overrun);
    overrun[0] = overrun[1] = overrun[2] = 0;
    std::uint64_t allocations = 0;
    std::uint64_t steps = 0;
    vhbench::runSideBySide(
        state,
        [&] {
            const std::uint64_t before = vhbench::g_allocations.load();
            scene.slicedStep(overrun);
            allocations += vhbench::g_allocations.load() - before;
            ++steps;
        },
        [&] { scene.unslicedStep(); });
    const double sliced = state.counters["ours_ns"] * 1e-9;
    state.counters.erase("speed_vs_ref");
    state.counters["share_of_33ms"] = sliced / c_step;
    state.counters["all_work_share_of_33ms"] = state.counters["ref_ns"] * 1e-9 / c_step;
    state.counters["overrun_plan_us"] = overrun[0] * 1e6;
    state.counters["overrun_decide_us"] = overrun[1] * 1e6;
    state.counters["overrun_sense_us"] = overrun[2] * 1e6;
    state.counters["allocations_per_step"] =
        steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
    state.counters["allocations_goal"] = 0;
}
BENCHMARK(BM_SchedulerOverFakeBehaviours)->Unit(benchmark::kMillisecond);

// The settings and the commanders come after the bots; each bot joins its side's roster.
struct CommandedScene : Scene {
    CommandedScene() : Scene(true)
    {
        for (auto& b : bots)
            commanders.sais[b->bot->getSide()]->addBot(b->bot.get());
    }
    // The bots' step, then one side's commander in its share, the sides in turn.
    void step(double overrun[3])
    {
        slicedStep(overrun);
        commanders.sais[1 + turn++ % 2]->update(static_cast<float>(c_commanderShare));
    }
    static constexpr double c_commanderShare = 0.000792;
    vhbench::CommanderWorld commanders{400.0f};
    int turn = 0;
};

void BM_CommandersOverFakeBehaviours(benchmark::State& state)
{
    constexpr double c_aiBudget = 1.0 / 30.0 / 5.0; // 6.67 ms
    CommandedScene scene;
    double overrun[3] = {0, 0, 0};
    for (int i = 0; i < 200; ++i)
        scene.step(overrun);
    std::vector<double> steps;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.step(overrun);
        steps.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(steps.begin(), steps.end());
    const double worst = steps.empty() ? 0.0 : steps.back();
    const double p99 = steps.empty() ? 0.0 : steps[static_cast<std::size_t>(0.99 * static_cast<double>(steps.size() - 1))];
    state.counters["worst_step_ms"] = worst * 1e3;
    state.counters["p99_step_ms"] = p99 * 1e3;
    state.counters["budget_ms"] = c_aiBudget * 1e3;
    state.counters["worst_vs_budget"] = worst / c_aiBudget;
    state.counters["p99_vs_budget"] = p99 / c_aiBudget;
}
BENCHMARK(BM_CommandersOverFakeBehaviours)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
