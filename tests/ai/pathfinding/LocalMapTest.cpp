// Local maps: their levels and files, loads that change all levels or none,
// and builds from terrain fields and objects: unfit ground, walls cut from
// collision meshes, cleared ground, the flood and the pyramid.
#include "ai/pathfinding/LocalMap.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <queue>

#include "ai/pathfinding/IMapBuildObjects.h"
#include "base/SmartPtr.h"
#include "gameobjects/GameObjectIds.h"
#include "support/DebugRecorder.h"
#include "support/PathMapGrid.h"
#include "support/PathMapWorld.h"
#include "support/TempFileManager.h"
#include "support/WriteFolderScope.h"
#include "world/ObjectManager.h"

namespace vhtest {
namespace {

using kelv::sarn::Vec2;
using kelv::sarn::Vec3;
using kelv::vh::ai::Brush;
using kelv::vh::ai::CellMap;
using kelv::vh::ai::LocalMap;
using kelv::vh::ai::MapBuildContext;
using kelv::vh::ai::MapPos;

Brush disc(float r) { return LocalMap::makeDiscBrush(r); }

// Takes one sample per step, at each pixel's low corner, so step must be the pixel size of the
// map's level: 1 << level. With step 4 and size 64 it looks at 16 x 16 = 256 pixels. The size is
// in map units, not pixels.
int blockedCount(const CellMap& map, int step, int size)
{
    int n = 0;
    for (int z = 0; z < size; z += step)
        for (int x = 0; x < size; x += step)
            n += map.getPixel(MapPos(x, 0, z)) != 0 ? 1 : 0;
    return n;
}

// Shared ground for the build tests: a terrain the tests shape through function fields, a build
// context, and an object manager that belongs to one test.
class LocalMapTest : public ::testing::Test {
protected:
    // Starts with no damaging material, so a test about slopes, floods or objects is not disturbed
    // by the ground's material. The terrain test puts its own value in before it builds.
    void SetUp() override { context.damageMaterial = MapBuildContext::c_noDamage; }

    // Builds a map of 64 x 64 units over the field terrain with the given steps.
    void build(LocalMap& map, unsigned flags, const std::list<Vec2>& seeds = {{1, 1}}, float brushRadius = 0)
    {
        // The two heights at which objects are cut. They matter only to builds that draw objects
        // (flag 4).
        const float slices[2] = {0.4f, 1.5f};
        context.objects = objects.get();
        map.setBuildContext(context);
        // The flags add up the passes to run, as the tests below use them: 1 blocks unfit terrain,
        // 2 floods from the seeds, 4 draws objects, 8 clears ground under walkable tops, 16 writes
        // object images. The context must be handed over before this call, so tests change it
        // before calling build.
        map.update(MapPos(), MapPos(), disc(brushRadius), seeds, slices, 2, 0, flags, false);
    }

