// Reads the input as a standard mesh file, with the collision meshes' classes
// registered: the reader must refuse or keep a sound mesh without reading
// outside the data, and the collision levels it kept must answer segments.
#include "GeometryFuzz.h"
#include "geometry/StandardMeshFile.h"
#include "support/CollisionClasses.h"

using namespace kelv::sarn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vhtest::CollisionClasses registry;
    auto stream = fuzzing::inputStream(data, size);
    geom::StandardMeshFile mesh(registry.classes());
    if (mesh.load(stream.get(), "fuzz.sm") != geom::StandardMeshFile::Result::Loaded)
        return 0;
    const Vec3 starts[] = {{0, 10, 0}, {-5, 0.5f, 0.25f}, {3, -2, 7}};
    for (geom::IVectorCollider* level : mesh.getColliders()) {
        if (!level)
            continue;
        for (const Vec3& start : starts) {
            Vec3 normal, point;
            float approach = 0, penetration = 0, distance = 0;
            int material = 0;
            level->getDistanceToGeometry(false, Mat4(), start, start * -2.0f, normal, point, approach, penetration,
                                         distance, &material);
        }
    }
    return 0;
}
