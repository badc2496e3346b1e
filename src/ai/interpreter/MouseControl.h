#pragma once
// The view regulator: turns a wanted view direction into the two look
// channels that a player's mouse would send, scaled per vehicle by its
// control template, within the horizontal limits of a camera mounted on a
// vehicle. It keeps no state: the look values follow from the present
// errors alone.
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "io/Input.h"

namespace kelv::vh::ai {

class AIObjectControlInfo;
class AITemplateControlInfo;
class IPIControlInfo;

// The errors are outputs only: 0 when the camera looks along the direction,
// the vertical negative for a direction above the view, the horizontal
// negative for one to the right. Without a control template nothing is
// written.
void mouseControlLookAtDirection(const sarn::Vec3& direction, const sarn::Mat4& cameraTransformation,
                                 float& verticalError, float& horizontalError, float tolerance,
                                 IPIControlInfo* controlInfo, sarn::io::PlayerInput* input, bool* aligned);
// The same for a template and the camera's present horizontal rotation
// relative to its base (read only when the template limits it).
void mouseControlLookAtDirection(const sarn::Vec3& direction, const sarn::Mat4& cameraTransformation,
                                 float& verticalError, float& horizontalError, float tolerance,
                                 const AITemplateControlInfo& controls, float relativeRotation,
                                 sarn::io::PlayerInput* input, bool* aligned);

// The AI object's control plug-in behind an information's, and its template; null when missing.
AIObjectControlInfo* controlObjectOf(IPIControlInfo* controlInfo);
AITemplateControlInfo* controlTemplateOf(IPIControlInfo* controlInfo);

} // namespace kelv::vh::ai
