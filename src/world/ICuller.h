#pragma once
// A spatial index of spheres. Each entry carries a user value that the
// queries hand back: it is always the IObject pointer of the entry's object.
// Handles name entries; 0 is "no entry". Neither kind of query clears its
// output lists: callers do.
#include <cstdint>
#include <utility>
#include <vector>

#include "base/IBase.h"
#include "base/math/Frustum.h"
#include "base/math/Vector.h"
#include "world/ObjectPredicator.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IObject;

// User values and handles hold pointers, so they are pointer-sized.
using CullerValue = std::uintptr_t;
using CullerHandle = std::uintptr_t;
// updateObject's answer when the old handle stays valid.
constexpr CullerHandle c_cullerSameHandle = 0xFFFFFFFFu;

using CullerValueList = std::vector<CullerValue>;
// (sort key, object) pairs of the direction query.
using CullerDirectionList = std::vector<std::pair<float, IObject*>>;

class ICuller : public IPersist {
public:
    // Enters a sphere; 0 when the culler refuses it.
    virtual CullerHandle createObject(const Vec3& position, float radius, CullerValue userValue) = 0;
    // Sets up the quadtree's area; the second value is ignored. No operation in the bin tree.
    virtual void initQuadTree(const Vec3& centre, float unused, float minNodeRadius, float worldRadius) = 0;
    // Removes the entry; a 0 handle is ignored.
    virtual void destroyObject(CullerHandle handle) = 0;
    // Moves the entry: the entry's handle from now on, or c_cullerSameHandle
    // when the old one stays valid.
    virtual CullerHandle updateObject(CullerHandle handle, const Vec3& position, float radius) = 0;
    // Reorganises the index for faster queries.
    virtual void optimize() = 0;
    // Removes all entries.
    virtual void clear() = 0;
    // Appends the user values of all entries.
    virtual void getAllObjects(CullerValueList& out) = 0;
    // Appends the entries near the segment from start to start + direction,
    // each with a sort key; the list is neither cleared nor sorted.
    virtual void getObjects(const Pos3& start, const Vec3& direction, CullerDirectionList& out) = 0;
    // Appends the accepted entries whose sphere meets the query sphere.
    virtual void getObjects(const Vec3& centre, float radius, CullerValueList& out, ObjectPredicator* predicate) = 0;
    // Appends the accepted entries wholly inside the frustum to inside and
    // those crossing its boundary to partial.
    virtual void getObjects(const Frustum& frustum, CullerValueList& inside, CullerValueList& partial,
                            ObjectPredicator* predicate) = 0;
    // Begins a new series of appending radius queries.
    virtual void clearGetObjects() = 0;
    // A radius query that continues the current series: an entry is met at
    // most once in the series.
    virtual void appendGetObjects(const Vec3& centre, float radius, CullerValueList& out,
                                  ObjectPredicator* predicate) = 0;
    ~ICuller() override = default;
};

// Sphere against the frustum's placed planes: false when outside; complete
// becomes true exactly when the sphere lies wholly inside (left as it was
// when outside).
bool insideFrustum(const Frustum& frustum, const Vec3& centre, float radius, bool& complete);

} // namespace kelv::sarn::world
