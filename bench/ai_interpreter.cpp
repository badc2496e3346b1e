// 64 bots stepping an idle and a walking plan through one configured plan
// interpreter: nanoseconds per dispatched statement beside a plain virtual
// call per statement, and the allocations a step makes (none expected).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CountedAllocations.h"
#include "SideBySide.h"
#include "PlainVirtualCall.h"
#include "ai/interpreter/BAPInterpreter.h"
#include "ai/interpreter/EntryInfoWrapper.h"
#include "ai/interpreter/EntrySense.h"
#include "ai/interpreter/EntryTriggers.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPWrappers.h"
#include "support/FakePlanBot.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
namespace io = kelv::sarn::io;

constexpr int c_bots = 64;

// Walks straight at the goal: the yaw towards it and full throttle.
class WalkEntry final : public BAPEntry {
public:
    // Reports success but never completion, so the move keeps running and later steps repeat the
    // same work.
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override
    {
        // The cast is unchecked. It relies on the interpreter choosing this entry by the id
        // returned from getTargetId.
        const Pos3& goal = static_cast<BAPAMoveTo*>(statement)->getCoordinate();
        // For the walking plan's goal, x 150 and z 40, atan2 gives about 1.31 radians, so the yaw
        // input is about 0.131.
        setEntryInput(bot, io::PIYaw, std::atan2(goal.x, goal.z) * 0.1f);
        setEntryInput(bot, io::PIThrottle, 1.0f);
        ok = true;
        done = false;
        return true;
    }
    BAPStatementType getTargetId() const override { return BAPSTMoveTo; }
};

// Counts what it hands on, for the number of dispatches a step makes.
class CountingInterpreter final : public PlanInterpreter {
public:
    explicit CountingInterpreter(BAPInterpreter& real) : m_real(real) {}
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override
    {
        // Counted before handing on, so a parent is counted ahead of the children it runs, and a
        // statement that fails is counted as well.
        ++calls;
        // The children run through the bot's interpreter, this one.
        return m_real.execute(statement, bot, ok, done);
    }
    long calls = 0;

private:
    // Borrowed, so the real interpreter must outlive this wrapper.
    BAPInterpreter& m_real;
};

// Returns a raw pointer that the caller must own; the bots' setup puts it straight into a
// unique_ptr.
BAPStatement* idlePlan()
{
    auto* all = new BAPCombinerParallel(0, true);
    all->addStatement(new BAPAIdle(new BAPConFalse, 0, 0));
    all->addStatement(new BAPASense(new BAPConFalse, new BAPConFalse, 0));
    all->addStatement(new BAPATriggerContinously(io::PIUse, new BAPConFalse, nullptr, new BAPConFalse, 0, 0));
    return new BAPIWIdle(Pos3(), all, 0);
}

// Needs the bot already at hand, because the move statement is built with it. The caller owns the
// result, as with the idle plan.
BAPStatement* walkingPlan(Bot* bot)
{
    const Pos3 goal(150.0f, 0.0f, 40.0f);
    auto* all = new BAPCombinerParallel(0, true);
    all->addStatement(new BAPAMoveToDirect(bot, goal, 3.0f, 0.0f, new BAPConFalse, 0, 0, false));
    all->addStatement(new BAPATrigger(io::PIUse, new BAPConFalse, new BAPConFalse, 0, 0));
    all->addStatement(new BAPATriggerContinously(io::PIRun, new BAPConTrue, nullptr, new BAPConFalse, 0, 0));
    all->addStatement(new BAPASense(new BAPConFalse, new BAPConFalse, 0));
    // The wrapper gets the same goal as the move inside it; change both together.
    return new BAPIWMoveTo(goal, all, 0);
}

using vhbench::Plain;
using vhbench::PlainStep;

