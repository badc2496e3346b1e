/*
 * Answers the bots' questions about their surroundings: which records lie near, whether a line is
 * clear, what ground is below, and how spawn and control points stand. Each side has two record
 * grids, one of them for units; an area search reads side 0's grid and then the asking side's, and
 * appends to the caller's list. Other answers come from global services read at each call, with a
 * fallback when one is missing. The scratch list m_childObjects and the aimer are shared members
 * that queries overwrite, so nothing may rely on their contents across calls.
 */
#include "ai/framework/VHEnvironment.h"

#include <algorithm>
#include <cmath>

#include "ai/core/Bot.h"
#include "ai/core/IAIDebugRenderer.h"
#include "ai/core/IAIMain.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IAITimer.h"
#include "ai/core/PlaneTools.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/ObjectTrees.h"
#include "ai/knowledge/Weapon.h"
#include "ai/strategy/ISAI.h"
#include "ai/strategy/IStrategicObjectValues.h"
#include "animation/Skeleton.h"
#include "base/Random.h"
#include "base/WorldPref.h"
#include "base/math/Frustum.h"
#include "game/ai/IAIGamePlayers.h"
#include "gameobjects/IControlPoint.h"
#include "gameobjects/GameObjectIds.h"
#include "rules/IScoreManager.h"
#include "rules/IVHSpawnPointManager.h"
#include "geometry/CollisionFace.h"
#include "geometry/CollisionVertex.h"
#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsSystem.h"
#include "world/ITerrain.h"
#include "world/IVHSoldier.h"
#include "world/ObjectPredicator.h"
#include "world/ObjectUtils.h"

