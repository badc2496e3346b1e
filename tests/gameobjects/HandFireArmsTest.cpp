// The hand-held firearm: its template settings and script lines, the spread
// that follows its soldier's turning, movement, action and stance, and its
// item side (select, put away, pick-up and drop).
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FireArmsFixture.h"
#include "gameobjects/HandFireArms.h"
#include "gameobjects/HandFireArmsTemplate.h"
#include "support/FakeClock.h"
#include "support/FakeItemContainer.h"
#include "support/FakeVHSoldier.h"
#include "support/StubPlayer.h"

namespace vhtest::firearms {
namespace {

using kelv::vh::gameobjects::CID_HandFireArmsTemplate;
using kelv::vh::gameobjects::HandFireArms;
using kelv::vh::gameobjects::HandFireArmsTemplate;
using io::PlayerInputMap;

// The root a carried weapon asks for stance and input.
class TestSoldier : public sw::PlayerObject, public vhtest::FakeVHSoldier {
public:
    // The template pointer has to outlive the soldier, which is why the fixture releases its class
    // templates only after destroying the roots.
    explicit TestSoldier(const sw::IObjectTemplate* t) : sw::PlayerObject(t) {}
    u32 addRef() override { return sw::PlayerObject::addRef(); }
    u32 release() override { return sw::PlayerObject::release(); }
    IBase* queryInterface(u32 iid) override
    {
        // The soldier interface comes from the fake, the second base, so it is answered here. A
        // carrier that does not answer it, such as the one from rack(), leaves the weapon with the
        // plain firearm spread.
        if (iid == kelv::vh::gameobjects::IID_IVHSoldier)
            return static_cast<kelv::vh::gameobjects::IVHSoldier*>(this);
        return sw::PlayerObject::queryInterface(iid);
    }
    void hold(PlayerInputMap channel, float value)
    {
        // The channel is marked as mapped as well as given its value, so that it looks like a real
        // player's input.
        playerInput.setInputIsMapped(channel, true);
        playerInput.setInput(channel, value);
    }
    // Replaces the whole input map, so the mapped marks go together with the values.
    void releaseAll() { playerInput = {}; }
};

class PlayerSeven : public vhtest::StubPlayer {
public:
    int getId() override { return 7; }
};

class HandFireArmsTest : public FireArmsTest {
protected:
    HandFireArmsTest()
    {
        m_templates->registerTemplateClass(CID_HandFireArmsTemplate, "HandFireArms");
        // The clock is shared by all hand weapons through a static setter, so tests decide how
        // much time passes between putting away and selecting.
        HandFireArms::setClock(&m_clock);
    }
    ~HandFireArmsTest() override
    {
        // The fake clock is a member of this fixture and dies with it, so the static pointer is
        // reset before that happens.
        HandFireArms::setClock(nullptr);
        // Weapons and soldiers go before the class templates released below, since the soldiers
        // were built on them.
        for (sw::IObject* o : m_roots)
            o->immediateDestroy();
        m_soldierClass->release();
        m_otherClass->release();
    }

    HandFireArmsTemplate* handTemplate(const std::string& name, const std::vector<std::string>& lines = {})
    {
        // The create command makes the new template the one that the following ObjectTemplate
        // lines act on, so it has to run before the script.
        run("ObjectTemplate.create HandFireArms " + name);
        script(lines);
        return dynamic_cast<HandFireArmsTemplate*>(m_templates->getTemplate(name));
    }
    HandFireArms* weapon(HandFireArmsTemplate* t, sw::IObject* carrier = nullptr)
    {
        sw::IObject* o = t->createObject();
        // The weapon is initialised before it gets a carrier. A carried weapon is left out of
        // m_roots, so the teardown reaches it only through its carrier and does not destroy it
        // twice.
        o->init();
        if (carrier != nullptr)
            carrier->addChild(o);
        else
            m_roots.push_back(o);
        return dynamic_cast<HandFireArms*>(o);
    }
    TestSoldier* soldier()
    {
        auto* s = new TestSoldier(m_soldierClass);
        m_roots.push_back(s);
        return s;
    }
    // A carrier that is no soldier (a vehicle, a rack).
    vhtest::FakeItemContainer* rack()
    {
        auto* r = new vhtest::FakeItemContainer(m_otherClass);
        m_roots.push_back(r);
        return r;
    }

