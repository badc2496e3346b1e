// The demo mod's skeleton and animations, as vh_animwriter wrote them, load
// and pose without a diagnostic.
#include <fstream>
#include <iterator>

#include "AnimationFixture.h"
#include "animation/BoneAnimation.h"

using namespace kelv;

namespace {

std::string contentFile(const std::string& name)
{
    std::ifstream in(std::string(VH_TESTS_DIR) + "/../content/mods/vh6620/archive-src/animations/" + name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DemoContentTest : public vhtest::AnimationTest {};

} // namespace

TEST_F(DemoContentTest, SkeletonAndAnimationsLoadAndPose)
{
    bool ok = false;
    anim::Skeleton skeleton = loadSkeleton(contentFile("skeletons/demo.ske"), &ok, "demo.ske");
    ASSERT_TRUE(ok);
    EXPECT_EQ(skeleton.m_boneCount, 9);
    for (const char* name : {"demo/idle.baf", "demo/wave.baf"}) {
        SCOPED_TRACE(name);
        const std::string bytes = contentFile(name);
        auto none = vhtest::byteStream("");
        anim::BoneAnimation animation(name, nullptr, none.get());
        ASSERT_TRUE(animation.load({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
        EXPECT_GT(animation.getFrameCount(), 1);
        animation.setLooping(true);
        animation.applyOnSkeleton(skeleton, 0.3f, 1.0f, -1);
        for (std::uint16_t bone : animation.m_boneMap)
            EXPECT_LT(bone, skeleton.m_boneCount);
    }
    skeleton.transform(nullptr, -1);
    EXPECT_TRUE(m_debug.records().empty());
}
