// Trees: the sway model, the tree file reader, and tree instances that
// collide through their template's mesh at their own random scale.
#include "geometry/TreeMesh.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "geometry/CollisionSwayer.h"
#include "geometry/ScaledQuery.h"
#include "geometry/TreeMeshTemplate.h"
#include "io/MemStream.h"
#include "support/BoxMesh.h"
#include "support/CollisionClasses.h"
#include "support/CommittedFile.h"
#include "support/DebugRecorder.h"
#include "support/DemoTree.h"
#include "support/TempFileManager.h"
#include "support/TreeFileWriter.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::CollisionSwayer;
using geom::SwayerTemplate;
using geom::TreeMesh;
using geom::TreeMeshTemplate;

// Sway starts switched off. The 2.5 is how long a push lasts, which the times in the push test
// rely on.
SwayerTemplate swaySettings(Vec2 direction)
{
    return SwayerTemplate(false, 10.0f, 2.5f, 1.0f, 0.0f, 0.05f, 1.0f, 0.2f, direction);
}

TEST(SwayerTest, TheCrossAxisLeansAlongTheDirectionsMagnitudes)
{
    // The cross axis is (-|y|, |x|) of the normalised direction. The signs are dropped, and (3, 4)
    // first becomes (0.6, 0.8), so all three cases give (-0.8, 0.6).
    const struct {
        Vec2 direction;
        Vec2 cross;
    } cases[] = {{{0.6f, -0.8f}, {-0.8f, 0.6f}}, {{-0.6f, -0.8f}, {-0.8f, 0.6f}}, {{3.0f, 4.0f}, {-0.8f, 0.6f}}};
    for (const auto& c : cases) {
        SwayerTemplate settings = swaySettings(c.direction);
        EXPECT_NEAR(settings.getCrossAxis().x, c.cross.x, 1e-6f);
        EXPECT_NEAR(settings.getCrossAxis().y, c.cross.y, 1e-6f);
        EXPECT_NEAR(settings.getSwayDirection().length(), 1.0f, 1e-6f);
    }
    SwayerTemplate settings = swaySettings({1, 0});
    settings.setSwayPeriodSeconds(2);
    EXPECT_GT(settings.getSecondaryFrequency(), 0.0f);
    EXPECT_LE(settings.getSecondaryFrequency(), 1.0f);
}

TEST(SwayerTest, WavesOnlyWithSwayEnabled)
{
    SwayerTemplate settings = swaySettings({0.6f, 0.8f});
    geom::Swayer swayer;
    swayer.update(3.3f, settings, 1.0f);
    // The angles are static, shared by all swayers, and hold the result of the latest update; they
    // have to be read before another swayer updates.
    EXPECT_EQ(geom::Swayer::m_angleDegreesX, 0.0f);
    EXPECT_EQ(geom::Swayer::m_angleDegreesZ, 0.0f);
    settings.setSwayEnable(true);
    settings.setSwayRangeDegrees(5);
    swayer.update(3.3f, settings, 1.0f);
    // With no wind only the first wave acts, along the direction.
    const float x = geom::Swayer::m_angleDegreesX, z = geom::Swayer::m_angleDegreesZ;
    EXPECT_LE(std::fabs(x), 5.0f * 0.6f + 1e-5f);
    // Compares x / z with 0.6 / 0.8 by cross multiplying, so a wave that happens to be at zero
    // causes no division by zero.
    EXPECT_NEAR(x * 0.8f, z * 0.6f, 1e-5f);
}

