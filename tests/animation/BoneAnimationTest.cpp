/*
 * Checks compressed bone animations from stored bytes to posed bones. Each test describes tracks
 * as runs of integers, has the writer turn them into a file image, loads that and applies it to a
 * small skeleton built the same way. Tracks find their bones by name, so the names in both must
 * agree. The bone names are registered in a shared BoneManager that outlives a single test.
 */
#include <cmath>
#include <memory>

#include "AnimationFixture.h"
#include "animation/BoneAnimation.h"
#include "animation/BoneManager.h"
#include "support/AnimationFileWriter.h"
#include "world/BundleTemplate.h"

using namespace kelv;
using anim::BoneAnimation;
using anim::BoneManager;
using anim::Skeleton;
using vhtest::AnimRun;
using vhtest::constantRun;
using vhtest::expectRows;
using vhtest::expectVec;
using vhtest::placedBone;
using vhtest::StoredTrack;
using vhtest::varyingRun;

namespace {

class BoneAnimationTest : public vhtest::AnimationTest {
protected:
    // The animation is first built from an empty stream, and the bytes then go through load(), so
    // the reported result is that of load() alone. The object is returned even when loading
    // failed, which lets a test check that it stayed empty.
    static std::unique_ptr<BoneAnimation> loadAnimation(const std::string& bytes, bool* ok,
                                                        const std::string& name = "test.baf")
    {
        auto none = vhtest::byteStream("");
        auto anim = std::make_unique<BoneAnimation>(name, nullptr, none.get());
        const bool loaded = anim->load({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        if (ok)
            *ok = loaded;
        return anim;
    }
};

// Every channel one constant run: the identity rotation, no translation.
StoredTrack stillTrack(const std::string& name, std::uint8_t frames, std::uint8_t precision = 15)
{
    StoredTrack track;
    track.name = name;
    // The largest value at a precision stands for 1.0: 32767 at 15, 1023 at 10.
    const auto one = static_cast<std::int16_t>((1 << precision) - 1);
    // Channels 0 to 2 are the rotation's x, y and z, channel 3 its w, and 4 to 6 the translation.
    // With w at one and the rest at zero the rotation is the identity.
    for (std::size_t k = 0; k < 7; ++k)
        track.channels[k] = {constantRun(frames, k == 3 ? one : 0)};
    return track;
}

} // namespace

TEST_F(BoneAnimationTest, RunsDecodeAtTheirPrecision)
{
    StoredTrack track = stillTrack("decode", 6);
    // The runs cover 2 + 3 + 1 = 6 frames, which must match the file's frame count. A constant run
    // stores one value for all its frames, a varying run one for each.
    track.channels[0] = {constantRun(2, 32767), varyingRun({-32767, 100, 200}), constantRun(1, -5)};
    bool ok = false;
    auto anim = loadAnimation(vhtest::animationFile(6, 15, {track}), &ok);
    ASSERT_TRUE(ok);
    const anim::CompressedAnim& c = anim->getCompressedAnim();
    const float expected[] = {1.0f, 1.0f, -1.0f, 100 / 32767.0f, 200 / 32767.0f, -5 / 32767.0f};
    for (int f = 0; f < 6; ++f)
        EXPECT_FLOAT_EQ(c.GetValue(0, f, 0), expected[f]) << "frame " << f;
    // Frame 4 of channel 3, the rotation's w, which is the constant one.
    EXPECT_FLOAT_EQ(c.GetValue(0, 4, 3), 1.0f);

    // The precision belongs to the file: at 10 the divisor is 1023, so 1023 decodes to 1.0 where
    // precision 15 would give about 0.03.
    StoredTrack wide = stillTrack("decode", 1, 10);
    wide.channels[4] = {constantRun(1, 1023)};
    anim = loadAnimation(vhtest::animationFile(1, 10, {wide}), &ok);
    ASSERT_TRUE(ok);
    sarn::Vec3 v;
    anim->getCompressedAnim().GetTrans(0, 0, v);
    expectVec(v, 1.0f, 0, 0);
}

TEST_F(BoneAnimationTest, TimeChoosesFramesAndFraction)
{
    // Translation x of frame k is k * 100 steps, so the pose shows where in the
    // frames the sampling landed.
    StoredTrack track = stillTrack("timebone", 10);
    track.channels[4] = {varyingRun({0, 100, 200, 300, 400, 500, 600, 700, 800, 900})};
    bool ok = false;
    auto anim = loadAnimation(vhtest::animationFile(10, 15, {track}), &ok);
    ASSERT_TRUE(ok);
    // A parent of 0xFFFF marks the root bone.
    Skeleton s = loadSkeleton(vhtest::skeletonFile(2, {placedBone("timebone", 0xFFFF, 0, 0, 0)}), &ok);
    ASSERT_TRUE(ok);
    const struct {
        bool looping;
        float time;
        // The two frames expected to be blended, and the fraction of the way from f0 to f1.
        float f0, f1, t;
    } cases[] = {
        {true, 0.95f, 9, 0, 0.5f},  {false, 0.95f, 8, 9, 0.55f}, {false, 1.5f, 8, 9, 1.0f},
        {false, -0.5f, 0, 1, 0.0f}, {false, 1.0f, 0, 1, 0.0f},   {true, 2.25f, 2, 3, 0.5f},
        {true, -0.25f, 7, 8, 0.5f},
    };
    // Looping spreads time over all 10 frames and wraps: 0.95 gives 9.5, halfway from frame 9 back
    // to 0, and -0.25 counts as 0.75, giving 7.5. Playing once spreads it over the 9 gaps: 0.95
    // gives 8.55, so frames 8 and 9 at 0.55. Times such as 1.5 and -0.5 are held at the end and
    // the start.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.looping ? "looping " : "once ") << c.time);
        anim->setLooping(c.looping);
        anim->applyOnSkeleton(s, c.time, 1.0f, -1);
        const float frame = c.f0 + (c.f1 - c.f0) * c.t;
        EXPECT_NEAR(s.m_bones[0].m_relative[3][0], frame * 100 / 32767.0f, 1e-5f);
    }
}

TEST_F(BoneAnimationTest, PosingASkeletonGivesKnownMatrices)
{
    // The arm turns from no rotation (frame 0) to a quarter turn about z (frame 1)
    // and stands at (1, 0, 0) from its parent; the root has no track and stays.
    const std::int16_t h = 23170; // sqrt(0.5) at precision 15
    // Channels 2 and 3 hold the z and w of a quaternion. Both at sqrt(0.5) are the sine and cosine
    // of 45 degrees, half the angle, and so a turn of 90 degrees.
    StoredTrack arm = stillTrack("posearm", 2);
    arm.channels[2] = {varyingRun({0, h})};
    arm.channels[3] = {varyingRun({32767, h})};
    arm.channels[4] = {constantRun(2, 32767)};
    bool ok = false;
    auto anim = loadAnimation(vhtest::animationFile(2, 15, {arm}), &ok);
    ASSERT_TRUE(ok);
    Skeleton s = loadSkeleton(vhtest::skeletonFile(2, {placedBone("poseroot", 0xFFFF, 0, 2, 0),
                                                       placedBone("posearm", 0, 0, 0, 0),
                                                       placedBone("posehand", 1, 1, 0, 0)}),
                              &ok);
    ASSERT_TRUE(ok);
    // The animation plays once unless told to loop, so 0.5 lies halfway between its two frames and
    // the arm stands at 45 degrees.
    anim->applyOnSkeleton(s, 0.5f, 1.0f, -1);
    // Applying the animation sets only the relative matrices; the absolute ones checked below come
    // from this call, parents before children. The arm ends at (0, 2, 0) + (1, 0, 0) = (1, 2, 0).
    s.transform(nullptr, -1);
    const float c = std::sqrt(0.5f);
    expectRows(s.m_bones[1].m_absolute, {{c, c, 0}, {-c, c, 0}, {0, 0, 1}, {1, 2, 0}}, 1e-4f);
    // The hand, not animated, follows the turned arm.
    expectVec(s.m_bones[2].m_absolute.getTranslation(), 1 + c, 2 + c, 0, 1e-4f);

    // Weight 0.5 moves halfway from the current pose towards the last frame's.
    s.m_bones[1].m_relative.identity();
    // Time 1.5 is held at the last frame, a quarter turn at (1, 0, 0). Half the weight from the
    // identity gives 45 degrees and a translation of 0.5.
    anim->applyOnSkeleton(s, 1.5f, 0.5f, -1);
    expectVec(s.m_bones[1].m_relative.getTranslation(), 0.5f, 0, 0, 1e-4f);
    expectRows(s.m_bones[1].m_relative, {{c, c, 0}, {-c, c, 0}, {0, 0, 1}}, 1e-4f);
}

TEST_F(BoneAnimationTest, ExactModeWritesKeyFramesToShallowBonesOnly)
{
    StoredTrack deep = stillTrack("exactdeep", 2);
    deep.channels[4] = {varyingRun({1000, 2000})};
    StoredTrack mid = stillTrack("exactmid", 2);
    mid.channels[4] = {varyingRun({1000, 2000})};
    bool ok = false;
    auto anim = loadAnimation(vhtest::animationFile(2, 15, {mid, deep}), &ok);
    ASSERT_TRUE(ok);
    // The bones form a chain, so exactroot is at depth 0, exactmid at 1 and exactdeep at 2.
    Skeleton s = loadSkeleton(vhtest::skeletonFile(2, {placedBone("exactroot", 0xFFFF, 0, 0, 0),
                                                       placedBone("exactmid", 0, 0, 0, 0),
                                                       placedBone("exactdeep", 1, 5, 5, 5)}),
                              &ok);
    ASSERT_TRUE(ok);
    // Time 0.75 of two frames: frame 0 without interpolation, whatever the weight.
    anim->applyOnSkeleton(s, 0.75f, 0.1f, BoneAnimation::c_exactFrames + 1);
    // The number added to c_exactFrames is the deepest level still posed, here 1. exactmid gets
    // the full 1000 steps despite the weight of 0.1, while exactdeep keeps the place from its
    // skeleton file although it has a track.
    expectVec(s.m_bones[1].m_relative.getTranslation(), 1000 / 32767.0f, 0, 0);
    expectVec(s.m_bones[2].m_relative.getTranslation(), 5, 5, 5);
}

TEST_F(BoneAnimationTest, TracksMatchTheFirstSkeletonOnly)
{
    StoredTrack ghost = stillTrack("lateghost", 1);
    ghost.channels[4] = {constantRun(1, 1000)};
    bool ok = false;
    auto anim = loadAnimation(vhtest::animationFile(1, 15, {ghost}), &ok);
    ASSERT_TRUE(ok);
    Skeleton without = loadSkeleton(vhtest::skeletonFile(2, {placedBone("lateother", 0xFFFF, 0, 0, 0)}), &ok);
    anim->applyOnSkeleton(without, 0.0f, 1.0f, -1);
    // The first skeleton settles the map from tracks to bones, and a track without a bone is
    // marked there for good.
    EXPECT_EQ(anim->m_boneMap[0], BoneAnimation::c_noBone);
    Skeleton with = loadSkeleton(vhtest::skeletonFile(2, {placedBone("lateghost", 0xFFFF, 0, 0, 0)}), &ok);
    anim->applyOnSkeleton(with, 0.0f, 1.0f, -1);
    // The second skeleton does have the bone, but the map is not built again, so it stays at 0 and
    // does not move by 1000 / 32767. An animation must therefore meet a skeleton with its bones
    // first.
    expectVec(with.m_bones[0].m_relative.getTranslation(), 0, 0, 0);
}

TEST_F(BoneAnimationTest, UnsoundFilesLoadNothingAndNameTheFile)
{
    // Replaces one channel of an otherwise sound track, so that a refusal can only come from that
    // run.
    auto withChannel = [](AnimRun run, std::uint32_t frames = 4) {
        StoredTrack t = stillTrack("badtrack", static_cast<std::uint8_t>(frames));
        t.channels[5] = {run};
        return vhtest::animationFile(frames, 15, {t});
    };
    const std::string good = vhtest::animationFile(4, 15, {stillTrack("badtrack", 4)});
    std::string overfull = good;
    // The offset skips 6 bytes of version and track count, 2 of name length, 9 of name with its
    // zero, 4 of frame count and 1 of precision. The field there has two bytes, low byte first, so
    // both are written to make it 1.
    overfull[6 + 2 + 9 + 4 + 1] = 1; // W of the only track: fewer words than its channels
    overfull[6 + 2 + 9 + 4 + 1 + 1] = 0;
    std::vector<StoredTrack> many(256, stillTrack("t", 1));
    AnimRun badLength = constantRun(4, 7);
    badLength.values.push_back(8); // a constant run of three words
    AnimRun zeroFrames = constantRun(0, 7);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"256 tracks", vhtest::animationFile(1, 15, many)},
        {"65536 frames", vhtest::animationFile(65536, 15, {})},
        {"precision 0", vhtest::animationFile(4, 0, {stillTrack("badtrack", 4)})},
        {"precision 16", vhtest::animationFile(4, 16, {stillTrack("badtrack", 4)})},
        {"cut short", good.substr(0, good.size() - 3)},
        {"name without zero", vhtest::ByteWriter().u32(3).u16(1).u16(2).bytes("ab").u32(0).u8(15).str()},
        {"channels over the track size", overfull},
        {"run of no frames", withChannel(zeroFrames)},
        {"constant run of three words", withChannel(badLength)},
        {"runs cover too few frames", withChannel(constantRun(3, 7))},
        {"runs cover too many frames", withChannel(constantRun(5, 7))},
        {"varying run shorter than its frames", withChannel({false, 4, {1, 2, 3}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one file name, so a warning left from the case before would satisfy the
        // check.
        m_debug.clear();
        // A refused file must leave no bone names behind in the shared manager, even when its
        // fault comes after a name that reads well.
        const std::size_t names = BoneManager::getInstance().getNameCount();
        // Starts as true, so the false expected below has to come from the load.
        bool ok = true;
        auto anim = loadAnimation(c.bytes, &ok, "bad.baf");
        EXPECT_FALSE(ok);
        EXPECT_EQ(anim->getTrackCount(), 0);
        EXPECT_EQ(anim->getFrameCount(), 0);
        EXPECT_EQ(BoneManager::getInstance().getNameCount(), names);
        EXPECT_TRUE(m_debug.contains(sarn::c_DTWarning, "bad.baf"));
    }

    bool ok = true;
    loadAnimation(vhtest::animationFile(4, 15, {}, 2), &ok, "v2.baf");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(m_debug.contains(sarn::c_DTWarning, "BoneAnimation file v2.baf wrong file version 2"));
    sarn::world::BundleTemplate::setLevelLoading(true);
    // The same file is reported as an error while a level loads and as a warning otherwise.
    loadAnimation(vhtest::animationFile(4, 15, {}, 2), &ok, "v2.baf");
    // The flag is shared state, so it is set back before later tests load anything.
    sarn::world::BundleTemplate::setLevelLoading(false);
    EXPECT_TRUE(m_debug.contains(sarn::c_DTError, "BoneAnimation file v2.baf wrong file version 2"));
}
