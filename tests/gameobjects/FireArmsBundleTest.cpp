// The firearm bundle: its template settings and script lines, and its
// firearm children firing and reloading as one weapon at the bundle's pace.
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FireArmsFixture.h"
#include "gameobjects/FireArmsBundle.h"
#include "gameobjects/FireArmsBundleTemplate.h"

namespace vhtest::firearms {
namespace {

using kelv::vh::gameobjects::CID_FireArmsBundleTemplate;
using kelv::vh::gameobjects::FireArmsBundle;
using kelv::vh::gameobjects::FireArmsBundleTemplate;

// A child that records the messages it gets; its template's class id makes
// it count as a firearm of the bundle or not.
class Listener : public sw::PlayerObject {
public:
    // The log is held by reference and shared by all listeners, so it shows the order across
    // children as well as what each one got. It must outlive them.
    Listener(const sw::IObjectTemplate* t, std::vector<std::string>& log, std::string name)
        : sw::PlayerObject(t), m_log(log), m_name(std::move(name))
    {
    }
    void handleMessage(sw::TemplateMessage message, sw::IPlayer*) override
    {
        // Child "A" getting message 6 adds "A6". The message is not passed on to the base class.
        m_log.push_back(m_name + std::to_string(static_cast<int>(message)));
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Adds bundles to the firearm fixture. Real firearm children come from templates, listening
// children stand in where only the passing on of messages matters.
class FireArmsBundleTest : public FireArmsTest {
protected:
    FireArmsBundleTest()
    {
        // Without this name the script line that creates a FireArmsBundle template would find no
        // class to make.
        m_templates->registerTemplateClass(CID_FireArmsBundleTemplate, "FireArmsBundle");
    }
    ~FireArmsBundleTest() override
    {
        // This body runs before the base destructor, so the bundles go while the game is still
        // set. The class templates are released after them because the listeners were made from
        // those templates, and the log, a member, outlives both steps.
        for (sw::IObject* o : m_bundles)
            o->immediateDestroy();
        m_fireArmsClass->release();
        m_otherClass->release();
    }

    // The new template stays the active one, so lines run after this call go to it until another
    // template is created.
    FireArmsBundleTemplate* bundleTemplate(const std::string& name, const std::vector<std::string>& lines = {})
    {
        run("ObjectTemplate.create FireArmsBundle " + name);
        script(lines);
        return dynamic_cast<FireArmsBundleTemplate*>(m_templates->getTemplate(name));
    }
    FireArmsBundle* bundleOf(FireArmsBundleTemplate* t)
    {
        sw::IObject* o = t->createObject();
        o->init();
        m_bundles.push_back(o);
        return dynamic_cast<FireArmsBundle*>(o);
    }
    // Listening children named by letter; upper case ones count as firearms.
    void listeners(FireArmsBundle* bundle, const std::string& names)
    {
        for (char c : names) {
            const bool fireArms = c >= 'A' && c <= 'Z';
            // The two templates differ only in the class id they answer, which is all the bundle
            // has to tell its firearms from other children.
            bundle->addChild(new Listener(fireArms ? m_fireArmsClass : m_otherClass, log, std::string(1, c)));
        }
    }
    // Hides the fixture's step for firearms, so that one cannot be called by its plain name in
    // these tests. The argument order differs too: here the time comes before the count.
    void step(FireArmsBundle* bundle, float dt, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            bundle->handleUpdate(dt, 0);
    }
    static void send(FireArmsBundle* bundle, int message)
    {
        bundle->handleMessage(static_cast<sw::TemplateMessage>(message), nullptr);
    }

    // Protected, not private, because each test is a class derived from this one and reads the log
    // itself.
    std::vector<std::string> log;

private:
    ClassTemplate* m_fireArmsClass = new ClassTemplate(kelv::vh::gameobjects::CID_FireArmsTemplate);
    ClassTemplate* m_otherClass = new ClassTemplate(kelv::vh::gameobjects::CID_HandFireArmsTemplate);
    std::vector<sw::IObject*> m_bundles;
};

TEST_F(FireArmsBundleTest, TemplateSettingsScriptLinesAndTheirReadBack)
{
    FireArmsBundleTemplate* fresh = bundleTemplate("pod");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getClassID(), 38041u);
    EXPECT_EQ(fresh->queryImplementation(38041), fresh);
    EXPECT_NE(fresh->queryImplementation(sw::CID_BundleTemplate), nullptr);
    EXPECT_EQ(fresh->queryImplementation(38036), nullptr);
    // Settings at their defaults are not written, so an untouched template gives only its create
    // line.
    EXPECT_EQ(scriptOf(fresh), "ObjectTemplate.create FireArmsBundle pod\n");

    // The names must exist before the lines below use them. They also serve the writing side,
    // which puts the name back in place of the number.
    m_console.addConstant("c_PIYaw", "0");
    m_console.addConstant("c_PIFire", "8");
    // Every value differs from its default, since a default would be missing from the written
    // script. The fire input takes 0 in place of 8 and the reload input 8 in place of 9.
    const std::vector<std::string> lines = {
        "ObjectTemplate.fireAllAtOnce 1",   "ObjectTemplate.roundOfFire 2.5", "ObjectTemplate.reloadTime 12",
        "ObjectTemplate.inputReload c_PIFire", "ObjectTemplate.inputFire c_PIYaw", "ObjectTemplate.numOfMag 7",
    };
    // Written in the template's own fixed order, which is not the order in which the lines were
    // run.
    const char* written = "ObjectTemplate.numOfMag 7\n"
                          "ObjectTemplate.inputFire c_PIYaw\n"
                          "ObjectTemplate.inputReload c_PIFire\n"
                          "ObjectTemplate.reloadTime 12\n"
                          "ObjectTemplate.roundOfFire 2.5\n"
                          "ObjectTemplate.fireAllAtOnce 1\n";
    FireArmsBundleTemplate* t = bundleTemplate("rack", lines);
    EXPECT_EQ(scriptOf(t), std::string("ObjectTemplate.create FireArmsBundle rack\n") + written);
    // Read in the console the input is its number; only the written script uses the constant's
    // name.
    EXPECT_EQ(run("ObjectTemplate.inputFire"), "0");

    std::vector<std::string> back;
    // ownScript leaves out the create line, so its lines can be run on a template of another name.
    // Getting the same text back shows that nothing is lost on the way.
    std::istringstream in(t->ownScript());
    for (std::string line; std::getline(in, line);)
        back.push_back(line);
    EXPECT_EQ(bundleTemplate("copy", back)->ownScript(), written);
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());