TEST(SwayerTest, APushFadesOverItsLengthAndOnlyBushesTakeANewOneWhileRunning)
{
    SwayerTemplate settings = swaySettings({1, 0});
    settings.setCollisionSwayEnable(true);
    CollisionSwayer swayer;
    swayer.applySwayForce(1.0f, 10.0f, settings);
    swayer.update(10.0f, settings, 1.0f);
    swayer.update(11.25f, settings, 1.0f);
    // The push began at 10 and lasts 2.5, so at 11.25 half its time is gone and half of its force
    // of 1 is left.
    EXPECT_FLOAT_EQ(swayer.getForce(), 0.5f);
    // Not bush mode: a second push is ignored while the first runs.
    swayer.applySwayForceDirection(Vec2(0, 1), 3.0f, Mat4(), 11.5f, settings);
    EXPECT_FLOAT_EQ(swayer.getForce(), 0.5f);
    // The first push ends at 12.5; had the second been taken, it would still be running here.
    swayer.update(12.6f, settings, 1.0f);
    EXPECT_EQ(swayer.getForce(), 0.0f);

    settings.setBushSwayEnable(true);
    swayer.applySwayForce(1.0f, 20.0f, settings);
    swayer.applySwayForceDirection(Vec2(0, 1), 3.0f, Mat4(), 20.5f, settings);
    // In bush mode the new push replaces the running one at once, with its full force and a new
    // end at 20.5 + 2.5 = 23.
    EXPECT_EQ(swayer.getForce(), 3.0f);
    EXPECT_EQ(swayer.getEndTime(), 23.0f);
    // Direction (x, z) in the tree's frame becomes (z, x).
    EXPECT_EQ(swayer.getPushDirection(), Vec2(1, 0));
    swayer.update(21.0f, settings, 1.0f);
    EXPECT_FLOAT_EQ(geom::Swayer::m_angleDegreesX, 270.0f);
}

// The box stands on y = 0, is 4 high and reaches 1 to each side, so the rays at y = 1 in the tests
// below pass through its lower part.
const float c_lo[3] = {-1, 0, -1};
const float c_hi[3] = {1, 4, 1};

// The sound tree that the tests start from. Tests that need a broken or barer file change single
// fields of it, so a failure can be put down to that change.
TreeFileContent solidTree()
{
    TreeFileContent tree;
    tree.blocks[0] = {{1, 2, "bark"}};
    tree.blocks[2] = {{3, 4, "leaves"}, {5, 6, ""}};
    tree.collisionClass = geom::CID_SimpleCollisionMesh;
    tree.collisionBlock = writeSimpleMeshBlock(boxMeshBlock(c_lo, c_hi));
    tree.vertexCount = 3;
    tree.indices = {0, 1, 2};
    return tree;
}

class TreeMeshTest : public ::testing::Test {
protected:
    // Only names the file. It is read when a tree is asked for, so a test can write it after the
    // fixture is built.
    TreeMeshTest() { oak->setFile("oak"); }

    SmartPtr<TreeMesh> instance()
    {
        // A null from createGeometry stays null through the cast, and the tests use that to detect
        // a file that was refused.
        return SmartPtr<TreeMesh>::adopt(static_cast<TreeMesh*>(oak->createGeometry()));
    }
    // Has to match the name given to setFile in the constructor, or no tree would find the file.
    bool write(const std::string& bytes) { return files.folder().write("treemesh/oak.tm", bytes); }

    // Passes an identity matrix and drops the normal and the other outputs; where the tree stands
    // comes from its own transformation.
    static bool shoot(TreeMesh& tree, Vec3 start, Vec3 along, Vec3& point)
    {
        Vec3 normal;
        float a = 0, b = 0, c = 0;
        return tree.getDistanceToGeometry(false, Mat4(), start, along, normal, point, a, b, c, nullptr);
    }

    DebugRecorder debug;
    TempFileManager files;
    CollisionClasses registry;
    // Built from registry.classes(), so it is declared after registry and destroyed before it.
    SmartPtr<TreeMeshTemplate> oak = SmartPtr<TreeMeshTemplate>::adopt(new TreeMeshTemplate(registry.classes()));
};

