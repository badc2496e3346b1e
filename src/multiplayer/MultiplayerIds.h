#pragma once
// Class and interface ids of this subsystem, each defined here and nowhere else.
#include "base/IBase.h"

namespace kelv::vh {

constexpr sarn::u32 IID_IGameNetworked = 120003;

constexpr sarn::u32 IID_IStreamManager = 120004;

} // namespace kelv::vh
