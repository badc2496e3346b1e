/*
 * Answers the AI's questions about one world object, one aspect at a time: portals for cover,
 * physics and bounds, movement, occupancy, weapons and camera limits. The plug-ins reach the world
 * object through their AI object and read it when asked, so a missing object, node or interface
 * gives a neutral value such as null, false, 0 or -1. Their init methods prepare the shared
 * template data and what is kept per object, and createInformationPlugIn makes the matching part
 * of a side's record, live or remembered where the aspect tells them apart. The armament plug-in
 * also writes the battle strengths of the unit plug-in, so those values follow its init and
 * update.
 */
#include "ai/knowledge/AIObjectPlugIns.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "ai/core/IAIPathfinding.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/ObjectTrees.h"
#include "ai/knowledge/TemplateFaces.h"
#include "ai/knowledge/Weapon.h"
#include "ai/pathfinding/PathfindingDiagnostics.h"
#include "base/Debug.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/IActiveCamera.h"
#include "gameobjects/IVHEntryPoints.h"
#include "physics/IEngine.h"
#include "physics/PhysicsIds.h"
#include "world/IArmor.h"
#include "world/ICameraObject.h"
#include "world/IEntryPointTemplate.h"
#include "world/IGeometry.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"
#include "world/IPlayerControlObject.h"
#include "world/IVHSoldier.h"
#include "world/ObjectUtils.h"

