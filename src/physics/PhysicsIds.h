#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::physics {

constexpr u32 CID_EngineNetworkable = 39011;

// Our own id for this view of the engine.
constexpr u32 IID_IEngine = 50460;

// The point and static nodes share the rigid node's class id; only the rigid
// node is registered.
constexpr u32 CID_PhysicsNode = 50211;
constexpr u32 CID_PointPhysicsNode = CID_PhysicsNode;
constexpr u32 CID_StaticPhysicsNode = CID_PhysicsNode;
constexpr u32 CID_ResponsePhysics = 50221;
constexpr u32 CID_PointResponsePhysics = 50222;
constexpr u32 CID_StaticResponsePhysics = 50223;

constexpr u32 CID_SpringNetworkable = 39004;

// Object flag: the node drags and turns in the simple way.
constexpr u32 c_simpleDragFlag = 0x04000000u;

// How a collision response grips; the values are script constants.
enum PhysicsGripFlags : u32 {
    PGFNoGrip = 0,
    PGFContactGrip = 1,
    PGFRollGrip = 2,
    PGFEngineGrip = 4,
    PGFRollGripWhenOccupied = 8,
    PGFDummyGrip = 32,
    PGFEngineDummyGrip = 36,
    // Not a script constant: the response's sticking state.
    PGFStaticFriction = 128,
};

// Our own id for this view of the spring part.
constexpr u32 IID_ISpring = 50461;

// The vehicle part templates.
constexpr u32 CID_EngineTemplate = 38006;
constexpr u32 CID_FloatingBundleTemplate = 38008;
constexpr u32 CID_SpringTemplate = 38017;
constexpr u32 CID_WingTemplate = 38019;
using world::CID_LandingGearTemplate;
constexpr u32 IID_IEngineTemplate = 574000;

} // namespace kelv::sarn::physics
