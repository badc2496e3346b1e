// AI objects: each side's record behind a handle that survives changes of
// side, the own side's presence in its grid, and a full pool that drops
// records with one warning a time it fills.
#include "ai/knowledge/KnowledgeFixture.h"

#include "support/DebugRecorder.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Pos3;
using kelv::vh::ai::c_noHandle;
using kelv::vh::ai::ISKnown;
using kelv::vh::ai::ISReal;
using kelv::vh::ai::AIObject;
using kelv::vh::ai::AITemplate;

using AIObjectTest = KnowledgeFixture;

// A handle that resolves to nothing gives -1, so a check on the sort fails cleanly instead of
// reading through null.
int sortOf(unsigned handle)
{
    kelv::vh::ai::Information* r = kelv::vh::ai::resolveInformation(handle);
    return r ? r->getInformationSort() : -1;
}

TEST_F(AIObjectTest, HandlesSurviveChangesOfSide)
{
    // The cast to a reference throws if the template made another class, which ends the test here.
    auto& o = dynamic_cast<kelv::vh::ai::AIObjectPrimaryReal&>(make(Pos3(50.0f, 0.0f, 60.0f)));
    for (int side = 0; side < 3; ++side)
        EXPECT_EQ(o.handleOf(side), c_noHandle) << "side 0 makes no record at start";

    // The first request makes side 1's record; the next one must return the same handle and not a
    // second record.
    const unsigned one = o.getInformation(1);
    EXPECT_EQ(sortOf(one), ISKnown);
    EXPECT_EQ(o.getInformation(1), one);
    EXPECT_TRUE(world.grids[1][0]->contains(one));

    // The handle stays while the record behind it changes from a remembered one to the live one.
    o.setSide(1);
    EXPECT_EQ(o.handleOf(1), one);
    EXPECT_EQ(sortOf(one), ISReal);
    EXPECT_TRUE(o.inGrid());
    // Kept as a raw pointer to prove below that the live record itself moves between handles.
    kelv::vh::ai::Information* live = record(one);

    // Moved on before the change of side, so that the record left to side 1 must carry 5 as its
    // seen time.
    timer.gameTime = 5.0f;
    o.setSide(2);
    const unsigned two = o.handleOf(2);
    EXPECT_EQ(record(two), live) << "the new side takes the very live record";
    EXPECT_EQ(o.handleOf(1), one);
    EXPECT_EQ(sortOf(one), ISKnown);
    EXPECT_EQ(dynamic_cast<kelv::vh::ai::InformationKnown*>(record(one))->getSeenTime(), 5.0f);
    EXPECT_TRUE(world.grids[1][0]->contains(one));
    EXPECT_TRUE(world.grids[2][0]->contains(two));

    // Going back swaps the records again: side 1's old handle regains the live one and side 2
    // keeps a remembered one.
    o.setSide(1);
    EXPECT_EQ(o.handleOf(1), one);
    EXPECT_EQ(o.handleOf(2), two);
    EXPECT_EQ(record(one), live);
    EXPECT_EQ(sortOf(two), ISKnown);
    EXPECT_EQ(o.getHandle(live), one);

    // 1 is already the own side; 3 and -1 lie outside the sides 0 to 2. None may disturb the live
    // record.
    for (const int ignored : {1, 3, -1}) {
        o.setSide(ignored);
        EXPECT_EQ(o.getSide(), 1);
        EXPECT_EQ(record(one), live);
    }
    EXPECT_EQ(o.getInformation(3), 0u);

    // Gone with the object: every handle resolves to null and leaves its grid.
    objects.clear();
    // The fixture's list was emptied first, so the object is released just this once.
    o.release();
    EXPECT_EQ(record(one), nullptr);
    EXPECT_EQ(record(two), nullptr);
    EXPECT_FALSE(world.grids[1][0]->contains(one));
    EXPECT_FALSE(world.grids[2][0]->contains(two));
}

