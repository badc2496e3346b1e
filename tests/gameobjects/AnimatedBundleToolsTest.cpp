// The animated bundle template's writers: its script lines, and the skeleton
// and skin files of its generated bones, read back with the real readers.
#include <cmath>

#include "GameObjectsFixture.h"
#include "animation/BoneManager.h"
#include "animation/Skin.h"
#include "base/SmartPtr.h"
#include "geometry/AnimatedMeshTemplate.h"
#include "geometry/GeometryTemplateManager.h"
#include "geometry/StandardMeshTemplate.h"
#include "io/InstallationPath.h"
#include "support/SkeletonFileWriter.h"

namespace vhtest::gameobjects {
namespace {

// Frames the block of child lines: the script has it once before the first addTemplate and once
// after the last child's lines.
const std::string c_separator = "rem -------------------------------------\n";

// Sends the writers' output into a folder of its own, so that files can be written for real and
// then read back from below mods/test/.
class AnimatedBundleToolsTest : public GameObjectsTest {
protected:
    AnimatedBundleToolsTest()
    {
        writeFile("skel/gun.ske", vhtest::skeletonFile(2, {vhtest::placedBone("toolroot", 0xFFFF, 0, 0, 0)}));
        // Writing a file here makes sure that the folder "out" exists before the writers are
        // pointed at it.
        writeFile("mods/test/out/keep", "");
        io::setScriptWriteFolder("mods/test/");
        m_templates->createTemplate("SimpleObject", "stock");
        m_templates->createTemplate("SimpleObject", "grip");
    }
    // The write folder is a setting outside the fixture, so it is cleared again for the tests that
    // follow.
    ~AnimatedBundleToolsTest() override { io::setScriptWriteFolder(""); }