    // Sizes are powers of two: 6 and 6 give the 64 x 64 units that the maps here also ask for. It
    // is declared first so that the object manager below is created while this size is in force
    // and destroyed before it ends.
    GridSizeScope grid{6, 6};
    // Maps get a pointer to this member, so a test may set slopeAt or waterAt after making its
    // map, as long as it does so before the build.
    FieldTerrain terrain;
    MapBuildContext context;
    // Owned here for one test; the context receives just the raw pointer.
    kelv::sarn::SmartPtr<kelv::sarn::world::ObjectManager> objects =
        kelv::sarn::SmartPtr<kelv::sarn::world::ObjectManager>::adopt(new kelv::sarn::world::ObjectManager);
};

TEST_F(LocalMapTest, LevelsAreNamedAndSizedByTheirNumber)
{
    // The numbers 2 and 4 are the finest and coarsest level, so level 2 is the one getMinLevelMap
    // has to return.
    LocalMap map("N", &terrain, false, 1.0f, 45.0f, 2, 4, 8, 8);
    EXPECT_EQ(map.getLevelMap(2)->getName(), "NLevel2Map");
    EXPECT_EQ(map.getLevelMap(4)->getName(), "NLevel4Map");
    EXPECT_EQ(map.getLevelMap(3)->getPixelSizeInBits(), 3);
    EXPECT_EQ(map.getMinLevelMap(), map.getLevelMap(2));
    EXPECT_EQ(LocalMap::getLevelPixelSize(0), 1);
    EXPECT_EQ(LocalMap::getLevelPixelSize(5), 32);
    // The constructor takes degrees and the field holds radians: 45 degrees is pi / 4 = 0.7853982.
    EXPECT_FLOAT_EQ(map.mMaxSlope, 0.7853982f);
    EXPECT_EQ(map.mWaterCutOffDepth, 1e9f);
    // 7 = 1 + 2 + 4: terrain, flood and objects are on by default, while clearing (8) and object
    // images (16) have to be asked for.
    EXPECT_EQ(map.getUpdateFlags(), 7u);

    const auto bits = [](const Brush& b) {
        int n = 0;
        for (std::uint32_t i = 0; i < b.width * b.height; ++i)
            n += b.cells.get(i) ? 1 : 0;
        return n;
    };
    // A neighbour's centre is 1 away and a diagonal one 1.41. Radius 0.5 therefore holds the
    // middle cell alone, and 1.5 holds the full 3 x 3 block.
    EXPECT_EQ(bits(LocalMap::makeDiscBrush(0.5f)), 1);
    EXPECT_EQ(bits(LocalMap::makeDiscBrush(-1.0f)), 5) << "a 3 x 3 plus";
    EXPECT_EQ(bits(LocalMap::makeDiscBrush(1.5f)), 9);
    // 129 = 2 * 64 + 1: the radius is cut to 64 cells on both sides of the middle one.
    EXPECT_EQ(LocalMap::makeDiscBrush(1000.0f).width, 129u) << "at most 64";
}

TEST_F(LocalMapTest, ALoadChangesEveryLevelOrNone)
{
    TempFileManager files;
    LocalMap source("land", &terrain, false, 1.0f, 45.0f, 0, 2, 6, 6);
    // A steep strip of 4 x 40 units. Its slope of 1.0 radian, about 57 degrees, is over the map's
    // limit of 45. Without some blocked pixels the comparison after loading would pass on two
    // empty maps.
    terrain.slopeAt = [](float x, float z) { return x >= 30 && x < 34 && z < 40 ? 1.0f : 0.0f; };
    build(source, 1);
    ASSERT_TRUE(source.saveRawFile("pf/"));
    ASSERT_TRUE(source.save8BitRawFile("pf/"));
    // The files are found under lower-case names, although the level maps' own names have
    // capitals, as in the warning checked further down.
    for (const char* name : {"pf/landlevel0map.raw", "pf/landlevel2map.raw", "pf/landlevel1map8bit.raw"})
        EXPECT_FALSE(files.folder().read(name).empty()) << name;

    LocalMap target("land", &terrain, false, 1.0f, 45.0f, 0, 2, 6, 6);
    ASSERT_TRUE(target.loadRawFile("pf/"));
    // The step grows with the level, 1, 2, 4, so that every pixel of the 64 x 64 map is counted
    // once.
    for (int level = 0; level <= 2; ++level)
        EXPECT_EQ(blockedCount(*target.getLevelMap(level), 1 << level, 64),
                  blockedCount(*source.getLevelMap(level), 1 << level, 64));

    // Level 1's file damaged: nothing changes, one Warning names it.
    LocalMap fresh("land", &terrain, false, 1.0f, 45.0f, 0, 2, 6, 6);
    std::string level1 = files.folder().read("pf/landlevel1map.raw");
    // One bit of the last byte is flipped, and a byte is added when the file is written back, so
    // both contents and length differ from what was saved. Levels 0 and 2 stay intact: a load that
    // committed level by level would leave level 0's strip in the map.
    level1[level1.size() - 1] ^= 1;
    ASSERT_TRUE(files.folder().write("pf/landlevel1map.raw", level1 + "x"));
    // Created after the good load and checked before the missing-file load, so the single Warning
    // counted belongs to the damaged file.
    DebugRecorder debug;
    EXPECT_FALSE(fresh.loadRawFile("pf/"));
    ASSERT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 1u);
    EXPECT_TRUE(debug.contains(kelv::sarn::c_DTWarning, "pf/landLevel1Map.raw"));
    EXPECT_EQ(blockedCount(*fresh.getLevelMap(0), 1, 64), 0) << "level 0 read fine but is not committed";
    ASSERT_TRUE(std::remove((files.folder().path() + "/pf/landlevel1map.raw").c_str()) == 0);
    EXPECT_FALSE(fresh.loadRawFile("pf/")) << "a missing level";
    EXPECT_EQ(blockedCount(*fresh.getLevelMap(0), 1, 64), 0);
}

TEST_F(LocalMapTest, TheTerrainBlocksWaterMaterialAndSlope)
{
    // Each row changes the ground and the limits, then gives the number of blocked pixels. The two
    // limits treat equality differently: water exactly at the depth limit still passes a land map,
    // while a slope limit of 0 blocks even untouched ground.
    struct Case {
        const char* what;
        bool waterMap;
        float waterDepth, cutOff, slopeDegrees;
        std::function<void(FieldTerrain&)> ground;
        int blocked; // level-0 pixels of 4096
    } cases[] = {
        {"flat and dry", false, 2, 1e9f, 45, [](FieldTerrain&) {}, 0},
        {"water 3 deep over x < 16 blocks a land map", false, 2, 1e9f, 45,
         [](FieldTerrain& t) { t.waterAt = [](float x, float) { return x < 16 ? 3.0f : -1.0f; }; }, 16 * 64},
        {"and carries a water map", true, 2, 1e9f, 45,
         [](FieldTerrain& t) { t.waterAt = [](float x, float) { return x < 16 ? 3.0f : -1.0f; }; }, 48 * 64},
        {"water exactly as deep as the limit is not deep", false, 2, 1e9f, 45,
         [](FieldTerrain& t) { t.water = 2.0f; }, 0},
        {"steep ground under shallow water past the cut-off passes", false, 2, 1, 45,
         [](FieldTerrain& t) {
             t.water = 1.5f;
             // 1.2 radians is about 69 degrees, well over the limit of 45, but the water is 1.5
             // deep: more than the cut-off of 1, so the slope is ignored, and less than 2, so the
             // water does not block either.
             t.slopeAt = [](float, float) { return 1.2f; };
         },
         0},
        {"a slope limit of 0 blocks everything", false, 2, 1e9f, 0, [](FieldTerrain&) {}, 4096},
        {"a damaging material", false, 2, 1e9f, 45,
         [](FieldTerrain& t) { t.materialAt = [](float, float z) { return z < 8 ? 7 : 1; }; }, 8 * 64},
    };
    for (const Case& c : cases) {
        // Clears the functions the previous row installed; otherwise its water or slope would leak
        // into this row's count.
        terrain = FieldTerrain();
        c.ground(terrain);
        context.damageMaterial = 7;
        LocalMap map("m", &terrain, c.waterMap, c.waterDepth, c.slopeDegrees, 0, 1, 6, 6);
        // The cut-off is a field rather than a constructor argument, so it has to be set between
        // making the map and building it.
        map.mWaterCutOffDepth = c.cutOff;
        build(map, 1);
        EXPECT_EQ(blockedCount(*map.getLevelMap(0), 1, 64), c.blocked) << c.what;
    }
}

TEST_F(LocalMapTest, ABlockedSampleStampsTheBrushAtItsBlockCorner)
{
    // One steep unit square at (5, 6), off the corner of its 4-unit block on purpose. Rounded down
    // to the block it stamps at (4, 4). Stamped where it lies, the 3 x 3 disc would cover x 4..6
    // and z 5..7 and touch just one level-2 pixel instead of four.
    terrain.slopeAt = [](float x, float z) { return x >= 5 && x < 6 && z >= 6 && z < 7 ? 1.0f : 0.0f; };
    LocalMap map("m", &terrain, false, 2, 30, 2, 3, 6, 6);
    build(map, 1, {}, 1.5f);
    // Level 2 pixels of 4 units: the 3 x 3 disc at (4, 4) covers (3..5, 3..5),
    // which touches the level-2 pixels (0, 0), (1, 0), (0, 1) and (1, 1).
    const CellMap& level2 = *map.getLevelMap(2);
    EXPECT_EQ(blockedCount(level2, 4, 64), 4);
    EXPECT_EQ(level2.getPixel(MapPos(4, 0, 4)), 1u);
    EXPECT_EQ(level2.getPixel(MapPos(0, 0, 0)), 1u);
    EXPECT_EQ(level2.getPixel(MapPos(8, 0, 4)), 0u);
    EXPECT_EQ(map.getLevelMap(0), nullptr) << "finer levels exist only during a build";
}

// Bumps of steep ground here and there; every level is the OR of the one below.
TEST_F(LocalMapTest, EachCoarsePixelIsTheOrOfItsFourChildren)
{
    // Scatters single steep squares with no regular alignment to the coarser pixels, so that
    // parents with different blocked children turn up.
    terrain.slopeAt = [](float x, float z) {
        const int ix = static_cast<int>(x), iz = static_cast<int>(z);
        return (ix * 7 + iz * 13) % 97 == 0 ? 1.0f : 0.0f;
    };
    LocalMap map("m", &terrain, false, 2, 30, 0, 4, 6, 6);
    build(map, 1);
    // Guards the loop below: on an empty map every OR would be 0 and the test would prove nothing.
    EXPECT_GT(blockedCount(*map.getLevelMap(0), 1, 64), 20);
    for (int level = 1; level <= 4; ++level) {
        const CellMap& fine = *map.getLevelMap(level - 1);
        const CellMap& coarse = *map.getLevelMap(level);
        // A coarse pixel's children start half a step apart. At level 2 the step is 4 and half is
        // 2, so the pixel at (4, 8) is compared with level 1 at (4, 8), (6, 8), (4, 10) and (6,
        // 10).
        const int step = 1 << level, half = step / 2;
        for (int z = 0; z < 64; z += step)
            for (int x = 0; x < 64; x += step) {
                const unsigned any = fine.getPixel(MapPos(x, 0, z)) | fine.getPixel(MapPos(x + half, 0, z)) |
                                     fine.getPixel(MapPos(x, 0, z + half)) | fine.getPixel(MapPos(x + half, 0, z + half));
                ASSERT_EQ(coarse.getPixel(MapPos(x, 0, z)), any) << "level " << level << " at " << x << ", " << z;
            }
    }
}

// A wall along x = 30 with a gap splits nothing; closing the gap leaves the
// far side with no seed, and the flood blocks it. What stays free is what a
// plain breadth-first search reaches.
TEST_F(LocalMapTest, TheFloodBlocksWhatNoSeedReaches)
{
    for (bool gap : {true, false}) {
        // The gap is captured by value because the terrain keeps this function after the loop
        // ends: the last map of the test is built over it, with the wall closed.
        terrain.slopeAt = [gap](float x, float z) {
            return x >= 30 && x < 31 && !(gap && z >= 40 && z < 44) ? 1.0f : 0.0f;
        };
        // Built without the flood, this map shows the bare wall and serves as the ground the
        // reference search walks on.
        LocalMap before("m", &terrain, false, 2, 30, 0, 1, 6, 6);
        build(before, 1);
        std::vector<char> seen(64 * 64, 0);
        std::queue<std::pair<int, int>> q;
        q.push({2, 2});
        // Cells are indexed z * 64 + x. They are marked when queued, not when taken out, so none
        // enters the queue twice and reached counts each cell once.
        seen[2 * 64 + 2] = 1;
        int reached = 0;
        while (!q.empty()) {
            auto [x, z] = q.front();
            q.pop();
            ++reached;
            for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, nz = z + dz;
                if (nx < 0 || nz < 0 || nx >= 64 || nz >= 64 || seen[static_cast<std::size_t>(nz * 64 + nx)] ||
                    before.getLevelMap(0)->getPixel(MapPos(nx, 0, nz)) != 0)
                    continue;
                seen[static_cast<std::size_t>(nz * 64 + nx)] = 1;
                q.push({nx, nz});
            }
        }
        LocalMap after("m", &terrain, false, 2, 30, 0, 1, 6, 6);
        // The first seed lies in the search's start cell (2, 2). The second is on the same side of
        // the wall, so flooding from it again must not change the count.
        build(after, 3, {{2.5f, 2.5f}, {3.0f, 9.0f}});
        EXPECT_EQ(4096 - blockedCount(*after.getLevelMap(0), 1, 64), reached) << (gap ? "with a gap" : "closed");
        // With the gap the wall blocks 64 - 4 = 60 cells. Closed, the columns x = 0..29 remain, 30
        // * 64 = 1920 cells.
        EXPECT_EQ(reached, gap ? 4096 - 60 : 30 * 64);
    }
    LocalMap none("m", &terrain, false, 2, 30, 0, 1, 6, 6);
    build(none, 3, {{-5.0f, 3.0f}, {99.0f, 1.0f}});
    EXPECT_EQ(blockedCount(*none.getLevelMap(0), 1, 64), 4096) << "seeds off the map flood nothing";
}

