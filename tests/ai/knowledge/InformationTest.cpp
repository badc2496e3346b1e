// Information records: when a remembered record refreshes, how its
// certainty fades and is raised, and the plug-in slots.
#include "ai/knowledge/KnowledgeFixture.h"

#include "ai/knowledge/Information.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Pos3;
using kelv::vh::ai::InformationKnown;

class InformationTest : public KnowledgeFixture {
protected:
    InformationTest()
    {
        aiTemplate->m_allowedTimeDiff = 1.0f;
        aiTemplate->m_degeneration = 20.0f;
    }

    // Side 1's remembered record of an object of side 2.
    InformationKnown& known(kelv::vh::ai::AIObject& o)
    {
        auto* k = dynamic_cast<InformationKnown*>(record(o.getInformation(1)));
        EXPECT_NE(k, nullptr);
        return *k;
    }
};

TEST_F(InformationTest, ARememberedRecordRefreshesOnlyAfterItsAllowedTime)
{
    kelv::vh::ai::AIObject& o = make(Pos3(1.0f, 0.0f, 1.0f), 2);
    InformationKnown& k = known(o);
    StubObject& stub = *worlds.back();
    const struct {
        float time;
        float x;           // where the object is when the side looks
        float remembered;  // where the record has it afterwards
    } steps[] = {{10.0f, 5.0f, 5.0f}, {10.5f, 6.0f, 5.0f}, {11.0f, 7.0f, 5.0f}, {11.2f, 8.0f, 8.0f}};
    for (const auto& s : steps) {
        stub.m_position = Pos3(s.x, 0.0f, 1.0f);
        k.setTime(s.time);
        EXPECT_EQ(k.getPosition().x, s.remembered) << "at " << s.time;
        EXPECT_EQ(k.getSeenTime(), s.time);
    }
    EXPECT_EQ(k.getSide(), 2);
    // A refresh moves the record's grid entry for the side that holds it.
    std::vector<unsigned> near;
    world.grids[1][0]->getInformationWithinCircle(kelv::sarn::Vec2(8.0f, 1.0f), 0.5f, near, nullptr);
    EXPECT_EQ(near, std::vector<unsigned>{o.getInformation(1)});
}

TEST_F(InformationTest, CertaintyFadesAlongTheCurveAndIsOnlyRaised)
{
    InformationKnown& k = known(make({}, 2));
    k.setTime(100.0f);
    const struct {
        float at;
        float security;
    } fade[] = {{90.0f, 1.0f}, {100.0f, 1.0f}, {110.0f, 0.5f}, {120.0f, 0.0f}, {500.0f, 0.0f}};
    for (const auto& f : fade)
        EXPECT_NEAR(k.getSecurity(f.at), f.security, 1e-6f) << "at " << f.at;

    // Now 0.7 sure (about 7.9 s after the sighting): 0.5 changes nothing.
    timer.gameTime = 107.9f;
    const float before = k.getSecurity();
    ASSERT_GT(before, 0.6f);
    k.setTime(107.9f, 0.5f);
    EXPECT_EQ(k.getSeenTime(), 100.0f);
    EXPECT_EQ(k.getSecurity(), before);

    // At 0.2, a half-sure sighting dates the record 1 / (0.5 * 20) s back.
    timer.gameTime = 113.5f;
    ASSERT_LT(k.getSecurity(), 0.3f);
    k.setTime(113.5f, 0.5f);
    EXPECT_FLOAT_EQ(k.getSeenTime(), 113.4f);
    // Above 1 counts as 1.
    timer.gameTime = 130.0f;
    k.setTime(130.0f, 1.5f);
    EXPECT_FLOAT_EQ(k.getSeenTime(), 130.0f - 1.0f / 20.0f);
}

TEST_F(InformationTest, KnowledgeWithoutDegenerationFadesAtOnce)
{
    aiTemplate->m_degeneration = 0.0f;
    InformationKnown& k = known(make({}, 2));
    k.setTime(50.0f);
    EXPECT_EQ(k.getSecurity(50.0f), 1.0f);
    EXPECT_EQ(k.getSecurity(49.0f), 1.0f);
    EXPECT_EQ(k.getSecurity(50.01f), 0.0f);
    timer.gameTime = 60.0f;
    k.setTime(60.0f, 0.5f); // a plain sighting, not dated back by 1 / 0
    EXPECT_EQ(k.getSeenTime(), 60.0f);
}

TEST_F(InformationTest, PlugInSlotsTakeOneOfEachKind)
{
    kelv::vh::ai::InformationDummy dummy(Pos3(3.0f, 4.0f, 5.0f), 1, 0);
    auto* first = new FakePIMobile;
    EXPECT_TRUE(dummy.addPlugIn(first));
    FakePIMobile second;
    EXPECT_FALSE(dummy.addPlugIn(&second));
    EXPECT_EQ(dummy.getPlugIn(kelv::vh::ai::IPKMobile), first);
    EXPECT_EQ(dummy.getPlugInFlags(), 1u << 6 | 1u << kelv::vh::ai::IPKMobile);
    EXPECT_FALSE(dummy.removePlugIn(kelv::vh::ai::IPKCover));
    EXPECT_TRUE(dummy.removePlugIn(kelv::vh::ai::IPKMobile));
    EXPECT_EQ(dummy.getPlugInFlags(), 1u << 6);
    EXPECT_EQ(dummy.getFaceing(), kelv::sarn::Vec3(1.0f, 0.0f, 0.0f));
    // Flat ground at 0: the altitude along no vector is the altitude here.
    EXPECT_EQ(dummy.getAltitude(kelv::sarn::Vec3()), 4.0f);
    world.water = 2.0f;
    EXPECT_EQ(dummy.getAltitude(), 2.0f) << "over water, from the surface";
}

} // namespace
} // namespace vhtest::ai