namespace kelv::vh::ai {

namespace {

using sarn::world::IObject;

// ---- record filters ----------------------------------------------------------------------------

bool hasUnit(Information* r) { return (r->getPlugInFlags() & 1u << IPKUnit) != 0; }

// Accepts a record when both parts do. It keeps references only, so the two predicates must
// outlive it, as the locals in getHardware do.
class CompositeInfoPredicate final : public IAIInformationGridPredicate {
public:
    CompositeInfoPredicate(const IAIInformationGridPredicate& a, const IAIInformationGridPredicate& b) : m_a(a), m_b(b)
    {
    }
    bool includeInformation(Information* r) const override
    {
        return m_a.includeInformation(r) && m_b.includeInformation(r);
    }

private:
    const IAIInformationGridPredicate& m_a;
    const IAIInformationGridPredicate& m_b;
};

// Leaves out one record, compared by address, so that a search around a unit does not return the
// unit itself.
class InfoCullSelfPredicate final : public IAIInformationGridPredicate {
public:
    explicit InfoCullSelfPredicate(const Information* self) : m_self(self) {}
    bool includeInformation(Information* r) const override { return r != m_self; }

private:
    const Information* m_self;
};

class InfoUnitPredicate final : public IAIInformationGridPredicate {
public:
    bool includeInformation(Information* r) const override { return hasUnit(r); }
};

// The searches also read side 0's grid, so the side test is what keeps unowned units out of a list
// of friends.
class InfoSideUnitPredicate final : public IAIInformationGridPredicate {
public:
    explicit InfoSideUnitPredicate(int side) : m_side(side) {}
    bool includeInformation(Information* r) const override { return r->getSide() == m_side && hasUnit(r); }

private:
    int m_side;
};

// Takes units of any other side, side 0 included, provided vehicleOccupied accepts them for the
// asking side.
class InfoEnemyPredicate final : public IAIInformationGridPredicate {
public:
    explicit InfoEnemyPredicate(int side) : m_side(side) {}
    bool includeInformation(Information* r) const override
    {
        if (!hasUnit(r) || r->getSide() == m_side)
            return false;
        // A record whose AI object is gone cannot be tested for occupants and is refused.
        AIObject* object = r->aiObject();
        return object && vehicleOccupied(object->getHandle(r), m_side);
    }

private:
    int m_side;
};

// Accepts records usable as cover. Structures count whatever their side; other objects must belong
// to the asking side or to side 0 and be neither air nor naval. For side 1, a structure of side 2
// passes while a land vehicle of side 2 does not.
class InfoCoverPredicate final : public IAIInformationGridPredicate {
public:
    explicit InfoCoverPredicate(int side) : m_side(side) {}
    bool includeInformation(Information* r) const override
    {
        // Both the type and the plug-in are required; the type alone does not let a record
        // through.
        if (!r->isOfType(ITCover) || r->getPlugIn(IPKCover) == nullptr)
            return false;
        if (r->isOfType(ITStructure))
            return true;
        const int side = r->getSide();
        if ((side != m_side && side != 0) || r->isOfType(ITAir))
            return false;
        return !r->isOfType(ITNaval);
    }

private:
    int m_side;
};

// ---- world object filters ----------------------------------------------------------------------

// See-through cover (transparency above 0.1) lets lines pass.
bool transparent(AIObject* a)
{
    auto* cover = a ? dynamic_cast<AIObjectCover*>(a->getAIPlugIn(AIOFCover)) : nullptr;
    return cover && cover->getTemplate()->m_transparency > 0.1f;
}

constexpr sarn::u32 c_cullingFlag = 1u << 25;

// Chooses the objects the sphere test may hit. True keeps an object as a possible obstacle, the
// reverse of RayCastStopPredicate, where true lets the ray pass.
class SphereExcludeFilter final : public sarn::world::ObjectPredicator {
public:
    SphereExcludeFilter(const IAIEnvironment::AIObjects& exclude, bool transparency)
        : m_exclude(exclude), m_transparency(transparency)
    {
    }
    bool predicate(IObject* o) override
    {
        AIObject* a = AIObject::of(o);
        // Objects without an AI object cannot be on the exclusion list, so they stay obstacles.
        if (a == nullptr)
            return true;
        if (m_transparency && transparent(a))
            return false;
        // The match is against the excluded object's primary object; null entries in the list are
        // skipped.
        for (IAIObject* excluded : m_exclude)
            if (excluded && excluded->getPrimaryObject() == a)
                return false;
        return true;
    }
    sarn::u32 getFlags() override { return c_cullingFlag; }
    bool performCulling(IObject*) override { return true; }

private:
    const IAIEnvironment::AIObjects& m_exclude;
    bool m_transparency;
};

// True lets the ray through the object.
class RayCastStopPredicate final : public sarn::world::ObjectPredicator {
public:
    RayCastStopPredicate(const IAIEnvironment::AIObjects& exclude, bool transparency)
        : m_exclude(exclude), m_transparency(transparency)
    {
    }
    bool predicate(IObject* o) override
    {
        AIObject* a = AIObject::of(o);
        // An object unknown to the AI stops the ray, in line with SphereExcludeFilter keeping it
        // as an obstacle.
        if (a == nullptr)
            return false;
        if (m_transparency && transparent(a))
            return true;
        // Here the listed object itself must match, not its primary object.
        return std::find(m_exclude.begin(), m_exclude.end(), static_cast<IAIObject*>(a)) != m_exclude.end();
    }
    sarn::u32 getFlags() override { return 0; }
    bool performCulling(IObject*) override { return true; }

private:
    const IAIEnvironment::AIObjects& m_exclude;
    bool m_transparency;
};

// Lets an AI predicate serve as a world object filter. World objects without an AI object are
// refused before it is asked, and a null predicate accepts all the rest.
class AIPredWrapper final : public sarn::world::ObjectPredicator {
public:
    explicit AIPredWrapper(AIObjectPredicate* wrapped) : m_wrapped(wrapped) {}
    bool predicate(IObject* o) override
    {
        AIObject* a = AIObject::of(o);
        if (a == nullptr)
            return false;
        return m_wrapped == nullptr || m_wrapped->predicate(a);
    }
    sarn::u32 getFlags() override { return c_cullingFlag; }
    bool performCulling(IObject*) override { return true; }

private:
    AIObjectPredicate* m_wrapped;
};

sarn::collision::ITerrain* terrain() { return sarn::collision::terrainBase; }

ISAI* saiOf(Bot* bot)
{
    core::IAIMain* main = core::IAIMain::instance;
    return bot && main ? main->getSAI(bot->getSide()) : nullptr;
}

const StrategicSideValues* valuesOf(int object, int side)
{
    IStrategicObjectValues* values = IStrategicObjectValues::instance;
    return values ? values->getSideValues(object, side) : nullptr;
}

int gridCells()
{
    // Cells along each axis; 32 when there are no settings.
    const int d = core::IAISettings::instance ? core::IAISettings::instance->getInformationGridDimension() : 32;
    return d;
}

// A fraction in (0, 1] from the engine's generator, rounded over n choices.
int roundedDraw(int count)
{
    // With count 4, a draw of 0.5 gives floor(1.5 + 0.5) = 2 and a draw of 1 gives floor(3.5) = 3,
    // so the index stays below count. count must be at least 1.
    const float u = sarn::Rand.getUniform();
    return static_cast<int>(std::floor(static_cast<float>(count - 1) * u + 0.5f));
}

gameobjects::IControlPoint* controlPointFace(IObject* o)
{
    return o ? static_cast<gameobjects::IControlPoint*>(o->queryInterface(gameobjects::IID_IControlPoint)) : nullptr;
}

IObject* controlPointObject(int i)
{
    if (sarn::world::objectManager == nullptr || i < 0)
        return nullptr;
    const sarn::world::ObjectList& points = sarn::world::objectManager->getControlPointVector();
    IObject* o = static_cast<std::size_t>(i) < points.size() ? points[static_cast<std::size_t>(i)] : nullptr;
    // Returns only objects that really offer the control point interface, so callers may use
    // controlPointFace on a non-null result unchecked.
    return controlPointFace(o) ? o : nullptr;
}

rules::IVHSpawnPointManager* spawnPoints() { return rules::getVHSpawnPointManager(); }

rules::IVHSpawnGroup* spawnGroup(int group)
{
    rules::IVHSpawnPointManager* manager = spawnPoints();
    // Group 0 stands for no group and is not looked up.
    return group != 0 && manager ? manager->getSpawnGroup(group) : nullptr;
}

rules::IVHSpawnPoint* aiSpawnPointOf(int group)
{
    rules::IVHSpawnGroup* g = spawnGroup(group);
    IObject* point = g ? g->getSpawnPoint(true) : nullptr;
    return point ? static_cast<rules::IVHSpawnPoint*>(point->queryInterface(rules::IID_IVHSpawnPoint)) : nullptr;
}

// The soldier's object and skeleton, when the AI object is a soldier.
bool soldierOf(IAIObject* object, IObject*& o, anim::Skeleton*& skeleton)
{
    // o is set even when the function fails, so callers must go by the return value.
    o = object ? object->getObject() : nullptr;
    auto* a = dynamic_cast<AIObject*>(object);
    // The AI type and the world template must both say soldier before the interface is asked for.
    if (o == nullptr || a == nullptr || !a->isOfType(ITSoldier) || o->m_template == nullptr ||
        o->m_template->queryImplementation(sarn::world::CID_VHSoldierTemplate) == nullptr)
        return false;
    auto* soldier = static_cast<gameobjects::IVHSoldier*>(o->queryInterface(gameobjects::IID_IVHSoldier));
    skeleton = soldier ? soldier->getSkeleton() : nullptr;
    return skeleton != nullptr;
}

} // namespace

// Reads the settings and the world map size at construction, so both must be in place before the
// environment is made.
VHEnvironment::VHEnvironment()
    : VHEnvironment(gridCells(), sarn::Vec2(sarn::WorldPref::mWorldMapSizeX, sarn::WorldPref::mWorldMapSizeZ))
{
}

VHEnvironment::VHEnvironment(int cells, sarn::Vec2 mapSize)
{
    // The index is the side number, with 0 for records of no side. Both grids of a side start at
    // the origin and cover the same map.
    for (int s = 0; s < c_sides; ++s) {
        m_grids[static_cast<std::size_t>(s)] =
            std::make_unique<AIInformationGrid>(s, cells, cells, sarn::Vec2(0.0f, 0.0f), mapSize);
        m_unitGrids[static_cast<std::size_t>(s)] =
            std::make_unique<AIInformationGrid>(s, cells, cells, sarn::Vec2(0.0f, 0.0f), mapSize);
    }
    // Scratch lists get room up front so that frequent queries seldom allocate.
    m_childObjects.reserve(256);
    m_aiObjects.reserve(256);
}

Information* VHEnvironment::equipmentOf(const Bot& bot)
{
    // The cast is needed because getCurrentEquipment is not const. Null means that the bot has no
    // record to work from.
    return resolveInformation(const_cast<Bot&>(bot).getCurrentEquipment());
}

int VHEnvironment::botPosition(Bot* bot)
{
    ISAI* sai = saiOf(bot);
    // -1 means that no strategic AI knows the bot; the value getters below pass it on as the
    // object number.
    return sai ? sai->getBotCurrentPos(static_cast<int>(bot->getBotId())) : -1;
}

std::list<FireObject*>& VHEnvironment::getIncommingFire(Bot* bot)
{
    // Callers with a null bot all get the same list, so it must not be filled through this
    // reference.
    return bot ? bot->getIncommingFire() : m_noFire;
}

void VHEnvironment::getFriendlyUnits(Handles& out, const sarn::Pos3& p, Bot* bot)
{
    // Cleared before the checks, so a bot without a record gives an empty list instead of old
    // entries.
    out.clear();
    if (bot == nullptr || equipmentOf(*bot) == nullptr)
        return;
    const InfoSideUnitPredicate friends(bot->getSide());
    getObjectsWithinRadius(out, p, 40.0f, bot->getSide(), true, &friends);
}

// Appends cover to the list without clearing it. The search radius belongs to the bot's present
// equipment, read from its mobile plug-in's template, so it changes when the bot changes vehicle.
void VHEnvironment::getCover(const Bot& bot, Handles& out)
{
    Information* record = equipmentOf(bot);
    if (record == nullptr || record->getPlugIn(IPKMobile) == nullptr || record->aiObject() == nullptr)
        return;
    auto* mobile = dynamic_cast<AIObjectMobile*>(record->aiObject()->getAIPlugIn(AIOFMobile));
    const float r = mobile ? mobile->getTemplate()->m_coverSearchRadius : 0.0f;
    const InfoCoverPredicate cover(bot.getSide());
    // Cover may be a unit or not, so both kinds of grid are searched with the same predicate.
    getObjectsWithinRadius(out, r, bot, true, &cover);
    getObjectsWithinRadius(out, r, bot, false, &cover);
}

float VHEnvironment::getHardware(Handles& out, const sarn::Pos3& p, Bot* bot)
{
    Information* record = bot ? equipmentOf(*bot) : nullptr;
    // A result of 0 tells the caller that no search was made; otherwise the radius searched is
    // returned.
    if (record == nullptr)
        return 0.0f;
    return getHardware(out, p, 50.0f, bot->getSide(), record);
}

float VHEnvironment::getHardware(Handles& out, const sarn::Pos3& p, float radius, int side, Information* self)
{
    out.clear();
    m_aiObjects.clear();
    const InfoUnitPredicate units;
    const InfoCullSelfPredicate notSelf(self);
    const CompositeInfoPredicate both(units, notSelf);
    // The cast gives both branches of the conditional a common pointer type. Without a self record
    // there is nobody to leave out, so the unit test alone is enough.
    getObjectsWithinRadius(out, p, radius, side, true,
                           self ? static_cast<const IAIInformationGridPredicate*>(&both) : &units);
    return radius;
}

void VHEnvironment::getNearbyStrangeSounds(Handles& out, const sarn::Pos3&, Bot* bot)
{
    out.clear();
    if (bot)
        out = bot->getNearbyStrangeSounds();
}

void VHEnvironment::getEnemyObjects(Handles& out, Bot* bot, float radius)
{
    if (bot == nullptr)
        return;
    // A negative radius asks for the default: 600 when the bot's equipment is of air type, 75
    // otherwise. Found records are added to what the list already holds.
    if (radius < 0.0f) {
        Information* record = equipmentOf(*bot);
        radius = record && record->isOfType(ITAir) ? 600.0f : 75.0f;
    }
    const InfoEnemyPredicate enemies(bot->getSide());
    getObjectsWithinRadius(out, radius, *bot, true, &enemies);
}

void VHEnvironment::getKnownObjects(Handles& out, const sarn::Pos3&, float)
{
    out.clear();
    m_aiObjects.clear();
}

const float* VHEnvironment::getEnemyStrengths(Bot* bot)
{
    ISAI* sai = saiOf(bot);
    // The table belongs to the strategic AI; the caller must check for null and must not free it.
    return sai ? sai->getEnemyStrengths(static_cast<int>(bot->getBotId())) : nullptr;
}

const float* VHEnvironment::getEnemyTypes(Bot* bot)
{
    ISAI* sai = saiOf(bot);
    return sai ? sai->getEnemyTypes(static_cast<int>(bot->getBotId())) : nullptr;
}

void VHEnvironment::getObjectsWithinRadius(Handles& out, float radius, const Bot& bot, bool units,
                                           const IAIInformationGridPredicate* predicate)
{
    Information* record = equipmentOf(bot);
    if (record == nullptr)
        return;
    // The search is centred on the position in the bot's own record, and on the bot's own side.
    getObjectsWithinRadius(out, record->getPosition(), radius, bot.getSide(), units, predicate);
}

// Searches a circle in the x-z plane, so height plays no part: a unit far above the point is found
// as readily as one beside it.
void VHEnvironment::getObjectsWithinRadius(Handles& out, const sarn::Pos3& p, float radius, int side, bool units,
                                           const IAIInformationGridPredicate* predicate)
{
    if (IAIInformationGrid* nobody = getInformationGrid(0, units))
        nobody->getInformationWithinCircle(sarn::Vec2(p.x, p.z), radius, out, predicate);
    // Side 0's grid has been read already; searching it again for side 0 would list its records
    // twice.
    if (side != 0)
        if (IAIInformationGrid* own = getInformationGrid(side, units))
            own->getInformationWithinCircle(sarn::Vec2(p.x, p.z), radius, out, predicate);
}

void VHEnvironment::getObjectsWithinFrustum(Handles& out, const sarn::Frustum& frustum, int side, bool units,
                                            const IAIInformationGridPredicate* predicate)
{
    if (IAIInformationGrid* nobody = getInformationGrid(0, units))
        nobody->getInformationWithinFrustum(frustum, out, predicate);
    // As in the radius search, side 0 is not read a second time.
    if (side != 0)
        if (IAIInformationGrid* own = getInformationGrid(side, units))
            own->getInformationWithinFrustum(frustum, out, predicate);
}

// The corners are in the x-z plane; side 0's records come first in the list, then those of the
// asking side.
void VHEnvironment::getObjectsWithinRectangle(Handles& out, const sarn::Vec2& minimum, const sarn::Vec2& maximum,
                                              int side, bool units, const IAIInformationGridPredicate* predicate)
{
    if (IAIInformationGrid* nobody = getInformationGrid(0, units))
        nobody->getInformationWithinRectangle(minimum, maximum, out, predicate);
    if (side != 0)
        if (IAIInformationGrid* own = getInformationGrid(side, units))
            own->getInformationWithinRectangle(minimum, maximum, out, predicate);
}

void VHEnvironment::getWorldFrustumObjects(AIObjects& out, const sarn::Frustum& frustum,
                                           AIObjectPredicate* predicate)
{
    // The scratch list is emptied first, so results of an earlier query cannot slip into this one.
    m_childObjects.clear();
    if (sarn::world::objectManager == nullptr)
        return;
    // The wrapper lives on the stack and is needed only while the grid query runs; it has already
    // turned away objects without an AI object.
    AIPredWrapper wrapper(predicate);
    sarn::world::objectManager->getObjectsFromGrid(frustum, m_childObjects, &wrapper, true, 0.0f);
    // Room is added to what out already holds, since the results are appended.
    out.reserve(out.size() + m_childObjects.size());
    for (IObject* o : m_childObjects)
        if (AIObject* a = AIObject::of(o))
            out.push_back(a);
}

// True means that something blocks the line. Terrain is tested first and cannot be excluded; then
// come the objects, either by bounding spheres widened by radius or by a raycast, which does not
// use radius.
bool VHEnvironment::collideLineWithWorld(const sarn::Pos3& from, const sarn::Pos3& to, const AIObjects& exclude,
                                         bool spheres, float radius, bool transparency)
{
    // The full displacement rather than a unit direction, so its length limits the test to the
    // stretch between the two points.
    const sarn::Vec3 ray = to - from;
    if (sarn::collision::ITerrain* ground = terrain())
        if (sarn::geom::IVectorCollider* collider = ground->getVectorCollider()) {
            sarn::Vec3 normal;
            sarn::Vec3 point;
            float a = 0.0f;
            float b = 0.0f;
            float c = 0.0f;
            // A terrain hit settles the answer, and the object tests are skipped.
            if (collider->getDistanceToGeometry(false, m_identity, from, ray, normal, point, a, b, c, nullptr))
                return true;
        }
    sarn::world::IObjectManager* objects = sarn::world::objectManager;
    if (objects == nullptr)
        return false;
    if (spheres) {
        SphereExcludeFilter filter(exclude, transparency);
        IObject* hit = nullptr;
        sarn::Vec3 point;
        sarn::Vec3 normal;
        int part = 0;
        return objects->intersectLineWithSpheres(hit, point, normal, part, from, ray, &filter, nullptr, radius);
    }
    RayCastStopPredicate passThrough(exclude, transparency);
    const sarn::u32 level = 1;
    return objects->raycast(from, ray, nullptr, &passThrough, &level);
}

// Judges a curved shot by solving for the firing direction, finding the top of the arc and testing
// two straight lines, one up to the top and one down to the target. No weapon or no firing
// solution gives false.
bool VHEnvironment::hasIndirectLineOfFire(Weapon* weapon, const sarn::Vec3& from, const sarn::Vec3& to,
                                          const AIObjects& exclude)
{
    if (weapon == nullptr)
        return false;
    const WeaponTemplate* t = weapon->getWeaponTemplate();
    const float speed = weapon->getExitVelocity();
    const float g = getGravity();
    // A fresh aimer: one that kept an earlier query's samples would refuse
    // this target's, taken at the same game time, and answer for that one.
    m_aimer = Aimer();
    m_aimer.m_speed = speed;
    m_aimer.m_drag = t ? t->m_drag : 0.0f;
    // The inverse is left at 0 for a shot without drag, which avoids a division by zero; a drag of
    // 0.5 gives 2.
    m_aimer.m_invDrag = m_aimer.m_drag != 0.0f ? 1.0f / m_aimer.m_drag : 0.0f;
    m_aimer.m_gravity = g * weapon->getGravityModifier();
    const float now = IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f;
    const sarn::Vec3 offset = to - from;
    const sarn::Vec3 still(0.0f, 0.0f, 0.0f);
    // Two equal offsets 0.1 apart with zero velocity describe a target that stands still. The
    // offsets are relative to the firing point, not world positions.
    m_aimer.addTargetSample(offset, still, now - 0.1f);
    m_aimer.addTargetSample(offset, still, now);
    sarn::Vec3 direction;
    sarn::Vec3 target;
    if (!m_aimer.getFiringDirection(now, 0.5f, true, direction, target, nullptr))
        return false;
    // Brought to unit length so that the multiplication by speed gives the true exit velocity.
    direction.normalize();
    const sarn::Vec3 v = direction * speed;
    const float top = m_aimer.getVerticalExtreme();
    const sarn::Vec3 apex = weapon->getPosition() + v * top + sarn::Vec3(0.0f, 0.5f * g * top * top, 0.0f);
    if (IAIDebugRenderer* renderer = IAIDebugRenderer::instance) {
        renderer->renderLine(from, apex, 0, 10.0f);
        renderer->renderLine(apex, to, 0, 10.0f);
    }
    // Both legs use the raycast, not spheres, and let see-through cover pass; one blocked leg is
    // enough to refuse the shot.
    if (collideLineWithWorld(from, apex, exclude, false, 0.0f, true))
        return false;
    return !collideLineWithWorld(apex, to, exclude, false, 0.0f, true);
}

// Picks a random point on the object's collision mesh and returns it in world space and in the
// object's own space. When no point can be found, the object's position and a zero local vector
// stand.
void VHEnvironment::pickRandomSensePosition(sarn::Pos3& world, sarn::Vec3& local, const sarn::Pos3&,
                                            IAIObject* object)
{
    IObject* o = object ? object->getObject() : nullptr;
    m_childObjects.clear();
    collisionObjects(o, m_childObjects);
    // The fallback is written before any early return, so both outputs are set on every path.
    local = sarn::Vec3(0.0f, 0.0f, 0.0f);
    world = object ? object->getPosition() : sarn::Pos3();
    if (m_childObjects.empty())
        return;
    const sarn::Mat4& placement = o->getAbsoluteTransformation();
    // Inverts the placement by transposing its rotation part and turning the translation back,
    // which holds as long as the placement has no scale. With no rotation and a translation of
    // (10, 0, 0), the inverse moves by (-10, 0, 0), and a world point (12, 0, 0) becomes (2, 0, 0)
    // locally.
    sarn::Mat4 inverse;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            inverse[i][j] = placement[j][i];
    const sarn::Vec3 back = inverse.rotateVector(placement.getTranslation());
    inverse.setTranslation(sarn::Vec3(-back.x, -back.y, -back.z));
    const int count = static_cast<int>(m_childObjects.size());
    // With a single mesh no random number is drawn.
    IObject* chosen = m_childObjects[static_cast<std::size_t>(count == 1 ? 0 : roundedDraw(count))];
    sarn::collision::ICollisionMesh* mesh = collisionMeshOf(chosen);
    if (mesh == nullptr)
        return;
    // The mesh is switched to its last collision level for the pick and put back at the end. The
    // level belongs to the mesh, not to this call, so no return may be added between here and the
    // restoring call.
    const unsigned level = mesh->getCollisionLod();
    mesh->setCollisionLod(mesh->getNumCollisionLods() - 1);
    const int faces = static_cast<int>(mesh->getFaceCount());
    const int vertices = static_cast<int>(mesh->getVertexCount());
    const sarn::geom::CollisionVertex* v = mesh->getVertices();
    // An index outside the vertex table gives a default vector instead of reading past the end.
    auto vertex = [&](int k) { return k >= 0 && k < vertices && v ? v[k].position : sarn::Vec3(); };
    bool found = false;
    sarn::Vec3 point;
    if (faces > 0 && mesh->getFaces()) {
        const sarn::geom::CollisionFace& f = mesh->getFaces()[roundedDraw(faces)];
        float a = sarn::Rand.getUniform();
        float b = sarn::Rand.getUniform();
        // Folds the pair back into the triangle: a = 0.8 and b = 0.6 become 0.2 and 0.4. Without
        // this, about half the points would lie outside the face.
        if (a + b > 1.0f) {
            a = 1.0f - a;
            b = 1.0f - b;
        }
        const sarn::Vec3 v0 = vertex(f.v0);
        point = v0 + (vertex(f.v1) - v0) * a + (vertex(f.v2) - v0) * b;
        found = true;
    } else if (vertices > 0 && v) {
        // A mesh without faces still offers its vertices as points to sense.
        point = vertex(roundedDraw(vertices));
        found = true;
    }
    if (found) {
        // The point is in the space of the chosen object, which may be a child, so it goes to
        // world space first and then into the space of the object asked about.
        world = chosen->getAbsoluteTransformation().transformPoint(point);
        local = inverse.transformPoint(world);
    }
    mesh->setCollisionLod(level);
}

// Picks a random bone and reports its index, so that the caller can ask getSoldierSensePosition
// for the same bone again later.
bool VHEnvironment::pickSoldierRandomSensePosition(sarn::Pos3& world, sarn::Vec3& local, IAIObject* object,
                                                   unsigned& index)
{
    IObject* o = nullptr;
    anim::Skeleton* skeleton = nullptr;
    // The bone count is checked first because the draw below needs at least one bone.
    if (!soldierOf(object, o, skeleton) || skeleton->getBoneCount() <= 0)
        return false;
    const float u = sarn::Rand.getUniform();
    index = static_cast<unsigned>(std::trunc(static_cast<float>(skeleton->getBoneCount() - 1) * u));
    return getSoldierSensePosition(world, local, object, index);
}

bool VHEnvironment::getSoldierSensePosition(sarn::Pos3& world, sarn::Vec3& local, IAIObject* object, unsigned index)
{
    IObject* o = nullptr;
    anim::Skeleton* skeleton = nullptr;
    // An index past the skeleton fails and leaves both outputs untouched.
    if (!soldierOf(object, o, skeleton) || index >= static_cast<unsigned>(skeleton->getBoneCount()))
        return false;
    // Read from the skeleton at each call, so the point follows the bone as the soldier moves;
    // local is in the space of the soldier object.
    local = skeleton->getBoneAbsolute(static_cast<int>(index)).getTranslation();
    world = o->getAbsoluteTransformation().transformPoint(local);
    return true;
}

// The overloads that take a bot all work alike: botPosition gives the strategic object where the
// bot is, and the overload for object and side reads the value.
float VHEnvironment::getTemperature(Bot* bot) { return bot ? getTemperature(botPosition(bot), bot->getSide()) : 0.0f; }

float VHEnvironment::getTemperature(int object, int side)
{
    const StrategicSideValues* v = valuesOf(object, side);
    return v ? v->temperature : 0.0f;
}

// Security falls back to 1, not 0 as the other values do, both for a null bot and for an object
// without side values.
float VHEnvironment::getSecurity(Bot* bot) { return bot ? getSecurity(botPosition(bot), bot->getSide()) : 1.0f; }

float VHEnvironment::getSecurity(int object, int side)
{
    const StrategicSideValues* v = valuesOf(object, side);
    return v ? v->security : 1.0f;
}

float VHEnvironment::getControl(Bot* bot) { return bot ? getControl(botPosition(bot), bot->getSide()) : 0.0f; }

float VHEnvironment::getControl(int object, int side)
{
    const StrategicSideValues* v = valuesOf(object, side);
    return v ? v->control : 0.0f;
}

float VHEnvironment::getFriendlyBattleStr(Bot* bot)
{
    return bot ? getFriendlyBattleStr(botPosition(bot), bot->getSide()) : 0.0f;
}

float VHEnvironment::getFriendlyBattleStr(int object, int side)
{
    const StrategicSideValues* v = valuesOf(object, side);
    return v ? v->friendlyBattleStrength : 0.0f;
}

float VHEnvironment::getHostileBattleStr(Bot* bot)
{
    return bot ? getHostileBattleStr(botPosition(bot), bot->getSide()) : 0.0f;
}

float VHEnvironment::getHostileBattleStr(int object, int side)
{
    const StrategicSideValues* v = valuesOf(object, side);
    return v ? v->hostileBattleStrength : 0.0f;
}

int VHEnvironment::getTickets(int side)
{
    sarn::world::IScoreManager* score = sarn::io::Services::s_process.scoreManager;
    // A negative side is refused before the cast, which would turn -1 into a huge team number.
    return score && side >= 0 ? score->getTeamScore(static_cast<unsigned>(side)).tickets : 0;
}

int VHEnvironment::getNumberOfControlPoints(int side)
{
    if (sarn::world::objectManager == nullptr)
        return 0;
    int n = 0;
    // Counted afresh from the world's list at each call, so a change of owner shows at once.
    for (IObject* o : sarn::world::objectManager->getControlPointVector())
        if (gameobjects::IControlPoint* point = controlPointFace(o); point && point->getTeam() == side)
            ++n;
    return n;
}

bool VHEnvironment::getControlPointInfo(int i, sarn::Vec3& position, float& radius)
{
    IObject* point = controlPointObject(i);
    // On failure position and radius keep the values the caller gave them.
    if (point == nullptr)
        return false;
    position = point->getAbsolutePosition();
    radius = controlPointFace(point)->getRadius();
    return true;
}

float VHEnvironment::getHeight(float x, float z) { return terrain() ? terrain()->getHeight(x, z) : 0.0f; }

// Without terrain the ground is taken to lie at height 0, so the altitude is the point's own y.
float VHEnvironment::getAltitude(const sarn::Pos3& p) { return terrain() ? terrain()->getAltitude(p) : p.y; }

int VHEnvironment::getMaterial(float x, float z) { return terrain() ? terrain()->getMaterial(x, z) : 0; }

// Without terrain the ground counts as level, and the normal points straight up.
void VHEnvironment::getNormal(float x, float z, sarn::Vec3& normal)
{
    if (terrain())
        terrain()->getNormal(x, z, normal);
    else
        normal = sarn::Vec3(0.0f, 1.0f, 0.0f);
}

float VHEnvironment::getHeightAndNormal(float x, float z, sarn::Vec3& normal)
{
    if (terrain())
        return terrain()->getHeightAndNormal(x, z, normal);
    normal = sarn::Vec3(0.0f, 1.0f, 0.0f);
    return 0.0f;
}

float VHEnvironment::getSlope(float x, float z) { return terrain() ? terrain()->getSlope(x, z) : 0.0f; }

float VHEnvironment::getWaterLevel(float x, float z) { return terrain() ? terrain()->getWaterLevel(x, z) : 0.0f; }

// Finds the surface a bot would stand on at x, z: either an object below it, such as a bridge, or
// the terrain. True means an object's surface and false the terrain; height, normal and radius are
// set in both cases.
bool VHEnvironment::getPathfindingHeightAndNormal(Bot* bot, float x, float z, float& height, sarn::Vec3& normal,
                                                  float& radius)
{
    Information* record = bot ? equipmentOf(*bot) : nullptr;
    auto* physical = record ? dynamic_cast<IPIPhysical*>(record->getPlugIn(IPKPhysical)) : nullptr;
    // Without a physical plug-in the radius is 0, and the probe below has no length.
    radius = physical ? physical->getSmallestRadius() : 0.0f;
    const sarn::Pos3 p = record ? record->getPosition() : sarn::Pos3();
    const bool soldier = record && record->isOfType(ITSoldier);
    // The probe runs from one radius above the bot's own height to one radius below it. At height
    // 20 with radius 3 it covers 23 down to 17, so a deck far overhead or far below is not taken
    // for the floor.
    const sarn::Vec3 start(x, p.y + radius, z);
    const sarn::Vec3 down(0.0f, -2.0f * radius, 0.0f);
    IAIDebugRenderer* renderer = IAIDebugRenderer::instance;
    if (renderer)
        renderer->renderLine(start, start + down, 0x00FF00, 0.1f);
    bool hit = false;
    float h = 0.0f;
    sarn::Vec3 n;
    if (bot)
        for (unsigned handle : bot->getObjectsPotentiallyBelowBot()) {
            Information* below = resolveInformation(handle);
            IObject* o = below && below->aiObject() ? below->aiObject()->getObject() : nullptr;
            sarn::collision::ICollisionMesh* mesh = o ? sarn::world::getCollisionMesh(o, nullptr) : nullptr;
            auto* collider = mesh ? static_cast<sarn::geom::IVectorCollider*>(
                                        mesh->queryInterface(sarn::geom::IID_IVectorCollider))
                                  : nullptr;
            // Handles that no longer resolve and objects without a mesh collider are passed over.
            if (collider == nullptr)
                continue;
            sarn::Vec3 hitNormal;
            sarn::Vec3 point;
            float a = 0.0f;
            float b = 0.0f;
            float c = 0.0f;
            int material = -1;
            // The collider gets the object's placement, so the probe and the hit point stay in
            // world space.
            if (!collider->getDistanceToGeometry(false, o->getAbsoluteTransformation(), start, down, hitNormal, point,
                                                 a, b, c, &material))
                continue;
            // Vehicles do not drive on surfaces of material 110.
            if (!soldier && material == 110)
                continue;
            hit = true;
            h = point.y;
            n = hitNormal;
            if (renderer)
                renderer->renderSphereOutline(point, 2.0f, 0xFFFFFF, 0.05f);
            break;
        }
    sarn::Vec3 groundNormal;
    const float ground = getHeightAndNormal(x, z, groundNormal);
    // The object's surface wins unless the terrain lies above it. A deck at 18.5 over ground at 18
    // is used; with ground at 19 the terrain is taken, and a tie goes to the object.
    if (hit && !(ground > h)) {
        height = h;
        normal = n;
        return true;
    }
    height = ground;
    normal = groundNormal;
    return false;
}

std::list<int> VHEnvironment::getSpawnPointList(int side)
{
    rules::IVHSpawnPointManager* manager = spawnPoints();
    if (manager == nullptr)
        return {};
    // The manager's list is copied, so the caller may change the result freely.
    const std::vector<int>& groups = manager->getGroupListForTeam(side);
    return {groups.begin(), groups.end()};
}

sarn::Vec3 VHEnvironment::getSpawnPointPosition(int group)
{
    rules::IVHSpawnGroup* g = spawnGroup(group);
    return g ? g->getPos() : sarn::Vec3();
}

bool VHEnvironment::isEligibleSpawnpoint(int side, int group)
{
    rules::IVHSpawnGroup* g = spawnGroup(group);
    // The group must belong to the asking side, be open to players other than humans and be
    // active.
    return g && g->getTeam() == side && !g->getOnlyForHuman() && g->getActive(true);
}

bool VHEnvironment::isEnterOnSpawnSpawnpoint(int group)
{
    rules::IVHSpawnPoint* point = aiSpawnPointOf(group);
    const rules::SpawnPointOptions* options = point ? point->getSpawnPointOptions() : nullptr;
    // Either option is enough to count the point as one that puts the bot into an object on
    // spawning.
    return options && (options->enterOnSpawn || options->aiEnterOnSpawn);
}

unsigned VHEnvironment::getEnterOnSpawnSpawnpointObject(int group, int side)
{
    if (spawnGroup(group) == nullptr)
        return 0;
    rules::IVHSpawnPoint* point = aiSpawnPointOf(group);
    AIObject* a = point ? AIObject::of(point->getObjectToEnter(true, side)) : nullptr;
    // The handle is the one of this side's own record of the object, since each side keeps its
    // own.
    return a ? a->getInformation(side) : c_noHandle;
}

int VHEnvironment::getOwnerOfControlPoint(int i)
{
    gameobjects::IControlPoint* point = controlPointFace(controlPointObject(i));
    // 0 is returned for an index without a control point as well as for a point held by team 0.
    return point ? point->getTeam() : 0;
}

// Has the game respawn the player; no position is set here. A player without a game player behind
// it is left alone.
void VHEnvironment::teleportBot(AIPlayer* player)
{
    sarn::world::IPlayer* p = player ? player->getPlayer() : nullptr;
    if (p && IAIGamePlayers::instance)
        IAIGamePlayers::instance->reSpawnPlayer(*p);
}

// Returns the index of the first control point inside the box, or -1. The index counts in the same
// list as controlPointObject, so it can be passed to getControlPointInfo and
// getOwnerOfControlPoint. Height is ignored.
int VHEnvironment::findControlPoint(const sarn::Vec2& corner, const sarn::Vec2& centre)
{
    if (sarn::world::objectManager == nullptr)
        return -1;
    const sarn::world::ObjectList& points = sarn::world::objectManager->getControlPointVector();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const sarn::Pos3& p = points[i]->getAbsolutePosition();
        if (insideCentreBox(sarn::Vec2(p.x, p.z), corner, centre))
            return static_cast<int>(i);
    }
    return -1;
}

