#pragma once
// The AI's class and interface ids. The AI object's id and the AI weapon's
// are the world's component slots, defined with the world's ids.
#include "world/WorldIds.h"

namespace kelv::vh::ai {

using sarn::u32;
using sarn::world::IID_IAIObject; // 9990001, also the AI object's component id
constexpr u32 CID_DummyObjectTemplate = 9990003;
// IID_IWeapon 9990004 is declared with the world's ids.
constexpr u32 CID_Weapon = 9990005;
constexpr u32 CID_AIObject = 9990006;

} // namespace kelv::vh::ai
