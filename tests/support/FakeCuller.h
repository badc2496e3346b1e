/*
 * Answers spatial queries by testing bounding spheres one after another, with no tree or grid. A
 * handle is the entry's place in the vector plus one, so destroying marks an entry dead instead of
 * erasing it, and the queries skip the dead. Results are appended in creation order to lists the
 * caller supplies and may already have filled. Initialising and optimising are only noted for the
 * test and do not affect what a query finds.
 */
#pragma once
// A culler that is a plain list: every query walks all entries. It stands in
// for the real cullers and is the reference the grid tests compare against.
#include <cmath>
#include <vector>

#include "base/Component.h"
#include "base/math/Frustum.h"
#include "world/ICuller.h"

namespace vhtest {

class FakeCuller : public kelv::sarn::SimpleComponent<kelv::sarn::world::ICuller, kelv::sarn::world::IID_ICuller> {
public:
    using CullerHandle = kelv::sarn::world::CullerHandle;
    using CullerValue = kelv::sarn::world::CullerValue;
    using Vec3 = kelv::sarn::Vec3;

    struct Entry {
        Vec3 position;
        float radius;
        CullerValue value;
        bool live;
    };

    explicit FakeCuller(kelv::sarn::u32 classId) : m_classId(classId) {}
    FakeCuller() : FakeCuller(kelv::sarn::world::CID_BinTreeCuller) {}

    kelv::sarn::u32 getClassID() const override { return m_classId; }
    CullerHandle createObject(const Vec3& p, float r, CullerValue value) override
    {
        m_entries.push_back({p, r, value, true});
        return m_entries.size(); // index + 1, never 0
    }
    void initQuadTree(const Vec3& centre, float, float minRadius, float worldRadius) override
    {
        // The second argument is not kept, and entries already present stay.
        initCentre = centre;
        initMinRadius = minRadius;
        initWorldRadius = worldRadius;
        ++initCount;
    }
    void destroyObject(CullerHandle h) override
    {
        // Handle 0 and handles past the end are ignored. Erasing the slot would shift later
        // entries and make their handles name the wrong objects.
        if (h != 0 && h <= m_entries.size())
            m_entries[h - 1].live = false;
    }
    CullerHandle updateObject(CullerHandle h, const Vec3& p, float r) override
    {
        // Moves the entry in place, so its handle stays good. A dead entry can be moved too, but
        // that does not bring it back.
        if (h != 0 && h <= m_entries.size()) {
            m_entries[h - 1].position = p;
            m_entries[h - 1].radius = r;
        }
        return kelv::sarn::world::c_cullerSameHandle;
    }
    void optimize() override { ++optimizeCount; }
    // Numbering starts again at 1 afterwards, so a handle from before the clear may name a new
    // entry.
    void clear() override { m_entries.clear(); }
    void getAllObjects(kelv::sarn::world::CullerValueList& out) override
    {
        for (const Entry& e : m_entries)
            if (e.live)
                out.push_back(e.value);
    }
    void getObjects(const kelv::sarn::Pos3& start, const Vec3& direction,
                    kelv::sarn::world::CullerDirectionList& out) override
    {
        const float lengthSqr = direction.lengthSqr();
        for (const Entry& e : m_entries) {
            if (!e.live)
                continue;
            const Vec3 d = e.position - start;
            // The direction is the whole segment, not a unit vector, so t is a fraction of its
            // length. From the origin along (10,0,0), an entry at (5,1,0) gives 50 / 100 = 0.5;
            // the closest point is (5,0,0), and a radius of 1 just touches. A zero direction would
            // divide by zero, so it tests the start point alone.
            float t = lengthSqr > 0.0f ? kelv::sarn::dot(d, direction) / lengthSqr : 0.0f;
            // Holds the closest point between the two ends; without it, objects behind the start
            // or beyond the end would be hit.
            t = std::fmax(0.0f, std::fmin(1.0f, t));
            const Vec3 closest = start + direction * t;
            // The stored value is read as an object pointer here, so entries found this way must
            // have been created with one.
            if ((e.position - closest).lengthSqr() <= e.radius * e.radius)
                out.emplace_back(t, reinterpret_cast<kelv::sarn::world::IObject*>(e.value));
        }
    }
    void getObjects(const Vec3& centre, float radius, kelv::sarn::world::CullerValueList& out,
                    kelv::sarn::world::ObjectPredicator* pred) override
    {
        for (const Entry& e : m_entries) {
            // Two spheres meet when their centres are no further apart than the sum of the radii.
            // Comparing squares spares the root: radii 3 and 2 at distance 5 give 25 <= 25, so
            // touching counts.
            const float reach = radius + e.radius;
            // The predicate comes last and sees just the live entries within reach. The frustum
            // query asks it before testing the planes, so there it also sees entries that turn out
            // to lie outside.
            if (e.live && (e.position - centre).lengthSqr() <= reach * reach &&
                (pred == nullptr || pred->predicate(reinterpret_cast<kelv::sarn::world::IObject*>(e.value))))
                out.push_back(e.value);
        }
    }
    void getObjects(const kelv::sarn::Frustum& frustum, kelv::sarn::world::CullerValueList& inside,
                    kelv::sarn::world::CullerValueList& partial, kelv::sarn::world::ObjectPredicator* pred) override
    {
        for (const Entry& e : m_entries) {
            if (!e.live || (pred && !pred->predicate(reinterpret_cast<kelv::sarn::world::IObject*>(e.value))))
                continue;
            bool outside = false;
            bool complete = true;
            for (int i = 0; i < kelv::sarn::Frustum::c_planeCount; ++i) {
                // Positive distances lie on the outer side. For radius 2, a distance of 3 is
                // outside, -1 cuts the plane and -3 is fully within it. One plane is enough to
                // reject an entry, but complete needs all of them; a sphere just touching from
                // outside, at 2, counts as partial.
                const float s = frustum.getPlane(i).distance(e.position);
                outside = outside || s > e.radius;
                complete = complete && s + e.radius < 0.0f;
            }
            if (!outside)
                (complete ? inside : partial).push_back(e.value);
        }
    }
    void clearGetObjects() override {}
    void appendGetObjects(const Vec3& centre, float radius, kelv::sarn::world::CullerValueList& out,
                          kelv::sarn::world::ObjectPredicator* pred) override
    {
        // The sphere query already appends without clearing, so both calls give the same result.
        getObjects(centre, radius, out, pred);
    }

    // Counts afresh on each call, because the vector's size includes destroyed entries.
    std::size_t liveCount() const
    {
        std::size_t n = 0;
        for (const Entry& e : m_entries)
            n += e.live ? 1 : 0;
        return n;
    }

    Vec3 initCentre;
    float initMinRadius = 0.0f;
    float initWorldRadius = 0.0f;
    int initCount = 0;
    int optimizeCount = 0;

private:
    kelv::sarn::u32 m_classId;
    std::vector<Entry> m_entries;
};

} // namespace vhtest