TEST_F(AIObjectTest, AFullPoolDropsTheRecordWithOneWarningEachTimeItFills)
{
    make(Pos3(), 1); // a record made: the pool was not full before
    kelv::vh::ai::InformationPool& handles = *kelv::vh::ai::informationManager->pool;
    std::vector<unsigned> taken;
    // Handle 0 means that the pool has no room, which ends the loop.
    for (unsigned h = handles.allocateHandle(nullptr); h != 0; h = handles.allocateHandle(nullptr))
        taken.push_back(h);
    // Together with the one record made above, that is 65535 handles.
    ASSERT_EQ(taken.size(), 65534u);

    // Installed after the pool is full, so it counts the warnings of the failed requests below
    // alone.
    DebugRecorder debug;
    AIObject& dropped = make(Pos3(), 1);
    AIObject& alsoDropped = make(Pos3(), 2);
    // Another request against the full pool: it yields 0 and adds no second warning.
    EXPECT_EQ(dropped.getInformation(1), 0u);
    EXPECT_EQ(alsoDropped.getInformation(1), 0u);
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 1u);

    // Opens a single slot, which dropped takes at once. The pool is then full again, so the next
    // object causes the second warning.
    handles.freeHandle(taken.back());
    const unsigned one = dropped.getInformation(1);
    EXPECT_NE(one, 0u) << "room again";
    EXPECT_NE(record(one), nullptr);
    make(Pos3(), 2);
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 2u) << "full once more";
    // That handle was freed above and its slot given away again, so it must not be freed with the
    // rest.
    taken.pop_back();
    for (unsigned h : taken)
        handles.freeHandle(h);
}

TEST_F(AIObjectTest, TheOwnSideLeavesAndReentersItsGrid)
{
    auto& o = dynamic_cast<kelv::vh::ai::AIObjectPrimaryReal&>(make(Pos3(50.0f, 0.0f, 60.0f), 1));
    const unsigned own = o.handleOf(1);
    ASSERT_NE(own, c_noHandle);
    auto& grid = *world.grids[1][0];
    o.removeFromGrid();
    // Removing twice, like inserting twice below, must do no harm.
    o.removeFromGrid();
    EXPECT_FALSE(grid.contains(own));
    o.reInsertInGrid();
    o.reInsertInGrid();
    EXPECT_TRUE(grid.contains(own));

    worlds.back()->m_position = Pos3(900.0f, 0.0f, 900.0f);
    o.positionChanged();
    // 900 falls in cell 28 on both axes. A count of 1 also shows that the double insert left no
    // second entry.
    EXPECT_EQ(grid.countInCell(own, 28, 28), 1);

    o.deleteInformation(2); // no handle there
    o.deleteInformation(1);
    EXPECT_FALSE(grid.contains(own));
    EXPECT_EQ(record(own), nullptr);
    // The new record gets a new handle, so one kept from before the deletion cannot reach it by
    // mistake.
    const unsigned again = o.getInformation(1);
    EXPECT_NE(again, own);
    EXPECT_EQ(sortOf(again), ISReal);
}

TEST_F(AIObjectTest, ACommonKnowledgeObjectSharesOneLiveRecord)
{
    // Set before make, because the template picks the object's class by this flag when it creates
    // one.
    aiTemplate->m_commonKnowledge = true;
    kelv::vh::ai::AIObject& o = make(Pos3(10.0f, 0.0f, 10.0f));
    const unsigned shared = o.getInformation(0);
    EXPECT_EQ(sortOf(shared), ISReal);
    EXPECT_EQ(o.getInformation(1), shared);
    EXPECT_EQ(o.getInformation(2), shared);
    EXPECT_TRUE(world.grids[0][0]->contains(shared));
    // The object changes side, yet the sides go on sharing the one handle instead of getting
    // remembered copies.
    o.setSide(2);
    EXPECT_EQ(o.getSide(), 2);
    EXPECT_EQ(o.getInformation(1), shared);
    EXPECT_EQ(o.queryInterface(kelv::sarn::world::IID_IObjectComponent), nullptr);
}

} // namespace
} // namespace vhtest::ai

