/*
 * Writes skeleton files in memory, loads them and checks both the refusals and the posing of the
 * bones. A test builds its bytes with skeletonFile, changes relative transforms or handles on the
 * loaded bones, and calls transform() before it reads absolute positions. Bone names live in the
 * BoneManager singleton and are shared between skeletons, so chain and boneRow take a prefix that
 * keeps the names of different tests apart. Diagnostics gather in m_debug, where the refused loads
 * look for the file name.
 */
#include <cmath>
#include <limits>

#include "AnimationFixture.h"
#include "animation/BoneManager.h"
#include "world/BundleTemplate.h"

using namespace kelv;
using anim::BoneManager;
using anim::Skeleton;
using vhtest::expectRows;
using vhtest::expectVec;
using vhtest::placedBone;
using vhtest::StoredSkeletonBone;

namespace {

class SkeletonTest : public vhtest::AnimationTest {};

// root, child, grandchild standing one unit apart along y.
std::vector<StoredSkeletonBone> chain(const std::string& prefix)
{
    // 0xFFFF marks a bone without a parent; other parent numbers are indices of earlier bones.
    // Positions are relative to the parent, so the grandchild stands at (0, 2, 0).
    return {placedBone(prefix + "root", 0xFFFF, 0, 0, 0), placedBone(prefix + "child", 0, 0, 1, 0),
            placedBone(prefix + "grandchild", 1, 0, 1, 0)};
}

// Each bone hangs from the one before it, and the first already stands at height 1. Bone i
// therefore has depth i and height i + 1: bone 10 ends at (0, 11, 0).
std::vector<StoredSkeletonBone> boneRow(const std::string& prefix, int count)
{
    std::vector<StoredSkeletonBone> bones;
    for (int i = 0; i < count; ++i)
        bones.push_back(placedBone(prefix + std::to_string(i), i == 0 ? 0xFFFF : std::uint16_t(i - 1), 0, 1, 0));
    return bones;
}

// Gives an index into the shared names, not into a skeleton's bones. disableBoneTree and
// setSkeletonCollisionBone take this kind, while applyIk and setRelativeBoneTransform take the
// bone's place in m_bones.
std::int16_t nameIndex(const std::string& name)
{
    return BoneManager::getInstance().getBoneNameIndex(name);
}

} // namespace

TEST_F(SkeletonTest, Version1StoresColumnsAndVersion2AQuaternionAndPosition)
{
    // A quarter turn about z with translation (1, 2, 3): not symmetric, so a
    // reader that takes rows for columns is caught.
    StoredSkeletonBone v1;
    v1.name = "colbone";
    // Listed four to a row, with the translation last, as the matrix is expected in memory. Rows
    // taken for columns would give (0, -1, 0) as the first row.
    v1.matrix = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    bool ok = false;
    Skeleton first = loadSkeleton(vhtest::skeletonFile(1, {v1}), &ok);
    ASSERT_TRUE(ok);
    expectRows(first.m_bones[0].m_relative, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {1, 2, 3}});
    // expectRows compares three numbers of a row, so the fourth column needs checks of its own.
    EXPECT_EQ(first.m_bones[0].m_relative[3][3], 1.0f);
    EXPECT_EQ(first.m_bones[0].m_relative[0][3], 0.0f);

    // (0, 0, 2, 0) is a half turn about z even though it is not of unit length.
    StoredSkeletonBone v2 = placedBone("quatbone", 0xFFFF, 4, 5, 6);
    // Used without scaling to unit length, z = 2 would give 1 - 2 * 4 = -7 on the diagonal instead
    // of -1.
    v2.rotation = {0, 0, 2, 0};
    Skeleton second = loadSkeleton(vhtest::skeletonFile(2, {v2}), &ok);
    ASSERT_TRUE(ok);
    expectRows(second.m_bones[0].m_relative, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {4, 5, 6}});
    // The absolute transforms are valid straight after loading.
    expectRows(second.m_bones[0].m_absolute, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {4, 5, 6}});
}