    vhtest::FakeClock m_clock{100.0};

private:
    ClassTemplate* m_soldierClass = new ClassTemplate(sw::CID_VHSoldierTemplate);
    ClassTemplate* m_otherClass = new ClassTemplate(0x7e570003);
    std::vector<sw::IObject*> m_roots;
};

// Exact text for a template on which nothing was set. Item type and item index have no line here;
// they appear in the script once they have been set.
constexpr const char* c_freshScript = "ObjectTemplate.create HandFireArms pistol\n"
                                      "ObjectTemplate.createNotInGrid 1\n"
                                      "ObjectTemplate.magSize 30\n"
                                      "ObjectTemplate.numOfMag 3\n"
                                      "ObjectTemplate.velocity 200\n"
                                      "ObjectTemplate.delayToUse 0.5\n"
                                      "ObjectTemplate.timeToNotAllowChange -1\n"
                                      "ObjectTemplate.setTurnDev 0 0 0 0\n"
                                      "ObjectTemplate.setSpeedDev 0 0 0 0\n"
                                      "ObjectTemplate.setMiscDev 0 0 0\n"
                                      "ObjectTemplate.setDevMod 1 1 1\n";

TEST_F(HandFireArmsTest, TemplateClassAndItsScriptLinesReadBackToTheSameTemplate)
{
    HandFireArmsTemplate* fresh = handTemplate("pistol");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getClassID(), 38039u);
    // One template answers for three implementation ids but not for the id of ItemTemplate. Its
    // item side is reached through the IItemTemplate interface instead, so a cast based on the
    // item class id would find nothing.
    for (u32 id : {38039u, 38036u, 38044u})
        EXPECT_EQ(fresh->queryImplementation(id), fresh) << id;
    EXPECT_EQ(fresh->queryImplementation(kelv::vh::gameobjects::CID_ItemTemplate), nullptr);
    EXPECT_NE(fresh->queryInterface(kelv::vh::gameobjects::IID_IItemTemplate), nullptr);
    EXPECT_EQ(scriptOf(fresh), c_freshScript);

    // Run 4, then the firearm's and the animated bundle's runs, on one template.
    const std::vector<std::string> lines = {
        "ObjectTemplate.setDevMod 1 0.5 0.25",         "ObjectTemplate.setMiscDev 0.2 0.15 0.01",
        "ObjectTemplate.setSpeedDev 0.5 0.1 0.05 0.02", "ObjectTemplate.setTurnDev 0.3 2 1 0.015",
        "ObjectTemplate.itemIndex 2",                  "ObjectTemplate.itemType 5",
        "ObjectTemplate.cantSelectWhenNoAmmo 1",       "ObjectTemplate.magSize 12",
        "ObjectTemplate.setAnimatedTextureSpeed 0/1",
    };
    // The settings above are given in the opposite order, so this text shows that the writer uses
    // its own fixed order and not the order of the calls.
    const std::string written = "ObjectTemplate.itemType 5\n"
                                "ObjectTemplate.itemIndex 2\n"
                                "ObjectTemplate.setTurnDev 0.3 2 1 0.015\n"
                                "ObjectTemplate.setSpeedDev 0.5 0.1 0.05 0.02\n"
                                "ObjectTemplate.setMiscDev 0.2 0.15 0.01\n"
                                "ObjectTemplate.setDevMod 1 0.5 0.25\n";
    HandFireArmsTemplate* t = handTemplate("rifle", lines);
    EXPECT_EQ(t->handScript(), written);
    // magSize and the texture speed are no part of handScript; they have to be looked for in the
    // full script.
    const std::string script = scriptOf(t);
    EXPECT_NE(script.find("ObjectTemplate.setAnimatedTextureSpeed 0/1\n"), std::string::npos) << script;
    EXPECT_NE(script.find("ObjectTemplate.magSize 12\n"), std::string::npos) << script;
    // A property command without an argument returns the current value as text.
    EXPECT_EQ(run("ObjectTemplate.itemType"), "5");
    EXPECT_EQ(run("ObjectTemplate.cantSelectWhenNoAmmo"), "1");

