/*
 * Checks the template of an animated mesh, the instances it creates and a vertex hash table. The
 * fixture starts the geometry module and names one template; a test then either asks that template
 * for geometry or has it create an instance. The mesh file is absent until writeFile puts it in
 * the temporary folder, so a test can compare requests before and after it appears. The hash table
 * test stands apart and needs no fixture.
 */
#include "geometry/AnimatedMesh.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry/AnimatedMeshTemplate.h"
#include "geometry/GeometryBaseModule.h"
#include "geometry/VertexHashTable.h"
#include "support/BoxMesh.h"
#include "support/CollisionClasses.h"
#include "support/DebugRecorder.h"
#include "support/FakeSkeletonView.h"
#include "support/MeshFileWriter.h"
#include "support/TempFileManager.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::AnimatedMesh;
using geom::AnimatedMeshTemplate;

class AnimatedMeshTest : public ::testing::Test {
protected:
    AnimatedMeshTest()
    {
        module->init();
        mesh->init("fixture/soldier");
    }
    ~AnimatedMeshTest() override { module->close(); }

    // The path is the fixture's mesh name between "standardmesh/" and ".sm", so the two must
    // change together. Collision slot 0 is left empty and slot 1 holds a box, which is why the
    // template later shows a null collider before a real one.
    bool writeFile()
    {
        const float lo[3] = {-1, 0, -1}, hi[3] = {1, 2, 1};
        MeshFileContent content;
        std::copy_n(lo, 3, content.boxMin);
        std::copy_n(hi, 3, content.boxMax);
        content.collision = {std::nullopt,
                             CollisionEntry{geom::CID_SimpleCollisionMesh, writeSimpleMeshBlock(boxMeshBlock(lo, hi))}};
        // The file does hold one LOD, so a LOD count of 0 on the template shows that the request
        // skipped it.
        content.lods.resize(1);
        return files.folder().write("standardmesh/fixture/soldier.sm", writeMeshFile(content));
    }

    // Members are built in this order before the constructor body runs and destroyed in reverse
    // after the destructor body. The registry must therefore stay above the template that takes
    // its classes, and the module is closed while the template still exists.
    DebugRecorder debug;
    SmartPtr<geom::GeometryBaseModule> module = SmartPtr<geom::GeometryBaseModule>::adopt(new geom::GeometryBaseModule);
    TempFileManager files;
    CollisionClasses registry;
    SmartPtr<AnimatedMeshTemplate> mesh =
        SmartPtr<AnimatedMeshTemplate>::adopt(new AnimatedMeshTemplate(registry.classes()));
};

TEST_F(AnimatedMeshTest, TemplateReadsCollisionOnEveryRequestAndMakesNoInstance)
{
    EXPECT_EQ(mesh->queryInterface(geom::IID_IStandardMeshTemplate), mesh->queryInterface(geom::IID_IGeometryTemplate));
    EXPECT_EQ(mesh->queryInterface(geom::IID_IAnimatedMeshTemplate),
              static_cast<geom::IAnimatedMeshTemplate*>(mesh.get()));
    mesh->setSkin("soldier_skin");
    EXPECT_EQ(mesh->getSkin(), "soldier_skin");

    EXPECT_EQ(mesh->createGeometry(), nullptr);
    EXPECT_TRUE(mesh->data().getColliders().empty());
    // The file that appears later is read by the next request.
    ASSERT_TRUE(writeFile());
    EXPECT_EQ(mesh->createGeometry(), nullptr);
    EXPECT_EQ(mesh->createGeometry(), nullptr);
    // Two requests have read the file by now; a count of 4 would mean that colliders pile up
    // instead of being replaced.
    ASSERT_EQ(mesh->data().getColliders().size(), 2u);
    EXPECT_EQ(mesh->data().getColliders()[0].get(), nullptr);
    EXPECT_NE(mesh->data().getColliders()[1].get(), nullptr);
    EXPECT_EQ(mesh->data().getLodCount(), 0u);
    EXPECT_FALSE(mesh->isBuilt());
    std::vector<Vec3> positions;
    EXPECT_FALSE(mesh->getVertexData(positions));
    EXPECT_TRUE(positions.empty());
    // This also covers the first request, made while the file was missing.
    EXPECT_TRUE(debug.texts(c_DTWarning).empty());
}