IAIInformationGrid* VHEnvironment::getInformationGrid(int side, bool units)
{
    // Refusing sides out of range here lets the searches pass any side on and simply test for
    // null.
    if (side < 0 || side >= c_sides)
        return nullptr;
    return units ? m_unitGrids[static_cast<std::size_t>(side)].get() : m_grids[static_cast<std::size_t>(side)].get();
}

float VHEnvironment::getGravity()
{
    sarn::physics::IPhysicsSystem* physics = sarn::physics::basicPhysicsSystem;
    // Negative values pull downwards; the fallback is ordinary gravity.
    return physics ? physics->getGravity() : -9.81f;
}

namespace {

// The world template of the weapon the bot has in hand, or -1: what its
// shots resolved by chance hit with.
int activeWeaponTemplate(const Bot& bot)
{
    Information* equipment = resolveInformation(const_cast<Bot&>(bot).getCurrentEquipment());
    auto* armament = equipment ? static_cast<IPIArmament*>(equipment->getPlugIn(IPKArmament)) : nullptr;
    // -1 means that no weapon is active, and getWeapon is then not asked.
    const int active = armament ? armament->getActiveWeapon() : -1;
    Weapon* weapon = active != -1 ? armament->getWeapon(active) : nullptr;
    IObject* object = weapon ? weapon->getObject() : nullptr;
    return object && object->m_template ? static_cast<int>(object->m_template->getId()) : -1;
}

} // namespace

void VHEnvironment::giveDamage(Information* information, Bot* attacker, float damage)
{
    IObject* target = information && information->aiObject() ? information->aiObject()->getObject() : nullptr;
    // All three are needed: an object to harm, an attacker to credit and the game service that
    // deals the damage. If one is missing, nothing happens.
    if (target == nullptr || attacker == nullptr || IAIGamePlayers::instance == nullptr)
        return;
    // The attacker's player id and side go along with the damage, together with the template of
    // the weapon in hand, or -1 for none.
    IAIGamePlayers::instance->giveDamage(target, damage, attacker->getPlayerId(), attacker->getSide(),
                                         activeWeaponTemplate(*attacker));
}

void VHEnvironment::playEffect(const sarn::Pos3& p, int a, int b)
{
    // The effect is only queued with the AI main object; without one it is dropped.
    if (core::IAIMain* main = core::IAIMain::instance)
        main->queueSoundEffect(p, a, b);
}

sarn::geom::IGeometry* VHEnvironment::getFirstGeometry(IObject* object) { return firstGeometry(object); }

} // namespace kelv::vh::ai
