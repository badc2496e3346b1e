/*
 * Gives culler tests a set of spheres that the scene owns and enters into a culler. The culler
 * receives a sphere's IObject address as a plain value and answers with a handle, which the sphere
 * keeps for later updates and removal. Queries return lists of those values, so sorting and
 * duplicate checks work on numbers, and a predicate can filter by object flags.
 */
#pragma once
// Objects for culler tests: spheres with a place, a radius and flags, and
// a random scene of them.
#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include "base/SmartPtr.h"
#include "support/WorldStubs.h"
#include "world/ICuller.h"
#include "world/IObject.h"

namespace vhtest::culler {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

class SphereObject : public StubObject {
public:
    SphereObject(const Vec3& p, float r, u32 flags = OFVisible | OFRoot)
    {
        place(p);
        m_radius = r;
        m_flags = flags;
    }
    // The scene's deque owns the spheres, so the counts are fixed and a release deletes nothing.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32) override { return this; }

    void place(const Vec3& p) { m_matrix.setTranslation(p); }
    Vec3 position() const { return m_matrix.getTranslation(); }
    // The cast to IObject comes first, so that casting a value back to IObject* gives a valid
    // pointer.
    CullerValue value() { return reinterpret_cast<CullerValue>(static_cast<IObject*>(this)); }

    CullerHandle handle = 0;
};

struct Scene {
    std::deque<SphereObject> objects; // stable addresses

    SphereObject& add(const Vec3& p, float r, u32 flags = OFVisible | OFRoot)
    {
        return objects.emplace_back(p, r, flags);
    }
    // Spheres spread over |x|, |z| <= extent, heights 1 .. 40; every fifth
    // one without the visible flag.
    void addRandom(std::mt19937& rng, int count, float extent, float maxRadius)
    {
        std::uniform_real_distribution<float> xz(-extent, extent), y(1.0f, 40.0f), r(0.1f, maxRadius);
        // Indexes 4, 9, 14 and so on lose the visible flag, which hides 80 spheres of 400.
        for (int i = 0; i < count; ++i)
            add(Vec3(xz(rng), y(rng), xz(rng)), r(rng), i % 5 == 4 ? u32(OFRoot) : u32(OFVisible | OFRoot));
    }
    // Overwrites the handles from an earlier culler, so a scene can remove its spheres only from
    // the last one entered.
    void enterAll(ICuller& culler)
    {
        for (SphereObject& o : objects)
            o.handle = culler.createObject(o.position(), o.m_radius, o.value());
    }
};

inline std::vector<CullerValue> sorted(std::vector<CullerValue> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

inline bool hasDuplicates(const std::vector<CullerValue>& v)
{
    std::vector<CullerValue> s = sorted(v);
    // Sorting a copy brings equal values next to each other.
    return std::adjacent_find(s.begin(), s.end()) != s.end();
}

template <class T>
SmartPtr<ICuller> makeCuller()
{
    return SmartPtr<ICuller>::adopt(new T);
}

// Accepts objects whose flags hold all of the mask; counts its calls.
class MaskPredicate : public ObjectPredicator {
public:
    explicit MaskPredicate(u32 mask, u32 reportedFlags = 0) : m_mask(mask), m_reported(reportedFlags) {}
    bool predicate(IObject* object) override
    {
        ++calls;
        // A mask of 0 accepts every object.
        return (object->m_flags & m_mask) == m_mask;
    }
    u32 getFlags() override { return m_reported; }
    bool performCulling(IObject*) override { return true; }

    int calls = 0;

private:
    u32 m_mask;
    u32 m_reported;
};

} // namespace vhtest::culler
