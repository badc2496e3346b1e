#include "geometry/StandardMeshFile.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "geometry/GeometryIds.h"
#include "support/BoxMesh.h"
#include "support/ByteStream.h"
#include "support/CollisionClasses.h"
#include "support/DebugRecorder.h"
#include "support/TempFileManager.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::StandardMeshFile;
using Result = StandardMeshFile::Result;

const float c_lo[3] = {-2, -2, -3};
const float c_hi[3] = {2, 2, 3};

class StandardMeshFileTest : public ::testing::Test {
protected:
    Result read(const std::string& bytes, const std::string& name = "fixture/box.sm")
    {
        auto stream = byteStream(bytes);
        return mesh.load(stream.get(), name);
    }

    // A one-triangle collision level in the ground, facing up.
    static std::string triangleBlock()
    {
        return writeSimpleMeshBlock(oneLeafMesh({{0, 0, 0, 0}, {0, 0, 2, 0}, {2, 0, 0, 0}}, {{0, 1, 2, 8}}, {{0, 1, 0}}));
    }

    DebugRecorder debug;
    CollisionClasses registry;
    StandardMeshFile mesh{registry.classes()};
};

TEST_F(StandardMeshFileTest, TheSmallestFilesOfEachVersionLoadAndOthersAreRefused)
{
    struct Case {
        std::uint32_t version;
        std::size_t size;
        bool loads;
    };
    for (const Case& c : {Case{8, 40, true}, Case{9, 48, true}, Case{10, 49, true}, Case{7, 48, false},
                          Case{11, 48, false}}) {
        MeshFileSpec spec;
        spec.version = c.version;
        const std::string bytes = writeMeshFile(spec);
        ASSERT_EQ(bytes.size(), c.size) << c.version;
        debug.clear();
        EXPECT_EQ(read(bytes), c.loads ? Result::Loaded : Result::Failed) << c.version;
        EXPECT_EQ(debug.texts(c_DTWarning).size(), c.loads ? 0u : 1u) << c.version;
        EXPECT_EQ(mesh.getVersion(), c.loads ? c.version : 0u) << c.version;
        EXPECT_EQ(mesh.getLodCount(), 0u);
        EXPECT_TRUE(mesh.getColliders().empty());
        EXPECT_EQ(mesh.getPortalMesh(), nullptr);
    }
    EXPECT_TRUE(debug.contains(c_DTWarning, "fixture/box.sm"));
}

