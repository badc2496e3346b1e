// The AI main object's scheduling of bots, not the bots' own work (the
// demo's real bots are in ai_bots): 64 of the tests' fake bots whose plan,
// decision and sensing each spin for 40 us, sliced by the AI main object
// within a fifth of the 33 ms step, beside a plain loop that makes the same
// calls the step made (as many plans, decisions and sensings) with no
// scheduling around them. The counters give the 50th and 99th percentile of
// a step's AI time as a share of the step, both ways, and the scheduled step
// over the plain one: what the scheduling adds to the same work. Then the
// AI's block pool against malloc.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "SideBySide.h"
#include "ai/core/IAISettings.h"
#include "ai/core/MemoryPool.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/AISettings.h"
#include "ai/framework/BotManager.h"
#include "support/FakeAIBot.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeGameLink.h"

namespace {

using namespace kelv::vh::ai;
using Clock = std::chrono::steady_clock;

constexpr int c_bots = 64;
constexpr double c_step = 1.0 / 30.0;
constexpr auto c_unitCost = std::chrono::microseconds(40);

void spin()
{
    const auto until = Clock::now() + c_unitCost;
    while (Clock::now() < until) {
    }
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// The stage calls of one step.
struct Calls {
    int plan = 0;
    int decide = 0;
    int sense = 0;
};

// 64 active bots, each with a record in the world and its work of fixed cost.
struct World {
    World()
    {
        services.game = &game;
        services.bots = &factory;
        services.knowledge = &knowledge;
        settings.setMaxNBots(c_bots);
        settings.setNBehaviours(4);
        factory.onMake = [this](vhtest::FakeBot& bot) {
            records.push_back(std::make_unique<vhtest::FakeInformation>());
            bot.equipment = records.back()->handle;
            bot.onPlan = [this] {
                ++calls.plan;
                spin();
            };
            bot.onDecide = [this] {
                ++calls.decide;
                spin();
            };
            bot.onSense = [this] {
                ++calls.sense;
                spin();
            };
            made.push_back(&bot);
        };
        main = std::make_unique<AIMain>(services);
        main->init(0);
        for (int i = 0; i < c_bots; ++i) {
            players.push_back(std::make_unique<vhtest::AITestPlayer>(i));
            main->addUnspawnedBot(players.back().get(), 1 + i % 2, nullptr, nullptr);
        }
        main->getBotManager()->actionDeadBots();
        // Some steps so that decisions fall due.
        for (int i = 0; i < 30; ++i)
            step();
    }
    void step()
    {
        main->tick(static_cast<float>(c_step));
        main->action();
    }

    vhtest::ScopedInformationPool pool;
    vhtest::FakeGameLink game;
    vhtest::FakeBotFactory factory;
    vhtest::FakeKnowledgeFactory knowledge;
    AIServices services;
    AISettings settings{services};
    std::vector<std::unique_ptr<vhtest::FakeInformation>> records;
    std::vector<std::unique_ptr<vhtest::AITestPlayer>> players;
    std::vector<vhtest::FakeBot*> made;
    std::unique_ptr<AIMain> main;
    Calls calls;
};

void BM_SchedulerOverSpinningBots(benchmark::State& state)
{
    World world;
    std::vector<double> sliced, plain, added;
    Calls total;
    const auto timed = [](auto&& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        world.calls = {};
        sliced.push_back(timed([&] { world.step(); }));
        const Calls made = world.calls;
        const std::size_t n = world.made.size();
        plain.push_back(timed([&] {
            for (int i = 0; i < made.plan; ++i)
                world.made[std::size_t(i) % n]->planExecution(0.0);
            for (int i = 0; i < made.decide; ++i)
                world.made[std::size_t(i) % n]->decisionMaking(0.0);
            for (int i = 0; i < made.sense; ++i) {
                world.made[std::size_t(i) % n]->sense(0.0);
                world.made[std::size_t(i) % n]->updateMemory(0.0);
            }
        }));
        added.push_back(sliced.back() - plain.back());
        total.plan += made.plan;
        total.decide += made.decide;
        total.sense += made.sense;
        for (vhtest::FakeBot* bot : world.made) {
            bot->decisionTimes.clear();
            bot->senseTimes.clear();
            bot->memoryTimes.clear();
        }
        world.factory.log.clear();
    }
    state.counters["p50_share"] = percentile(sliced, 0.5) / c_step;
    state.counters["p99_share"] = percentile(sliced, 0.99) / c_step;
    state.counters["plain_p50_share"] = percentile(plain, 0.5) / c_step;
    state.counters["plain_p99_share"] = percentile(plain, 0.99) / c_step;
    state.counters["sliced_vs_plain_p50"] = percentile(sliced, 0.5) / percentile(plain, 0.5);
    state.counters["sliced_vs_plain_p99"] = percentile(sliced, 0.99) / percentile(plain, 0.99);
    state.counters["scheduling_us_p50"] = percentile(added, 0.5) * 1e6;
    const double steps = static_cast<double>(std::max<std::size_t>(sliced.size(), 1));
    state.counters["plans_per_step"] = total.plan / steps;
    state.counters["decisions_per_step"] = total.decide / steps;
    state.counters["sensings_per_step"] = total.sense / steps;
}
BENCHMARK(BM_SchedulerOverSpinningBots)->Unit(benchmark::kMillisecond)->Iterations(300);

// A churn of small records, as plan statements come and go each step.
void BM_MemoryPoolAgainstMalloc(benchmark::State& state)
{
    constexpr std::size_t c_size = 48;
    constexpr int c_live = 512;
    MemoryPool pool(c_size, 64);
    std::vector<void*> ours(c_live, nullptr), theirs(c_live, nullptr);
    unsigned next = 1;
    vhbench::runSideBySide(
        state,
        [&] {
            for (int i = 0; i < 4096; ++i) {
                next = next * 1103515245u + 12345u;
                void*& slot = ours[next % c_live];
                pool.deallocate(slot, c_size);
                slot = pool.allocate(c_size);
                benchmark::DoNotOptimize(slot);
            }
        },
        [&] {
            for (int i = 0; i < 4096; ++i) {
                next = next * 1103515245u + 12345u;
                void*& slot = theirs[next % c_live];
                std::free(slot);
                slot = std::malloc(c_size);
                benchmark::DoNotOptimize(slot);
            }
        });
    for (void* p : ours)
        pool.deallocate(p, c_size);
    for (void* p : theirs)
        std::free(p);
}
BENCHMARK(BM_MemoryPoolAgainstMalloc);

} // namespace
