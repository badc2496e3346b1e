/*
 * Checks the loader of mesh files against byte strings built in memory and, at the end, a file on
 * disk. A file holds a header, collision levels, render levels whose contents are skipped, and, in
 * the later versions, a shadow section and a portal section. The loader creates collision and
 * portal objects through the class registry, and these read their own blocks from the same stream,
 * so a wrong length in one part shifts what follows. A failed load must give one warning and leave
 * the mesh empty, even when the same object held a good file before.
 */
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

// One mesh object serves repeated loads within a test, so what an earlier load left behind would
// show in the next. The registry is declared before the mesh, which is constructed from its
// classes.
class StandardMeshFileTest : public ::testing::Test {
protected:
    Result read(const std::string& bytes, const std::string& name = "fixture/box.sm")
    {
        auto stream = byteStream(bytes);
        // The name does not open a file here; it is what a warning quotes.
        return mesh.load(stream.get(), name);
    }

    // A one-triangle collision level in the ground, facing up.
    static std::string triangleBlock()
    {
        // The fourth number of the face, 8, is the material that a hit on it reports.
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
    // Version 9 adds 8 bytes to the smallest file and version 10 one more. Versions 7 and 11 have
    // the size of a good version 9 file, so the version number alone gets them refused. They
    // follow a successful load and must set the version back to 0.
    for (const Case& c : {Case{8, 40, true}, Case{9, 48, true}, Case{10, 49, true}, Case{7, 48, false},
                          Case{11, 48, false}}) {
        MeshFileContent content;
        content.version = c.version;
        const std::string bytes = writeMeshFile(content);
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
    MeshFileContent content;
    content.version = 10;
    std::copy(c_lo, c_lo + 3, content.boxMin);
    std::copy(c_hi, c_hi + 3, content.boxMax);
    content.lightSampling = true;
    content.lods.assign(3, {});
    ASSERT_EQ(read(writeMeshFile(content)), Result::Loaded);
    EXPECT_EQ(mesh.getBoundingBox().m_min, Vec3(-2, -2, -3));
    EXPECT_EQ(mesh.getBoundingBox().m_max, Vec3(2, 2, 3));
    // Half the box's diagonal: the root of 4 + 4 + 9.
    EXPECT_FLOAT_EQ(mesh.getRadius(), std::sqrt(17.0f));
    EXPECT_TRUE(mesh.getLightSampling());
    EXPECT_EQ(mesh.getLodCount(), 1u); // all three read through, one kept

    struct Case {
        std::uint32_t version;
        bool light;
        std::size_t levels, kept;
    };
    // Light sampling limits the levels kept to one but does not invent one: with no level in the
    // file the count stays 0. Without the flag the levels are all kept.
    for (const Case& c : {Case{8, false, 2, 2}, Case{10, false, 3, 3}, Case{10, true, 0, 0}, Case{9, false, 1, 1}}) {
        MeshFileContent other;
        other.version = c.version;
        other.lightSampling = c.light;
        other.lods.assign(c.levels, {}); // a block count of 0: an empty level
        ASSERT_EQ(read(writeMeshFile(other)), Result::Loaded) << c.version;
        EXPECT_EQ(mesh.getLodCount(), c.kept) << c.version;
        EXPECT_EQ(mesh.getLightSampling(), c.light) << c.version;
    }
    // A box that is not finite is refused.
    content.boxMax[1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(read(writeMeshFile(content)), Result::Failed);
}

TEST_F(StandardMeshFileTest, RenderBlocksAreSkippedExactlyByTheirInfoWords)
{
    // Name "abc", words 1 to 3 of 32, 4 and 6: a 43-byte header and a
    // 140-byte body; the shadow count after them must read as written.
    MeshFileContent content;
    RenderBlock block;
    block.name = "abc";
    block.word[0] = 99, block.word[1] = 32, block.word[2] = 4, block.word[3] = 6;
    content.lods = {{block}, {block, block}};
    content.shadowFlag = 1;
    content.shadowCount = 5;
    // Four bytes of block count come first. The header is 4 + 3 bytes of name and 36 fixed bytes;
    // the body is word 1 times word 2 plus two bytes for each of word 3, 32 * 4 + 6 * 2 = 140.
    // Word 0 takes no part in the size.
    ASSERT_EQ(writeRenderLevel({block}).size(), 4u + 43 + 140);
    ASSERT_EQ(read(writeMeshFile(content)), Result::Loaded);
    EXPECT_EQ(mesh.getLodCount(), 2u);
    // The skipped blocks stand before this count, so a skip that is one byte off would give
    // another number or fail.
    EXPECT_EQ(mesh.getShadowLodCount(), 5u);

    // A name of no length, and a negative one, take no bytes.
    RenderBlock unnamed = block;
    unnamed.name.clear();
    content.lods = {{unnamed}};
    ASSERT_EQ(read(writeMeshFile(content)), Result::Loaded);
    std::string negative = writeMeshFile(content);
    const std::size_t nameAt = 40 + 4; // header, collision count, level count, block count
    // Turns the stored length 0 into -1 and changes nothing else. Taken as unsigned it would run
    // far beyond the file.
    negative.replace(nameAt, 4, std::string("\xff\xff\xff\xff", 4));
    ASSERT_EQ(read(negative), Result::Loaded);
    EXPECT_EQ(mesh.getShadowLodCount(), 5u);
}

TEST_F(StandardMeshFileTest, CollisionLevelsAreCreatedByClassAndReadTheirOwnBlocks)
{
    MeshFileContent content;
    // The second entry is an absent level. It still takes its place in both lists as a null
    // pointer, so an index means the same level in each, and callers must expect null.
    content.collision = {CollisionEntry{geom::CID_SimpleCollisionMesh, triangleBlock()}, std::nullopt};
    content.lods.assign(1, {});
    ASSERT_EQ(read(writeMeshFile(content)), Result::Loaded);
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
    // The segment falls from y 3 to -1 and crosses the ground at (0.5, 0, 0.5), inside the
    // triangle because 0.5 + 0.5 is less than 2.
    ASSERT_TRUE(level0->getDistanceToGeometry(false, Mat4(), {0.5f, 3, 0.5f}, {0, -4, 0}, normal, point, approach,
                                              penetration, distance, &material));
    EXPECT_EQ(point, Vec3(0.5f, 0, 0.5f));
    EXPECT_EQ(material, 8);
    EXPECT_EQ(mesh.getLodCount(), 1u); // the level section follows the block
}

TEST_F(StandardMeshFileTest, AFileMayEndAfterItsLevelsOrItsShadowsButNowhereElse)
{
    MeshFileContent content;
    content.collision = {CollisionEntry{geom::CID_SimpleCollisionMesh, triangleBlock()}};
    RenderBlock block;
    block.name = "wall";
    block.word[1] = 12, block.word[2] = 3, block.word[3] = 9;
    content.lods = {{block}};
    content.shadowFlag = 1;
    content.shadowCount = 2;
    const std::string full = writeMeshFile(content);
    // Changed after the full file was written, just to measure where the levels end.
    content.endAfterLods = true;
    const std::size_t levelsEnd = writeMeshFile(content).size();
    ASSERT_EQ(full.size(), levelsEnd + 12);
    // Tries each possible length, from an empty file to the whole one.
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        // After the levels come 8 bytes of shadow flag and count, then 4 for the portal section. A
        // cut between the flag and the count, or inside a number, has to fail.
        const bool loads = cut == levelsEnd || cut == levelsEnd + 8 || cut == full.size();
        debug.clear();
        ASSERT_EQ(read(full.substr(0, cut)), loads ? Result::Loaded : Result::Failed) << cut;
        EXPECT_EQ(debug.texts(c_DTWarning).size(), loads ? 0u : 1u) << cut;
        if (loads) {
            // Without a shadow section the count is 0; it must not keep the 2 that a load of
            // another length gave.
            EXPECT_EQ(mesh.getShadowLodCount(), cut == levelsEnd ? 0u : 2u) << cut;
            EXPECT_EQ(mesh.getPortalMesh(), nullptr);
        }
    }
}

TEST_F(StandardMeshFileTest, EachFaultFailsTheWholeFileWithOneWarningNamingIt)
{
    // One level of one block whose header promises a body the file lacks.
    const auto withLevel = [](std::uint32_t w1, std::uint32_t w2, std::uint32_t w3) {
        MeshFileContent content;
        content.version = 8;
        std::string bytes = writeMeshFile(content);
        // A version 8 file ends with its level count. Those four bytes are cut off so that the
        // level written below, which starts with its own count of 1, takes their place.
        bytes.resize(bytes.size() - 4);
        ByteWriter level;
        level.u32(1).u32(1).text("").fill(12, 'r').i32(0).u32(0).u32(w1).u32(w2).u32(w3).u32(0).fill(64, 'b');
        return bytes + level.str();
    };
    // Overwrites one number in a file with one absent collision level and one empty render level.
    // The collision count is at byte 32, the absent entry at 36, the level count at 40 and the
    // block count at 44.
    const auto patched = [](std::size_t at, std::uint32_t value) {
        MeshFileContent content;
        content.collision.assign(1, std::nullopt);
        content.lods.assign(1, {});
        std::string bytes = writeMeshFile(content);
        ByteWriter word;
        word.u32(value);
        return bytes.replace(at, 4, word.str());
    };
    SimpleMeshBlock version4 = oneLeafMesh({{0, 0, 0, 0}}, {}, {});
    version4.version = 4;
    const auto withCollision = [](std::uint32_t classId, const std::string& block) {
        MeshFileContent content;
        content.collision = {CollisionEntry{classId, block}};
        return writeMeshFile(content);
    };
    // The portal section accepts one class. A collision class is refused there even though the
    // registry knows it.
    const auto withPortal = [](std::uint32_t classId) {
        MeshFileContent content;
        content.portal = CollisionEntry{classId, "portal block"};
        return writeMeshFile(content);
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;
    };
    // The two oversized bodies both come to 2^32 bytes, 0x10000 * 0x10000 and 2 * 0x80000000. In
    // 32 bits each would wrap to 0 and pass as an empty body, so the size has to be worked out in
    // a wider type before it is compared with the rest of the file.
    const Case cases[] = {
        {"an unknown collision class", withCollision(0x12345678, ""), "names class 0x12345678"},
        {"an empty grid mesh block", withCollision(geom::CID_GridCollisionMesh, ""), "is broken"},
        {"a collision block of version 4", withCollision(geom::CID_SimpleCollisionMesh, writeSimpleMeshBlock(version4)),
         "is broken"},
        {"a portal of another class", withPortal(geom::CID_SimpleCollisionMesh), "portal section names class"},
        {"a portal block of text", withPortal(geom::CID_PortalMesh), "is broken"},
        {"vertex bytes of 2^32", withLevel(0x10000, 0x10000, 0), "beyond the file"},
        {"index bytes beyond the file", withLevel(0, 0, 0x80000000), "beyond the file"},
        {"a collision count of 2^32 - 1", patched(32, 0xFFFFFFFF), "collision mesh count"},
        {"a level count of 2^32 - 1", patched(40, 0xFFFFFFFF), "level count"},
        {"a block count of 2^32 - 1", patched(44, 0xFFFFFFFF), "block count"},
    };
    for (const Case& c : cases) {
        debug.clear();
        // The case's text goes into the file name, so the checks below can tell that the warning
        // names this very file.
        EXPECT_EQ(read(c.bytes, "mesh/" + std::string(c.what) + ".sm"), Result::Failed) << c.what;
        const std::vector<std::string> warnings = debug.texts(c_DTWarning);
        // An ASSERT, since the next lines read the first warning. That one text must hold both the
        // name and the fault.
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_NE(warnings[0].find("mesh/" + std::string(c.what) + ".sm"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.fault), std::string::npos) << warnings[0];
        EXPECT_TRUE(mesh.getColliders().empty()) << c.what;
        EXPECT_EQ(mesh.getVersion(), 0u) << c.what;
    }
    // A registry without the collision module makes none of the classes.
    ClassManager bare;
    StandardMeshFile unregistered{bare};
    // The same class ids are found through the fixture's registry. Here the load has to stop with
    // its own message before any block is read.
    for (std::uint32_t classId : {geom::CID_GridCollisionMesh, geom::CID_PortalMesh}) {
        debug.clear();
        auto stream = byteStream(classId == geom::CID_PortalMesh ? withPortal(classId) : withCollision(classId, ""));
        EXPECT_EQ(unregistered.load(stream.get(), "bare.sm"), Result::Failed) << classId;
        EXPECT_TRUE(debug.contains(c_DTWarning, "not registered")) << classId;
    }
}

TEST_F(StandardMeshFileTest, AMissingFileIsQuietAndLoadsOnceItAppears)
{
    TempFileManager files;
    // A missing file has its own result and leaves no message of any kind, unlike a broken one,
    // which warns.
    EXPECT_EQ(mesh.load("StandardMesh/fixture/box.sm"), Result::Missing);
    EXPECT_TRUE(debug.records().empty());
    MeshFileContent content;
    content.collision = {CollisionEntry{geom::CID_SimpleCollisionMesh, writeSimpleMeshBlock(boxMeshBlock(c_lo, c_hi))}};
    // The file layer looks up lower case.
    ASSERT_TRUE(files.folder().write("standardmesh/fixture/box.sm", writeMeshFile(content)));
    // The same mesh object asks again with the same name, so the earlier miss must not be
    // remembered.
    EXPECT_EQ(mesh.load("StandardMesh/fixture/box.sm"), Result::Loaded);
    ASSERT_EQ(mesh.getColliders().size(), 1u);
    EXPECT_NE(mesh.getColliders()[0], nullptr);
}

} // namespace
} // namespace vhtest
