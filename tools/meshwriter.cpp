// Writes the demo mod's standard meshes from code: a unit box for the crates,
// the buggy's hull box and wheel, the soldier's body, and a cover wall with
// a loophole through each face. Each file has one collision mesh whose faces
// all sit in the root leaf of its tree.
// Usage: vh_meshwriter <folder>   (the folder of the mod's "standardmesh" archive)
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "WriteFile.h"
#include "support/MeshFileWriter.h"

namespace {

using Point = std::array<float, 3>;

constexpr float c_pi = 3.14159265f;
// The class id of a simple collision mesh in a mesh file.
constexpr std::uint32_t c_simpleCollisionMesh = 0xeb97c2fau;
// The class id of a portal mesh in a mesh file.
constexpr std::uint32_t c_portalMesh = 0x99c3c2fcu;

Point sub(const Point& a, const Point& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Point cross(const Point& a, const Point& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float dot(const Point& a, const Point& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// A convex solid from its corners and its sides (corner indices in any order
// around each side). Sides are split into fans and wound counter-clockwise
// seen from outside, the outward unit normal stored with each triangle.
std::string convexMeshFile(const std::vector<Point>& corners, const std::vector<std::vector<std::uint16_t>>& sides,
                           const std::vector<std::vector<Point>>& portals = {})
{
    Point centre{0, 0, 0}, lo = corners.front(), hi = corners.front();
    for (const Point& p : corners)
        for (std::size_t k = 0; k < 3; ++k) {
            centre[k] += p[k] / static_cast<float>(corners.size());
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    std::vector<vhtest::MeshVertex> vertices;
    for (const Point& p : corners)
        vertices.push_back({p[0], p[1], p[2], 0});
    std::vector<vhtest::MeshTriangle> faces;
    std::vector<std::vector<float>> normals;
    for (const std::vector<std::uint16_t>& side : sides)
        for (std::size_t i = 1; i + 1 < side.size(); ++i) {
            std::uint16_t a = side[0], b = side[i], c = side[i + 1];
            Point n = cross(sub(corners[b], corners[a]), sub(corners[c], corners[b]));
            if (dot(n, sub(corners[a], centre)) < 0) {
                std::swap(b, c);
                n = {-n[0], -n[1], -n[2]};
            }
            const float length = std::sqrt(dot(n, n));
            faces.push_back({a, b, c, 0});
            normals.push_back({n[0] / length, n[1] / length, n[2] / length});
        }
    vhtest::MeshFileContent content;
    for (std::size_t k = 0; k < 3; ++k) {
        content.boxMin[k] = lo[k];
        content.boxMax[k] = hi[k];
    }
    content.collision = {vhtest::CollisionEntry{
        c_simpleCollisionMesh, vhtest::writeSimpleMeshBlock(vhtest::oneLeafMesh(vertices, faces, normals))}};
    if (!portals.empty()) {
        vhtest::PortalBlock block;
        block.portals = portals;
        block.tree = vhtest::portalFanTree(portals);
        content.portal = vhtest::CollisionEntry{c_portalMesh, vhtest::writePortalBlock(block)};
    }
    return vhtest::writeMeshFile(content);
}

// An axis-aligned box of the given half sizes about the origin.
std::string box(float hx, float hy, float hz, const std::vector<std::vector<Point>>& portals = {})
{
    std::vector<Point> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back({(i & 1) ? hx : -hx, (i & 2) ? hy : -hy, (i & 4) ? hz : -hz});
    return convexMeshFile(corners, {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}},
                          portals);
}

// The soldier's body: a box standing on its four foot corners, which come
// first, since a soldier meets the ground with its first vertices only. The
// origin stands hy over the feet.
std::string body(float hx, float hy, float hz)
{
    std::vector<Point> corners;
    for (float y : {-hy, hy})
        for (const auto& [x, z] : {std::pair{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}})
            corners.push_back({x, y, z});
    return convexMeshFile(corners, {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}});
}

// A wall of the given half sizes about the origin, long in x and thin in z,
// with a loophole through each face: the one on the +z face left of the
// middle, the one on the -z face right of it. A portal's corners are ordered
// so that (c2 - c0) x (c1 - c0), the normal its cover data take, points out
// of its face.
std::string coverWall(float hx, float hy, float hz)
{
    const float low = 0.2f * hy, high = 0.7f * hy, inner = 0.25f * hx, outer = 0.65f * hx;
    const std::vector<std::vector<Point>> portals = {
        {{-outer, low, hz}, {-outer, high, hz}, {-inner, high, hz}, {-inner, low, hz}},
        {{inner, low, -hz}, {outer, low, -hz}, {outer, high, -hz}, {inner, high, -hz}},
    };
    return box(hx, hy, hz, portals);
}

// A wheel: a prism of the given number of sides about the x axis.
std::string wheel(float radius, float halfWidth, int sides)
{
    std::vector<Point> corners;
    for (float x : {-halfWidth, halfWidth})
        for (int i = 0; i < sides; ++i) {
            const float angle = 2 * c_pi * static_cast<float>(i) / static_cast<float>(sides);
            corners.push_back({x, radius * std::cos(angle), radius * std::sin(angle)});
        }
    std::vector<std::vector<std::uint16_t>> faces(2);
    const auto n = static_cast<std::uint16_t>(sides);
    for (std::uint16_t i = 0; i < n; ++i) {
        faces[0].push_back(i);
        faces[1].push_back(static_cast<std::uint16_t>(n + i));
        const auto next = static_cast<std::uint16_t>((i + 1) % n);
        faces.push_back({i, next, static_cast<std::uint16_t>(n + next), static_cast<std::uint16_t>(n + i)});
    }
    return convexMeshFile(corners, faces);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vh_meshwriter <folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const bool written = vhtools::writeFile("vh_meshwriter", folder / "crate.sm", box(0.5f, 0.5f, 0.5f)) &&
                         vhtools::writeFile("vh_meshwriter", folder / "buggy_hull.sm", box(0.8f, 0.3f, 1.6f)) &&
                         vhtools::writeFile("vh_meshwriter", folder / "buggy_wheel.sm", wheel(0.35f, 0.15f, 12)) &&
                         vhtools::writeFile("vh_meshwriter", folder / "soldier.sm", body(0.3f, 0.9f, 0.3f)) &&
                         vhtools::writeFile("vh_meshwriter", folder / "cover_wall.sm", coverWall(3.0f, 0.8f, 0.25f));
    return written ? 0 : 1;
}