    // With a firearm template active the same names reach the firearm.
    FireArmsTemplate* gun = weaponTemplate("gun", {"ObjectTemplate.numOfMag 9", "ObjectTemplate.roundOfFire 4"});
    EXPECT_EQ(gun->settings().numOfMag, 9);
    EXPECT_EQ(gun->settings().roundOfFire, 4.0f);
    EXPECT_EQ(t->getNumOfMag(), 7);
}

TEST_F(FireArmsBundleTest, BadSettingsAreRefusedWithAWarningAndTheOldValueStays)
{
    bundleTemplate("pod");
    // Each row has the bad line, the same command without a value, which reads the setting, and
    // the default that must still be there.
    const struct {
        const char* line;
        const char* read;
        const char* kept;
    } refused[] = {
        {"ObjectTemplate.roundOfFire 0", "ObjectTemplate.roundOfFire", "10"},
        {"ObjectTemplate.roundOfFire -3", "ObjectTemplate.roundOfFire", "10"},
        {"ObjectTemplate.reloadTime -1", "ObjectTemplate.reloadTime", "1"},
        {"ObjectTemplate.numOfMag 1001", "ObjectTemplate.numOfMag", "3"},
        {"ObjectTemplate.numOfMag -2", "ObjectTemplate.numOfMag", "3"},
        {"ObjectTemplate.inputFire 99", "ObjectTemplate.inputFire", "8"},
        {"ObjectTemplate.inputReload -1", "ObjectTemplate.inputReload", "9"},
    };
    for (const auto& r : refused) {
        // Cleared for each row, so the count of one proves that the bad line warned once and that
        // reading the value back did not warn.
        m_debug.clear();
        run(r.line);
        EXPECT_EQ(run(r.read), r.kept) << r.line;
        EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 1u) << r.line;
    }
    auto* t = dynamic_cast<FireArmsBundleTemplate*>(m_templates->getTemplate("pod"));
    m_debug.clear();
    // Set directly, without a script line. A NaN compares false with everything, so a plain "less
    // than 0" test would let it through; both values need a check of their own.
    t->setRoundOfFire(std::numeric_limits<float>::infinity());
    t->setReloadTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 2u);
    // An empty script shows that all settings are still at their defaults, after the refused lines
    // as well as the two refused calls.
    EXPECT_EQ(t->ownScript(), "");
}

