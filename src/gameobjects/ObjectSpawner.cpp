/*
 * Makes objects at a spawn point on the game server and, where the template asks for it, holds the
 * newest one in place until its engine turns. Each frame frees the slots whose objects are gone or
 * destroyed and gives one free slot a turn, which either runs the delay down or spawns. A
 * successful spawn sets a new delay from the number of players and fills the slot. Slots and
 * m_lastSpawned keep ids rather than pointers, so an object that has vanished is noticed at the
 * next lookup. On other machines the constructor only announces the templates for caching, and
 * init destroys the spawner.
 */
#include "gameobjects/ObjectSpawner.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "gameobjects/GameObjectLookups.h"
#include "gameobjects/ISpawnerDummyDisplay.h"
#include "gameobjects/ISpawnerGroups.h"
#include "gameobjects/ISpawnerServer.h"
#include "gameobjects/ObjectSpawnerTemplate.h"
#include "physics/IEngine.h"
#include "physics/IPhysicsEngine.h"
#include "physics/PhysicsIds.h"
#include "world/IArmor.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"
#include "world/IPlayerControlObject.h"
#include "world/ObjectUtils.h"
#include "world/ScriptNames.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using world::IObject;

namespace {

// Null passes through, so a lookup by id can be handed straight in.
physics::IPhysicsNode* nodeOf(IObject* object)
{
    return object ? object->m_physicsNode : nullptr;
}

} // namespace

// The slots start at -1, which means free; their number limits how many objects can be out at
// once. The start team is kept apart from the current one so that reset can go back to it.
ObjectSpawner::ObjectSpawner(ObjectSpawnerTemplate* t)
    : SimpleObject(t), m_spawnerTemplate(t), m_slots(t->settings.maxNrOfObjectSpawned, -1),
      m_team(static_cast<int>(t->settings.team)), m_startTeam(m_team), m_remaining(t->settings.nrOfObjectToSpawn),
      m_spawnOffset(t->settings.spawnOffset), m_hold(t->settings.holdObject)
{
    const ObjectSpawnerSettings& s = t->settings;
    world::IObjectTemplateManager* templates = world::objectTemplateManager;
    if (templates != nullptr && !s.effectOnSpawn.empty())
        m_effect = templates->getTemplate(s.effectOnSpawn);
    const bool server = isGameServer();
    for (const auto& [team, name] : t->objectTemplates()) {
        world::IObjectTemplate* spawned = templates ? templates->getTemplate(name) : nullptr;
        // A name that matches no template is passed over, and the other teams can still spawn.
        if (spawned == nullptr)
            continue;
        // Spawners spawning spawners would grow without end.
        if (spawned->queryImplementation(CID_ObjectSpawnerTemplate) != nullptr) {
            // The mark is on the template, so many spawners sharing it give one warning between
            // them.
            if (!t->reportedSpawnerTemplate)
                Debug(c_DTWarning) << "ObjectSpawner " << t->getName() << ": template " << name
                                   << " is an object spawner; refused";
            t->reportedSpawnerTemplate = true;
            continue;
        }
        // This comes before the server test, so clients also cache what the server may spawn.
        if (world::IObjectManager* manager = getManager())
            manager->addObjectToPreCache(spawned);
        if (server)
            m_templates.emplace_back(team, spawned);
    }
    // Only the game server spawns; elsewhere init takes the spawner away.
    if (!server)
        return;
    updateFlags(world::OFHasUpdate | world::OFFrameUpdate, world::OFVisible);
    if (s.spawnDelayAtStart)
        calcSpawnDelay();
    if (spawnerDummyDisplay != nullptr && spawnerDummyDisplay->showsDummy())
        world::setGeometry(this, spawnerDummyDisplay->getSpawnerDummyGeometry());
}

ObjectSpawner::~ObjectSpawner()
{
    // Covers a spawner deleted without destroy. After destroy it runs a second time, so the steps
    // of unregister must bear repeating.
    unregister();
}

void ObjectSpawner::unregister()
{
    if (world::IObjectManager* manager = getManager())
        manager->removeObjectSpawner(this);
    // -1 means that no group id was ever set.
    if (m_osId != -1 && spawnerGroups != nullptr)
        spawnerGroups->removeObjectSpawner(this);
    // What it made must not stay asleep in the air.
    for (int id : m_slots)
        if (physics::IPhysicsNode* node = nodeOf(objectOf(id)))
            node->setIsAwake();
}

IBase* ObjectSpawner::queryInterface(u32 iid)
{
    if (iid == IID_IObjectSpawner)
        return static_cast<IObjectSpawner*>(this);
    return SimpleObject::queryInterface(iid);
}

