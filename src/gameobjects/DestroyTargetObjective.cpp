/*
 * Watches one target and credits or penalises whoever destroyed it. The target is found by spawner
 * name on each request, so a newly spawned one is picked up without any stored pointer. evaluate
 * remembers the last player to hit the destroyed armour, and triggerImmediateAward uses that id
 * and then clears it, so evaluate has to come first.
 */
#include "gameobjects/DestroyTargetObjective.h"

#include "gameobjects/DestroyTargetObjectiveTemplate.h"
#include "gameobjects/ObjectiveManager.h"
#include "gameobjects/PlayerAward.h"
#include "world/IArmor.h"
#include "world/player/IPlayerManager.h"
#include "world/player/IPlayerStanding.h"

namespace kelv::vh::gameobjects {

using sarn::world::IObject;

DestroyTargetObjective::DestroyTargetObjective(DestroyTargetObjectiveTemplate* t)
    : Objective(t), m_targetName(t->getTargetName())
{
    m_award = std::make_unique<PlayerAward>();
}

IObject* DestroyTargetObjective::getTargetObject() const
{
    return ObjectiveManager::lastSpawnedBy(ObjectiveManager::getObjectiveSpawnerFromName(m_targetName));
}

rules::IArmor* DestroyTargetObjective::targetArmor() const
{
    // The target itself may carry no armour, in which case the nearest parent that has some
    // answers for it.
    for (IObject* o = getTargetObject(); o != nullptr; o = o->m_parent)
        if (IBase* armor = o->queryComponent(rules::IID_IArmor, rules::IID_IArmor))
            return static_cast<rules::IArmor*>(armor);
    return nullptr;
}

const sarn::Pos3& DestroyTargetObjective::getAbsolutePosition() const
{
    const IObject* target = getTargetObject();
    return target ? target->getAbsolutePosition() : Objective::getAbsolutePosition();
}

const sarn::Mat4& DestroyTargetObjective::getAbsoluteTransformation() const
{
    // Under a client-side manager the objective's own transformation is used, without looking up
    // the target.
    const IObject* target = ObjectiveManager::is_client_side_manager() ? nullptr : getTargetObject();
    return target ? target->getAbsoluteTransformation() : Objective::getAbsoluteTransformation();
}

void DestroyTargetObjective::reset()
{
    Objective::reset();
    m_attackerId = -1;
}

bool DestroyTargetObjective::evaluate(float)
{
    const rules::IArmor* armor = targetArmor();
    if (armor == nullptr || !armor->isDestroyed())
        return false;
    m_attackerId = armor->getLastHitPlayer();
    return true;
}

void DestroyTargetObjective::triggerImmediateAward()
{
    // An id of -1 means no attacker is recorded, which ends the matter except under a client-side
    // manager.
    if (m_attackerId == -1 && !ObjectiveManager::is_client_side_manager())
        return;
    sarn::world::IPlayer* player =
        sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromId(m_attackerId) : nullptr;
    auto* standing =
        player ? static_cast<sarn::world::IPlayerStanding*>(player->queryInterface(sarn::world::IID_IPlayerStanding))
               : nullptr;
    if (m_award) {
        // A player who cannot be found, or has no standing, falls to the penalty branch like one
        // of another team.
        if (standing && standing->getTeam() == getObjectiveTeam())
            m_award->give(&m_attackerId, 1, this);
        else
            m_award->givePenalty(&m_attackerId, 1, this);
        m_award->giveVocal(&m_attackerId, 1, this);
    }
    // Cleared so that one destruction is not awarded twice.
    m_attackerId = -1;
}

float DestroyTargetObjective::getCompletion()
{
    if (ObjectiveManager::is_client_side_manager())
        return m_completion;
    const rules::IArmor* armor = isAccomplished() ? nullptr : targetArmor();
    const float max = armor ? static_cast<float>(armor->getMaxHitPoints()) : 0.0f;
    // Completion is the share of hit points lost: 25 left of 100 gives 0.75. An accomplished
    // objective, or one without armour, has max 0 and counts as 1, which also avoids dividing by
    // zero.
    m_completion = max > 0.0f ? 1.0f - armor->getHitPoints() / max : 1.0f;
    return m_completion;
}

} // namespace kelv::vh::gameobjects
