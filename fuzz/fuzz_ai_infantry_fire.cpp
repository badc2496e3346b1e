// The soldier's fire plan over arbitrary worlds: coincident and non-finite
// positions, ranges, weapon lists with and without templates, thrown and
// indirect weapons, a target in or out of a cover object, sight, traces
// that fail, and decision steps at arbitrary times. No input crashes the
// decision step or the plan tree, and no firing state it stores has a goal
// that is not a place.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "FuzzInput.h"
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
using kelv::sarn::Vec3;

// Inherits the cursor and its constructors, so one byte stream decides the whole world and then
// each step. Once it runs out, a draw reads as byte 0, which value() turns into (0 - 100) * 0.5 =
// -50, not zero.
struct Reader : vhfuzz::FuzzInput {
    using FuzzInput::FuzzInput;
    // Ordinary values mostly, now and then NaN, infinity, huge or exact bits.
    float value() { return halves(0.0f); }
    // Each coordinate takes one byte, or five when that byte is 255, so a point uses 3 to 15 bytes
    // and its coordinates can mix ordinary and non-finite values.
    Pos3 point() { return Pos3(value(), value(), value()); }
};

// Every slot answers.
class SlotArmament final : public vhtest::FakePIArmament {
public:
    // The sign is tested before the cast, since -1 as a size_t would be a huge index. Null
    // therefore comes back both for an index outside the list and for a slot that holds null.
    Weapon* getWeapon(int index) override
    {
        return index >= 0 && static_cast<std::size_t>(index) < weapons.size() ? weapons[static_cast<std::size_t>(index)]
                                                                              : nullptr;
    }
};