namespace vhtest::ai {
namespace {

// A part of a composite object, linked by hand.
class Part : public PlaceObject {
public:
    kelv::sarn::world::ICompositeObject* getChild() override { return child; }
    kelv::sarn::world::IObject* child = nullptr;
};

class AIObjectPartsTest : public KnowledgeFixture {
protected:
    // An AI object of the kind for the part, kept in its AI-object slot.
    AIObject& carry(Part& part, bool secondary)
    {
        auto& t = secondary ? partTemplate : aiTemplate;
        AIObject* o = t->createAIObject(0, &part);
        o->setObject(&part);
        // The slot is where AIObject::of finds a part's AI object, so it must be filled before a
        // primary's init walks the parts.
        part.m_aiObject = o;
        objects.push_back(o);
        return *o;
    }
    // The first child hangs from the parent and each later one from its predecessor's sibling
    // link; the order given is the order of the walk.
    static void link(Part& parent, std::initializer_list<Part*> children)
    {
        Part* previous = nullptr;
        for (Part* c : children) {
            c->m_parent = &parent;
            (previous ? previous->m_nextSibling : parent.child) = c;
            previous = c;
        }
    }
    // The calls share it as their cursor: the first sets it, each further one advances it, and
    // null ends the walk.
    std::vector<AIObject*> secondaries(AIObject& primary)
    {
        std::vector<AIObject*> found;
        int it = 0;
        for (AIObject* s = primary.getFirstSecondaryObject(it); s != nullptr; s = primary.getSecondaryObject(it))
            found.push_back(s);
        return found;
    }
    // The AI objects go before the parts they belong to.
    ~AIObjectPartsTest() override
    {
        // Released while the parts, being members, still exist. The list is then emptied so that
        // the base fixture finds nothing to release again, and the slots are cleared of dead
        // pointers.
        for (AIObject* o : objects)
            o->release();
        objects.clear();
        for (Part* p : {&root, &a, &b, &c, &d, &e})
            p->m_aiObject = nullptr;
    }

    std::shared_ptr<AITemplate> partTemplate = [] {
        auto t = std::make_shared<AITemplate>("partAI");
        t->m_secondary = true;
        return t;
    }();
    Part root, a, b, c, d, e;
};

TEST_F(AIObjectPartsTest, APrimaryCollectsItsPartsUpToTheNextPrimary)
{
    // root ─ a ─ b        a's siblings come before a's children
    //        │   └ d (a primary of its own: the walk ends there)
    //        └ c ─ e
    link(root, {&a, &b, &d});
    // The walk takes a, b, then d. As d is a primary it stops there, before c and e, which would
    // have come after.
    link(a, {&c});
    link(c, {&e});
    AIObject& whole = carry(root, false);
    AIObject& pa = carry(a, true);
    AIObject& pb = carry(b, true);
    carry(c, true);
    carry(d, false);
    carry(e, true);
    // The parts' AI objects are all in their slots by now, though none has been started;
    // collecting them does not need that.
    whole.init();
    EXPECT_EQ(secondaries(whole), (std::vector<AIObject*>{&pa, &pb}));
    EXPECT_EQ(pa.getPrimaryObject(), &whole);
    EXPECT_EQ(AIObject::of(&c)->getPrimaryObject(), nullptr);

    // An index past the two parts gives null and sets the cursor to -1.
    int past = 5;
    EXPECT_EQ(whole.getSecondaryObject(past), nullptr);
    EXPECT_EQ(past, -1);
}

TEST_F(AIObjectPartsTest, PartsShareTheirPrimarysSideAndRecords)
{
    link(root, {&a, &b});
    AIObject& whole = carry(root, false);
    AIObject& pa = carry(a, true);
    AIObject& pb = carry(b, true);
    // The whole starts first, since its init is what gives the parts their primary.
    whole.init();
    pa.init();
    pb.init();

    // Set on a part, the side passes to the primary and from there to the other part.
    pa.setSide(2);
    EXPECT_EQ(whole.getSide(), 2);
    EXPECT_EQ(pb.getSide(), 2);
    const unsigned part = pa.getInformation(1);
    EXPECT_NE(record(part), nullptr);
    EXPECT_NE(record(whole.getInformation(1)), nullptr) << "the part's record needs the whole's";
    // Only primaries are in the grids.
    EXPECT_FALSE(world.grids[1][0]->contains(part));
    EXPECT_TRUE(world.grids[1][0]->contains(whole.getInformation(1)));
    EXPECT_TRUE(world.grids[2][0]->contains(whole.getInformation(2)));
    // Three objects are on side 2, but the grid holds the whole alone.
    EXPECT_EQ(world.grids[2][0]->size(), 1u);
}

} // namespace
} // namespace vhtest::ai