    // Three parts, each a generated bone, the last one turned.
    AnimatedBundleTemplate* tracks()
    {
        // setPosition and setRotation name their child by index, while useAsBone marks the child
        // added last; it therefore has to be called inside the loop.
        AnimatedBundleTemplate* t = animated("tracks");
        const Vec3 at[3] = {{0, 0, 0}, {1, 2, 0}, {0, 0, 3}};
        for (int i = 0; i < 3; ++i) {
            t->addTemplate("stock");
            t->setPosition(at[i], i);
            t->useAsBone(Vec3(0, 0.5f, 0));
        }
        t->setRotation(Vec3(90, 0, 0), 2);
        return t;
    }
};

// Covers what a script holds and what it leaves out: a skeleton line only if the file loaded,
// separators only if there are children, and bone lines only below the child they belong to.
TEST_F(AnimatedBundleToolsTest, ScriptWritesSkeletonSpeedChildrenAndTheirBoneLines)
{
    AnimatedBundleTemplate* bare = animated("bare");
    bare->createSkeleton("skel/gun.ske");
    const std::string bareScript = scriptOf(bare);
    EXPECT_TRUE(bareScript.ends_with("ObjectTemplate.createSkeleton skel/gun.ske\n")) << bareScript;
    // Without children not even the separators are written.
    EXPECT_EQ(bareScript.find("rem "), std::string::npos);

    AnimatedBundleTemplate* t = animated("gun");
    t->setBoneOriginOffset(Vec3(1, 1, 1)); // no bone yet: nothing to offset
    t->useAsBone(Vec3(7, 7, 7));           // no child yet: never written
    t->createSkeleton("skel/missing.ske");
    t->setAnimatedTextureSpeed(Vec2(0.5f, 0.0f));
    t->setCheckBoneDistance(2.0f);
    t->setInitialAnimationState("Idle");
    t->addTemplate("stock");
    t->addTemplate("grip");
    // Only "grip" is moved and marked, so the expected script has nothing between the line of
    // "stock" and that of "grip".
    t->setPosition(Vec3(0, 1, 0), 1);
    t->useAsBone(Vec3(0, 0.5f, 0));
    // Applies to the bone marked last, the one of "grip".
    t->setBoneOriginOffset(Vec3(0, 0.2f, 0));
    const std::string script = scriptOf(t);
    const std::string expected = "ObjectTemplate.setAnimatedTextureSpeed 0.5/0\n" + c_separator +
                                 "ObjectTemplate.addTemplate stock\n"
                                 "ObjectTemplate.addTemplate grip\n"
                                 "ObjectTemplate.setPosition 0/1/0\n"
                                 "ObjectTemplate.useAsBone 0/0.5/0\n"
                                 "ObjectTemplate.setBoneOriginOffset 0/0.2/0\n" +
                                 c_separator;
    EXPECT_TRUE(script.ends_with(expected)) << script;
    EXPECT_EQ(script.find("createSkeleton"), std::string::npos) << "a skeleton that did not load is not written";
    // The first entry is the one made before any child existed. It keeps child index -1 and a zero
    // offset, since both offset calls passed it by: one came too early and the other went to a
    // later bone.
    EXPECT_EQ(t->getBoneInfos().front().originOffset, Vec3(0, 0, 0));
    EXPECT_EQ(t->getBoneInfos().front().childIndex, -1);
}

// Writes the skeleton, checks its size and then loads it with the real reader, so that writer and
// reader are held to the same layout.
TEST_F(AnimatedBundleToolsTest, SkeletonFileHoldsOneRootBonePerMarkedPartAndReadsBack)
{
    AnimatedBundleTemplate* t = tracks();
    t->buildSkeleton("out/tracks.ske");
    const std::string bytes = readFile("mods/test/out/tracks.ske");
    // Eight bytes of header, then 58 for each bone: the name with its length, the parent and 48
    // bytes of matrix. That makes 182 in all.
    EXPECT_EQ(bytes.size(), 4u + 4u + 3u * (2u + 6u + 2u + 48u));
    EXPECT_EQ(bytes, t->skeletonFileBytes());

    bool ok = false;
    kelv::anim::Skeleton skeleton("mods/test/out/tracks.ske", &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(skeleton.m_boneCount, 3);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::string name = "bone" + std::to_string(k);
        // The skeleton is asked by the index BoneManager keeps for a name, not by the name itself.
        EXPECT_EQ(skeleton.getBoneIndex(kelv::anim::BoneManager::getInstance().getBoneNameIndex(name)), k);
        EXPECT_EQ(skeleton.getBoneParent(k), -1);
        const Mat4 part = t->getTransformation(k);
        // Four rows of three numbers are the twelve floats that fill the 48 bytes. The fourth
        // column is not in the file, so it is not compared.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(skeleton.m_bones[k].m_relative[r][c], part[r][c], 1e-6f) << r << " " << c;
    }

    // Only below the mod's folder.
    m_debug.clear();
    t->buildSkeleton("../escape.ske");
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "buildSkeleton"));
    // Seen from mods/test/ the refused path would have ended up here; an empty read shows that
    // nothing was written.
    EXPECT_EQ(readFile("mods/escape.ske"), "");
}

