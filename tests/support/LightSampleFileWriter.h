#pragma once
// Writes a light-sample file: width, height, then one record of two vectors
// per sample in row order; a sample whose first vector is zero is empty.
#include <string>
#include <vector>

#include "support/MeshFileWriter.h"

namespace vhtest {

// lit[i] false makes sample i empty; a lit sample i sits at (i + 1, 0, 0).
inline std::string writeLightSampleFile(std::uint32_t width, std::uint32_t height, const std::vector<bool>& lit)
{
    ByteWriter out;
    out.u32(width).u32(height);
    for (std::size_t i = 0; i < lit.size(); ++i) {
        const float x = lit[i] ? float(i + 1) : 0.0f;
        out.vec(x, 0, 0).vec(0, 1, 0);
    }
    return out.str();
}

} // namespace vhtest
