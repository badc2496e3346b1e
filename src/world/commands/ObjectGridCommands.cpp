// The group ObjectGrid: the box the level's objects span, the objects outside
// a box, and the object grid set up from that box.
#include "base/ConsoleObject.h"
#include "world/IGeometry.h"
#include "world/IObjectManager.h"
#include "world/ObjectUtils.h"
#include "world/commands/WorldCodecs.h"
#include "world/commands/WorldCommands.h"

namespace kelv::sarn::world {

namespace {

// The box starts inside out from this bound, which therefore has to exceed the coordinates it is
// meant to collect.
constexpr float c_startBox = 100000.0f;
// Added to the top of the box to get the third height that autoInitObjectGrid passes on.
constexpr float c_gridHeadroom = 500.0f;

// Starts with min at 100000 and max at -100000, so the first point within that range sets both
// corners. Growing by x = 5 and then x = -3 gives -3 to 5. A box that was never grown keeps its
// inverted start values.
struct Box {
    Vec3 min{c_startBox, c_startBox, c_startBox};
    Vec3 max{-c_startBox, -c_startBox, -c_startBox};

    // A value not above the minimum becomes it; one above the maximum becomes that.
    void grow(const Vec3& low, const Vec3& high)
    {
        for (int i = 0; i < 3; ++i) {
            if (!(low[i] > min[i]))
                min[i] = low[i];
            // A separate test and not an else branch: the first point has to set the minimum and
            // the maximum together.
            if (high[i] > max[i])
                max[i] = high[i];
        }
    }

    std::string text() const { return ConsoleCodec<Vec3>::write(min) + " " + ConsoleCodec<Vec3>::write(max); }
};

// Null means there is no manager, which callers must tell apart from a map that is merely empty.
const ObjectMap* gridObjects()
{
    return objectManager ? &objectManager->getAllObjectsFromGrid() : nullptr;
}

// Each saveable object counts as a single point, its position; its size plays no part. With no
// manager or no saveable object the inverted start box comes back.
Box saveableBox()
{
    Box box;
    if (const ObjectMap* objects = gridObjects())
        for (const auto& [id, object] : *objects)
            if (object->m_flags & OFSaveable)
                box.grow(object->getAbsolutePosition(), object->getAbsolutePosition());
    return box;
}

// The object named "track" spans its geometry's box at its position; a track
// without geometry has no box and counts as missing.
bool trackBox(Vec3& min, Vec3& max)
{
    IObject* track = objectManager ? objectManager->getObjectFromNameHash("track") : nullptr;
    geom::IGeometry* geometry = track ? getGeometry(track, nullptr) : nullptr;
    if (geometry == nullptr)
        return false;
    const LocalBoundingBox& box = geometry->getBoundingBox();
    // The local box is shifted by the position alone, not turned. A track at x = 100 with a local
    // range of -20 to 30 spans 80 to 130. When the function returns false both corners are left as
    // the caller had them.
    min = track->getAbsolutePosition() + box.m_min;
    max = track->getAbsolutePosition() + box.m_max;
    return true;
}

std::string minMaxObject()
{
    return saveableBox().text();
}

std::string minMaxTrack()
{
    Box box;
    if (!trackBox(box.min, box.max))
        return "No Track";
    return box.text();
}

} // namespace

void getMinMaxObjectInGrid(Vec3& min, Vec3& max)
{
    const Box box = saveableBox();
    min = box.min;
    max = box.max;
}

// Looks at every object in the grid map, not just the saveable ones that saveableBox counts. One
// axis out of range is enough, and the limits themselves are inside: with 0 to 10, an object at 10
// is not listed and one at 10.5 is.
std::string listObjectsInGridOutsideMinMax(const Vec3& min, const Vec3& max)
{
    std::string text;
    const ObjectMap* objects = gridObjects();
    if (objects == nullptr)
        return text;
    for (const auto& [id, object] : *objects) {
        const Pos3& p = object->getAbsolutePosition();
        bool outside = false;
        for (int i = 0; i < 3; ++i)
            outside = outside || p[i] < min[i] || p[i] > max[i];
        if (outside)
            text += ConsoleCodec<IObject*>::write(object) + "\n";
    }
    return text;
}

void autoInitObjectGrid(int cells)
{
    Box box = saveableBox();
    Vec3 low;
    Vec3 high;
    // The track only widens the box; without one the saveable objects alone decide it.
    if (trackBox(low, high))
        box.grow(low, high);
    // The ground plane is x and z, so y goes into the separate height vector. Heights from 10 to
    // 60 are passed as 10, 60 and 560.
    if (objectManager)
        objectManager->initGrid(Vec2(box.min.x, box.min.z), Vec2(box.max.x, box.max.z), cells,
                                Vec3(box.min.y, box.max.y, box.max.y + c_gridHeadroom));
}

// These rows need no active object, so the functions behind them deal with a missing manager
// themselves. A script that gives autoInit no argument gets 5 cells.
void appendObjectGridCommands(std::vector<cmd::CommandRow>& rows)
{
    rows.insert(rows.end(), {
        cmd::group("ObjectGrid", fullAccess),
        cmd::method<"std::string">("getMinMaxObject", cmd::Static, cmd::always, &minMaxObject),
        cmd::method<"std::string">("getMinMaxTrack", cmd::Static, cmd::always, &minMaxTrack),
        cmd::method<"std::string", "Vec3", "Vec3">("listObjectsOutsideMinMax", cmd::Static, cmd::always,
                                                   &listObjectsInGridOutsideMinMax),
        cmd::method<"void", "int">("autoInit", cmd::Static, cmd::always, &autoInitObjectGrid, cmd::defaults(5)),
    });
}

} // namespace kelv::sarn::world
