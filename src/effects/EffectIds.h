#pragma once
// Class and interface ids of the effects and level-of-detail objects, each
// defined here and nowhere else (the level-of-detail template's class id and
// the distance-compare selectors' live with the world, which looks for them).
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

constexpr u32 CID_LodObject = 38054;
constexpr u32 CID_LodSelectorTemplateManager = 38056;
constexpr u32 CID_DistLodSelector = 38057;
constexpr u32 CID_DistLodSelectorTemplate = 38058;
constexpr u32 CID_CompareLodSelector = 38059;
constexpr u32 CID_CompareLodSelectorTemplate = 38060;
constexpr u32 CID_DistCompareLodSelectorTemplate = 38061;
constexpr u32 CID_DistCompareLodSelectorTemplate2 = 38064;

// The effect templates and the decal manager; the bundle template's class id
// and the decal emitter's interface id live with the world.
constexpr u32 CID_EmitterTemplate = 38005;
constexpr u32 CID_LensFlareTemplate = 38009;
constexpr u32 CID_LightTemplate = 38010;
constexpr u32 CID_ParticleTemplate = 38011;
constexpr u32 CID_SpriteParticleNewTemplate = 38048;
// Made only by the wheel-track database; never registered.
constexpr u32 CID_WheelTrackTemplate = 38021;
constexpr u32 CID_DecalManager = 50503;
constexpr u32 IID_IDecalManager = 50501;
constexpr u32 IID_ISpriteParticleSystem = 50579;
constexpr u32 IID_IEmitterTemplate = 50580;

constexpr u32 IID_ILodObjectTemplate = 50401;
constexpr u32 IID_ILodSelectorTemplate = 50403;
constexpr u32 IID_ILodSelectorTemplateManager = 50404;
constexpr u32 IID_IDistLodSelectorTemplate = 50405;
constexpr u32 IID_IPathLodSelector = 50406;
constexpr u32 IID_IPathLodSelectorTemplate = 50407;
constexpr u32 IID_ICompareLodSelectorTemplate = 50408;
constexpr u32 IID_IDistCompareLodSelectorTemplate = 50409;
constexpr u32 IID_IDistCompareLodSelectorTemplate2 = 50410;

} // namespace kelv::sarn::world