// Sets up the interpreter, the bots with one plan each, and a plain baseline of matching size.
// Members are destroyed in reverse order, so the plans go before the bots they were built with,
// and the interpreter before the entries it was given by address.
struct Bots {
    explicit Bots(bool walking)
    {
        interpreter.addEntry(&infoWrapper);
        interpreter.addEntry(&trigger);
        interpreter.addEntry(&held);
        interpreter.addEntry(&sense);
        interpreter.addEntry(&walk);
        // These four types are switched on by id alone, while the five entries above are supplied
        // as objects.
        for (BAPStatementType own : {BAPSTParallel, BAPSTSerial, BAPSTIdle, BAPSTWait})
            interpreter.activateEntry(own, BLLFull);
        for (int i = 0; i < c_bots; ++i) {
            // The bot comes first because the walking plan takes a pointer to it. Bot and plan
            // share an index, which the step relies on.
            bots.push_back(std::make_unique<vhtest::FakePlanBot>(unsigned(i)));
            plans.emplace_back(walking ? walkingPlan(bots.back().get()) : idlePlan());
        }
        // One counted step gives the dispatches per step.
        CountingInterpreter counting(interpreter);
        // Every bot has to be switched over, since children are dispatched through the bot's own
        // interpreter and would otherwise go uncounted.
        for (auto& bot : bots)
            bot->interpreter = &counting;
        step();
        // This first step's count stands for all later ones when the time per statement is worked
        // out.
        dispatches = counting.calls;
        // The counter is a local, so bots left pointing at it would dangle once the constructor
        // returns. It also keeps the counting out of the measured steps.
        for (auto& bot : bots)
            bot->interpreter = &interpreter;
        // One object per dispatch, so both sides make equally many calls: if each of the 64 bots
        // dispatched five statements, there would be 320 objects.
        for (long i = 0; i < dispatches; ++i)
            plain.push_back(std::make_unique<PlainStep>());
    }
    void step()
    {
        for (std::size_t i = 0; i < bots.size(); ++i) {
            // Fresh for each bot and dropped afterwards: a plan that fails or finishes is neither
            // replaced nor removed, and is executed again on the next step.
            bool ok = true, done = false;
            bots[i]->interpreter->execute(plans[i].get(), bots[i].get(), ok, done);
        }
    }

    EntryInfoWrapper infoWrapper;
    EntryTrigger trigger;
    EntryTriggerContinously held;
    EntrySense sense;
    WalkEntry walk;
    BAPInterpreter interpreter{BAPSTNumberOfTypes};
    std::vector<std::unique_ptr<vhtest::FakePlanBot>> bots;
    std::vector<std::unique_ptr<BAPStatement>> plans;
    std::vector<std::unique_ptr<Plain>> plain;
    long dispatches = 0;
};

void dispatchBench(benchmark::State& state, bool walking)
{
    // Declared before the bots, so it exists while they are built and is still there when they are
    // destroyed.
    vhtest::ScopedInformationPool pool;
    Bots b(walking);
    int plainState = 0;
    std::uint64_t allocations = 0;
    vhbench::runSideBySide(
        state,
        [&] {
            // Read right around the step, which leaves the setup and the counting step out of the
            // total.
            const std::uint64_t before = vhbench::g_allocations.load();
            b.step();
            allocations += vhbench::g_allocations.load() - before;
        },
        [&] {
            for (auto& p : b.plain)
                benchmark::DoNotOptimize(p->step(plainState));
        });
    const double steps = static_cast<double>(state.iterations());
    // Must be read after the side-by-side run, which is expected to have filled in this counter; a
    // missing name would read as zero.
    const double perStep = state.counters["ours_ns"];
    state.counters["dispatches_per_step"] = static_cast<double>(b.dispatches);
    // A step of 6400 ns with 320 dispatches gives 20 ns. The check avoids dividing by zero when
    // nothing was dispatched.
    state.counters["ns_per_statement"] = b.dispatches > 0 ? perStep / static_cast<double>(b.dispatches) : 0;
    state.counters["allocs_per_step"] =
        steps > 0 ? static_cast<double>(allocations) / steps : 0;
}

void BM_IdleTrees64Bots(benchmark::State& state) { dispatchBench(state, false); }
BENCHMARK(BM_IdleTrees64Bots);

void BM_WalkingTrees64Bots(benchmark::State& state) { dispatchBench(state, true); }
BENCHMARK(BM_WalkingTrees64Bots);

} // namespace
