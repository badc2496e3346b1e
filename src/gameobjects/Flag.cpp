/*
 * Moves a flag between its base, a carrier and the ground. handlePickup attaches it to a carrier;
 * handleDrop detaches it, then sends it home if the player is alive or lays it on the ground if
 * not. On the ground, handleUpdate counts down the time and looks for soldiers nearby. Whether the
 * flag is home is recorded in the FlagBase, which pick-up clears and reSpawn restores. Scores go
 * through gameModeSession, which can be null and is tested before each use.
 */
#include "gameobjects/Flag.h"

#include "base/math/MatrixFunctions.h"
#include "gameobjects/FlagBase.h"
#include "gameobjects/GameModePlayers.h"
#include "gameobjects/IGameModeSession.h"
#include "gameobjects/IItemContainerObject.h"
#include "world/IObjectManager.h"
#include "world/IPlayer.h"
#include "world/ITerrain.h"

namespace kelv::vh::gameobjects {

using sarn::world::IObject;
using sarn::world::IPlayer;

namespace {

IItemContainerObject* containerOf(IObject* o)
{
    return o != nullptr ? static_cast<IItemContainerObject*>(o->queryInterface(IID_IItemContainerObject)) : nullptr;
}

} // namespace

Flag::Flag(FlagTemplate* t)
    : Bundle(t), m_flagTemplate(t), m_reSpawnTimer(t->timeToReSpawn), m_itemType(t->getItemType()),
      m_itemTeam(t->getTeam())
{
    updateFlags(sarn::world::OFHasUpdate | sarn::world::OFPhysics, 0);
}

// The base holds a plain pointer back to this flag. It is cleared only if it still points here, so
// a base that has since received another flag keeps that one.
Flag::~Flag()
{
    if (m_flagBase != nullptr && m_flagBase->getFlag() == this)
        m_flagBase->forgetFlag();
}

sarn::IBase* Flag::queryInterface(u32 iid)
{
    // Each cast selects the base class that the caller will cast the returned IBase pointer back
    // to; the parts of a class with several bases lie at different addresses.
    if (iid == sarn::world::IID_IItemObject)
        return static_cast<sarn::world::IItemObject*>(this);
    if (iid == IID_IItem)
        return static_cast<IItem*>(this);
    return Bundle::queryInterface(iid);
}

void Flag::init()
{
    Bundle::init();
    if (sarn::world::objectManager != nullptr)
        sarn::world::objectManager->addFlag(this);
}

// Returns true only when the state changes, so enabling twice is harmless and the second call
// reports false.
bool Flag::enable()
{
    if (m_enabled)
        return false;
    m_enabled = true;
    updateFlags(0, sarn::world::OFDisabled);
    setUpdateFrequencyType(sarn::world::UFTDefault);
    return true;
}

void Flag::disable()
{
    if (!m_enabled)
        return;
    m_enabled = false;
    updateFlags(sarn::world::OFDisabled, 0);
}

// Ignored unless the template permits a change of team, so the flag may keep the team it was built
// with.
void Flag::setTeam(int team)
{
    if (m_flagTemplate->getTeamChange())
        m_itemTeam = team;
}

void Flag::handleUpdate(float step, u32 flags)
{
    if ((flags & 4) != 0 || m_flagBase == nullptr || m_flagBase->isFlagAtBase())
        return;
    if (m_parent != nullptr) {
        // Carried: a drop starts the time on the ground from the full length.
        m_reSpawnTimer = m_flagTemplate->timeToReSpawn;
        return;
    }
    // Counts only while the flag lies away from its base. The test is for below zero: with 1
    // second left and steps of 0.5, the timer reaches 0.5, then 0, and the flag goes home on the
    // third step.
    m_reSpawnTimer -= step;
    if (m_reSpawnTimer < 0.0f) {
        reSpawn();
        return;
    }
    const sarn::Pos3 at = getAbsolutePosition();
    const float radius = m_flagTemplate->radius;
    IGameModeSession* session = gameModeSession;
    const int team = m_itemTeam;
    // The flag's own team is looked for first, so when soldiers of both sides are in range the
    // flag is returned and not taken.
    if (IPlayer* own = gamemode::nearestOnFoot(at, radius, [team](IPlayer* p) {
            return gamemode::isAlive(p) && gamemode::teamOf(p) == team;
        })) {
        reSpawn();
        if (session != nullptr)
            session->handleScore(own, c_scoreDefence);
        return;
    }
    IPlayer* enemy = gamemode::nearestOnFoot(
        at, radius, [team](IPlayer* p) { return gamemode::isAlive(p) && gamemode::teamOf(p) != team; });
    if (enemy != nullptr && session != nullptr)
        session->handlePickup(this, enemy, gamemode::controlledObject(enemy));
}

void Flag::handlePickup(IPlayer* player, IObject* carrier)
{
    // The caller in FlagBase chooses a player without testing for life, so the test has to stand
    // here, before anything is changed.
    if (!gamemode::isAlive(player))
        return;
    m_ownerId = player->getId();
    if (IItemContainerObject* container = containerOf(carrier)) {
        container->addItem(this, m_flagTemplate->getItemIndex());
        // The flag rides with its carrier; the container takes it off again.
        if (m_parent == nullptr)
            carrier->addChild(this);
    }
    if (m_flagBase != nullptr)
        m_flagBase->setFlagAtBase(false);
    gamemode::setHasFlag(player, true);
    if (gameModeSession != nullptr)
        gameModeSession->handleScore(player, c_scoreAttack);
}

void Flag::handleDrop(IPlayer* player, IObject* carrier)
{
    m_ownerId = -1;
    if (IItemContainerObject* container = containerOf(carrier))
        container->removeItem(this);
    // The flag must leave its parent before reSpawn or layOnGround places it, or it would still
    // hang on the carrier while being moved.
    if (m_parent != nullptr)
        m_parent->removeChild(this);
    gamemode::setHasFlag(player, false);
    enable();
    // A living player gives the flag up as a capture, which scores and sends it home. A dead one
    // leaves it where he fell.
    if (gamemode::isAlive(player)) {
        if (gameModeSession != nullptr)
            gameModeSession->handleScore(player, c_scoreFlagCapture);
        reSpawn();
        return;
    }
    layOnGround(player, carrier);
}

void Flag::layOnGround(IPlayer* player, IObject* carrier)
{
    IObject* under = gamemode::controlledObject(player);
    if (under == nullptr)
        under = carrier;
    if (under == nullptr)
        return;
    sarn::Mat4 m = under->getAbsoluteTransformation();
    const sarn::Vec3 right = m.getRow(0);
    const sarn::Pos3 at = m.getTranslation();
    sarn::Vec3 normal = m.getRow(1);
    // Without terrain the 1.5 taken off here is added again below, so the flag keeps the height of
    // the object: 20 becomes 18.5, then 20. With terrain at 12 it ends at 13.5.
    float height = at.y - 1.5f;
    if (sarn::collision::terrainBase != nullptr)
        height = sarn::collision::terrainBase->getHeightAndNormal(at.x, at.z, normal);
    // Rebuilds the axes around the ground normal. Right (1,0,0) and normal (0,1,0) give forward
    // (0,0,1), and normal cross forward gives right again. On a slope, the last product turns
    // right to lie square to the normal.
    const sarn::Vec3 forward = sarn::cross(right, normal);
    m.setRow(1, normal);
    m.setRow(2, forward);
    m.setRow(0, sarn::cross(normal, forward));
    m.setTranslation(sarn::Pos3(at.x, height + 1.5f, at.z));
    setAbsoluteTransformation(m);
}

// A flag without a base is not moved, but still gets a full timer and is enabled.
void Flag::reSpawn()
{
    if (m_flagBase != nullptr)
        m_flagBase->reSpawnFlag();
    m_reSpawnTimer = m_flagTemplate->timeToReSpawn;
    enable();
}

} // namespace kelv::vh::gameobjects
