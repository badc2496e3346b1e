#pragma once
// What the soldier and light-detail entries share: the bot's own record,
// its input, its camera, its physics, and the pose its move asks for.
#include "ai/knowledge/AIObject.h" // SoldierPose
#include "base/math/BaseMatrix4.h"
#include "io/Input.h"

namespace kelv::vh::ai {

class AIObjectPhysical;
class BAPAComponentSoldierPose;
class Bot;
class FireCorrectionData;
class Information;

// The record of the bot's current equipment, or null.
Information* equipmentOf(Bot* bot);
sarn::io::PlayerInput* inputOf(Bot* bot);
// The bot's player's camera; the identity without one.
const sarn::Mat4& cameraOf(Bot* bot);
AIObjectPhysical* physicalOf(Information* information);
// The template's maximum speed of the object's motion, 0 without one.
float maxSpeedOf(Information* information);
// The path-map vehicle of the object's motion, -1 without one.
int vehicleNumberOf(Information* information);
// Whether the object's motion has a template to drive by.
bool hasMobileTemplate(Information* information);
// A vehicle driven without the template its controls are read from: one
// warning per AI template, naming it. Always false, so the statement fails.
bool missingControlTemplate(Information* vehicle, const char* controls);
// The template's turn radius of the object's motion, 0 without one.
float turnRadiusOf(Information* information);
// The path-map level at the object and the lowest level of its vehicle. A
// vehicle the maps do not know stands at the lowest level, unasked; with
// onlyWhereValid, so does one at a position its map refuses.
void pathLevels(Information* information, bool onlyWhereValid, int& level, int& minLevel);
// Wakes the object's physics when it sleeps, or puts it to sleep.
void wakePhysics(Information* information);
void sleepPhysics(Information* information);
// The pose the component wants now, from the threat on the bot, the
// strategic control (or security) of its place and the game time.
SoldierPose wantedPose(BAPAComponentSoldierPose& pose, Bot* bot, Information* information, bool bySecurity);
// The bot asks its soldier for the pose; a bot that cannot do nothing.
void requestPose(Bot* bot, SoldierPose pose);
// The bot's record of its tracked shot; null for a bot that keeps none.
FireCorrectionData* fireCorrectionOf(Bot* bot);
// Unit length; within the float epsilon of it the vector is kept as it is,
// and one shorter than that, or not finite, gives the zero vector.
sarn::Vec3 unitOrZero(const sarn::Vec3& v);

} // namespace kelv::vh::ai