void ObjectSpawner::init()
{
    SimpleObject::init();
    // The base init has to come first, and a spawner that is not on the server returns before it
    // can enter the manager's list.
    if (!isGameServer()) {
        destroy();
        return;
    }
    // The base makes every object visible; a spawner is never drawn.
    updateFlags(0, world::OFVisible);
    if (world::IObjectManager* manager = getManager())
        manager->addObjectSpawner(this);
}

void ObjectSpawner::destroy()
{
    unregister();
    // The last object may still be marked as held by this spawner, and the mark has to go while
    // the spawner can still look it up.
    if (world::IPlayerControlObject* side = controlSideOf(objectOf(m_lastSpawned)))
        side->setObjectSpawnerHolding(false);
    SimpleObject::destroy();
}

IObject* ObjectSpawner::objectOf(int id) const
{
    // The sign is tested before the cast, since -1 would turn into a huge unsigned id.
    world::IObjectManager* manager = getManager();
    if (manager == nullptr || id < 0)
        return nullptr;
    // Objects without collision live in the other grid.
    IObject* object = manager->getObjectFromGrid(static_cast<u32>(id));
    return object != nullptr ? object : manager->getObjectFromNoCollisionGrid(static_cast<u32>(id));
}

float ObjectSpawner::distanceTo(IObject* object) const
{
    return distance(getAbsolutePosition(), object->getAbsolutePosition());
}

// The delay shrinks in a straight line as the server fills: empty gives the maximum, full the
// minimum. With delays of 10 and 60 and 8 of 32 players the ratio is 0.25, so the timer becomes 10
// + 50 * 0.75 = 47.5.
void ObjectSpawner::calcSpawnDelay()
{
    const ObjectSpawnerSettings& s = m_spawnerTemplate->settings;
    const int maximum = spawnerServer != nullptr ? spawnerServer->getMaxNrOfPlayers() : 0;
    // Without a player limit the server counts as empty.
    if (maximum <= 0) {
        m_spawnTimer = s.maxSpawnDelay;
        return;
    }
    const int players = world::playerManager != nullptr ? world::playerManager->getNumberOfPlayers() : 0;
    const double ratio = static_cast<double>(players) / maximum;
    m_spawnTimer = static_cast<float>(s.minSpawnDelay + (s.maxSpawnDelay - s.minSpawnDelay) * (1.0 - ratio));
}

// With the slots 12, -1, -1 the object 12 is looked up, the first free slot gets the turn and the
// second waits. A slot freed in this pass is not used before the next frame.
void ObjectSpawner::handleFrameUpdate(float dt)
{
    if (!isGameServer() || !m_active || m_remaining == 0)
        return;
    // One free slot a frame gets its turn; the others are only freed.
    bool turnUsed = false;
    for (int& slot : m_slots) {
        if (slot != -1) {
            IObject* object = objectOf(slot);
            if (object == nullptr || ownArmorDestroyed(object))
                slot = -1;
            continue;
        }
        if (turnUsed)
            continue;
        turnUsed = true;
        spawnPointStep(slot, dt);
    }
    if (m_hold)
        holdStep();
    // A press of the use button counts for one frame, whether or not it led to a spawn.
    m_useTrigger = false;
}

// An object exactly at the radius still blocks the point; a destroyed one does not, however near
// it is. An id that leads nowhere is forgotten, so later calls return at once.
bool ObjectSpawner::spawnPointClear()
{
    if (m_lastSpawned == -1)
        return true;
    IObject* last = objectOf(m_lastSpawned);
    if (last == nullptr) {
        m_lastSpawned = -1;
        return true;
    }
    return ownArmorDestroyed(last) || distanceTo(last) > m_spawnerTemplate->settings.radius;
}

// Counting down and spawning take separate frames: a timer of 0.05 with a step of 0.1 falls to
// -0.05 and returns, and the next turn spawns.
void ObjectSpawner::spawnPointStep(int& slot, float dt)
{
    if (m_spawnTimer > 0.0f) {
        // A spawn point that something stands on holds the delay where it is.
        if (spawnPointClear() && std::isfinite(dt))
            m_spawnTimer -= dt;
        return;
    }
    // A wreck still inside the radius is cleared away before the new object takes its place.
    IObject* last = objectOf(m_lastSpawned);
    if (last != nullptr && ownArmorDestroyed(last) && distanceTo(last) < m_spawnerTemplate->settings.radius &&
        spawnerServer != nullptr)
        spawnerServer->destroyObject(last);
    // The timer stays run out meanwhile, so a later press spawns without a new delay.
    if (getHasUseButton() && !m_useTrigger)
        return;
    // A failed spawn returns -1: the slot stays free and the timer is not set again, so the next
    // frame tries once more.
    const int id = spawnObject();
    slot = id;
    m_lastSpawned = id;
}

