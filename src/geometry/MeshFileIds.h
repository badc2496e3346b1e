#pragma once
// The class ids that a standard mesh file may name in its collision and
// portal sections. The classes belong to the collision subsystem; the file
// format of this one names them.
#include "base/IBase.h"

namespace kelv::sarn::geom {

constexpr u32 CID_SimpleCollisionMesh = 0xeb97c2fau;
constexpr u32 CID_GridCollisionMesh = 0x62fcc2feu;
constexpr u32 CID_PortalMesh = 0x99c3c2fcu;

} // namespace kelv::sarn::geom
