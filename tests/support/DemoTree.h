#pragma once
// The demo mod's oak: a crown of four texture blocks over a trunk whose
// collision mesh is a 1 m square box 6 m high. vh_treewriter writes it into
// the mod's content; tests check the committed file against it.
#include "support/BoxMesh.h"
#include "support/TreeFileWriter.h"

namespace vhtest {

inline TreeFileContent demoOak()
{
    const float lo[3] = {-0.5f, 0, -0.5f}, hi[3] = {0.5f, 6, 0.5f};
    TreeFileContent tree;
    tree.billboardAngles = 8;
    tree.boxMin[0] = -3, tree.boxMin[1] = 0, tree.boxMin[2] = -3;
    tree.boxMax[0] = 3, tree.boxMax[1] = 8, tree.boxMax[2] = 3;
    tree.secondMin[0] = -3, tree.secondMin[1] = 3, tree.secondMin[2] = -3;
    tree.secondMax[0] = 3, tree.secondMax[1] = 8, tree.secondMax[2] = 3;
    tree.blocks[0] = {{0, 12, "trees/oak_bark"}};
    tree.blocks[1] = {{12, 24, "trees/oak_leaves"}};
    tree.collisionClass = 0xEB97C2FAu;
    tree.collisionBlock = writeSimpleMeshBlock(boxMeshBlock(lo, hi));
    tree.vertexCount = 8;
    tree.indices = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    return tree;
}

} // namespace vhtest
