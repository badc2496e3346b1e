// The behaviour manager: behaviour names both ways, the urge curves, and the
// create functions, which make each class from the plan generators it takes.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/core/UrgeCurve.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/plangen/PlanGeneratorTable.h"
#include "support/DebugRecorder.h"
#include "support/FakeBehaviourFactory.h"

#include "AIFixture.h"

using namespace kelv::vh::ai;

namespace {

// Records the name it was registered under and the id it was given, so a test can tell which table
// entry the manager used and with what argument. The overrides do no work.
class Generator : public PlanGenerator {
public:
    Generator(std::string c, int i) : className(std::move(c)), id(i) {}
    void forceInitiated(Bot*) override {}
    void unInit(Bot*) override {}
    bool isInitiated(Bot*) override { return false; }
    BotScript* createPlan(Bot*) override { return nullptr; }
    std::string className;
    int id;
};

// The table takes a plain function that gets just the id, so the class name has to be part of the
// function itself. Each name gives an instance of its own.
template <const char* Name>
PlanGenerator* makeGenerator(int id)
{
    return new Generator(Name, id);
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char c_fire2d[] = "BBPFire2d";
constexpr char c_soldierWaypoints[] = "BBPGotoWaypointSoldier";
constexpr char c_fire3d[] = "BBPFire3d";
constexpr char c_fire2dDriver[] = "BBPFire2dDriver";

class BehaviourManagerTest : public vhtest::AIFixture {
protected:
    // The manager is built from services, so the behaviour factory and the settings have to be in
    // place before it. With eight behaviours the usable ids are 0 to 7.
    BehaviourManagerTest()
    {
        services.behaviours = &behaviours;
        makeSettings();
        settings->setNBehaviours(8);
        manager = std::make_unique<BotBehaviourManager>(services);
        manager->setBehaviourName(0, "Fire");
        registerPlanGenerator(c_fire2d, &makeGenerator<c_fire2d>);
        registerPlanGenerator(c_soldierWaypoints, &makeGenerator<c_soldierWaypoints>);
        registerPlanGenerator(c_fire3d, &makeGenerator<c_fire3d>);
        registerPlanGenerator(c_fire2dDriver, &makeGenerator<c_fire2dDriver>);
    }
    ~BehaviourManagerTest() override
    {
        for (const char* name : {c_fire2d, c_soldierWaypoints, c_fire3d, c_fire2dDriver})
            registerPlanGenerator(name, nullptr);
    }

    // Makes a behaviour through the manager and keeps it in owned until the fixture goes. Id 0
    // uses the name Fire set by the constructor; another id is named first, so 3 becomes B3, and
    // that naming cuts the manager's list like any other. The result is null when the manager
    // refuses, and the message is dropped.
    vhtest::FakeBehaviour* create(const std::string& kind, const std::string& generator, int id = 0, int group = 1,
                                  int mask = 0, const std::string& curve = "")
    {
        if (id != 0)
            manager->setBehaviourName(id, "B" + std::to_string(id));
        std::string message;
        BotBehaviour* made =
            manager->create(id == 0 ? "Fire" : "B" + std::to_string(id), kind, generator, group, mask, curve, weights,
                            message);
        owned.emplace_back(made);
        // The cast holds because the manager makes its behaviours through the fake factory; a null
        // stays null.
        return static_cast<vhtest::FakeBehaviour*>(made);
    }

    // Members are destroyed from the last to the first: the behaviours in owned go before the
    // weights, the manager and the factory, which they may still point to.
    vhtest::FakeBehaviourFactory behaviours;
    std::unique_ptr<BotBehaviourManager> manager;
    float weights[8] = {};
    std::vector<std::unique_ptr<BotBehaviour>> owned;
};

} // namespace

TEST_F(BehaviourManagerTest, NamesAreKeptBothWaysAndNamingAnIdCutsTheList)
{
    // Naming id 1 after id 3 drops the names behind it, so id 3 reads as empty. The way from name
    // to id is kept apart from that list and still finds Scout.
    manager->setBehaviourName(3, "Scout");
    manager->setBehaviourName(1, "Idle");
    EXPECT_EQ(manager->getBehaviourName(3), "");
    EXPECT_EQ(manager->getBehaviourName(1), "Idle");
    EXPECT_EQ(manager->getBehaviourId("Scout"), 3);
    // With eight behaviours id 8 is one past the end, so the name is not taken.
    manager->setBehaviourName(8, "Past");
    EXPECT_EQ(manager->getBehaviourId("Past"), -1);
    manager->reset();
    EXPECT_EQ(manager->getBehaviourId("Idle"), -1);
    // Reset forgets the behaviour names but not the classes that can be created.
    EXPECT_EQ(manager->getClassNames().size(), 21u);
}

// The two failures report differently: an unknown behaviour is named in the message, while an
// unknown class yields a general text that does not mention it.
TEST_F(BehaviourManagerTest, CreateNamesWhatIsMissing)
{
    std::string message;
    EXPECT_EQ(manager->create("Nobody", "BBFire", "BBPFire2d", 0, 0, "", weights, message), nullptr);
    EXPECT_EQ(message, "Error: Behaviour 'Nobody' doesn't exist");
    EXPECT_EQ(manager->create("Fire", "BBFly", "BBPFire2d", 0, 0, "", weights, message), nullptr);
    EXPECT_EQ(message, "AIConsole::constructBehaviour, internal error");
}

TEST_F(BehaviourManagerTest, EachClassBuildsTheGeneratorItTakesAndPassesWhatItsConstructorNames)
{
    const struct {
        const char* kind;
        // The name asked for is not always the class built: BBPGotoWaypointInfantery ends in the
        // generator registered as BBPGotoWaypointSoldier.
        const char* generator;
        BehaviourKind made;
        const char* generatorClass; // "" for none
        // Whether the behaviour is given the mask. The loop passes 0b101, which makes two entries,
        // for bits 0 and 2.
        bool bits;
        // Stands for the weights as well, since in these cases a behaviour is given both or
        // neither.
        bool curve;
    } cases[] = {
        {"BBFire", "BBPFire2d", BehaviourKind::Fire, "BBPFire2d", true, true},
        {"BBMoveTo", "BBPGotoWaypointInfantery", BehaviourKind::MoveTo, "BBPGotoWaypointSoldier", true, true},
        {"BBFireGuided", "BBPFire2d", BehaviourKind::FireGuided, "BBPFire2d", true, true},
        {"BBFireLargeBore", "BBPFire2d", BehaviourKind::FireLargeBore, "BBPFire2d", true, true},
        {"BBFire3d", "BBPFire3d", BehaviourKind::Fire3d, "BBPFire3d", true, true},
        {"BBMoveToFixed", "anything", BehaviourKind::MoveToFixed, "", false, false},
        {"BBFireUnarmed", "", BehaviourKind::FireUnarmed, "", false, false},
        // Takes the real generator, no stand-in.
        {"BBRoam", "BBPRoam2d", BehaviourKind::Roam, "", true, true},
        {"BBFireDriver", "BBPFire2dDriver", BehaviourKind::FireArtilleryDriver, "BBPFire2dDriver", true, true},
    };
    std::string curveName = "c";
    // The curve must exist before the loop, because create looks it up by name and passes null for
    // one it does not find.
    manager->createUCConstant(curveName, 2.0f);
    vhtest::DebugRecorder debug;
    for (const auto& c : cases) {
        vhtest::FakeBehaviour* made = create(c.kind, c.generator, 0, 2, 0b101, "c");
        ASSERT_NE(made, nullptr) << c.kind;
        EXPECT_EQ(made->kind, c.made) << c.kind;
        // The cast gives null both for a behaviour without a generator and for one holding a real
        // generator, as BBRoam does. Both therefore compare as an empty class name.
        auto* generator = dynamic_cast<Generator*>(made->generator.get());
        EXPECT_EQ(generator ? generator->className : "", c.generatorClass) << c.kind;
        EXPECT_EQ(made->arguments.bits.size(), c.bits ? 2u : 0u) << c.kind;
        EXPECT_EQ(made->arguments.curve != nullptr, c.curve) << c.kind;
        EXPECT_EQ(made->arguments.weights == weights, c.curve) << c.kind;
        EXPECT_EQ(made->arguments.group, 2) << c.kind;
    }
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTWarning).empty());
}