TEST_F(AnimatedMeshTest, InstanceComesFromItsPoolAndStaysOutOfPortalsAndLightSampling)
{
    ASSERT_NE(AnimatedMesh::memoryPool(), nullptr);
    auto instance = SmartPtr<AnimatedMesh>::adopt(mesh->createInstance());
    EXPECT_NE(instance->queryInterface(geom::IID_IAnimatedMesh), nullptr);
    EXPECT_NE(instance->queryInterface(geom::IID_IStandardMesh), nullptr);
    EXPECT_NE(instance->queryInterface(geom::IID_IVectorCollider), nullptr);
    for (u32 refused : {geom::IID_IPortalMesh, geom::IID_IPortalCollider, geom::IID_ILightSampleable2})
        EXPECT_EQ(instance->queryInterface(refused), nullptr) << refused;
    EXPECT_EQ(instance->getTemplate(), static_cast<geom::IGeometryTemplate*>(mesh.get()));
}

TEST_F(AnimatedMeshTest, SkeletonOfAnotherBoneCountIsRefused)
{
    auto skeleton = [](int bones) {
        FakeSkeletonView view;
        for (int i = 0; i < bones; ++i)
            view.addBone(i - 1, 0, float(i), 0);
        return view;
    };
    // The instance hands back the address it was given, so the views are declared first and
    // outlive it.
    FakeSkeletonView first = skeleton(22), other = skeleton(22), smaller = skeleton(20);
    auto instance = SmartPtr<AnimatedMesh>::adopt(mesh->createInstance());
    instance->setSkeleton(nullptr);
    EXPECT_EQ(instance->getSkeleton(), nullptr);
    instance->setSkeleton(&first);
    // Null does not clear a skeleton once one is set.
    instance->setSkeleton(nullptr);
    EXPECT_EQ(instance->getSkeleton(), &first);
    instance->setSkeleton(&smaller);
    EXPECT_EQ(instance->getSkeleton(), &first);
    instance->setSkeleton(&other);
    EXPECT_EQ(instance->getSkeleton(), &other);
}

TEST(VertexHashTableTest, FindsTheFirstStoredVertexNearerThanTheToleranceInNeighbouringBuckets)
{
    geom::VertexHashTable table;
    table.add(7, Vec3(0.05f, 0, 0));
    table.add(8, Vec3(-0.1f, 0, 0)); // bucket 4095
    table.add(9, Vec3(0.1f, 0, 0));  // bucket 1
    table.add(10, Vec3(0, 0, 0.1f)); // bucket 1, after 9
    EXPECT_EQ(geom::VertexHashTable::bucketOf(Vec3(-0.1f, 0, 0)), 4095u);

    struct Case {
        Vec3 at;
        float tolerance;
        int index;
    };
    // The first query has both 7 (0.01 away) and 9 (0.04 away) within 0.1 and expects 7, which was
    // stored first. With a tolerance of 0.001 even 7 is too far, giving -1. A NaN position must
    // also end in -1.
    const Case cases[] = {
        {Vec3(0.06f, 0, 0), 0.1f, 7},     {Vec3(0.06f, 0, 0), 0.001f, -1}, {Vec3(-0.09f, 0, 0), 0.02f, 8},
        {Vec3(0.09f, 0, 0), 0.02f, 9},    {Vec3(0, 0, 0.11f), 0.02f, 10},  {Vec3(5, 5, 5), 1.0f, -1},
        {Vec3(NAN, 0, 0), 1.0f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.findIndex(c.at, c.tolerance), c.index) << c.at.x << "," << c.at.z << " " << c.tolerance;
}

} // namespace
} // namespace vhtest
