/*
 * Derives from a live world object the values the AI keeps once per kind of object: cover geometry
 * and value, health and mass, ammunition and strengths, projectile data and the camera's
 * placement. The cover, physical and control info initialisers do nothing once m_initialised is
 * set, so the first usable object decides the values for the whole template. The armament code
 * writes into the weapon templates of the weapons it meets rather than into its own fields. Each
 * plug-in class also makes the per-object plug-in of its aspect, and createTemplatePlugIn turns a
 * kind word into a plug-in.
 */
#include "ai/knowledge/AITemplatePlugIns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>

#include "ai/knowledge/AIMeshFile.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/ObjectTrees.h"
#include "ai/knowledge/TemplateFaces.h"
#include "ai/knowledge/Weapon.h"
#include "ai/pathfinding/PathfindingDiagnostics.h"
#include "base/math/BoundingBox.h"
#include "geometry/GeometryIds.h"
#include "geometry/StandardMeshTemplate.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/IFireArmsState.h"
#include "gameobjects/IProjectileTemplate.h"
#include "world/IArmor.h"
#include "world/ICameraObject.h"
#include "world/IGeometry.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"
#include "world/IPlayerControlObject.h"
#include "world/ObjectUtils.h"

namespace kelv::vh::ai {

namespace {

using sarn::world::IObject;

// The null test is needed because an object plug-in's pool can run out and yield null instead of
// throwing; the null then goes on to the caller of createPlugIn.
template <class Made, class Template>
AIObjectPlugIn* make(AIObject* object, Template* t)
{
    AIObjectPlugIn* made = new Made(object, t);
    if (made == nullptr)
        allocationFailed();
    return made;
}

// Takes null and gives null, so callers test only the result, which is also null for an object
// without armour.
rules::IArmor* armourOf(IObject* o)
{
    return o ? static_cast<rules::IArmor*>(o->queryComponent(rules::IID_IArmor, rules::IID_IArmor)) : nullptr;
}

sarn::world::IPlayerControlObject* controlOf(IObject* o)
{
    return o ? static_cast<sarn::world::IPlayerControlObject*>(o->queryInterface(sarn::world::IID_IPlayerControlObject))
             : nullptr;
}

sarn::Vec3 boxSize(const sarn::LocalBoundingBox& b) { return b.m_max - b.m_min; }

// The standard mesh file of a geometry; empty for any other geometry.
std::string meshFileOf(sarn::geom::IGeometry* g)
{
    // A null at any stage falls through to the empty string, which makes the cover initialiser
    // skip the AI mesh.
    sarn::geom::IGeometryTemplate* t = g ? g->getTemplate() : nullptr;
    sarn::IBase* face = t ? t->queryInterface(sarn::geom::IID_IStandardMeshTemplate) : nullptr;
    auto* mesh = face ? dynamic_cast<sarn::geom::StandardMeshTemplate*>(static_cast<sarn::geom::IGeometryTemplate*>(face))
                      : nullptr;
    return mesh ? mesh->getFile() : std::string();
}

// The rigid inverse: the rotation transposed, the translation brought back.
sarn::Mat4 rigidInverse(const sarn::Mat4& m)
{
    // Transposing inverts the upper 3x3 part only while it is a pure rotation; a scaled matrix
    // needs setInverse instead. With no rotation and a translation of (5, 0, 2) the result
    // translates by (-5, 0, -2).
    sarn::Mat4 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = m[j][i];
    const sarn::Vec3 t = m.getTranslation();
    const sarn::Vec3 back = r.rotateVector(t);
    r.setTranslation(sarn::Vec3(-back.x, -back.y, -back.z));
    return r;
}

} // namespace

// ---- cover ---------------------------------------------------------------------------------

AIObjectPlugIn* AITemplateCover::createPlugIn(AIObject* object, AITemplate*)
{
    return make<AIObjectCover>(object, this);
}

std::string AITemplateCover::aiMeshPath(const std::string& meshFile)
{
    // Only the last underscore counts: "old_house_m1.sm" gives "AIMeshes/old_house_a1.aim". A name
    // without one is kept whole, extension included, so "crate.sm" gives
    // "AIMeshes/crate.sm_a1.aim".
    const std::size_t cut = meshFile.rfind('_');
    return "AIMeshes/" + (cut == std::string::npos ? meshFile : meshFile.substr(0, cut)) + "_a1.aim";
}

void AITemplateCover::initFromObject(AIObject* a)
{
    IObject* o = a ? a->getObject() : nullptr;
    // An AI object without a world object leaves the flag unset, so a later one can still supply
    // the values.
    if (m_initialised || o == nullptr)
        return;
    m_footprint.reset();
    sarn::geom::IGeometry* g = firstGeometry(o);
    // Stays 0 without a geometry, which makes a derived cover value 0 as well.
    float volume = 0.0f;
    if (g != nullptr) {
        const sarn::LocalBoundingBox& b = g->getBoundingBox();
        const sarn::Vec3 size = boxSize(b);
        volume = size.x * size.y * size.z;
        sarn::BoundingBox box;
        box.initWithLocalBoundingBox(b);
        m_footprint = std::make_unique<sarn::PlanePolygon>(box, o->getAbsoluteTransformation());
        m_height = box.getMax().y - box.getMin().y;
    }
    // The exact comparison works because -1 is a marker that is set, never computed. The field
    // starts at 1, so nothing is derived unless -1 was asked for. A box of 4 by 3 by 2 has volume
    // 24: with 100 hit points the value is 0.24, without armour 2400000.
    if (m_coverValue == -1.0f) {
        rules::IArmor* armour = armourOf(o);
        const float hitPoints = armour ? armour->getHitPoints() : 0.0f;
        // An armour without hit points counts as none.
        m_coverValue = hitPoints > 0.0f ? volume / hitPoints : volume * 100000.0f;
    }
    if (sarn::geom::IPortalMesh* portals = sarn::world::getPortalMesh(o, nullptr)) {
        const int n = portals->getPortalCount();
        if (n > 0) {
            // All four arrays get one entry per portal up front, so index i stays the portal's
            // number even when a portal is skipped below and keeps its zeros.
            m_portalInfo = std::make_unique<PortalInfo>(static_cast<std::size_t>(n));
            std::vector<sarn::Vec3> vertices;
            for (int i = 0; i < n; ++i) {
                portals->getPortal(static_cast<unsigned>(i), vertices);
                if (vertices.empty())
                    continue;
                // The centre is the plain average of the vertices; the sum relies on a
                // default-constructed vector being zero.
                sarn::Vec3 c;
                for (const sarn::Vec3& v : vertices)
                    c += v;
                c = c / static_cast<float>(vertices.size());
                m_portalInfo->m_centers[static_cast<std::size_t>(i)] = c;
                // One or two vertices span no plane, so such a portal has a centre but no normal
                // or extents.
                if (vertices.size() < 3)
                    continue;
                // The order of the two edges fixes which way the normal points; swapping them
                // turns it round and exchanges the right and left extents. For (0, 0, 0), (0, 2,
                // 0), (2, 2, 0), (2, 0, 0) the normal is (0, 0, 1).
                sarn::Vec3 normal = cross(vertices[2] - vertices[0], vertices[1] - vertices[0]);
                normal.normalize();
                m_portalInfo->m_normals[static_cast<std::size_t>(i)] = normal;
                // The normal turned a quarter about the y axis, with its height dropped. It has
                // unit length for an upright portal and is zero for one facing straight up or
                // down, whose extents therefore stay 0.
                const sarn::Vec3 along(normal.z, 0.0f, -normal.x);
                float right = 0.0f;
                float left = 0.0f;
                // Extents are signed distances from the centre: right is never below 0 and left
                // never above it. The square portal with centre (1, 1, 0) and direction (1, 0, 0)
                // gives right 1 and left -1.
                for (const sarn::Vec3& v : vertices) {
                    const float s = dot(along, v - c);
                    if (s > 0.0f)
                        right = std::max(right, s);
                    else
                        left = std::min(left, s);
                }
                m_portalInfo->m_xzExtentR[static_cast<std::size_t>(i)] = right;
                m_portalInfo->m_xzExtentL[static_cast<std::size_t>(i)] = left;
            }
        }
    }
    const std::string meshFile = meshFileOf(g);
    if (!meshFile.empty()) {
        std::vector<sarn::Vec3> corners;
        if (readAIMeshFile(aiMeshPath(meshFile), corners)) {
            // The count must be taken before the move empties the vector. Integer division drops
            // an incomplete last triangle, so 7 corners give 2 planes.
            m_nPathfindingPlanes = static_cast<int>(corners.size() / 3);
            m_pathfindingPlanes = std::move(corners);
        }
    }
    // Set even when geometry, portals or AI mesh were absent: none of them is looked for again.
    m_initialised = true;
}

const sarn::Vec3& AITemplateCover::getPathfindingPlaneCorner(int plane, int corner) const
{
    // Static, so that the reference returned for a bad index stays valid after the call.
    static const sarn::Vec3 none;
    if (plane < 0 || plane >= m_nPathfindingPlanes || corner < 0 || corner > 2)
        return none;
    // Corners lie in one flat list, three to a plane: plane 2, corner 1 is element 7.
    return m_pathfindingPlanes[static_cast<std::size_t>(plane) * 3 + static_cast<std::size_t>(corner)];
}

// ---- physical ------------------------------------------------------------------------------

AIObjectPlugIn* AITemplatePhysical::createPlugIn(AIObject* object, AITemplate*)
{
    return make<AIObjectPhysical>(object, this);
}

void AITemplatePhysical::initFromObject(AIObject* a)
{
    IObject* o = a ? a->getObject() : nullptr;
    if (m_initialised || o == nullptr)
        return;
    rules::IArmor* armour = armourOf(o);
    // Health counts only down to the critical level: 100 hit points with critical damage at 15
    // give 85. Without armour a very large figure stands in. Mass, volume and radius below keep
    // their 0 when the object lacks a physics node or geometry.
    m_maxHealth = armour ? armour->getHitPoints() - armour->getCriticalDamage() : 1000000.0f;
    if (o->m_physicsNode)
        m_mass = o->m_physicsNode->getMass();
    if (sarn::geom::IGeometry* g = firstGeometry(o)) {
        const sarn::Vec3 size = boxSize(g->getBoundingBox());
        m_volume = size.x * size.y * size.z;
        m_radius = g->getRadius();
    }
    m_initialised = true;
}

// ---- mobile, unit, armament ------------------------------------------------------------------

AIObjectPlugIn* AITemplateMobile::createPlugIn(AIObject* object, AITemplate*)
{
    return make<AIObjectMobile>(object, this);
}

AIObjectPlugIn* AITemplateUnit::createPlugIn(AIObject* object, AITemplate*)
{
    return make<AIObjectUnit>(object, this);
}

void AITemplateUnit::initFromObject(IObject* o)
{
    // The field starts at -1, so it has to be zeroed before traverseObjects adds to it.
    m_totalAmmo = 0;
    m_battleStrengths.fill(0);
    traverseObjects(o);
}

// Looks only at the object's own weapons and does not descend to its children. An object that is
// no player control object returns before m_traversed is set.
void AITemplateUnit::traverseObjects(IObject* o)
{
    sarn::world::IPlayerControlObject* pco = controlOf(o);
    if (pco == nullptr || m_traversed)
        return;
    m_traversed = true;
    // Summed in 64 bits and capped at each step, so 2147483600 plus 100 ends at 2147483647 instead
    // of overflowing.
    std::int64_t total = m_totalAmmo;
    for (IObject* w : pco->getWeapons()) {
        Weapon* weapon = weaponOf(w);
        if (weapon == nullptr)
            continue;
        const int ammo = weapon->getAmmo();
        // An empty weapon adds neither ammunition nor strength. A negative count means unlimited:
        // its strengths still count.
        if (ammo == 0)
            continue;
        // Unlimited ammunition adds nothing to the count.
        if (ammo > 0)
            total = std::min<std::int64_t>(total + ammo, INT32_MAX);
        const WeaponTemplate* t = weapon->getWeaponTemplate();
        // Each type keeps the best single weapon, not the sum: strengths 3, 0 and 1, 5 combine to
        // 3, 5. A template with fewer values than c_battleStrengths reads 0 for the rest.
        for (int s = 0; s < c_battleStrengths && t; ++s)
            m_battleStrengths[static_cast<std::size_t>(s)] =
                std::max(m_battleStrengths[static_cast<std::size_t>(s)], t->getStrength(s));
    }
    m_totalAmmo = static_cast<int>(total);
}

AIObjectPlugIn* AITemplateArmament::createPlugIn(AIObject* object, AITemplate*)
{
    return make<AIObjectArmament>(object, this);
}

void AITemplateArmament::initFromObject(IObject* o)
{
    // What limits repeated work is the flag on each weapon template, not this plug-in's own
    // m_initialised.
    traverseObjects(o);
    m_initialised = true;
}

namespace {

const sarn::world::IObjectTemplate* projectileOf(IObject* w)
{
    const sarn::u32 kind = w->m_template ? w->m_template->getClassID() : 0u;
    // A fire arms bundle carries no AI weapon, so only fire arms come here.
    if (kind == gameobjects::CID_FireArmsTemplate || kind == gameobjects::CID_HandFireArmsTemplate)
        if (auto* f = static_cast<gameobjects::IFireArmsState*>(w->queryInterface(gameobjects::IID_IFireArmsState)))
            return f->getProjectileTemplate();
    return nullptr;
}

// The drag of a projectile as the aimer models it, from a temporary one
// far outside the world.
float deriveDrag(const sarn::world::IObjectTemplate* p)
{
    // The cast is there because createObject is called on a template held as const. Drag can only
    // be measured on a real object, hence the temporary one.
    IObject* shot = const_cast<sarn::world::IObjectTemplate*>(p)->createObject();
    if (shot == nullptr) {
        allocationFailed();
        return 0.0f;
    }
    shot->setAbsolutePosition(sarn::Pos3(0.0f, 20000000.0f, 0.0f));
    float drag = 0.0f;
    if (shot->m_physicsNode)
        if (sarn::geom::IGeometry* g = firstGeometry(shot)) {
            const sarn::Vec3 s = boxSize(g->getBoundingBox());
            // The x by y face of the box times the node's drag: 0.1 by 0.1 with drag 0.3 gives
            // 0.003. Without a physics node or geometry the result is 0.
            drag = s.x * s.y * shot->m_physicsNode->getDrag();
        }
    // Must come after the measuring, since geometry and physics node are reached through the
    // temporary object.
    destroyTemporary(shot);
    return drag;
}

} // namespace

void AITemplateArmament::traverseObjects(IObject* root)
{
    // An explicit stack replaces recursion, so deep object trees use no call stack.
    std::vector<IObject*> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty()) {
        IObject* o = pending.back();
        pending.pop_back();
        if (sarn::world::IPlayerControlObject* pco = controlOf(o))
            for (IObject* w : pco->getWeapons()) {
                Weapon* weapon = w ? weaponOf(w) : nullptr;
                WeaponTemplate* t = weapon ? weapon->getTemplate() : nullptr;
                // WeaponTemplate::init sets this flag, so a completed template keeps its radius
                // and drag. A later init replaces m_drag with its own argument but leaves the
                // radius alone.
                if (t == nullptr || t->m_initialised)
                    continue;
                const sarn::world::IObjectTemplate* p = projectileOf(w);
                if (p == nullptr)
                    continue;
                if (auto* projectile =
                        templateFace<gameobjects::IProjectileTemplate>(p, gameobjects::IID_IProjectileTemplate))
                    t->m_projectileRadius = static_cast<float>(projectile->getRadius());
                t->m_drag = deriveDrag(p);
            }
        std::vector<IObject*> children;
        for (IObject* c = o->getChild(); c != nullptr; c = c->m_nextSibling)
            children.push_back(c);
        // Pushed in reverse so that the first child is popped first, giving parent-before-child
        // order with siblings in their list order.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

// ---- control info ------------------------------------------------------------------------------

AITemplateControlInfo::AITemplateControlInfo()
    : m_cameraRelativeMinRotation(-3.1415927f, -3.1415927f, -3.1415927f),
      m_cameraRelativeMaxRotation(3.1415927f, 3.1415927f, 3.1415927f)
{
}

AIObjectPlugIn* AITemplateControlInfo::createPlugIn(AIObject* object, AITemplate*)
{
    return make<AIObjectControlInfo>(object, this);
}

AIObjectPlugIn* AITemplateControlInfo3d::createPlugIn(AIObject* object, AITemplate*)
{
    // The aircraft's object plug-in is the plain one.
    return make<AIObjectControlInfo>(object, this);
}

void AITemplateControlInfo::initFromObject(AIObject* a)
{
    IObject* o = a ? a->getObject() : nullptr;
    if (m_initialised || o == nullptr)
        return;
    std::list<sarn::world::ICameraObject*> cameras;
    sarn::world::IPlayerControlObject* pco = controlOf(o);
    sarn::world::findCameras(o, pco ? pco->getPcoId() : 0, cameras);
    IObject* camera = cameras.empty() ? nullptr
                                      : static_cast<IObject*>(cameras.front()->queryInterface(sarn::world::IID_IObject));
    // Without a camera the flag stays unset, so a later object of the kind can provide the
    // placement.
    if (camera == nullptr)
        return;
    const sarn::Mat4& m = o->getAbsoluteTransformation();
    const sarn::Mat4& c = camera->getAbsoluteTransformation();
    // The two products differ in order, and matrix products do not commute, so they agree only in
    // special cases. For an unrotated vehicle at (10, 0, 0) and camera at (10, 2, 1) both
    // translate by (0, 2, 1).
    m_cameraBaseInverseProduct = rigidInverse(m) * c;
    sarn::Mat4 inverse;
    inverse.setInverse(m);
    m_cameraBase = c * inverse;
    m_initialised = true;
}

unsigned AITemplateControlInfo::getDriveControls() const
{
    // Channels 32 apart share a bit: 3 and 35 both give bit 3. A control left at c_noChannel, 55,
    // contributes bit 23.
    return channelBit(m_driveThrottleControl) | channelBit(m_driveTurnControl);
}

unsigned AITemplateControlInfo::getAimControls() const
{
    return channelBit(m_aimVerticalControl) | channelBit(m_aimHorizontalControl);
}

unsigned AITemplateControlInfo::getLookControls() const
{
    return channelBit(m_lookVerticalControl) | channelBit(m_lookHorizontalControl);
}

namespace {

sarn::Vec3 limitsFromDegrees(const sarn::Vec3& degrees)
{
    auto one = [](float d) {
        // 90 degrees become about 1.571, while 270 become 4.712 and are cut to pi. The
        // self-comparison below fails only for NaN, which the clamp would not bound.
        const float r = d * 0.017453292f;
        // No number reads as no limit.
        if (!(r == r))
            return 0.0f;
        return std::clamp(r, -3.1415927f, 3.1415927f);
    };
    return sarn::Vec3(one(degrees.x), one(degrees.y), one(degrees.z));
}

} // namespace

void AITemplateControlInfo::setCameraRelativeMinRotationDeg(const sarn::Vec3& degrees)
{
    m_cameraRelativeMinRotation = limitsFromDegrees(degrees);
}

void AITemplateControlInfo::setCameraRelativeMaxRotationDeg(const sarn::Vec3& degrees)
{
    m_cameraRelativeMaxRotation = limitsFromDegrees(degrees);
}

unsigned AITemplateControlInfo3d::getDriveControls() const
{
    // The qualified call reaches the base version; an unqualified one would call this override
    // again without end.
    return AITemplateControlInfo::getDriveControls() | channelBit(m_driveRollControl) | channelBit(m_drivePitchControl);
}

unsigned AITemplateControlInfo3d::getAimControls() const
{
    return AITemplateControlInfo::getAimControls() | channelBit(m_aimThrottleControl) | channelBit(m_aimRollControl);
}

// ---- by kind word --------------------------------------------------------------------------------

std::shared_ptr<AITemplatePlugIn> createTemplatePlugIn(const std::string& kind)
{
    // Plug-ins are made as shared pointers so that shareOf can later obtain a share from the bare
    // pointer.
    if (kind == "Cover")
        return std::make_shared<AITemplateCover>();
    if (kind == "Mobile")
        return std::make_shared<AITemplateMobile>();
    if (kind == "Physical")
        return std::make_shared<AITemplatePhysical>();
    if (kind == "Armament")
        return std::make_shared<AITemplateArmament>();
    if (kind == "Unit")
        return std::make_shared<AITemplateUnit>();
    if (kind == "ControlInfo")
        return std::make_shared<AITemplateControlInfo>();
    // Has the same slot id as the plain control info, so a template holds one or the other.
    if (kind == "ControlInfo3d")
        return std::make_shared<AITemplateControlInfo3d>();
    return nullptr;
}

} // namespace kelv::vh::ai