TEST_F(SkeletonTest, NamesAreCleanedAndSharedBetweenFiles)
{
    // Trailing blanks go and capitals become small, but the blank between the words stays.
    std::vector<StoredSkeletonBone> bones = {placedBone("Spine Upper  ", 0xFFFF, 0, 0, 0), placedBone("   ", 0, 0, 1, 0)};
    bool ok = false;
    Skeleton a = loadSkeleton(vhtest::skeletonFile(2, bones), &ok);
    ASSERT_TRUE(ok);
    const std::int16_t spine = nameIndex("SPINE UPPER");
    ASSERT_GE(spine, 0);
    EXPECT_EQ(BoneManager::getInstance().getBoneName(spine), "spine upper");
    EXPECT_EQ(a.m_bones[0].m_nameIndex, spine);
    // A name of blanks keeps its first blank.
    EXPECT_EQ(BoneManager::getInstance().getBoneName(a.m_bones[1].m_nameIndex), " ");

    // A name that is already known must not be added again, even when it comes from a file of the
    // other version.
    const std::size_t names = BoneManager::getInstance().getNameCount();
    Skeleton b = loadSkeleton(vhtest::skeletonFile(1, {placedBone("spine upper", 0xFFFF, 0, 0, 0)}), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(b.m_bones[0].m_nameIndex, spine);
    EXPECT_EQ(BoneManager::getInstance().getNameCount(), names);
    EXPECT_EQ(b.getBoneIndex(spine), 0);

    EXPECT_EQ(BoneManager::getInstance().getBoneName(-1), "Invalid bone name index");
    // The count is one past the last index, so this and -1 are the nearest invalid values on
    // either side.
    EXPECT_EQ(BoneManager::getInstance().getBoneName(static_cast<short>(names)), "Invalid bone name index");
}

TEST_F(SkeletonTest, UnsoundFilesLoadNothingAndNameTheFile)
{
    const std::string good = vhtest::skeletonFile(2, chain("sound"));
    // The header is a 4-byte version and a 4-byte count. substr(8) drops the true one, leaving a
    // single bone behind whatever count is claimed.
    auto withCount = [](std::int32_t count) {
        return vhtest::ByteWriter().u32(2).i32(count).str() + vhtest::skeletonFile(2, boneRow("cnt", 1)).substr(8);
    };
    // A record is the name length, the name, the parent and the transform. The length counts the
    // closing zero byte, so "p" has length 2.
    auto oneBone = [](const std::string& record) { return vhtest::ByteWriter().u32(2).i32(1).str() + record; };
    // A version 2 transform is a quaternion and a position: 7 floats of 4 bytes make 28.
    const std::string transform(28, '\0');
    const float nan = std::numeric_limits<float>::quiet_NaN();
    StoredSkeletonBone notFinite = placedBone("nanbone", 0xFFFF, nan, 0, 0);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"no count", vhtest::ByteWriter().u32(2).str()},
        {"negative count", withCount(-1)},
        {"81 bones", withCount(81)},
        {"count beyond the bones", withCount(2)},
        {"cut inside a bone", good.substr(0, good.size() - 5)},
        {"name length 0", oneBone(vhtest::ByteWriter().u16(0).u16(0xFFFF).str() + transform)},
        {"name length 257", oneBone(vhtest::ByteWriter().u16(257).fill(256, 'a').u8(0).u16(0xFFFF).str() + transform)},
        {"name without a zero byte", oneBone(vhtest::ByteWriter().u16(3).bytes("abc").u16(0xFFFF).str() + transform)},
        {"parent is the bone itself", oneBone(vhtest::ByteWriter().u16(2).bytes("p").u8(0).u16(0).str() + transform)},
        {"transform not finite", vhtest::skeletonFile(2, {notFinite})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the warning of the case before would satisfy the check, as every case uses
        // the same file name.
        m_debug.clear();
        const std::size_t names = BoneManager::getInstance().getNameCount();
        bool ok = true;
        Skeleton s = loadSkeleton(c.bytes, &ok, "bad.ske");
        EXPECT_FALSE(ok);
        EXPECT_EQ(s.m_boneCount, 0);
        EXPECT_EQ(s.m_bones, nullptr);
        // Names may be registered only once the whole file is accepted. The cut file holds two
        // complete bones before the damage, and even their names must not remain.
        EXPECT_EQ(BoneManager::getInstance().getNameCount(), names);
        EXPECT_TRUE(m_debug.contains(sarn::c_DTWarning, "bad.ske"));
    }
}

