/*
 * Builds the soldier, ties its parts to its skeletons and handles a player taking and leaving
 * control of it. Construction copies the template's skeleton, hands the copies to the meshes below
 * the soldier and registers its cameras; init then enters it with the object manager, and the
 * destroy paths take it out again. enter and exitPlayer mirror each other over the occupying
 * player, the first-person state and the selected item. The subtree searches at the top share one
 * static queue and fill the camera lists.
 */
#include "gameobjects/VHSoldier.h"

#include <cmath>
#include <cstdlib>
#include <deque>

#include "animation/Skeleton.h"
#include "base/Debug.h"
#include "gameobjects/IVehicleAI.h"
#include "gameobjects/PlayerControlObject.h"
#include "gameobjects/SoldierNames.h"
#include "geometry/GeometryIds.h"
#include "geometry/IAnimatedMesh.h"
#include "geometry/ISkeletonCollisionMesh.h"
#include "io/IoIds.h"
#include "world/IAITemplates.h"
#include "world/ICameraObject.h"
#include "world/IGame.h"
#include "world/IObjectManager.h"
#include "world/IPlayer.h"
#include "world/IVHPlayer.h"
#include "world/ObjectUtils.h"
#include "world/camera/Camera.h"
#include "world/player/IPlayerManager.h"
#include "world/player/IPlayerStanding.h"
#include "world/templ/ObjectTemplate.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using world::ICameraObject;
using world::IObject;
using world::IPlayer;
using world::IPlayerControlObject;

