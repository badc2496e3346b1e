#pragma once
// Writes skeleton files (versions 1 and 2) byte by byte from their format
// table, for the readers' tests, the fuzz seeds and the demo mod's tool.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/MeshFileWriter.h"

namespace vhtest {

struct StoredSkeletonBone {
    std::string name;                // written with a zero byte after it
    std::uint16_t parent = 0xFFFF;   // position in the file, 0xFFFF for a root
    // Version 1: the relative matrix, row-major with the translation in row 3.
    std::array<float, 16> matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Version 2: rotation x, y, z, w and position.
    std::array<float, 4> rotation{0, 0, 0, 1};
    std::array<float, 3> position{0, 0, 0};
};

inline ByteWriter& storedBoneName(ByteWriter& out, const std::string& name)
{
    return out.u16(static_cast<std::uint16_t>(name.size() + 1)).bytes(name).u8(0);
}

inline std::string skeletonFile(std::uint32_t version, const std::vector<StoredSkeletonBone>& bones)
{
    ByteWriter out;
    out.u32(version).i32(static_cast<std::int32_t>(bones.size()));
    for (const StoredSkeletonBone& bone : bones) {
        storedBoneName(out, bone.name).u16(bone.parent);
        if (version == 1) {
            // Three columns, each from row 0 to row 3.
            for (int k = 0; k < 12; ++k)
                out.f32(bone.matrix[std::size_t((k % 4) * 4 + k / 4)]);
        } else {
            for (float v : bone.rotation)
                out.f32(v);
            for (float v : bone.position)
                out.f32(v);
        }
    }
    return out.str();
}

// A version-2 bone at a position, without rotation.
inline StoredSkeletonBone placedBone(const std::string& name, std::uint16_t parent, float x, float y, float z)
{
    StoredSkeletonBone bone;
    bone.name = name;
    bone.parent = parent;
    bone.position = {x, y, z};
    return bone;
}

} // namespace vhtest
