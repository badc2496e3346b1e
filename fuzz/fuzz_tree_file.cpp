// Reads the input as a tree file through a tree template, with the collision
// meshes' classes registered: the template must refuse it or make trees,
// which answer segments at their random scale.
#include "GeometryFuzz.h"
#include "geometry/TreeMesh.h"
#include "geometry/TreeMeshTemplate.h"
#include "support/CollisionClasses.h"

using namespace kelv::sarn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vhtest::CollisionClasses registry;
    auto stream = fuzzing::inputStream(data, size);
    auto oak = SmartPtr<geom::TreeMeshTemplate>::adopt(new geom::TreeMeshTemplate(registry.classes()));
    oak->setFile("fuzz");
    if (!oak->load(stream.get()))
        return 0;
    auto tree = SmartPtr<geom::TreeMesh>::adopt(static_cast<geom::TreeMesh*>(oak->createGeometry()));
    tree->setTransformation(Mat4());
    const Vec3 starts[] = {{0, 10, 0}, {-5, 0.5f, 0.25f}, {3, -2, 7}};
    for (const Vec3& start : starts) {
        Vec3 normal, point;
        float approach = 0, penetration = 0, distance = 0;
        int material = 0;
        tree->getDistanceToGeometry(false, Mat4(), start, start * -2.0f, normal, point, approach, penetration,
                                    distance, &material);
    }
    return 0;
}
