// Reads the input as a bone animation file and, when it loads, samples it
// onto a small skeleton whose bones are named b0 to b3, at times inside,
// outside and on the ends of the animation.
#include "GeometryFuzz.h"
#include "animation/BoneAnimation.h"
#include "animation/Skeleton.h"
#include "support/ByteStream.h"
#include "support/SkeletonFileWriter.h"

using namespace kelv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto none = fuzzing::inputStream(nullptr, 0);
    anim::BoneAnimation animation("fuzz.baf", nullptr, none.get());
    if (!animation.load({data, size}))
        return 0;
    static const std::string bones =
        vhtest::skeletonFile(2, {vhtest::placedBone("b0", 0xFFFF, 0, 0, 0), vhtest::placedBone("b1", 0, 0, 1, 0),
                                 vhtest::placedBone("b2", 1, 0, 1, 0), vhtest::placedBone("b3", 2, 0, 1, 0)});
    auto stream = vhtest::byteStream(bones);
    bool ok = false;
    anim::Skeleton skeleton("fuzz.ske", &ok, stream.get());
    for (const bool looping : {false, true}) {
        animation.setLooping(looping);
        for (const float time : {-0.25f, 0.0f, 0.3f, 0.999f, 1.0f, 1.5f})
            animation.applyOnSkeleton(skeleton, time, 0.5f, -1);
        animation.applyOnSkeleton(skeleton, 0.6f, 1.0f, anim::BoneAnimation::c_exactFrames + 1);
    }
    skeleton.transform(nullptr, -1);
    return 0;
}
