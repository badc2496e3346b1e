// The active kit part tick by tick against a soldier standing in a world
// with an object grid: trigger, bursts at the template's rate, heat, masks,
// the activater, the room above, the effect messages, the network's state,
// and the template's animation overrides.
#include <string>
#include <vector>

#include "../../bench/SphereMesh.h"
#include "GameObjectsFixture.h"
#include "gameobjects/ActiveKitPart.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "support/StubPlayer.h"

namespace vhtest::gameobjects {
namespace {

using kelv::vh::gameobjects::ActiveKitPart;
using kelv::vh::gameobjects::VHSoldierTemplate;

// This one id ties the recorder together: RecorderTemplate carries it, the class registry creates
// by it, and the template manager makes "idle" and "flame" from it. All three uses must agree.
constexpr u32 c_recorderClass = 48101;
constexpr auto c_isLying = VHSoldierTemplate::IsLying;
constexpr auto c_isJumping = VHSoldierTemplate::IsJumping;
// An empty mask, so a case that passes it neither requires nor forbids a flag.
constexpr auto c_none = VHSoldierTemplate::AsmFlags(0);

// Every message an effect child gets, as "name message".
std::vector<std::string> g_messages;

// Stands in for an effect child of the kit part and logs what the part tells it, so the tests can
// check which effect was addressed, with what and in which order.
class Recorder : public PlayerObject {
public:
    explicit Recorder(const IObjectTemplate* t) : PlayerObject(t) {}
    void handleMessage(TemplateMessage message, IPlayer*) override
    {
        g_messages.push_back(m_template->getName() + " " + std::to_string(static_cast<int>(message)));
    }
};

class RecorderTemplate : public vhtest::world::TestTemplate<c_recorderClass> {
public:
    IObject* createObject() override { return new Recorder(this); }
};

// Its getVehicle answers with whatever object the test puts in the public field, which is how the
// kit part under test gets from the player to the soldier.
class Player : public vhtest::StubPlayer {
public:
    IPlayerObject* getVehicle() override { return vehicle; }
    IPlayerObject* vehicle = nullptr;
};

class ActiveKitPartTest : public GameObjectsTest {
protected:
    ActiveKitPartTest()
    {
        // The static makes the class registration run once per process, although the fixture is
        // built anew for each test. The template registrations below it are repeated every time.
        static const bool once = classManager.registerClass(
            {c_recorderClass, "test.Template.Recorder", &ClassFactory<RecorderTemplate>::create});
        (void)once;
        m_templates->registerTemplateClass(c_recorderClass, "Recorder");
        m_templates->createTemplate(c_recorderClass, "idle");
        m_templates->createTemplate(c_recorderClass, "flame");
        // The grid has to exist before the soldier and any roof are placed, because the room check
        // looks for objects in the world.
        m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
        m_soldier = static_cast<PlayerObject*>(vhtest::world::WorldTest::make(OFCollision));
        m_soldier->setAbsolutePosition(Vec3(100, 10, 100));
        m_player.vehicle = m_soldier;
        // The log is global and outlives a test, so entries from the previous one are dropped
        // here.
        g_messages.clear();

        // Two effects: "idle" is named as the default one, which leaves "flame" as the burst
        // effect. The expected message lists name them in this order.
        m_jetpack = kitPart("jetpack");
        m_jetpack->addTemplate("idle");
        m_jetpack->addTemplate("flame");
        m_jetpack->setDefaultEffectTemplate("idle");
        m_jetpack->setTrigger(io::PIFire);
        m_jetpack->setBurstFrequency(10.0f);
        // The two accelerations differ, so the y value alone tells a burst (10) from a working but
        // passive part (1) and from one that does nothing (0).
        m_jetpack->setActiveAcceleration(Vec3(0, 10, 0));
        m_jetpack->setPassiveAcceleration(Vec3(0, 1, 0));
    }
    ~ActiveKitPartTest() override
    {
        // Parts and roofs go first and the soldier last, so nothing made during a test outlives
        // the soldier it was used with.
        for (IObject* o : m_made)
            o->immediateDestroy();
        m_soldier->immediateDestroy();
    }

    // Creates and initialises a part and enters it in m_made, which hands its destruction to the
    // destructor. A test that destroys a part earlier must also take it off the list.
    ActiveKitPart* part(ActiveKitPartTemplate* t)
    {
        IObject* o = t->createObject();
        o->init();
        m_made.push_back(o);
        return static_cast<ActiveKitPart*>(o);
    }