// Returns the new object's id, or -1 when the current team has no template or the server makes
// nothing. If two entries carry the same team, the later one is used.
int ObjectSpawner::spawnObject()
{
    const ObjectSpawnerSettings& s = m_spawnerTemplate->settings;
    const world::IObjectTemplate* t = nullptr;
    for (const auto& [team, spawned] : m_templates)
        if (static_cast<int>(team) == m_team)
            t = spawned;
    IObject* made = nullptr;
    if (t != nullptr && spawnerServer != nullptr)
        made = spawnerServer->spawnObject(t, getAbsolutePosition() + m_spawnOffset,
                                          getRotation(getAbsoluteTransformation()));
    int result = -1;
    if (made != nullptr) {
        // Only a positive count is used up. A negative one never reaches the 0 that stops
        // handleFrameUpdate, so it sets no limit.
        if (m_remaining > 0)
            --m_remaining;
        result = static_cast<int>(made->m_id);
        calcSpawnDelay();
        if (world::IPlayerControlObject* side = controlSideOf(made)) {
            side->setObjectSpawnerId(static_cast<int>(m_id));
            side->setTimeToLiveUnused(s.timeToLive);
            if (s.teamOnVehicle)
                side->setTeam(m_team);
            if (s.holdObject) {
                side->setObjectSpawnerHolding(true);
                setCarrierTeam(made);
            }
        }
        if (getHasUseButton() && spawnerServer != nullptr)
            spawnerServer->triggerObjectSpawner(m_id);
    }
    // holdStep clears the hold once an object is let go, so it is set again here for the next one.
    m_hold = s.holdObject;
    return result;
}

// The team is stored in an unsigned char, so it is clamped first: -1 becomes 0 instead of wrapping
// to 255, and 300 becomes 255.
void ObjectSpawner::setCarrierTeam(IObject* held)
{
    world::IPlayerControlObject* carrier = controlSideOf(world::getRootParent(this));
    auto* object = dynamic_cast<world::SimpleObject*>(held);
    if (carrier != nullptr && object != nullptr)
        object->setTeam(static_cast<unsigned char>(std::clamp(carrier->getTeam(), 0, 255)));
}

// The speed is asked for at the held object's own position, not at the carrier's centre; a carrier
// without a physics node gives zero.
Vec3 ObjectSpawner::carrierSpeed(IObject* held)
{
    physics::IPhysicsNode* node = nodeOf(world::getRootParent(this));
    return node != nullptr ? node->getTangentSpeed(held->getAbsolutePosition()) : Vec3(0.0f, 0.0f, 0.0f);
}

// Runs each frame while m_hold is set, putting the newest object back at the spawn point with its
// carrier's speed. An object without a working engine lookup is let go at once, as is a destroyed
// one. The engine may turn either way: a speed of 0.05 still holds, while -0.5 releases.
void ObjectSpawner::holdStep()
{
    IObject* held = objectOf(m_lastSpawned);
    if (held == nullptr)
        return;
    rules::IArmor* armor = nearestArmorOf(held);
    world::ICompositeObject* engine = nullptr;
    getEngineFromChildsAndSiblings(held, engine);
    auto* engineSide = engine != nullptr && nodeOf(engine) != nullptr
                           ? static_cast<physics::IEngine*>(engine->queryInterface(physics::IID_IEngine))
                           : nullptr;
    physics::IPhysicsEngine* engineNode = engineSide != nullptr ? engineSide->getPhysicsEngine() : nullptr;
    // A turning engine, or one that is not a number, lets the object go.
    if ((armor != nullptr && armor->isDestroyed()) || engineNode == nullptr ||
        !(std::fabs(engineNode->getEngineSpeed()) < 0.1f)) {
        m_hold = false;
        releaseHeld(held);
        return;
    }
    const Vec3 speed = carrierSpeed(held);
    if (physics::IPhysicsNode* node = nodeOf(held)) {
        // The speed is set after the reset so that it is what remains on the node.
        node->reset();
        node->setPositionalSpeed(speed);
    }
    Mat4 at = getAbsoluteTransformation();
    // The offset is added along the world's axes, as in spawnObject; turning the spawner does not
    // turn the offset.
    at.setTranslation(getAbsolutePosition() + m_spawnOffset);
    held->setAbsoluteTransformation(at);
    setCarrierTeam(held);
}

