// Effect bundles as objects: how long they live, when the water band and the
// start and stop masks start and stop their members, and the count of
// playing emitters up through nested bundles.
#include <gtest/gtest.h>

#include <set>

#include "effects/FxFixture.h"
#include "io/Input.h"
#include "support/FakeTerrain.h"

namespace vhtest::effects {
namespace {

using Messages = std::vector<int>;

// Runs effect bundles whose members are fake emitters that record the messages they get, where 0
// is a start and 1 a stop. A test builds a template with withMembers, makes a bundle from it,
// drives it by updates, messages or player input, and compares the recorded lists. The start and
// stop masks belong to a member's index in the template, so they are set after the member is
// added. The terrain is a global that the destructor clears for the next test.
class EffectBundleTest : public FxTest {
protected:
    ~EffectBundleTest() override { collision::terrainBase = nullptr; }

    // A bundle template with one recording member per mask pair.
    EffectBundleTemplate* withMembers(const std::string& name, std::vector<std::pair<u32, u32>> masks,
                                      const std::string& ttl = "CRD_NONE/0/0/0")
    {
        run("ObjectTemplate.create EffectBundle " + name);
        EffectBundleTemplate* t = bundleTemplate(name);
        // Member i gets the masks at i, which holds only because the template is new and has no
        // members yet.
        for (std::size_t i = 0; i < masks.size(); ++i) {
            const std::string member = name + "_m" + std::to_string(i);
            emitter(member);
            t->addTemplate(member);
            t->setStartOnEffects(masks[i].first, static_cast<int>(i));
            t->setStopOnEffects(masks[i].second, static_cast<int>(i));
        }
        // The lifetime is written even when the caller names none: a fresh template has 1 s, which
        // would end bundles that are meant to have no end.
        ConsoleCodec<RandomDistribution>::read(ttl, t->m_timeToLive);
        return t;
    }

    // Steps of dt until the bundle is destroyed; 0 when it outlives the limit.
    static int stepsToDestruction(IObject* bundle, float dt, int limit = 40)
    {
        // Counting starts at 1 so that 0 is free to mean never. At the usual step of 0.25 s the
        // limit of 40 covers 10 s.
        for (int step = 1; step <= limit; ++step) {
            bundle->handleUpdate(dt, 0);
            if (bundle->isObjectDestroyed())
                return step;
        }
        return 0;
    }
};

TEST_F(EffectBundleTest, LifetimeIsDrawnCountedDownAndEndsTheBundle)
{
    struct Row {
        const char* ttl;
        int steps; // of 0.25 s until destroyed; 0: never
        bool updated;
    };
    // The 0.5 s of the second row are used up after two steps of 0.25 s and passed in the third,
    // hence 3.
    const Row rows[] = {
        // 2 s counted after 8 steps, passed in the 9th: a lifetime that lands
        // exactly on 0 still ends.
        {"CRD_NONE/2/0/0", 9, true},
        {"CRD_NONE/-1/0/0", 3, true},  // a top-level negative lifetime lives 0.5 s
        {"CRD_NONE/0/0/0", 0, false},  // no end of its own
    };
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "life" + std::to_string(n++);
        withMembers(name, {}, row.ttl);
        EffectBundle* bundle = makeBundle(name);
        // A bundle with a lifetime needs updates to count it down; one without an end and without
        // playing emitters starts disabled.
        EXPECT_EQ((bundle->m_flags & OFHasUpdate) != 0, row.updated) << row.ttl;
        EXPECT_EQ((bundle->m_flags & OFDisabled) != 0, !row.updated) << row.ttl;
        EXPECT_EQ(stepsToDestruction(bundle, 0.25f), row.steps) << row.ttl;
    }
}

TEST_F(EffectBundleTest, UniformLifetimesDifferPerBundleWithinTheRange)
{
    withMembers("spread", {}, "CRD_UNIFORM/1/3/0");
    std::set<float> drawn;
    for (int i = 0; i < 20; ++i) {
        const float t = makeBundle("spread")->getRemainingLifetime();
        EXPECT_GE(t, 1.0f);
        EXPECT_LE(t, 3.0f);
        drawn.insert(t);
    }
    // Two different values among 20 are enough; asking for 20 different ones would fail whenever a
    // draw repeats.
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(EffectBundleTest, NegativeLifetimeInsideAParentLastsAsLongAsTheParent)
{
    withMembers("inner", {}, "CRD_NONE/-1/0/0");
    EffectBundleTemplate* outer = withMembers("outer", {});
    outer->addTemplate("inner");
    EffectBundle* bundle = makeBundle("outer");
    // The outer template has no other members, so its first child is the inner bundle.
    auto* inner = dynamic_cast<EffectBundle*>(bundle->getChild());
    ASSERT_NE(inner, nullptr);
    // Inside a parent the -1 stays as it is, where a top-level bundle would get 0.5 s instead.
    EXPECT_EQ(inner->getRemainingLifetime(), -1.0f);
    EXPECT_EQ(inner->m_flags & (OFHasUpdate | OFDisabled), OFDisabled);
    EXPECT_EQ(stepsToDestruction(inner, 0.25f), 0);
}

TEST_F(EffectBundleTest, WaterBandStartsAndStopsMembersOnceOnEntryAndExit)
{
    FakeTerrain terrain;
    terrain.water = 0.0f;
    // With the water at 0 a height y lies -y under the surface, so -5 is 5 m deep.
    collision::terrainBase = &terrain;
    struct Row {
        float min, max;
        std::vector<float> heights; // one update at each
        Messages expected;
    };
    // In the first row 5 m lies between 2 and 10, so the first update starts the member and the
    // second adds nothing; at height 1 it leaves the band and is stopped, again once.
    const Row rows[] = {
        {2, 10, {-5, -5, 1, 1}, {0, 1}},
        {2, 10, {-1, -11, -1}, {}}, // too shallow, too deep
        {2, -1, {-5, -5}, {}},      // no maximum: never in the band
        {0, 10, {0}, {0}},          // at the surface
    };
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "wet" + std::to_string(n++);
        // Mask 8 is the one that message 2 starts a member by, so the message sent after the
        // updates would show up if the band did not take over.
        EffectBundleTemplate* t = withMembers(name, {{8, 0}});
        t->m_minDistanceUnderWaterSurface = row.min;
        t->m_maxDistanceUnderWaterSurface = row.max;
        EffectBundle* bundle = makeBundle(name);
        // The lifetime is 0 here, so it is the band alone that makes the bundle ask for updates.
        EXPECT_TRUE(bundle->m_flags & OFHasUpdate);
        for (float y : row.heights) {
            bundle->setAbsolutePosition(Pos3(0.0f, y, 0.0f));
            bundle->handleUpdate(0.1f, 0);
        }
        // The band drives the members: template messages are ignored.
        bundle->handleMessage(TemplateMessage(2), nullptr);
        EXPECT_EQ(members(bundle)[0]->messages, row.expected) << name;
    }
}

TEST_F(EffectBundleTest, MessagesTwoToFiveStartOrStopMembersByTheirMasks)
{
    struct Row {
        u32 start, stop;
        int message;
        Messages expected;
    };
    // Message m looks at bit 1 << (m + 1): 2 at 8, 3 at 16, 4 at 32, 5 at 64. When both masks have
    // the bit, the start wins. The message itself is passed on after the start or stop, and also
    // when no bit fits, as with messages 1 and 6 or the low bits of 7.
    const Row rows[] = {
        {8, 0, 2, {0, 2}},  {16, 0, 3, {0, 3}},  {32, 0, 4, {0, 4}},     {64, 0, 5, {0, 5}},
        {0, 8, 2, {1, 2}},  {8, 8, 2, {0, 2}},   {16, 8, 3, {0, 3}},     {16, 0, 2, {2}},
        {7, 7, 2, {2}},     {128, 0, 6, {6}},    {0xffffffffu, 0, 1, {1}},
    };
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "msg" + std::to_string(n++);
        withMembers(name, {{row.start, row.stop}});
        EffectBundle* bundle = makeBundle(name);
        bundle->handleMessage(TemplateMessage(row.message), nullptr);
        EXPECT_EQ(members(bundle)[0]->messages, row.expected) << name;
    }
}

