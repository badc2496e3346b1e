// Geometry's hot paths beside plain references: segment tests through the
// collision BSP, alone and as a tree's collider, through a grid collision
// mesh and through a portal mesh's first-portal query, against every
// triangle of the mesh, the height map's segment walk against a walk that tests every
// cell it passes, and reading a mesh file past its render bodies against
// reading all of its bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "PlainCellWalk.h"
#include "SideBySide.h"
#include "base/Debug.h"
#include "base/SmartPtr.h"
#include "collision/GridCollisionMesh.h"
#include "collision/PortalMesh.h"
#include "collision/SimpleCollisionMesh.h"
#include "geometry/GeomUtil.h"
#include "geometry/HeightMap.h"
#include "geometry/StandardMeshFile.h"
#include "geometry/TreeMesh.h"
#include "geometry/TreeMeshTemplate.h"
#include "io/FileManager.h"
#include "io/MemStream.h"
#include "io/UnixFileSystem.h"
#include "support/CollisionClasses.h"
#include "support/MeshFileWriter.h"
#include "support/TreeFileWriter.h"

namespace {

using namespace kelv::sarn;

// Rolling ground of 71 x 71 quads: 10,082 triangles.
struct Ground {
    SmartPtr<collision::SimpleCollisionMesh> mesh = SmartPtr<collision::SimpleCollisionMesh>::adopt(
        new collision::SimpleCollisionMesh);
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indexes;
    std::vector<Vec3> normals;

    Ground()
    {
        // 72 vertices a side make 71 quads, and with a spacing of 2 they span 0 to 142 in x and z.
        // The segments and the grid mesh use that 142 as a plain number, so they must follow a
        // change here.
        const int n = 72;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                const float fx = static_cast<float>(x) * 2, fz = static_cast<float>(z) * 2;
                const Vec3 p(fx, 3 * std::sin(fx * 0.1f) * std::cos(fz * 0.13f), fz);
                positions.push_back(p);
                mesh->addVertex(p);
            }
        for (int z = 0; z + 1 < n; ++z)
            for (int x = 0; x + 1 < n; ++x) {
                // Vertices lie row by row, so a is the quad's corner at the lower x and z. For x =
                // 1 and z = 2 it is 145, and the two triangles are 145, 146, 218 and 145, 218,
                // 217, sharing the diagonal from 145 to 218.
                const auto a = static_cast<std::uint32_t>(z * n + x);
                for (std::uint32_t v : {a, a + 1, a + n + 1, a, a + n + 1, a + n})
                    indexes.push_back(v);
            }
        for (std::size_t f = 0; f < indexes.size(); f += 3) {
            mesh->addFace(indexes[f], indexes[f + 1], indexes[f + 2], 1);
            const Vec3 &p0 = positions[indexes[f]], &p1 = positions[indexes[f + 1]], &p2 = positions[indexes[f + 2]];
            // The order of the operands turns the normal up for this winding: if the first quad
            // were level, its first triangle would give the edges (0, 0, 2) and (2, 0, 0), whose
            // cross product is (0, 4, 0). Swapped, the normals would point down.
            Vec3 normal = cross(p2 - p1, p1 - p0);
            normal.normalize();
            normals.push_back(normal);
        }
        mesh->endCreation();
    }
};

// Segments dropping onto the ground from a little above it.
std::vector<std::pair<Vec3, Vec3>> groundSegments()
{
    // The fixed seed gives each caller the same segments, so the BSP, grid and tree benchmarks run
    // on equal input and can be compared with one another.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(0, 142), height(5, 10);
    std::vector<std::pair<Vec3, Vec3>> segments;
    for (int i = 0; i < 256; ++i) {
        const Vec3 from(across(random), height(random), across(random));
        segments.push_back({from, Vec3(across(random) - from.x, -12, across(random) - from.z) * 0.1f});
    }
    return segments;
}

// Counts the segments that meet any of the ground's triangles, testing each.
int bruteForceHits(const Ground& ground, const std::vector<std::pair<Vec3, Vec3>>& segments)
{
    // A segment counts once however many triangles it meets. The inner loop does not stop at the
    // first hit, so one pass over the 256 segments makes 256 x 10,082 = 2,580,992 triangle tests.
    int hits = 0;
    for (const auto& [from, movement] : segments) {
        const Vec3 to = from + movement;
        float best = 1.0e9f;
        for (std::size_t f = 0; f < ground.normals.size(); ++f) {
            Vec3 hit;
            float end = 0, depth = 0;
            if (geom::checkFaceAndEdgeCollision(ground.positions[ground.indexes[3 * f]],
                                                ground.positions[ground.indexes[3 * f + 1]],
                                                ground.positions[ground.indexes[3 * f + 2]], ground.normals[f], from,
                                                to, hit, end, depth, false))
                best = std::min(best, depth);
        }
        hits += best < 1.0e9f;
    }
    return hits;
}

