/*
 * Checks segment queries against a skeleton, where listed bones act as capsules, and the small
 * vertex cloud the mesh carries. The fixture registers the module, creates a template by class
 * name, makes a mesh from it and builds a three-bone skeleton. A test then lists collision bones
 * on that skeleton, attaches it with setSkeleton and sends segments through getDistanceToGeometry.
 * The mesh remembers its latest hit, which getLatestCollision returns until another hit replaces
 * it.
 */
#include "geometry/SkeletonCollisionMesh.h"

#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "geometry/GeometryBaseModule.h"
#include "geometry/GeometryTemplateManager.h"
#include "geometry/SkeletonCollisionMeshTemplate.h"
#include "support/CollisionClasses.h"
#include "support/FakeSkeletonView.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::SkeletonCollisionMesh;

class SkeletonCollisionMeshTest : public ::testing::Test {
protected:
    SkeletonCollisionMeshTest()
    {
        // The manager finds the template's class by name in this registry, so registration has to
        // come before createTemplate.
        registry.classes().registerModule(module.get());
        module->init();
        auto* t = manager.createTemplate("SkeletonCollisionMesh", "soldier/hit");
        meshTemplate = static_cast<geom::SkeletonCollisionMeshTemplate*>(t);
        // The result is cast first to the mesh's interface and then to the class itself. The
        // reference it carries passes to the smart pointer.
        mesh = SmartPtr<SkeletonCollisionMesh>::adopt(static_cast<SkeletonCollisionMesh*>(
            static_cast<geom::ISkeletonCollisionMesh*>(meshTemplate->createGeometry())));
        // root, spine straight above it, head above the spine.
        const int root = skeleton.addBone(-1, 0, 0, 0);
        spine = skeleton.addBone(root, 0, 1, 0);
        head = skeleton.addBone(spine, 0, 2, 0);
    }
    ~SkeletonCollisionMeshTest() override
    {
        // The mesh goes first, while its template still exists. Then the templates are deleted,
        // which leaves meshTemplate dangling, and the module is closed last.
        mesh.reset();
        manager.deleteAll();
        module->close();
    }

    // A query along the segment from + direction with the identity placement.
    bool query(const Vec3& from, const Vec3& direction, int* material = nullptr)
    {
        float unused = 7.0f, depth = 0.0f, hitDepth = 0.0f;
        return mesh->getDistanceToGeometry(false, Mat4(), from, direction, normal, position, unused, depth, hitDepth,
                                           material);
    }
    int latestBone() const
    {
        // -2 is neither a bone nor the -1 that stands for no hit, so an output left unwritten
        // would show.
        int bone = -2;
        mesh->getLatestCollision(bone);
        return bone;
    }

    SmartPtr<geom::GeometryBaseModule> module = SmartPtr<geom::GeometryBaseModule>::adopt(new geom::GeometryBaseModule);
    CollisionClasses registry;
    // Declared after the registry because it is constructed from the registry's classes.
    geom::GeometryTemplateManager manager{registry.classes()};
    geom::SkeletonCollisionMeshTemplate* meshTemplate = nullptr;
    SmartPtr<SkeletonCollisionMesh> mesh;
    FakeSkeletonView skeleton;
    int spine = 0, head = 0;
    // The nines let a test see that a miss wrote nothing.
    Vec3 normal{9, 9, 9}, position{9, 9, 9};
};

TEST_F(SkeletonCollisionMeshTest, TemplateHoldsTheSeventeenVertexCloud)
{
    ASSERT_NE(meshTemplate, nullptr);
    EXPECT_EQ(meshTemplate->getClassID(), geom::CID_SkeletonCollisionMeshTemplate);
    EXPECT_EQ(mesh->getVertexCount(), 17u);
    EXPECT_EQ(mesh->getFaceCount(), 0u);
    EXPECT_EQ(mesh->getVertices()[16].material, 41);
    const LocalBoundingBox& box = mesh->getBoundingBox();
    EXPECT_EQ(box.m_min, Vec3(-0.4f, -1.0f, -0.4f));
    EXPECT_EQ(box.m_max, Vec3(0.4f, 0.8f, 0.4f));
    // Less than the distance to the box's corner, which is the root of 0.16 + 1 + 0.16, about
    // 1.15. The radius is therefore not taken from that corner.
    EXPECT_FLOAT_EQ(mesh->getRadius(), 1.0f);
    IBase* base = mesh->queryInterface(IID_IBase);
    EXPECT_EQ(mesh->queryInterface(geom::IID_ISkeletonCollisionMesh), base);
    EXPECT_EQ(mesh->queryInterface(world::IID_IGeometry), base);
    // Compared with null alone, since these interfaces may sit at another address within the
    // object than the base does.
    EXPECT_NE(mesh->queryInterface(geom::IID_IVectorCollider), nullptr);
    EXPECT_NE(mesh->queryInterface(world::IID_ICollisionMesh), nullptr);
    EXPECT_EQ(mesh->queryInterface(geom::IID_IStandardMesh), nullptr);
}

TEST_F(SkeletonCollisionMeshTest, NoSkeletonNoHit)
{
    // The segment below passes through the middle of this capsule. It misses because setSkeleton
    // has not been called.
    skeleton.addCollisionBone(spine, 1.0f, 0.0f, 5);
    EXPECT_FALSE(query(Vec3(-1, 0.5f, 0), Vec3(2, 0, 0)));
    EXPECT_EQ(latestBone(), -1);
    EXPECT_EQ(position, Vec3(9, 9, 9));
}