TEST_F(EffectBundleTest, InputChannelsStartOrStopAtMostOnceAMember)
{
    struct Row {
        u32 start, stop;
        float fire, action, use; // negative: the channel has no source
        Messages expected;
    };
    // Fire is bit 1, action bit 2, use bit 4, and a channel counts at 1 but not at 0.5. A member
    // gets one message at most: with start 2 and stop 1, fire and action both down give only the
    // stop from fire, and start 3 gives one start, not two.
    const Row rows[] = {
        {1, 0, 1, 0, 0, {0}},   {0, 1, 1, 0, 0, {1}},  {2, 0, 0, 1, 0, {0}},  {0, 2, 0, 1, 0, {1}},
        {4, 0, 0, 0, 1, {0}},   {0, 4, 0, 0, 1, {1}},  {1, 1, 1, 0, 0, {0}},  {3, 0, 1, 1, 0, {0}},
        {2, 1, 1, 1, 0, {1}},   {1, 0, 0, 1, 0, {}},   {1, 0, 0.5f, 0, 0, {}}, {1, 0, -1, 0, 0, {}},
        {8, 0, 1, 1, 1, {}},
    };
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "in" + std::to_string(n++);
        withMembers(name, {{row.start, row.stop}});
        EffectBundle* bundle = makeBundle(name);
        io::PlayerInput input;
        const std::pair<io::PlayerInputMap, float> channels[] = {
            {io::PIFire, row.fire}, {io::PIAction, row.action}, {io::PIUse, row.use}};
        for (auto [channel, value] : channels) {
            // A row's -1 leaves the channel unmapped but sets its value to 1, so only the check of
            // the mapping can keep the member quiet.
            input.setInputIsMapped(channel, value >= 0.0f);
            input.values[channel] = value < 0.0f ? 1.0f : value;
        }
        bundle->handlePlayerInput(nullptr, input, 0.1f);
        EXPECT_EQ(members(bundle)[0]->messages, row.expected) << name;
    }
}

