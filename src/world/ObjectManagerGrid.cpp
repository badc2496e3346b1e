// The grid half of the object manager: four maps, four cullers, the
// per-step refresh and the sphere, frustum and direction queries.
#include <algorithm>
#include <array>
#include <cmath>

#include "world/IAIMain.h"
#include "base/Debug.h"
#include "world/IEffectBundleTemplate.h"
#include "world/IGeometry.h"
#include "world/IRenderView.h"
#include "world/IObjectTemplate.h"
#include "world/ObjectManager.h"
#include "world/ObjectUtils.h"

namespace kelv::sarn::world {

namespace {

// Undoes the cast in addObjectToCuller, which gives the culler the object's own address as its
// value. An object must therefore leave its culler before it is destroyed.
IObject* asObject(CullerValue value)
{
    return reinterpret_cast<IObject*>(value);
}

const std::string& templateName(const IObject* object)
{
    // Returning a reference needs a string that outlives the call, so objects without a template
    // share this static one.
    static const std::string none;
    return object->m_template ? object->m_template->getName() : none;
}

// A predicator that stands for roots only asks for no child expansion.
bool rootsOnly(ObjectPredicator* pred)
{
    return pred != nullptr && (pred->getFlags() & OFRoot);
}

// Appends the live objects of the sibling chain from first, and their
// descendants, depth first; the walk is iterative so deep trees cannot
// exhaust the stack.
void addChildObjects(IObject* first, ObjectList& out, ObjectPredicator* pred)
{
    // Works as a stack whose top is the next object to visit. For siblings A and B, where A has a
    // child A1, the output order is A, A1, B.
    std::vector<IObject*> pending;
    for (IObject* o = first; o; o = o->m_nextSibling)
        pending.push_back(o);
    // The last entry is popped first, so the chain is reversed to visit the first sibling first.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        IObject* object = pending.back();
        pending.pop_back();
        // A disabled object takes its whole subtree out of the result, because its children are
        // never pushed.
        if (object->m_flags & OFDisabled)
            continue;
        // Failing the predicate drops only this object; its children are still pushed below and
        // tested on their own. A null predicate accepts every live object.
        if (pred == nullptr || pred->predicate(object))
            out.push_back(object);
        const std::size_t mark = pending.size();
        for (IObject* c = object->getChild(); c; c = c->m_nextSibling)
            pending.push_back(c);
        // Only the children pushed since mark are reversed. Reversing more would disturb the order
        // of the siblings still waiting underneath.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
    }
}

} // namespace

// Sizes the two dynamic cullers for a square area. The y of both corners is the world's z, and the
// two unnamed parameters are ignored. A rejected area leaves the cullers as they were.
void ObjectManager::initGrid(const Vec2& min, const Vec2& max, int, const Vec3&)
{
    const float w = max.x - min.x;
    const float d = max.y - min.y;
    // A degenerate or non-finite area would give the quadtrees no sane bound.
    if (!std::isfinite(w) || !std::isfinite(d) || !std::isfinite(min.x) || !std::isfinite(min.y) || w <= 0.0f ||
        w > 65536.0f) {
        Debug(c_DTWarning) << "initGrid: the area is not usable";
        return;
    }
    // Together with the test of w above, this also rules out a zero or negative depth.
    if (w != d) {
        Debug(c_DTWarning) << "grid not sqr";
        return;
    }
    // For corners (0, 0) and (4096, 4096) the centre is (2048, 0, 2048), half the diagonal is
    // about 2896.3, and the margin min(2048, 1000) brings worldRadius to about 3896.3.
    const Vec3 centre(min.x + w * 0.5f, 0.0f, min.y + d * 0.5f);
    const float halfDiagonal = 0.5f * std::sqrt(w * w + d * d);
    const float worldRadius = halfDiagonal + std::min(w * 0.5f, 1000.0f);
    for (ICuller* culler : {m_dynamicCuller, m_noCollisionDynamicCuller})
        if (culler)
            culler->initQuadTree(centre, w * 0.25f, 32.0f, worldRadius);
}