// Drops the segments on a collider of the ground beside the brute force.
void runGroundSegments(benchmark::State& state, const Ground& ground, geom::IVectorCollider& collider,
                       const char* disagreement)
{
    const std::vector<std::pair<Vec3, Vec3>> segments = groundSegments();
    // Both counts add up over all the runs and are compared only at the end, so the check needs
    // runSideBySide to call the two sides equally often. It compares totals, not which segments
    // hit.
    int oursHits = 0, referenceHits = 0;
    vhbench::runSideBySide(
        state,
        [&] {
            for (const auto& [from, movement] : segments) {
                Vec3 normal, point;
                float approach = 0, penetration = 0, distance = 0;
                // The brute force works in the ground's own coordinates, so the matrix given here,
                // and a collider's own placing, must leave those coordinates as they are.
                oursHits += collider.getDistanceToGeometry(false, Mat4(), from, movement, normal, point, approach,
                                                           penetration, distance, nullptr);
            }
        },
        [&] { referenceHits += bruteForceHits(ground, segments); });
    if (oursHits != referenceHits)
        state.SkipWithError(disagreement);
}

void BM_BspSegmentsAgainstEveryTriangle(benchmark::State& state)
{
    // The library may call a benchmark function several times while it settles the iteration
    // count; the static ground is built on the first call only.
    static Ground ground;
    runGroundSegments(state, ground, *ground.mesh, "the BSP and the brute force disagree");
}
BENCHMARK(BM_BspSegmentsAgainstEveryTriangle);

SmartPtr<io::IMemStream> streamOf(const std::string& bytes)
{
    auto stream = SmartPtr<io::IMemStream>::adopt(new io::MemStream);
    stream->write(bytes.data(), static_cast<u32>(bytes.size()));
    // Writing leaves the position at the end; back at the start, a loader reads from the first
    // byte.
    stream->seek(io::SOBegin, 0);
    return stream;
}

vhtest::Point pointOf(const Vec3& v)
{
    return {v.x, v.y, v.z};
}

// The ground as a grid collision mesh of 8 x 8 leaves with 8 x 8 cells each.
void BM_GridSegmentsAgainstEveryTriangle(benchmark::State& state)
{
    static Ground ground;
    // A lambda called on the spot builds the grid once. It needs no capture because ground is
    // static too, and it relies on ground being declared first. A failed load leaves null, which
    // later calls find again and skip on.
    static auto grid = [] {
        std::vector<vhtest::GridTriangle> triangles;
        for (std::size_t f = 0; f < ground.indexes.size(); f += 3)
            triangles.push_back({{pointOf(ground.positions[ground.indexes[f]]),
                                  pointOf(ground.positions[ground.indexes[f + 1]]),
                                  pointOf(ground.positions[ground.indexes[f + 2]])},
                                 1});
        auto mesh = SmartPtr<collision::GridCollisionMesh>::adopt(new collision::GridCollisionMesh);
        auto stream = streamOf(vhtest::writeGridMeshBlock(vhtest::gridMeshOver(triangles, 0, 142, 8, 8, false)));
        return mesh->load(stream.get()) ? mesh : nullptr;
    }();
    if (!grid) {
        state.SkipWithError("the grid block did not load");
        return;
    }
    runGroundSegments(state, ground, *grid, "the grid and the brute force disagree");
}
BENCHMARK(BM_GridSegmentsAgainstEveryTriangle);

// 2,500 hexagonal portals facing up, 50 x 50 over 100 x 100 units at five
// heights: 10,000 fan triangles, their tree built as the block loads.
struct PortalField {
    // A portal's place in this list is its number, and the block gets the portals in the same
    // order, so the number the mesh reports can be set against the brute force's. The portal at i
    // and j is number 50 * i + j.
    std::vector<std::vector<Vec3>> portals;
    std::vector<std::vector<Vec3>> normals; // of each fan triangle
    SmartPtr<collision::PortalMesh> mesh = SmartPtr<collision::PortalMesh>::adopt(new collision::PortalMesh);