TEST_F(SkeletonTest, WrongVersionIsAnErrorOnlyWhileTheLevelLoads)
{
    const std::string bytes = vhtest::skeletonFile(3, chain("ver"));
    bool ok = true;
    loadSkeleton(bytes, &ok, "v3.ske");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(m_debug.contains(sarn::c_DTWarning, "Skeleton file v3.ske wrong file version 3"));

    // The flag is static and outlives the test, so it is put back right after the load, before any
    // check.
    sarn::world::BundleTemplate::setLevelLoading(true);
    loadSkeleton(bytes, &ok, "v3.ske");
    sarn::world::BundleTemplate::setLevelLoading(false);
    EXPECT_FALSE(ok);
    // The text equals that of the warning above, which is still recorded; the type is what tells
    // the two apart.
    EXPECT_TRUE(m_debug.contains(sarn::c_DTError, "Skeleton file v3.ske wrong file version 3"));
}

TEST_F(SkeletonTest, BoneArraysTakeTheSmallPoolUpToTenBones)
{
    bool ok = false;
    // owns() belongs to MemoryPool, hence the cast; a pool of another type would give null and
    // stop at the ASSERT.
    auto* small = dynamic_cast<sarn::MemoryPool*>(Skeleton::smallBonePool());
    auto* large = dynamic_cast<sarn::MemoryPool*>(Skeleton::largeBonePool());
    ASSERT_TRUE(small && large);
    Skeleton ten = loadSkeleton(vhtest::skeletonFile(2, boneRow("pool", 10)), &ok);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ten.m_bones[0].m_fromLargePool);
    EXPECT_TRUE(small->owns(ten.m_bones));
    Skeleton eleven = loadSkeleton(vhtest::skeletonFile(2, boneRow("pool", 11)), &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(eleven.m_bones[0].m_fromLargePool);
    EXPECT_TRUE(large->owns(eleven.m_bones));
    EXPECT_EQ(eleven.m_bones[10].m_depth, 10);
    expectVec(eleven.m_bones[10].m_absolute.getTranslation(), 0, 11, 0);

    // Gives the source a handle, so that the checks below can show the copy does not take it over.
    eleven.applyIk(5, sarn::Vec3(1, 1, 1), sarn::Mat4());
    // The target holds ten bones from the small pool and receives eleven, so the assignment has to
    // change pools as well as contents.
    ten = eleven;
    EXPECT_EQ(ten.m_boneCount, 11);
    EXPECT_TRUE(ten.m_bones[0].m_fromLargePool);
    EXPECT_TRUE(large->owns(ten.m_bones));
    // Parents point into the copy's own array; IK handles stay behind.
    for (int i = 1; i < 11; ++i)
        EXPECT_EQ(ten.m_bones[i].m_parent, &ten.m_bones[i - 1]);
    EXPECT_TRUE(ten.m_ikHandles.empty());
    EXPECT_EQ(ten.m_bones[5].m_ikHandle, -1);

    // Skeleton objects made with new have a pool of their own, apart from the two for bone arrays.
    Skeleton* pooled = new Skeleton(ten);
    EXPECT_TRUE(dynamic_cast<sarn::MemoryPool*>(Skeleton::skeletonPool())->owns(pooled));
    EXPECT_EQ(pooled->m_boneCount, 11);
    delete pooled;
}

