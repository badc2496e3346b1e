/*
 * Asks the collision module for its class list and creates the three mesh classes straight from
 * their registration entries, with no registry or mesh file involved. Each object is then queried
 * for the interfaces it has to answer and for those it has to refuse, and the reference count is
 * watched through the answered views. The case table is matched to the class list by position, so
 * the order in which the module lists its classes is part of what is checked.
 */
#include "collision/CollisionModule.h"

#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "collision/IGridCollisionMesh.h"
#include "geometry/GeometryIds.h"
#include "io/IStreamPersist.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;

TEST(CollisionModule, MakesItsThreeMeshesByClassAloneAndAnswersTheirInterfaces)
{
    auto module = SmartPtr<collision::CollisionModule>::adopt(new collision::CollisionModule);
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    // The loop below indexes entries 0 to 2, so a different count has to end the test here.
    ASSERT_EQ(classes.size(), 3u);
    const u32 vector = geom::IID_IVectorCollider, grid = collision::IID_IGridCollisionMesh,
              mesh = world::IID_ICollisionMesh, portal = geom::IID_IPortalMesh, collider = geom::IID_IPortalCollider,
              persist = IID_IPersist, stream = io::IID_IStreamPersist;
    struct Case {
        u32 classId;
        const char* name;
        std::vector<u32> answered, refused;
    };
    const Case cases[] = {
        {geom::CID_SimpleCollisionMesh, "kelv.sarn.geom.CollisionMesh.Simple", {IID_IBase, vector, mesh, persist, stream},
         {grid, portal, collider}},
        {geom::CID_GridCollisionMesh, "kelv.sarn.geom.CollisionMesh.Grid", {IID_IBase, vector, grid, stream},
         {mesh, persist, portal, collider}},
        {geom::CID_PortalMesh, "kelv.sarn.geom.PortalMesh.standard", {IID_IBase, portal, collider, persist, stream},
         {vector, grid, mesh}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(classes[i].classId, c.classId) << c.name;
        EXPECT_EQ(classes[i].name, c.name);
        auto outer = SmartPtr<IBase>::adopt(classes[i].create(IID_IBase, nullptr));
        ASSERT_NE(outer, nullptr) << c.name;
        // No aggregation, and nothing made for an interface it lacks.
        EXPECT_EQ(classes[i].create(IID_IBase, outer.get()), nullptr) << c.name;
        EXPECT_EQ(classes[i].create(c.refused.front(), nullptr), nullptr) << c.name;
        for (u32 iid : c.answered) {
            IBase* view = outer->queryInterface(iid);
            ASSERT_NE(view, nullptr) << c.name << " " << iid;
            // The view adds no reference: one more and one less leave the count at 1.
            EXPECT_EQ(view->addRef(), 2u) << c.name << " " << iid;
            EXPECT_EQ(view->release(), 1u) << c.name << " " << iid;
        }
        for (u32 iid : c.refused)
            EXPECT_EQ(outer->queryInterface(iid), nullptr) << c.name << " " << iid;
        // The class id is read through the stream view because the grid class refuses IID_IPersist
        // itself; this is the query that works for all three rows.
        EXPECT_EQ(static_cast<IPersist*>(outer->queryInterface(stream))->getClassID(), c.classId) << c.name;
    }
}

} // namespace
} // namespace vhtest