    PortalField()
    {
        vhtest::PortalBlock block;
        block.version = 1;
        for (int i = 0; i < 50; ++i)
            for (int j = 0; j < 50; ++j) {
                const float x = static_cast<float>(2 * i + 1), z = static_cast<float>(2 * j + 1);
                // Spreads the portals over heights 0 to 4: for i = 3 and j = 4 it is 33 % 5 = 3.
                const float y = static_cast<float>((i * 7 + j * 3) % 5);
                portals.push_back({{x + 0.9f, y, z}, {x + 0.45f, y, z + 0.8f}, {x - 0.45f, y, z + 0.8f},
                                   {x - 0.9f, y, z}, {x - 0.45f, y, z - 0.8f}, {x + 0.45f, y, z - 0.8f}});
                std::vector<vhtest::Point> corners;
                std::vector<Vec3> fan;
                for (const Vec3& c : portals.back())
                    corners.push_back(pointOf(c));
                // A fan from corner 0 splits six corners into four triangles, (0, k, k + 1) for k
                // = 1 to 4. The normal of triangle k lands at k - 1, where bruteForce looks for
                // it.
                for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
                    const vhtest::Point n = vhtest::faceNormal(corners[0], corners[k], corners[k + 1]);
                    fan.emplace_back(n[0], n[1], n[2]);
                }
                block.portals.push_back(corners);
                normals.push_back(fan);
            }
        auto stream = streamOf(vhtest::writePortalBlock(block));
        if (!mesh->load(stream.get()))
            mesh = nullptr;
    }

    // The portal nearest the segment's start that it enters from the front.
    bool bruteForce(const Vec3& from, const Vec3& to, u32& portal) const
    {
        // Close to the largest float, so a real hit beats it. The triangles are compared by end,
        // not by depth as in bruteForceHits. On a tie the portal with the lower number stays, and
        // without a hit the caller's portal is left untouched.
        float best = 3.4e38f;
        for (std::size_t p = 0; p < portals.size(); ++p)
            for (std::size_t k = 1; k + 1 < portals[p].size(); ++k) {
                Vec3 hit;
                float end = 0, depth = 0;
                if (geom::checkFaceAndEdgeCollision(portals[p][0], portals[p][k], portals[p][k + 1], normals[p][k - 1],
                                                    from, to, hit, end, depth, false) &&
                    end < best) {
                    best = end;
                    portal = static_cast<u32>(p);
                }
            }
        return best < 3.4e38f;
    }
};

void BM_FirstPortalAgainstEveryTriangle(benchmark::State& state)
{
    static PortalField field;
    if (!field.mesh) {
        state.SkipWithError("the portal block did not load");
        return;
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(0, 100), drift(-3, 3);
    std::vector<std::pair<Vec3, Vec3>> segments;
    for (int i = 0; i < 256; ++i) {
        const Vec3 from(across(random), 6, across(random));
        // Each segment falls from height 6 to -2, through all five portal heights and against the
        // upward normals. With its sideways drift it can cross several portals, so finding the
        // nearest matters. Unlike in groundSegments, the pair holds both ends, not a start and a
        // movement.
        segments.push_back({from, from + Vec3(drift(random), -8, drift(random))});
    }
    // Adding portal + 1 keeps a hit on portal 0 apart from a miss. A pass can add up to 256 x
    // 2,500 = 640,000, which would overflow 32 bits after about 6,700 passes, hence the 64-bit
    // sums.
    std::uint64_t oursSum = 0, referenceSum = 0;
    vhbench::runSideBySide(
        state,
        [&] {
            for (const auto& [from, to] : segments) {
                u32 portal = 0;
                Vec3 normal, point;
                float distance = 0;
                if (field.mesh->getFirstPortalIntersection(portal, normal, point, distance, Mat4(), from, to, true))
                    oursSum += portal + 1;
            }
        },
        [&] {
            for (const auto& [from, to] : segments) {
                u32 portal = 0;
                if (field.bruteForce(from, to, portal))
                    referenceSum += portal + 1;
            }
        });
    if (oursSum != referenceSum)
        state.SkipWithError("the portal tree and the brute force disagree");
}
BENCHMARK(BM_FirstPortalAgainstEveryTriangle);

// A tree whose collision mesh is the ground's, read from a tree file: its
// segment tests go through the shared collider at the tree's transformation.
void BM_TreeSegmentsAgainstEveryTriangle(benchmark::State& state)
{
    static Ground ground;
    static vhtest::CollisionClasses registry;
    auto block = SmartPtr<io::IMemStream>::adopt(new io::MemStream);
    ground.mesh->save(block.get());
    vhtest::TreeFileContent content;
    // The tree file holds the saved mesh bytes beside the ID of their class, which tells the
    // loader what kind of collision mesh they belong to.
    content.collisionClass = ground.mesh->getClassID();
    content.collisionBlock.assign(static_cast<const char*>(block->getPtr()), block->getSize());
    const std::string file = vhtest::writeTreeFile(content);
    auto stream = SmartPtr<io::IMemStream>::adopt(new io::MemStream);
    stream->write(file.data(), static_cast<u32>(file.size()));
    stream->seek(io::SOBegin, 0);
    auto oak = SmartPtr<geom::TreeMeshTemplate>::adopt(new geom::TreeMeshTemplate(registry.classes()));
    if (!oak->load(stream.get())) {
        state.SkipWithError("the tree file did not load");
        return;
    }
    auto tree = SmartPtr<geom::TreeMesh>::adopt(static_cast<geom::TreeMesh*>(oak->createGeometry()));
    tree->setScale(Vec3(1, 1, 1)); // not the random starting scale
    // The brute force knows no tree, so scale and transformation together must keep the collision
    // mesh exactly where the ground's triangles lie.
    tree->setTransformation(Mat4());
    runGroundSegments(state, ground, *tree, "the tree and the brute force disagree");
}
BENCHMARK(BM_TreeSegmentsAgainstEveryTriangle);

void BM_NearHorizontalRaysAgainstAPlainCellWalk(benchmark::State& state)
{
    static geom::HeightMap map;
    if (map.getSizeX() == 0) {
        std::vector<std::uint8_t> raw(2048 * 2048 * 2);
        for (int z = 0; z < 2048; ++z)
            for (int x = 0; x < 2048; ++x) {
                const auto h = static_cast<std::uint16_t>(20000 + 8000 * std::sin(x * 0.01) * std::cos(z * 0.007));
                const std::size_t at = 2 * static_cast<std::size_t>(z * 2048 + x);
                // Each sample is stored low byte first, row by row. At x = 0 the height is 20000,
                // or 0x4E20, stored as 0x20 and then 0x4E.
                raw[at] = static_cast<std::uint8_t>(h & 0xFF);
                raw[at + 1] = static_cast<std::uint8_t>(h >> 8);
            }
        map.loadFromData(raw.data(), raw.size(), nullptr, 0);
    }
    std::mt19937 random(5);
    // Starts keep 100 cells from the border, but a ray runs 600 across in a direction from the
    // full turn, so some can leave the map on the way.
    std::uniform_real_distribution<float> across(100, 1948), turn(0, 6.2831853f);
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 64; ++i) {
        const float angle = turn(random);
        const Vec3 start(across(random), 29000, across(random));
        // 600 cells across while 4000 sample units down: nearly level.
        rays.push_back({start, Vec3(std::cos(angle) * 600, -4000, std::sin(angle) * 600)});
    }
    std::vector<Vec3> ours(rays.size()), reference(rays.size());
    vhbench::runSideBySide(
        state,
        [&] {
            for (std::size_t i = 0; i < rays.size(); ++i)
                map.intersectRay(rays[i].first, rays[i].first + rays[i].second, rays[i].second, ours[i]);
        },
        [&] {
            for (std::size_t i = 0; i < rays.size(); ++i)
                vhbench::plainCellWalk(map, rays[i].first, rays[i].second, reference[i]);
        });
}
BENCHMARK(BM_NearHorizontalRaysAgainstAPlainCellWalk);