// A target whose sector the input names.
class SectorMobile final : public vhtest::FakePIMobile {
public:
    unsigned getSector() override { return sector; }
    // Stays c_noHandle until the setup below draws a handle for it.
    unsigned sector = c_noHandle;
};

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in{data, size};
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::FakeAIEnvironment world;
    vhtest::FakeAIGamePlayers players;
    vhtest::FakeBotActions actions;
    vhtest::FakePlanInterpreter interpreter;
    vhtest::FakeClock clock;
    vhtest::FakeGameLink game;
    vhtest::FakeAIPathfinding paths;
    // A process-wide pointer to a local of this call, so it is set back to null before returning.
    // Otherwise the next input would start with a dangling pointer.
    kelv::sarn::io::Services::s_process.botActions = &actions;
    AIServices services;
    services.clock = &clock;
    services.game = &game;
    AISettings settings(services);
    settings.setMaxNBots(4);
    settings.setWorldMapSize(256.0f, 256.0f);
    // One behaviour, in step with the single entry in slots and the counts of 1 given to the
    // merger and the bot below. Change them together.
    BotMain::setNBehaviours(1);
    // Two bytes make a seed from 0 to 65535, so the random draws repeat when the same input is
    // replayed.
    kelv::sarn::Rand.setSeed(static_cast<std::int32_t>(in.byte()) << 8 | in.byte());

    // Traces that reach, stop short or fail as the input says.
    const std::uint8_t traceMode = in.byte();
    const float traceScale = in.value();
    // Bit 1 of traceMode makes the trace fail and leaves the result unwritten. Otherwise the end
    // point is interpolated: from (0, 0) to (10, 20) with scale 0.5 reaches (5, 10). A scale above
    // 1 overshoots, a negative one goes backwards and NaN gives a point that is no place.
    paths.onTrace = [&](const Pos2& from, const Pos2& to, Pos2* reached) {
        if (traceMode & 1)
            return false;
        *reached = Pos2(from.x + (to.x - from.x) * traceScale, from.y + (to.y - from.y) * traceScale);
        return true;
    };
    // Bit 2 fails this search independently of the trace above, and bit 4 chooses which end is
    // reported as the valid point.
    paths.onTraceValidPoint = [&](const Pos2& from, const Pos2& to, Pos2& found) {
        if (traceMode & 2)
            return false;
        found = (traceMode & 4) ? to : from;
        return true;
    };
    world.lineBlocked = in.byte() & 1;

    auto aiTemplate = std::make_shared<AITemplate>("fuzzAI");
    aiTemplate->addType(ITSoldier);
    auto mobileTemplate = std::make_shared<AITemplateMobile>();
    mobileTemplate->m_maxSpeed = in.value();
    mobileTemplate->m_isTurnable = in.byte() & 1;
    auto control = std::make_shared<AITemplateControlInfo>();
    control->m_driveThrottleControl = in.byte() % 60;
    control->m_driveTurnControl = in.byte() % 60;
    control->m_aimVerticalControl = in.byte() % 60;
    control->m_aimHorizontalControl = in.byte() % 60;
    aiTemplate->addPlugIn(mobileTemplate);
    aiTemplate->addPlugIn(control);
    vhtest::AITestObject body;
    // The soldier and its body are linked in both directions, and setObject() comes before init()
    // so that the soldier already has its body when it is initialised.
    AIObject* soldier = aiTemplate->createAIObject(1, &body);
    soldier->setObject(&body);
    soldier->init();
    body.aiObject = soldier;
    {
        // The inner scope ends before soldier->release(), so the player, the bot and the
        // information objects that point at the soldier are destroyed while it still exists.
        vhtest::AITestPlayer player(7, "Fuzz", true);
        player.vehicle = &body;
        std::vector<UrgencyGenerator*> slots(1, nullptr);
        UrgencyMerger merger(1, nullptr, slots.data());
        BotMain bot(new AIPlayer(&player), in.byte() % 5, nullptr, 1.0f, 1.0f, 2, 0.5f, nullptr,
                    BotMoralAdmin::makeDefault(2), new BotMemory, &interpreter, 1, &merger, slots.data());

        vhtest::FakeInformation own(soldier, in.point());
        own.types = in.byte() & 1 ? 1u << ITSoldier : 0u;
        vhtest::FakePIPhysical ownPhysical;
        vhtest::FakePIMobile ownMobile;
        SlotArmament arms;
        IPIControlInfo controlInfo(nullptr);
        // One bit for each plug-in, so any combination can be absent: 5 gives the physical and
        // armament plug-ins but no mobile or control info.
        const std::uint8_t plugIns = in.byte();
        if (plugIns & 1)
            own.plugIns[IPKPhysical] = &ownPhysical;
        if (plugIns & 2)
            own.plugIns[IPKMobile] = &ownMobile;
        if (plugIns & 4)
            own.plugIns[IPKArmament] = &arms;
        if (plugIns & 8)
            own.plugIns[IPKControlInfo] = &controlInfo;
        // Bytes 240 to 255 leave the bot without equipment; the rest, including the zeros after
        // the input's end, give it the soldier's own information.
        bot.setCurrentEquipment(in.byte() < 240 ? own.handle : c_noHandle);

        std::vector<std::unique_ptr<vhtest::FakeAIWeapon>> weapons;
        // Templates and weapons are held by pointer, so growing these vectors doesn't move the
        // objects that the armament and the weapons point to.
        std::vector<std::shared_ptr<WeaponTemplate>> templates;
        for (int n = in.byte() % 6; n > 0; --n) {
            templates.push_back(std::make_shared<WeaponTemplate>(6));
            WeaponTemplate& t = *templates.back();
            // Strengths run from -20 to 235, so negative ones occur too.
            for (int k = 0; k < 6; ++k)
                t.setStrength(k, static_cast<int>(in.byte()) - 20);
            t.m_minRange = in.value();
            t.m_maxRange = in.value();
            // Bits 1, 2 and 4 set the template's burst, indirect and thrown flags, 64 leaves the
            // slot null and 128 hides the template from the weapon. With 133 (128 + 4 + 1) the
            // weapon is in its slot but has no template to show the burst and thrown flags.
            const std::uint8_t kind = in.byte();
            t.m_burst = kind & 1;
            t.m_indirect = kind & 2;
            t.setIsThrown(kind & 4);
            t.m_weaponFire = in.byte() % 60;
            t.m_weaponActivate = in.byte() % 60;
            weapons.push_back(std::make_unique<vhtest::FakeAIWeapon>());
            weapons.back()->weaponTemplate = kind & 128 ? nullptr : &t;
            weapons.back()->ammo = static_cast<int>(in.byte() % 8) - 2;
            weapons.back()->nMags = static_cast<int>(in.byte() % 4);
            weapons.back()->position = in.point();
            // A null is pushed rather than skipped, so the list can have holes and later weapons
            // keep their slot numbers.
            arms.weapons.push_back(kind & 64 ? nullptr : weapons.back().get());
        }

        // The target, maybe inside a sector that may or may not be a cover.
        vhtest::FakeInformation target(nullptr, in.point());
        target.types = static_cast<unsigned>(in.byte()) << 4;
        target.transformation.setTranslation(target.position);
        vhtest::FakePIPhysical targetPhysical;
        targetPhysical.health = in.value();
        // Gives -1 to 6, one past each end of the six strengths the weapon templates hold.
        targetPhysical.strengthType = static_cast<int>(in.byte() % 8) - 1;
        targetPhysical.box.m_max = in.point();
        SectorMobile targetMobile;
        if (in.byte() & 1)
            target.plugIns[IPKPhysical] = &targetPhysical;
        if (in.byte() & 1)
            target.plugIns[IPKMobile] = &targetMobile;
        vhtest::FakeInformation sector(nullptr, in.point());
        // A mobile plug-in stored under the cover key: the sector then claims to have a cover, but
        // what is found there is of another kind.
        vhtest::FakePIMobile notACover;
        if (in.byte() & 1)
            sector.plugIns[IPKCover] = &notACover;
        // Either the real sector's handle or a byte repeated in both halves, as 3 gives 0x30003,
        // which need not belong to anything.
        targetMobile.sector = in.byte() & 1 ? sector.handle : in.byte() * 0x10001u;
        if (in.byte() < 230)
            bot.event_SpottedEnemyObject(target.handle, in.point(), 0, &target);

        BBPFireInfantery fire(3);
        for (int step = 0; step < 12 && in.more(); ++step) {
            // Time is drawn afresh, not advanced, so it can stand still, run backwards or be NaN
            // between two decisions.
            timer.gameTime = in.value();
            // The bits of how are handled in order, so init and unInit can both happen before one
            // createPlan: 5 starts the behaviour and stops it at once. Without bit 1 the state of
            // earlier steps carries on.
            const std::uint8_t how = in.byte();
            if (how & 1)
                fire.init(&bot, how & 2 ? target.handle : in.byte() * 0x10001u, static_cast<int>(in.byte() % 8) - 1,
                          false, false);
            if (how & 4)
                fire.unInit(&bot);
            if (how & 8)
                own.position = in.point();
            if (how & 16)
                target.position = in.point();
            if (how & 32)
                players.bulletsFired = in.byte();
            BotScript* plan = fire.createPlan(&bot);
            // createPlan may hand back the plan the bot already has, which must not be deleted. A
            // different result, null included, replaces the old plan, and the old one is freed
            // here.
            if (plan != bot.getPlan()) {
                delete bot.getPlan();
                bot.setPlan(plan);
            }
            // Positions are tested only where their use flag is set, and only when a plan was
            // made.
            const BBPFireInfantery::FiringState* s = fire.getFiringState(&bot);
            if (plan && s && ((s->m_useFiringPosition && !finite(s->m_firingPosition)) ||
                              (s->m_useLookAt && !finite(s->m_lookAt))))
                std::abort();
        }
        // The bot lets go of the last plan before it is deleted, so it holds no dangling pointer
        // when it is destroyed at the end of the scope.
        if (BotScript* plan = bot.getPlan()) {
            bot.setPlan(nullptr);
            delete plan;
        }
        bot.getScriptContext()->clear();
    }
    soldier->release();
    kelv::sarn::io::Services::s_process.botActions = nullptr;
    return 0;
}
