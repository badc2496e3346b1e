#pragma once
// What the turret entries share: the direction that hits an aim statement's
// target with the seat's weapon, the key turret's regulation of its own
// axes, and the aim sample the bot's shot record takes.
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "io/Input.h"

namespace kelv::vh::ai {

class AITemplateControlInfo;
class BAPAAimAt;
class Bot;
class FireCorrectionData;
class Information;
class Weapon;

// The record's own velocity; a gun on a vehicle, which has no motion of its
// own, moves with the vehicle's record of that side. Zero without either.
sarn::Vec3 ownVelocityOf(Information* information, int side);
// The solved direction (lead and drop included) from the weapon, or else
// the unit line from the weapon to the target; false, and the statement's
// horizontal error pi, when the target is gone.
bool turretAimVector(BAPAAimAt& aim, Weapon& weapon, const sarn::Vec3& ownVelocity, Bot* bot, sarn::Vec3& a);
// Measures the aim vector in the weapon's axes (beyond a quarter turn, the
// true angle behind) and moves the template's aim channels towards it by
// the errors and their change since the statement's last step; the errors
// stay in the statement.
void keyTurretAim(const sarn::Vec3& a, const sarn::Mat4& weapon, BAPAAimAt& aim, const AITemplateControlInfo& t,
                  sarn::io::PlayerInput* input);
// While the record waits for a sample of this target, the aim vector is its
// aim at firing, and the statement's prediction, when it has one, the point
// the shot is aimed at.
void sampleAim(FireCorrectionData* record, const sarn::Vec3& a, const BAPAAimAt& aim);

} // namespace kelv::vh::ai
