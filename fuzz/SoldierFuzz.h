#pragma once
// A soldier of a real template for the soldier fuzz targets: a world of its
// own (templates, object manager and grid, the game-object commands), the
// fake physics world's nodes and responses, level ground with water below
// it, a game that is a server, and a state machine holding every state the
// soldier looks up, the stance states with their flags. The scene lives for
// the whole run; each input gets a fresh soldier.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "animation/AnimationState.h"
#include "animation/AnimationStateMachine.h"
#include "base/Debug.h"
#include "base/WorldPref.h"
#include "gameobjects/VHSoldier.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "io/Input.h"
#include "support/FakeGame.h"
#include "support/FakePhysicsWorld.h"
#include "support/FakeTerrain.h"
#include "support/GameObjectWorld.h"
#include "world/IGame.h"
#include "world/ITerrain.h"

namespace vhfuzz {

using namespace kelv::sarn;
namespace go = kelv::vh::gameobjects;
using Flags = go::VHSoldierTemplate::AsmFlags;

inline void quiet(const DebugRecord&) {}

[[noreturn]] inline void fault(const char* target, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

struct SoldierScene {
    SoldierScene()
    {
        Debug::setHookForAll(&quiet);
        kelv::anim::AnimationStateMachine::init();
        machine = kelv::anim::AnimationStateMachine::getActiveAnimationStateMachine();
        for (int i = 0; i < go::VHSoldierTemplate::c_namedStateCount; ++i)
            state(go::VHSoldierTemplate::stateName(static_cast<go::VHSoldierTemplate::NamedState>(i)), 0);
        state("Lb_Stand", 0);
        state("Ub_Stand", 0);
        state("Lb_Crouch", Flags::IsCrouching);
        state("Lb_Lie", Flags::IsLying);
        state("Lb_Swim", Flags::IsSwimming);
        state("Lb_ClimbLadder1", Flags::IsClimbing);
        world.script({"ObjectTemplate.create VHSoldier infantry", "ObjectTemplate.setAnimationState 0 Lb_Stand",
                      "ObjectTemplate.setAnimationState 1 Ub_Stand", "ObjectTemplate.hasMobilePhysics 1",
                      "ObjectTemplate.hasCollisionPhysics 1", "ObjectTemplate.setTurnLeftRightAngle -90 90",
                      "ObjectTemplate.setPointUpDownAngle -80 60"});
        soldierTemplate = dynamic_cast<go::VHSoldierTemplate*>(world.templates->getTemplate("infantry"));
        if (soldierTemplate == nullptr)
            fault("soldier scene", "no soldier template");
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&game);
        collision::terrainBase = &terrain;
        terrain.height = 0.0f;
        terrain.water = -5.0f;
        g_simulationFps = 30.0f;
    }

    void state(const std::string& name, std::uint32_t flags)
    {
        const int id = machine->findState(name);
        kelv::anim::AnimationState* s = id >= 0 ? machine->getState(id) : machine->createState(name);
        if (s != nullptr)
            s->setFlag(static_cast<int>(flags));
    }

    // A fresh soldier standing on the ground, known to the object manager.
    go::VHSoldier* soldier()
    {
        auto* s = new go::VHSoldier(soldierTemplate);
        s->setAbsolutePosition(Pos3(256.0f, 0.9f, 256.0f));
        s->init();
        return s;
    }

    // One client input from three bytes: a control, its value and a second
    // control set to the same value, every control mapped.
    static io::PlayerInput input(std::uint8_t control, std::uint8_t value, std::uint8_t other)
    {
        io::PlayerInput in;
        in.mappedMask = ~std::uint64_t(0) >> (64 - io::PlayerInput::count);
        const float v = (static_cast<float>(value) - 128.0f) / 64.0f;
        in.values[control % io::PlayerInput::count] = v;
        in.values[other % io::PlayerInput::count] = v;
        return in;
    }

    // What must hold after every action, whatever the input.
    void check(const char* target, go::VHSoldier* s) const
    {
        const Pos3 p = s->getAbsolutePosition();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            fault(target, "the soldier's position is not finite");
        for (int layer = 0; layer < 2; ++layer) {
            const int state = s->getAnimationState(layer);
            if (state < -1 || state >= machine->getNumberOfStates())
                fault(target, "an animation layer names no state");
        }
        const int active = s->getActiveItemIndex();
        if (active < -1 || active >= static_cast<int>(s->m_itemSlots.size()))
            fault(target, "the active item is no slot");
    }

    vhtest::GameObjectWorld world{512.0f};
    vhtest::FakePhysicsWorld physics;
    vhtest::FakeGame game;
    vhtest::FakeTerrain terrain;
    kelv::anim::AnimationStateMachine* machine = nullptr;
    go::VHSoldierTemplate* soldierTemplate = nullptr;
};

} // namespace vhfuzz
