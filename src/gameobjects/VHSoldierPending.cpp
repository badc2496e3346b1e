// Bodies of the soldier's faces whose behaviour is built with later work
// (items and kits, input and movement, the tick, the state word, damage,
// first person, camera shake, the parachute). Each answers as a soldier at
// rest does; whoever builds one moves its body out of this file.
#include "gameobjects/VHSoldier.h"

namespace kelv::vh::gameobjects {

// The server keeps every soldier in third person.
void VHSoldier::setFirstPerson(bool) {}

void VHSoldier::selectBestLoadedWeapon() {}

void VHSoldier::triggerRefillAmmoSound() {}

void VHSoldier::triggerCameraShake(int, float, float) {}

void VHSoldier::triggerCameraShake(int) {}

void VHSoldier::updateCameraShake(float) {}

void VHSoldier::dropKit() {}

void VHSoldier::setIsParachuting(bool) {}

float VHSoldier::getPointUpDownAngle() const
{
    return 0.0f;
}

void VHSoldier::setPointUpDownAngle(float) {}

float VHSoldier::getTurnLeftRightAngle() const
{
    return 0.0f;
}

void VHSoldier::setTurnLeftRightAngle(float) {}

sarn::Vec2 VHSoldier::getPointUpDownAngleLimits() const
{
    const VHSoldierTemplate::AnglePair& p = m_soldierTemplate->m_pointUpDownAngle;
    return {p.first, p.second};
}

sarn::Vec2 VHSoldier::getTurnLeftRightAngleLimits() const
{
    const VHSoldierTemplate::AnglePair& p = m_soldierTemplate->m_turnLeftRightAngle;
    return {p.first, p.second};
}

signed char VHSoldier::getNetworkMovementInput(int) const
{
    return 0;
}

void VHSoldier::setNetworkMovementInput(int, signed char) {}

void VHSoldier::enableItemForceNetwork(signed char) {}

void VHSoldier::handleDamage(float amount)
{
    Bundle::handleDamage(amount);
}

float VHSoldier::getDamageDampingFromActiveKitParts() const
{
    return 1.0f;
}

} // namespace kelv::vh::gameobjects
