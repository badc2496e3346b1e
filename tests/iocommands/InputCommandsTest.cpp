// The InputDevices and controlMap groups, and the device-name arguments.
#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "base/SmartPtr.h"
#include "io/ControlMap.h"
#include "io/ControlMapManager.h"
#include "iocommands/InputCodecs.h"
#include "iocommands/IoCommandFixture.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::io;

TEST(InputCommandsTest, DeviceNamesReadAsTheirValues)
{
    struct Case {
        const char* text;
        long long value;
    };
    // The type of slot selects the codec. One slot serves all cases of a call, so a name that does
    // not read must store the fallback itself: after IDFAll left -1, "nope" has to give 0.
    auto check = [](auto slot, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            ConsoleCodec<decltype(slot)>::read(c.text, slot);
            EXPECT_EQ(static_cast<long long>(slot), c.value) << c.text;
        }
    };
    check(InputDeviceFlags{}, {{"IDFKeyboard", 2}, {"IDFGameController_7", 512}, {"IDFAll", -1}, {"nope", 0}});
    // An axis is a plain number and a button is a bit, so IDAxis_15 is 15 but IDButton_15 is 1 <<
    // 15 = 32768. Text after a blank is ignored for an axis.
    check(InputDeviceAxes{}, {{"IDAxis_15", 15}, {"IDAxis_3 rest", 3}, {"IDAxis_16", 0}});
    check(InputDeviceButtons{}, {{"IDButton_0", 1}, {"IDButton_15", 32768}, {"idbutton_1", 0}});
    // Keys fall back to 255 instead of 0, for an empty text too.
    check(InputDeviceKeys{}, {{"IDKey_Escape", 1}, {"IDKey_Pause", 197}, {"IDKey_Nope", 255}, {"", 255}});
    EXPECT_EQ(ConsoleCodec<InputDeviceKeys>::write(static_cast<InputDeviceKeys>(1)), "IDKey_Escape");
}

class ControlMapCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The class manager is global and keeps the class after a test, so the check stops the
        // next test from registering it again.
        if (classManager.findClass(CID_ControlMap) == nullptr)
            classManager.registerClass(
                {CID_ControlMap, "kelv.sarn.io.ControlMap.Standard", &ClassFactory<ControlMap>::create});
    }
    // Runs before the fixture's members are destroyed, so the global is cleared while manager
    // still exists.
    void TearDown() override { controlMapManager = nullptr; }

    IoCommandFixture commands{&appendInputCommands};
    SmartPtr<ControlMapManager> manager = SmartPtr<ControlMapManager>::adopt(new ControlMapManager());
};

TEST_F(ControlMapCommandsTest, DevicesAnswerZeroWithoutADeviceManager)
{
    // The answers below hold for a null device manager, so the test stops if something in the
    // process has set one. The commands then answer 0 and do not become unknown, as those of
    // controlMap do.
    ASSERT_EQ(inputDeviceManager, nullptr);
    EXPECT_EQ(commands.run("InputDevices.setInvertAxis IDFMouse IDAxis_0 1"), "0");
    EXPECT_EQ(commands.run("InputDevices.setAxisScale IDFMouse IDAxis_1 2.5"), "0");
}

TEST_F(ControlMapCommandsTest, MappingsNeedAnActiveMapAndCreateNeedsAManager)
{
    const std::string unknown = "Unknown object or method!";
    EXPECT_EQ(commands.run("controlMap.create a"), unknown);
    controlMapManager = manager.get();
    // A manager alone is not enough: without an active map the mapping commands stay unknown.
    EXPECT_EQ(commands.run("controlMap.addAxisToAxisMapping 3 IDFMouse IDAxis_0 0"), unknown);
    // Creating a map also makes it the active one, which the mappings below rely on.
    EXPECT_EQ(commands.run("ControlMap.create Driving"), "");
    IControlMap* map = manager->getActive();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getName(), "Driving");

    // The trailing 1 asks for the secondary slot. Input 4 has no entry yet, so nothing is added
    // until the same line without it has run.
    commands.run("controlMap.addAxisToAxisMapping 4 IDFMouse IDAxis_0 0 1");
    EXPECT_FALSE(map->axisExists(4)) << "a secondary slot needs the input's entry";
    commands.run("controlMap.addAxisToAxisMapping 4 IDFMouse IDAxis_0 0");
    EXPECT_TRUE(map->axisExists(4));
    commands.run("controlMap.addKeysToAxisMapping 5 IDFKeyboard IDKey_Up IDKey_Down");
    commands.run("controlMap.AddKeyToTriggerMapping 6 IDFKeyboard IDKey_Escape 10000");
    // One axis feeds two triggers, 7 and 8, and both must exist afterwards.
    commands.run("controlMap.addAxisToTriggerMapping 7 8 IDFMouse IDAxis_2");
    EXPECT_TRUE(map->axisExists(5));
    EXPECT_TRUE(map->triggerExists(6));
    EXPECT_TRUE(map->triggerExists(7));
    EXPECT_TRUE(map->triggerExists(8));

    // Deleting the active map forgets its name and leaves it active.
    commands.run("controlMap.deleteControlMap Driving");
    EXPECT_EQ(manager->getControlMap("Driving"), nullptr);
    EXPECT_EQ(manager->getActive(), map);
    // The command reaches the map through the active pointer and not by name, so it still works
    // after the deletion.
    commands.run("controlMap.addButtonToTriggerMapping 9 IDFMouse IDButton_0 0.5");
    EXPECT_TRUE(map->triggerExists(9));
}

} // namespace
} // namespace vhtest
