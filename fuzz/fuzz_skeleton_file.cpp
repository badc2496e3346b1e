// Reads the input as a skeleton file and, when it loads, poses, copies and
// freezes it the ways its owners do.
#include "GeometryFuzz.h"
#include "animation/Skeleton.h"

using namespace kelv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto stream = fuzzing::inputStream(data, size);
    bool ok = false;
    anim::Skeleton skeleton("fuzz.ske", &ok, stream.get());
    if (!ok)
        return 0;
    if (skeleton.m_boneCount > 0) {
        const int last = skeleton.m_boneCount - 1;
        skeleton.applyIk(last, sarn::Vec3(1, 2, 3), sarn::Mat4());
        skeleton.setSkeletonCollisionBone(skeleton.m_bones[last].m_nameIndex, 0.04f, 0.5f, 1);
        skeleton.disableBoneTree(skeleton.m_bones[0].m_nameIndex);
    }
    skeleton.transform(nullptr, -1);
    skeleton.transform(nullptr, 1);
    anim::Skeleton copy;
    copy = skeleton;
    copy.resetDisableBoneTree();
    copy.transform(nullptr, -1);
    return 0;
}
