/*
 * Runs one position of a vehicle that a player can occupy. enter attaches the player's body,
 * through a seat object if there is one, and exit detaches it and places it at the exit point.
 * isAllowedToExit comes before exit, since it chooses the side that exit then uses. The root
 * position holds the team for the whole vehicle, counted by setTeam and clearTeam. Input, messages
 * and collisions pass through here to the body, the weapons and the other parts.
 */
#include "gameobjects/PlayerControlObject.h"

#include "base/Debug.h"
#include "base/WorldPref.h"
#include "base/math/MatrixFunctions.h"
#include "gameobjects/FireArms.h"
#include "gameobjects/IPlayerCamera.h"
#include "gameobjects/ISeatObject.h"
#include "gameobjects/ISpawnPointSwitch.h"
#include "gameobjects/IVehicleAI.h"
#include "gameobjects/IVehicleHost.h"
#include "gameobjects/VHSoldier.h"
#include "gameobjects/VehicleSearches.h"
#include "io/IoIds.h"
#include "physics/PhysicsIds.h"
#include "world/IAITemplates.h"
#include "world/IArmor.h"
#include "world/IArmorHost.h"
#include "world/IGame.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"
#include "world/IPlayer.h"
#include "world/ObjectPredicator.h"
#include "world/ITerrain.h"
#include "world/ObjectUtils.h"
#include "world/player/IPlayerStanding.h"

