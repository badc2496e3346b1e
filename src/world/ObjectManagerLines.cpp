// The object manager's segment queries: the nearest geometry hit, whether a
// collision mesh blocks, and the random sphere test of the AI.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Random.h"
#include "base/math/MatrixFunctions.h"
#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"
#include "world/ObjectManager.h"
#include "world/ObjectUtils.h"
#include "world/culler/CullerSupport.h"
#include "world/culler/QuadTreeCuller.h"

namespace kelv::sarn::world {

namespace {

// Bounds the work one piece of segment can cost, however long it is.
constexpr u32 c_maxColliderCalls = 4096;

// A query line in the forms the tests need. unit is vector divided by length; where length is
// zero, intersectLineWithSpheres sets unit to zero and closeness avoids using it.
struct Segment {
    Pos3 origin;
    Vec3 vector;
    Vec3 unit;
    float length;
};

// The stretch of a segment inside one bounding sphere. vector runs from entry to exit and is not
// normalised.
struct Piece {
    Vec3 start;
    Vec3 vector;
};

// object is set only by a successful testObject; point and normal are filled by the collider and
// should be read only after a hit.
struct LineHit {
    IObject* object = nullptr;
    Vec3 point;
    Vec3 normal;
};

bool rootsOnly(ObjectPredicator* pred)
{
    return pred != nullptr && (pred->getFlags() & OFRoot);
}

// The part of the segment inside the object's bounding sphere; false when
// the segment misses or only touches it.
bool clipToSphere(const Segment& s, IObject* object, Piece& piece)
{
    // Solves t * t + b * t + k = 0 for the distance t along unit; the leading factor is 1 because
    // unit has length 1. From the origin along x with length 10, a sphere at (5, 0, 0) of radius 2
    // gives b = -10, k = 21, disc = 16, so tNear = 3 and tFar = 7.
    const Vec3 w = s.origin - object->getAbsolutePosition();
    const float r = object->getBoundingRadius();
    const float b = 2.0f * dot(w, s.unit);
    const float k = w.lengthSqr() - r * r;
    const float disc = b * b - 4.0f * k;
    // Written as a negation so that a NaN is rejected along with a miss and a tangent.
    if (!(disc > 0.0f))
        return false;
    const float root = std::sqrt(disc);
    float tFar = (root - b) * 0.5f;
    // Both crossings lie behind the start of the segment.
    if (tFar <= 0.0f)
        return false;
    float tNear = (-b - root) * 0.5f;
    if (tNear >= s.length)
        return false;
    // A segment that starts inside the sphere has a negative tNear, and one that ends inside has a
    // tFar beyond its length; both are cut to the segment.
    tNear = std::max(tNear, 0.0f);
    tFar = std::min(tFar, s.length);
    // Rounding can make the two ends meet, and a piece without length would give the collider no
    // direction.
    if (tNear == tFar)
        return false;
    piece.start = s.origin + s.unit * tNear;
    piece.vector = (s.origin + s.unit * tFar) - piece.start;
    return true;
}

geom::IVectorCollider* colliderOf(IBase* geometry)
{
    return geometry ? static_cast<geom::IVectorCollider*>(geometry->queryInterface(geom::IID_IVectorCollider))
                    : nullptr;
}

// Passes start and vector to the collider with the object's absolute transformation. The three
// float outputs are required by the call but not used.
bool collide(geom::IVectorCollider* collider, IObject* object, const Vec3& start, const Vec3& vector, LineHit& hit)
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    return collider->getDistanceToGeometry(false, object->getAbsoluteTransformation(), start, vector, hit.normal,
                                           hit.point, a, b, c, nullptr);
}

// Calls the collider in steps shorter than two units along the piece and
// stops at the first step that hits.
bool steppedTest(geom::IVectorCollider* collider, IObject* object, const Piece& piece, LineHit& hit)
{
    const float length = piece.vector.length();
    // A length of 7.5 gives 7 / 2 + 1 = 4 steps of 1.875 units. From 8190 units on, the count
    // stays at 4096 and the steps grow with the piece instead. Comparing before the cast also
    // keeps huge lengths and NaN from being converted to an integer.
    const u32 steps = length < 2.0f * static_cast<float>(c_maxColliderCalls - 1)
                          ? static_cast<u32>(std::floor(length)) / 2 + 1
                          : c_maxColliderCalls;
    const Vec3 step = piece.vector / static_cast<float>(steps);
    Vec3 start = piece.start;
    // Steps run from the near end to the far end, so the first hit belongs to the earliest step
    // that meets the geometry.
    for (u32 i = 0; i < steps; ++i, start = start + step)
        if (collide(collider, object, start, step, hit))
            return true;
    return false;
}

bool testObject(const Segment& s, IObject* object, ObjectPredicator* pred, LineHit& hit)
{
    // pred is used without a null check; intersectLine and intersectLinesFrom turn a null
    // predicate away before it gets here.
    if (!pred->predicate(object))
        return false;
    geom::IVectorCollider* collider = colliderOf(getGeometry(object, nullptr));
    Piece piece;
    // Ordered by cost: the sphere clip is plain arithmetic and spares the collider calls for
    // objects the segment misses.
    if (collider == nullptr || !clipToSphere(s, object, piece) || !steppedTest(collider, object, piece, hit))
        return false;
    hit.object = object;
    return true;
}

// The first object of the list that the segment hits, then any later one
// whose sphere may hold a nearer point and really does.
template <class List, class At>
bool nearestHit(const Segment& s, const List& list, At at, ObjectPredicator* pred, LineHit& result)
{
    // at fetches the object from a list entry, so that the same search serves distance pairs and
    // plain pointers.
    std::size_t i = 0;
    for (; i < list.size(); ++i)
        if (testObject(s, at(list[i]), pred, result))
            break;
    if (i == list.size())
        return false;
    // Distances are kept squared throughout, which orders them the same way without a square root.
    float best = (result.point - s.origin).lengthSqr();
    for (++i; i < list.size(); ++i) {
        IObject* object = at(list[i]);
        const float r = object->getBoundingRadius();
        if ((s.origin - object->getAbsolutePosition()).lengthSqr() - r * r > best)
            continue;
        // Tested into its own record, because a collider may write its outputs for a hit that
        // turns out to be farther away than result.
        LineHit candidate;
        if (!testObject(s, object, pred, candidate))
            continue;
        const float d = (candidate.point - s.origin).lengthSqr();
        // The strict comparison keeps the earlier object when two hits are equally near.
        if (d < best) {
            result = candidate;
            best = d;
        }
    }
    return true;
}

// Appends the descendants of root whose flags hold every bit of mask, later
// siblings' subtrees before earlier siblings' children; the walk goes on
// below objects that fail the test. Explicit stack (the caller's, kept
// between calls): deep trees are safe.
void collectChilds(IObject* root, u32 mask, ObjectList& out, std::vector<IObject*>& pending)
{
    pending.clear();
    const auto push = [&pending](IObject* o) {
        if (o)
            pending.push_back(o);
    };
    push(root->getChild());
    push(root->m_nextSibling);
    while (!pending.empty()) {
        IObject* o = pending.back();
        pending.pop_back();
        // Every bit of mask must be set, so a mask of 0 accepts every object. Disabled objects get
        // no special treatment here.
        if ((o->m_flags & mask) == mask)
            out.push_back(o);
        push(o->getChild());
        push(o->m_nextSibling);
    }
}

// The candidate's objects that a raycast or sphere test looks at.
void objectsOf(IObject* candidate, ObjectPredicator* include, ObjectPredicator* stop, ObjectList& out)
{
    out.clear();
    // A null include counts as not roots-only and goes on to getChilds.
    if (rootsOnly(include)) {
        if (include->predicate(candidate))
            out.push_back(candidate);
        return;
    }
    getChilds(candidate, out, include, stop);
}

} // namespace