IObject* ObjectManager::getObjectFromGrid(u32 id)
{
    auto it = m_gridIndex.find(id);
    return it == m_gridIndex.end() ? nullptr : it->second;
}

IObject* ObjectManager::getObjectFromNoCollisionGrid(u32 id)
{
    auto it = m_noCollisionGridIndex.find(id);
    return it == m_noCollisionGridIndex.end() ? nullptr : it->second;
}

// Files the object by id under the map pair its OFCollision flag selects. The logged error does
// not stop the insertion.
void ObjectManager::addObjectToGrid(IObject* object)
{
    if (!(object->m_flags & OFRoot))
        Debug(c_DTError) << "Tried to add a non root parent object to the grid: " << templateName(object);
    const bool collision = object->m_flags & OFCollision;
    // emplace keeps an existing entry for the same id. The index is filled only when the ordered
    // map took the object, so both name the same object for an id.
    if ((collision ? m_gridObjects : m_noCollisionGridObjects).emplace(object->m_id, object).second)
        (collision ? m_gridIndex : m_noCollisionGridIndex).emplace(object->m_id, object);
    if (object->m_flags & OFPhysics)
        (collision ? m_gridPhysicsObjects : m_noCollisionGridPhysicsObjects).emplace(object->m_id, object);
}

// The flags pick the maps here just as they did in addObjectToGrid, so OFCollision must still have
// the value it had on insertion; otherwise the entries left behind would keep pointing at the
// object.
void ObjectManager::removeObjectFromGrid(IObject* object)
{
    // Goes first, while the handle and flags still tell which culler holds the object.
    removeObjectFromCuller(object);
    if (object->m_flags & OFCollision) {
        eraseInOrder(m_gridObjects, m_gridNext, object->m_id);
        m_gridIndex.erase(object->m_id);
        eraseInOrder(m_gridPhysicsObjects, m_gridPhysicsNext, object->m_id);
    } else {
        eraseInOrder(m_noCollisionGridObjects, m_noCollisionGridNext, object->m_id);
        m_noCollisionGridIndex.erase(object->m_id);
        eraseInOrder(m_noCollisionGridPhysicsObjects, m_noCollisionGridPhysicsNext, object->m_id);
    }
}

void ObjectManager::refreshGridObject(IObject* object)
{
    // Must come before the push: updateObjectsInGrid checks each queued pointer against this same
    // gone list and skips the ones it finds there.
    takeBackAddress(m_goneFromGridRefresh, object, {&m_gridRefreshList});
    m_gridRefreshList.push_back(object);
}

// Finds the culler that holds a placed object. OFInCuller marks the dynamic pair, not mere
// presence in a culler: addObjectToCuller clears it for static placement. Changing OFCollision or
// OFInCuller while the handle is set would send later updates to the wrong culler.
ICuller* ObjectManager::cullerOf(const IObject* object) const
{
    const bool collision = object->m_flags & OFCollision;
    if (object->m_flags & OFInCuller)
        return collision ? m_dynamicCuller : m_noCollisionDynamicCuller;
    return collision ? m_staticCuller : m_noCollisionStaticCuller;
}

void ObjectManager::addObjectToCuller(IObject* object)
{
    const bool collision = object->m_flags & OFCollision;
    ICuller* culler = nullptr;
    // The static cullers take objects only until the first updateObjectsInGrid has finished its
    // queue, and never physics objects. Whatever arrives later goes to a dynamic culler, even if
    // it never moves.
    if (!m_staticCullerOptimized && !(object->m_flags & OFPhysics)) {
        culler = collision ? m_staticCuller : m_noCollisionStaticCuller;
        object->updateFlags(0, OFInCuller);
        if (object->m_geometry) {
            auto* scaleable = static_cast<geom::IScaleable*>(object->m_geometry->queryInterface(geom::IID_IScaleable));
            // Marks the radius of a scaled object as dirty before getBoundingRadius is read below.
            if (scaleable && scaleable->getScale() != Vec3(1.0f, 1.0f, 1.0f))
                object->updateFlags(OFRadiusDirty, 0);
        }
    } else {
        culler = collision ? m_dynamicCuller : m_noCollisionDynamicCuller;
        object->updateFlags(OFInCuller, 0);
    }
    // The handle stays zero here, so a later placeInCuller tries to add the object again.
    if (culler == nullptr)
        return;
    const Vec3 p = object->getAbsoluteTransformation().getTranslation();
    const float r = object->getBoundingRadius();
    object->m_cullerHandle = culler->createObject(p, r, reinterpret_cast<CullerValue>(object));
}