TEST_F(LocalMapTest, ObjectsAreCutAtTheirHeightsIntoWalls)
{
    // In its own space the crate spans y = 2 to 5, above both slice values 0.4 and 1.5, yet its
    // outline is expected on the map.
    FakeCollisionMesh crate = FakeCollisionMesh::box(Vec3(-4, 2, -3), Vec3(4, 5, 3));
    FakeCollisionMesh skipped = FakeCollisionMesh::box(Vec3(-1, 0, -1), Vec3(1, 1, 1));
    skipped.faces.front().material = 99;
    crate.lods = 2;
    MapObject object(&crate, Vec3(20, 0, 20), 1);
    // The origin is just 0.1 off the map, while the box reaches in to x = 3.9. The count below
    // shows that the position decides, not the box.
    MapObject outside(&crate, Vec3(-0.1f, 0, 40), 2);
    // The same crate, well inside the map, but with an obstacle's class id on its template: the
    // class alone keeps it from being drawn.
    MapTemplate obstacle(kelv::vh::gameobjects::CID_ObstacleTemplate, "rock");
    MapObject rock(&crate, Vec3(40, 0, 40), 3);
    rock.m_template = &obstacle;
    for (auto* o : {&object, &outside, &rock})
        objects->addObjectToGrid(o);
    LocalMap map("m", &terrain, false, 2, 30, 0, 1, 6, 6);
    // Objects alone, with no flood: the seed at (1, 1) could not get inside the closed outline, so
    // a flood would block the crate's inside too.
    build(map, 4);
    const CellMap& ground = *map.getLevelMap(0);
    // The box's outline, x 16..24 and z 17..23; its inside stays free.
    EXPECT_EQ(ground.getPixel(MapPos(16, 0, 20)), 1u);
    EXPECT_EQ(ground.getPixel(MapPos(24, 0, 17)), 1u);
    EXPECT_EQ(ground.getPixel(MapPos(20, 0, 23)), 1u);
    EXPECT_EQ(ground.getPixel(MapPos(20, 0, 20)), 0u);
    // Two rows of 9 pixels at z = 17 and 23, and two columns of 5 between them (z = 18..22), make
    // 28.
    EXPECT_EQ(blockedCount(ground, 1, 64), 2 * 9 + 2 * 5) << "one outline; the object off the map and the obstacle draw nothing";
    EXPECT_EQ(crate.lod, 0u) << "the level of detail in use is put back";
}

