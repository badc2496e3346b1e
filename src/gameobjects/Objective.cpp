/*
 * Moves an objective from waiting to met to accomplished, one step per update while the game
 * status is Playing. On the server side evaluate decides when it is met, a timer runs out the
 * delay, and the AI hears of its start and end. On a client the stored completion alone decides,
 * and the objective enters itself in the manager's list instead.
 */
#include "gameobjects/Objective.h"

#include <utility>

#include "base/Debug.h"
#include "gameobjects/IAIStrategicObjectives.h"
#include "gameobjects/ObjectiveManager.h"
#include "gameobjects/ObjectiveTemplate.h"
#include "world/BundleTemplate.h"
#include "world/IGame.h"

namespace kelv::vh::gameobjects {

namespace {

// Root, grid, collision and physics.
constexpr u32 c_objectiveFlags = 0x2000a08;

// Null without a game; callers then do nothing.
IGame* gameFace()
{
    return game ? static_cast<IGame*>(game->queryInterface(IID_IGame)) : nullptr;
}

} // namespace

Objective::Objective(ObjectiveTemplate* t)
    : SimpleObject(t), m_delay(t->getObjectiveDelay()), m_team(t->getTeam())
{
    updateFlags(c_objectiveFlags, 0);
    if (ObjectiveManager::is_client_side_manager()) {
        if (objectiveManager)
            objectiveManager->addObjective(this);
    } else {
        tellAI(true);
    }
}

Objective::~Objective()
{
    // Harmless on the server side too, where the constructor added nothing: removeObjective
    // ignores an unknown pointer.
    if (objectiveManager)
        objectiveManager->removeObjective(this);
    // An accomplished objective already sent this notice from handleUpdate.
    if (!ObjectiveManager::is_client_side_manager() && !m_accomplished)
        tellAI(false);
}

sarn::IBase* Objective::queryInterface(u32 iid)
{
    return iid == IID_IObjective ? static_cast<IObjective*>(this) : SimpleObject::queryInterface(iid);
}

u32 Objective::getClassID() const
{
    return CID_ObjectiveClass;
}

const ObjectiveTemplate* Objective::objectiveTemplate() const
{
    return static_cast<const ObjectiveTemplate*>(m_template);
}

void Objective::tellAI(bool active) const
{
    const IGame* g = gameFace();
    if (g == nullptr || !g->getIsAiLevel() || aiStrategicObjectManager == nullptr || m_template == nullptr)
        return;
    if (active)
        aiStrategicObjectManager->objectiveActivated(m_template->getName());
    else
        aiStrategicObjectManager->objectiveDeactivated(m_template->getName());
}

void Objective::reset()
{
    m_accomplished = false;
    // Left set, this would make handleUpdate skip evaluate and run the delay at once.
    m_met = false;
    m_delayTimer = 0.0f;
}

void Objective::handleUpdate(float dt, u32 flags)
{
    SimpleObject::handleUpdate(dt, flags);
    const IGame* g = gameFace();
    if (g == nullptr || g->getGameStatus() != GameStatus::Playing)
        return;
    if (ObjectiveManager::is_client_side_manager()) {
        // No evaluate and no delay here: both awards come in the same step, once completion
        // reaches 1.
        if (m_completion >= 1.0f && !m_accomplished) {
            m_accomplished = true;
            triggerImmediateAward();
            triggerAward();
        }
        return;
    }
    // Checked first so that the accomplished step runs once, a negative
    // delay included.
    if (m_accomplished)
        return;
    // The default test is strict. With a delay of 1 and steps of 0.5, the timer reads 0.5 on the
    // step that meets the objective, then 1.0, then 1.5, and the fourth step accomplishes it. With
    // a delay of 0 it happens on the first step after a meeting step longer than 0.
    if (hasDelayPassed()) {
        m_accomplished = true;
        m_delayTimer = 0.0f;
        tellAI(false);
        triggerAward();
        return;
    }
    if (!m_met) {
        if (evaluate(dt)) {
            m_met = true;
            triggerImmediateAward();
            // The step that met the objective already counts towards the delay.
            m_delayTimer = dt;
        }
        return;
    }
    m_delayTimer += dt;
}

void Objective::initNetworkableComp()
{
    if (m_template == nullptr || m_template->getNetworkableInfo().empty())
        return;
    if (sarn::world::setNetworkableComp(this, CID_ObjectiveNetworkable))
        return;
    // Fatal only for content loaded with the level; in play the objective
    // goes on without replication.
    if (sarn::world::BundleTemplate::levelLoading())
        sarn::Debug(sarn::c_DTError) << "Failed to create ObjectiveNetworkable";
    else if (!std::exchange(objectiveTemplate()->m_networkableReported, true))
        sarn::Debug(sarn::c_DTWarning) << "Failed to create ObjectiveNetworkable";
}

} // namespace kelv::vh::gameobjects
