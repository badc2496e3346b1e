// Files named without a stream open through the file layer: a missing one
// fails without a word, one larger than any sound file is refused unread.
#include "AnimationFixture.h"
#include "animation/BoneAnimation.h"
#include "animation/Skin.h"
#include "support/AnimationFileWriter.h"
#include "support/SkinFileWriter.h"
#include "support/TempFileManager.h"

using namespace kelv;

namespace {
class FileLayerTest : public vhtest::AnimationTest {};
} // namespace

TEST_F(FileLayerTest, NamedFilesLoadMissingOnesFailSilentlyHugeOnesWarn)
{
    vhtest::TempFileManager files;
    const std::string skeleton = vhtest::skeletonFile(2, {vhtest::placedBone("filebone", 0xFFFF, 1, 2, 3)});
    // Every channel is one run of zeros over 3 frames, matching the frame count given to
    // animationFile and expected from getFrameCount below.
    vhtest::StoredTrack track;
    track.name = "filebone";
    for (auto& channel : track.channels)
        channel = {vhtest::constantRun(3, 0)};
    // The big file begins with the same sound skeleton as a.ske and only adds 30000 zero bytes, so
    // its size is what sets it apart.
    ASSERT_TRUE(files.folder().write("a.ske", skeleton) &&
                files.folder().write("big.ske", skeleton + std::string(30000, '\0')) &&
                files.folder().write("a.baf", vhtest::animationFile(3, 15, {track})) &&
                files.folder().write("a.skn", vhtest::skinFile({}, {"filebone"})));

    bool ok = false;
    anim::Skeleton loaded("a.ske", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(loaded.m_fileName, "a.ske");
    anim::BoneAnimation animation("a.baf", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(animation.getFrameCount(), 3);
    anim::Skin skin("a.skn", &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(m_debug.records().empty());

    // Here ok is still true from the skin, so the constructor itself has to write the false.
    anim::Skeleton missing("none.ske", &ok);
    EXPECT_FALSE(ok);
    anim::BoneAnimation missingAnimation("none.baf", &ok);
    EXPECT_FALSE(ok);
    anim::Skin missingSkin("none.skn", &ok);
    EXPECT_FALSE(ok);
    // This must stand before the big file is loaded, since that one does leave a warning.
    EXPECT_TRUE(m_debug.records().empty());

    anim::Skeleton big("big.ske", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(big.m_boneCount, 0);
    EXPECT_TRUE(m_debug.contains(sarn::c_DTWarning, "Skeleton file big.ske cannot be read: file too large"));
}