// With the object-local pass on, each object's cross-sections go to a debug
// image below the mod's folder, its template's name made one path component.
TEST_F(LocalMapTest, AnObjectsImageLandsBelowTheModsFolder)
{
    TempFileManager files;
    // Declared after the temporary folder, so the write folder is put back before that folder's
    // manager goes.
    const WriteFolderScope mod("mods/m/");
    FakeCollisionMesh crate = FakeCollisionMesh::box(Vec3(-4, 2, -3), Vec3(4, 5, 3));
    // The name holds a parent step, slashes and a space. The slashes and the space become
    // underscores, while the dots stay as harmless characters of one file name.
    MapTemplate named(0, "../crates/big one");
    MapObject object(&crate, Vec3(20, 0, 20), 1);
    object.m_template = &named;
    objects->addObjectToGrid(&object);
    LocalMap map("m", &terrain, false, 2, 30, 0, 1, 6, 6);
    build(map, 4 | 16);
    EXPECT_FALSE(files.folder().read("mods/m/objectimages/.._crates_big_one8bitpow2.raw").empty());
    // Where the image would land if the mod's folder were ignored; the next check covers the case
    // where the name's parent step were followed from there as well.
    EXPECT_FALSE(std::filesystem::exists(files.folder() / "objectimages"));
    EXPECT_FALSE(std::filesystem::exists(files.folder() / "crates"));
}