TEST_F(StandardMeshFileTest, TheHeaderGivesBoxRadiusAndLightSampling)
{
    MeshFileSpec spec;
    spec.version = 10;
    std::copy(c_lo, c_lo + 3, spec.boxMin);
    std::copy(c_hi, c_hi + 3, spec.boxMax);
    spec.lightSampling = true;
    spec.lods.assign(3, {});
    ASSERT_EQ(read(writeMeshFile(spec)), Result::Loaded);
    EXPECT_EQ(mesh.getBoundingBox().m_min, Vec3(-2, -2, -3));
    EXPECT_EQ(mesh.getBoundingBox().m_max, Vec3(2, 2, 3));
    EXPECT_FLOAT_EQ(mesh.getRadius(), std::sqrt(17.0f));
    EXPECT_TRUE(mesh.getLightSampling());
    EXPECT_EQ(mesh.getLodCount(), 1u); // all three read through, one kept

    struct Case {
        std::uint32_t version;
        bool light;
        std::size_t levels, kept;
    };
    for (const Case& c : {Case{8, false, 2, 2}, Case{10, false, 3, 3}, Case{10, true, 0, 0}, Case{9, false, 1, 1}}) {
        MeshFileSpec other;
        other.version = c.version;
        other.lightSampling = c.light;
        other.lods.assign(c.levels, {}); // a block count of 0: an empty level
        ASSERT_EQ(read(writeMeshFile(other)), Result::Loaded) << c.version;
        EXPECT_EQ(mesh.getLodCount(), c.kept) << c.version;
        EXPECT_EQ(mesh.getLightSampling(), c.light) << c.version;
    }
    // A box that is not finite is refused.
    spec.boxMax[1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(read(writeMeshFile(spec)), Result::Failed);
}

TEST_F(StandardMeshFileTest, RenderBlocksAreSkippedExactlyByTheirInfoWords)
{
    // Name "abc", words 1 to 3 of 32, 4 and 6: a 43-byte header and a
    // 140-byte body; the shadow count after them must read as written.
    MeshFileSpec spec;
    RenderBlock block;
    block.name = "abc";
    block.word[0] = 99, block.word[1] = 32, block.word[2] = 4, block.word[3] = 6;
    spec.lods = {{block}, {block, block}};
    spec.shadowFlag = 1;
    spec.shadowCount = 5;
    ASSERT_EQ(writeRenderLevel({block}).size(), 4u + 43 + 140);
    ASSERT_EQ(read(writeMeshFile(spec)), Result::Loaded);
    EXPECT_EQ(mesh.getLodCount(), 2u);
    EXPECT_EQ(mesh.getShadowLodCount(), 5u);

    // A name of no length, and a negative one, take no bytes.
    RenderBlock unnamed = block;
    unnamed.name.clear();
    spec.lods = {{unnamed}};
    ASSERT_EQ(read(writeMeshFile(spec)), Result::Loaded);
    std::string negative = writeMeshFile(spec);
    const std::size_t nameAt = 40 + 4; // header, collision count, level count, block count
    negative.replace(nameAt, 4, std::string("\xff\xff\xff\xff", 4));
    ASSERT_EQ(read(negative), Result::Loaded);
    EXPECT_EQ(mesh.getShadowLodCount(), 5u);
}

TEST_F(StandardMeshFileTest, CollisionLevelsAreCreatedByClassAndReadTheirOwnBlocks)
{
    MeshFileSpec spec;
    spec.collision = {CollisionEntry{geom::CID_SimpleCollisionMesh, triangleBlock()}, std::nullopt};
    spec.lods.assign(1, {});
    ASSERT_EQ(read(writeMeshFile(spec)), Result::Loaded);
    ASSERT_EQ(mesh.getColliders().size(), 2u);
    ASSERT_EQ(mesh.getCollisionMeshes().size(), 2u);
    EXPECT_EQ(mesh.getColliders()[1], nullptr);
    EXPECT_EQ(mesh.getCollisionMeshes()[1], nullptr);
    ASSERT_NE(mesh.getCollisionMeshes()[0], nullptr);
    geom::IVectorCollider* level0 = mesh.getColliders()[0];
    ASSERT_NE(level0, nullptr);
    Vec3 normal, point;
    float approach = 0, penetration = 0, distance = 0;
    int material = 1;
    ASSERT_TRUE(level0->getDistanceToGeometry(false, Mat4(), {0.5f, 3, 0.5f}, {0, -4, 0}, normal, point, approach,
                                              penetration, distance, &material));
    EXPECT_EQ(point, Vec3(0.5f, 0, 0.5f));
    EXPECT_EQ(material, 8);
    EXPECT_EQ(mesh.getLodCount(), 1u); // the level section follows the block
}

TEST_F(StandardMeshFileTest, AFileMayEndAfterItsLevelsOrItsShadowsButNowhereElse)
{
    MeshFileSpec spec;
    spec.collision = {CollisionEntry{geom::CID_SimpleCollisionMesh, triangleBlock()}};
    RenderBlock block;
    block.name = "wall";
    block.word[1] = 12, block.word[2] = 3, block.word[3] = 9;
    spec.lods = {{block}};
    spec.shadowFlag = 1;
    spec.shadowCount = 2;
    const std::string full = writeMeshFile(spec);
    spec.endAfterLods = true;
    const std::size_t levelsEnd = writeMeshFile(spec).size();
    ASSERT_EQ(full.size(), levelsEnd + 12);
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        const bool loads = cut == levelsEnd || cut == levelsEnd + 8 || cut == full.size();
        debug.clear();
        ASSERT_EQ(read(full.substr(0, cut)), loads ? Result::Loaded : Result::Failed) << cut;
        EXPECT_EQ(debug.texts(c_DTWarning).size(), loads ? 0u : 1u) << cut;
        if (loads) {
            EXPECT_EQ(mesh.getShadowLodCount(), cut == levelsEnd ? 0u : 2u) << cut;
            EXPECT_EQ(mesh.getPortalMesh(), nullptr);
        }
    }
}