TEST_F(TreeMeshTest, ABrokenOrLyingFileIsNamedOnceAndGivesNoTree)
{
    const std::string good = writeTreeFile(solidTree());
    // Changes the content before it is written, so the file is laid out as usual but says
    // something wrong.
    auto lying = [](auto change) {
        TreeFileContent tree = solidTree();
        change(tree);
        return writeTreeFile(tree);
    };
    // Overwrites four bytes of a finished file, for counts and lengths that the writer would not
    // produce from real content.
    auto patchedAt = [&](std::size_t offset, std::uint32_t value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"empty", "", "header"},
        {"version 2", lying([](TreeFileContent& t) { t.version = 2; }), "version 2"},
        {"cut in the boxes", good.substr(0, 40), "boxes"},
        {"block count beyond the file", patchedAt(60, 0x10000000u), "block list 0"},
        {"texture name beyond the file", patchedAt(60 + 4 + 8, 0x7FFFFFF0u), "block of list 0"},
        {"unknown collision class", lying([](TreeFileContent& t) { t.collisionClass = 0x62FCC2FEu; }),
         "names class 0x62fcc2fe"},
        {"broken collision block", lying([](TreeFileContent& t) { t.collisionBlock.resize(20); }), "collision"},
        {"vertex count beyond the file", lying([](TreeFileContent& t) {
             t.vertexCount = 0;
             // The four added bytes come where the reader expects the vertex count, and as a
             // little-endian number they ask for 268435455 vertices, far more than the file holds.
             t.collisionBlock += std::string("\xff\xff\xff\x0f", 4);
         }),
         "vertex array"},
        {"cut in the index array", good.substr(0, good.size() - 1), "index array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        debug.clear();
        ASSERT_TRUE(write(c.bytes));
        // One template runs through all the cases, so it has to reload to take up the new bytes.
        // The reload and both requests below may together warn only once.
        oak->reload();
        EXPECT_EQ(instance(), nullptr);
        EXPECT_EQ(instance(), nullptr);
        ASSERT_EQ(debug.texts(c_DTWarning).size(), 1u);
        const std::string text = debug.texts(c_DTWarning)[0];
        EXPECT_NE(text.find("TreeMesh/oak.tm"), std::string::npos) << text;
        EXPECT_NE(text.find(c.fault), std::string::npos) << text;
        // Nothing read before the fault may stay behind: no collider, no blocks and no loaded
        // state.
        EXPECT_FALSE(oak->isLoaded());
        EXPECT_EQ(oak->data().getCollider(), nullptr);
        EXPECT_TRUE(oak->data().getBlocks(0).empty());
    }
    // A missing file is silent and tried again.
    debug.clear();
    // No file of this name was written. Unlike a broken file it leaves no record, however often a
    // tree is asked for.
    oak->setFile("elm");
    oak->reload();
    EXPECT_EQ(instance(), nullptr);
    EXPECT_EQ(instance(), nullptr);
    EXPECT_TRUE(debug.records().empty());
    oak->setFile("oak");
    ASSERT_TRUE(write(good));
    oak->reload();
    auto tree = instance();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(oak->data().getBillboardAngleCount(), 8u);
    EXPECT_EQ(oak->data().getBlocks(2)[0].texture, "leaves");
    EXPECT_EQ(oak->data().getBlocks(2)[1].second, 6u);
    EXPECT_EQ(oak->data().getVertices().size(), 3u);
    EXPECT_EQ(oak->data().getIndices()[2], 2);
    EXPECT_EQ(oak->getExtents(), Vec3(1, 2, 0));
}

