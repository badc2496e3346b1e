// The seed corpora of the geometry fuzz targets come from the fixture
// writer: each committed seed must equal what the writer makes now.
// VH_WRITE_SEEDS=1 writes them afresh.
#include <gtest/gtest.h>

#include "geometry/GeometryIds.h"
#include "support/BoxMesh.h"
#include "support/CommittedFile.h"
#include "support/LightSampleFileWriter.h"
#include "support/TreeFileWriter.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;

// The target names a folder under fuzz/corpus and the name a file in it, so each pair must be
// unique or two seeds would claim one file.
struct Seed {
    std::string target, name, bytes;
};

// Packs a zero byte and six 16-bit values, 13 bytes in all. The casts keep the bit pattern of
// negative values: -4000 is written as 61536.
std::string ray(std::int16_t sx, std::int16_t sy, std::int16_t sz, std::int16_t dx, std::int16_t dy, std::int16_t dz)
{
    ByteWriter out;
    out.u8(0).u16(static_cast<std::uint16_t>(sx)).u16(static_cast<std::uint16_t>(sy)).u16(static_cast<std::uint16_t>(sz));
    out.u16(static_cast<std::uint16_t>(dx)).u16(static_cast<std::uint16_t>(dy)).u16(static_cast<std::uint16_t>(dz));
    return out.str();
}