    std::vector<std::string> back;
    std::istringstream in(written);
    for (std::string line; std::getline(in, line);)
        back.push_back(line);
    // Running the written lines on a new template has to give the same text again. The template's
    // name is not part of handScript, so the two can be compared directly.
    EXPECT_EQ(handTemplate("copy", back)->handScript(), written);
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());

    // The weapon keeps its own copy of the item type.
    HandFireArms* w = weapon(t);
    EXPECT_EQ(w->getItemType(), 5);
    EXPECT_EQ(w->getItemIndex(), 2);
    // Changing the weapon's type must not reach the template, which other weapons may share: it
    // still says 5 afterwards.
    w->setItemType(9);
    EXPECT_EQ(t->getItemType(), 5);
}

TEST_F(HandFireArmsTest, BadSpreadSettingsAreRefusedWithAWarningAndTheOldValuesStay)
{
    HandFireArmsTemplate* t = handTemplate("pistol", {"ObjectTemplate.setDevMod 1 0.5 0.25"});
    // Each line has one bad factor among good ones. A factor has to be above zero because the
    // stance factor also divides the decay: 0.02 / 0.5 = 0.04 when crouched, and 0 would have no
    // result.
    for (const char* line : {"ObjectTemplate.setDevMod 0 1 1", "ObjectTemplate.setDevMod 1 -0.5 1",
                             "ObjectTemplate.setDevMod 1 1 0"}) {
        m_debug.clear();
        run(line);
        EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 1u) << line;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    m_debug.clear();
    // The setters are called directly here. One non-finite argument refuses the whole call, so the
    // valid 1 beside it is not stored either, and each of the four calls gives one warning.
    t->setDevMod(1, inf, 1);
    t->setTurnDev(1, nan, 0, 0);
    t->setSpeedDev(inf, 0, 0, 0);
    t->setMiscDev(0, 0, -inf);
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 4u);
    // Turn, speed and misc still hold their initial zeros, and the factors are those set when the
    // template was created.
    EXPECT_EQ(t->handScript(), "ObjectTemplate.setTurnDev 0 0 0 0\n"
                               "ObjectTemplate.setSpeedDev 0 0 0 0\n"
                               "ObjectTemplate.setMiscDev 0 0 0\n"
                               "ObjectTemplate.setDevMod 1 0.5 0.25\n");
}