// Objects of no kind draw nothing; a structure's walls come with single
// pixels, and its door portal is cut open again.
class Kinds : public kelv::vh::ai::IMapBuildObjects, public kelv::vh::ai::IMapCover {
public:
    // Tells objects apart by address, so both pointers must be set before the build. Other objects
    // get the default traits.
    Traits getTraits(kelv::sarn::world::IObject* o) override
    {
        if (o == noRender)
            return {true, true, false, false, false, false};
        if (o == structure)
            return {true, false, false, false, true, false};
        return {};
    }
    kelv::vh::ai::IMapCover* getCover(kelv::sarn::world::IObject* o) override { return o == structure ? this : nullptr; }
    // With no separate mesh offered, the walls expected below are those of the object's own box.
    kelv::sarn::collision::ICollisionMesh* getAIMesh(kelv::sarn::geom::IGeometry*) override { return nullptr; }
    int getPortalCount() override { return 1; }
    int getPortalVertexCount(int) override { return 4; }
    // A door in the box's -z wall, x from -1 to 1, up to 3 high.
    Vec3 getPortalVertex(int, int j) override
    {
        // The corners are in the object's space. For the building at (40, 0, 40) the door lies at
        // z = 37 from x = 39 to 41.
        const Vec3 corners[4] = {{-1, 0, -3}, {1, 0, -3}, {1, 3, -3}, {-1, 3, -3}};
        return corners[j];
    }
    Vec3 getPortalNormal(int) override { return Vec3(0, 0, -1); }
    Vec3 getPortalCenter(int) override { return Vec3(0, 1.5f, -3); }

