#pragma once
// How a soldier bot moves through a player's controls: it walks while the
// wanted direction lies ahead within a narrow cone of its view and otherwise
// stands and turns, always turning through the view regulator; its channels
// are released by groups; its pose keys toggle, so a pose is reached by
// pressing the key of the pose to leave or to enter.
#include "ai/knowledge/AIObject.h" // SoldierPose
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "io/Input.h"

namespace kelv::vh::ai {

class AITemplateControlInfo;
class IPIControlInfo;

// The widest yaw error at which a soldier still walks (0.175 pi).
inline constexpr float c_infanteryWalkCone = 0.5497787f;

// One step towards the direction; the two integers are not used. Always true.
bool infanteryControlTowardsDirection(const sarn::Vec3& direction, sarn::io::PlayerInput* input,
                                      const sarn::Mat4& bodyTransformation, const sarn::Mat4& cameraTransformation,
                                      IPIControlInfo* controlInfo, bool& turning, int, int, float throttle);
// The same for a control template and the camera's relative rotation.
bool infanteryControlTowardsDirection(const sarn::Vec3& direction, sarn::io::PlayerInput* input,
                                      const sarn::Mat4& cameraTransformation, const AITemplateControlInfo& controls,
                                      float relativeRotation, bool& turning, float throttle);
// Zeroes the groups asked for. Always true.
bool infanteryResetControls(sarn::io::PlayerInput* input, bool steering, bool look, bool buttons);
// Presses crouch or lie, or releases both; a value that is no pose writes
// nothing, warns and answers false.
bool infanteryPose(sarn::io::PlayerInput* input, SoldierPose current, SoldierPose wanted);

} // namespace kelv::vh::ai
