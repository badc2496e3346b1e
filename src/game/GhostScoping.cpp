/*
 * Decides which replicated objects a client's connection ghosts and how urgent each one is.
 * Collecting state masks gathers the changed objects, merges the records into the ghost tables and
 * marks the scopable list stale. The next connection to scope rebuilds that list together with
 * facts that do not depend on the player, and later connections reuse both. A connection's update
 * resets its ghost states, scores the listed objects against the player's camera and offers those
 * above zero. Between updates, the listener calls add or remove single descriptors, and client
 * confirmations open whole object trees.
 */
#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "game/GameIds.h"
#include "game/GhostScoping.h"
#include "game/IScopedNetworkable.h"
#include "game/VHPlayer.h"
#include "net/INetworkable.h"
#include "net/NetworkManager.h"
#include "world/IPhysicsNode.h"
#include "game/ISetup.h"
#include "world/IRenderView.h"
#include "world/ICameraObject.h"
#include "world/IObjectTemplate.h"
#include "world/player/IPlayerManager.h"
#include "world/Simulation.h"

namespace kelv::vh {

namespace {

using sarn::io::NetworkableDescriptor;
using sarn::world::IObject;

// Scored ghosts are handed over only with a priority above zero, so this negative value cannot be
// taken for a score.
constexpr float c_staticPriority = -1.0f;
// Low beside a scored object: one in view with a base priority of 1 gets at least 1.
constexpr float c_teamMatePriority = 0.03f;
// Both margins widen the setup's view distance. At a distance of 300, a newly added object is
// scored out to 350, while a rescope reaches 320.
constexpr float c_addRangeMargin = 50.0f;
constexpr float c_rescopeRangeMargin = 20.0f;
// The square of speed 40, compared with a squared length so that no root is needed.
constexpr float c_fullSpeedSqr = 1600.0f;
constexpr float c_projectileBonus = 0.3f;
// Stands in for a distance of about zero, which could not be divided by.
constexpr float c_nearest = 0.001f;
// A player without a view of its own looks through the default one.
constexpr float c_defaultFieldOfView = 1.0471976f;
constexpr float c_defaultAspect = 0.75f;

// The world's objects are the one implementation of the replicated view, so
// the frame's walk needs no run-time type check to go back.
IObject* worldObject(sarn::io::IReplicatedObject* object)
{
    // Holds only while IObject is the sole class behind IReplicatedObject; another implementation
    // would make this cast undefined. A null pointer stays null.
    return static_cast<IObject*>(object);
}

// The defaults describe a descriptor without a networkable: no object and priority 0, so it sits
// out and fails the priority test too.
struct Facts {
    IObject* object = nullptr;
    float priority = 0.0f;
    bool active = true;
    int ownerId = -1;
};

// The world object the descriptor replicates; null for none.
IObject* objectOf(const NetworkableDescriptor* descriptor, sarn::io::INetworkable* networkable)
{
    // The networkable's own object face is asked first; the network manager's lookup by id is the
    // fallback when that face is missing or has no owner.
    IObject* object = nullptr;
    if (auto* face = static_cast<sarn::io::INetworkableObject*>(
            networkable->queryInterface(sarn::io::IID_INetworkableObject)))
        object = worldObject(face->getOwner());
    if (object == nullptr && sarn::io::networkManager)
        object = worldObject(sarn::io::networkManager->getObject(descriptor->getId()));
    return object;
}

Facts factsOf(const NetworkableDescriptor* descriptor)
{
    Facts facts;
    sarn::io::INetworkable* networkable = descriptor->getFirstNetworkable();
    if (networkable == nullptr)
        return facts;
    facts.priority = networkable->getBasePriority();
    // A networkable without this interface keeps the defaults: active, with owner -1.
    if (auto* scoped = static_cast<IScopedNetworkable*>(networkable->queryInterface(IID_IScopedNetworkable))) {
        facts.active = scoped->getActive();
        facts.ownerId = scoped->getOwnerId();
    }
    facts.object = objectOf(descriptor, networkable);
    return facts;
}

// The base priority is a multiplier in the score, so an object at 0 could not score and is dropped
// before any connection looks at it.
bool scopedByPriority(const Facts& facts)
{
    return facts.active && facts.priority > 0.0f;
}

sarn::u32 templateClass(const IObject* object)
{
    return object && object->m_template ? object->m_template->getClassID() : 0;
}

// The result is compared with the dot product of the camera's forward axis and the direction to an
// object. The default values give 1.0471976 * 0.5 / 0.75, about 0.698, which admits directions up
// to roughly 46 degrees off the axis. A zero aspect gives 0 instead of a division by zero.
float viewThresholdOf(VHPlayer* player)
{
    const sarn::rend::IRenderView* view = player->getRenderView();
    const float fov = view ? view->getFieldOfView() : c_defaultFieldOfView;
    const float aspect = view ? view->getAspect() : c_defaultAspect;
    return aspect != 0.0f ? fov * 0.5f / aspect : 0.0f;
}

// The player's camera transformation, handed to its view too.
bool cameraView(VHPlayer* player, sarn::Mat4& view)
{
    // False leaves the caller without a usable view, so it must skip scoring for this player.
    sarn::world::ICameraObject* camera = player->getCamera();
    if (camera == nullptr || !camera->getTransformation(0.0f, view))
        return false;
    if (sarn::rend::IRenderView* renderView = player->getRenderView())
        renderView->setTransformation(view);
    return true;
}

// Without a setup the distance is 0 and only the caller's margin is left as range.
float viewDistance()
{
    return gameSetup ? gameSetup->getViewDistance() : 0.0f;
}

// Scopable objects that sit out: gone, or disabled (a kit lying about still counts).
bool sitsOut(const IObject* object)
{
    return object == nullptr ||
           ((object->m_flags & sarn::world::OFDisabled) && templateClass(object) != CID_KitTemplate);
}

bool sitsOut(const Facts& facts) { return sitsOut(facts.object); }

// The frame's walk asks only this of a scopable descriptor.
bool sitsOut(const NetworkableDescriptor* descriptor)
{
    // Leaves out the priority and owner queries that factsOf makes, as this runs for changed
    // scopable descriptors during mask collection.
    sarn::io::INetworkable* networkable = descriptor->getFirstNetworkable();
    return networkable == nullptr || sitsOut(objectOf(descriptor, networkable));
}

// Reduces the facts to plain values that hold for all players, so the per-connection loop does no
// interface queries. Without an object, present stays false and the score is 0.
GhostScoping::ScopeFacts scopeFactsOf(const Facts& facts)
{
    GhostScoping::ScopeFacts scope;
    if (facts.object == nullptr)
        return scope;
    scope.present = true;
    scope.priority = facts.priority;
    scope.ownerId = facts.ownerId;
    // Measured at the root of the object's tree, so a part attached to something larger is ranged
    // by the whole.
    scope.position = sarn::world::getRootParent(facts.object)->getAbsolutePosition();
    // Grows with the square of the speed and is capped at 1: speed 20 gives 400 / 1600 = 0.25,
    // speed 40 and above give 1.
    if (const sarn::physics::IPhysicsNode* node = facts.object->m_physicsNode)
        scope.speedTerm = std::min(1.0f, node->getPositionalSpeed().lengthSqr() / c_fullSpeedSqr);
    scope.typeTerm = templateClass(facts.object) == sarn::world::CID_ProjectileTemplate ? c_projectileBonus : 0.0f;
    return scope;
}

// Adds the view, distance, speed and type terms and scales the sum by the base priority. With
// range 320, an object 80 away, in view, moving at 20 and of base priority 1 scores (1 + 0.75 +
// 0.25 + 0) * 1 = 2. Zero means out of scope.
float priorityFrom(const GhostScoping::ScopeFacts& facts, int playerId, float viewThreshold, const sarn::Mat4& view,
                   float range, float rangeSquared)
{
    // The player's own objects travel in the control-object block.
    if (!facts.present || facts.ownerId == playerId)
        return 0.0f;
    const sarn::Vec3 camera = view.getRow(3);
    const sarn::Vec3 forward = view.getRow(2);
    // Runs before the root is taken, and keeps the distance term below from going negative. An
    // object exactly at the range stays in, with a distance term of about 0.
    if (rangeSquared < sarn::distanceSqr(facts.position, camera))
        return 0.0f;
    const sarn::Vec3 d = facts.position - camera;
    float dist = d.length();
    if (dist < 1.1920929e-7f)
        dist = c_nearest;
    const sarn::Vec3 direction = d * (1.0f / dist);
    const float viewTerm = sarn::dot(direction, forward) >= viewThreshold ? 1.0f : 0.0f;
    const float distanceTerm = range != 0.0f ? 1.0f - dist / range : 0.0f;
    return (viewTerm + distanceTerm + facts.speedTerm + facts.typeTerm) * facts.priority;
}

} // namespace

// Needs a live network manager, which collectStateMasks checks before calling. True does not mean
// a record was added, only that the masks could be read.
bool GhostScoping::gatherStateMask(const NetworkableDescriptor* descriptor)
{
    StateMaskRecord record{descriptor, {}};
    const std::size_t properties = descriptor->getPropertyCount();
    // The mask has room for a fixed number of properties, so this must be tested before
    // updateStateMask fills it. The warning set's insert succeeds once per id, which keeps the log
    // to one line each.
    if (properties > static_cast<std::size_t>(sarn::io::NetworkableStateMask::c_maskCount)) {
        // Content can make such an object: it is left out, with one word.
        if (m_stateMaskWarnings.insert(descriptor->getId()).second)
            sarn::Debug(sarn::c_DTWarning) << "To many statemasks " << descriptor->getId();
        return false;
    }
    sarn::io::networkManager->updateStateMask(descriptor, &record.mask);
    record.mask.count = static_cast<std::uint32_t>(properties);
    // One nonzero word is enough to keep the record. An all-zero mask is dropped, so the
    // connections merge only real changes.
    for (std::uint32_t word : record.mask.masks)
        if (word != 0) {
            m_stateMasks.push_back(record);
            return true;
        }
    return true;
}

void GhostScoping::collectStateMasks()
{
    // Without a connection the masks stay pending in the objects.
    if (m_clients.empty() || sarn::io::networkManager == nullptr)
        return;
    m_stateMasks.clear();
    // Only what may have changed is asked; the rest has no bit to give.
    sarn::io::NetworkManager& network = *sarn::io::networkManager;
    // Taken only after the early return above, so changes are not consumed while there is nobody
    // to receive them.
    const std::vector<NetworkableDescriptor*>& changed = network.takeChanged();
    // Each networkable and what it reads are cache misses: they are asked
    // for ahead, the networkable first and then through it.
    constexpr std::size_t c_objectAhead = 8, c_stateAhead = 4;
    // The two distances work as stages: entry 12 has its networkable prefetched at i = 4, its
    // state prefetched through that at i = 8, and is gathered at i = 12. The bounds tests skip the
    // prefetch near the end.
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (i + c_objectAhead < changed.size())
            __builtin_prefetch(changed[i + c_objectAhead]->getFirstNetworkable());
        if (i + c_stateAhead < changed.size())
            if (const sarn::io::INetworkable* next = changed[i + c_stateAhead]->getFirstNetworkable())
                next->prefetchStateMask();
        NetworkableDescriptor* descriptor = changed[i];
        const std::uint16_t id = descriptor->getId();
        // Static objects are gathered whatever their state; scopable ones only while their object
        // exists and does not sit out.
        if (network.isStatic(id) || (network.isScopable(id) && !sitsOut(descriptor)))
            gatherStateMask(descriptor);
    }
    // The scopable list is made again when a connection next scopes.
    m_scopableGhostsStale = true;
    // Every connection and its ghosts are a miss in the cache each: they are
    // asked for in sweeps ahead of the merges, which run in the same order.
    m_mergeConnections.clear();
    // The raw pointers serve this merge only; both vectors are refilled on the next one, so
    // clients may leave in between. The order is that of the map, by ascending id.
    for (auto& [id, connection] : m_clients) {
        __builtin_prefetch(connection.get());
        m_mergeConnections.push_back(connection.get());
    }
    m_mergeGhosts.clear();
    for (IClientConnection* connection : m_mergeConnections)
        if (IConnectionGhosts* g = connection->getGhosts()) {
            __builtin_prefetch(g);
            m_mergeGhosts.push_back(g);
        }
    for (IConnectionGhosts* g : m_mergeGhosts)
        g->updateStateMasks(m_stateMasks);
}

