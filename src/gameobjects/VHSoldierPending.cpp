// Bodies of the soldier's faces whose behaviour is built with later work
// (items and kits, input and movement, the tick, the state word, damage,
// first person, camera shake, the parachute). Each answers as a soldier at
// rest does; whoever builds one moves its body out of this file.
#include "gameobjects/VHSoldier.h"

namespace kelv::vh::gameobjects {

// The server keeps every soldier in third person.
void VHSoldier::setFirstPerson(bool) {}

bool VHSoldier::isNotFireingOrHaveRecoil()
{
    return true;
}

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

std::uint16_t VHSoldier::getStateBits() const
{
    return m_stateBits;
}

void VHSoldier::setStateBits(std::uint16_t bits)
{
    m_stateBits = bits;
}

void VHSoldier::enableItemForceNetwork(signed char) {}

void VHSoldier::handleDamage(float amount)
{
    Bundle::handleDamage(amount);
}

int VHSoldier::getPose() const
{
    const std::uint32_t flags = getStateFlags();
    return (flags & VHSoldierTemplate::IsCrouching) ? 1 : (flags & VHSoldierTemplate::IsLying) ? 2 : 0;
}

float VHSoldier::getDamageDampingFromActiveKitParts() const
{
    return 1.0f;
}

sarn::Pos3 VHSoldier::getLatencyPosition(IPlayer*)
{
    return getAbsolutePosition();
}

} // namespace kelv::vh::gameobjects
