/*
 * Ties every vertex type to a numeric format code at compile time, so code that is generic over
 * the type can read the code from the type itself, without an object. The first struct also
 * carries vertex data, while the others are empty tags whose sole content is the constant. Being
 * static, the constant takes no room in a vertex, so an array of the first struct holds nothing
 * but its positions, normals and coordinates.
 */
#pragma once
// The renderer's vertex layouts, each with its format code. The server only
// fills Vertex1SetTex2D, for render data of simple shapes that it discards.
#include "base/BaseIds.h"
#include "base/math/BaseVector3.h"

namespace kelv::sarn::geom {

struct Vertex1SetTex2D {
    static constexpr u32 format = 0x411;
    Vec3 position;
    Vec3 normal;
    float u = 0.0f;
    float v = 0.0f;
};

struct Vertex2SetTex2D { static constexpr u32 format = 0x2411; };
struct Vertex4SetTex2D { static constexpr u32 format = 0x92411; };
struct VertexDif1SetTex2D { static constexpr u32 format = 0x441; };
struct VertexDif1SetTex3D { static constexpr u32 format = 0x841; };
struct VertexDif2SetTex2D { static constexpr u32 format = 0x2441; };
struct Vertex2Color2SetTex2D { static constexpr u32 format = 0x2541; };
struct VertexDif4SetTex2D { static constexpr u32 format = 0x92441; };
struct VertexDifNormal2SetTex2D { static constexpr u32 format = 0x2451; };
struct ScreenVertex1SetTex2D { static constexpr u32 format = 0x404; };
struct ScreenVertex2SetTex2D { static constexpr u32 format = 0x2404; };
struct ScreenVertexDif1 { static constexpr u32 format = 0x44; };
struct ScreenVertexDif1SetTex2D { static constexpr u32 format = 0x444; };
struct ScreenVertexDif2SetTex2D { static constexpr u32 format = 0x2444; };
struct Vertex3Weights1SetTex2D { static constexpr u32 format = 0x800451; };
struct VertexDif1SetTex2D1SetTex3D { static constexpr u32 format = 0x4441; };

} // namespace kelv::sarn::geom