// Rebuilds lazily, so the first caller after a collection pays for the walk. The reference is to a
// member whose contents change at the next rebuild.
const std::vector<NetworkableDescriptor*>& GhostScoping::getScopableGhosts()
{
    // Without a network manager the old list is returned and the stale mark stays set, so the
    // rebuild happens once a manager is there.
    if (!m_scopableGhostsStale || sarn::io::networkManager == nullptr)
        return m_scopableGhosts;
    m_scopableGhostsStale = false;
    m_scopableGhosts.clear();
    m_scopableFacts.clear();
    constexpr auto c_maskCount = static_cast<std::size_t>(sarn::io::NetworkableStateMask::c_maskCount);
    for (const auto& [id, descriptor] : sarn::io::networkManager->getScopableDescriptors()) {
        const Facts facts = factsOf(descriptor);
        // The property limit matches the one in gatherStateMask, so an object whose masks cannot
        // be gathered is not offered from this list.
        if (!sitsOut(facts) && descriptor->getPropertyCount() <= c_maskCount && scopedByPriority(facts)) {
            // Both vectors must grow together: getRelevantObjects pairs a descriptor with its
            // facts by index alone.
            m_scopableGhosts.push_back(descriptor);
            m_scopableFacts.push_back(scopeFactsOf(facts));
        }
    }
    return m_scopableGhosts;
}