    // A collision-enabled ball whose lowest point is that far above the soldier.
    void roofAt(float height)
    {
        IObject* o = vhtest::world::WorldTest::make(OFCollision);
        auto* mesh = new vhbench::SphereMesh(2.0f, 1.0f);
        o->setComponent(IID_IGeometry, static_cast<geom::IGeometry*>(mesh));
        mesh->release();
        // The ball's centre is one unit above its lowest point, hence the extra 1. For a height of
        // 4.9 over the soldier at y 10 the centre lies at 15.9 and the underside at 14.9.
        o->setAbsolutePosition(m_soldier->getAbsolutePosition() + Vec3(0, height + 1.0f, 0));
        // The ball was moved after it was made, so the grid is brought up to date before a part
        // looks for it.
        m_manager->updateObjectsInGrid();
        m_made.push_back(o);
    }

    // Builds an input in which just the given controls are both mapped and fully pressed. An empty
    // list gives a tick with nothing pressed.
    static io::PlayerInput pressing(std::initializer_list<io::PlayerInputMap> inputs)
    {
        io::PlayerInput input;
        for (io::PlayerInputMap i : inputs) {
            input.setInputIsMapped(i, true);
            input.setInput(i, 1.0f);
        }
        return input;
    }

    PlayerObject* m_soldier = nullptr;
    Player m_player;
    ActiveKitPartTemplate* m_jetpack = nullptr;
    std::vector<IObject*> m_made;
};

// One row of a scenario: the first three fields go into update(), the last three are what the part
// must show right after it.
struct Tick {
    bool trigger;
    bool activater;
    int flags;
    // As the cases show, 0 is a burst, 1 is working without one, 3 is blocked or only just
    // switched on, and 4 is switched off.
    int state;
    float heat;
    float lift; // y of the acceleration
};

// Runs the ticks and checks each one's outcome.
void play(ActiveKitPart* p, IPlayer* player, const std::vector<Tick>& ticks)
{
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        SCOPED_TRACE("tick " + std::to_string(i + 1));
        const Tick& t = ticks[i];
        io::PlayerInput input;
        input.setInputIsMapped(io::PIFire, true);
        input.setInputIsMapped(io::PIAltFire, true);
        input.setInput(io::PIFire, t.trigger ? 1.0f : 0.0f);
        // The released activater still sends 0.5, which pins down that half a press does not count
        // while 0.75 does.
        input.setInput(io::PIAltFire, t.activater ? 0.75f : 0.5f);
        p->update(input, t.flags, player);
        EXPECT_EQ(p->getState(), t.state);
        EXPECT_NEAR(p->getHeat(), t.heat, 1e-5f);
        EXPECT_EQ(p->getAcceleration().y, t.lift);
    }
}

// Each scenario runs on a fresh part, and its ticks build on one another, since heat, burst timer
// and on/off state carry over from tick to tick.
TEST_F(ActiveKitPartTest, TriggerHeatMasksAndActivaterTickByTick)
{
    struct Case {
        const char* what;
        float activeHeat, cooling, frequency;
        VHSoldierTemplate::AsmFlags positive, negative;
        bool activater;
        std::vector<Tick> ticks;
    };
    // Rates are per second and a tick is a thirtieth of one, so 45 heats by 1.5 a burst and 15
    // cools by 0.5 a tick. In the second case tick 1 ends at 1.5 - 0.5 = 1.0. Tick 2 starts at
    // 1.0, is blocked and cools to 0.5. Tick 3 may burst again and ends at 0.5 + 1.5 - 0.5 = 1.5.
    // The heat at the start of a tick decides, and it is not capped at 1.
    const Case cases[] = {
        {"held trigger bursts every fourth tick at 10 a second",
         0, 0, 10, c_none, c_none, false,
         {{true, false, 0, 0, 0, 10}, {true, false, 0, 1, 0, 1}, {true, false, 0, 1, 0, 1},
          {true, false, 0, 1, 0, 1}, {true, false, 0, 0, 0, 10}, {false, false, 0, 1, 0, 1}}},
        {"a burst that heats to 1 blocks the next tick, which cools below 1",
         45, 15, 30, c_none, c_none, false,
         {{true, false, 0, 0, 1.0f, 10}, {true, false, 0, 3, 0.5f, 0}, {true, false, 0, 0, 1.5f, 10},
          {false, false, 0, 3, 1.0f, 0}, {false, false, 0, 3, 0.5f, 0}, {false, false, 0, 1, 0.0f, 1}}},
        {"heat 1 a burst and no cooling: blocked for good",
         30, 0, 30, c_none, c_none, false,
         {{true, false, 0, 0, 1.0f, 10}, {true, false, 0, 3, 1.0f, 0}, {true, false, 0, 3, 1.0f, 0}}},
        {"a forbidden flag blocks the trigger",
         0, 0, 10, c_none, c_isLying, false,
         {{true, false, c_isLying, 3, 0, 0}, {true, false, c_isLying | c_isJumping, 3, 0, 0},
          {true, false, c_isJumping, 0, 0, 10}}},
        {"a required flag: works only while jumping",
         0, 0, 10, c_isJumping, c_none, false,
         {{true, false, 0, 3, 0, 0}, {true, false, c_isJumping, 0, 0, 10}, {false, false, 0, 3, 0, 0}}},
        // The burst of tick 6 is switched off at once, but its timer runs.
        {"the activater switches on, then off, and held toggles every tick",
         0, 0, 10, c_none, c_none, true,
         {{true, false, 0, 4, 0, 0}, {false, true, 0, 3, 0, 0}, {false, false, 0, 1, 0, 1},
          {false, true, 0, 4, 0, 0}, {true, true, 0, 3, 0, 0}, {true, true, 0, 4, 0, 0},
          {true, true, 0, 3, 0, 0}, {true, false, 0, 1, 0, 1}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a template with its own name, pack0 to pack5, so no setting or mask bit
        // carries over from the case before.
        ActiveKitPartTemplate* t = kitPart("pack" + std::to_string(n++));
        t->setTrigger(io::PIFire);
        if (c.activater)
            t->setActivater(io::PIAltFire);
        t->setActiveHeatIncrement(c.activeHeat);
        t->setCoolingFactor(c.cooling);
        t->setBurstFrequency(c.frequency);
        t->addToPossitiveMask(c.positive);
        t->addToNegativeMask(c.negative);
        t->setActiveAcceleration(Vec3(0, 10, 0));
        t->setPassiveAcceleration(Vec3(0, 1, 0));
        ActiveKitPart* p = part(t);
        // Before its first update a part with an activater is switched off (4), and one without it
        // starts at 3.
        EXPECT_EQ(p->getState(), c.activater ? 4 : 3);
        EXPECT_EQ(p->hasHeat(), c.activeHeat > 0);
        play(p, &m_player, c.ticks);
    }
}

TEST_F(ActiveKitPartTest, BurstTimerRunsInFixedStepsAndEffectsPersist)
{
    m_jetpack->setActiveEffectPersistance(1.0f / 30.0f);
    ActiveKitPart* p = part(m_jetpack);
    ASSERT_NE(p->getDefaultEffect(), nullptr);
    EXPECT_EQ(p->getDefaultEffect()->m_template->getName(), "idle");
    // The timer restarts at 0.1 and loses 0.0333 a tick, a little less than a thirtieth. After
    // three ticks 0.0001 is left, so tick 4 cannot burst yet and tick 5 is the first that can. It
    // restarts from the full 0.1, not from the leftover -0.0332.
    const float timers[] = {0.0667f, 0.0334f, 0.0001f, -0.0332f, 0.0667f};
    const int states[] = {0, 1, 1, 1, 0};
    const bool burning[] = {true, true, true, false, true};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        p->update(pressing({io::PIFire}), 0, &m_player);
        EXPECT_EQ(p->getState(), states[i]);
        EXPECT_NEAR(p->getBurstTimer(), timers[i], 1e-6f);
        EXPECT_EQ(p->getIsActivated(), burning[i]);
    }
    // The last of the five ticks was a burst, so the log from here on shows how its effects run
    // out.
    g_messages.clear();
    // One tick of persistence: the burst effects stay on for two passive ticks.
    for (int i = 0; i < 3; ++i)
        p->update(pressing({}), 0, &m_player);
    EXPECT_FALSE(p->getIsActivated());
    // The first two passive ticks only repeat the 1 to "idle". The third swaps the effects,
    // sending 0 to "idle" and 1 to "flame".
    EXPECT_EQ(g_messages, (std::vector<std::string>{"idle 1", "idle 1", "idle 0", "flame 1"}));
    EXPECT_EQ(p->getReportedState(), 1);

    g_messages.clear();
    // The three passive ticks have taken the timer from 0.0667 below zero, so this press bursts at
    // once and swaps the effects back.
    p->update(pressing({io::PIFire}), 0, &m_player);
    EXPECT_EQ(g_messages, (std::vector<std::string>{"idle 1", "flame 0"}));
    EXPECT_EQ(p->getPersistenceCounter(), 0);
}

TEST_F(ActiveKitPartTest, ABurstNeedsFiveUnitsOfRoomAboveTheSoldier)
{
    struct Case {
        float roof;
        int state;
        float lift;
    };
    // The two heights lie just either side of five units. Under the low roof the part is in state
    // 1 but gives no lift at all, not even the passive 1.
    for (const Case& c : {Case{4.9f, 1, 0.0f}, Case{5.1f, 0, 10.0f}}) {
        SCOPED_TRACE(c.roof);
        roofAt(c.roof);
        ActiveKitPart* p = part(m_jetpack);
        p->update(pressing({io::PIFire}), 0, &m_player);
        EXPECT_EQ(p->getState(), c.state);
        EXPECT_EQ(p->getHasRoomForJump(), c.state == 0);
        EXPECT_EQ(p->getAcceleration().y, c.lift);
        // The part was added after the roof, so it comes off the list first. Both must go before
        // the next round, or the old 4.9 roof would still hang over the soldier.
        m_made.back()->immediateDestroy();
        m_made.pop_back();
        m_made.back()->immediateDestroy();
        m_made.pop_back();
    }
    // Without a soldier there is nothing to push off from.
    ActiveKitPart* p = part(m_jetpack);
    p->update(pressing({io::PIFire}), 0, nullptr);
    EXPECT_EQ(p->getState(), 1);
    EXPECT_EQ(p->getAcceleration().y, 0.0f);
}

TEST_F(ActiveKitPartTest, NetworkStateHoldsActiveForOneUpdateUnderAnOccupiedPosition)
{
    // Per tick these come to 0.1 for a burst, 0.05 for a passive update and 0.02 of cooling, the
    // numbers used in the heat checks below.
    m_jetpack->setActiveHeatIncrement(3.0f);
    m_jetpack->setPassiveHeatIncrement(1.5f);
    m_jetpack->setCoolingFactor(0.6f);
    auto* seat = new SeatObject;
    m_made.push_back(seat);
    // The part is made by hand and hung under the seat instead of going through part(), so m_made
    // lists the seat alone.
    IObject* o = m_jetpack->createObject();
    o->init();
    seat->addChild(o);
    auto* p = static_cast<ActiveKitPart*>(o);

    // Sets the state from outside, as the network does. simpleUpdate() then plays it out without
    // reading any input.
    p->setCurrentState(0);
    p->simpleUpdate();
    EXPECT_EQ(p->getHeat(), 0.0f) << "nobody occupies the position: not even cooling";
    EXPECT_TRUE(g_messages.empty());

    seat->player = &m_player;
    p->simpleUpdate();
    EXPECT_EQ(p->getState(), 0);
    EXPECT_NEAR(p->getHeat(), 0.1f - 0.02f, 1e-6f);
    // The counter starts one lower than after a burst in update(), which leaves it at 0. The next
    // simpleUpdate() brings it to 0.
    EXPECT_EQ(p->getPersistenceCounter(), -1);
    EXPECT_EQ(g_messages, (std::vector<std::string>{"idle 1", "flame 0"}));
    EXPECT_FALSE(p->getIsActivated()) << "the burst flag is the network's";

    g_messages.clear();
    p->simpleUpdate();
    // The active state lasted for one update and fell back to 1 by itself, with no new state set.
    // From here the passive heat applies.
    EXPECT_EQ(p->getState(), 1);
    EXPECT_NEAR(p->getHeat(), 0.08f + 0.05f - 0.02f, 1e-6f);
    EXPECT_EQ(p->getPersistenceCounter(), 0);
    EXPECT_EQ(g_messages, (std::vector<std::string>{"idle 1"}));
    // Taken after the second update and compared after the fourth: simpleUpdate() leaves the burst
    // timer alone.
    const float burstTimer = p->getBurstTimer();
    p->simpleUpdate();
    EXPECT_EQ(g_messages.back(), "idle 1");
    p->simpleUpdate();
    EXPECT_EQ(g_messages.back(), "flame 1");
    EXPECT_EQ(p->getBurstTimer(), burstTimer);
    // The cast gives the part's interface pointer, which need not be the same address as the
    // object's, so the two sides are compared as that type.
    EXPECT_EQ(kelv::vh::gameobjects::asActiveKitPart(o), static_cast<kelv::vh::gameobjects::IActiveKitPart*>(p));
    EXPECT_EQ(kelv::vh::gameobjects::asActiveKitPart(seat), nullptr);
}

TEST_F(ActiveKitPartTest, TemplateStoresRatesPerTickAndPicksOverridesByPose)
{
    ActiveKitPartTemplate* t = kitPart("pack");
    t->setActiveHeatIncrement(45.0f);
    t->setCoolingFactor(15.0f);
    t->setActiveEffectPersistance(0.5f);
    t->setBurstFrequency(4.0f);
    // The setters take per-second values and the template keeps per-tick ones: 45 / 30 = 1.5, and
    // 0.5 seconds of persistence is 15 ticks. The frequency is kept as a period, 1 / 4 = 0.25. The
    // getters convert back.
    EXPECT_NEAR(t->activeHeatPerTick(), 1.5f, 1e-6f);
    EXPECT_NEAR(t->getActiveHeatIncrement(), 45.0f, 1e-4f);
    EXPECT_NEAR(t->getCoolingFactor(), 15.0f, 1e-4f);
    EXPECT_NEAR(t->persistenceTicks(), 15.0f, 1e-5f);
    EXPECT_NEAR(t->getActiveEffectPersistance(), 0.5f, 1e-6f);
    EXPECT_NEAR(t->burstPeriod(), 0.25f, 1e-6f);
    EXPECT_NEAR(t->getBurstFrequency(), 4.0f, 1e-5f);
    // Values that would divide by zero or store a non-number are refused.
    t->setBurstFrequency(0.0f);
    t->setActiveHeatIncrement(std::nanf(""));
    EXPECT_NEAR(t->burstPeriod(), 0.25f, 1e-6f);
    EXPECT_NEAR(t->activeHeatPerTick(), 1.5f, 1e-6f);
    // One warning for each of the two refused values, which left the earlier ones standing.
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 2u);

    // "Empty" and "empty" mean no override for that half of the body, but the all-capitals "EMPTY"
    // is taken as an ordinary animation name, as the lying rows show.
    t->setDefaultAnims("Lb_Fly", "Empty");
    t->setCrouchingAnims("empty", "Ub_Crouch");
    t->setLyingAnims("Lb_Lie", "EMPTY");
    t->setInAirAnims("Lb_Air", "Ub_Air");
    t->setDefaultFallbackAnimOverride("Ub_Hold");
    t->setInAirFallbackAnimOverride("Ub_HoldAir");
    struct Case {
        int flags, stateWord;
        // Bit 1 says the lower name was filled in and bit 2 the upper one, so 3 means both.
        int answer;
        const char* lower;
        const char* upper;
        const char* fallback;
    };
    const Case cases[] = {
        {0, 0, 1, "Lb_Fly", "-", "Ub_Hold"},
        {0, 0x4000, 3, "Lb_Air", "Ub_Air", "Ub_HoldAir"},
        {0, 0x4010, 1, "Lb_Fly", "-", "Ub_Hold"},         // parachuting: not in the air
        {64, 0x6000, 3, "Lb_Lie", "EMPTY", ""},           // bit 13 too: lying wins
        {32 | 64, 0, 3, "Lb_Lie", "EMPTY", ""},
        {32, 0, 2, "-", "Ub_Crouch", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + " " + std::to_string(c.stateWord));
        // The dash marks a name the call did not touch, which an empty string could not tell from
        // one that was cleared.
        std::string lower = "-", upper = "-", fallback = "";
        EXPECT_EQ(t->animOverride(lower, upper, c.flags, c.stateWord), c.answer);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
        // The return value must be true exactly when a fallback name is expected. None was set for
        // lying or crouching, and the default one does not step in for them.
        EXPECT_EQ(t->fallBackAnimOverride(fallback, c.flags, c.stateWord), *c.fallback != '\0');
        EXPECT_EQ(fallback, c.fallback);
    }
}

} // namespace
} // namespace vhtest::gameobjects
