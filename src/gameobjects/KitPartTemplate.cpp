/*
 * Supplies kit parts with their bone and team geometry. Bone names are kept as indexes into the
 * shared bone table and turned back into text on request.
 */
#include "gameobjects/KitPartTemplate.h"

#include "animation/BoneManager.h"
#include "gameobjects/KitPart.h"

namespace kelv::vh::gameobjects {

const sarn::world::IObjectTemplate* KitPartTemplate::queryImplementation(sarn::u32 classId) const
{
    return classId == CID_KitPartTemplate ? this : BundleTemplate::queryImplementation(classId);
}

void KitPartTemplate::setBoneName(const std::string& name)
{
    m_boneNameIndex = anim::BoneManager::getInstance().addBoneName(name);
}

std::string KitPartTemplate::getBoneName() const
{
    return anim::BoneManager::getInstance().getBoneName(m_boneNameIndex);
}

const std::string* KitPartTemplate::teamGeometry(int team) const
{
    // With geometries for teams 0 and 1, team 2 gets that of team 0. The pointer refers into the
    // map, so the template must outlive its use.
    auto it = m_teamGeometry.find(team);
    if (it == m_teamGeometry.end())
        it = m_teamGeometry.find(0);
    return it == m_teamGeometry.end() ? nullptr : &it->second;
}

sarn::world::IObject* KitPartTemplate::constructObject()
{
    return new KitPart(this);
}

} // namespace kelv::vh::gameobjects
