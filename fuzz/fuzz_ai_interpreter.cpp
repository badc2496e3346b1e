// The plan interpreter from arbitrary bytes: its table configured by
// installs, removals and activations of any type and level, then statement
// trees with any channels, floats and handles stepped a fixed number of
// times at changing levels of detail, with and without the plan debugger.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzInput.h"
#include "ai/interpreter/BAPInterpreter.h"
#include "ai/interpreter/EntryInfanteryMoveToDirection.h"
#include "ai/interpreter/EntryInfoWrapper.h"
#include "ai/interpreter/EntryKeyTurretAimAt.h"
#include "ai/interpreter/EntryMouseTurretLookAt.h"
#include "ai/interpreter/EntrySense.h"
#include "ai/interpreter/EntryTriggers.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPDebugger.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plan/BAPWrappers.h"
#include "support/FakeAIBotManager.h"
#include "support/FakeBAPEntries.h"
#include "support/FakeBotProjectiles.h"
#include "support/FakePlanBot.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

class Reader : public vhfuzz::FuzzInput {
public:
    using FuzzInput::FuzzInput;
    // The result is also cast to a control number, so negative and very large channels reach the
    // statements.
    int channel() { return static_cast<int>(byte()) - 8; } // -8 ... 247
};

// The using declaration keeps the base's other getBot overloads visible, which the override below
// would otherwise hide.
class Bots : public vhtest::FakeAIBotManager {
public:
    using FakeAIBotManager::getBot;
    Bot* getBot(IAIObject* object) const override { return object == targetObject ? targetBot : nullptr; }
    IAIObject* targetObject = nullptr;
    Bot* targetBot = nullptr;
};

struct World {
    std::vector<unsigned> handles;
    // Bytes 0 and 1 pick the soldier's and the target's handles, and larger ones a made-up number,
    // as 2 gives 15838. Handles are kept as plain numbers, so the target's can still be drawn or
    // used after the target is gone.
    unsigned handle(Reader& in)
    {
        const std::uint8_t b = in.byte();
        return b < handles.size() ? handles[b] : b * 7919u;
    }
};

// A condition that answers a byte's bit at each evaluation.
class Bits final : public BAPCondition {
public:
    explicit Bits(std::uint8_t bits) : m_bits(bits) {}
    bool evaluate(Bot*) override
    {
        // Bits are read from the lowest up and repeat after eight evaluations: 5 answers true,
        // false, true, then false five times. The answer thus changes while a plan runs, without
        // drawing more input.
        const unsigned bit = m_step++ % 8u;
        return ((static_cast<unsigned>(m_bits) >> bit) & 1u) != 0;
    }
    int getConditionType() const override { return BAPCTGeneric1arg; }

private:
    std::uint8_t m_bits;
    unsigned m_step = 0;
};

// A zero byte means no condition and takes one byte; otherwise a second byte holds the answers.
// Past the end of the input the result is null.
BAPCondition* condition(Reader& in) { return in.byte() == 0 ? nullptr : new Bits(in.byte()); }

