#pragma once
// The scratch of a local-map build: the wall buffer with one bit per map
// unit, the pen that draws lines into it, the objects whose ground is
// cleared afterwards, and the debug image of one object's cross-sections.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "ai/core/Brush.h"
#include "ai/pathfinding/LocalMap.h"
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObject;
class IObjectTemplate;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class CellMap;

class LocalMap::MapBuffer {
public:
    MapBuffer(std::uint32_t w, std::uint32_t h) : width(w), height(h) { bits.setSize(w * h); }

    bool inside(long long x, long long z) const
    {
        return x >= 0 && z >= 0 && x < static_cast<long long>(width) && z < static_cast<long long>(height);
    }
    void put(long long x, long long z, bool set)
    {
        if (inside(x, z))
            bits.set(static_cast<std::uint32_t>(z) * width + static_cast<std::uint32_t>(x), set);
    }
    bool get(std::uint32_t x, std::uint32_t z) const { return bits.get(z * width + x); }
    // Stamps the brush centred on (x, z); the part off the buffer is skipped.
    void paintBrush(long long x, long long z, const Brush& brush, bool set);

    std::uint32_t width;
    std::uint32_t height;
    BitBuffer bits;
};

// The plot policy of lines drawn into the wall buffer.
struct MapRenderer {
    LocalMap::MapBuffer* buffer;
    const Brush* brush; // null: single pixels
    bool set;

    void plot(int x, int z)
    {
        if (brush != nullptr)
            buffer->paintBrush(x, z, *brush, set);
        else
            buffer->put(x, z, set);
    }
};

class LocalMap::SamplingObjectBuffer {
public:
    // Clears the pixels of the map that a buffered object covers from above.
    void sampleAndRender(CellMap* map);

    std::list<sarn::world::IObject*> objects;
};

class LocalMap::ConvexObjectRepBuffer {
public:
    struct Entry {
        std::list<sarn::world::IObject*> instances;
        std::vector<sarn::Vec3> points; // the template's local frame
    };
    // Clears the convex ground-plane footprint of every listed instance.
    void calculateAndRender(CellMap* map);

    std::map<const sarn::world::IObjectTemplate*, std::unique_ptr<Entry>> entries;
};

// A square debug image of an object's cross-sections, seen from above.
class ObjectImage {
public:
    // Largest side drawn; larger objects get no image.
    static constexpr std::uint32_t c_maxEdge = 4096;

    // False, with no image, for an object too large to draw.
    bool init(const sarn::Vec3& extent, float originX, float originZ);
    void plot(int x, int z)
    {
        if (x >= 0 && z >= 0 && static_cast<std::uint32_t>(x) < edge && static_cast<std::uint32_t>(z) < edge)
            pixels[std::size_t(z) * edge + std::size_t(x)] = drawValue ? 127 : 0;
    }
    // A line between local points, with the origin taken off.
    void line(const sarn::Vec3& a, const sarn::Vec3& b, bool value);

    std::uint32_t edge = 0;
    float originX = 0.0f;
    float originZ = 0.0f;
    std::vector<std::uint8_t> pixels;
    bool drawValue = true;
    std::uint32_t count = 0;
};

// The brush halved for objects drawn at half size: a bit is set when any of
// the four source bits it covers is.
Brush getScaledBrush(const Brush* brush);
// The object and its descendants, depth first; the members of a
// level-of-detail chain are left out and their children taken in.
void getAllChilds(sarn::world::IObject* object, std::list<sarn::world::IObject*>& out, bool add);

} // namespace kelv::vh::ai
