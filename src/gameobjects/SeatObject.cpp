/*
 * Seats a player's soldier by making it a child of the seat and posing it, and detaches it again
 * on exit.
 */
#include "gameobjects/SeatObject.h"

#include "gameobjects/VHSoldier.h"
#include "world/IPlayer.h"

namespace kelv::vh::gameobjects {

SeatObject::SeatObject(SeatObjectTemplate* t) : Bundle(t), m_seatTemplate(t) {}

sarn::IBase* SeatObject::queryInterface(u32 iid)
{
    if (iid == IID_ISeatObject)
        return static_cast<ISeatObject*>(this);
    return Bundle::queryInterface(iid);
}

void SeatObject::enter(sarn::world::IPlayer* player)
{
    // A null player, or one without a vehicle, leaves m_seated null and adds no child.
    m_seated = player ? player->getVehicle() : nullptr;
    if (m_seated == nullptr)
        return;
    addChild(m_seated);
    m_seated->setRelativeTransformation(sarn::Mat4::getIdentity());
    if (auto* soldier = dynamic_cast<VHSoldier*>(m_seated))
        soldier->setUseSeat(static_cast<u32>(m_seatTemplate->getSoldierSeatFlags()),
                            m_seatTemplate->m_seatAnimationLowerBody, m_seatTemplate->m_seatAnimationUpperBody);
}

void SeatObject::exit()
{
    // An occupant that has since gone to another parent is no longer this seat's to remove or
    // enable.
    if (m_seated == nullptr || m_seated->m_parent != this)
        return;
    removeChild(m_seated);
    m_seated->updateFlags(0, sarn::world::OFDisabled);
}

} // namespace kelv::vh::gameobjects