TEST_F(SkeletonTest, TransformComposesParentsAndHonoursDepthRootAndPost)
{
    bool ok = false;
    Skeleton s = loadSkeleton(vhtest::skeletonFile(2, chain("tr")), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(s.m_bones[2].m_depth, 2);
    // A quarter turn of the child about z carries the grandchild to -x.
    s.setRelativeBoneTransform(1, sarn::Quat(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)), nullptr, 1.0f);
    // The null position left the child at (0, 1, 0). Its turn carries the grandchild's offset (0,
    // 1, 0) to (-1, 0, 0), which adds up to (-1, 1, 0).
    s.transform(nullptr, -1);
    expectVec(s.m_bones[1].m_absolute.getTranslation(), 0, 1, 0);
    expectVec(s.m_bones[2].m_absolute.getTranslation(), -1, 1, 0);

    // A root matrix places the whole skeleton.
    sarn::Mat4 root;
    root.setTranslation(sarn::Vec3(10, 0, 0));
    s.transform(&root, -1);
    expectVec(s.m_bones[2].m_absolute.getTranslation(), 9, 1, 0);

    // Depth 0: deeper bones take their parent's position and keep their rotation.
    s.m_bones[0].m_relative.setTranslation(sarn::Vec3(0, 5, 0));
    // With a null root the shift by 10 from the call before is gone: a root matrix counts for one
    // call only.
    s.transform(nullptr, 0);
    expectVec(s.m_bones[1].m_absolute.getTranslation(), 0, 5, 0);
    expectVec(s.m_bones[2].m_absolute.getTranslation(), 0, 5, 0);
    expectRows(s.m_bones[1].m_absolute, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}});

    // A post transform on a child turns it but never moves it.
    s.m_bones[1].m_postAbsolute.setTranslation(sarn::Vec3(100, 100, 100));
    sarn::Quat(0, 0, 1, 0).toMat(s.m_bones[1].m_postAbsolute);
    // Set after toMat, so the matrix surely holds a translation that transform() has to ignore.
    s.m_bones[1].m_postAbsolute.setTranslation(sarn::Vec3(100, 100, 100));
    s.m_bones[1].m_hasPostAbsolute = true;
    s.transform(nullptr, -1);
    expectVec(s.m_bones[1].m_absolute.getTranslation(), 0, 6, 0);
    // The quarter turn of the child and the half turn after it make three quarters, so x now
    // points to -y. The height of 6 is the root's 5 plus the child's own 1.
    expectRows(s.m_bones[1].m_absolute, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}});
    s.removeAllPostAbsoluteBoneTransforms();
    EXPECT_FALSE(s.m_bones[1].m_hasPostAbsolute);
}

TEST_F(SkeletonTest, DisabledTreeFollowsItsRootOneTreeAtATime)
{
    // root - arm - {hand - finger, elbow}
    std::vector<StoredSkeletonBone> bones = {placedBone("dtroot", 0xFFFF, 0, 0, 0), placedBone("dtarm", 0, 1, 0, 0),
                                             placedBone("dthand", 1, 1, 0, 0), placedBone("dtfinger", 2, 1, 0, 0),
                                             placedBone("dtelbow", 1, 0, 1, 0)};
    bool ok = false;
    Skeleton s = loadSkeleton(vhtest::skeletonFile(2, bones), &ok);
    ASSERT_TRUE(ok);
    s.disableBoneTree(nameIndex("dtarm"));
    s.disableBoneTree(nameIndex("dtroot")); // ignored: one tree at a time
    // The call took a name index, but the field holds the bone's place in this skeleton.
    EXPECT_EQ(s.m_disabledBoneTreeRoot, 1);
    s.transform(nullptr, -1);
    expectVec(s.m_bones[1].m_absolute.getTranslation(), 1, 0, 0);
    for (int i : {2, 3, 4})
        expectVec(s.m_bones[i].m_absolute.getTranslation(), 1, 0, 0);
    // The relative transforms were not touched while the tree was off, so the next transform()
    // brings back the finger at 1 + 1 + 1 = 3.
    s.resetDisableBoneTree();
    s.transform(nullptr, -1);
    expectVec(s.m_bones[3].m_absolute.getTranslation(), 3, 0, 0);
    expectVec(s.m_bones[4].m_absolute.getTranslation(), 1, 1, 0);
}