// Does not ask whether the connection is in game, unlike addStaticGhost, which skips those that
// are not.
void GhostScoping::addStaticGhosts(IClientConnection* connection)
{
    IConnectionGhosts* ghosts = connection ? connection->getGhosts() : nullptr;
    if (ghosts == nullptr || sarn::io::networkManager == nullptr)
        return;
    for (const auto& [id, descriptor] : sarn::io::networkManager->getStaticDescriptors())
        ghosts->ghostObject(descriptor, c_staticPriority, false);
}

void GhostScoping::addStaticGhost(NetworkableDescriptor* descriptor)
{
    for (auto& [id, connection] : m_clients)
        if (IConnectionGhosts* ghosts = connection->getGhosts(); ghosts && connection->getInGame())
            ghosts->ghostObject(descriptor, c_staticPriority, false);
}

// Reaches connections that are not in game as well, since addStaticGhosts may already have filled
// their tables.
void GhostScoping::removeGhost(NetworkableDescriptor* descriptor)
{
    for (auto& [id, connection] : m_clients)
        if (IConnectionGhosts* ghosts = connection->getGhosts())
            ghosts->removeGhostObject(descriptor);
}

// Scores the new descriptor at once for the players in game, without waiting for their next
// rescope. The facts are read afresh, as the cached list may not hold it yet.
void GhostScoping::addScopableGhost(NetworkableDescriptor* descriptor)
{
    const float range = viewDistance() + c_addRangeMargin;
    for (auto& [id, connection] : m_clients) {
        VHPlayer* player = connection->getPlayer();
        IConnectionGhosts* ghosts = connection->getGhosts();
        sarn::Mat4 view;
        if (!connection->getInGame() || player == nullptr || ghosts == nullptr || !cameraView(player, view))
            continue;
        const float priority =
            calculateObjectPriority(descriptor, viewThresholdOf(player), player, view, range, range * range);
        if (priority > 0.0f)
            ghosts->ghostObject(descriptor, priority, false);
    }
}