void ObjectManager::updateObjectInCuller(IObject* object)
{
    ICuller* culler = cullerOf(object);
    if (culler == nullptr)
        return;
    const Vec3 p = object->getAbsoluteTransformation().getTranslation();
    const float r = object->getBoundingRadius();
    const CullerHandle handle = culler->updateObject(object->m_cullerHandle, p, r);
    // The culler may answer with a new handle. The sentinel means that the old one still holds,
    // and it must not be stored as a handle itself.
    if (handle != c_cullerSameHandle)
        object->m_cullerHandle = handle;
}

void ObjectManager::removeObjectFromCuller(IObject* object)
{
    // Zero means that no culler holds the object, so repeated removal is harmless.
    // updateObjectsInGrid relies on this when it meets the same disabled physics object step after
    // step.
    if (object->m_cullerHandle == 0)
        return;
    if (ICuller* culler = cullerOf(object))
        culler->destroyObject(object->m_cullerHandle);
    object->m_cullerHandle = 0;
    // Cleared only after cullerOf has read it; clearing it earlier would direct the destroy call
    // at a static culler.
    object->updateFlags(0, OFInCuller);
}

void ObjectManager::placeInCuller(IObject* object)
{
    if (object->m_cullerHandle)
        updateObjectInCuller(object);
    else
        addObjectToCuller(object);
}

// Runs the queued refreshes first, closes the static cullers to newcomers on the first call, then
// walks the physics objects, which need no queueing to be placed again.
void ObjectManager::updateObjectsInGrid()
{
    vh::ai::IAIMain* ai = m_services.ai;
    // Index walk: placing an object may queue further refreshes.
    for (std::size_t i = 0; i < m_gridRefreshList.size(); ++i) {
        IObject* object = m_gridRefreshList[i];
        if (object == nullptr || isGone(m_goneFromGridRefresh, object))
            continue;
        const u32 flags = object->m_flags;
        if ((flags & OFInGrid) && (flags & OFRoot) && !(flags & OFDisabled)) {
            // An object already placed, with neither radius nor position changed, needs no work.
            // This also makes a second queue entry for the same object cheap, since the first one
            // cleared both flags.
            if (object->m_cullerHandle && !(flags & (OFRadiusChanged | OFMoved)))
                continue;
            // Cleared before placing, so that a change flagged during placement is kept. The
            // physics walk below then places this object again only if it is visible or has been
            // flagged anew.
            object->updateFlags(0, OFRadiusChanged | OFMoved);
            placeInCuller(object);
            if (object->m_aiObject && ai)
                ai->updateAIObject(object->m_aiObject);
        } else {
            // Objects that are disabled, no longer roots or out of the grid lose their culler
            // entry but stay in whatever maps they are in.
            removeObjectFromCuller(object);
        }
    }
    // Must follow the queue loop: the objects queued before the first step are the ones meant for
    // the static cullers, and setting the flag sooner would send them all to the dynamic ones.
    if (!m_staticCullerOptimized) {
        m_staticCullerOptimized = true;
        if (m_staticCuller)
            m_staticCuller->optimize();
    }
    m_gridRefreshList.clear();
    // Emptied together with the queue, because its entries only serve to strike out pointers
    // waiting there.
    m_goneFromGridRefresh.clear();
    constexpr u32 offered = OFVisible | OFRadiusChanged | OFMoved;
    for (ObjectMap* map : {&m_gridPhysicsObjects, &m_noCollisionGridPhysicsObjects}) {
        // Both calls in this loop change the object's culler entry and not the map being walked.
        for (auto& [id, object] : *map) {
            if ((object->m_flags & OFDisabled) || !(object->m_flags & OFRoot))
                removeObjectFromCuller(object);
            else if (object->m_flags & offered)
                placeInCuller(object);
        }
        if (map != &m_gridPhysicsObjects || ai == nullptr)
            continue;
        // A second walk, so that the AI is told only after all objects of the map have been
        // placed. Objects of the no-collision map are not reported from here.
        for (auto& [id, object] : *map)
            if (!(object->m_flags & OFDisabled) && (object->m_flags & OFRoot) && (object->m_flags & offered) &&
                object->m_aiObject)
                ai->updateAIObject(object->m_aiObject);
    }
}

