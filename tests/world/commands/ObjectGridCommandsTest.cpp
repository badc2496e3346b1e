// The group ObjectGrid: boxes of the level's objects and the grid set up from them.
#include "WorldCommandFixture.h"
#include "support/FakeMesh.h"

namespace vhtest::world {
namespace {

class ObjectGridCommandsTest : public WorldCommandsTest {
protected:
    IObject* placed(const Pos3& at, u32 flags = OFCollision | OFSaveable)
    {
        IObject* o = make(flags);
        o->setAbsolutePosition(at);
        return o;
    }

    // A track whose geometry spans min to max around its position.
    IObject* track(const Pos3& at, const Vec3& min, const Vec3& max)
    {
        IObject* o = placed(at, OFCollision);
        o->setName("Track");
        auto* mesh = new FakeMesh;
        mesh->box = LocalBoundingBox(min, max);
        o->setComponent(IID_IGeometry, static_cast<geom::IGeometry*>(mesh));
        mesh->release();
        return o;
    }
};

TEST_F(ObjectGridCommandsTest, TheBoxOfTheSaveableObjects)
{
    EXPECT_EQ(run("ObjectGrid.getMinMaxObject"), "100000/100000/100000 -100000/-100000/-100000");
    placed(Pos3(500, 500, 500), OFCollision); // not saveable
    placed(Pos3(10, 0, -5));
    EXPECT_EQ(run("ObjectGrid.getMinMaxObject"), "10/0/-5 10/0/-5");
    placed(Pos3(-20, 3, 40));
    EXPECT_EQ(run("ObjectGrid.getMinMaxObject"), "-20/0/-5 10/3/40");
}

TEST_F(ObjectGridCommandsTest, ObjectsStrictlyOutsideTheBoxAreListed)
{
    IObject* edge = placed(Pos3(0, 5, 5));
    edge->setName("edge");
    IObject* below = placed(Pos3(5, -1, 5), OFCollision); // saveable or not
    IObject* above = placed(Pos3(5, 5, 10.5f));
    above->setName("above");
    EXPECT_EQ(run("ObjectGrid.listObjectsOutsideMinMax 0/0/0 10/10/10"),
              "id" + std::to_string(below->m_id) + "\nabove\n");
    EXPECT_EQ(run("ObjectGrid.listObjectsOutsideMinMax -10/-10/-10 20/20/20"), "");
}

TEST_F(ObjectGridCommandsTest, TheTrackIsFoundByNameInAnyCase)
{
    EXPECT_EQ(run("ObjectGrid.getMinMaxTrack"), "No Track");
    placed(Pos3(0, 0, 0), OFCollision)->setName("TRACK"); // without geometry it has no box
    EXPECT_EQ(run("ObjectGrid.getMinMaxTrack"), "No Track");
    m_manager->getObjectFromNameHash("track")->setName("old");
    track(Pos3(100, 0, 100), Vec3(-50, -1, -50), Vec3(50, 2, 50));
    EXPECT_EQ(run("ObjectGrid.getMinMaxTrack"), "50/-1/50 150/2/150");
}

TEST_F(ObjectGridCommandsTest, AutoInitRefusesAnAreaThatIsNotASquareWithAWarning)
{
    // Nothing placed: the start box is inside out.
    EXPECT_EQ(run("ObjectGrid.autoInit"), "");
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 1u);
    m_debug.clear();
    placed(Pos3(0, 0, 0));
    placed(Pos3(100, 0, 50));
    EXPECT_EQ(run("ObjectGrid.autoInit 4"), "");
    EXPECT_EQ(m_debug.texts(c_DTWarning), std::vector<std::string>{"grid not sqr"});
    m_debug.clear();
    // The track squares the area.
    track(Pos3(50, 0, 50), Vec3(-10, 0, -50), Vec3(10, 0, 50));
    EXPECT_EQ(run("ObjectGrid.autoInit"), "");
    EXPECT_TRUE(m_debug.records().empty());
}

} // namespace
} // namespace vhtest::world
