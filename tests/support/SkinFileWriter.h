/*
 * Builds the whole file in memory and returns it as a string: version and vertex count, each
 * vertex with its influences, then the bone names those influences index.
 */
#pragma once
// Writes skin files (versions 1 and 2) byte by byte from their format table.
#include <cstdint>
#include <string>
#include <vector>

#include "support/MeshFileWriter.h"
#include "support/SkeletonFileWriter.h"

namespace vhtest {

struct StoredInfluence {
    std::uint16_t bone = 0; // position in the skin's bone names
    float weight = 1.0f;
    float position[3] = {0, 0, 0};
};

struct StoredSkinVertex {
    float position[3] = {0, 0, 0};
    std::vector<StoredInfluence> influences;
};

inline std::string skinFile(const std::vector<StoredSkinVertex>& vertices, const std::vector<std::string>& bones,
                            std::uint32_t version = 2)
{
    ByteWriter out;
    // The version changes only this header field; what follows is laid out the same for both.
    out.u32(version).i32(static_cast<std::int32_t>(vertices.size()));
    for (const StoredSkinVertex& v : vertices) {
        // The count takes one byte, so a vertex can have at most 255 influences: 256 would be
        // stored as 0 with all 256 records still after it.
        out.vec(v.position[0], v.position[1], v.position[2]).u8(static_cast<std::uint8_t>(v.influences.size()));
        for (const StoredInfluence& i : v.influences)
            out.u16(i.bone).f32(i.weight).vec(i.position[0], i.position[1], i.position[2]);
    }
    out.u16(static_cast<std::uint16_t>(bones.size()));
    for (const std::string& name : bones)
        storedBoneName(out, name);
    return out.str();
}

} // namespace vhtest