// Asks the two collision cullers for roots, then adds the children of those roots unless the
// predicate wants roots only. Children get no distance test of their own.
void ObjectManager::sphereQuery(const Pos3& centre, float radius, ObjectList& out, ObjectPredicator* pred,
                                bool append)
{
    m_cullerResults.clear();
    for (ICuller* culler : {m_staticCuller, m_dynamicCuller}) {
        if (culler == nullptr)
            continue;
        if (append)
            culler->appendGetObjects(centre, radius, m_cullerResults, pred);
        else
            culler->getObjects(centre, radius, m_cullerResults, pred);
    }
    const std::size_t first = append ? 0 : out.size();
    for (CullerValue value : m_cullerResults)
        out.push_back(asObject(value));
    if (rootsOnly(pred))
        return;
    // The count is fixed before children are appended. addChildObjects already walks whole
    // subtrees, so visiting its additions here would list grandchildren twice. Indexing also
    // survives the list reallocating as it grows.
    const std::size_t n = out.size();
    for (std::size_t i = first; i < n; ++i)
        if (out[i]->m_flags & OFHasChildren)
            addChildObjects(out[i]->getChild(), out, pred);
}

void ObjectManager::getObjectsFromGrid(const Pos3& centre, float radius, ObjectList& out, ObjectPredicator* pred)
{
    out.clear();
    sphereQuery(centre, radius, out, pred, false);
}

void ObjectManager::appendGetObjectsFromGrid(const Pos3& centre, float radius, ObjectList& out,
                                             ObjectPredicator* pred)
{
    Debug(c_DTError) << "staticCuller doesn't support this, Do not use it.";
    sphereQuery(centre, radius, out, pred, true);
}

void ObjectManager::clearGetObjectsFromGrid()
{
    if (m_dynamicCuller)
        m_dynamicCuller->clearGetObjects();
}

// The unnamed float is ignored; the view distance used for culling comes from rend::renderView.
void ObjectManager::getObjectsFromGrid(const Frustum& frustum, ObjectList& out, ObjectPredicator* pred, bool exact,
                                       float)
{
    getObjectsFromGridInternal(true, frustum, out, pred, exact);
}

void ObjectManager::getNoCollisionObjectsFromGrid(const Frustum& frustum, ObjectList& out, ObjectPredicator* pred,
                                                  bool exact, float)
{
    getObjectsFromGridInternal(false, frustum, out, pred, exact);
}

