// Reads the input as a standard mesh file through a standard mesh template,
// with the collision meshes' classes registered: the template must refuse it
// or make instances, whose collision levels answer segments at a scale (grid
// levels with and without blended normals) and whose portal mesh answers
// its shapes and first-portal queries.
#include "GeometryFuzz.h"
#include "collision/IGridCollisionMesh.h"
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
    const Vec3 starts[] = {{0, 10, 0}, {-5, 0.5f, 0.25f}, {3, -2, 7}, {1, 1, 1}};
    for (bool blended : {false, true}) {
        for (const auto& collider : box->data().getColliders())
            if (auto* grid = collider ? static_cast<collision::IGridCollisionMesh*>(
                                            collider->queryInterface(collision::IID_IGridCollisionMesh))
                                      : nullptr)
                grid->setUsePhongInterpolation(blended);
        for (unsigned level = 0; level < mesh->getNumCollisionLods(); ++level) {
            mesh->setCollisionLod(level);
            for (const Vec3& start : starts) {
                Vec3 normal, point;
                float approach = 0, penetration = 0, distance = 0;
                int material = 0;
                mesh->getDistanceToGeometry(false, Mat4(), start, start * -2.0f, normal, point, approach,
                                            penetration, distance, &material);
                mesh->getDistanceToGeometry(false, Mat4(), start, Vec3(0, -20, 0), normal, point, approach,
                                            penetration, distance, &material);
            }
        }
    }
    std::vector<Vec3> corners;
    const int portals = mesh->getPortalCount();
    for (int p = 0; p < portals; ++p) {
        mesh->getPortal(static_cast<unsigned>(p), corners);
        if (!corners.empty())
            mesh->getPortalVertex(static_cast<unsigned>(p), static_cast<unsigned>(corners.size() - 1));
    }
    for (const Vec3& start : starts)
        for (bool forward : {true, false}) {
            u32 portal = 0;
            Vec3 normal, point;
            float distance = 0;
            mesh->getFirstPortalIntersection(portal, normal, point, distance, Mat4(), start, start * -3.0f, forward);
        }
    return 0;
}