// Replaces the shared m_distanceList with key and object pairs from the two collision cullers.
// Callers walk that list afterwards, so no other line query may start on this manager until they
// are done.
bool ObjectManager::gatherLineCandidates(const Pos3& origin, const Vec3& ray)
{
    m_distanceList.clear();
    for (ICuller* culler : {m_staticCuller, m_dynamicCuller})
        if (culler)
            culler->getObjects(origin, ray, m_distanceList);
    return !m_distanceList.empty();
}

bool ObjectManager::intersectLine(IObject*& hit, Vec3& point, Vec3& normal, int&, const Pos3& origin,
                                  const Vec3& ray, ObjectPredicator* pred)
{
    const float length = ray.length();
    // The negated comparison turns away NaN as well as zero, since nearestOnLine divides by the
    // length.
    if (pred == nullptr || !(length > 0.0f) || !gatherLineCandidates(origin, ray))
        return false;
    return nearestOnLine(hit, point, normal, origin, ray, length, pred);
}

void ObjectManager::intersectLinesOneByOne(const Pos3& origin, std::span<const Vec3> rays, ObjectPredicator* pred,
                                           std::span<IObject*> hits)
{
    Vec3 point;
    Vec3 normal;
    int unused = 0;
    // Only as many entries as the shorter span holds are written. A ray that misses yields null.
    for (std::size_t i = 0; i < rays.size() && i < hits.size(); ++i) {
        IObject* hit = nullptr;
        hits[i] = intersectLine(hit, point, normal, unused, origin, rays[i], pred) ? hit : nullptr;
    }
}