TEST_F(SkeletonCollisionMeshTest, FirstListedBoneWithinItsSquaredRadiusIsHit)
{
    // 0.25 is a capsule of radius 0.5; the head's capsule is moved half its
    // length away from the spine, to run from y 1.5 to 2.5.
    skeleton.addCollisionBone(spine, 0.25f, 0.0f, 5);
    skeleton.addCollisionBone(head, 0.25f, 0.5f, 9);
    mesh->setSkeleton(&skeleton);
    const struct {
        const char* what;
        Vec3 from;
        Vec3 direction;
        // Bones count from 0 in the order they were added, so 1 is the spine and 2 the head. The
        // radius itself is outside: 0.5 squared equals 0.25 and misses, while 0.49 squared is
        // 0.2401 and hits. At (0.3, 2.4) the unmoved head capsule, ending at y 2, would miss as
        // well, since 0.09 + 0.16 = 0.25; the moved one hits.
        int bone; // -1: a miss
    } cases[] = {
        {"exactly at the radius", Vec3(0.5f, 0.5f, -1), Vec3(0, 0, 2), -1},
        {"just inside the spine", Vec3(0.49f, 0.5f, -1), Vec3(0, 0, 2), 1},
        {"through both, spine listed first", Vec3(0.1f, -1, 0), Vec3(0, 5, 0), 1},
        {"above the head's bone, inside its moved capsule", Vec3(0.3f, 2.4f, -1), Vec3(0, 0, 2), 2},
        {"past the moved capsule's end", Vec3(0, 3.1f, -1), Vec3(0, 0, 2), -1},
        {"segment ends short of the capsule", Vec3(3, 0.5f, 0), Vec3(-2, 0, 0), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int material = -1;
        EXPECT_EQ(query(c.from, c.direction, &material), c.bone >= 0);
        if (c.bone >= 0) {
            EXPECT_EQ(latestBone(), c.bone);
            EXPECT_EQ(material, c.bone == spine ? 5 : 9);
        }
    }
}

TEST_F(SkeletonCollisionMeshTest, HitIsReportedInWorldSpaceWithTheBonesAxisAsNormal)
{
    skeleton.addCollisionBone(spine, 0.04f, 0.0f, 3);
    // The spine's x axis points along z in the skeleton's frame.
    skeleton.bone(spine).absolute.setRow(0, Vec3(0, 0, 1));
    mesh->setSkeleton(&skeleton);
    // A quarter turn about y (x goes to -z), then 10 along x.
    Mat4 placement;
    placement.setRow(0, Vec3(0, 0, -1));
    placement.setRow(2, Vec3(1, 0, 0));
    placement.setTranslation(Vec3(10, 0, 0));
    const Vec3 from(9, 0.5f, 0), direction(2, 0, 0);
    float unused = 7.0f, depth = 0.0f, hitDepth = 0.0f;
    int material = 0;
    ASSERT_TRUE(mesh->getDistanceToGeometry(false, placement, from, direction, normal, position, unused, depth,
                                            hitDepth, &material));
    // This is the spine bone's own position, (0, 1, 0), after the placement. It is not the place
    // where the segment crosses the bone, which lies at y 0.5.
    EXPECT_EQ(position, Vec3(10, 1, 0));
    // The bone's x axis as the skeleton holds it. The placement's turn, which takes z to x, is not
    // applied to it.
    EXPECT_EQ(normal, Vec3(0, 0, 1));
    EXPECT_EQ(unused, 7.0f);
    EXPECT_FLOAT_EQ(depth, -0.1f);
    EXPECT_FLOAT_EQ(hitDepth, -0.1f);
    EXPECT_EQ(material, 3);
    int bone = -1;
    // The return value is the direction of the segment that hit, as the caller passed it.
    EXPECT_EQ(mesh->getLatestCollision(bone), direction);
    EXPECT_EQ(bone, spine);

    // Away from the placed skeleton: a miss keeps the latest hit.
    EXPECT_FALSE(mesh->getDistanceToGeometry(false, placement, Vec3(0, 0.5f, 0), direction, normal, position, unused,
                                             depth, hitDepth, &material));
    EXPECT_EQ(latestBone(), spine);
}

TEST_F(SkeletonCollisionMeshTest, CloudMovesInStepsFromTheTemplatesPositions)
{
    const Vec3 first = mesh->getVertices()[0].position;
    mesh->setCollisionOffset(Vec3(0.3f, 0, 0)); // 0.09: too small a change
    EXPECT_EQ(mesh->getVertices()[0].position, first);
    // The squared change is 0.16 and is accepted, so the threshold lies between 0.09 and 0.16.
    mesh->setCollisionOffset(Vec3(0.4f, 0, 0));
    EXPECT_EQ(mesh->getVertices()[0].position, first + Vec3(0.4f, 0, 0));
    // Measured from the template's positions: the earlier 0.4 along x is gone, not added to.
    mesh->setCollisionOffset(Vec3(0, 0.4f, 0));
    EXPECT_EQ(mesh->getVertices()[0].position, first + Vec3(0, 0.4f, 0));
    // The template's cloud and box stay where they were.
    EXPECT_EQ(meshTemplate->getVertices()[0].position, first);
}

} // namespace
} // namespace vhtest