TEST_F(StandardMeshFileTest, EachFaultFailsTheWholeFileWithOneWarningNamingIt)
{
    // One level of one block whose header promises a body the file lacks.
    const auto withLevel = [](std::uint32_t w1, std::uint32_t w2, std::uint32_t w3) {
        MeshFileSpec spec;
        spec.version = 8;
        std::string bytes = writeMeshFile(spec);
        bytes.resize(bytes.size() - 4);
        ByteWriter level;
        level.u32(1).u32(1).text("").fill(12, 'r').i32(0).u32(0).u32(w1).u32(w2).u32(w3).u32(0).fill(64, 'b');
        return bytes + level.str();
    };
    const auto patched = [](std::size_t at, std::uint32_t value) {
        MeshFileSpec spec;
        spec.collision.assign(1, std::nullopt);
        spec.lods.assign(1, {});
        std::string bytes = writeMeshFile(spec);
        ByteWriter word;
        word.u32(value);
        return bytes.replace(at, 4, word.str());
    };
    SimpleMeshBlock version4 = oneLeafMesh({{0, 0, 0, 0}}, {}, {});
    version4.version = 4;
    const auto withCollision = [](std::uint32_t classId, const std::string& block) {
        MeshFileSpec spec;
        spec.collision = {CollisionEntry{classId, block}};
        return writeMeshFile(spec);
    };
    const auto withPortal = [](std::uint32_t classId) {
        MeshFileSpec spec;
        spec.portal = CollisionEntry{classId, "portal block"};
        return writeMeshFile(spec);
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;
    };
    const Case cases[] = {
        {"an unknown collision class", withCollision(0x12345678, ""), "names class 0x12345678"},
        {"a grid mesh, not registered", withCollision(geom::CID_GridCollisionMesh, ""), "not registered"},
        {"a collision block of version 4", withCollision(geom::CID_SimpleCollisionMesh, writeSimpleMeshBlock(version4)),
         "is broken"},
        {"a portal of another class", withPortal(geom::CID_SimpleCollisionMesh), "portal section names class"},
        {"a portal mesh, not registered", withPortal(geom::CID_PortalMesh), "not registered"},
        {"vertex bytes of 2^32", withLevel(0x10000, 0x10000, 0), "beyond the file"},
        {"index bytes beyond the file", withLevel(0, 0, 0x80000000), "beyond the file"},
        {"a collision count of 2^32 - 1", patched(32, 0xFFFFFFFF), "collision mesh count"},
        {"a level count of 2^32 - 1", patched(40, 0xFFFFFFFF), "level count"},
        {"a block count of 2^32 - 1", patched(44, 0xFFFFFFFF), "block count"},
    };
    for (const Case& c : cases) {
        debug.clear();
        EXPECT_EQ(read(c.bytes, "mesh/" + std::string(c.what) + ".sm"), Result::Failed) << c.what;
        const std::vector<std::string> warnings = debug.texts(c_DTWarning);
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_NE(warnings[0].find("mesh/" + std::string(c.what) + ".sm"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.fault), std::string::npos) << warnings[0];
        EXPECT_TRUE(mesh.getColliders().empty()) << c.what;
        EXPECT_EQ(mesh.getVersion(), 0u) << c.what;
    }
}

TEST_F(StandardMeshFileTest, AMissingFileIsQuietAndLoadsOnceItAppears)
{
    TempFileManager files;
    EXPECT_EQ(mesh.load("StandardMesh/fixture/box.sm"), Result::Missing);
    EXPECT_TRUE(debug.records().empty());
    MeshFileSpec spec;
    spec.collision = {CollisionEntry{geom::CID_SimpleCollisionMesh, writeSimpleMeshBlock(boxMeshBlock(c_lo, c_hi))}};
    ASSERT_TRUE(files.folder().write("standardmesh/fixture/box.sm", writeMeshFile(spec))); // the file layer looks up lower case
    EXPECT_EQ(mesh.load("StandardMesh/fixture/box.sm"), Result::Loaded);
    ASSERT_EQ(mesh.getColliders().size(), 1u);
    EXPECT_NE(mesh.getColliders()[0], nullptr);
}

} // namespace
} // namespace vhtest