namespace {

Mat4 makeRotate90aroundX()
{
    const float a = -1.5707964f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // With a sine of -1 and a cosine of about 0, the second vector is (0, 0, 1, 0) and the third
    // (0, -1, 0, 0).
    return Mat4({1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, c, -s, 0.0f}, {0.0f, s, c, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
}

Mat4 makeRotateToSarnAxis()
{
    return Mat4({-1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f, 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f});
}

// The searches' shared queue: emptied at the start of each walk.
std::deque<IObject*>& scratchQueue()
{
    static std::deque<IObject*> queue;
    return queue;
}

// Breadth first over root and all its descendants.
template <class Visit>
void walkBreadthFirst(IObject* root, Visit visit)
{
    // This is a reference to the one shared queue, so visit must not start another walk: its clear
    // would drop the objects still waiting here.
    std::deque<IObject*>& queue = scratchQueue();
    queue.clear();
    queue.push_back(root);
    while (!queue.empty()) {
        IObject* object = queue.front();
        queue.pop_front();
        // Visits descendants but not root itself; callers that need root handle it first.
        for (IObject* child = object->getChild(); child != nullptr; child = child->m_nextSibling) {
            visit(child);
            queue.push_back(child);
        }
    }
}

IPlayerControlObject* controlObjectOf(IObject* object)
{
    return static_cast<IPlayerControlObject*>(object->queryInterface(world::IID_IPlayerControlObject));
}

} // namespace

const Mat4 rotate90aroundX = makeRotate90aroundX();
const Mat4 rotateToSarnAxis = makeRotateToSarnAxis();
bool g_animationTweakingEnabled = false;

void findPlayerControlObjects(IObject* root, std::map<int, IPlayerControlObject*>& pcos)
{
    if (root == nullptr)
        return;
    // Root goes first and emplace never overwrites, so for a repeated id the control object
    // nearest to root wins.
    if (IPlayerControlObject* pco = controlObjectOf(root))
        pcos.emplace(pco->getPcoId(), pco);
    walkBreadthFirst(root, [&](IObject* child) {
        if (IPlayerControlObject* pco = controlObjectOf(child))
            pcos.emplace(pco->getPcoId(), pco);
    });
}

void postInitCameras(IObject* root)
{
    static std::map<int, IPlayerControlObject*> pcos;
    // The map outlives the call, so pointers from the previous tree must go before the search adds
    // new ones.
    pcos.clear();
    findPlayerControlObjects(root, pcos);
    for (auto& [id, pco] : pcos) {
        auto* object = static_cast<IObject*>(pco->queryInterface(world::IID_IObject));
        // The lists are the objects' own; the soldier's is the one kept here.
        if (auto* soldier = dynamic_cast<VHSoldier*>(object))
            world::findCameras(object, id, soldier->m_cameras);
        else if (auto* vehicle = dynamic_cast<PlayerControlObject*>(object))
            world::findCameras(object, id, vehicle->cameraList());
    }
}

bool ghostActiveKitPart(world::IPlayerObject* object)
{
    if (isGameServer())
        return true;
    IPlayer* local = world::playerManager ? world::playerManager->getLocalHumanPlayer() : nullptr;
    // Off the server the answer is true just for the object the local human player controls;
    // without a player manager or local player it is false.
    return local != nullptr && object != nullptr && local->getVehicle() == object;
}

VHSoldier::VHSoldier(VHSoldierTemplate* t)
    : Bundle(t), m_soldierTemplate(t), m_instances(std::make_unique<Instances>())
{
    m_itemContainerType = t->getItemContainerType();
    // A negative inventory size becomes zero slots; -1 marks a slot as empty.
    m_itemSlots.assign(static_cast<std::size_t>(std::max(t->getIventorySize(), 0)), -1);
    for (u32 flag : {world::OFHasUpdate, world::OFFrameUpdate, world::OFVisualUpdate, world::OFPhysics,
                     world::OFChanged})
        updateFlags(flag, 0);
    bindSkeleton();
    world::findCameras(this, 0, m_cameras);
    // The soldier lists itself under id 0, the same id getPcoId returns.
    m_pcos.emplace(0, static_cast<IPlayerControlObject*>(this));
    t->init();
    setDefaultAnimationStates();
}

VHSoldier::~VHSoldier()
{
    // Repeated from destroy and immediateDestroy, so that a soldier deleted without either still
    // leaves the manager.
    if (world::objectManager != nullptr)
        world::objectManager->removePco(this);
    // Both copies belong to the soldier; the template keeps its own skeleton.
    delete m_skeleton;
    delete m_collisionSkeleton;
}

void VHSoldier::bindSkeleton()
{
    // The copies must exist before the walk below, which hands their pointers to the meshes.
    // Without a template skeleton both stay null.
    if (const anim::Skeleton* source = m_soldierTemplate->skeleton()) {
        m_skeleton = new anim::Skeleton();
        *m_skeleton = *source;
        m_collisionSkeleton = new anim::Skeleton();
        *m_collisionSkeleton = *source;
    }
    // Level by level down the first children: the soldier, then its parts.
    int level = 0;
    // Descends through the first child of each level. With parts A and B below the soldier, level
    // 1 binds A and B, and level 2 binds A's children but not B's.
    for (IObject* first = this; first != nullptr; first = first->getChild(), ++level) {
        int position = 0;
        for (IObject* object = first; object != nullptr; object = object->m_nextSibling, ++position)
            bindObject(object, level, position);
    }
}

void VHSoldier::bindObject(IObject* object, int level, int)
{
    // The collision mesh is asked for first, so an object that offers both faces gets the
    // collision skeleton alone.
    if (auto* mesh = static_cast<geom::ISkeletonCollisionMesh*>(
            object->queryComponent(world::IID_IGeometry, geom::IID_ISkeletonCollisionMesh))) {
        m_skeletonCollisionMesh = mesh;
        mesh->setSkeleton(m_collisionSkeleton);
    } else if (auto* animated = static_cast<geom::IAnimatedMesh*>(
                   object->queryComponent(world::IID_IGeometry, geom::IID_IAnimatedMesh))) {
        animated->setSkeleton(m_skeleton);
    }
    // Parachute and bone bindings concern direct children of the soldier; deeper objects are done
    // once their mesh has its skeleton.
    if (level != 1)
        return;
    if (object->m_template != nullptr && object->m_template->getName() == soldier_names::c_parachuteTemplate) {
        m_parachute = object;
        object->updateFlags(world::OFDisabled, 0);
    }
    // The child id is the child's entry in the template, whatever was skipped.
    const int child = object->getChildId();
    // The first entry for the child wins. The stored binding carries the object pointer, with -1
    // in place of the child index.
    for (const ChildToSkeleton& binding : m_soldierTemplate->childToSkeleton())
        if (binding.childIndex == child) {
            m_childToSkeleton.push_back({-1, object, binding.bone, binding.boneCount});
            break;
        }
}

IBase* VHSoldier::queryInterface(u32 iid)
{
    // Each face is a separate base with its own address, so the cast must match the id before the
    // pointer is passed on as IBase. No reference is added here.
    switch (iid) {
    case IID_IBase:
    case world::IID_IObject:
        return static_cast<IObject*>(this);
    case io::IID_IConsoleSaveable:
        return static_cast<io::IConsoleSaveable*>(this);
    case IID_IItemContainerObject:
        return static_cast<IItemContainerObject*>(this);
    case world::IID_IPlayerControlObject:
        return static_cast<IPlayerControlObject*>(this);
    case IID_IVHSoldier:
        return static_cast<IVHSoldier*>(this);
    case IID_ISoldierState:
        return static_cast<ISoldierState*>(this);
    default:
        return nullptr;
    }
}

void VHSoldier::init()
{
    Bundle::init();
    // The constructor has already collected the soldier's own cameras; a soldier with a parent has
    // them assigned again by control object id.
    if (m_parent != nullptr)
        postInitCameras(this);
    IObject* root = world::getRootParent(this);
    if (root->m_aiObject != nullptr)
        if (auto* ai = static_cast<ai::IAIComponent*>(root->m_aiObject->queryInterface(world::IID_IAIObject)))
            ai->init();
    if (world::objectManager != nullptr)
        world::objectManager->addPco(this);
}

void VHSoldier::destroy()
{
    if (world::objectManager != nullptr) {
        world::objectManager->removeAllMessagesTo(this);
        world::objectManager->removePco(this);
    }
    Bundle::destroy();
}

void VHSoldier::immediateDestroy()
{
    // Starts at the parent, since the soldier would find itself, and makes the nearest control
    // object above let go of its player before the soldier disappears.
    for (IObject* up = m_parent; up != nullptr; up = up->m_parent)
        if (IPlayerControlObject* pco = controlObjectOf(up)) {
            pco->exit(false);
            break;
        }
    if (world::objectManager != nullptr)
        world::objectManager->removePco(this);
    Bundle::immediateDestroy();
}

void VHSoldier::initNetworkableComp()
{
    // A template without networkable info leaves the soldier without a networkable component.
    if (m_template != nullptr && !m_template->getNetworkableInfo().empty())
        world::setNetworkableComp(this, CID_VHSoldierNetworkable);
}

void VHSoldier::enter(IPlayer* player, bool)
{
    if (player == nullptr)
        return;
    m_occupyingPlayer = player;
    player->setVehicle(this, getPcoId());
    setFirstPerson(true);
    // Clears bone transforms and inverse kinematics left from earlier use before the default
    // animation states are set.
    if (m_skeleton != nullptr) {
        m_skeleton->removeAllPostAbsoluteBoneTransforms();
        m_skeleton->transform(nullptr, -1);
        m_skeleton->clearAllIk();
    }
    setDefaultAnimationStates();
    m_upperBodyPitch = m_upperBodyYaw = m_headPitch = m_headYaw = 0.0f;
    m_isOccupied = 1;
    if (auto* standing =
            static_cast<world::IPlayerStanding*>(player->queryInterface(world::IID_IPlayerStanding)))
        m_team = standing->getTeam();
    // The AI knows the soldier as its player's side's from here on.
    if (IObject* root = world::getRootParent(this); root->m_aiObject != nullptr)
        if (auto* ai = static_cast<IVehicleAI*>(root->m_aiObject->queryInterface(IID_IVehicleAI)))
            ai->setSide(m_team);
    // The mask gives 0 to 31, so a bot's factor runs from 0.7 to about 1.0: a draw of 16 gives 0.7
    // + 16 * 0.009677419, about 0.855. The cap absorbs rounding at the top.
    if (player->getIsAIPlayer())
        m_aiSkill = std::min(0.7f + static_cast<float>(std::rand() & 31) * 0.009677419f, 1.0f);
    if (IItem* item = selectedItem())
        item->enable();
}

bool VHSoldier::exitPlayer()
{
    // Returns false when nobody is in control, so a repeated call has no effect.
    if (m_occupyingPlayer == nullptr)
        return false;
    IObject* camera = nullptr;
    if (IVHPlayer* player = getVHPlayerFace(m_occupyingPlayer))
        if (ICameraObject* defaultCamera = player->getDefaultCamera())
            camera = static_cast<IObject*>(defaultCamera->queryInterface(world::IID_IObject));
    // The player is handed to its default camera, or to null without one, while the pointer is
    // still set; -1 stands where enter passes the control object id.
    m_occupyingPlayer->setVehicle(camera, -1);
    m_occupyingPlayer = nullptr;
    setFirstPerson(false);
    if (IItem* item = selectedItem())
        item->disable();
    return true;
}

void VHSoldier::exit(bool)
{
    if (m_occupyingPlayer == nullptr)
        return;
    // exitPlayer clears the player but not the occupied flag, which is reset here.
    exitPlayer();
    m_isOccupied = 0;
}

void VHSoldier::addPlayerInputObject(IPlayerObject* object)
{
    if (std::find(m_playerInputObjects.begin(), m_playerInputObjects.end(), object) == m_playerInputObjects.end())
        m_playerInputObjects.push_back(object);
}

void VHSoldier::removePlayerInputObject(IPlayerObject* object)
{
    // An object that was never added is ignored.
    auto at = std::find(m_playerInputObjects.begin(), m_playerInputObjects.end(), object);
    if (at != m_playerInputObjects.end())
        m_playerInputObjects.erase(at);
}

} // namespace kelv::vh::gameobjects