    kelv::sarn::world::IObject* noRender = nullptr;
    kelv::sarn::world::IObject* structure = nullptr;
};

TEST_F(LocalMapTest, AnObjectsKindDecidesHowItIsDrawn)
{
    FakeCollisionMesh house = FakeCollisionMesh::box(Vec3(-4, 0, -3), Vec3(4, 3, 3));
    MapObject hidden(&house, Vec3(12, 0, 12), 1);
    MapObject building(&house, Vec3(40, 0, 40), 2);
    Kinds kinds;
    kinds.noRender = &hidden;
    kinds.structure = &building;
    objects->addObjectToGrid(&hidden);
    objects->addObjectToGrid(&building);
    context.ai = &kinds;
    LocalMap map("m", &terrain, false, 2, 30, 0, 1, 6, 6);
    const float slices[2] = {0.4f, 1.5f};
    context.objects = objects.get();
    map.setBuildContext(context);
    // Calls update directly because this case needs a wide brush, no seeds and a last argument of
    // true, which build does not offer.
    map.update(MapPos(), MapPos(), disc(2), {}, slices, 2, 0, 4, true);
    const CellMap& ground = *map.getLevelMap(0);
    EXPECT_EQ(ground.getPixel(MapPos(12, 0, 9)), 0u) << "no render";
    EXPECT_EQ(ground.getPixel(MapPos(36, 0, 40)), 1u) << "the structure's -x wall";
    EXPECT_EQ(ground.getPixel(MapPos(35, 0, 40)), 0u) << "single pixels, not the 5-wide brush";
    EXPECT_EQ(ground.getPixel(MapPos(37, 0, 37)), 1u);
    // The wall at z = 37 runs from x = 36 to 44. The pixels on both sides of the door, 37 and 42,
    // must stay blocked, so the portal opens its own width and not the whole wall.
    EXPECT_EQ(ground.getPixel(MapPos(40, 0, 37)), 0u) << "the door";
    EXPECT_EQ(ground.getPixel(MapPos(42, 0, 37)), 1u);
}

TEST_F(LocalMapTest, TheGroundUnderAWalkableTopIsClearedAgain)
{
    // Blocks x = 8..29 first, so that a free pixel in that band can only come from the clearing
    // pass.
    terrain.slopeAt = [](float x, float) { return x >= 8 && x < 30 ? 1.0f : 0.0f; };
    FakeCollisionMesh bridge = FakeCollisionMesh::box(Vec3(-8, 0, -2), Vec3(8, 1, 2));
    bridge.faces.clear(); // nothing to cut: only its top is sampled
    bridge.faces.push_back({0, 1, 2, 99});
    // Stands in for the deck's surface: a ray hits or misses by its start point alone. The area
    // reaches to x = 40, farther than the object's radius, so that the radius is what ends the
    // clearing at x = 25.
    bridge.collides = [](const kelv::sarn::Mat4&, const Vec3& start, const Vec3&) {
        return start.x <= 40 && start.z >= 18 && start.z <= 22;
    };
    MapObject deck(&bridge, Vec3(16, 0, 20), 1);
    // Bounds the ground to be tested: 16 - 9 = 7 up to, but not including, 16 + 9 = 25 in x.
    deck.m_radius = 9;
    objects->addObjectToGrid(&deck);
    LocalMap map("m", &terrain, false, 2, 30, 0, 1, 6, 6);
    build(map, 1 | 8);
    const CellMap& ground = *map.getLevelMap(0);
    EXPECT_EQ(ground.getPixel(MapPos(16, 0, 20)), 0u) << "every sample hits the deck";
    EXPECT_EQ(ground.getPixel(MapPos(24, 0, 21)), 0u);
    // Samples of this pixel start below z = 18, where the deck begins. One miss is enough to keep
    // a pixel blocked.
    EXPECT_EQ(ground.getPixel(MapPos(16, 0, 17)), 1u) << "a sample at 17.75 misses";
    EXPECT_EQ(ground.getPixel(MapPos(25, 0, 20)), 1u) << "x = 25 = ceil(16 + 9) is never tested";
    EXPECT_GT(bridge.rays, 0);
}

} // namespace
} // namespace vhtest