// The generator must match the class exactly: a different case is refused, and so is
// BBPFire2dDriver, although it is registered and belongs to another class. Each of the four
// refusals leaves one warning, and the first is checked for both names.
TEST_F(BehaviourManagerTest, AGeneratorTheClassDoesNotTakeRefusesTheBehaviour)
{
    vhtest::DebugRecorder debug;
    for (const char* generator : {"BBPFire3d", "bbpfire2d", "BBPFire2dDriver"})
        EXPECT_EQ(create("BBFire", generator), nullptr) << generator;
    EXPECT_EQ(create("BBFireLargeBore", "BBPFireGuided"), nullptr);
    ASSERT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 4u);
    EXPECT_NE(debug.texts(kelv::sarn::c_DTWarning)[0].find("BBPFire3d"), std::string::npos);
    EXPECT_NE(debug.texts(kelv::sarn::c_DTWarning)[0].find("BBFire"), std::string::npos);
}

TEST_F(BehaviourManagerTest, IdsAndGroupsReachTheBehaviourAsBytesAndTheGeneratorWhole)
{
    // The fixture's limit of eight would refuse id 254, so the settings are made anew. The manager
    // already exists by then and has to go by the new count when the name is set.
    settings.reset();
    makeSettings();
    settings->setNBehaviours(255);
    manager->setBehaviourName(254, "Last");
    std::string message;
    BotBehaviour* made = manager->create("Last", "BBFire", "BBPFire2d", 300, 0, "", weights, message);
    owned.emplace_back(made);
    auto* behaviour = static_cast<vhtest::FakeBehaviour*>(made);
    EXPECT_EQ(behaviour->arguments.id, 254);
    // A group keeps just its low eight bits on the way to the behaviour: 300 - 256 = 44.
    EXPECT_EQ(behaviour->arguments.group, 300 & 0xFF);
    EXPECT_EQ(static_cast<Generator*>(behaviour->generator.get())->id, 254);
}