void GhostScoping::updateGhostManager(IClientConnection* connection)
{
    IConnectionGhosts* ghosts = connection ? connection->getGhosts() : nullptr;
    if (m_netServer == nullptr || ghosts == nullptr)
        return;
    // Happens even when the player has no camera view; in that case no object is offered
    // afterwards.
    ghosts->resetGhostStates();
    sarn::Mat4 view;
    if (VHPlayer* player = connection->getPlayer(); player && cameraView(player, view))
        getRelevantObjects(connection, view, viewDistance() + c_rescopeRangeMargin);
}

// Works in two passes: the cached scopable list scored by view and range, then certain players'
// vehicles regardless of either. True means the connection could be scoped, not that anything was
// offered.
bool GhostScoping::getRelevantObjects(IClientConnection* connection, const sarn::Mat4& view, float range)
{
    VHPlayer* player = connection->getPlayer();
    IConnectionGhosts* ghosts = connection->getGhosts();
    if (player == nullptr || ghosts == nullptr)
        return false;
    const float threshold = viewThresholdOf(player);
    const float rangeSquared = range * range;
    const std::vector<NetworkableDescriptor*>& scopable = getScopableGhosts();
    for (std::size_t i = 0; i < scopable.size(); ++i) {
        const float priority =
            priorityFrom(m_scopableFacts[i], player->getId(), threshold, view, range, rangeSquared);
        if (priority > 0.0f)
            ghosts->ghostObject(scopable[i], priority, false);
    }
    // Team mates and enemy flag carriers are always in scope.
    if (sarn::world::playerManager == nullptr || sarn::io::networkManager == nullptr)
        return true;
    for (sarn::world::IPlayer* p : sarn::world::playerManager->getPlayers()) {
        VHPlayer* other = getVHPlayer(p);
        if (other == nullptr || !other->m_isAlive || other == player ||
            (other->getTeam() != player->getTeam() && !other->m_hasFlag))
            continue;
        IObject* vehicle = other->getVehicle();
        if (vehicle == nullptr || vehicle->m_networkable == nullptr)
            continue;
        NetworkableDescriptor* descriptor =
            sarn::io::networkManager->getDescriptor(vehicle->m_networkable->getNetworkableId());
        // Range and view are ignored here, but the vehicle must still be active with a positive
        // base priority. One that the first pass already offered is offered again, with the fixed
        // priority and the last argument true.
        if (descriptor && scopedByPriority(factsOf(descriptor)))
            ghosts->ghostObject(descriptor, c_teamMatePriority, true);
    }
    return true;
}