void ObjectManager::intersectLinesFrom(const Pos3& origin, std::span<const Vec3> rays, ObjectPredicator* pred,
                                       std::span<IObject*> hits)
{
    const std::size_t count = std::min(rays.size(), hits.size());
    // The cast gives null both for another kind of culler and for no culler at all; either way the
    // rays are handled one by one.
    auto* quadTree = dynamic_cast<QuadTreeCuller*>(m_dynamicCuller);
    if (count == 0 || pred == nullptr || quadTree == nullptr) {
        intersectLinesOneByOne(origin, rays, pred, hits);
        return;
    }
    // The dynamic objects any of the segments can meet lie in one sphere
    // around them all: one walk of the tree instead of one a segment.
    Vec3 sum(0.0f, 0.0f, 0.0f);
    for (std::size_t i = 0; i < count; ++i)
        sum = sum + rays[i];
    // The centre lies halfway along the average ray. For rays (10, 0, 0) and (0, 0, 10) the sum is
    // scaled by 0.25, giving an offset of (2.5, 0, 2.5), and reach becomes about 7.91, the
    // distance to either end.
    const Pos3 centre = origin + sum * (0.5f / static_cast<float>(count));
    float reach = (origin - centre).length();
    // A sphere that holds the origin and a ray's end holds the whole segment between them, so
    // checking the end points is enough.
    for (std::size_t i = 0; i < count; ++i)
        reach = std::max(reach, (origin + rays[i] - centre).length());
    m_batchObjects.clear();
    // The slight enlargement absorbs rounding at the rim. No predicate is passed, because
    // testObject applies it to each object later.
    quadTree->getObjects(centre, reach * 1.001f + 0.01f, m_batchObjects, nullptr);
    Vec3 point;
    Vec3 normal;
    for (std::size_t i = 0; i < count; ++i) {
        hits[i] = nullptr;
        const Vec3& ray = rays[i];
        const float length = ray.length();
        if (!(length > 0.0f))
            continue;
        // The list is rebuilt for each ray: static candidates come from their culler, dynamic ones
        // from the batch below.
        m_distanceList.clear();
        if (m_staticCuller)
            m_staticCuller->getObjects(origin, ray, m_distanceList);
        // As the tree's own segment walk takes them.
        if (length >= 0.001f) {
            const Pos3 end = origin + ray;
            const Vec3 unit = ray / length;
            float along = 0.0f;
            // The batch covers all rays together, so each object is tested against this one.
            // meetsSegment supplies the sort key in along.
            for (CullerValue value : m_batchObjects)
                if (IObject* object = cullerObject(value); QuadTreeCuller::meetsSegment(object, origin, end, unit, along))
                    m_distanceList.emplace_back(along, object);
        }
        IObject* hit = nullptr;
        if (!m_distanceList.empty() && nearestOnLine(hit, point, normal, origin, ray, length, pred))
            hits[i] = hit;
    }
}

