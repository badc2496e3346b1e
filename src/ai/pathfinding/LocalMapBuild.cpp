// Building the levels of a local map from the terrain and the level's
// objects: unfit ground, object walls, the ground cleared under walkable
// tops, the flood from the seeds and the pyramid of coarser levels.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ai/pathfinding/IMapBuildObjects.h"
#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/LocalMapBuffers.h"
#include "ai/pathfinding/MapRaster.h"
#include "game/ai/IAIGameView.h"
#include "gameobjects/GameObjectIds.h"
#include "io/Services.h"
#include "world/IGame.h"
#include "world/ILodObject.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/ITerrain.h"
#include "world/WorldIds.h"

namespace kelv::vh::ai {

using sarn::Vec2;
using sarn::Vec3;

namespace {

// A float to an int, clamped; NaN gives 0.
int clampedInt(float v)
{
    if (!(v == v))
        return 0;
    if (v <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // As a float the largest int rounds up to 2147483648, so the test must be >= to keep that
    // value from the cast below, which is undefined for a float outside the int range.
    if (v >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// Deeper than this the hierarchy walk stops: no level nests objects so.
constexpr int c_maxHierarchyDepth = 256;

// Lists a parent before its children. The add argument decides about this object alone; its
// children are visited either way.
void collectChilds(sarn::world::IObject* object, std::list<sarn::world::IObject*>& out, bool add, int depth)
{
    if (object == nullptr || depth > c_maxHierarchyDepth)
        return;
    if (add)
        out.push_back(object);
    sarn::world::IObject* child = object->getChild();
    bool childAdd = true;
    if (child != nullptr) {
        // When the first child is a level-of-detail object, the walk goes on with the child that
        // object returns and that child's siblings. These are not listed, but their own children
        // are, because childAdd starts as true again one call deeper. The flag is static and so
        // shared by all such objects, which is why it is lowered right after the call.
        if (auto* lod = static_cast<sarn::world::ILodObject*>(child->queryInterface(sarn::world::IID_ILodObject))) {
            sarn::world::ILodObject::forceHighestLod = true;
            child = lod->getChild();
            sarn::world::ILodObject::forceHighestLod = false;
            childAdd = false;
        }
    }
    for (sarn::world::IObject* c = child; c != nullptr; c = c->m_nextSibling)
        collectChilds(c, out, childAdd, depth + 1);
}

} // namespace

void getAllChilds(sarn::world::IObject* object, std::list<sarn::world::IObject*>& out, bool add)
{
    collectChilds(object, out, add, 0);
}

// A cell is set when its centre lies within the radius of the brush's centre. Radius 2.5 gives
// side 5 and c = 2.5: a corner cell has 4 + 4 = 8 > 6.25 and stays clear, its neighbour has 4 + 1
// = 5 and is set, so the disc is the square without its four corners.
Brush LocalMap::makeDiscBrush(float radius)
{
    // NaN fails the comparison with itself and counts as radius 0, a single cell.
    const float r = radius == radius ? std::min(std::fabs(radius), 64.0f) : 0.0f;
    const std::uint32_t side = r < 1.0f ? 1u : 2u * static_cast<std::uint32_t>(r) + 1u;
    Brush b;
    b.width = b.height = side;
    b.cells.setSize(side * side);
    const float c = static_cast<float>(side / 2) + 0.5f;
    for (std::uint32_t j = 0; j < side; ++j)
        for (std::uint32_t i = 0; i < side; ++i) {
            const float dx = static_cast<float>(i) + 0.5f - c, dz = static_cast<float>(j) + 0.5f - c;
            b.cells.set(j * side + i, side == 1 || dx * dx + dz * dz <= r * r);
        }
    return b;
}

Brush getScaledBrush(const Brush* brush)
{
    Brush scaled;
    if (brush == nullptr)
        return scaled;
    // Odd sides round up so that the last row and column are kept: width 5 becomes 3, and the last
    // column covers source columns 4 and 5, of which 5 is outside and is skipped below.
    scaled.width = (brush->width + 1) / 2;
    scaled.height = (brush->height + 1) / 2;
    scaled.cells.setSize(scaled.width * scaled.height);
    for (std::uint32_t j = 0; j < scaled.height; ++j)
        for (std::uint32_t i = 0; i < scaled.width; ++i) {
            bool any = false;
            for (std::uint32_t dj = 0; dj < 2 && !any; ++dj)
                for (std::uint32_t di = 0; di < 2 && !any; ++di) {
                    const std::uint32_t si = 2 * i + di, sj = 2 * j + dj;
                    any = si < brush->width && sj < brush->height && brush->cell(sj, si);
                }
            scaled.cells.set(j * scaled.width + i, any);
        }
    return scaled;
}

void LocalMap::MapBuffer::paintBrush(long long x, long long z, const Brush& brush, bool set)
{
    // An odd brush is centred: width 3 at x = 10 covers 9 to 11. An even one reaches one cell
    // further to the low side: width 4 covers 8 to 11.
    const long long x0 = x - brush.width / 2, z0 = z - brush.height / 2;
    for (std::uint32_t j = 0; j < brush.height; ++j)
        for (std::uint32_t i = 0; i < brush.width; ++i)
            if (brush.cell(j, i))
                put(x0 + i, z0 + j, set);
}

int LocalMap::currentDamageMaterial() const
{
    if (m_context.damageMaterial != MapBuildContext::c_damageOfGameServer)
        return m_context.damageMaterial;
    const IAIGameView* view = sarn::io::Services::process().aiGameView;
    // The mask leaves 0 to 255, so a material taken from the game server cannot be confused with
    // the negative value for no damage.
    return view ? view->getMaterialToGiveDamage() & 0xff : MapBuildContext::c_noDamage;
}

void LocalMap::update(const MapPos& from, const MapPos& to)
{
    Brush one;
    one.width = one.height = 1;
    one.cells.setSize(1);
    one.cells.set(0, true);
    const float slices[2] = {0.4f, 1.5f};
    // The value 15 is 1 + 2 + 4 + 8. The flooding bit changes nothing here, because
    // floodLevelZeroMap returns at once on an empty seed list.
    update(from, to, one, {}, slices, 2, 0, 15, false);
}

// Terrain is written to level 0 directly, while object lines collect in the wall buffer and are
// merged later. The order of the steps matters: ground is cleared before the walls go in, so
// clearing cannot erase a wall; the flood comes after the walls, so that it stops at them; the
// pyramid comes last, since it copies whatever level 0 holds by then.
void LocalMap::update(const MapPos&, const MapPos&, const Brush& brush, const std::list<Vec2>& seeds,
                      const float* slices, int sliceCount, int mapIndex, unsigned flags, bool structureDetail)
{
    const int damage = currentDamageMaterial();
    mUpdating = true;
    mUpdateFlags = flags;
    mMapBuffer = std::make_unique<MapBuffer>(static_cast<std::uint32_t>(MapPos::mSizeX),
                                             static_cast<std::uint32_t>(MapPos::mSizeZ));
    mConvexObjectRepBuffer = std::make_unique<ConvexObjectRepBuffer>();
    mSamplingObjectBuffer = std::make_unique<SamplingObjectBuffer>();
    // The steps work on level 0 and the pyramid needs each level below the one it fills, so the
    // levels that are not kept get temporary maps.
    for (unsigned t = 0; t < mMinLevel && t < mLevels.size(); ++t)
        mLevels[t] = std::make_unique<CellMap>("Temporary", static_cast<int>(t), 0, static_cast<int>(t) + 6,
                                               mMapSizeXInBits, mMapSizeZInBits);
    for (unsigned u = 0; u <= mMaxLevel; ++u) {
        CellMap& level = *mLevels[u];
        level.unPack(MapPos(0, 0, 0), MapPos(0, 0, 0));
        // A pixel of level u spans 2^u units, so this step visits each pixel once; level 3 moves
        // by 8.
        const int step = 1 << u;
        for (int z = 0; z < MapPos::mSizeZ; z += step)
            for (int x = 0; x < MapPos::mSizeX; x += step)
                level.setPixel(MapPos(x, 0, z), 0);
    }
    if ((flags & UFLandscape) && mTerrain != nullptr)
        terrainStep(brush, damage);
    if (flags & (UFObjects | UFTriRemoval | UFObjectLocal))
        objectPass(brush, slices, sliceCount, mapIndex, structureDetail);
    CellMap* ground = mLevels[0].get();
    if (flags & UFTriRemoval) {
        mConvexObjectRepBuffer->calculateAndRender(ground);
        mSamplingObjectBuffer->sampleAndRender(ground);
    }
    mConvexObjectRepBuffer.reset();
    mSamplingObjectBuffer.reset();
    // Set bits alone are copied; a clear bit says nothing about the ground and must not undo what
    // the terrain blocked.
    for (std::uint32_t z = 0; z < mMapBuffer->height; ++z)
        for (std::uint32_t x = 0; x < mMapBuffer->width; ++x)
            if (mMapBuffer->get(x, z))
                ground->setPixel(MapPos(static_cast<int>(x), 0, static_cast<int>(z)), 1);
    // From here on renderLine does nothing, as it needs this buffer.
    mMapBuffer.reset();
    if (flags & UFFlooding)
        floodLevelZeroMap(seeds);
    buildPyramid();
    for (unsigned t = 0; t < mMinLevel && t < mLevels.size(); ++t)
        mLevels[t].reset();
    mUpdating = false;
}

// The order of the tests decides. With water at 10, ground at 8 and mWaterDepth 1.5, 8.5 > 8 makes
// the sample deep: blocked on a land map, passable on a water map. A water map looks at nothing
// else.
bool LocalMap::terrainSampleBlocked(float x, float z, int damageMaterial) const
{
    const float h = mTerrain->getHeight(x, z);
    const float w = mTerrain->getWaterLevel(x, z);
    const bool deep = w - mWaterDepth > h;
    if (mWaterMap)
        return !deep;
    if (deep)
        return true;
    // Deep water has already returned, so this can matter only when the cut-off is smaller than
    // mWaterDepth. Ground that far under water then skips the material and slope tests.
    if (w - h > mWaterCutOffDepth)
        return false;
    if (damageMaterial >= 0 && mTerrain->getMaterial(x, z) == damageMaterial)
        return true;
    // A slope limit of zero blocks all ground that gets this far, even level ground.
    if (mMaxSlope == 0.0f)
        return true;
    // Sixteen samples a quarter unit apart cover the unit square; one that is too steep blocks it.
    for (float dx : {0.0f, 0.25f, 0.5f, 0.75f})
        for (float dz : {0.0f, 0.25f, 0.5f, 0.75f})
            if (mTerrain->getSlope(x + dx, z + dz) > mMaxSlope)
                return true;
    return false;
}

void LocalMap::terrainStep(const Brush& brush, int damageMaterial)
{
    // The terrain is judged in blocks the size of a pixel of the lowest kept level, and one bad
    // unit condemns its block. With mMinLevel 2, a bad unit at (5, 6) puts the stamp at (4, 4),
    // the corner of its block, and the rest of the block is not sampled.
    const int block = 1 << mMinLevel;
    CellMap& ground = *mLevels[0];
    for (int z = 0; z < MapPos::mSizeZ; z += block)
        for (int x = 0; x < MapPos::mSizeX; x += block) {
            bool blocked = false;
            for (int i = 0; i < block && !blocked; ++i)
                for (int n = 0; n < block && !blocked; ++n)
                    blocked = terrainSampleBlocked(static_cast<float>(x + n), static_cast<float>(z + i), damageMaterial);
            if (blocked)
                ground.setBlob(x, z, 1, brush);
        }
}

void LocalMap::objectPass(const Brush& brush, const float* slices, int sliceCount, int mapIndex,
                          bool structureDetail)
{
    sarn::world::IObjectManager* manager = m_context.objects ? m_context.objects : sarn::world::objectManager;
    if (manager == nullptr)
        return;
    const Brush scaledBrush = getScaledBrush(&brush);
    std::vector<std::pair<sarn::world::IObject*, sarn::world::IObject*>> deferred;
    // The map is copied: drawing must not meet a grid that changes under it.
    const sarn::world::ObjectMap objects = manager->getAllObjectsFromGrid();
    for (const auto& [key, o] : objects) {
        if (o == nullptr)
            continue;
        // Obstacles take part only in a build with structure detail.
        if (!structureDetail && o->m_template != nullptr &&
            o->m_template->getClassID() == gameobjects::CID_ObstacleTemplate)
            continue;
        std::list<sarn::world::IObject*> list;
        getAllChilds(o, list, true);
        // These four hold for one top-level object and its descendants. Once scaled or deferring
        // is set, it stays set for the rest of the list, including later siblings and their
        // children.
        bool first = true, scaled = false, deferring = false, draw = true;
        for (sarn::world::IObject* c : list) {
            IMapBuildObjects::Traits traits{};
            if (m_context.ai != nullptr)
                traits = m_context.ai->getTraits(c);
            if (traits.hasAIObject) {
                // Leaves the whole list: this object and all that follow it are dropped, while
                // those before it have been handled already.
                if (traits.noRender || traits.mobile)
                    break;
                if (traits.scaleRender)
                    scaled = true;
                if (structureDetail && (deferring || traits.structure)) {
                    deferring = true;
                    draw = false;
                }
            }
            // The parent handed on is the top-level object, not the direct parent; the top-level
            // object itself gets null.
            if (deferring)
                deferred.push_back({c, first ? nullptr : o});
            if (draw)
                objectClipAndRender(c, first ? nullptr : o, slices, sliceCount, scaled ? &scaledBrush : &brush,
                                    !structureDetail, mapIndex);
            // Tested after drawing, so this object is still drawn or deferred and only the rest of
            // the list is skipped.
            if (traits.hasAIObject && traits.noChildRender)
                break;
            first = false;
        }
    }
    // Structures and what follows them in their lists are drawn after all other objects, with a
    // null brush, so without the widening the others get.
    for (const auto& [c, parent] : deferred)
        objectClipAndRender(c, parent, slices, sliceCount, nullptr, false, mapIndex);
}

void LocalMap::renderLine(const Vec3& a, const Vec3& b, const Brush* brush, bool set)
{
    if (!mMapBuffer)
        return;
    const float lastX = static_cast<float>(MapPos::mSizeX - 1), lastZ = static_cast<float>(MapPos::mSizeZ - 1);
    // A segment far off the map is cut to it first, so that no line takes
    // more steps than the map is wide.
    Vec2 p0(a.x, a.z), p1(b.x, b.z);
    const float margin = 128.0f;
    const float lo = -margin, hiX = lastX + margin, hiZ = lastZ + margin;
    // Written as a negated inside test so that NaN, which fails each comparison, counts as far.
    const auto far = [&](const Vec2& p) { return !(p.x >= lo && p.x <= hiX && p.y >= lo && p.y <= hiZ); };
    if (far(p0) || far(p1)) {
        float t0 = 0.0f, t1 = 1.0f;
        const Vec2 d = p1 - p0;
        // Narrows the kept part of the segment, t0 to t1, by one side of the bounds; false means
        // nothing is left. For x from -1128 to 872 and lo = -128, q = -2000 and r = -1000 give t =
        // 0.5, and the start moves to -1128 + 1000 = -128. A negative q enters the bounds and
        // raises t0; a positive one leaves them and lowers t1.
        const auto clip = [&](float q, float r) {
            // q * t <= r must hold along the segment.
            if (q == 0.0f)
                return r >= 0.0f;
            const float t = r / q;
            if (q < 0.0f) {
                if (t > t1)
                    return false;
                t0 = std::max(t0, t);
            } else {
                if (t < t0)
                    return false;
                t1 = std::min(t1, t);
            }
            return true;
        };
        if (!(clip(-d.x, p0.x - lo) && clip(d.x, hiX - p0.x) && clip(-d.y, p0.y - lo) && clip(d.y, hiZ - p0.y)))
            return;
        // Both ends are computed before p0 is overwritten, as each is measured from the old start.
        const Vec2 q0 = p0 + d * t0, q1 = p0 + d * t1;
        p0 = q0;
        p1 = q1;
        if (far(p0) || far(p1))
            return; // not finite
    }
    // Rounds to the nearest pixel except at the last one. If last is 511, 510.6 becomes 511, and
    // 511.7 is cut to 511 where adding a half would push it off the map.
    const auto round = [](float v, float last) { return clampedInt(v < last ? v + 0.5f : v); };
    // A brush of at most one cell is drawn as plain pixels, whatever that cell holds.
    if (brush != nullptr && brush->width <= 1 && brush->height <= 1)
        brush = nullptr;
    MapRenderer pen{mMapBuffer.get(), brush, set};
    Bresenham<MapRenderer>(&pen).originalLine(round(p0.x, lastX), round(p0.y, lastZ), round(p1.x, lastX),
                                              round(p1.y, lastZ));
}

void LocalMap::floodLevelZeroMap(const std::list<Vec2>& seeds)
{
    // Without seeds nothing would be reached and the whole map would end up blocked, so the flood
    // is skipped.
    if (seeds.empty())
        return;
    CellMap& ground = *mLevels[0];
    const auto sizeX = static_cast<unsigned>(MapPos::mSizeX), sizeZ = static_cast<unsigned>(MapPos::mSizeZ);
    // One set of visited bits serves all seeds, so a pixel counts as reached when at least one
    // seed gets to it.
    BitBuffer visited;
    visited.setSize(sizeX * sizeZ);
    const auto test = [&ground](unsigned x, unsigned z) {
        return ground.getPixel(MapPos(static_cast<int>(x), 0, static_cast<int>(z))) == 0;
    };
    unsigned reached = 0;
    auto notify = [&reached](unsigned, unsigned) {
        ++reached;
        return true;
    };
    for (const Vec2& seed : seeds) {
        const int sx = clampedInt(seed.x), sz = clampedInt(seed.y);
        // A negative value would turn into a huge unsigned coordinate. The fraction is cut toward
        // zero first, so a seed at -0.5 still counts as 0.
        if (sx < 0 || sz < 0)
            continue;
        flooder(static_cast<unsigned>(sx), static_cast<unsigned>(sz), sizeX, sizeZ, test, notify, &visited);
    }
    for (unsigned x = 0; x < sizeX; ++x)
        for (unsigned z = 0; z < sizeZ; ++z)
            if (!visited.get(z * sizeX + x))
                ground.setPixel(MapPos(static_cast<int>(x), 0, static_cast<int>(z)), 1);
}

// Levels must be filled upward, since each reads the one just finished. A single blocked unit at
// (7, 10) blocks the level 1 pixel at (6, 10). At level 2, with step 4 and half 2, the pixel at
// (4, 8) reads (4, 8), (6, 8), (4, 10) and (6, 10), and is blocked by the last.
void LocalMap::buildPyramid()
{
    for (unsigned level = 1; level <= mMaxLevel; ++level) {
        const CellMap& finer = *mLevels[level - 1];
        CellMap& coarser = *mLevels[level];
        const int step = 1 << level, half = step / 2;
        for (int z = 0; z < MapPos::mSizeZ; z += step)
            for (int x = 0; x < MapPos::mSizeX; x += step) {
                const bool blocked = finer.getPixel(MapPos(x, 0, z)) != 0 ||
                                     finer.getPixel(MapPos(x + half, 0, z)) != 0 ||
                                     finer.getPixel(MapPos(x, 0, z + half)) != 0 ||
                                     finer.getPixel(MapPos(x + half, 0, z + half)) != 0;
                coarser.setPixel(MapPos(x, 0, z), blocked ? 1 : 0);
            }
    }
}

} // namespace kelv::vh::ai