namespace kelv::vh::gameobjects {

using sarn::world::getRootParent;

namespace {

// The sonar, built with other work.
constexpr u32 c_sonarClass = 50377;
constexpr int c_killMaterial = 99;
constexpr int c_destroyedMessage = 21;
// Added to the height of the exit offset before the way out is tested.
constexpr float c_exitLift = 0.5f;

// Gives 0 for a null player or one without a standing, the same value clearTeam leaves on an empty
// vehicle.
int teamOf(sarn::world::IPlayer* player)
{
    auto* standing = player ? static_cast<sarn::world::IPlayerStanding*>(
                                  player->queryInterface(sarn::world::IID_IPlayerStanding))
                            : nullptr;
    return standing ? standing->getTeam() : 0;
}

IVehicleAI* vehicleAIOf(IObject* object)
{
    return object != nullptr && object->m_aiObject != nullptr
               ? static_cast<IVehicleAI*>(object->m_aiObject->queryInterface(IID_IVehicleAI))
               : nullptr;
}

// Objects in the list that do not answer the switch interface are passed over.
void switchSpawnPoints(const std::vector<IObject*>& points, bool enabled)
{
    for (IObject* point : points)
        if (auto* face = static_cast<ISpawnPointSwitch*>(point->queryInterface(IID_ISpawnPointSwitch)))
            face->setEnabled(enabled);
}

// Does nothing without an armour host. Callers pass 1e10 to destroy the object outright.
void giveDamage(IObject* object, float damage, const sarn::Pos3& at)
{
    if (rules::armorHost != nullptr)
        rules::armorHost->giveDamage(object, damage, -1, -1, -1, at, -1, false, true);
}

// Collision objects other than the vehicle itself and soldiers block the way out.
class PCOPredicator : public sarn::world::ObjectPredicator {
public:
    explicit PCOPredicator(IObject* root) : m_root(root) {}
    bool predicate(IObject* object) override
    {
        // Comparing root parents leaves out every part of the vehicle, not just this position. An
        // object must carry all the requested flags to count.
        return getRootParent(object) != m_root && templateClassOf(object) != sarn::world::CID_VHSoldierTemplate &&
               (object->m_flags & getFlags()) == getFlags();
    }
    u32 getFlags() override { return sarn::world::OFCollision; }
    bool performCulling(IObject*) override { return true; }

private:
    IObject* m_root;
};

} // namespace

// The id may still be -1 here and is then filled in by setPcoId. Oxygen starts at 1 only for a
// template with a maximum depth above 0, and at 0 otherwise.
PlayerControlObject::PlayerControlObject(PlayerControlObjectTemplate* t)
    : Bundle(t), m_pcoTemplate(t), m_pcoId(t->getPcoId()),
      m_oxygen(t->getSubmarineData().maxDepth > 0.0f ? 1.0f : 0.0f), m_altExitOffset(t->m_altSoldierExitPosition)
{
    updateFlags(sarn::world::OFHasUpdate, 0);
    updateFlags(sarn::world::OFFrameUpdate, 0);
}

PlayerControlObject::~PlayerControlObject()
{
    // destroy takes the position off the manager's list too; this covers an object deleted without
    // it, so removePco can run twice for one object.
    if (sarn::world::objectManager != nullptr)
        sarn::world::objectManager->removePco(this);
}

sarn::IBase* PlayerControlObject::queryInterface(u32 iid)
{
    if (iid == sarn::world::IID_IPlayerControlObject)
        return static_cast<IPlayerControlObject*>(this);
    if (iid == IID_IActiveCamera)
        return static_cast<IActiveCamera*>(this);
    return Bundle::queryInterface(iid);
}

void PlayerControlObject::init()
{
    Bundle::init();
    // Ids, cameras, positions and spawn points are gathered once for the whole vehicle, by the
    // position without a parent. Weapons and input objects below are collected by each position
    // for itself.
    if (m_parent == nullptr) {
        postInitPcoId(this);
        postInitCameras(this);
        m_pcos.clear();
        findPlayerControlObjects(this, m_pcos);
        findSpawnPoints(this, m_spawnPoints);
    }
    collectWeapons(this);
    findPlayerInputObjects(this, m_inputObjects);
    if (m_aiObject != nullptr)
        if (auto* ai = static_cast<ai::IAIComponent*>(m_aiObject->queryInterface(sarn::world::IID_IAIObject)))
            ai->init();
    if (sarn::world::objectManager != nullptr)
        sarn::world::objectManager->addPco(this);
}

void PlayerControlObject::destroy()
{
    if (sarn::world::objectManager != nullptr)
        sarn::world::objectManager->removePco(this);
    Bundle::destroy();
}

void PlayerControlObject::immediateDestroy()
{
    // A position with id 0 under a parent may be the body sitting in another position. That
    // position is left first, while the parent link still exists, so that its exit can clear its
    // pointer to the body.
    if (m_pcoId == 0 && m_parent != nullptr)
        if (IPlayerControlObject* above = ownPosition(m_parent))
            above->exit(false);
    Bundle::immediateDestroy();
}

void PlayerControlObject::initNetworkableComp()
{
    // A child position gets a networkable of its own only when its template names one; the root
    // takes the bundle's.
    if (m_parent == nullptr)
        Bundle::initNetworkableComp();
    else if (!m_pcoTemplate->getNetworkableInfo().empty())
        sarn::world::setNetworkableComp(this, sarn::world::CID_PlayerControlObjectNetworkable);
}

void PlayerControlObject::setPcoId(int id)
{
    // Only an id still at -1 is replaced, so one fixed by the template, such as 0 or 3, stays.
    if (m_pcoId == -1)
        m_pcoId = id;
}

IObject* PlayerControlObject::seatObject()
{
    IObject* first = getChild();
    IObject* seat = first ? sarn::world::internalFindFirstChildOfCID(first, CID_SeatObjectTemplate,
                                                                     sarn::world::CID_PlayerControlObjectTemplate)
                          : nullptr;
    // A child of the seat class that does not answer the seat interface counts as no seat. exit
    // depends on this, as it uses the queried interface without another check.
    return seat != nullptr && seat->queryInterface(IID_ISeatObject) != nullptr ? seat : nullptr;
}

IObject* PlayerControlObject::sonarObject()
{
    IObject* first = getChild();
    return first ? sarn::world::internalFindFirstChildOfCID(first, c_sonarClass,
                                                            sarn::world::CID_PlayerControlObjectTemplate)
                 : nullptr;
}

// Attaches the body first and asks the player to accept the vehicle afterwards, so a refusal has
// to undo the attachment. An occupied position is refused unless force is set.
void PlayerControlObject::enter(IPlayer* player, bool force)
{
    if (player == nullptr || (m_occupied && !force))
        return;
    m_occupant = player;
    m_occupyingObject = player->getVehicle();
    // Gives the vehicle a starting speed along row 2 of the root's transformation: a forwardMod of
    // 20 makes it 20 times that row.
    if (m_pcoTemplate->m_forwardMod > 0.0f && m_physicsNode != nullptr)
        m_physicsNode->setPositionalSpeed(getRootParent(this)->getAbsoluteTransformation().getRow(2) *
                                          m_pcoTemplate->m_forwardMod);
    auto* seat = seatObject() ? static_cast<ISeatObject*>(seatObject()->queryInterface(IID_ISeatObject)) : nullptr;
    // A seat object takes charge of holding the body. Without one the body becomes a direct child
    // and is disabled, which exit reverses.
    if (seat != nullptr) {
        seat->enter(player);
    } else if (m_occupyingObject != nullptr) {
        addChild(m_occupyingObject);
        if (auto* soldier = dynamic_cast<VHSoldier*>(m_occupyingObject))
            soldier->setUseSeat(0, std::string(), std::string());
        m_occupyingObject->updateFlags(sarn::world::OFDisabled, 0);
    }
    IObject* sonar = sonarObject();
    if (sonar != nullptr)
        sonar->updateFlags(sarn::world::OFHasUpdate, 0);
    // On refusal the seat or child link and the sonar's update flag are put back, and both
    // occupant pointers are cleared.
    if (!player->setVehicle(this, getPcoId())) {
        // Refused: the soldier goes back to where it was, free.
        if (seat != nullptr)
            seat->exit();
        else if (m_occupyingObject != nullptr && m_occupyingObject->m_parent == this) {
            removeChild(m_occupyingObject);
            m_occupyingObject->updateFlags(0, sarn::world::OFDisabled);
        }
        if (sonar != nullptr)
            sonar->updateFlags(0, sarn::world::OFHasUpdate);
        m_occupyingObject = nullptr;
        m_occupant = nullptr;
        return;
    }
    m_occupied = true;
    // Done only after the player has accepted, so the refusal path above has no physics to
    // restore.
    if (m_occupyingObject != nullptr)
        disablePhysicsOnSoldier(m_occupyingObject);
    // The vehicle's AI takes the side of whoever entered last, and a sleeping physics node is
    // woken.
    if (IObject* root = getRootParent(this); root->m_aiObject != nullptr) {
        if (IVehicleAI* ai = vehicleAIOf(root))
            ai->setSide(teamOf(player));
        if (m_physicsNode != nullptr && m_physicsNode->isSleeping())
            m_physicsNode->setIsAwake();
    }
    // The body's AI leaves the grid while it rides; exit puts it back.
    if (IVehicleAI* ai = vehicleAIOf(m_occupyingObject))
        ai->removeFromGrid();
    // Each entry adds one holder to the root's team, and the clearTeam in exit or exitPlayer takes
    // it off again.
    if (IPlayerControlObject* root = rootPosition(this)) {
        root->setTeam(teamOf(player));
    } else {
        // The flag is shared by all positions, so the warning appears once per run.
        static bool told = false;
        if (!told)
            sarn::Debug(sarn::c_DTWarning) << "ZKT: rootObject is not a pco!!!";
        told = true;
    }
    // init fills this list only for a position without a parent, so entering a child position
    // switches nothing.
    if (m_pcoTemplate->m_disableSpawnPointsOnEnter)
        switchSpawnPoints(m_spawnPoints, false);
    for (IObject* weapon : m_weapons)
        if (auto* firearm = static_cast<IFireArms*>(weapon->queryInterface(IID_IFireArms)))
            firearm->setFakeFire(false);
}

// Traces a line from this position's origin to the exit point for the given offset. Without an
// object manager nothing can block, so the way counts as free.
bool PlayerControlObject::exitIsFree(const Vec3& offset) const
{
    if (sarn::world::objectManager == nullptr)
        return true;
    PCOPredicator blockers(getRootParent(this));
    const sarn::Pos3 from = getAbsolutePosition();
    const sarn::Pos3 to = exitTransformation(offset).getTranslation();
    IObject* hit = nullptr;
    Vec3 point, normal;
    int unused = 0;
    sarn::world::objectManager->intersectLine(hit, point, normal, unused, from, to - from, &blockers);
    return hit == nullptr;
}

// Tests the way out and remembers the result for exit: the normal side first, then its mirror
// image. An offset of (2, 0, 1) is tested as (2, 0.5, 1) and then as (-2, 0.5, 1).
bool PlayerControlObject::isAllowedToExit()
{
    Vec3 lifted = m_pcoTemplate->getExitOffset();
    lifted.y += c_exitLift;
    if (getSubPos() && sarn::collision::terrainBase != nullptr) {
        const sarn::Pos3 exitPoint = exitTransformation(lifted).getTranslation();
        const sarn::Pos3& here = getAbsolutePosition();
        // A submerged crew stays in while the water stands above the way out.
        if (sarn::collision::terrainBase->getWaterLevel(here.x, here.z) > exitPoint.y)
            return false;
    }
    // Templates without a restricted exit skip the line test altogether.
    if (!m_pcoTemplate->m_hasRestrictedExit || exitIsFree(lifted))
        return true;
    const Vec3 mirrored(-lifted.x, lifted.y, lifted.z);
    // An alternative position given by the template is kept; only a zero one is replaced by the
    // mirrored offset.
    if (m_altExitOffset == Vec3(0.0f, 0.0f, 0.0f))
        m_altExitOffset = mirrored;
    if (!exitIsFree(mirrored))
        return false;
    // Read and reset by the next exit.
    m_useAltExit = true;
    return true;
}

// The offset is in the position's own frame, so the exit point turns and moves with the vehicle.
sarn::Mat4 PlayerControlObject::exitTransformation(const Vec3& offset) const
{
    Mat4 local = Mat4::getIdentity();
    sarn::setRotation(local, m_pcoTemplate->getExitRotation());
    local.setTranslation(offset);
    return local * getAbsoluteTransformation();
}

// Undoes enter and puts the body at the exit point. With keep the player and the occupied mark
// stay, so a later enter without force is still refused.
void PlayerControlObject::exit(bool keep)
{
    // Hands the player back to the body while both pointers are still set; -1 stands in when the
    // body has no position of its own.
    if (m_occupant != nullptr && m_occupyingObject != nullptr) {
        IPlayerControlObject* own = ownPosition(m_occupyingObject);
        m_occupant->setVehicle(m_occupyingObject, own ? own->getPcoId() : -1);
    }
    IObject* seat = seatObject();
    if (seat != nullptr) {
        static_cast<ISeatObject*>(seat->queryInterface(IID_ISeatObject))->exit();
    } else if (m_occupyingObject != nullptr && m_occupyingObject->m_parent == this) {
        removeChild(m_occupyingObject);
        m_occupyingObject->updateFlags(0, sarn::world::OFDisabled);
    }
    if (IObject* sonar = sonarObject())
        sonar->updateFlags(0, sarn::world::OFHasUpdate);
    // The other side is used only if isAllowedToExit chose it. The choice is dropped right after,
    // so that the next exit starts from the normal side.
    const Vec3 offset = m_pcoTemplate->m_hasRestrictedExit && m_useAltExit ? m_altExitOffset
                                                                           : m_pcoTemplate->getExitOffset();
    m_useAltExit = false;
    const Mat4 placement = exitTransformation(offset);
    // The body is already detached, so its root is no longer this vehicle. It is moved before its
    // physics returns, so that it resumes at the exit point and not inside the hull.
    if (m_occupyingObject != nullptr) {
        m_occupyingObject->setAbsoluteTransformation(placement);
        reenablePhysicsOnSoldier(m_occupyingObject);
        if (IVehicleAI* ai = vehicleAIOf(getRootParent(m_occupyingObject)))
            ai->reInsertInGrid();
    }
    if (m_occupant != nullptr) {
        if (IPlayerControlObject* root = rootPosition(this))
            root->clearTeam();
        m_lastOccupant = m_occupant->getId();
        m_lastOccupiedTime = sarn::WorldPref::mWorldTime;
        // The player now occupies the body's own position, as on foot.
        if (IPlayerControlObject* own = m_occupyingObject ? ownPosition(m_occupyingObject) : nullptr)
            own->enter(m_occupant, false);
        if (!keep)
            m_occupant = nullptr;
    }
    if (auto* soldier = dynamic_cast<VHSoldier*>(m_occupyingObject)) {
        soldier->setExitedFromVehicle(getRootParent(this));
        // Walks up from the soldier to the first object with armour and stores the exit height
        // there, in place of the height from before the ride.
        for (IObject* o = m_occupyingObject; o != nullptr; o = o->m_parent)
            if (auto* armor = static_cast<rules::IArmor*>(o->queryComponent(rules::IID_IArmor, rules::IID_IArmor))) {
                armor->setLastCollisionHeight(placement.getTranslation().y);
                break;
            }
    }
    m_occupyingObject = nullptr;
    m_occupied = keep;
    afterLeaving();
    // Comes last, with the body pointer already cleared: if the damage leads to the destroyed
    // message, handleMessage finds no body and does not call exit again.
    if (m_pcoTemplate->m_destroyOnExit && rules::armorHost != nullptr)
        giveDamage(this, 1e10f, sarn::Pos3(0.0f, 0.0f, 0.0f));
}

// Takes the player out but leaves the body where it is: unlike exit, it neither detaches nor moves
// it. False means there was no player to remove.
bool PlayerControlObject::exitPlayer()
{
    if (m_occupant == nullptr)
        return false;
    if (m_occupyingObject != nullptr)
        if (IPlayerControlObject* own = ownPosition(m_occupyingObject))
            own->exitPlayer();
    m_lastOccupant = m_occupant->getId();
    m_lastOccupiedTime = sarn::WorldPref::mWorldTime;
    m_occupant = nullptr;
    m_occupied = false;
    if (IPlayerControlObject* root = rootPosition(this))
        root->clearTeam();
    if (m_occupyingObject != nullptr)
        m_occupyingObject->setUpdateFrequencyType(sarn::world::UFTDefault);
    afterLeaving();
    return true;
}

// Shared end of exit and exitPlayer: switches the spawn points back on and levels a submarine's
// floating bundles.
void PlayerControlObject::afterLeaving()
{
    if (m_pcoTemplate->m_disableSpawnPointsOnEnter)
        switchSpawnPoints(m_spawnPoints, true);
    if (getSubPos() && rules::armorHost != nullptr)
        for (IObject* child = getChild(); child != nullptr; child = child->m_nextSibling)
            if (templateClassOf(child) == sarn::physics::CID_FloatingBundleTemplate)
                sarn::world::setTransformation(child, [&] {
                    // Drops the child's rotation but keeps its place: one tilted at (0, -1, 3)
                    // ends up level at (0, -1, 3). Only direct children are treated.
                    Mat4 level = Mat4::getIdentity();
                    level.setTranslation(child->getRelativeTransformation().getTranslation());
                    return level;
                }());
}

void PlayerControlObject::setCurrentCamera(int index)
{
    // Stored before any check, so the choice holds even when there is no camera or no player to
    // take it.
    m_currentCamera = index;
    if (m_cameras.empty())
        return;
    auto* taker = m_occupant != nullptr
                      ? static_cast<IPlayerCamera*>(m_occupant->queryInterface(IID_IPlayerCamera))
                      : nullptr;
    if (taker == nullptr)
        return;
    // A single camera is handed over whatever the index.
    if (m_cameras.size() == 1)
        taker->setCamera(m_cameras.front());
    if (index >= 0 && index < static_cast<int>(m_cameras.size()))
        taker->setCamera(*std::next(m_cameras.begin(), index));
}

void PlayerControlObject::nextCamera()
{
    const int next = m_currentCamera + 1;
    // Wraps at the end: with three cameras the order is 0, 1, 2, 0.
    setCurrentCamera(next < static_cast<int>(m_cameras.size()) ? next : 0);
}

sarn::world::ICameraObject* PlayerControlObject::getActiveCamera() const
{
    if (m_cameras.empty())
        return nullptr;
    if (m_cameras.size() == 1)
        return m_cameras.front();
    // An index outside the list gives no camera rather than the nearest one.
    if (m_currentCamera < 0 || m_currentCamera >= static_cast<int>(m_cameras.size()))
        return nullptr;
    return *std::next(m_cameras.begin(), m_currentCamera);
}

sarn::world::IPlayerControlObject* PlayerControlObject::getPreferredPco()
{
    const VehicleType type = m_pcoTemplate->getVehicleType();
    // For these four types a player is sent to the root position while it is free; other vehicles
    // keep the position asked for.
    if (type != VTHeavyTank && type != VTLightTank && type != VTArmoredCar && type != VTTankHunter)
        return this;
    IPlayerControlObject* root = rootPosition(this);
    return root != nullptr && root != this && !root->isOccupied() ? root : this;
}

IObject* PlayerControlObject::getWeapon(int index) const
{
    // With two weapons 0 and 1 are valid; -1 and 2 give a Warning and null.
    if (index < 0 || index >= getNWeapons()) {
        sarn::Debug(sarn::c_DTWarning) << "getWeapon out of range, " << index << " size:" << getNWeapons();
        return nullptr;
    }
    return m_weapons[static_cast<std::size_t>(index)];
}

void PlayerControlObject::setTeam(int team)
{
    m_team = team;
    // Counts entries, not teams. With two crew the count is 2; the first to leave makes it 1 and
    // the team stays, the second makes it 0 and the team is cleared unless the template forbids
    // it.
    ++m_teamHolders;
}

void PlayerControlObject::clearTeam()
{
    --m_teamHolders;
    if (m_teamHolders == 0 && !m_pcoTemplate->m_dontClearTeamOnExit)
        m_team = 0;
}

void PlayerControlObject::addPlayerInputObject(IObject* object)
{
    // An object already listed is not added again, as it would then receive the same input twice
    // per call.
    if (std::find(m_inputObjects.begin(), m_inputObjects.end(), object) == m_inputObjects.end())
        m_inputObjects.push_back(object);
}

void PlayerControlObject::removePlayerInputObject(IObject* object)
{
    const auto at = std::find(m_inputObjects.begin(), m_inputObjects.end(), object);
    if (at != m_inputObjects.end())
        m_inputObjects.erase(at);
}

void PlayerControlObject::handlePlayerInput(IPlayer* player, const sarn::io::PlayerInput& input, float dt)
{
    // The body gets the input before the destroyed check, so it still reacts in a wreck while
    // weapons and parts do not.
    if (m_occupyingObject != nullptr)
        m_occupyingObject->handlePlayerInput(player, input, dt);
    if (isDestroyed())
        return;
    for (IObject* weapon : m_weapons) {
        const u32 cls = templateClassOf(weapon);
        if (cls == CID_FireArmsTemplate || cls == CID_HandFireArmsTemplate)
            if (auto* firearm = dynamic_cast<FireArms*>(weapon))
                firearm->updateDeviation(false);
    }
    for (IObject* part : m_inputObjects)
        part->handlePlayerInput(player, input, dt);
}

void PlayerControlObject::handleMessage(sarn::world::TemplateMessage message, IPlayer* player)
{
    IVehicleHost* host = vehicleHost();
    // An occupant launched from this very object is killed; one launched from another vehicle is
    // made to leave through the host. An id of -1 means neither applies.
    if (message == c_destroyedMessage && m_occupant != nullptr && host != nullptr) {
        const int launchedFrom = host->launchVehicleIdOf(m_occupant);
        if (launchedFrom != -1) {
            if (launchedFrom == static_cast<int>(m_id))
                host->killOccupant(m_occupant->getId());
            else
                host->exitVehicleOf(m_occupant);
        }
    }
    // Only the player this position takes input from talks to its parts.
    if (player != nullptr && player->getInputId() != getPcoId() && message != c_destroyedMessage)
        return;
    if (message == c_destroyedMessage && m_occupyingObject != nullptr && host != nullptr) {
        // Kept in a local because exit clears m_occupyingObject. The crew is detached first and
        // destroyed afterwards.
        IObject* crew = m_occupyingObject;
        exit(false);
        if (auto* g = game ? static_cast<IGame*>(game->queryInterface(IID_IGame)) : nullptr)
            g->destroyObject(crew);
    }
    Bundle::handleMessage(message, player);
}

bool PlayerControlObject::handleCollision(IObject* other, const Vec3& speed, const Vec3& second,
                                          const Vec3& relativePosition, int firstIndex, int material)
{
    // Contact with this material destroys the vehicle whatever the other object is, so it is
    // tested first.
    if (material == c_killMaterial) {
        giveDamage(this, 1e10f, sarn::Pos3(0.0f, 0.0f, 0.0f));
        return true;
    }
    // The obstacle passes message 0 on to its children, and returning false lets the vehicle drive
    // through without a physical response.
    if (templateClassOf(other) == CID_ObstacleTemplate) {
        other->handleMessage(sarn::world::TemplateMessage(0), nullptr);
        return false;
    }
    return Bundle::handleCollision(other, speed, second, relativePosition, firstIndex, material);
}

} // namespace kelv::vh::gameobjects