TEST_F(TreeMeshTest, ATreeIsHitWhereItStandsAtItsOwnScaleAndMissedBeside)
{
    ASSERT_TRUE(write(writeTreeFile(solidTree())));
    oak->setScale(Vec3(2, 2, 2));
    // Fixes the sequence behind the random scale, so the test runs the same way each time.
    std::srand(7);
    auto tree = instance();
    ASSERT_NE(tree, nullptr);
    // The scale differs from tree to tree, so the expected values below are worked out from this
    // one and not from the template's 2.
    const Vec3 s = tree->getScale();
    Mat4 placed;
    placed[3].set(100, 0, 50, 1);
    tree->setTransformation(placed);
    Vec3 point;
    ASSERT_TRUE(shoot(*tree, Vec3(110, 1, 50), Vec3(-20, 0, 0), point));
    // The box side at x = 1 is scaled by s.x and then moved by 100.
    EXPECT_NEAR(point.x, 100 + s.x, 1e-4f);
    // The box is 1 deep to each side and scaled by at most 2, so a ray 2.5 beside its centre has
    // to miss.
    EXPECT_FALSE(shoot(*tree, Vec3(110, 1, 50 + 2.5f), Vec3(-20, 0, 0), point));
    EXPECT_FALSE(geom::g_scaled);
    EXPECT_EQ(tree->getVertexCount(), 8u);
    EXPECT_EQ(tree->getFaceCount(), 12u);
    // The box follows scale over the template's scale; collision the scale itself.
    EXPECT_NEAR(tree->getBoundingBox().m_max.y, 4 * s.y / 2, 1e-5f);
    EXPECT_EQ(tree->getScaledTransformation()[0][0], s.x);

    // The collision stays where the matrix was when it was given.
    placed[3].set(0, 0, 0, 1);
    EXPECT_TRUE(shoot(*tree, Vec3(110, 1, 50), Vec3(-20, 0, 0), point));

    // There is one collision level, index 0, so 1 is already too high; the call warns and keeps
    // the old level.
    tree->setCollisionLod(1);
    EXPECT_TRUE(debug.contains(c_DTWarning, "Cannot set lod 1 that exceeds the total number of lods 1"));
    EXPECT_EQ(tree->getCollisionLod(), 0u);
}

TEST_F(TreeMeshTest, ATreeWithoutCollisionIsNeverHit)
{
    TreeFileContent content = solidTree();
    content.collisionClass = 0;
    content.collisionBlock.clear();
    ASSERT_TRUE(write(writeTreeFile(content)));
    auto tree = instance();
    ASSERT_NE(tree, nullptr);
    // The count is 1 even with no mesh behind the level, so the count doesn't tell whether a tree
    // can be hit; the null collision mesh below does.
    EXPECT_EQ(tree->getNumCollisionLods(), 1u);
    EXPECT_EQ(oak->data().getCollisionMesh(), nullptr);
    EXPECT_EQ(tree->getVertexCount(), 0u);
    EXPECT_EQ(tree->getVertices(), nullptr);
    EXPECT_EQ(tree->getFaceCount(), 0u);
    EXPECT_EQ(tree->getFaces(), nullptr);
    Vec3 point;
    EXPECT_FALSE(shoot(*tree, Vec3(10, 1, 0), Vec3(-20, 0, 0), point));
}

TEST_F(TreeMeshTest, EachTreeIsSlightlySmallerAndTheLastOneGoneDropsTheFile)
{
    ASSERT_TRUE(write(writeTreeFile(solidTree())));
    std::srand(1);
    // The largest random step is 254 / 255 of 0.18, which makes the smallest scale about 0.8207.
    const float smallest = 1.0f - 0.18f * 254.0f / 255.0f;
    // The tree dies at the end of each round, and as the only one it takes the loaded file with
    // it, so every round loads the file afresh.
    for (int i = 0; i < 50; ++i) {
        auto tree = instance();
        ASSERT_NE(tree, nullptr);
        for (float c : {tree->getScale().x, tree->getScale().y, tree->getScale().z}) {
            EXPECT_GE(c, smallest - 1e-6f);
            EXPECT_LE(c, 1.0f);
        }
    }
    EXPECT_FALSE(oak->isLoaded());
    auto first = instance();
    auto second = instance();
    first.reset();
    // The second tree still uses the data, so the loss of the first must not drop it.
    EXPECT_TRUE(oak->isLoaded());
    second.reset();
    EXPECT_FALSE(oak->isLoaded());
    EXPECT_EQ(oak->data().getCollider(), nullptr);
    // The next tree reads the file again.
    EXPECT_NE(instance(), nullptr);
}

// Runs makeScript into a memory stream and returns the text, for trees and templates alike.
std::string scriptOf(io::IConsoleSaveable& saveable)
{
    auto stream = SmartPtr<io::MemStream>::adopt(new io::MemStream);
    EXPECT_TRUE(saveable.makeScript(static_cast<io::IMemStream*>(stream.get())));
    const char* data = static_cast<const char*>(stream->getPtr());
    // A stream that nothing was written to may give a null pointer, from which a string can't be
    // built, so that case becomes an empty string.
    return data ? std::string(data, stream->getSize()) : std::string();
}