namespace kelv::vh::ai {

namespace {

using sarn::world::IObject;

template <class Made, class... Args>
InformationPlugIn* makeInformationPlugIn(Args... args)
{
    InformationPlugIn* made = new Made(args...);
    if (made == nullptr)
        allocationFailed();
    return made;
}

rules::IArmor* armourOf(IObject* o)
{
    return o ? static_cast<rules::IArmor*>(o->queryComponent(rules::IID_IArmor, rules::IID_IArmor)) : nullptr;
}

// Gives 0 when there is no object or no template, so callers can compare class ids without a null
// check of their own.
sarn::u32 templateClass(const IObject* o) { return o && o->m_template ? o->m_template->getClassID() : 0u; }

bool isSoldier(const IObject* o) { return templateClass(o) == sarn::world::CID_VHSoldierTemplate; }

IAIPathfinding* pathfinding() { return IAIPathfinding::instance; }

// Compares bits, not values: 0.0 and -0.0 count as different and a NaN equals itself. Equal here
// means that copying one over the other would change nothing.
bool sameBits(const sarn::Pos3& a, const sarn::Pos3& b)
{
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

// Tests x and z only; height plays no part. Without a pathfinder every position counts as valid.
bool validOnMap(int vehicle, const sarn::Pos3& p)
{
    IAIPathfinding* paths = pathfinding();
    return paths == nullptr || paths->isValidPosition(vehicle, sarn::Vec2(p.x, p.z));
}

// Null when there is no position to control or when it has no cameras. An object that offers
// IActiveCamera answers for itself; the list of cameras is used only for the others.
sarn::world::ICameraObject* activeCameraOf(sarn::world::IPlayerControlObject* pco)
{
    if (pco == nullptr)
        return nullptr;
    // A soldier looks through its first camera, as any other position does.
    if (auto* vehicle = static_cast<gameobjects::IActiveCamera*>(pco->queryInterface(gameobjects::IID_IActiveCamera)))
        return vehicle->getActiveCamera();
    const auto& cameras = pco->getCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

} // namespace

// Null while the AI object has no world object, so the callers below test the result before they
// use it.
IObject* AIObjectPlugIn::worldObject() const { return m_object ? m_object->getObject() : nullptr; }

// ---- cover ---------------------------------------------------------------------------------

InformationPlugIn* AIObjectCover::createInformationPlugIn(unsigned handle, bool)
{
    // The handle is resolved first, because the new plug-in is built on the record itself. A
    // handle with no record behind it gives null, here and in the other plug-ins' versions of this
    // method. Cover ignores the live or remembered flag and makes one kind for both.
    Information* owner = resolveInformation(handle);
    if (owner == nullptr)
        return nullptr;
    return makeInformationPlugIn<IPICover>(owner, m_object);
}

void AIObjectCover::init()
{
    // The template keeps the flag, so objects that share a template do not repeat the work once it
    // is set.
    if (!m_template->m_initialised)
        m_template->initFromObject(m_object);
}

// Asks the mesh anew on each call. No object, no mesh and a negative count all come out as 0,
// which the range checks of the other portal methods rely on.
unsigned AIObjectCover::getPortalCount()
{
    sarn::geom::IPortalMesh* mesh = worldObject() ? sarn::world::getPortalMesh(worldObject(), nullptr) : nullptr;
    const int n = mesh ? mesh->getPortalCount() : 0;
    return n > 0 ? static_cast<unsigned>(n) : 0u;
}

unsigned AIObjectCover::getPortalVertexCount(unsigned portal)
{
    // The range check also stands in for a null check: without a mesh the count is 0 and every
    // index is refused, so the mesh can be used below without another test.
    if (portal >= getPortalCount())
        return 0;
    return sarn::world::getPortalMesh(worldObject(), nullptr)->getPortalVertexCount(portal);
}

const sarn::Vec3& AIObjectCover::getPortalVertex(unsigned portal, unsigned vertex)
{
    // The result is a reference, so a refused index needs an object that outlives the call. An
    // unknown portal has 0 vertices and therefore ends here too.
    static const sarn::Vec3 none;
    if (vertex >= getPortalVertexCount(portal))
        return none;
    return sarn::world::getPortalMesh(worldObject(), nullptr)->getPortalVertex(portal, vertex);
}

void AIObjectCover::getPortal(unsigned portal, std::vector<sarn::Vec3>& out)
{
    if (portal >= getPortalCount()) {
        // A refused portal empties the list, so that the caller does not go on with the vertices
        // of an earlier one.
        out.clear();
        return;
    }
    sarn::world::getPortalMesh(worldObject(), nullptr)->getPortal(portal, out);
}

namespace {

// Picks entry i from one of the lists in the template's portal info, the list being named by a
// member pointer. Missing info or an index past the end gives a static default of T, for instance
// 0 for a float. The reference points into the template's list, so it must not be kept across a
// change of that list.
template <class T>
const T& entryOf(const std::unique_ptr<AITemplateCover::PortalInfo>& info, std::vector<T> AITemplateCover::PortalInfo::*list,
                 unsigned i)
{
    static const T none{};
    if (!info || i >= ((*info).*list).size())
        return none;
    return ((*info).*list)[i];
}

} // namespace

const sarn::Vec3& AIObjectCover::getPortalNormal(unsigned portal) const
{
    return entryOf(m_template->m_portalInfo, &AITemplateCover::PortalInfo::m_normals, portal);
}

const sarn::Vec3& AIObjectCover::getPortalCenter(unsigned portal) const
{
    return entryOf(m_template->m_portalInfo, &AITemplateCover::PortalInfo::m_centers, portal);
}

float AIObjectCover::getPortalXZExtentR(unsigned portal) const
{
    return entryOf(m_template->m_portalInfo, &AITemplateCover::PortalInfo::m_xzExtentR, portal);
}

float AIObjectCover::getPortalXZExtentL(unsigned portal) const
{
    return entryOf(m_template->m_portalInfo, &AITemplateCover::PortalInfo::m_xzExtentL, portal);
}

// ---- physical ------------------------------------------------------------------------------

AIObjectPhysical::~AIObjectPhysical()
{
    // A sleeping body is woken when its plug-in goes. Passing the object's own side satisfies the
    // side check in enablePhysics, and an object without a physics node ends there with false. The
    // AI object must still be usable at this point, since both calls go through it.
    if (!hasPhysicsEnabled())
        enablePhysics(m_object->getSide());
}

InformationPlugIn* AIObjectPhysical::createInformationPlugIn(unsigned handle, bool real)
{
    Information* owner = resolveInformation(handle);
    if (owner == nullptr)
        return nullptr;
    // The live record and the remembered one get different classes, so the flag must match the
    // record behind the handle.
    if (real)
        return makeInformationPlugIn<IPIPhysicalReal>(owner, m_object);
    return makeInformationPlugIn<IPIPhysicalKnown>(owner, m_object);
}

void AIObjectPhysical::init()
{
    if (!m_template->m_initialised)
        m_template->initFromObject(m_object);
}

// Only the side that owns the object may do this. False means that nothing was changed: wrong
// side, no world object or no physics node.
bool AIObjectPhysical::disablePhysics(int side)
{
    IObject* o = worldObject();
    if (side != m_object->getSide() || o == nullptr || o->m_physicsNode == nullptr)
        return false;
    o->m_physicsNode->setSleepiness(-1);
    return true;
}

bool AIObjectPhysical::enablePhysics(int side)
{
    IObject* o = worldObject();
    if (side != m_object->getSide() || o == nullptr || o->m_physicsNode == nullptr)
        return false;
    o->m_physicsNode->setIsAwake();
    return true;
}

bool AIObjectPhysical::hasPhysicsEnabled()
{
    IObject* o = worldObject();
    return o && o->m_physicsNode && !o->m_physicsNode->isSleeping();
}

bool AIObjectPhysical::isTouchingLand(sarn::Vec3& normal)
{
    IObject* o = worldObject();
    // While the body is awake the response physics decides, and only this path can fill in the
    // normal. The normal is left alone in the cases below.
    if (hasPhysicsEnabled())
        return o->m_responsePhysics && o->m_responsePhysics->getIsIntersectingTerrain(normal);
    auto* mobile = dynamic_cast<AIObjectMobile*>(m_object->getAIPlugIn(AIOFMobile));
    // With the body asleep and no mobile plug-in there is no vehicle number to ask the map about,
    // so the object is taken to rest on land.
    if (mobile == nullptr)
        return true;
    // Land is read here as a place the map refuses to this vehicle. Without a pathfinder every
    // place is valid, so the answer is then false.
    return !validOnMap(mobile->getTemplate()->m_vehicleNumber, m_object->getPosition());
}

// Counts only the points above the critical limit: 100 hit points with critical damage at 10 give
// 90. The result is negative once the hit points fall below that limit, and 0 for an object
// without armour.
float AIObjectPhysical::getHealth()
{
    rules::IArmor* armour = armourOf(worldObject());
    return armour ? armour->getHitPoints() - armour->getCriticalDamage() : 0.0f;
}

const sarn::LocalBoundingBox& AIObjectPhysical::getLocalBoundingBox()
{
    // Taken from the first geometry found; without one the plug-in's own empty-handed box is
    // returned, so the reference stays valid either way.
    sarn::geom::IGeometry* g = firstGeometry(worldObject());
    return g ? g->getBoundingBox() : m_noBox;
}

sarn::Vec3 AIObjectPhysical::getSphereLocalOffset()
{
    const sarn::LocalBoundingBox& b = getLocalBoundingBox();
    return (b.m_min + b.m_max) * 0.5f;
}

float AIObjectPhysical::getSmallestRadius()
{
    // Half the diagonal, the radius about the box's centre.
    const sarn::LocalBoundingBox& b = getLocalBoundingBox();
    return (b.m_max - b.m_min).length() * 0.5f;
}

// Covers the box seen from above with a row of circles along its longer side, appends their local
// centres to out without clearing it, and returns the radius they share. A box 2 wide and 7 deep
// has a ratio of 3.5, so it gets 3 circles, with a step of 7 / 4 = 1.75 and centres 1.75, 3.5 and
// 5.25 from the near end.
float AIObjectPhysical::getSubSpheres2d(std::vector<sarn::Pos2>& out)
{
    const sarn::LocalBoundingBox& b = getLocalBoundingBox();
    const float depth = b.m_max.z - b.m_min.z;
    const float width = b.m_max.x - b.m_min.x;
    // Counts of circles are bounded, so that no box asks for more.
    constexpr float c_maxCircles = 4096.0f;
    // The test for zero keeps the division below defined. A flat box falls through to the single
    // circle at the end.
    if (depth > width && width != 0.0f) {
        const float ratio = std::min(depth / width, c_maxCircles);
        const int count = static_cast<int>(ratio);
        if (count > 1) {
            // One step more than there are circles leaves the same gap at both ends as between the
            // centres.
            const float step = depth / static_cast<float>(count + 1);
            for (int k = 1; k <= count; ++k)
                out.emplace_back(b.m_min.x + width * 0.5f, b.m_min.z + static_cast<float>(k) * step);
            return step;
        }
    } else if (depth < width && depth != 0.0f) {
        // The same for a box that is wider than deep, with the row running along x.
        const float ratio = std::min(width / depth, c_maxCircles);
        const int count = static_cast<int>(ratio);
        if (count > 1) {
            const float step = width / static_cast<float>(count + 1);
            for (int k = 1; k <= count; ++k)
                out.emplace_back(b.m_min.x + static_cast<float>(k) * step, b.m_min.z + depth * 0.5f);
            return step;
        }
    }
    // Square boxes, flat ones and those with a ratio below 2, such as 3 by 2, get one circle about
    // the centre. Its radius is half the full diagonal, height included.
    const sarn::Vec3 c = getSphereLocalOffset();
    out.emplace_back(c.x, c.z);
    return getSmallestRadius();
}

sarn::BoundingBox* AIObjectPhysical::getCurrentBoundingBox()
{
    IObject* o = worldObject();
    return getBoundingBox(o ? o->getAbsoluteTransformation() : sarn::Mat4());
}

// The box is newly allocated on each call and not kept here, so it is the caller's to delete. The
// transform is applied to the local box, so m decides the space of the result.
sarn::BoundingBox* AIObjectPhysical::getBoundingBox(const sarn::Mat4& m)
{
    auto* box = new sarn::BoundingBox;
    box->initWithLocalBoundingBox(getLocalBoundingBox());
    box->transform(m);
    return box;
}

int AIObjectPhysical::getMaterial()
{
    const sarn::world::ISimpleObjectTemplate* simple = simpleTemplateOf(worldObject());
    return simple ? simple->getMaterial() : -1;
}

// ---- mobile --------------------------------------------------------------------------------

AIObjectMobile::AIObjectMobile(AIObject* object, AITemplateMobile* t)
    : AIObjectPlugIn(object), m_template(shareOf(t)), m_portalCallback(*this)
{
}

AIObjectMobile::~AIObjectMobile()
{
    // The portal manager was given the address of a member of this plug-in, so the subscription
    // has to end with it. The world object is the key to that subscription and must therefore
    // still be set on the AI object.
    if (m_subscribed && sarn::world::portalManager && worldObject())
        for (auto type : {sarn::world::PETEnterSector, sarn::world::PETLeaveSector})
            sarn::world::portalManager->unSubscribePortalPassingObjectEvents(type, worldObject(), &m_portalCallback);
}

InformationPlugIn* AIObjectMobile::createInformationPlugIn(unsigned handle, bool real)
{
    Information* owner = resolveInformation(handle);
    if (owner == nullptr)
        return nullptr;
    if (real)
        return makeInformationPlugIn<IPIMobileReal>(owner);
    return makeInformationPlugIn<IPIMobileKnown>(owner);
}

void AIObjectMobile::init()
{
    IObject* o = worldObject();
    if (o == nullptr)
        return;
    // The flag keeps a repeated init from subscribing twice. Only objects that can pass portals
    // are subscribed.
    if (!m_subscribed && sarn::world::portalManager &&
        o->queryComponent(sarn::world::IID_IPortalPassing, sarn::world::IID_IPortalPassing)) {
        for (auto type : {sarn::world::PETEnterSector, sarn::world::PETLeaveSector})
            sarn::world::portalManager->subscribePortalPassingObjectEvents(type, o, &m_portalCallback);
        m_subscribed = true;
    }
    IAIPathfinding* paths = pathfinding();
    if (paths && paths->isVehicleUsed(m_template->m_vehicleNumber)) {
        // The position is stored even when the map refuses it; m_hasValidPosition alone tells
        // whether it may be used.
        m_validPosition = m_object->getPosition();
        m_hasValidPosition = validOnMap(m_template->m_vehicleNumber, m_validPosition);
    }
    // A search that finds nothing leaves an engine found by an earlier init in place.
    if (IObject* engine = getEngineFromChildsAndSiblings(o))
        m_engine = engine;
}

// Keeps the id of the portal last entered through, and -1 once the sector has been left. Other
// event types change nothing and only give a warning.
void AIObjectMobile::portalEvent(const sarn::world::PortalEvent& event)
{
    switch (event.getType()) {
    case sarn::world::PETEnterSector:
        m_lastPassedPortal = static_cast<int>(event.getPortalId());
        break;
    case sarn::world::PETLeaveSector:
        m_lastPassedPortal = -1;
        break;
    default:
        sarn::Debug(sarn::c_DTWarning) << "Unwanted event sent to callback";
    }
}

void AIObjectMobile::positionChanged()
{
    const sarn::Pos3 p = m_object->getPosition();
    // Still at the kept position: the map's answer could only write it again.
    if (m_hasValidPosition && sameBits(p, m_validPosition))
        return;
    // A refused position is dropped, so the plug-in goes on holding the last place where the
    // vehicle was valid.
    if (validOnMap(m_template->m_vehicleNumber, p)) {
        m_validPosition = p;
        m_hasValidPosition = true;
    }
}

// Takes the caller's word for the position; the map is not asked.
void AIObjectMobile::setValidPosition(const sarn::Pos3& p)
{
    m_validPosition = p;
    m_hasValidPosition = true;
}

bool AIObjectMobile::getValidPosition(sarn::Pos3& out) const
{
    // When there is no valid position, out keeps whatever the caller had in it.
    if (!m_hasValidPosition)
        return false;
    out = m_validPosition;
    return true;
}

const sarn::Vec3& AIObjectMobile::getSpeed()
{
    static const sarn::Vec3 none;
    IObject* o = worldObject();
    return o && o->m_physicsNode ? o->m_physicsNode->getPositionalSpeed() : none;
}

const sarn::Vec3& AIObjectMobile::getRotationalSpeed()
{
    static const sarn::Vec3 none;
    IObject* o = worldObject();
    return o && o->m_physicsNode ? o->m_physicsNode->getRotationalSpeed() : none;
}

float AIObjectMobile::getSoundSphereRadius()
{
    const float v = getSpeed().length();
    const float top = m_template->m_maxSpeed;
    // A top speed that is no speed makes no noise of its own.
    if (!(top > 0.0f))
        return m_template->m_soundSphereRadiusMin;
    if (v >= top)
        return m_template->m_soundSphereRadiusMax;
    // Below top speed the radius runs in a straight line from the minimum to the maximum. With a
    // top speed of 20, radii of 10 and 50 and a speed of 5, t is 0.25 and the radius 0.25 * 50 +
    // 0.75 * 10 = 20.
    const float t = v / top;
    return t * m_template->m_soundSphereRadiusMax + (1.0f - t) * m_template->m_soundSphereRadiusMin;
}

IAIObject* AIObjectMobile::getSector()
{
    IObject* o = worldObject();
    auto* passing = o ? static_cast<sarn::world::IPortalPassing*>(
                            o->queryComponent(sarn::world::IID_IPortalPassing, sarn::world::IID_IPortalPassing))
                      : nullptr;
    IObject* sector = passing ? passing->getSector() : nullptr;
    return AIObject::of(sector);
}

float AIObjectMobile::getEngineHeat()
{
    auto* engine =
        m_engine ? static_cast<sarn::physics::IEngine*>(m_engine->queryInterface(sarn::physics::IID_IEngine)) : nullptr;
    return engine ? engine->getHeat() : 0.0f;
}

// Searches level by level, so an engine nearer to the root wins over a deeper one. The root itself
// is not tested. Null when no engine is found.
IObject* getEngineFromChildsAndSiblings(IObject* root)
{
    std::deque<IObject*> pending;
    for (IObject* c = root ? root->getChild() : nullptr; c != nullptr; c = c->m_nextSibling)
        pending.push_back(c);
    while (!pending.empty()) {
        IObject* o = pending.front();
        pending.pop_front();
        const sarn::u32 kind = templateClass(o);
        if (kind == sarn::physics::CID_EngineTemplate)
            return o;
        // Effect bundles and soldiers are passed over with all that hangs below them, so nothing a
        // seated soldier carries is taken for the vehicle's engine.
        if (kind == sarn::world::CID_EffectBundleTemplate || kind == sarn::world::CID_VHSoldierTemplate)
            continue;
        for (IObject* c = o->getChild(); c != nullptr; c = c->m_nextSibling)
            pending.push_back(c);
    }
    return nullptr;
}

// ---- unit ------------------------------------------------------------------------------------

InformationPlugIn* AIObjectUnit::createInformationPlugIn(unsigned handle, bool)
{
    Information* owner = resolveInformation(handle);
    if (owner == nullptr)
        return nullptr;
    return makeInformationPlugIn<IPIUnit>(owner, m_object);
}

void AIObjectUnit::init()
{
    IObject* o = worldObject();
    if (!m_template->m_traversed)
        m_template->initFromObject(o);
    // A soldier's strategic strengths come from the kit it carries, found by its id among the
    // registered objects. The soldier's own AI template serves when the kit's AI template is not
    // known.
    if (isSoldier(o)) {
        auto* soldier = static_cast<gameobjects::IVHSoldier*>(o->queryInterface(gameobjects::IID_IVHSoldier));
        IObject* kit = nullptr;
        if (soldier && sarn::world::objectManager) {
            const auto& all = sarn::world::objectManager->getAllRegisteredObjects();
            const auto it = all.find(static_cast<sarn::u32>(soldier->getKitId()));
            kit = it == all.end() ? nullptr : it->second;
        }
        // Without a usable kit the strengths stay as they were, so a later init can still set
        // them.
        if (kit == nullptr || templateClass(kit) != sarn::world::CID_SimpleObjectTemplate)
            return;
        const sarn::world::ISimpleObjectTemplate* kitTemplate = simpleTemplateOf(kit);
        KitTemplate* described = kitTemplate && kitTemplateLookup
                                     ? kitTemplateLookup->getTemplate(kitTemplate->getAITemplate())
                                     : nullptr;
        m_strategicStrengths = described ? described->m_strategicStrengths : m_template->m_strategicStrengths;
        return;
    }
    m_strategicStrengths = m_template->m_strategicStrengths;
}

sarn::world::IPlayerControlObject* AIObjectUnit::playerControlObject()
{
    return AIObject::playerControlObjectAbove(worldObject());
}

bool AIObjectUnit::isOccupied()
{
    sarn::world::IPlayerControlObject* pco = playerControlObject();
    return pco && pco->isOccupied();
}

IAIObject* AIObjectUnit::getOccupier()
{
    sarn::world::IPlayerControlObject* pco = playerControlObject();
    return pco && pco->isOccupied() ? AIObject::of(pco->getOccupingObject()) : nullptr;
}

IAIObject* AIObjectUnit::getOccupiedObject()
{
    IObject* o = worldObject();
    if (!isSoldier(o))
        return nullptr;
    // The search begins at the parent, because begun at the soldier it could return the soldier
    // itself. On foot, with nothing to control above it, the result is null.
    sarn::world::IPlayerControlObject* vehicle = AIObject::playerControlObjectAbove(o->m_parent);
    return vehicle ? AIObject::of(static_cast<IObject*>(vehicle->queryInterface(sarn::world::IID_IObject))) : nullptr;
}

// Null for several reasons: nothing to control, no entry point service, no entry point, or an
// entry point whose template lacks the interface. refusesEntry tells the first two apart from the
// rest.
const sarn::world::IEntryPointTemplate* AIObjectUnit::entryPointTemplate()
{
    sarn::world::IPlayerControlObject* pco = playerControlObject();
    gameobjects::IVHEntryPoints* entries = gameobjects::IVHEntryPoints::instance;
    IObject* entry = pco && entries ? entries->getEntryPoint(pco) : nullptr;
    return entry ? templateFace<sarn::world::IEntryPointTemplate>(entry->m_template,
                                                                   sarn::world::IID_IEntryPointTemplate)
                 : nullptr;
}

float AIObjectUnit::getEntryRadius()
{
    const sarn::world::IEntryPointTemplate* t = entryPointTemplate();
    return t ? t->getEntryRadius() : 0.0f;
}

bool AIObjectUnit::refusesEntry()
{
    // Without the game's entry points nothing is known, so nothing is refused.
    return playerControlObject() != nullptr && gameobjects::IVHEntryPoints::instance != nullptr &&
           entryPointTemplate() == nullptr;
}

int AIObjectUnit::getTeamLock()
{
    // Without anything to control the answer is 0, nobody's side.
    sarn::world::IPlayerControlObject* pco = playerControlObject();
    return pco ? pco->getTeam() : 0;
}

// ---- armament ----------------------------------------------------------------------------------

InformationPlugIn* AIObjectArmament::createInformationPlugIn(unsigned handle, bool real)
{
    Information* owner = resolveInformation(handle);
    if (owner == nullptr)
        return nullptr;
    // The handle is remembered, not the record, so that update can reach the records again and
    // notice when one is gone.
    m_informationHandles.insert(handle);
    if (real)
        return makeInformationPlugIn<IPIArmamentReal>(owner);
    return makeInformationPlugIn<IPIArmamentKnown>(owner);
}

// Maps a weapon's activation to a slot: 14 to 21 become 0 to 7, so 16 gives 2. Activation 55 takes
// slot 0 when the second id is 8 and slot 1 otherwise. Anything else is -1, which means no slot.
int AIObjectArmament::weaponIdFromActivationId(int activation, int fire)
{
    if (activation >= 14 && activation <= 21)
        return activation - 14;
    if (activation == 55)
        return fire == 8 ? 0 : 1;
    return -1;
}

AIObjectArmament::~AIObjectArmament()
{
    for (std::size_t slot = 0; slot < m_weapons.size(); ++slot)
        setWeapon(slot, nullptr);
}

void AIObjectArmament::setWeapon(std::size_t slot, Weapon* weapon)
{
    // The new reference is taken before the old one is released, so putting a weapon back into its
    // own slot cannot destroy it on the way. The slot is also rewritten before the release and
    // does not point at a dying weapon.
    if (weapon)
        weapon->addRef();
    if (Weapon* old = std::exchange(m_weapons[slot], weapon))
        old->release();
}

void AIObjectArmament::dropGoneWeapons()
{
    for (std::size_t slot = 0; slot < m_weapons.size(); ++slot)
        if (m_weapons[slot] && m_weapons[slot]->isGone())
            setWeapon(slot, nullptr);
}

// The index is the slot, so entries may be null and callers have to test them. The reference is to
// the plug-in's own list and changes with later calls.
const std::vector<Weapon*>& AIObjectArmament::getWeapons()
{
    dropGoneWeapons();
    return m_weapons;
}

void AIObjectArmament::traverseObject(IObject* object)
{
    if (object == nullptr)
        return;
    // All slots are emptied before the object is asked for its weapons, so an object that offers
    // no weapons ends with none. A null object returns earlier and keeps what it had.
    for (std::size_t slot = 0; slot < m_weapons.size(); ++slot)
        setWeapon(slot, nullptr);
    auto* pco = static_cast<sarn::world::IPlayerControlObject*>(
        object->queryInterface(sarn::world::IID_IPlayerControlObject));
    if (pco == nullptr)
        return;
    for (IObject* w : pco->getWeapons()) {
        Weapon* weapon = weaponOf(w);
        if (weapon == nullptr)
            continue;
        weapon->update();
        const WeaponTemplate* t = weapon->getWeaponTemplate();
        if (t == nullptr)
            continue;
        const int slot = weaponIdFromActivationId(t->getActivation(0), t->getActivation(1));
        // When two weapons map to the same slot, the later one in the object's list replaces the
        // earlier.
        if (slot >= 0 && slot < c_slots)
            setWeapon(static_cast<std::size_t>(slot), weapon);
    }
}

void AIObjectArmament::init()
{
    IObject* o = worldObject();
    traverseObject(o);
    if (!m_template->m_initialised)
        m_template->initFromObject(o);
    if ((m_object->getFlags() & 1u << AIOFUnit) == 0)
        return;
    auto* unit = dynamic_cast<AIObjectUnit*>(m_object->getAIPlugIn(AIOFUnit));
    if (unit == nullptr)
        return;
    // Starts from 0 so that a weapon that has been lost or has run dry no longer counts.
    unit->m_battleStrengths.fill(0);
    for (Weapon* weapon : getWeapons()) {
        const WeaponTemplate* t = weapon ? weapon->getWeaponTemplate() : nullptr;
        // Weapons with no ammunition and those that heal add nothing to the battle strength.
        if (t == nullptr || weapon->getAmmo() == 0 || t->getHealing())
            continue;
        // Each strength is the best among the weapons, not their sum: values of 3 and 7 give 7,
        // and 3 once the second weapon is empty.
        for (int s = 0; s < c_battleStrengths; ++s)
            unit->m_battleStrengths[static_cast<std::size_t>(s)] =
                std::max(unit->m_battleStrengths[static_cast<std::size_t>(s)], t->getStrength(s));
    }
}

void AIObjectArmament::update()
{
    // Runs first, so the slots and strengths are current before the records are told to update.
    init();
    for (auto it = m_informationHandles.begin(); it != m_informationHandles.end();) {
        Information* record = resolveInformation(*it);
        if (record == nullptr) {
            // Handles whose record no longer resolves are dropped here. The iterator goes on from
            // what erase returns, as the erased one is no longer valid.
            it = m_informationHandles.erase(it);
            continue;
        }
        if (auto* armament = dynamic_cast<IPIArmament*>(record->getPlugIn(IPKArmament)))
            armament->updateWeapons();
        ++it;
    }
}

Weapon* AIObjectArmament::getLastFiredWeapon()
{
    Weapon* last = nullptr;
    // Starting at -1 leaves out weapons with a firing time of -1 or less, while a time of 0
    // counts. With equal times the lower slot wins.
    float latest = -1.0f;
    for (Weapon* weapon : getWeapons())
        if (weapon && weapon->getTimeOfFiring() > latest) {
            latest = weapon->getTimeOfFiring();
            last = weapon;
        }
    return last;
}

int AIObjectArmament::getActiveWeapon()
{
    IObject* o = worldObject();
    const sarn::u32 kind = templateClass(o);
    if (kind == sarn::world::CID_PlayerControlObjectTemplate) {
        // Done before the slots are read, so a weapon that is gone cannot be reported. The chosen
        // slot is used if it is filled, otherwise the first filled one.
        dropGoneWeapons();
        if (m_activeWeapon >= 0 && m_activeWeapon < c_slots && m_weapons[static_cast<std::size_t>(m_activeWeapon)])
            return m_activeWeapon;
        for (int slot = 0; slot < c_slots; ++slot)
            if (m_weapons[static_cast<std::size_t>(slot)])
                return slot;
        return -1;
    }
    if (kind == sarn::world::CID_VHSoldierTemplate) {
        auto* soldier = static_cast<gameobjects::IVHSoldier*>(o->queryInterface(gameobjects::IID_IVHSoldier));
        // A soldier's item index is one higher than the number used here: item 3 gives 2. Item 0
        // and anything below give -1, no weapon.
        return soldier ? std::max(soldier->getActiveItemIndex() - 1, -1) : -1;
    }
    return 0;
}

void AIObjectArmament::rearm(float amount, int side)
{
    // Only the object's own side can rearm it; a call for another side is ignored without a
    // report.
    if (side != m_object->getSide())
        return;
    for (Weapon* weapon : getWeapons())
        if (weapon)
            weapon->refillAmmo(amount);
}

// ---- control info ------------------------------------------------------------------------------

InformationPlugIn* AIObjectControlInfo::createInformationPlugIn(unsigned handle, bool real)
{
    Information* owner = resolveInformation(handle);
    // Only a live record gets control info; for a remembered one null is the normal answer, not a
    // failure.
    if (owner == nullptr || !real)
        return nullptr;
    if (m_template->getTemplateKind() == 1)
        return makeInformationPlugIn<IPIControlInfo3d>(owner);
    return makeInformationPlugIn<IPIControlInfo>(owner);
}

void AIObjectControlInfo::init() { m_template->initFromObject(m_object); }

sarn::Mat4 AIObjectControlInfo::getCameraTransformation()
{
    sarn::world::ICameraObject* camera = activeCameraOf(AIObject::playerControlObjectAbove(worldObject()));
    auto* object = camera ? static_cast<IObject*>(camera->queryInterface(sarn::world::IID_IObject)) : nullptr;
    // Without a camera the object's own transformation stands in, so the caller gets a usable
    // matrix either way.
    return object ? object->getAbsoluteTransformation() : m_object->getTransformation();
}

void AIObjectControlInfo::getCameraBaseTransformation(sarn::Mat4& out)
{
    out = m_template->m_cameraBase * m_object->getTransformation();
}

sarn::Vec3 AIObjectControlInfo::baseRowTimesRotation(int row)
{
    return m_template->m_cameraBase.rotateVector(m_object->getTransformation().getRow(row));
}

void AIObjectControlInfo::getCameraBaseRight(sarn::Vec3& out) { out = baseRowTimesRotation(0); }

void AIObjectControlInfo::getCameraBaseUp(sarn::Vec3& out) { out = baseRowTimesRotation(1); }

void AIObjectControlInfo::getCameraBaseDof(sarn::Vec3& out) { out = baseRowTimesRotation(2); }

void AIObjectControlInfo::getCameraBasePos(sarn::Vec3& out)
{
    out = m_template->m_cameraBase.transformPoint(m_object->getTransformation().getTranslation());
}

float AIObjectControlInfo::yawOf(const sarn::Vec3& d, const sarn::Mat4& base)
{
    // Rounding can push the product of two unit vectors just past 1, where asin would give NaN;
    // hence the clamp. The direction is expected to have unit length.
    const float s = std::clamp(dot(d, base.getRow(0)), -1.0f, 1.0f);
    float yaw = std::asin(s);
    // The arcsine reaches only the front half, so a sideways direction that points behind is
    // mirrored. Against an identity base, (0.707, 0, 0.707) gives 0.785, while (0.707, 0, -0.707)
    // gives 3.142 - 0.785 = 2.356.
    if (dot(d, base.getRow(2)) < 0.0f) {
        const float sign = yaw > 0.0f ? 1.0f : (yaw < 0.0f ? -1.0f : 0.0f);
        yaw = sign * 3.1415927f - yaw;
    }
    return yaw;
}

float AIObjectControlInfo::pitchOf(const sarn::Vec3& d, const sarn::Mat4& base)
{
    // The sign makes a look upwards negative: straight along the base's up row gives about -1.571.
    return -std::asin(std::clamp(dot(d, base.getRow(1)), -1.0f, 1.0f));
}

namespace {

// An exact comparison with the literal for pi: only limits written as the full circle count as
// free, and slightly narrower ones are checked in the normal way.
bool freeAxis(float minimum, float maximum) { return minimum == -3.1415927f && maximum == 3.1415927f; }

} // namespace

bool AIObjectControlInfo::validateCameraDirectionYaw(const sarn::Vec3& direction)
{
    // In the template's limits x holds the yaw and y the pitch, both in radians. The bounds
    // themselves are allowed.
    const float lo = m_template->m_cameraRelativeMinRotation.x;
    const float hi = m_template->m_cameraRelativeMaxRotation.x;
    if (freeAxis(lo, hi))
        return true;
    sarn::Mat4 base;
    getCameraBaseTransformation(base);
    const float yaw = yawOf(direction, base);
    return lo <= yaw && yaw <= hi;
}

bool AIObjectControlInfo::validateCameraDirectionPitch(const sarn::Vec3& direction)
{
    const float lo = m_template->m_cameraRelativeMinRotation.y;
    const float hi = m_template->m_cameraRelativeMaxRotation.y;
    if (freeAxis(lo, hi))
        return true;
    sarn::Mat4 base;
    getCameraBaseTransformation(base);
    const float pitch = pitchOf(direction, base);
    return lo <= pitch && pitch <= hi;
}

bool AIObjectControlInfo::validateCameraDirection(const sarn::Vec3& direction)
{
    return validateCameraDirectionPitch(direction) && validateCameraDirectionYaw(direction);
}

bool AIObjectControlInfo::validateCameraDirectionByPos(const sarn::Pos3& p)
{
    sarn::Mat4 base;
    getCameraBaseTransformation(base);
    sarn::Vec3 d = p - base.getTranslation();
    // A point closer than about 0.00035 to the camera base has no usable direction, and
    // normalizing so short a vector would be unreliable, so it is refused.
    if (d.lengthSqr() < 1.1920929e-7f)
        return false;
    d.normalize();
    return validateCameraDirection(d);
}

void AIObjectControlInfo::getCameraRelativeRotation(sarn::Vec3& out)
{
    sarn::Mat4 base;
    getCameraBaseTransformation(base);
    const sarn::Vec3 forward = getCameraTransformation().getRow(2);
    // Same layout as the template's limits, yaw in x and pitch in y, so the two can be compared
    // directly. Roll is not measured and stays 0.
    out = sarn::Vec3(yawOf(forward, base), pitchOf(forward, base), 0.0f);
}

} // namespace kelv::vh::ai
