// Reads the input as a standard mesh file through a standard mesh template,
// with the collision meshes' classes registered: the template must refuse it
// or make instances, whose collision levels answer segments at a scale.
#include "GeometryFuzz.h"
#include "geometry/StandardMesh.h"
#include "geometry/StandardMeshTemplate.h"
#include "support/CollisionClasses.h"

using namespace kelv::sarn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vhtest::CollisionClasses registry;
    geom::StandardMesh::initMemory();
    auto stream = fuzzing::inputStream(data, size);
    auto box = SmartPtr<geom::StandardMeshTemplate>::adopt(new geom::StandardMeshTemplate(registry.classes()));
    box->init("fuzz");
    if (!box->load(stream.get()))
        return 0;
    auto mesh = SmartPtr<geom::StandardMesh>::adopt(static_cast<geom::StandardMesh*>(box->createGeometry()));
    mesh->setScale(Vec3(2, 1, 0.5f));
    mesh->getPortalCount();
    const Vec3 starts[] = {{0, 10, 0}, {-5, 0.5f, 0.25f}, {3, -2, 7}};
    for (unsigned level = 0; level < mesh->getNumCollisionLods(); ++level) {
        mesh->setCollisionLod(level);
        for (const Vec3& start : starts) {
            Vec3 normal, point;
            float approach = 0, penetration = 0, distance = 0;
            int material = 0;
            mesh->getDistanceToGeometry(false, Mat4(), start, start * -2.0f, normal, point, approach, penetration,
                                        distance, &material);
        }
    }
    return 0;
}