TEST_F(TreeMeshTest, ATreeWritesItsScaleAndColourAndTheTemplateOnlyItsCreateLine)
{
    ASSERT_TRUE(write(writeTreeFile(solidTree())));
    oak->setName("oak_big");
    oak->setColor(Vec3(0.5f, 0.5f, 0.5f));
    oak->setSwayEnable(true);
    EXPECT_EQ(scriptOf(*oak), "GeometryTemplate.create TreeMesh oak_big\n");
    auto tree = instance();
    ASSERT_NE(tree, nullptr);
    // The template's 0.5 gives 127.5 of 255 and is cut to 127, not rounded to 128.
    EXPECT_EQ(tree->getColor(), Vec3(127 / 255.0f, 127 / 255.0f, 127 / 255.0f));
    tree->setScale(Vec3(1, 1, 1));
    tree->setColor(Vec3(1, 1, 1));
    // A scale of 1 and white are the defaults, so neither gets a line.
    EXPECT_EQ(scriptOf(*tree), "");
    tree->setScale(Vec3(0.5f, 2, 1));
    tree->setColor(Vec3(0.2f, 1, 0));
    const std::string script = scriptOf(*tree);
    EXPECT_EQ(script, "Object.geometry.scale 0.5/2/1\nObject.geometry.color 0.2/1/0\n");
    // The lines read back to the same state.
    auto again = instance();
    again->setScale(Vec3(0.5f, 2, 1));
    again->setColor(Vec3(0.2f, 1, 0));
    EXPECT_EQ(scriptOf(*again), script);
    // A negative factor is refused with a warning that names the template, and the scale set
    // before stays.
    tree->setScale(Vec3(-1, 1, 1));
    EXPECT_EQ(tree->getScale(), Vec3(0.5f, 2, 1));
    EXPECT_TRUE(debug.contains(c_DTWarning, "refused for oak_big"));
}

TEST_F(TreeMeshTest, ALoadedTreeSavesTheBytesItWasReadFrom)
{
    const std::string bytes = writeTreeFile(solidTree());
    ASSERT_TRUE(write(bytes));
    // The tree is held to the end of the test because the template drops its data with its last
    // tree, and save needs that data.
    auto tree = instance();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(oak->save());
    // The saved file is oak.tm at the top of the folder, while the source is in treemesh, so the
    // comparison doesn't simply read the source back.
    EXPECT_EQ(files.folder().read("oak.tm"), bytes);
    // At a collision level the file does not hold, the tree is saved without one.
    oak->setCollisionLod(1);
    ASSERT_TRUE(oak->save());
    TreeFileContent bare = solidTree();
    bare.collisionClass = 0;
    bare.collisionBlock.clear();
    EXPECT_EQ(files.folder().read("oak.tm"), writeTreeFile(bare));
    EXPECT_TRUE(debug.records().empty());
}

TEST_F(TreeMeshTest, TheDemoOakIsWhatItsWriterMakesAndLoadsQuietly)
{
    const std::string bytes = writeTreeFile(demoOak());
    // Ties the committed file to demoOak(): a change to the tree or to the writer's layout fails
    // here until the two agree again.
    expectCommittedFile("content/mods/vh6620/archive-src/treemesh/demo_oak.tm", bytes);
    ASSERT_TRUE(write(bytes));
    auto tree = instance();
    ASSERT_NE(tree, nullptr);
    Vec3 point;
    EXPECT_TRUE(shoot(*tree, Vec3(5, 3, 0), Vec3(-10, 0, 0), point));
    // At height 7 the ray passes the collision that the one at height 3 hits.
    EXPECT_FALSE(shoot(*tree, Vec3(5, 7, 0), Vec3(-10, 0, 0), point));
    EXPECT_TRUE(debug.records().empty());
}

} // namespace
} // namespace vhtest