// Gathers roots from one culler pair, settles those on the frustum's border, then drops roots too
// far away or too small to matter and adds the children of the rest.
void ObjectManager::getObjectsFromGridInternal(bool collision, const Frustum& frustum, ObjectList& out,
                                               ObjectPredicator* pred, bool exact)
{
    m_objectVec.clear();
    m_notCompletelyInsideObjects.clear();
    // A named array: the backing arrays of lists made in the range expression
    // would end with it, before the loop runs.
    const std::array<ICuller*, 2> cullers =
        collision ? std::array<ICuller*, 2>{m_staticCuller, m_dynamicCuller}
                  : std::array<ICuller*, 2>{m_noCollisionStaticCuller, m_noCollisionDynamicCuller};
    for (ICuller* culler : cullers)
        if (culler)
            culler->getObjects(frustum, m_objectVec, m_notCompletelyInsideObjects, pred);
    for (CullerValue value : m_notCompletelyInsideObjects) {
        IObject* object = asObject(value);
        bool complete = false;
        // Without exact, border objects all count as inside. With it, the bounding sphere decides,
        // and the complete output is not used.
        if (!exact || insideFrustum(frustum, object->getAbsolutePosition(), object->getBoundingRadius(), complete))
            m_objectVec.push_back(value);
    }
    out.clear();
    // A roots-only query returns here, so its results have passed no distance or size test.
    if (rootsOnly(pred)) {
        for (CullerValue value : m_objectVec)
            out.push_back(asObject(value));
        return;
    }
    const rend::IRenderView* view = rend::renderView;
    const float viewDistance = view ? view->getViewDistance() : 1000.0f;
    const float halfFov = std::clamp((view ? view->getFieldOfView() : 1.0472f) * 0.5f, -1000.0f, 1000.0f);
    const float cot = 1.0f / std::tan(halfFov);
    // With the fallback field of view of 1.0472 the half angle is 0.5236, cot is about 1.732 and b
    // about 480. A narrower view raises b and keeps small objects longer.
    const float b = 160.0f * cot * cot;
    const Vec3 eye = frustum.getPosition();
    constexpr float pi = 3.14159265358979f;
    for (CullerValue value : m_objectVec) {
        IObject* object = asObject(value);
        const float d2 = (eye - object->getAbsoluteTransformation().getTranslation()).lengthSqr();
        const IObjectTemplate* t = object->m_template;
        bool accept = false;
        if (t && t->getClassID() == CID_EffectBundleTemplate) {
            auto* effect = static_cast<IEffectBundleTemplate*>(
                const_cast<IObjectTemplate*>(t)->queryInterface(IID_IEffectBundleTemplate));
            // Effect bundles are judged by their own visibility radius instead of their size, with
            // 501 units when the interface is missing.
            const float r = effect ? effect->getVisibilityRadius() : 501.0f;
            accept = d2 <= r * r;
        } else {
            const float r = (t ? t->getCullRadiusScale() : 1.0f) * object->getBoundingRadius();
            // With b at 480 an object is kept up to about 38.8 times its scaled radius: r = 10
            // gives 388 units, r = 1 only 39. The 10000 keeps anything within 100 units whatever
            // its size, provided it also lies within view distance plus radius.
            accept = d2 <= (r + viewDistance) * (r + viewDistance) && (d2 <= pi * r * r * b || d2 <= 10000.0f);
        }
        // Rejecting a root rejects its children as well, and children of an accepted root get no
        // distance test.
        if (!accept)
            continue;
        out.push_back(object);
        if (object->m_flags & OFHasChildren)
            addChildObjects(object->getChild(), out, pred);
    }
}

// Works on the culler's candidates only and does not descend to children. Without exact it returns
// every accepted candidate that has geometry, in key order; with exact it returns at most one.
void ObjectManager::getObjectsFromGrid(const Pos3& origin, const Vec3& ray, ObjectList& out, ObjectPredicator* pred,
                                       bool exact)
{
    gatherLineCandidates(origin, ray);
    std::sort(m_distanceList.begin(), m_distanceList.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    out.reserve(m_distanceList.size());
    for (auto& [key, object] : m_distanceList) {
        if (pred && !pred->predicate(object))
            continue;
        geom::IGeometry* geometry = getGeometry(object, nullptr);
        if (geometry == nullptr)
            continue;
        if (!exact) {
            out.push_back(object);
            continue;
        }
        auto* collider = static_cast<geom::IVectorCollider*>(geometry->queryInterface(geom::IID_IVectorCollider));
        Vec3 normal;
        Vec3 point;
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
        if (collider &&
            collider->getDistanceToGeometry(false, object->getAbsoluteTransformation(), origin, ray, normal, point, a,
                                            b, c, nullptr)) {
            out.push_back(object);
            // The first hit in key order ends the search; hit points are not compared with those
            // of later candidates.
            break;
        }
    }
    m_distanceList.clear();
}

} // namespace kelv::sarn::world
