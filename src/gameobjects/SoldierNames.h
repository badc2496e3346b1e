#pragma once
// Names the soldier's code looks up as content files carry them.
namespace kelv::vh::gameobjects::soldier_names {

constexpr const char* c_spineBone = "Bip01 Spine";
constexpr const char* c_headBone = "Bip01 Head";
constexpr const char* c_rightHandBone = "Bip01 R Hand";
// The child part the soldier opens when it jumps; matched exactly.
constexpr const char* c_parachuteTemplate = "Parachute";
constexpr const char* c_stopDummyState = "StopDummyState";
constexpr const char* c_fireState = "Ub_Fire";
constexpr const char* c_lieFireState = "Ub_LieFire";

} // namespace kelv::vh::gameobjects::soldier_names
