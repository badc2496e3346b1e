#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::geom {

using world::IID_IGeometry;
using world::IID_IPortalMesh;

constexpr u32 IID_IGeometryTemplate = 0x17701FFFu;
constexpr u32 IID_IScaleable = 0xEBC881FAu;
constexpr u32 IID_IStandardMesh = 0x282B76FFu;
constexpr u32 IID_ITreeMesh = 0xA5C048FCu;
constexpr u32 IID_IResourcePriority = 1234373118u;
constexpr u32 IID_IPortalCollider = 0x8048a8fdu;
constexpr u32 IID_IVectorCollider = 0xB54616FCu;

} // namespace kelv::sarn::geom
