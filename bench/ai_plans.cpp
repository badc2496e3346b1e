// 64 bots each stepping a plan of 200 statements (serial and parallel
// combiners, flow statements, wrappers, waits on conditions) through the
// plan interpreter, beside a plain virtual call per statement; and aim
// actions solving a firing direction every step, as a share of the plan
// stage.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "SideBySide.h"
#include "PlainVirtualCall.h"
#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPWrappers.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakePlanBot.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Mat4;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

// Every bot gets its own statement tree from plan(), and Bots keeps the trees together with the
// fakes they refer to and one plain step object per counted statement. stepAll moves the shared
// clock on and runs each tree's root once, so successive iterations are successive steps of the
// same plans, not repeats of a first step. One benchmark sets that beside the plain calls; the
// other times it and a round of aim solutions separately inside the same iteration.
constexpr int c_bots = 64;
// A threshold rather than an exact size: plan() stops adding once its count reaches it, and the
// last addition can step over it.
constexpr int c_statements = 200;

// Ten groups of twenty: a parallel combiner of serials, Ifs, Whiles and
// waits over distance, time and heat conditions; counted as built.
BAPStatement* plan(unsigned target, BAPVariable<Weapon*>* weapon, int& count)
{
    // The caller takes over the returned root; Bots puts it straight into a unique_ptr.
    auto* root = new BAPCombinerParallel(0, true);
    ++count;
    while (count < c_statements) {
        auto* group = new BAPCombinerParallel(0, true);
        ++count;
        for (int i = 0; i < 6 && count < c_statements; ++i) {
            auto* serial = new BAPCombinerSerial(0);
            serial->addStatement(new BAPAIdle(new BAPConObjectDistance(target, 5.0f, 50.0f, false, true), 0, 0));
            serial->addStatement(new BAPFlowCIf(new BAPConWeaponHeat(weapon, 0.8f, 0.3f),
                                                new BAPAIdle(new BAPConTime(1.0f, true, true), 0, 0), nullptr, 0,
                                                true));
            // The serial, its idle, the If and the idle inside the If. A full group therefore adds
            // 25 to the root's 1: seven groups make 176, and the eighth goes 177, 181 and on to
            // 197, which still admits a last serial, so the count ends at 201.
            count += 4;
            group->addStatement(serial);
        }
        root->addStatement(group);
    }
    return root;
}

using vhbench::Plain;
using vhbench::PlainStep;

struct Bots {
    Bots()
    {
        for (int i = 0; i < c_bots; ++i) {
            // Bots stand one unit apart along x while the target is at 30, so their distances to
            // it run from 0 (bot 30) to 33 (bot 63), and the distance conditions see different
            // values from bot to bot.
            records.push_back(std::make_unique<vhtest::PlacedInformation>(Pos3(float(i), 0, 0)));
            bots.push_back(std::make_unique<vhtest::FakePlanBot>(unsigned(i)));
            bots.back()->equipment = records.back()->handle;
            // Each bot has its own variable, but all of them are made from the address of the one
            // shared weapon.
            weapons.push_back(bots.back()->context.newVariable<Weapon*>(&weapon));
            int count = 0;
            plans.push_back(std::unique_ptr<BAPStatement>(plan(target.handle, weapons.back(), count)));
            // All plans are built alike, so the last count holds for each of them.
            statements = count;
        }
        // Has to follow the loop above, which sets statements; 64 bots with 201 statements give
        // 12,864 plain steps.
        for (int i = 0; i < c_bots * statements; ++i)
            plain.push_back(std::make_unique<PlainStep>());
    }
    // Members are built from the top down and destroyed from the bottom up. The pool comes first
    // so that it exists before target and the records and outlasts them, and the plans go before
    // the bots whose variables they were given.
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::FakeAIEnvironment world;
    vhtest::FakeAIWeapon weapon;
    vhtest::PlacedInformation target{Pos3(30, 0, 0)};
    std::vector<std::unique_ptr<vhtest::PlacedInformation>> records;
    std::vector<std::unique_ptr<vhtest::FakePlanBot>> bots;
    std::vector<BAPVariable<Weapon*>*> weapons;
    std::vector<std::unique_ptr<BAPStatement>> plans;
    std::vector<std::unique_ptr<Plain>> plain;
    int statements = 0;
};

void stepAll(Bots& b)
{
    // Without this the conditions on time would see a clock that stands still.
    b.timer.gameTime += 0.033f;
    for (int i = 0; i < c_bots; ++i) {
        bool ok = true, done = false;
        // Left alone, the record would grow with every step and its growth would enter the timing.
        b.bots[static_cast<std::size_t>(i)]->planInterpreter.ran.clear(); // the fake's record of types run
        runChild(b.plans[static_cast<std::size_t>(i)].get(), b.bots[static_cast<std::size_t>(i)].get(), ok, done);
    }
}

void BM_PlanStep64Bots(benchmark::State& state)
{
    Bots b;
    int plainState = 0;
    vhbench::runSideBySide(
        state, [&] { stepAll(b); },
        [&] {
            for (auto& p : b.plain)
                benchmark::DoNotOptimize(p->step(plainState));
        });
    state.counters["statements"] = b.statements;
}
BENCHMARK(BM_PlanStep64Bots);

// One aim solution per bot and step beside the plan stage itself.
void BM_AimShareOfPlanStage(benchmark::State& state)
{
    Bots b;
    // Declared after b, so the aims are destroyed before the bots they were given.
    std::vector<std::unique_ptr<BAPAAimAtObject>> aims;
    for (int i = 0; i < c_bots; ++i)
        aims.push_back(std::make_unique<BAPAAimAtObject>(b.bots[std::size_t(i)].get(), b.target.handle, Pos3(),
                                                         nullptr, 0, 0, true, nullptr, nullptr));
    Mat4 frame;
    frame.setRow(3, Vec3(0, 1, 0));
    double aimSeconds = 0, planSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // The two parts are clocked separately, because the benchmark's own time covers both of
        // them.
        auto start = Clock::now();
        stepAll(b);
        planSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        for (int i = 0; i < c_bots; ++i) {
            Vec3 out;
            benchmark::DoNotOptimize(aims[std::size_t(i)]->getAimVec(frame, Vec3(), Vec3(), false, Vec3(), out, 0.5f,
                                                                     0.0f, 300.0f, 1.0f, false,
                                                                     b.bots[std::size_t(i)].get()));
        }
        aimSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    // One second of aiming beside three of planning gives 0.25; the test avoids dividing by zero.
    state.counters["aim_share"] = planSeconds + aimSeconds > 0 ? aimSeconds / (planSeconds + aimSeconds) : 0;
    // For example, 0.064 s over 1,000 iterations and 64 bots is 1 microsecond a bot.
    state.counters["aim_us_per_bot"] =
        state.iterations() > 0 ? aimSeconds / double(state.iterations()) / c_bots * 1e6 : 0;
}
BENCHMARK(BM_AimShareOfPlanStage);

} // namespace