TEST_F(FireArmsBundleTest, ShotsGoToTheFirearmsInTurnAtTheBundlesRate)
{
    FireArmsBundle* bundle = bundleOf(bundleTemplate("pod"));
    ASSERT_NE(bundle, nullptr);
    // The timers run down in handleUpdate, so without this flag a bundle would not be updated and
    // could stay blocked after its first shot.
    EXPECT_TRUE(bundle->m_flags & sw::OFHasUpdate);
    // b is no plain firearm: it never fires through the bundle.
    listeners(bundle, "AbBC");

    // Ten rounds a second give a fire timer of 0.1, which the two half steps use up. Four shots
    // over the three firearms A, B and C go to A, B, C and A again.
    for (int shot = 0; shot < 4; ++shot) {
        send(bundle, 6);
        step(bundle, 0.05f);
        // Dropped while the 0.1 s fire timer runs, and reaching nobody.
        send(bundle, 6);
        send(bundle, 7);
        send(bundle, 9);
        step(bundle, 0.05f);
        EXPECT_LE(bundle->getFireTimer(), 0.0f);
    }
    // A reload while idle goes to every child and starts the rotation again.
    send(bundle, 9);
    EXPECT_FLOAT_EQ(bundle->getReloadTimer(), 1.0f);
    // Dropped because the reload timer of 1 second is running; the ten steps then bring it to its
    // end.
    send(bundle, 6);
    step(bundle, 0.1f, 10);
    // Goes to A. The last shot before the reload also went to A, so without the new start of the
    // rotation this one would reach B.
    send(bundle, 7);
    // Other messages pass to every child unchanged, also while a timer runs.
    send(bundle, 22);
    const std::vector<std::string> expected = {"A6", "B6", "C6", "A6", "A9", "b9", "B9", "C9", "A7",
                                               "A22", "b22", "B22", "C22"};
    EXPECT_EQ(log, expected);
    // The shot after the reload used index 0, so the next one is due at 1.
    EXPECT_EQ(bundle->getActiveIndex(), 1);

    // Bit 4 of the update flags leaves the timers alone.
    send(bundle, 6);
    // The shot has just started the 0.1 second timer. An update of a whole second would end it, so
    // an unchanged value shows that the flag held it.
    const float timer = bundle->getFireTimer();
    bundle->handleUpdate(1.0f, 4);
    EXPECT_EQ(bundle->getFireTimer(), timer);
}