TEST_F(HandFireArmsTest, SpreadFollowsTurningMovementActionAndStance)
{
    // Speed spread has the cap 0.5 and the decay 0.02, turn spread 0.3 and 0.05, misc spread 0.2
    // and 0.01. The stance factors are 1 standing, 0.5 crouched and 2 lying; they multiply the
    // caps and divide the decays. The minimum of 0.1 is part of every total.
    HandFireArmsTemplate* t = handTemplate(
        "rifle", {"ObjectTemplate.setSpeedDev 0.5 0.1 0.05 0.02", "ObjectTemplate.setTurnDev 0.3 2 1 0.05",
                  "ObjectTemplate.setMiscDev 0.2 0.15 0.01", "ObjectTemplate.setDevMod 1 0.5 2",
                  "ObjectTemplate.setMinDev 0.1"});
    TestSoldier* s = soldier();
    HandFireArms* w = weapon(t, s);

    // steps is the number of updates made with the same pose and input. The three spreads are the
    // values after the last of them.
    struct Phase {
        const char* what;
        int pose;
        std::vector<std::pair<PlayerInputMap, float>> held;
        bool misc;
        int steps;
        float speed, turn, misc2;
    };
    // The phases share one weapon and build on each other, so they cannot be reordered. Speed goes
    // 3 * 0.08 = 0.24, then 0.32, 0.40, 0.48 and the cap 0.5. Crouching lowers the cap to 0.25,
    // but the value sinks by 0.04 a step instead of jumping there. Three released steps give 0.25
    // - 0.12 = 0.13, and two standing ones 0.09. Lying, turn loses 0.05 / 2 = 0.025 and misc goes
    // straight to 0.2 * 2 = 0.4. In the last phase yaw adds 0.05 and the decay takes 0.02, so 0.06
    // becomes 0.09.
    const Phase phases[] = {
        {"throttle held standing grows by 0.1 - 0.02", 0, {{io::PIThrottle, 1.0f}}, false, 3, 0.24f, 0, 0},
        {"and stops at the cap", 0, {{io::PIThrottle, -1.0f}}, false, 5, 0.5f, 0, 0},
        {"crouched the cap halves: it sinks by 0.02 / 0.5", 1, {{io::PIThrottle, 1.0f}}, false, 1, 0.46f, 0, 0},
        {"and stays at the new cap while held", 1, {{io::PIThrottle, 1.0f}}, false, 10, 0.25f, 0, 0},
        {"released it sinks to 0", 1, {}, false, 3, 0.13f, 0, 0},
        {"inputs of 0.01 count as none", 0, {{io::PIThrottle, 0.01f}, {io::PIMouseLookX, -0.01f}}, false, 2,
         0.09f, 0, 0},
        {"both look axes, by their weights", 0, {{io::PIMouseLookY, -0.5f}, {io::PIMouseLookX, 0.2f}}, false, 1,
         0.07f, 0.3f, 0},
        {"the action flag, lying: twice the cap, half the decay", 2, {}, true, 1, 0.06f, 0.275f, 0.4f},
        {"yaw is movement too", 0, {{io::PIYaw, 0.5f}}, false, 1, 0.09f, 0.225f, 0.39f},
    };
    for (const Phase& p : phases) {
        s->pose = p.pose;
        // Input from the phase before would otherwise stay held, since hold only sets the channels
        // it is given.
        s->releaseAll();
        for (const auto& [channel, value] : p.held)
            s->hold(channel, value);
        for (int i = 0; i < p.steps; ++i)
            w->updateDeviation(p.misc);
        // The tolerance covers the rounding that adds up over repeated float steps.
        EXPECT_NEAR(w->getSpeedSpread(), p.speed, 1e-5f) << p.what;
        EXPECT_NEAR(w->getTurnSpread(), p.turn, 1e-5f) << p.what;
        EXPECT_NEAR(w->getMiscSpread(), p.misc2, 1e-5f) << p.what;
        EXPECT_NEAR(w->getTotalSpread(), 0.1f + p.speed + p.turn + p.misc2, 1e-5f) << p.what;
    }

    // The stance factor also scales the soldier's recoil; an unknown pose lies.
    for (const auto& [pose, factor] : {std::pair{0, 1.0f}, {1, 0.5f}, {2, 2.0f}, {5, 2.0f}}) {
        // getDevMod reads the soldier's pose at the time of the call, so no update is needed in
        // between.
        s->pose = pose;
        EXPECT_EQ(w->getDevMod(), factor) << pose;
    }

    // The AI's call is one more decay step; its spread counts in the next
    // update as well, and then no more.
    s->pose = 0;
    s->releaseAll();
    // The phases ended at 0.09, 0.225 and 0.39. The call itself takes one standing decay from
    // each, giving 0.07, 0.175 and 0.38, and then adds 0.5 to the total.
    w->setAIDeviation(0.5f);
    EXPECT_NEAR(w->getSpeedSpread(), 0.07f, 1e-5f);
    EXPECT_NEAR(w->getTotalSpread(), 0.1f + 0.07f + 0.175f + 0.38f + 0.5f, 1e-5f);
    // The three spreads decay again while the 0.5 is still counted in full; it does not decay, it
    // ends.
    w->updateDeviation(false);
    EXPECT_NEAR(w->getTotalSpread(), 0.1f + 0.05f + 0.125f + 0.37f + 0.5f, 1e-5f);
    // A second update without a new AI call drops the 0.5, so an AI has to set its deviation again
    // to keep it.
    w->updateDeviation(false);
    EXPECT_NEAR(w->getTotalSpread(), 0.1f + 0.03f + 0.075f + 0.36f, 1e-5f);

    // Non-finite input from a client counts as none.
    s->hold(io::PIThrottle, std::numeric_limits<float>::infinity());
    s->hold(io::PIMouseLookY, std::numeric_limits<float>::quiet_NaN());
    // Both spreads take a plain decay step: turn 0.075 - 0.05 = 0.025 and speed 0.03 - 0.02 =
    // 0.01. A NaN that got into a sum would stay there in all later updates.
    w->updateDeviation(false);
    EXPECT_TRUE(std::isfinite(w->getTotalSpread()));
    EXPECT_NEAR(w->getTurnSpread(), 0.025f, 1e-5f);
    EXPECT_NEAR(w->getSpeedSpread(), 0.01f, 1e-5f);
}

