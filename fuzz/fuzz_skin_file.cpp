// Reads the input as a skin file and, when it loads, blends its vertices
// through a small skeleton whose bones are named b0 and b1.
#include <vector>

#include "GeometryFuzz.h"
#include "animation/Skeleton.h"
#include "animation/Skin.h"
#include "support/ByteStream.h"
#include "support/SkeletonFileWriter.h"

using namespace kelv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto input = fuzzing::inputStream(data, size);
    bool ok = false;
    anim::Skin skin("fuzz.skn", &ok, input.get());
    if (!ok)
        return 0;
    static const std::string bones =
        vhtest::skeletonFile(2, {vhtest::placedBone("b0", 0xFFFF, 0, 0, 0), vhtest::placedBone("b1", 0, 0, 1, 0)});
    auto stream = vhtest::byteStream(bones);
    anim::Skeleton skeleton("fuzz.ske", &ok, stream.get());
    std::vector<int> indexes;
    for (int i = -1; i <= static_cast<int>(skin.m_vertices.size()) && i < 64; ++i)
        indexes.push_back(i);
    std::vector<sarn::Vec3> out;
    skin.getBlendedVertices(skeleton, out, &indexes, false);
    skin.getBlendedVertices(skeleton, out, &indexes, true);
    return 0;
}