// Bits are listed from the lowest up, so 0b10101 gives 0, 2, 4. The last mask is negative as an
// int and must still give bit 31 alone, with no copies of the sign bit.
TEST_F(BehaviourManagerTest, TheMaskBecomesTheListOfItsBits)
{
    const struct {
        int mask;
        std::list<std::uint8_t> bits;
    } cases[] = {{0, {}}, {0b10101, {0, 2, 4}}, {static_cast<int>(0x80000000u), {31}}};
    for (const auto& c : cases)
        EXPECT_EQ(create("BBFire", "BBPFire2d", 0, 0, c.mask)->arguments.bits, c.bits) << c.mask;
}

TEST_F(BehaviourManagerTest, CurvesShapeTheirInputAndANewOneReplacesTheOldForLaterBehaviours)
{
    std::string name = "urge";
    EXPECT_EQ(manager->createUCLinear(name, -1.0f, 2.0f), "UCLinear created");
    UrgeCurve* linear = manager->getUrgeCurve("urge");
    // With slope -1 and offset 2 an input of 1 gives 1. An input of 3 would give -1 and is held at
    // 0.
    EXPECT_FLOAT_EQ(linear->calculate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(linear->calculate(3.0f), 0.0f);
    // This behaviour keeps a pointer to the linear curve. Replacing the curve of that name must
    // leave the old one alive, as it is called through the behaviour again below.
    vhtest::FakeBehaviour* before = create("BBFire", "BBPFire2d", 0, 0, 0, "urge");
    EXPECT_EQ(manager->createUCXInverse(name, 1.0f, 1.0f, 1.0f, 0.0f), "UCXInverse created");
    EXPECT_FLOAT_EQ(manager->getUrgeCurve("urge")->calculate(1.0f), 0.5f);
    EXPECT_EQ(before->arguments.curve, linear);
    EXPECT_FLOAT_EQ(before->arguments.curve->calculate(1.0f), 1.0f);
    // An unknown curve name does not refuse the behaviour; it is made with a null curve.
    EXPECT_EQ(create("BBFire", "BBPFire2d", 0, 0, 0, "missing")->arguments.curve, nullptr);
    // The lower limit must let NaN through. The order of operands decides this: std::max(0.0f,
    // NAN) is 0, while std::max(NAN, 0.0f) is NaN.
    EXPECT_TRUE(std::isnan(UCLinear(1.0f, 0.0f).calculate(NAN)));
}