TEST_F(HandFireArmsTest, AWeaponNotCarriedByASoldierUsesThePlainFirearmSpread)
{
    // The stance factors are all 0.5 so that the 1 expected below cannot have come from the
    // template.
    HandFireArmsTemplate* t = handTemplate(
        "rifle", {"ObjectTemplate.setSpeedDev 0.5 0.1 0 0.02", "ObjectTemplate.setMiscDev 0.2 0.15 0.01",
                  "ObjectTemplate.setDevMod 0.5 0.5 0.5", "ObjectTemplate.setMinDev 0.1"});
    HandFireArms* alone = weapon(t);
    HandFireArms* racked = weapon(t, rack());
    // No carrier and a carrier that is no soldier have to behave alike.
    for (HandFireArms* w : {alone, racked}) {
        EXPECT_EQ(w->getDevMod(), 1.0f);
        w->setAIDeviation(0.3f);
        // The minimum 0.1 plus the AI's 0.3.
        EXPECT_NEAR(w->getTotalSpread(), 0.4f, 1e-6f);
        // The first update still counts the AI's part and the second drops it, as with a soldier.
        // The action flag is set both times but adds no misc spread here.
        w->updateDeviation(true);
        w->updateDeviation(true);
        EXPECT_NEAR(w->getTotalSpread(), 0.1f, 1e-6f);
        EXPECT_EQ(w->getMiscSpread(), 0.0f);
    }
}

TEST_F(HandFireArmsTest, SelectAndPutAway)
{
    HandFireArmsTemplate* t = handTemplate("rifle", {"ObjectTemplate.zoomFov 0.4"});
    HandFireArms* w = weapon(t);
    // A new weapon starts put away, unlike a plain item, which starts enabled.
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(w->getJustEnabled());

    // Both flags are put on first, so that the check after enable shows that it takes off both.
    w->updateFlags(sw::OFDisabled | sw::OFHasUpdate, 0);
    ASSERT_TRUE(w->enable());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->m_flags & (sw::OFDisabled | sw::OFHasUpdate), 0u);
    EXPECT_TRUE(w->getJustEnabled());
    // Its notice, due 0.1 s later, lets it take messages again.
    EXPECT_TRUE(m_manager->checkForMessage(w, static_cast<sw::TemplateMessage>(22)));
    // Selecting a weapon that is already selected reports false, so callers can tell a real change
    // from a repeat.
    EXPECT_FALSE(w->enable());

    w->setZoom(true);
    ASSERT_TRUE(w->isZoomed());
    // A running fire timer and an active zoom are what putting away has to end; otherwise both
    // would still be there at the next selection.
    w->setFireTimer(0.05f);
    w->disable();
    EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(w->isZoomed());
    EXPECT_EQ(w->getFireTimer(), 0.0f);
    // Only OFDisabled comes back; OFHasUpdate stays off. The cast gives both sides of the
    // comparison the same unsigned type.
    EXPECT_EQ(w->m_flags & (sw::OFDisabled | sw::OFHasUpdate), u32(sw::OFDisabled));
    w->disable();
    EXPECT_FALSE(w->isEnabled());

    // Without rounds the template may refuse the selection; unlimited is not none.
    HandFireArms* empty = weapon(handTemplate("empty", {"ObjectTemplate.numOfMag 0", "ObjectTemplate.cantSelectWhenNoAmmo 1"}));
    EXPECT_FALSE(empty->enable());
    HandFireArms* endless =
        weapon(handTemplate("endless", {"ObjectTemplate.numOfMag -1", "ObjectTemplate.cantSelectWhenNoAmmo 1"}));
    // Unlimited ammunition is reported as -1, so the test for an empty weapon must not treat every
    // total below 1 as empty.
    EXPECT_EQ(endless->getTotalAmmo(), -1);
    EXPECT_TRUE(endless->enable());
}

