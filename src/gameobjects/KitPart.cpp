/*
 * Gives a kit part the look of its wearer's team, using the geometry its template finds.
 */
#include "gameobjects/KitPart.h"

#include "world/ObjectUtils.h"

namespace kelv::vh::gameobjects {

KitPart::KitPart(KitPartTemplate* t) : Bundle(t), m_kitPartTemplate(t) {}

sarn::IBase* KitPart::queryInterface(sarn::u32 iid)
{
    if (iid == IID_IKitPart)
        return static_cast<IKitPart*>(this);
    return Bundle::queryInterface(iid);
}

void KitPart::setTeam(int team)
{
    m_team = team;
    // The team is stored even when no geometry is found for it.
    if (const std::string* geometry = m_kitPartTemplate->teamGeometry(team))
        sarn::world::setGeometry(this, *geometry);
}

} // namespace kelv::vh::gameobjects