float GhostScoping::calculateObjectPriority(NetworkableDescriptor* descriptor, float viewThreshold, VHPlayer* player,
                                          const sarn::Mat4& view, float range, float rangeSquared)
{
    return priorityFrom(scopeFactsOf(factsOf(descriptor)), player->getId(), viewThreshold, view, range, rangeSquared);
}

bool GhostScoping::updatePlayerControlObject(IClientConnection* connection)
{
    VHPlayer* player = connection ? connection->getPlayer() : nullptr;
    IConnectionGhosts* ghosts = connection ? connection->getGhosts() : nullptr;
    // Nothing is sent before the simulation's first tick.
    if (player == nullptr || ghosts == nullptr || m_simulation.getTick() < 1)
        return false;
    return ghosts->updatePlayerControlObject(player, static_cast<int>(m_simulation.getTick()));
}

void GhostScoping::updateGhostable(IClientConnection* connection, IObject* object, bool add)
{
    IConnectionGhosts* ghosts = connection ? connection->getGhosts() : nullptr;
    if (ghosts == nullptr || object == nullptr)
        return;
    // Depth first over the tree; an explicit stack, as content trees can be deep.
    std::vector<IObject*> pending{object};
    while (!pending.empty()) {
        IObject* o = pending.back();
        pending.pop_back();
        // Id 0 counts as having no network identity. Such a node is passed over, but its children
        // are still visited.
        if (o->m_networkable && o->m_networkable->getNetworkableId() != 0) {
            const std::uint16_t id = o->m_networkable->getNetworkableId();
            add ? ghosts->addGhostable(id) : ghosts->removeGhostable(id);
        }
        std::vector<IObject*> children;
        for (auto* child = static_cast<IObject*>(o->getChild()); child; child = child->m_nextSibling)
            children.push_back(child);
        // Pushed in reverse so that the first child is popped first: children A, B, C go on as C,
        // B, A and are visited as A, B, C.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

void GhostScoping::confirmGhost(int connectionId, unsigned int networkId)
{
    IClientConnection* connection = findClient(m_clients, connectionId);
    // Checked before the cast to 16 bits, which would wrap: 65537 would otherwise name object 1.
    if (connection == nullptr || sarn::io::networkManager == nullptr || networkId > 0xFFFFu)
        return;
    // The confirmation may arrive after the object is gone; the lookup's null then ends it
    // quietly. Otherwise the object's whole tree becomes ghostable for this client.
    if (IObject* object = worldObject(sarn::io::networkManager->getObject(static_cast<std::uint16_t>(networkId))))
        updateGhostable(connection, object, true);
}

void GhostScoping::confirmReset(int connectionId)
{
    // An id without a connection is ignored, as the client may have left before its confirmation
    // was handled.
    if (IClientConnection* connection = findClient(m_clients, connectionId))
        connection->setGhosting(true);
}

} // namespace kelv::vh