TEST_F(HandFireArmsTest, AChargeWeaponRechargesByTheTimeItWasPutAway)
{
    HandFireArmsTemplate* t = handTemplate("beam", {"ObjectTemplate.magType 1", "ObjectTemplate.reloadTime 0.5",
                                                    "ObjectTemplate.magSize 100", "ObjectTemplate.numOfMag 1"});
    HandFireArms* w = weapon(t);
    ASSERT_TRUE(w->enable());
    *w->getAmmoInActiveMag() = 10;
    const struct {
        double away;
        int rounds;
    } cases[] = {{2.0, 40}, {0.01, 40}, {10.0, 100}};
    // The rounds carry over from case to case. Two seconds away add 30 to the 10 rounds, 0.01 s is
    // too short for a whole round, and ten seconds would add more than fits, so the magazine stops
    // at its size of 100.
    for (const auto& c : cases) {
        w->disable();
        m_clock.advance(c.away);
        ASSERT_TRUE(w->enable());
        EXPECT_EQ(*w->getAmmoInActiveMag(), c.rounds) << c.away;
    }
}

TEST_F(HandFireArmsTest, PickUpAndDrop)
{
    HandFireArms* w = weapon(handTemplate("rifle", {"ObjectTemplate.magSize 5"}));
    vhtest::FakeItemContainer* carrier = rack();
    PlayerSeven player;
    w->handlePickup(&player, carrier);
    EXPECT_EQ(w->getOwnerId(), 7);
    // The template sets no item index, so the weapon is filed under -1.
    EXPECT_EQ(carrier->getItem(-1), w);

    // Dropped in the middle of a shot cycle: the round of that cycle is gone.
    w->setFireTimer(0.05f);
    // A fire timer above zero marks a shot under way, so the drop takes one round, 5 to 4, and
    // clears the timer.
    w->handleDrop(&player, carrier);
    EXPECT_EQ(*w->getAmmoInActiveMag(), 4);
    EXPECT_EQ(w->getFireTimer(), 0.0f);
    EXPECT_EQ(w->getOwnerId(), -1);
    ASSERT_EQ(carrier->removed.size(), 1u);
    EXPECT_EQ(carrier->removed[0], w);

    // Without a carrier only the owner changes.
    w->handlePickup(&player, nullptr);
    EXPECT_EQ(w->getOwnerId(), 7);
    // The timer is already zero, so this drop costs no round. Neither the player nor the carrier
    // has to be given.
    w->handleDrop(nullptr, nullptr);
    EXPECT_EQ(*w->getAmmoInActiveMag(), 4);
    EXPECT_EQ(w->getOwnerId(), -1);

    // Rounds gained tell the owner's client, once per gain.
    m_game.notices.events.clear();
    w->handlePickup(&player, carrier);
    w->setFireTimer(0.05f);
    w->fireFinished();
    *w->getAmmoInActiveMag() = 5;
    // The second call sees the same number of rounds as the first and must stay silent. The
    // comparison with the whole event list therefore allows one notice only, and its 7 is the
    // owner's id.
    w->checkIfToTriggerRefillSound();
    w->checkIfToTriggerRefillSound();
    EXPECT_EQ(m_game.notices.events, (std::vector<std::pair<int, int>>{{0, 7}}));

    // The weapon has to answer for its item side and its firearm side alike, since callers reach
    // both through the same object.
    for (u32 iid : {sw::IID_IItemObject, kelv::vh::gameobjects::IID_IItem, kelv::vh::gameobjects::IID_IHeldFireArms,
                    kelv::vh::gameobjects::IID_IFireArms, kelv::vh::gameobjects::IID_IAnimatedBundle})
        EXPECT_NE(w->queryInterface(iid), nullptr) << iid;
}

} // namespace
} // namespace vhtest::firearms
