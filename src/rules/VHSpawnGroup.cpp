/*
 * Tells whether a spawn group can be used, picks one of its usable points at random and keeps the
 * group's position as an average of its points. Adding or removing a point only marks the position
 * dirty; the average is worked out at the next getPos on the server. On a client getPos answers
 * the stored position as it is.
 */
#include "rules/VHSpawnGroup.h"

#include <algorithm>

#include "base/PlatformRandom.h"
#include "rules/VHSpawnPoint.h"
#include "world/IGame.h"
#include "world/IObject.h"
#include "world/ISpawnPoint.h"
#include "world/WorldIds.h"

namespace kelv::vh::rules {

bool onGameServer()
{
    return game != nullptr && game->queryInterface(IID_IGameServer) != nullptr;
}

void VHSpawnGroup::setTeam(int team)
{
    if (m_enableToChangeTeam)
        m_team = team;
}

bool VHSpawnGroup::getActive(bool isAI) const
{
    if (!m_active)
        return false;
    if (!onGameServer())
        return true;
    // Each flag shuts out the other kind, so with both set nobody gets in.
    if (isAI ? m_onlyForHuman : m_onlyForAI)
        return false;
    return std::any_of(m_points.begin(), m_points.end(), [&](sarn::world::ISpawnPoint* p) {
        const VHSpawnPoint* point = getVHSpawnPoint(p);
        return point && point->getActive(isAI, m_team);
    });
}

sarn::world::IObject* VHSpawnGroup::getSpawnPoint(bool isAI)
{
    // Looks at the points alone; the group's own active and only-for flags are tested in
    // getActive.
    std::vector<VHSpawnPoint*> usable;
    for (sarn::world::ISpawnPoint* p : m_points)
        if (VHSpawnPoint* point = getVHSpawnPoint(p); point && point->getActive(isAI, m_team))
            usable.push_back(point);
    if (usable.empty())
        return nullptr;
    // The cast to unsigned keeps the index from going negative: a draw of 17 among 5 points picks
    // index 2.
    const auto pick = static_cast<unsigned>(sarn::platformRand()) % usable.size();
    return usable[pick];
}

const sarn::Vec3& VHSpawnGroup::getPos()
{
    if (m_positionDirty && onGameServer())
        calcNewPos();
    return m_position;
}

void VHSpawnGroup::addSpawnPoint(sarn::world::ISpawnPoint* point)
{
    m_points.push_back(point);
    m_positionDirty = true;
}

bool VHSpawnGroup::removeSpawnPoint(const sarn::world::ISpawnPoint* point)
{
    const auto it = std::find(m_points.begin(), m_points.end(), point);
    if (it == m_points.end())
        return false;
    m_points.erase(it);
    m_positionDirty = true;
    return true;
}

void VHSpawnGroup::calcNewPos()
{
    sarn::Vec3 sum{0.0f, 0.0f, 0.0f};
    int count = 0;
    for (sarn::world::ISpawnPoint* p : m_points) {
        VHSpawnPoint* point = getVHSpawnPoint(p);
        if (point == nullptr || point->isBelowCriticalDamage())
            continue;
        sum = sum + point->getAbsolutePosition();
        ++count;
    }
    // Two points at x 10 and 30 sum to 40 and give 20; a single point is its own average, and with
    // none counted the position is the origin.
    if (count > 1)
        sum = sum * (1.0f / static_cast<float>(count));
    m_position = sum;
    m_positionDirty = false;
}

} // namespace kelv::vh::rules
