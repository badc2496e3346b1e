#pragma once
// Writes tree files (".tm", version 3) byte by byte from their format table:
// header, billboard angle count, two boxes, four block lists, the collision
// entry (class id, then the mesh's own block), vertex and index arrays.
#include <cstdint>
#include <string>
#include <vector>

#include "support/MeshFileWriter.h"

namespace vhtest {

struct TreeBlock {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::string texture;
};

struct TreeFileContent {
    std::uint32_t version = 3;
    std::uint32_t billboardAngles = 8;
    float boxMin[3] = {-1, 0, -1};
    float boxMax[3] = {1, 4, 1};
    float secondMin[3] = {-2, 0, -2};
    float secondMax[3] = {2, 5, 2};
    std::vector<TreeBlock> blocks[4];
    std::uint32_t collisionClass = 0; // 0: the tree does not collide
    std::string collisionBlock;
    std::uint32_t vertexCount = 0; // 44-byte records of patterned bytes
    std::vector<std::uint16_t> indices;
};

inline std::string writeTreeFile(const TreeFileContent& tree)
{
    ByteWriter out;
    out.u32(tree.version).u32(0).u32(tree.billboardAngles);
    out.vec(tree.boxMin[0], tree.boxMin[1], tree.boxMin[2]).vec(tree.boxMax[0], tree.boxMax[1], tree.boxMax[2]);
    out.vec(tree.secondMin[0], tree.secondMin[1], tree.secondMin[2])
        .vec(tree.secondMax[0], tree.secondMax[1], tree.secondMax[2]);
    for (const auto& list : tree.blocks) {
        out.u32(static_cast<std::uint32_t>(list.size()));
        for (const TreeBlock& b : list)
            out.u32(b.first).u32(b.second).text(b.texture);
    }
    out.u32(tree.collisionClass).bytes(tree.collisionBlock);
    out.u32(tree.vertexCount).fill(std::size_t(tree.vertexCount) * 44, 'v');
    out.u32(static_cast<std::uint32_t>(tree.indices.size()));
    for (std::uint16_t i : tree.indices)
        out.u16(i);
    return out.str();
}

} // namespace vhtest