// Each vertex hangs from a single bone near it or is dropped. Its position inside the bone depends
// on whether it lies above the bone's origin.
TEST_F(AnimatedBundleToolsTest, SkinBindsVerticesNearAPartToItsBoneAndDropsTheRest)
{
    AnimatedBundleTemplate* t = tracks();
    // Moves the height at which bone 2 divides above from below down to -0.25, as the fourth and
    // fifth vertices show.
    t->setBoneOriginOffset(Vec3(0, 0.25f, 0)); // bone 2, at (0, 0, 3)
    // With this limit the second vertex, 1.5 away from both of its nearest bones, is left out, and
    // the third, at 0.49, is just kept.
    t->setCheckBoneDistance(0.5f);
    const std::vector<Vec3> vertices = {
        {0.1f, 0.2f, 0.0f},   // bone 0, above its origin
        {0.0f, 0.0f, 1.5f},   // 1.5 from bone 0 and bone 2: no bone
        {1.0f, 2.0f, 0.49f},  // bone 1, level with it: hangs from it
        {0.0f, -0.25f, 3.0f}, // bone 2, exactly at its origin's height: hangs from it
        {0.0f, 0.1f, 3.0f},   // bone 2, above
        {0.3f, 0.0f, 0.3f},   // bone 0, level with it
    };
    const std::string bytes = t->skinFileBytes(vertices);
    bool ok = false;
    // The constructor's own load is of no interest, so its result is not looked at. The bytes are
    // loaded from memory on the next line.
    kelv::anim::Skin skin("none.skn", &ok);
    ASSERT_TRUE(skin.load("tracks.skn", {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
    struct Expect {
        Vec3 position;
        std::uint16_t bone;
        Vec3 inBone;
    };
    // The 0.5 given to useAsBone is taken off the height above the origin and added to it
    // otherwise. For bone 0, 0.2 becomes -0.3, while a level vertex goes from 0 to 0.5. For bone
    // 2, 0.1 becomes -0.4 and -0.25 becomes 0.25.
    const Expect expected[] = {
        {vertices[0], 0, Vec3(0.1f, -0.3f, 0.0f)},    {vertices[2], 1, Vec3(0.0f, 0.5f, 0.49f)},
        {vertices[3], 2, Vec3(0.0f, 0.25f, 0.0f)},    {vertices[4], 2, Vec3(0.0f, -0.4f, 0.0f)},
        {vertices[5], 0, Vec3(0.3f, 0.5f, 0.3f)},
    };
    ASSERT_EQ(skin.m_vertices.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& v = skin.m_vertices[i];
        // Compared exactly, because the position is stored as it came in and only the place inside
        // the bone is computed.
        EXPECT_EQ(v.m_position, expected[i].position);
        ASSERT_EQ(v.m_influences.size(), 1u);
        EXPECT_EQ(v.m_influences[0].bone, expected[i].bone);
        EXPECT_EQ(v.m_influences[0].weight, 1.0f);
        EXPECT_NEAR(v.m_influences[0].position.x, expected[i].inBone.x, 1e-6f);
        EXPECT_NEAR(v.m_influences[0].position.y, expected[i].inBone.y, 1e-6f);
        EXPECT_NEAR(v.m_influences[0].position.z, expected[i].inBone.z, 1e-6f);
    }
    // The list names every generated bone, however the vertices are spread among them.
    ASSERT_EQ(skin.m_boneNameIndexes.size(), 3u);
    // 4 + 4 + 5 records of 31 + 2 + three names of 2 + 6.
    EXPECT_EQ(bytes.size(), 8u + 5u * 31u + 2u + 3u * 8u);
}

// Three ways for the skin to have no source: a mesh of the wrong kind, an animated mesh with no
// vertices to read, and a name that is not registered. None may leave a file behind.
TEST_F(AnimatedBundleToolsTest, SkinNeedsAnAnimatedMeshWhoseVerticesRead)
{
    auto geometry = SmartPtr<geom::GeometryTemplateManager>::adopt(new geom::GeometryTemplateManager);
    auto crate = SmartPtr<geom::StandardMeshTemplate>::adopt(new geom::StandardMeshTemplate);
    auto tread = SmartPtr<geom::AnimatedMeshTemplate>::adopt(new geom::AnimatedMeshTemplate);
    geometry->addTemplate(crate.get(), "crate");
    geometry->addTemplate(tread.get(), "tread");
    // The manager is a global pointer, so the earlier one is kept and put back at the end.
    geom::IGeometryTemplateManager* previous = geom::geometryTemplateManager;
    geom::geometryTemplateManager = geometry.get();
    AnimatedBundleTemplate* t = tracks();
    for (const char* mesh : {"crate", "tread", "nothing"}) {
        t->buildSkin(mesh, "out/tracks.skn");
        EXPECT_EQ(readFile("mods/test/out/tracks.skn"), "") << mesh;
    }
    // Has to happen before the local manager goes out of scope, or the global would point to a
    // deleted object.
    geom::geometryTemplateManager = previous;
}

} // namespace
} // namespace vhtest::gameobjects
