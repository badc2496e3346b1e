// A shot against a posed skeleton: the capsules follow the bones where the
// animation put them, and the hit names the bone.
#include "AnimationFixture.h"
#include "animation/BoneAnimation.h"
#include "animation/BoneManager.h"
#include "base/SmartPtr.h"
#include "geometry/SkeletonCollisionMesh.h"
#include "geometry/SkeletonCollisionMeshTemplate.h"
#include "support/AnimationFileWriter.h"

using namespace kelv;

namespace {

class PosedHitTest : public vhtest::AnimationTest {
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        sarn::geom::SkeletonCollisionMesh::initMemory();
    }
    void TearDown() override
    {
        sarn::geom::SkeletonCollisionMesh::closeMemory();
        AnimationTest::TearDown();
    }
};

} // namespace

TEST_F(PosedHitTest, ShotHitsTheBoneWhereTheAnimationPutIt)
{
    // The arm hangs from the shoulder along x; the animation turns the
    // shoulder a quarter turn about z, so the arm points up.
    bool ok = false;
    anim::Skeleton skeleton =
        loadSkeleton(vhtest::skeletonFile(2, {vhtest::placedBone("hitroot", 0xFFFF, 0, 0, 0),
                                              vhtest::placedBone("hitshoulder", 0, 0, 1, 0),
                                              vhtest::placedBone("hitarm", 1, 1, 0, 0)}),
                     &ok);
    ASSERT_TRUE(ok);
    skeleton.setSkeletonCollisionBone(anim::BoneManager::getInstance().getBoneNameIndex("hitarm"), 0.04f, 0.0f, 12);
    const std::int16_t h = 23170; // sqrt(0.5) at precision 15
    vhtest::StoredTrack shoulder;
    shoulder.name = "hitshoulder";
    const std::int16_t channel[7] = {0, 0, h, h, 0, 32767, 0};
    for (std::size_t k = 0; k < 7; ++k)
        shoulder.channels[k] = {vhtest::constantRun(1, channel[k])};
    const std::string file = vhtest::animationFile(1, 15, {shoulder});
    auto none = vhtest::byteStream("");
    anim::BoneAnimation raise("raise.baf", nullptr, none.get());
    ASSERT_TRUE(raise.load({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}));

    auto meshTemplate = sarn::SmartPtr<sarn::geom::SkeletonCollisionMeshTemplate>::adopt(
        new sarn::geom::SkeletonCollisionMeshTemplate);
    auto mesh = sarn::SmartPtr<sarn::geom::SkeletonCollisionMesh>::adopt(
        new sarn::geom::SkeletonCollisionMesh(meshTemplate.get()));
    mesh->setSkeleton(&skeleton);
    // A shot along z just above the shoulder, 0.1 beside where the raised arm stands.
    const sarn::Vec3 from(0.1f, 1.5f, -1), direction(0, 0, 2);
    sarn::Vec3 normal, position;
    float unused = 0, depth = 0, hitDepth = 0;
    int material = -1;
    EXPECT_FALSE(mesh->getDistanceToGeometry(false, sarn::Mat4(), from, direction, normal, position, unused, depth,
                                             hitDepth, &material));

    raise.applyOnSkeleton(skeleton, 0.0f, 1.0f, -1);
    skeleton.transform(nullptr, -1);
    ASSERT_TRUE(mesh->getDistanceToGeometry(false, sarn::Mat4(), from, direction, normal, position, unused, depth,
                                            hitDepth, &material));
    int bone = -1;
    mesh->getLatestCollision(bone);
    EXPECT_EQ(bone, 2);
    EXPECT_EQ(material, 12);
    vhtest::expectVec(position, 0, 2, 0, 1e-4f);
}

TEST_F(PosedHitTest, EveryChangeOfTheHitBonesReachesTheNextShot)
{
    // The mesh keeps the capsules it took from a skeleton until the skeleton
    // changes: each change must show in the very next shot. The arm's capsule
    // runs from the shoulder (0, 1, 0) to (1, 1, 0); the shot crosses it along z
    // at height 1.5, so it hits once the arm stands half a unit higher.
    const std::string file = vhtest::skeletonFile(2, {vhtest::placedBone("hitroot", 0xFFFF, 0, 0, 0),
                                                      vhtest::placedBone("hitshoulder", 0, 0, 1, 0),
                                                      vhtest::placedBone("hitarm", 1, 1, 0, 0)});
    const auto withArm = [&](float lift, bool hitBone) {
        anim::Skeleton s = loadSkeleton(file);
        sarn::Mat4 root;
        root.setTranslation(sarn::Vec3(0, lift, 0));
        s.transform(&root, -1);
        if (hitBone)
            s.setSkeletonCollisionBone(anim::BoneManager::getInstance().getBoneNameIndex("hitarm"), 0.04f, 0.0f, 7);
        return s;
    };
    const anim::Skeleton lifted = withArm(0.5f, true);
    // Named once the file is loaded.
    const short arm = anim::BoneManager::getInstance().getBoneNameIndex("hitarm");
    const struct {
        const char* what;
        bool hitBone;
        void (*change)(anim::Skeleton&, const anim::Skeleton& lifted, short arm);
    } cases[] = {
        {"the pose copied from a lifted skeleton", true,
         [](anim::Skeleton& s, const anim::Skeleton& from, short) { s.copyPose(from); }},
        {"posed again, lifted", true,
         [](anim::Skeleton& s, const anim::Skeleton&, short) {
             sarn::Mat4 root;
             root.setTranslation(sarn::Vec3(0, 0.5f, 0));
             s.transform(&root, -1);
         }},
        {"assigned a lifted skeleton", true, [](anim::Skeleton& s, const anim::Skeleton& from, short) { s = from; }},
        {"the arm made a hit bone, lifted", false,
         [](anim::Skeleton& s, const anim::Skeleton& from, short bone) {
             s.copyPose(from);
             s.setSkeletonCollisionBone(bone, 0.04f, 0.0f, 7);
         }},
    };
    auto meshTemplate = sarn::SmartPtr<sarn::geom::SkeletonCollisionMeshTemplate>::adopt(
        new sarn::geom::SkeletonCollisionMeshTemplate);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        anim::Skeleton skeleton = withArm(0.0f, c.hitBone);
        auto mesh = sarn::SmartPtr<sarn::geom::SkeletonCollisionMesh>::adopt(
            new sarn::geom::SkeletonCollisionMesh(meshTemplate.get()));
        mesh->setSkeleton(&skeleton);
        sarn::Vec3 normal, position;
        float unused = 0, depth = 0, hitDepth = 0;
        int material = -1;
        const auto shot = [&](float height) {
            return mesh->getDistanceToGeometry(false, sarn::Mat4(), sarn::Vec3(0.5f, height, -1), sarn::Vec3(0, 0, 2),
                                               normal, position, unused, depth, hitDepth, &material);
        };
        EXPECT_EQ(shot(1.0f), c.hitBone);
        EXPECT_FALSE(shot(1.5f));
        c.change(skeleton, lifted, arm);
        const bool hit = shot(1.5f);
        EXPECT_TRUE(hit);
        if (hit) {
            EXPECT_EQ(material, 7);
            vhtest::expectVec(position, 1, 1.5f, 0, 1e-4f);
        }
        EXPECT_FALSE(shot(1.0f));
    }
}
