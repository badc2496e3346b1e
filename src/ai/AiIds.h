#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"

namespace kelv::vh::ai {

constexpr sarn::u32 IID_IWeapon = 9990004;

} // namespace kelv::vh::ai
