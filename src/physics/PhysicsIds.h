#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::physics {

constexpr u32 CID_EngineNetworkable = 39011;

// Our own id for this view of the engine.
constexpr u32 IID_IEngine = 50460;

constexpr u32 CID_SpringNetworkable = 39004;

// Our own id for this view of the spring part.
constexpr u32 IID_ISpring = 50461;

} // namespace kelv::sarn::physics
