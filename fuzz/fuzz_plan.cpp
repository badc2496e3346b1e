// Plan trees built from arbitrary bytes (statement and condition kinds,
// channels, variables, depths past the limit) and stepped a fixed number of
// times on a fake world, then printed: no tree crashes, hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plan/BAPPrecision.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plan/PrettyPrinter.h"
#include "support/FakePlanBot.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

// Small values only: the plan's numbers stay near its tables' bounds.
class Reader : public vhfuzz::FuzzInput {
public:
    using FuzzInput::FuzzInput;
    float real() { return sixteenths(); }
};

struct World {
    vhtest::FakePlanBot bot;
    std::vector<unsigned> handles;
    vhtest::FakeAIWeapon weapon;
    BAPVariable<Weapon*>* weaponVariable = nullptr;
    BAPVariable<int>* count = nullptr;
    BAPVariable<float>* heat = nullptr;
    BAPVariable<unsigned>* target = nullptr;
    BAPVariable<bool>* valid = nullptr;
    BAPVariable<Vec3>* aim = nullptr;

    unsigned handle(Reader& in)
    {
        const std::uint8_t b = in.byte();
        return b < handles.size() * 2 ? (b < handles.size() ? handles[b] : b * 7919u) : 0u;
    }
};

BAPCondition* condition(Reader& in, World& w, int depth)
{
    const int kind = in.byte() % 20;
    if (depth > 6 && kind < 3)
        return new BAPConTrue;
    switch (kind) {
    case 0:
    case 1: {
        BAPBoleanOp* op = kind == 0 ? static_cast<BAPBoleanOp*>(new BAPConAnd) : new BAPConOr;
        for (int n = in.byte() % 4; n > 0; --n)
            op->addCondition(condition(in, w, depth + 1));
        return op;
    }
    case 2: return new BAPConNot(condition(in, w, depth + 1));
    case 3: return new BAPConTime(in.real(), in.byte() & 1, in.byte() & 1);
    case 4: return new BAPConIteration(static_cast<int>(in.byte()) - 8);
    case 5: return new BAPConObjectDistance(w.handle(in), in.real(), in.real(), in.byte() & 1, in.byte() & 1);
    case 6: return new BAPConWeaponHeat(w.weaponVariable, in.real(), in.real());
    case 7: return new BAPConWeaponMagAmmo(w.weaponVariable, w.count, in.byte() & 1);
    case 8: return new BAPConPosition(Pos3(in.real(), in.real(), in.real()), in.real());
    case 9: return new BAPConObjectVisible(w.handle(in));
    case 10: return new BAPConObjectBehind(w.handle(in), in.real(), in.byte() & 1);
    case 11: return new BAPConObjectMoved(w.handle(in), in.real());
    case 12: return new BAPConObjectSpeed(w.handle(in), in.real());
    case 13: {
        auto* less = new BAPConOpLessThan<int>(w.count, w.count);
        less->m_exprA = new BAPOpAdd<int>(w.count, w.count, w.count);
        return less;
    }
    case 14: return new BAPConEndOfPath;
    case 15: return new BAPConObjectEnemyOccupied(w.handle(in));
    case 16: return new BAPConObjectInLandingZone(w.handle(in));
    case 17: {
        const unsigned target = w.handle(in);
        if (in.byte() & 1)
            return new BAPConObjectValidYawAiming(target, w.handle(in), w.valid, w.aim);
        return new BAPConObjectValidAiming(target, nullptr, nullptr);
    }
    case 18: return new BAPConWeaponTargetReachable(w.aim, w.weaponVariable, w.target);
    default: return new BAPConFalse;
    }
}