void BM_MeshFileWithLargeBodiesAgainstReadingItsBytes(benchmark::State& state)
{
    // Lower case: the file layer looks names up in lower case.
    static const std::string folder = (std::filesystem::temp_directory_path() / "vh_geometry_bench").string();
    static const std::string name = folder + "/large.sm";
    static bool written = false;
    if (!written) {
        std::filesystem::create_directories(folder);
        vhtest::MeshFileContent content;
        vhtest::RenderBlock block;
        block.name = "body";
        block.word[1] = 64, block.word[2] = 4096, block.word[3] = 65536; // 256 KiB + 128 KiB
        // 4 levels of 68 blocks at 384 KiB each come to 102 MiB of bodies, so it makes a large
        // difference whether they are read or passed over.
        content.lods.assign(4, std::vector<vhtest::RenderBlock>(68, block));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // either side opens it.
        std::ofstream(name, std::ios::binary) << vhtest::writeMeshFile(content);
        written = true;
    }
    // The global pointer set below still points here when the function returns, so the manager is
    // static and stays alive for it.
    static SmartPtr<io::FileManager> files = SmartPtr<io::FileManager>::adopt(new io::FileManager);
    files->setBaseSystem(SmartPtr<io::UnixFileSystem>::adopt(new io::UnixFileSystem).get());
    io::fileManager = files.get();
    ClassManager classes;
    std::vector<char> buffer(1 << 20);
    std::size_t total = 0;
    vhbench::runSideBySide(
        state,
        [&] {
            geom::StandardMeshFile mesh(classes);
            if (mesh.load(name) != geom::StandardMeshFile::Result::Loaded)
                state.SkipWithError("the mesh file did not load");
        },
        [&] {
            FILE* file = std::fopen(name.c_str(), "rb");
            while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file))
                total += got;
            std::fclose(file);
        });
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(name)) / (1 << 20);
}
BENCHMARK(BM_MeshFileWithLargeBodiesAgainstReadingItsBytes);

} // namespace
