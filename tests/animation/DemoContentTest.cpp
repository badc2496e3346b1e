// The demo mod's skeletons and animations, as vh_animwriter wrote them, load
// and pose without a diagnostic.
#include <fstream>
#include <iterator>
#include <vector>

#include "AnimationFixture.h"
#include "animation/BoneAnimation.h"

using namespace kelv;

namespace {

std::string contentFile(const std::string& name)
{
    // The path starts at VH_TESTS_DIR, so the working directory does not matter. A file that
    // cannot be opened gives an empty string, not an error.
    std::ifstream in(std::string(VH_TESTS_DIR) + "/../content/mods/vh6620/archive-src/animations/" + name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DemoContentTest : public vhtest::AnimationTest {};

} // namespace

TEST_F(DemoContentTest, SkeletonsAndAnimationsLoadAndPose)
{
    const struct {
        const char* skeleton;
        int bones;
        std::vector<const char*> animations;
    } sets[] = {
        {"skeletons/demo.ske", 9, {"demo/idle.baf", "demo/wave.baf"}},
        {"skeletons/soldier.ske", 16, {"soldier/stand.baf", "soldier/aim.baf", "soldier/die.baf"}},
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.skeleton);
        bool ok = false;
        // The ASSERT on this load ends the whole test, so a broken first set also keeps the second
        // from running.
        anim::Skeleton skeleton = loadSkeleton(contentFile(set.skeleton), &ok, set.skeleton);
        ASSERT_TRUE(ok);
        EXPECT_EQ(skeleton.m_boneCount, set.bones);
        for (const char* name : set.animations) {
            SCOPED_TRACE(name);
            const std::string bytes = contentFile(name);
            // The empty stream keeps the constructor from opening the name through the file layer.
            // The real bytes go in through load(), whose result can be asserted.
            auto none = vhtest::byteStream("");
            anim::BoneAnimation animation(name, nullptr, none.get());
            ASSERT_TRUE(animation.load({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
            EXPECT_GT(animation.getFrameCount(), 1);
            animation.setLooping(true);
            animation.applyOnSkeleton(skeleton, 0.3f, 1.0f, -1);
            for (std::uint16_t bone : animation.m_boneMap)
                EXPECT_LT(bone, skeleton.m_boneCount) << "every track names a bone of the skeleton";
        }
        // The animations only changed the relative transforms. This call composes them down the
        // parents, so its diagnostics count as well.
        skeleton.transform(nullptr, -1);
    }
    // Nothing clears the records in between, so a diagnostic from either set fails here.
    EXPECT_TRUE(m_debug.records().empty());
}