TEST_F(EffectBundleTest, WithParticlesOffOnlySpawnEffectsHearMessagesAndInputIsIgnored)
{
    EffectBundleTemplate* t = withMembers("quiet", {{8, 0}});
    emitter("spawn", false, true);
    t->addTemplate("spawn");
    // Index 1 is the spawn effect, after the member made by withMembers; its mask answers both
    // message 2 and fire.
    t->setStartOnEffects(8 | 1, 1);
    EffectBundle* bundle = makeBundle("quiet");
    Emitter::mDebugNoParticles = true;
    bundle->handleMessage(TemplateMessage(2), nullptr);
    io::PlayerInput input;
    input.setInputIsMapped(io::PIFire, true);
    input.values[io::PIFire] = 1.0f;
    bundle->handlePlayerInput(nullptr, input, 0.1f);
    EXPECT_EQ(members(bundle)[0]->messages, Messages{});
    // The spawn effect hears the plain message but gets no start, although bit 8 is in its mask.
    EXPECT_EQ(members(bundle)[1]->messages, Messages{2});

    Emitter::mDebugNoParticles = false;
    // The same input now counts, which shows that it was the particle switch and not the input
    // that held it back.
    bundle->handlePlayerInput(nullptr, input, 0.1f);
    EXPECT_EQ(members(bundle)[1]->messages, (Messages{2, 0}));
}

TEST_F(EffectBundleTest, EachStartAtCreationMemberStartsTheWholeBundleOnce)
{
    EffectBundleTemplate* t = withMembers("burst", {{0, 0}});
    emitter("flash", true);
    t->addTemplate("flash");
    t->addTemplate("flash");
    // Of the three members two start at creation, and each of them starts all three, so even the
    // one with empty masks hears two starts.
    EffectBundle* bundle = makeBundle("burst");
    for (FakeEmitterObject* member : members(bundle))
        EXPECT_EQ(member->messages, (Messages{0, 0}));
}

TEST_F(EffectBundleTest, MaskIndexesOutsideTheMemberListAreIgnored)
{
    EffectBundleTemplate* t = withMembers("two", {{0, 0}, {0, 0}});
    // With two members the valid indexes are 0 and 1: 5 is far past them, 2 just past the end, and
    // -1 before the start.
    for (int index : {5, 2, -1}) {
        t->setStartOnEffects(9, index);
        t->setStopOnEffects(9, index);
        EXPECT_EQ(t->getStartOnEffects(index), 0u);
        EXPECT_EQ(t->getStopOnEffects(index), 0u);
    }
    // The refused writes must not have landed on a real member either; the two masks joined give 0
    // only if both are 0.
    for (int index : {0, 1})
        EXPECT_EQ(t->getStartOnEffects(index) | t->getStopOnEffects(index), 0u);
}

TEST_F(EffectBundleTest, PlayingEmittersAreCountedUpThroughBundlesWithoutAnEnd)
{
    // The default lifetime of 0 gives leaf and open no end, which lets the count pass through
    // them.
    withMembers("leaf", {});
    EffectBundleTemplate* open = withMembers("open", {});
    open->addTemplate("leaf");
    EffectBundleTemplate* timed = withMembers("timed", {}, "CRD_NONE/5/0/0");
    timed->addTemplate("leaf");

    EffectBundle* outer = makeBundle("open");
    auto* leaf = dynamic_cast<EffectBundle*>(outer->getChild());
    ASSERT_NE(leaf, nullptr);
    leaf->addNumEmittersPlaying();
    leaf->addNumEmittersPlaying();
    EXPECT_EQ(leaf->getNumEmittersPlaying(), 2);
    EXPECT_EQ(outer->getNumEmittersPlaying(), 2);
    EXPECT_FALSE(leaf->m_flags & OFDisabled);
    EXPECT_FALSE(outer->m_flags & OFDisabled);
    // Three stops against two starts: the count must hold at 0 in both bundles, not go to -1, and
    // reaching 0 disables them again.
    for (int i = 0; i < 3; ++i)
        leaf->decNumEmittersPlaying();
    EXPECT_EQ(leaf->getNumEmittersPlaying(), 0);
    EXPECT_EQ(outer->getNumEmittersPlaying(), 0);
    EXPECT_TRUE(leaf->m_flags & OFDisabled);
    EXPECT_TRUE(outer->m_flags & OFDisabled);

    // A bundle with a lifetime of its own stops the count.
    EffectBundle* timedBundle = makeBundle("timed");
    auto* timedLeaf = dynamic_cast<EffectBundle*>(timedBundle->getChild());
    ASSERT_NE(timedLeaf, nullptr);
    timedLeaf->addNumEmittersPlaying();
    EXPECT_EQ(timedLeaf->getNumEmittersPlaying(), 1);
    // The leaf still counts its own emitter; only the step up to the bundle with 5 s to live is
    // left out.
    EXPECT_EQ(timedBundle->getNumEmittersPlaying(), 0);
}

} // namespace
} // namespace vhtest::effects