BAPStatement* statement(Reader& in, World& w, int depth, int& budget)
{
    if (--budget < 0)
        return new BAPAIdle(new BAPConTrue, 0, 0);
    const int kind = in.byte() % 20;
    const auto controls = static_cast<std::uint64_t>(in.byte()) << (in.byte() % 56);
    switch (kind) {
    case 0:
    case 1: {
        BAPCombiner* c = kind == 0 ? static_cast<BAPCombiner*>(new BAPCombinerSerial(0, in.byte() & 1))
                                   : new BAPCombinerParallel(0, in.byte() & 1);
        for (int n = in.byte() % 4; n > 0; --n)
            c->addStatement(in.byte() == 0 ? nullptr : statement(in, w, depth + 1, budget));
        return c;
    }
    case 2:
        return new BAPFlowCIf(condition(in, w, 0), in.byte() & 1 ? statement(in, w, depth + 1, budget) : nullptr,
                              in.byte() & 1 ? statement(in, w, depth + 1, budget) : nullptr, 0, in.byte() & 1);
    case 3: {
        auto* loop = new BAPFlowCWhile(condition(in, w, 0), statement(in, w, depth + 1, budget), in.byte() & 1, 0);
        if (in.byte() == 7)
            loop->breakLoop();
        return loop;
    }
    case 4: return new BAPFlowCWait(condition(in, w, 0), 0);
    case 5:
        return new BAPFlowCEnd(0, static_cast<BAPFlowCEnd::EndType>(in.byte() % 4),
                               in.byte() & 1 ? condition(in, w, 0) : nullptr);
    case 6: return new BAPAIdle(condition(in, w, 0), controls, 0);
    case 7:
        return new BAPATriggerContinously(static_cast<kelv::sarn::io::PlayerInputMap>(in.byte() % 60),
                                          condition(in, w, 0), nullptr, condition(in, w, 0), controls, 0);
    case 8: return new BAPAResetControls(static_cast<kelv::sarn::io::PlayerInputMap>(in.byte() % 70), 0);
    case 9: return new BAPAChangeWeapon(&w.bot, in.byte() % 3, 0);
    case 10: return new BAPAEvaluate(new BAPOpAdd<int>(w.count, w.count, w.count));
    case 11:
        return in.byte() & 1 ? new BAPWrapperWeapon(static_cast<BAPWrapperWeapon::ValueId>(in.byte() % 3), w.count,
                                                    w.weaponVariable, in.byte() & 1)
                             : new BAPWrapperWeapon(static_cast<BAPWrapperWeapon::ValueId>(in.byte() % 3), w.heat,
                                                    w.weaponVariable, in.byte() & 1);
    case 12: return new BAPWrapperFinished(statement(in, w, depth + 1, budget), in.byte() & 1);
    case 13: return new BAPIWMoveTo(Pos3(), statement(in, w, depth + 1, budget), 0);
    case 14: return new BAPICTurnLock(in.byte() & 1);
    case 15: return new BAPICChangeVehicle(w.handle(in));
    case 16: return new BAPANotifyBot(static_cast<BAPANotifyBot::Type>(in.byte() % 2), w.count, w.target);
    case 17: return new BAPAMoveTo3dDirection(in.real(), 1.0f, 1.0f, condition(in, w, 0), controls, in.real(), 0);
    case 18: return new BAPAPhysicsEnable(in.byte() & 1);
    default: return new BAPALookAtObject(&w.bot, w.handle(in), 1.0f, condition(in, w, 0), controls, 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::FakeAIEnvironment environment;
    Reader in(data, size);
    World w;
    std::vector<std::unique_ptr<vhtest::PlacedInformation>> records;
    for (int i = in.byte() % 4; i >= 0; --i) {
        records.push_back(std::make_unique<vhtest::PlacedInformation>(Pos3(in.real(), in.real(), in.real())));
        w.handles.push_back(records.back()->handle);
    }
    w.bot.equipment = w.handles.front();
    w.weapon.heat = in.real();
    w.weapon.nMags = static_cast<int>(in.byte() % 4) - 1;
    w.weapon.mags = {static_cast<int>(in.byte()) - 2};
    w.weaponVariable = w.bot.context.newVariable<Weapon*>(in.byte() & 1 ? &w.weapon : nullptr);
    w.count = w.bot.context.newVariable<int>(static_cast<int>(in.byte()));
    w.heat = w.bot.context.newVariable<float>(0.0f);
    w.target = w.bot.context.newVariable<unsigned>(w.handle(in));
    w.valid = w.bot.context.newVariable<bool>(in.byte() & 1);
    w.aim = w.bot.context.newVariable<Vec3>(Vec3(in.real(), in.real(), in.real()));
    w.bot.spotted[w.handles.back()].m_handle = w.handles.back();

    // Deep nests past the limit come from the first byte alone.
    int budget = 400;
    BAPStatement* root = statement(in, w, 0, budget);
    for (int extra = in.byte() % 80; extra > 0; --extra) {
        auto* outer = new BAPCombinerSerial(0);
        outer->addStatement(root);
        root = outer;
    }
    root->deeperThan(c_maxPlanDepth);
    for (int step = 0; step < 32; ++step) {
        timer.gameTime += 0.1f;
        bool ok = true, done = false;
        kelv::vh::ai::runChild(root, &w.bot, ok, done);
        if (in.byte() == 3 && records.size() > 1)
            records.pop_back(); // an object goes while the plan runs
    }
    PrettyPrinter printer(root, &w.bot);
    std::list<std::string> lines;
    printer.getLineStrings(lines);
    delete root;
    w.bot.context.clear();
    return 0;
}
