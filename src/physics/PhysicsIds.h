#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::physics {

using world::IID_IPhysicsNode;
using world::IID_IResponsePhysics;

constexpr u32 CID_EngineNetworkable = 39011;

// Our own id for this view of the engine.
constexpr u32 IID_IEngine = 50460;

constexpr u32 IID_IPhysicsSystem = 50130;
constexpr u32 CID_BasicPhysicsSystem = 50131;
constexpr u32 IID_IPhysicsNodeManager = 50240;
constexpr u32 CID_PhysicsNodeManager = 50241;
constexpr u32 IID_IResponsePhysicsManager = 50270;
constexpr u32 CID_ResponsePhysicsManager = 50271;

constexpr u32 CID_SpringNetworkable = 39004;

// Our own id for this view of the spring part.
constexpr u32 IID_ISpring = 50461;

} // namespace kelv::sarn::physics