// Expects m_distanceList to be filled, length to be above zero and pred not to be null. Sorts the
// candidates, adds descendants unless the predicate wants roots only, and takes the nearest hit.
// On a miss hit is null while point and normal keep their old values.
bool ObjectManager::nearestOnLine(IObject*& hit, Vec3& point, Vec3& normal, const Pos3& origin, const Vec3& ray,
                                  float length, ObjectPredicator* pred)
{
    // A NaN key sorts last rather than breaking the ordering.
    std::sort(m_distanceList.begin(), m_distanceList.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (!std::isnan(a.first) && std::isnan(b.first));
    });
    hit = nullptr;
    const Segment s{origin, ray, ray / length, length};
    LineHit result;
    bool found = false;
    if (rootsOnly(pred)) {
        found = nearestHit(s, m_distanceList, [](const auto& entry) { return entry.second; }, pred, result);
    } else {
        m_tempObjects.clear();
        // The predicate's flags prefilter the descendants. The candidate itself is added
        // unfiltered, and testObject still runs the full predicate on everything.
        const u32 mask = pred->getFlags();
        for (auto& [key, candidate] : m_distanceList) {
            m_tempObjects.push_back(candidate);
            collectChilds(candidate, mask, m_tempObjects, m_childStack);
        }
        found = nearestHit(s, m_tempObjects, [](IObject* object) { return object; }, pred, result);
    }
    if (!found)
        return false;
    hit = result.object;
    point = result.point;
    normal = result.normal;
    return true;
}

// Answers only whether something blocks, so the candidates are not sorted and the first blocking
// mesh ends the search.
bool ObjectManager::raycast(const Pos3& origin, const Vec3& ray, ObjectPredicator* include, ObjectPredicator* stop,
                            const u32* collisionLevel)
{
    const float length = ray.length();
    if (!(length > 0.0f) || !gatherLineCandidates(origin, ray))
        return false;
    const Segment s{origin, ray, ray / length, length};
    ObjectList objects;
    for (std::size_t i = 0; i < m_distanceList.size(); ++i) {
        objectsOf(m_distanceList[i].second, include, stop, objects);
        for (IObject* object : objects) {
            collision::ICollisionMesh* mesh = getCollisionMesh(object, nullptr);
            if (mesh == nullptr)
                continue;
            // Stays 0 when no level is asked for or the mesh has none, and then the mesh's current
            // level is neither read nor changed.
            const u32 levels = collisionLevel ? mesh->getNumCollisionLods() : 0;
            const u32 previous = levels ? mesh->getCollisionLod() : 0;
            // Clamps to the last level: a request for 5 on a mesh with 3 levels selects 2.
            if (levels)
                mesh->setCollisionLod(std::min(*collisionLevel, levels - 1));
            geom::IVectorCollider* collider = colliderOf(mesh);
            Piece piece;
            LineHit hit;
            // Unlike testObject, this hands the whole clipped piece to the collider in a single
            // call.
            const bool blocked =
                collider && clipToSphere(s, object, piece) && collide(collider, object, piece.start, piece.vector, hit);
            // Restored before the early return below, so that a blocked ray does not leave the
            // mesh at the requested level.
            if (levels)
                mesh->setCollisionLod(previous);
            if (blocked)
                return true;
        }
    }
    return false;
}

