/*
 * Builds a whole soldier scene for a test and takes it down again. The constructor fills the
 * animation state machine, makes the template and then the soldier, and points the game and
 * terrain globals at the fixture's own fakes. Tests shape the scene with setLower() or
 * giveWeapon(), feed input() to tick() and read what the fakes recorded. As the scene hangs on
 * process-wide pointers, only one such fixture can live at a time.
 */
#pragma once
// A soldier of a real template on a fake physics node and response, with a
// state machine whose states carry the stance flags and the named states the
// input and tick switch to, a fake terrain and a game that is a server.
#include <string>

#include "animation/AnimationState.h"
#include "animation/AnimationStateMachine.h"
#include "base/WorldPref.h"
#include "gameobjects/VHSoldier.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "support/FakeGame.h"
#include "support/FakeHeldFireArms.h"
#include "support/FakePhysicsNode.h"
#include "support/FakeResponsePhysics.h"
#include "support/FakeTerrain.h"
#include "world/IGame.h"
#include "world/ITerrain.h"
#include "world/WorldFixture.h"

namespace vhtest::gameobjects {

using namespace kelv::sarn;
using namespace kelv::sarn::world;
using namespace kelv::vh::gameobjects;
using kelv::sarn::io::PlayerInput;
using kelv::sarn::io::PlayerInputMap;
using Flags = VHSoldierTemplate::AsmFlags;

class SoldierMovementTest : public vhtest::world::WorldTest {
protected:
    static constexpr float c_tick = 1.0f / 30.0f;

    SoldierMovementTest()
    {
        // classManager outlives the fixture, which is built anew for each test, so the class is
        // registered once per process.
        static const bool once = [] {
            classManager.registerClass({kelv::sarn::world::CID_VHSoldierTemplate, "test.Template.VHSoldier",
                                        &ClassFactory<VHSoldierTemplate>::create});
            return true;
        }();
        (void)once;
        kelv::anim::AnimationStateMachine::init();
        m_machine = kelv::anim::AnimationStateMachine::getActiveAnimationStateMachine();
        state("Lb_Stand", 0);
        state("Ub_Stand", 0);
        state("Lb_Crouch", Flags::IsCrouching);
        state("Lb_Lie", Flags::IsLying);
        state("Lb_Swim", Flags::IsSwimming);
        state("Lb_Frozen", 0)->setSpeed(0.0f, 0.0f, 0.0f);
        state("Ub_Jump", 0)->m_soundTrigger = 4;
        state("Lb_ClimbLadder1", Flags::IsClimbing);
        // These only have to be found by name. Their flag of 0 gives them no stance, not even
        // Lb_StartSwim; Lb_Crouch, Lb_Lie, Lb_Swim and Lb_ClimbLadder1 above carry one.
        for (const char* name :
             {"Lb_StandToCrouch", "Ub_StandToCrouch", "Lb_LieToCrouch", "Ub_LieToCrouch", "Lb_CrouchToLie",
              "Ub_CrouchToLie", "Lb_LieToStand", "Ub_LieToStand", "Lb_RunStandToLie", "Ub_RunStandToLie",
              "Lb_StandToLie", "Ub_StandToLie", "Lb_ParachuteFall", "Ub_ParachuteFall", "Lb_ParachuteHitGround",
              "Ub_ParachuteHitGround", "Lb_ExplosionForward", "Ub_ExplosionForward", "Lb_ExplosionBackward",
              "Ub_ExplosionBackward", "Ub_ClimbLadder1", "StopClimbing", "Lb_ClimbLadderExit", "Lb_ClimbLadderEnd1",
              "Lb_StartSwim", "Ub_StartSwim", "Lb_EndSwim", "Ub_EndSwim"})
            state(name, 0);

        m_templates->registerTemplateClass(kelv::sarn::world::CID_VHSoldierTemplate, "VHSoldier");
        m_soldierTemplate = static_cast<VHSoldierTemplate*>(m_templates->createTemplate("VHSoldier", "infantry"));
        m_soldierTemplate->setAnimationState(0, "Lb_Stand");
        m_soldierTemplate->setAnimationState(1, "Ub_Stand");
        // Left and right, then up and down; the pairs are uneven so that swapped sides show up in
        // a test.
        m_soldierTemplate->m_turnLeftRightAngle = {45.0f, 40.0f};
        m_soldierTemplate->m_pointUpDownAngle = {60.0f, 50.0f};

        m_soldier = new VHSoldier(m_soldierTemplate);
        // Its node and response come from the fixture's fake physics world.
        m_node = dynamic_cast<FakePhysicsNode*>(m_soldier->m_physicsNode);
        m_response = dynamic_cast<FakeResponsePhysics*>(m_soldier->m_responsePhysics);
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
        kelv::sarn::collision::terrainBase = &m_terrain;
        m_savedFps = kelv::sarn::g_simulationFps;
        // Matches c_tick, so one tick is one simulation step.
        kelv::sarn::g_simulationFps = 30.0f;
        // Only saved here, so that a test may change it and the destructor puts it back.
        m_savedLatency = VHSoldierTemplate::latency;
    }