// Builds the seeds in memory from fixed values, with nothing random, since a committed file is
// compared with these bytes. Changing a value here, or a default in the writers' structures,
// changes the expected bytes and means writing the seeds again.
std::vector<Seed> seeds()
{
    const float lo[3] = {-2, -2, -3}, hi[3] = {2, 2, 3};
    const SimpleMeshBlock box = boxMeshBlock(lo, hi);
    RenderBlock block;
    block.name = "abc";
    block.word[1] = 32, block.word[2] = 4, block.word[3] = 6;
    std::vector<Seed> out;

    MeshFileContent minimal;
    minimal.version = 8;
    out.push_back({"mesh_file", "minimal_v8", writeMeshFile(minimal)});
    MeshFileContent boxed;
    boxed.collision = {CollisionEntry{geom::CID_SimpleCollisionMesh, writeSimpleMeshBlock(box)}, std::nullopt};
    // The LOD lists vary on purpose in length: one block and none here, then one, two and none in
    // the light-sampling mesh.
    boxed.lods = {{block}, {}};
    boxed.shadowFlag = 1;
    boxed.shadowCount = 2;
    out.push_back({"mesh_file", "box_v9", writeMeshFile(boxed)});
    MeshFileContent light;
    light.version = 10;
    light.lightSampling = true;
    light.lods = {{block}, {block, block}, {}};
    light.portal = CollisionEntry{geom::CID_PortalMesh, ""};
    out.push_back({"mesh_file", "light_v10_portal", writeMeshFile(light)});
    MeshFileContent gridded;
    // The floor lies in the plane y = 0 and the wall stands in x = 3, so the grid holds triangles
    // of two orientations.
    const GridTriangle floor{{{0, 0, 0}, {8, 0, 0}, {0, 0, 8}}, 3}, wall{{{3, 0, 0}, {3, 4, 0}, {3, 0, 4}}, 5};
    gridded.collision = {CollisionEntry{geom::CID_GridCollisionMesh,
                                        writeGridMeshBlock(gridMeshOver({floor, wall}, -2, 8, 2, 2))}};
    out.push_back({"mesh_file", "grid_v9", writeMeshFile(gridded)});
    // A square across the target's segments, facing them, and a pentagon.
    const std::vector<std::vector<Point>> portals{
        {{2, -2, -2}, {2, 2, -2}, {2, 2, 2}, {2, -2, 2}},
        {{0, 1, 0}, {1, 1, 0.5f}, {0.5f, 1, 1.5f}, {-0.5f, 1, 1.5f}, {-1, 1, 0.5f}}};
    // The same portals are stored under three versions, and version 4 alone also gets a tree.
    for (std::uint32_t version : {1u, 2u, 4u}) {
        PortalBlock portalBlock;
        portalBlock.version = version;
        portalBlock.portals = portals;
        if (version == 4)
            portalBlock.tree = portalFanTree(portals);
        MeshFileContent portalled;
        portalled.portal = CollisionEntry{geom::CID_PortalMesh, writePortalBlock(portalBlock)};
        out.push_back({"mesh_file", "portals_version" + std::to_string(version), writeMeshFile(portalled)});
    }

    ByteWriter boxTree;
    boxTree.u8(8);
    writeStoredTree(boxTree, box.tree);
    out.push_back({"stored_tree", "box_leaf", boxTree.str()});
    StoredTree split = box.tree;
    // The root becomes an inner node, so its faces move out to the leaves. Faces 0 and 1 go into
    // both, as faces reaching across the split do.
    split.nodes[0].faces.clear();
    split.nodes[0].normal[1] = 1;
    split.nodes[0].front = 1;
    split.nodes[0].back = 2;
    StoredNode up, down;
    up.faces = {6, 7, 0, 1};
    down.faces = {4, 5, 0, 1};
    // The root's front = 1 and back = 2 are positions in this list, so up has to be pushed before
    // down.
    split.nodes.push_back(up);
    split.nodes.push_back(down);
    // The root is not counted, so two children make 2. The leaves hold 8 references, within the 20
    // declared; Bsp refuses a tree that holds more than it declares.
    split.nodeCount = 2;
    split.referenceTotal = 20;
    ByteWriter splitTree;
    splitTree.u8(8);
    writeStoredTree(splitTree, split);
    out.push_back({"stored_tree", "split_in_two", splitTree.str()});

    ByteWriter flat;
    // The low bits fit the sample count: 3 goes with 64 samples, 8 by 8, and the bumpy field's 4
    // with 256, 16 by 16. The high bit is set here, where samples take 16 bits, and clear there,
    // where they take 8.
    flat.u8(0x80 | 3);
    for (int i = 0; i < 64; ++i)
        flat.u16(3000);
    flat.bytes(ray(2 * 256, 5000, 2 * 256, 3 * 256, -4000, 1 * 256)).bytes(ray(256, 3500, 128, 5 * 256, 0, 6 * 256));
    out.push_back({"height_map", "flat_16bit", flat.str()});
    ByteWriter bumpy;
    bumpy.u8(4);
    // The remainder keeps each sample within a byte and makes neighbours jump: i = 6 gives 222, i
    // = 7 gives 8.
    for (int i = 0; i < 256; ++i)
        bumpy.u8(static_cast<std::uint8_t>((i * 37) % 251));
    bumpy.bytes(ray(100, 20000, 3000, 2000, -20000, 500)).bytes(ray(1000, 10000, 1000, 0, -20000, 0));
    out.push_back({"height_map", "bumpy_8bit", bumpy.str()});

    TreeFileContent bare;
    bare.blocks[1] = {{1, 2, "bark"}};
    bare.vertexCount = 2;
    bare.indices = {0, 1, 1};
    out.push_back({"tree_file", "bare", writeTreeFile(bare)});
    // Copied from the bare tree, so the two seeds differ just by the collision class and block.
    TreeFileContent solid = bare;
    solid.collisionClass = geom::CID_SimpleCollisionMesh;
    solid.collisionBlock = writeSimpleMeshBlock(box);
    out.push_back({"tree_file", "box_collision", writeTreeFile(solid)});
    out.push_back({"light_samples", "three_by_three",
                   writeLightSampleFile(3, 3, {true, false, true, false, true, false, true, false, true})});

    // A 16-bit field of side 4 rising along x, materials 0 to 15, a world of
    // 8 m at a metre per step; then a point and a segment down through it.
    ByteWriter terrain;
    terrain.u8(0x80).u8(4).u8(0).u8(5);
    // i runs fastest, so a row along x is written at a time. Samples go from 10 at the first
    // corner to 10 + 15 + 3 = 28 at the last.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            terrain.u16(static_cast<std::uint16_t>(10 + 5 * i + j));
    for (int k = 0; k < 16; ++k)
        terrain.u8(static_cast<std::uint8_t>(k));
    for (float v : {1.0f, 50.0f, 0.5f, 0.0f, -100.0f, 0.0f, 3.0f, 40.0f, 7.5f, 6.0f, -80.0f, -3.0f})
        terrain.f32(v);
    out.push_back({"patch_terrain", "rising_16bit", terrain.str()});
    return out;
}

TEST(FuzzSeeds, TheCommittedSeedsAreWhatTheWriterMakes)
{
    for (const Seed& seed : seeds())
        expectCommittedFile("fuzz/corpus/" + seed.target + "/" + seed.name, seed.bytes);
}

} // namespace
} // namespace vhtest
