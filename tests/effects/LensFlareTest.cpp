// Lens flares: a template made by its type name has no flares, so its
// objects stay plain and it saves nothing; a template whose flares are built
// gives its objects a geometry and puts them in the lens-flare database.
#include <gtest/gtest.h>

#include "effects/Flare.h"
#include "effects/LensFlare.h"
#include "effects/LensFlareDB.h"
#include "effects/LensFlareGeom.h"
#include "effects/LensFlareTemplate.h"
#include "effects/ObjTemplFxModule.h"
#include "world/WorldFixture.h"

namespace vhtest::effects {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

// Checks lens flare templates, the objects they create and gLensFlareDB, the global list of those
// objects. The constructor makes the LensFlare type name known, create() then asks the template
// manager for a template, and place() makes an initialised object from it. Flares have to be set
// up with the counts and initLensFlares() before place(), because an object placed from a template
// without flares gets no geometry. The database is global and not part of the fixture, so each
// test destroys the objects it placed.
class LensFlareTest : public vhtest::world::WorldTest {
protected:
    LensFlareTest()
    {
        // A function-local static runs its lambda only on the first construction, so the classes
        // are registered once per process although a fixture is built for each test. The type name
        // below is registered by every fixture.
        static const bool once = [] {
            auto module = SmartPtr<ObjTemplFxModule>::adopt(new ObjTemplFxModule);
            std::vector<ClassRegInfo> classes;
            module->getClassList(classes);
            for (const ClassRegInfo& info : classes)
                classManager.registerClass(info);
            return true;
        }();
        (void)once;
        m_templates->registerTemplateClass(CID_LensFlareTemplate, "LensFlare");
    }

    LensFlareTemplate* create(const std::string& name)
    {
        IObjectTemplate* t = m_templates->createTemplate("LensFlare", name);
        // A failed creation is passed on as null instead of being queried, so a test can assert on
        // the result.
        return t ? static_cast<LensFlareTemplate*>(const_cast<IObjectTemplate*>(
                       t->queryImplementation(CID_LensFlareTemplate)))
                 : nullptr;
    }

    LensFlare* place(LensFlareTemplate* t)
    {
        // The cast is unchecked and holds because t is a lens flare template. The caller gets a
        // bare pointer and ends the object with immediateDestroy().
        auto* object = static_cast<LensFlare*>(t->createObject());
        object->init();
        return object;
    }
};

TEST_F(LensFlareTest, AScriptMadeTemplateHasNoFlaresAndItsObjectsStayPlain)
{
    LensFlareTemplate* t = create("glare");
    ASSERT_NE(t, nullptr);
    for (u32 id : {CID_LensFlareTemplate, CID_SimpleObjectTemplate, CID_ObjectTemplate})
        EXPECT_EQ(t->queryImplementation(id), t) << id;
    EXPECT_EQ(t->queryImplementation(CID_LightTemplate), nullptr);
    EXPECT_TRUE(t->getFlares().empty());
    EXPECT_EQ(t->getFlareScaleDistance(), 15.0f);
    EXPECT_EQ(t->getOn(), 1);
    EXPECT_EQ(scriptOf(t), "");
    EXPECT_FALSE(t->makeScript(nullptr));

    LensFlare* object = place(t);
    EXPECT_EQ(object->getGeometry(), nullptr);
    // The same bit is expected to be set in the next test, where the object does have a geometry.
    EXPECT_EQ(object->m_flags & 0x1000u, 0u);
    EXPECT_EQ(gLensFlareDB.getCount(), 0);
    object->immediateDestroy();
    // Destroying an object that was never entered must not take the count below 0.
    EXPECT_EQ(gLensFlareDB.getCount(), 0);
    EXPECT_TRUE(gLensFlareDB.getObjects().empty());
}

TEST_F(LensFlareTest, BuiltFlaresAreClaimedByEachObjectAndTheSunIsKnown)
{
    LensFlareTemplate* t = create("lamp");
    t->setLensFlareCount(2);
    // The first count stands. 2 flares and 1 corona give the 3 entries expected below, where a
    // count of 5 would have given 6.
    t->setLensFlareCount(5);
    t->setCoronaCount(1);
    t->initLensFlares();
    ASSERT_EQ(t->getFlares().size(), 3u);
    EXPECT_EQ(t->getTotalCount(), 3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t->getFlares()[i]->m_name, "flare" + std::to_string(i));
        // Coronas follow the flares in the shared list, so with 2 flares the only corona is entry
        // 2.
        EXPECT_EQ(t->getFlares()[i]->isCorona(), i == 2) << i;
    }
    // Each kind's setters address their own flares; an index past them is ignored.
    t->setFlareRot(5.0f, 1);
    t->setFlareRot(6.0f, 2);
    t->setCoronaRot(7.0f, 0);
    t->setCoronaRot(8.0f, 1);
    // Entry 0 was not addressed and keeps its 1. Corona index 0 is entry 2 of the list, which is
    // why that entry reads 7.
    EXPECT_EQ(t->getFlares()[0]->m_rotation, 1.0f);
    EXPECT_EQ(t->getFlares()[1]->m_rotation, 5.0f);
    EXPECT_EQ(t->getFlares()[2]->m_rotation, 7.0f);