    ~SoldierMovementTest() override
    {
        // The soldier goes first, while the game, terrain and state machine it was built with
        // still stand.
        m_soldier->immediateDestroy();
        kelv::vh::game = nullptr;
        kelv::sarn::collision::terrainBase = nullptr;
        kelv::sarn::g_simulationFps = m_savedFps;
        VHSoldierTemplate::latency = m_savedLatency;
        kelv::anim::AnimationStateMachine::shutdown();
    }

    template <class Component>
    static Component* attach(IObject* o, u32 id)
    {
        auto* c = new Component;
        o->setComponent(id, c);
        // The object now holds its own reference, so giving up ours leaves it the owner and the
        // returned pointer is a borrowed one.
        c->release();
        return c;
    }

    kelv::anim::AnimationState* state(const std::string& name, std::uint32_t flags)
    {
        kelv::anim::AnimationState* s = m_machine->createState(name);
        s->setFlag(static_cast<int>(flags));
        return s;
    }

    int stateId(const std::string& name) const { return m_machine->findState(name); }
    std::string lowerState() const { return m_machine->getState(m_soldier->getAnimationState(0))->getName(); }
    void setLower(const std::string& name) { m_soldier->setAnimationState(0, stateId(name)); }

    // An input carrying every control, all at 0, with the given ones set.
    static PlayerInput input(std::initializer_list<std::pair<PlayerInputMap, float>> values = {})
    {
        PlayerInput in;
        // Keeps the lowest PlayerInput::count bits: a count of 40 shifts by 24 and leaves 40 ones.
        // The count must be 1 to 64, since a shift by 64 is undefined.
        in.mappedMask = ~std::uint64_t(0) >> (64 - PlayerInput::count);
        for (auto [i, v] : values)
            in.values[i] = v;
        return in;
    }

    // One input tick standing on the ground.
    void tick(const PlayerInput& in, bool onGround = true)
    {
        // With onGround false the bit is left as it was, not cleared, so a soldier put on the
        // ground by an earlier tick may still count as standing.
        if (onGround)
            m_soldier->m_stateBits |= VHSoldier::SBOnGround;
        // Leaves only the pushes of the latest tick for a test to read.
        m_node->pushes.clear();
        m_soldier->handlePlayerInput(nullptr, in, c_tick);
    }

    float surfaceSpeed() const { return m_response->surfaceSpeed.length(); }

    // A firearm selected in slot 2.
    template <class Weapon = FakeHeldFireArms>
    Weapon* giveWeapon()
    {
        auto* weapon = new Weapon(m_template);
        attach<FakePhysicsNode>(weapon, IID_IPhysicsNode);
        m_soldier->addChild(weapon);
        // The slot holds the weapon's object id, while m_activeItemIndex below holds the slot
        // number.
        m_soldier->m_itemSlots.at(2) = static_cast<int>(weapon->m_id);
        m_soldier->addWeapon(weapon);
        m_soldier->m_activeItemIndex = 2;
        return weapon;
    }

    kelv::anim::AnimationStateMachine* m_machine = nullptr;
    VHSoldierTemplate* m_soldierTemplate = nullptr;
    VHSoldier* m_soldier = nullptr;
    // This and m_response are borrowed from the soldier and are of no use once it is destroyed.
    FakePhysicsNode* m_node = nullptr;
    FakeResponsePhysics* m_response = nullptr;
    // The global game pointer leads here, so the destructor resets it before the members go.
    FakeGame m_game;
    FakeTerrain m_terrain;
    float m_savedFps = 30.0f;
    float m_savedLatency = 0.1f;
};

} // namespace vhtest::gameobjects
