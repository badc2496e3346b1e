// Reads the input as a stored collision BSP over as many vertices as its
// first byte says: a tree that loads must answer queries and save back to
// what loads alike.
#include "GeometryFuzz.h"
#include "geometry/Bsp.h"

using namespace kelv::sarn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    auto stream = fuzzing::inputStream(data + 1, size - 1);
    geom::Bsp tree;
    if (!tree.load(stream.get(), data[0]))
        return 0;
    std::vector<const geom::Bsp::Face*> faces;
    const Vec3 ends[] = {{0, 10, 0}, {0, -10, 0}, {-3, 1, 4}, {7, -2, -1}};
    for (const Vec3& from : ends)
        for (const Vec3& to : ends)
            tree.getCollidingFaces(faces, from, to);
    auto saved = fuzzing::inputStream(nullptr, 0);
    if (!tree.save(saved.get()))
        __builtin_trap();
    saved->seek(io::SOBegin, 0);
    geom::Bsp again;
    if (!again.load(saved.get(), data[0]) || again.getFaceCount() != tree.getFaceCount())
        __builtin_trap();
    return 0;
}
