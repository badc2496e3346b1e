#include "collision/SplitPlanes.h"

namespace kelv::sarn::collision {

namespace {

// Faces that straddle the chosen plane go to both children, so a leaf of
// faces that straddle every plane is copied whole by each split; past this
// many references per face the splitting stops rather than exhausting
// memory. A shallower tree gives the same answers, only more slowly.
constexpr std::uint64_t c_referencesPerFace = 64;
constexpr std::uint64_t c_referenceSlack = 4096;
// Beyond this magnitude a unit step no longer moves a float.
constexpr double c_floatSteps = 33554432.0;

// The face tests one call would make: every plane across the box for each
// face of every leaf that it splits.
double splitCost(const geom::Bsp& bsp, const LocalBoundingBox& box, int axis)
{
    double faces = 0;
    for (const geom::BspNode& node : bsp.getNodes())
        if (node.faceCount >= 10)
            faces += node.faceCount;
    const double width = double(box.m_max[axis]) - double(box.m_min[axis]);
    return faces * ((width >= 0 && width < c_floatSteps ? width : c_floatSteps) + 1.0);
}

} // namespace

void addSplitPlanes(geom::Bsp& bsp, const std::vector<geom::CollisionVertex>& vertices, const LocalBoundingBox& box,
                    double faceTestBudget)
{
    const std::uint64_t limit = std::uint64_t(bsp.getFaceCount()) * c_referencesPerFace + c_referenceSlack;
    double spent = 0;
    bool stopped = false;
    const auto splitAlong = [&](const Vec3& axis) {
        if (stopped)
            return;
        spent += splitCost(bsp, box, axis.x > 0 ? 0 : axis.y > 0 ? 1 : 2);
        stopped = bsp.getReferenceTotal() > limit || spent > faceTestBudget;
        if (!stopped)
            bsp.autoAddSplitPlane(vertices, box.m_min, box.m_max, axis);
    };
    const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    Vec3 e = box.m_max - box.m_min;
    splitAlong(y);
    splitAlong(y);
    if (e.y > 100.0f) {
        splitAlong(y);
        splitAlong(y);
    }
    for (const Vec3* axis : {&z, &x, &z, &x, &z, &x})
        splitAlong(*axis);
    for (;;) {
        const bool deepZ = e.z > 100.0f, deepX = e.x > 100.0f;
        if (!deepZ && !deepX)
            break;
        const std::size_t nodesBefore = bsp.getNodes().size();
        if (deepZ) {
            splitAlong(z);
            splitAlong(z);
        }
        if (deepX) {
            splitAlong(x);
            splitAlong(x);
        }
        // A round that split nothing leaves every leaf below ten faces, so
        // later rounds would split nothing either; a huge box would
        // otherwise take a round per hundred units, and one past float
        // precision would never shrink.
        if (bsp.getNodes().size() == nodesBefore || stopped)
            break;
        e -= Vec3(100.0f, 100.0f, 100.0f);
    }
}

bool segmentMissesBox(const Vec3& from, const Vec3& to, const LocalBoundingBox& box)
{
    LocalBoundingBox segment(Vec3(999999.0f, 999999.0f, 999999.0f), Vec3(-999999.0f, -999999.0f, -999999.0f));
    segment.expand(from);
    segment.expand(to);
    for (int axis = 0; axis < 3; ++axis)
        if (segment.m_max[axis] < box.m_min[axis] || segment.m_min[axis] > box.m_max[axis])
            return true;
    return false;
}

} // namespace kelv::sarn::collision