    LensFlare* lamp = place(t);
    LensFlare* sun = place(t);
    ASSERT_NE(lamp->getGeometry(), nullptr);
    EXPECT_EQ(lamp->m_flags & 0x1000u, 0x1000u);
    EXPECT_EQ(lamp->getFlares().size(), 3u);
    // Four vertices for each of the 3 flares.
    EXPECT_EQ(lamp->getGeometry()->getVertices().size(), 12u);
    // The template's flares name a single owner, and the object placed last takes them over from
    // the one before.
    EXPECT_EQ(t->getFlares()[2]->m_owner, sun);
    EXPECT_EQ(gLensFlareDB.getCount(), 2);
    EXPECT_EQ(gLensFlareDB.getSunGeom(), nullptr);

    sun->setName("Sun");
    // The object was entered before it had its name, so it is taken out and entered again for the
    // database to see it as the sun.
    gLensFlareDB.removeLensFlareObject(sun);
    gLensFlareDB.addLensFlareObject(sun);
    EXPECT_EQ(gLensFlareDB.getSunGeom(), sun->getGeometry());
    sun->immediateDestroy();
    // Destroying the sun object must also drop the database's pointer to its geometry, which would
    // otherwise dangle.
    EXPECT_EQ(gLensFlareDB.getSunGeom(), nullptr);
    EXPECT_EQ(gLensFlareDB.getObjects(), (std::list<LensFlare*>{lamp}));
    lamp->immediateDestroy();
    EXPECT_EQ(gLensFlareDB.getCount(), 0);
}

TEST_F(LensFlareTest, TheGeometryAnswersFixedValuesAndFreshQueryIds)
{
    LensFlareTemplate* t = create("lamp");
    t->setLensFlareCount(1);
    t->initLensFlares();
    LensFlare* a = place(t);
    LensFlare* b = place(t);
    LensFlareGeom* g = a->getGeometry();
    EXPECT_NE(g->queryInterface(IID_IBase), nullptr);
    EXPECT_NE(g->queryInterface(geom::IID_IRenderable), nullptr);
    EXPECT_NE(g->queryInterface(IID_IGeometry), nullptr);
    EXPECT_EQ(g->queryInterface(geom::IID_ISkidMark), nullptr);
    EXPECT_EQ(g->getRadius(), 100.0f);
    EXPECT_EQ(g->getBoundingBox().m_min, Vec3(-100.0f, -100.0f, -100.0f));
    EXPECT_EQ(g->getBoundingBox().m_max, Vec3(100.0f, 100.0f, 100.0f));
    EXPECT_EQ(g->getSortMode(), 1);
    EXPECT_TRUE(g->isSupported(nullptr));
    EXPECT_EQ(g->getTemplate(), nullptr);
    EXPECT_EQ(g->getHideFactor(), 1.0f);
    // Each geometry takes a block of 8 ids when it is made. The call with (3, 1) below gives the
    // last id of the first block, base + 7, right before b's first at base + 8.
    EXPECT_EQ(b->getGeometry()->getQueryId(0, 0), g->getQueryId(0, 0) + 8);
    EXPECT_EQ(g->getQueryId(3, 1), g->getQueryId(0, 0) + 7);
    g->setOcclusionQuadWidthHeight(2.0f, 3.0f);
    g->setOcclusionQuadPos(Vec4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(g->getQuadCorner(2).position, Vec3(1.0f, 2.0f, 3.0f));
    // The offsets are the full width and height given above, not halves: -2 for a width of 2 and 3
    // for a height of 3.
    EXPECT_EQ(g->getQuadCorner(0).offsetX, -2.0f);
    EXPECT_EQ(g->getQuadCorner(2).offsetY, 3.0f);
    a->immediateDestroy();
    b->immediateDestroy();
}

} // namespace
} // namespace vhtest::effects