// Builds one statement and, through recursion, its children, each handed to its parent's
// constructor or addStatement. The budget is shared by the whole tree, while depth counts only the
// current branch.
BAPStatement* statement(Reader& in, World& w, int depth, int& budget)
{
    // The first 200 calls may build any statement; later ones, and those deeper than 12, return an
    // idle leaf. This bounds the recursion and the tree, however long the input is.
    if (--budget < 0 || depth > 12)
        return new BAPAIdle(new BAPConTrue, 0, 0);
    // A window of eight bits moved up by 0 to 55, so the shift stays below the width of 64 and the
    // highest bit that can be set is 62.
    const auto controls = static_cast<std::uint64_t>(in.byte()) << (in.byte() % 56);
    switch (in.byte() % 15) {
    case 0:
    case 1: {
        // Up to three children, possibly none. Exhausted input lands here as well and gives an
        // empty parallel combiner, which ends the recursion.
        BAPCombiner* c = in.byte() & 1 ? static_cast<BAPCombiner*>(new BAPCombinerSerial(0, in.byte() & 1))
                                       : new BAPCombinerParallel(0, in.byte() & 1);
        for (int n = in.byte() % 4; n > 0; --n)
            c->addStatement(statement(in, w, depth + 1, budget));
        return c;
    }
    case 2:
        return new BAPATrigger(static_cast<io::PlayerInputMap>(in.channel()), condition(in), condition(in), controls,
                               0);
    case 3:
        return new BAPATriggerContinously(static_cast<io::PlayerInputMap>(in.channel()), condition(in),
                                          condition(in), condition(in), controls, 0);
    case 4: return new BAPASense(condition(in), condition(in), 0);
    case 5:
        return new BAPIWFire(w.handle(in), in.byte() & 1, in.byte() & 1, in.byte(), in.byte(),
                             statement(in, w, depth + 1, budget), 0);
    case 6: return new BAPIWMoveTo(Pos3(in.real(), in.real(), in.real()), statement(in, w, depth + 1, budget), 0);
    case 7: return new BAPFlowCWait(new Bits(in.byte()), 0);
    case 8: return new BAPAResetControls(static_cast<io::PlayerInputMap>(in.channel()), 0);
    case 9: return new BAPFlowCIf(new Bits(in.byte()), statement(in, w, depth + 1, budget), nullptr, 0, false);
    case 10: return new BAPIWIdle(Pos3(in.real(), in.real(), in.real()), statement(in, w, depth + 1, budget), 0);
    case 11: return new BAPALookInDir(Vec3(in.real(), in.real(), in.real()), in.real(), condition(in), controls, 0);
    // The aircraft's statements of the aim and direction types, which the
    // soldier and turret entries must refuse.
    case 12:
        return new BAPAAimAtPoint3d(Pos3(in.real(), in.real(), in.real()), Pos3(), condition(in), controls, 0,
                                    in.real(), in.real());
    case 13:
        return new BAPAMoveTo3dDirection(Pos3(in.real(), in.real(), in.real()), in.real(), in.real(),
                                         Vec3(in.real(), in.real(), in.real()), condition(in), controls, in.real(), 0);
    default: return new BAPAIdle(new Bits(in.byte()), controls, 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::FakeAIEnvironment environment;
    vhtest::FakeBotProjectiles projectiles;
    Bots bots;
    Reader in(data, size);
    World w;

    auto weaponTemplate = std::make_shared<WeaponTemplate>(6);
    for (int type = 0; type < 6; ++type)
        weaponTemplate->setStrength(type, in.byte());
    weaponTemplate->m_weaponFire = in.channel();
    weaponTemplate->m_indirect = in.byte() & 1;
    vhtest::FakeAIWeapon weapon(weaponTemplate.get());
    weapon.ready = in.byte() & 1;
    vhtest::FakePIArmament armament;
    // Gives -1 to 2, while the weapon itself may be null, so the active index and the weapon need
    // not agree.
    armament.active = static_cast<int>(in.byte() % 4) - 1;
    armament.weapon = in.byte() & 1 ? &weapon : nullptr;
    vhtest::FakePIPhysical ownPhysical, targetPhysical;
    // From -2 to 253, mostly far outside the six strengths the weapon template holds.
    ownPhysical.strengthType = static_cast<int>(in.byte()) - 2;
    targetPhysical.strengthType = static_cast<int>(in.byte()) - 2;
    targetPhysical.radius = in.real();
    vhtest::FakePIUnit targetUnit;
    for (int type = 0; type < 6; ++type)
        targetUnit.setBattleStrength(type, in.real());
    vhtest::FakeAIObject targetObject;
    vhtest::FakeInformation own(nullptr, Pos3(in.real(), in.real(), in.real()));
    // Held on the heap, unlike the soldier's own information, so that it can be destroyed in the
    // middle of the run.
    auto target = std::make_unique<vhtest::FakeInformation>(&targetObject, Pos3(in.real(), in.real(), in.real()));
    own.types = in.byte();
    target->types = static_cast<unsigned>(in.byte()) << 4;
    own.plugIns[IPKArmament] = &armament;
    own.plugIns[IPKPhysical] = &ownPhysical;
    target->plugIns[IPKPhysical] = &targetPhysical;
    if (in.byte() & 1)
        target->plugIns[IPKUnit] = &targetUnit;
    w.handles = {own.handle, target->handle};

    BAPInterpreter interpreter(BAPSTNumberOfTypes);
    vhtest::FakePlanBot bot(1), targetBot(2);
    bot.interpreter = &interpreter;
    bot.equipment = own.handle;
    bot.firingTarget = w.handle(in);
    // The multiplication copies the byte into all eight bytes of the mask: 3 gives
    // 0x0303030303030303, mapping the first two controls of every eight.
    bot.input.mappedMask = static_cast<std::uint64_t>(in.byte()) * 0x0101010101010101ull;
    if (in.byte() & 1)
        bot.spotted[target->handle].m_handle = target->handle;
    targetBot.lod = static_cast<BotLodLevel>(in.byte() % 3);
    bots.targetObject = &targetObject;
    bots.targetBot = &targetBot;
    BAPDebugger debugger;
    if (in.byte() & 1)
        bot.debugger = &debugger;

    EntryTrigger trigger;
    EntryTriggerContinously held;
    EntrySense sense;
    EntryInfoWrapper wrapper;
    EntryMouseTurretLookAt look;
    EntryMouseTurretAimAt mouseAim;
    EntryKeyTurretAimAt keyAim;
    EntryInfanteryMoveToDirection direction;
    // Entries of any type, the table's last and past it included.
    vhtest::FakeBAPEntry any("any", static_cast<BAPStatementType>(in.byte() % 40));
    // The draw below is taken modulo 9, the length of this array, so an added entry needs that
    // number changed as well.
    BAPEntry* entries[] = {&trigger, &held, &sense, &wrapper, &any, &look, &mouseAim, &keyAim, &direction};
    // Up to 23 operations in any order, so an entry may be added twice, removed without having
    // been added, or activated for a type that has none. Levels run from -1 to 4, wider than the 0
    // to 2 the bots are given.
    for (int n = in.byte() % 24; n > 0; --n) {
        const auto level = static_cast<BotLodLevel>(static_cast<int>(in.byte() % 6) - 1);
        BAPEntry* entry = entries[in.byte() % 9];
        switch (in.byte() % 4) {
        case 0: interpreter.addEntry(entry); break;
        case 1: interpreter.addEntry(level, entry); break;
        case 2: interpreter.removeEntry(level, entry); break;
        default: interpreter.activateEntry(static_cast<BAPStatementType>(in.byte() % 40), level); break;
        }
    }

    int budget = 200;
    // Owns the tree through its root. It is declared after the interpreter, the bots and the
    // entries, so the tree is destroyed before them.
    std::unique_ptr<BAPStatement> root(statement(in, w, 0, budget));
    // The count is fixed and doesn't depend on the input left, so a short input still runs 2.4
    // seconds of game time in steps of 0.1.
    for (int step = 0; step < 24; ++step) {
        timer.gameTime += 0.1f;
        bot.lod = static_cast<BotLodLevel>(in.byte() % 3);
        bot.justSpawned = in.byte() == 1;
        // Both flags start afresh and their results are not used, so a plan that has finished or
        // failed is executed again.
        bool ok = true, done = false;
        interpreter.execute(root.get(), &bot, ok, done);
        // The bot's firing target, its spotted entry and the statements keep the old handle, so
        // later steps look up a target that no longer exists. A second reset does nothing.
        if (in.byte() == 2)
            target.reset(); // the target goes while the plan runs
    }
    // NaN is the one value that differs from itself, so this comparison stops on NaN and lets
    // infinities pass.
    for (float v : bot.input.values)
        if (v != v)
            __builtin_trap(); // a non-finite value reached the record
    // Runs while the statement tree still exists, since root is destroyed only on return.
    debugger.clear();
    return 0;
}