TEST_F(FireArmsBundleTest, FireAllAtOnceAndABundleWithoutFirearms)
{
    FireArmsBundle* all = bundleOf(bundleTemplate("all", {"ObjectTemplate.fireAllAtOnce 1"}));
    listeners(all, "AbB");
    send(all, 6);
    // Two steps of 0.1 take the timer past its end, so that message 7 is not dropped.
    step(all, 0.1f, 2);
    send(all, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"A6", "B6", "A7", "B7"}));
    // With all firing at once there is no turn to pass on, so the index stays where it was.
    EXPECT_EQ(all->getActiveIndex(), 0);

    // Both bundles write to the same log, so the first one's entries have to go before the second
    // is checked.
    log.clear();
    FireArmsBundle* none = bundleOf(bundleTemplate("none", {"ObjectTemplate.roundOfFire 4"}));
    listeners(none, "ab");
    send(none, 6);
    EXPECT_TRUE(log.empty());
    // The shot starts the timer, 1 / 4 = 0.25 seconds, even though no child can take it.
    EXPECT_FLOAT_EQ(none->getFireTimer(), 0.25f);
    EXPECT_EQ(none->getTotalAmmo(), 0);
    EXPECT_EQ(none->getProjectileTemplate(), nullptr);
    EXPECT_TRUE(none->getAmmo().empty());
}

TEST_F(FireArmsBundleTest, AmmunitionProjectileAndAIOperationsReachTheFirearms)
{
    // Made first, because the limited weapon names it as its projectile.
    roundTemplate("shell");
    weaponTemplate("limited", {"ObjectTemplate.magSize 10", "ObjectTemplate.numOfMag 3",
                               "ObjectTemplate.projectileTemplate shell"});
    weaponTemplate("unlimited", {"ObjectTemplate.numOfMag -1"});
    // Limited weapons add up, 3 magazines of 10 making 30 each. One unlimited weapon turns the
    // total into -1, in either position, so the -1 must not be added to the 30 as a number.
    const struct {
        std::vector<std::string> children;
        int total;
    } cases[] = {
        {{"limited"}, 30},
        {{"limited", "limited"}, 60},
        {{"limited", "unlimited"}, -1},
        {{"unlimited", "limited"}, -1},
    };
    // Gives each case a template name of its own, pod0 to pod3.
    int n = 0;
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        for (const std::string& child : c.children)
            lines.push_back("ObjectTemplate.addTemplate " + child);
        FireArmsBundle* bundle = bundleOf(bundleTemplate("pod" + std::to_string(n++), lines));
        EXPECT_EQ(bundle->getTotalAmmo(), c.total) << c.children.size();
        const bool limitedFirst = c.children.front() == "limited";
        // The projectile is that of the first firearm. The unlimited weapon has none set, so a
        // bundle that starts with it answers null although the second child has one.
        EXPECT_EQ(bundle->getProjectileTemplate() != nullptr, limitedFirst);
    }

    FireArmsBundle* bundle = bundleOf(bundleTemplate("pair", {"ObjectTemplate.addTemplate limited",
                                                              "ObjectTemplate.addTemplate unlimited"}));
    bundle->setFakeFire(true);
    bundle->setAIDeviation(0.5f);
    // Walks the real children, so the settings are seen to reach both weapons and not only the
    // first or the active one.
    for (sw::IObject* child = bundle->getChild(); child; child = child->m_nextSibling) {
        auto* arms = dynamic_cast<FireArms*>(child);
        ASSERT_NE(arms, nullptr);
        EXPECT_TRUE(arms->getFakeFire());
        EXPECT_FLOAT_EQ(arms->getTotalSpread(), 0.5f);
    }
    Mat4 at = Mat4::getIdentity();
    // The children were added without an offset, so the place expected for the firearm is the
    // bundle's own.
    at.setTranslation(Vec3(1, 2, 3));
    bundle->setAbsoluteTransformation(at);
    EXPECT_EQ(bundle->getFireArmsPosition(), Pos3(1, 2, 3));
    EXPECT_EQ(bundle->getFireArmsTransformation().getTranslation(), Vec3(1, 2, 3));
}

} // namespace
} // namespace vhtest::firearms