void ObjectSpawner::releaseHeld(IObject* held)
{
    const Vec3 speed = carrierSpeed(held);
    if (physics::IPhysicsNode* node = nodeOf(held)) {
        // Awake, and moving on with its carrier.
        node->setSleepiness(0);
        node->setPositionalSpeed(speed);
    }
    // Team 0 takes back the carrier's team that setCarrierTeam gave the object while it was held.
    if (world::IPlayerControlObject* side = controlSideOf(held)) {
        side->setObjectSpawnerHolding(false);
        if (auto* object = dynamic_cast<world::SimpleObject*>(held))
            object->setTeam(0);
    }
}

void ObjectSpawner::setActive(bool active)
{
    m_active = active;
    // -1 is the mark for spawning without a delay, set by reset and by a team change before the
    // game, and it has to survive here. Any other timer starts anew, even when the spawner is
    // switched off.
    if (m_spawnTimer != -1.0f)
        calcSpawnDelay();
}

void ObjectSpawner::setTeam(int team)
{
    m_team = team;
    // Before the game starts, a change of team also becomes the start team and the next spawn
    // needs no delay. During play the current team alone changes, and reset undoes it.
    if (spawnerServer != nullptr && spawnerServer->getGameStatus() == GameStatus::PreGame) {
        m_startTeam = team;
        m_spawnTimer = -1.0f;
    }
}

void ObjectSpawner::setStartTeam(int team)
{
    m_team = team;
    m_startTeam = team;
}

void ObjectSpawner::setOSId(int id)
{
    // Only ids above 0 join a group.
    if (id > 0 && spawnerGroups != nullptr)
        spawnerGroups->addObjectSpawner(id, this);
    m_osId = id;
}

// Starts the round afresh. The objects already made are forgotten, not destroyed, so all slots are
// free at once.
void ObjectSpawner::reset()
{
    const ObjectSpawnerSettings& s = m_spawnerTemplate->settings;
    m_active = true;
    m_lastSpawned = -1;
    m_remaining = s.nrOfObjectToSpawn;
    m_hold = s.holdObject;
    m_team = m_startTeam;
    std::fill(m_slots.begin(), m_slots.end(), -1);
    if (s.spawnDelayAtStart)
        calcSpawnDelay();
    else
        m_spawnTimer = -1.0f;
}

bool ObjectSpawner::getHasUseButton() const
{
    return m_spawnerTemplate->settings.useButtonRadius > 0.0f;
}

float ObjectSpawner::getUseButtonRadius() const
{
    return m_spawnerTemplate->settings.useButtonRadius;
}

void ObjectSpawner::playEffectOnObjectSpawner()
{
    if (m_effect != nullptr && spawnerServer != nullptr)
        spawnerServer->playEffect(getAbsolutePosition(), m_effect, Vec3(0.0f, 1.0f, 0.0f));
}

u32 ObjectSpawner::getHoldObjectId() const
{
    // -1 becomes the largest u32, which stands for nothing held. The result is the same when
    // holding is on but nothing has been spawned.
    return m_hold ? static_cast<u32>(m_lastSpawned) : static_cast<u32>(-1);
}

void ObjectSpawner::setSpawnOffset(const Vec3& offset)
{
    // One component that is not finite rejects the whole vector, and the former offset stays.
    if (std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z))
        m_spawnOffset = offset;
}

bool ObjectSpawner::makeScript(io::IStream* stream)
{
    // The base class's lines come first, and if they fail nothing is added.
    if (!SimpleObject::makeScript(stream))
        return false;
    std::ostringstream out;
    if (m_osId != -1)
        out << "Object.setOSId " << m_osId << '\n';
    // The test reads the current team; the line carries the start team.
    if (m_team != 0)
        out << "Object.setTeam " << static_cast<u32>(m_startTeam) << '\n';
    world::writeAll(stream, out.str());
    return true;
}

// Leaves engine untouched when none is found, so the caller must set it to null first. If A has
// the child B and the sibling C, and C has the child D, the order is A, C, D, B, and the first
// engine met in it wins.
void getEngineFromChildsAndSiblings(world::ICompositeObject* object, world::ICompositeObject*& engine)
{
    // The object, then its later siblings with all below them, then its
    // children: a stack with the child under the sibling keeps that order.
    std::vector<world::ICompositeObject*> pending;
    if (object != nullptr)
        pending.push_back(object);
    while (!pending.empty()) {
        world::ICompositeObject* o = pending.back();
        pending.pop_back();
        if (templateClassOf(o) == physics::CID_EngineTemplate) {
            engine = o;
            return;
        }
        if (world::ICompositeObject* child = o->getChild())
            pending.push_back(child);
        if (o->m_nextSibling != nullptr)
            pending.push_back(o->m_nextSibling);
    }
}

} // namespace kelv::vh::gameobjects
