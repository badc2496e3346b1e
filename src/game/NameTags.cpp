/*
 * Fades the name-tag values of the other players and raises the scope value of those the local
 * viewer aims at. Update gathers time and, while a pass is due, lowers the values and then calls
 * getPlayerInScoop, which casts a ray from the view and raises values by the same elapsed time.
 * Both steps read m_elapsed, so it is reset only after the second.
 */
#include "game/NameTags.h"

#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "world/ITerrain.h"
#include "game/VHPlayer.h"
#include "world/IGeometry.h"
#include "world/IRenderView.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"
#include "world/IPlayerControlObject.h"
#include "world/ObjectPredicator.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

constexpr sarn::u32 c_collisionFlag = 0x200;

// Null for no player as well as for a player of another class, so callers can pass on whatever
// they are given.
VHPlayer* gamePlayer(sarn::world::IPlayer* player)
{
    return player && player->getClassID() == CID_VHPlayer ? getVHPlayer(player) : nullptr;
}

// Capped at 1, the top of the scope value, so that long aiming cannot store up extra time before
// the fade shows.
void raise(sarn::world::IPlayer* player, float by)
{
    if (VHPlayer* p = gamePlayer(player))
        p->m_nameTagScopeFade = std::min(p->m_nameTagScopeFade + by, 1.0f);
}

// The object itself or the first of its parents that a player controls.
sarn::world::IPlayerControlObject* controlOf(sarn::world::IObject* object)
{
    for (sarn::world::IObject* o = object; o; o = o->m_parent)
        if (auto* control = static_cast<sarn::world::IPlayerControlObject*>(
                o->queryInterface(sarn::world::IID_IPlayerControlObject)))
            return control;
    return nullptr;
}

// Left squared, as it only serves to compare two distances, which needs no root.
float squaredDistance(const sarn::Vec3& a, const sarn::Vec3& b)
{
    const sarn::Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

bool usable(float value) { return std::isfinite(value) && value > 0.0f; }

} // namespace

// A refused pair leaves the defaults of the member initialisers, 50 and 300, in place.
Nametags::Nametags(float distance, float scope) { setNameTagDistance(distance, scope); }

void Nametags::setNameTagDistance(float distance, float scope)
{
    // Both become divisors.
    if (!usable(distance) || !usable(scope)) {
        sarn::Debug(sarn::c_DTWarning) << "name tag distances must be positive: " << distance << ", " << scope;
        // One bad value refuses both: a distance of 80 with a scope of 0 changes neither, so each
        // value keeps matching its inverse.
        return;
    }
    m_distance = distance;
    m_inverseDistance = 1.0f / distance;
    m_scope = scope;
    m_inverseScope = 1.0f / scope;
}

void Nametags::Update(float dt)
{
    sarn::world::IPlayerManager* players = sarn::world::playerManager;
    if (players == nullptr)
        return;
    m_elapsed += dt;
    if (!m_passDue)
        return;
    sarn::world::IPlayer* local = players->getLocalHumanPlayer();
    for (sarn::world::IPlayer* player : players->getPlayers()) {
        VHPlayer* p = player == local ? nullptr : gamePlayer(player);
        if (p == nullptr)
            continue;
        // With 0.1 elapsed this value loses 0.2 and the scope value only 0.01. A player under the
        // aim then gains 0.1 back, so a scope value of 0.5 ends at 0.59.
        p->m_nameTagFade = std::max(p->m_nameTagFade - 2.0f * m_elapsed, 0.0f);
        p->m_nameTagScopeFade = std::max(p->m_nameTagScopeFade - m_elapsed / 10.0f, 0.0f);
    }
    // Must run before m_elapsed is cleared, as that is the amount it raises by.
    getPlayerInScoop();
    m_passDue = false;
    m_elapsed = 0.0f;
}

void Nametags::getPlayerInScoop()
{
    using namespace sarn::world;
    VHPlayer* local = playerManager ? gamePlayer(playerManager->getLocalHumanPlayer()) : nullptr;
    if (local == nullptr || local->getRenderView() == nullptr || objectManager == nullptr)
        return;
    const sarn::Mat4& view = local->getRenderView()->getTransformation();
    const sarn::Vec3 forward = view.getRow(2);
    const sarn::Vec3 eye = view.getRow(3);
    // The ray starts one forward step ahead of the eye. The vector after it is a length from that
    // start, not an end point.
    const sarn::Vec3 start{eye.x + forward.x, eye.y + forward.y, eye.z + forward.z};
    const sarn::Vec3 ray{forward.x * m_scope, forward.y * m_scope, forward.z * m_scope};
    IObject* hit = nullptr;
    sarn::Vec3 point;
    sarn::Vec3 normal;
    int unused = 0;
    ObjectFlagPredicator collides(c_collisionFlag);
    objectManager->intersectLine(hit, point, normal, unused, start, ray, &collides);
    if (hit == nullptr) {
        m_taggedPlayer = -1;
        return;
    }
    // Without a terrain there is no hill to test, and the object that was hit counts as visible.
    if (sarn::geom::IVectorCollider* terrain =
            sarn::collision::terrainBase ? sarn::collision::terrainBase->getVectorCollider() : nullptr) {
        sarn::Vec3 terrainNormal;
        sarn::Vec3 terrainPoint;
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
        // Only a hill strictly nearer than the object hides it.
        if (terrain->getDistanceToGeometry(false, view, start, ray, terrainNormal, terrainPoint, a, b, c, nullptr) &&
            squaredDistance(terrainPoint, start) < squaredDistance(point, start)) {
            m_taggedPlayer = -1;
            return;
        }
    }
    IObject* root = getRootParent(hit);
    if (root == nullptr || root->m_template == nullptr)
        return;
    const sarn::u32 kind = root->m_template->getClassID();
    // The root is tried first, and the part that was hit, with its parents, only if the root has
    // no control.
    IPlayerControlObject* control = controlOf(root) ? controlOf(root) : controlOf(hit);
    if (control == nullptr)
        return;
    // A soldier has one occupant to raise; for a vehicle, the occupant of each taken position is
    // raised, not just the one nearest the aim.
    if (kind == c_soldierTemplateClass) {
        raise(control->getOccupingPlayer(), m_elapsed);
    } else if (kind == CID_PlayerControlObjectTemplate) {
        for (const auto& [key, position] : control->getPcos())
            if (position && position->isOccupied())
                raise(position->getOccupingPlayer(), m_elapsed);
    }
}

} // namespace kelv::vh
