#pragma once
// The collision block of an axis-aligned box: eight corners, two triangles a
// side with the outward normal stored by hand, all twelve in one leaf. Each
// side has its own material: +x 1, -x 2, +y 90, -y 4, +z 5, -z 6.
#include "support/MeshFileWriter.h"

namespace vhtest {

inline SimpleMeshBlock boxMeshBlock(const float lo[3], const float hi[3])
{
    std::vector<MeshVertex> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back({(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2], 0});
    std::vector<MeshTriangle> faces;
    std::vector<std::vector<float>> normals;
    const std::uint16_t materials[6] = {2, 1, 4, 90, 6, 5};
    for (int axis = 0; axis < 3; ++axis)
        for (int high = 0; high < 2; ++high) {
            // The four corners of the side, in order around it.
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            std::uint16_t quad[4];
            const int around[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k)
                quad[k] = static_cast<std::uint16_t>((high << axis) | (around[k][0] << a) | (around[k][1] << b));
            const std::uint16_t material = materials[axis * 2 + high];
            faces.push_back({quad[0], quad[1], quad[2], material});
            faces.push_back({quad[0], quad[2], quad[3], material});
            std::vector<float> n(3, 0.0f);
            n[static_cast<std::size_t>(axis)] = high ? 1.0f : -1.0f;
            normals.push_back(n);
            normals.push_back(n);
        }
    return oneLeafMesh(corners, faces, normals);
}

} // namespace vhtest