TEST_F(SkeletonTest, RelativeTransformsBlendByWeight)
{
    bool ok = false;
    Skeleton s = loadSkeleton(vhtest::skeletonFile(2, chain("bl")), &ok);
    ASSERT_TRUE(ok);
    const sarn::Quat halfTurn(0, 0, 1, 0);
    const sarn::Vec3 far(0, 3, 0);
    // The position blends in a straight line from the current one: 1 + (3 - 1) * 0.5 = 2.
    s.setRelativeBoneTransform(1, halfTurn, &far, 0.5f);
    expectVec(s.m_bones[1].m_relative.getTranslation(), 0, 2, 0);
    // Halfway from no rotation to a half turn is a quarter turn.
    expectRows(s.m_bones[1].m_relative, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}});
    // Full weight replaces the quarter turn left by the first call, and the null position keeps
    // the height of 2.
    s.setRelativeBoneTransform(1, halfTurn, nullptr, 1.0f);
    expectVec(s.m_bones[1].m_relative.getTranslation(), 0, 2, 0);
    expectRows(s.m_bones[1].m_relative, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}});
}

TEST_F(SkeletonTest, CollisionBonesNeedAParentAndKeepTheirOrder)
{
    bool ok = false;
    Skeleton s = loadSkeleton(vhtest::skeletonFile(2, chain("cb")), &ok);
    ASSERT_TRUE(ok);
    // A capsule runs from the parent to the bone, so the root has none: it stays off the list and
    // keeps the radius -1.
    s.setSkeletonCollisionBone(nameIndex("cbroot"), 0.04f, 0, 1);
    s.setSkeletonCollisionBone(nameIndex("cbgrandchild"), 0.04f, 0.5f, 7);
    s.setSkeletonCollisionBone(nameIndex("cbchild"), 0.09f, 0, 3);
    s.setSkeletonCollisionBone(nameIndex("cbgrandchild"), 0.04f, 0.5f, 7);
    // The list follows the order of the calls and does not merge duplicates, so the grandchild
    // appears twice.
    EXPECT_EQ(s.m_collisionBones, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(s.m_bones[0].m_collisionRadius, -1.0f);
    EXPECT_EQ(s.getBoneHitMaterial(2), 7);
    EXPECT_EQ(s.getBoneHitOffset(2), 0.5f);
    EXPECT_EQ(s.getBoneParent(0), -1);
    EXPECT_EQ(s.getBoneParent(2), 1);
}

TEST_F(SkeletonTest, IkHandlesAreReusedAndCleared)
{
    bool ok = false;
    Skeleton s = loadSkeleton(vhtest::skeletonFile(2, chain("ikh")), &ok);
    ASSERT_TRUE(ok);
    // Bone 2 is the only one of the chain with a grandparent, which a handle needs to take effect.
    s.applyIk(2, sarn::Vec3(1, 0, 0), sarn::Mat4());
    s.applyIk(2, sarn::Vec3(2, 0, 0), sarn::Mat4());
    ASSERT_EQ(s.m_ikHandles.size(), 1u);
    expectVec(s.m_ikHandles[0].m_position, 2, 0, 0);
    s.clearAllIk();
    EXPECT_TRUE(s.m_ikHandles.empty());
    // The bone's own link has to be reset along with the list, or it would name a handle that no
    // longer exists.
    EXPECT_EQ(s.m_bones[2].m_ikHandle, -1);
}