namespace {

// The distance of the segment from the centre as a share of the radius;
// 1 or more passes the object by.
float closeness(const Segment& s, const Vec3& centre, float radius, Vec3& nearest)
{
    // Clamping keeps the nearest point on the segment. With length 10 along x from the origin, a
    // centre at (12, 3, 0) and radius 5, along is 10, the distance about 3.61 and the result about
    // 0.72.
    const float along = s.length > 0.0f ? std::clamp(dot(centre - s.origin, s.unit), 0.0f, s.length) : 0.0f;
    nearest = s.length > 0.0f ? s.origin + s.unit * along : s.origin;
    return (nearest - centre).length() / radius;
}

} // namespace

// Tests spheres around the geometry rather than its surface, with a random draw in the decision. A
// zero-length ray is allowed and acts as a point. Read the outputs only when the result is true.
bool ObjectManager::intersectLineWithSpheres(IObject*& hit, Vec3& point, Vec3& normal, int&, const Pos3& origin,
                                             const Vec3& ray, ObjectPredicator* include, ObjectPredicator* stop,
                                             float passFactor)
{
    m_tempObjects.clear();
    if (!gatherLineCandidates(origin, ray))
        return false;
    hit = nullptr;
    const float length = ray.length();
    const Segment s{origin, ray, length > 0.0f ? ray / length : Vec3(0.0f, 0.0f, 0.0f), length};
    ObjectList objects;
    // Candidates are taken in the order gathered, so the object returned need not be the nearest
    // one.
    for (std::size_t i = 0; i < m_distanceList.size(); ++i) {
        objectsOf(m_distanceList[i].second, include, stop, objects);
        for (IObject* object : objects) {
            geom::IGeometry* geometry = getGeometry(object, nullptr);
            if (colliderOf(geometry) == nullptr)
                continue;
            const float radius = geometry->getRadius();
            // closeness divides by the radius, so zero, negative and NaN values must not reach it.
            if (!(radius > 0.0f))
                continue;
            const Vec3 centre = object->getAbsolutePosition();
            Vec3 nearest;
            const float q = closeness(s, centre, radius, nearest);
            if (!(q < 1.0f))
                continue;
            const float pass = ((1.0f - q) * 0.75f + 0.25f) * passFactor;
            // One number is drawn for each object that gets this far, so the same segment can give
            // different answers from call to call.
            if (Rand.getUniform() <= pass)
                continue;
            hit = object;
            // The reported point is the object's position, not a place on its surface.
            point = centre;
            // Outward from the centre towards the line; back along the line
            // when it runs through the centre.
            Vec3 n = nearest - centre;
            // Dividing by a zero length would give NaN. The last fallback, straight up, applies
            // when the segment is a single point lying on the centre.
            if (n.lengthSqr() > 0.0f)
                n = n / n.length();
            else
                n = s.length > 0.0f ? Vec3(0.0f, 0.0f, 0.0f) - s.unit : Vec3(0.0f, 1.0f, 0.0f);
            normal = n;
            return true;
        }
    }
    return false;
}

// Appends to points without clearing it, so a caller who wants only these samples must pass an
// empty list.
void ObjectManager::getSamplePoints(const Vec3& direction, const Pos3& origin, float length, std::vector<Vec3>& points)
{
    // Reaches a tenth beyond length: with a unit direction and a length of 10, the samples lie 11
    // units from origin.
    const Vec3 ahead = direction * (length * 1.1f);
    for (float degrees : {-22.5f, -13.5f, -4.5f, 4.5f, 13.5f}) {
        Mat4 rotation;
        setRotateYDeg(rotation, degrees);
        // Turning about Y leaves the height of ahead unchanged, so all samples share one height.
        points.push_back(origin + rotation.rotateVector(ahead));
    }
}

} // namespace kelv::sarn::world
