/*
 * Checks the input layer from names to devices. The name tests stream enum values out and back in
 * and pin the fallback for unknown ones. The snapshot tests set fake devices, run
 * ControlMap::update to turn their state into input values, and then copy those into a PlayerInput
 * or GameInput, whose masks tell which inputs are mapped and which are analogue. The last test
 * swaps the global inputDeviceManager, so it has to put the old one back.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "base/SmartPtr.h"
#include "io/ControlMap.h"
#include "io/Input.h"
#include "io/InputDevices.h"
#include "io/InputNames.h"
#include "io/NullInputDeviceManager.h"
#include "io/InputFakeDevices.h"
#include "support/DebugRecorder.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

template <class E>
std::string write(E value)
{
    std::ostringstream os;
    os << value;
    return os.str();
}

// The variable holds start before the read. Passing something other than the expected result lets
// a test tell a stored value from one left alone. An unknown word must not set the stream's fail
// state either.
template <class E>
E read(const std::string& text, E start)
{
    std::istringstream is(text);
    E value = start;
    is >> value;
    EXPECT_FALSE(is.fail()) << text;
    return value;
}

// Every value that has a name writes it and reads back from it.
template <class E>
void expectRoundTrip(E value, const std::string& name)
{
    EXPECT_EQ(write(value), name);
    EXPECT_EQ(read(name, static_cast<E>(7)), value) << name;
}

TEST(InputNamesTest, EveryNameRoundTrips)
{
    const char* types[] = {"IDTUndefined", "IDTMouse", "IDTGameController", "IDTKeyboard"};
    for (int i = 0; i < 4; ++i)
        expectRoundTrip(static_cast<InputDeviceTypes>(i), types[i]);

    expectRoundTrip(IDFNone, "IDFNone");
    expectRoundTrip(IDFMouse, "IDFMouse");
    expectRoundTrip(IDFKeyboard, "IDFKeyboard");
    // Controller flags are single bits from 4 upwards: n = 0 gives 4 and n = 7 gives 512.
    for (int n = 0; n < 8; ++n)
        expectRoundTrip(static_cast<InputDeviceFlags>(4 << n), "IDFGameController_" + std::to_string(n));
    expectRoundTrip(IDFAll, "IDFAll");

    for (int n = 0; n < 16; ++n)
        expectRoundTrip(static_cast<InputDeviceAxes>(n), "IDAxis_" + std::to_string(n));
    for (unsigned n = 0; n < 32; ++n)
        expectRoundTrip(idButton(n), "IDButton_" + std::to_string(n));
    for (int n = 0; n < 3; ++n)
        expectRoundTrip(static_cast<InputDevicePOVs>(n), "IDPOV_" + std::to_string(n));

    int keys = 0;
// Expands to two expressions joined by a comma operator, which makes one statement per key in the
// list. The value argument is not used, so the numbers of a few keys are checked separately below.
#define VH_CHECK_KEY(name, value) expectRoundTrip(IDKey_##name, "IDKey_" #name), ++keys;
    VH_INPUT_DEVICE_KEYS(VH_CHECK_KEY)
#undef VH_CHECK_KEY
    EXPECT_EQ(keys, 143);
    EXPECT_EQ(IDKey_F5, 63);
    EXPECT_EQ(IDKey_NumpadEnter, 156);
    EXPECT_EQ(IDKey_Unknown, 255);
}

// Types and flags fall back to a name of their own; the other enums here write a bare "None"
// without their prefix.
TEST(InputNamesTest, ValuesWithoutANameWriteTheFallback)
{
    EXPECT_EQ(write(static_cast<InputDeviceTypes>(9)), "IDTUndefined");
    EXPECT_EQ(write(static_cast<InputDeviceFlags>(3)), "IDFNone");
    EXPECT_EQ(write(static_cast<InputDeviceAxes>(16)), "None");
    EXPECT_EQ(write(static_cast<InputDeviceAxes>(-1)), "None");
    EXPECT_EQ(write(static_cast<InputDeviceButtons>(3)), "None") << "two bits";
    EXPECT_EQ(write(static_cast<InputDeviceButtons>(0)), "None");
    EXPECT_EQ(write(static_cast<InputDevicePOVs>(3)), "None");
    EXPECT_EQ(write(static_cast<InputDeviceKeys>(84)), "None");
    EXPECT_EQ(write(IDKey_None), "None");
}

TEST(InputNamesTest, ReadingTakesExactNamesAndElseZero)
{
    // The f of a function key may be lower case, but the prefix has to match exactly: "idkey_f5"
    // reads as zero.
    EXPECT_EQ(read("IDKey_f5", IDKey_None), IDKey_F5);
    EXPECT_EQ(read("IDKey_f15", IDKey_None), IDKey_F15);
    EXPECT_EQ(read("idkey_f5", IDKey_Q), IDKey_None) << "case matters";
    EXPECT_EQ(read("IDKey_fx", IDKey_Q), IDKey_None);
    EXPECT_EQ(read("IDAxis_16", IDAxis_3), IDAxis_0);
    EXPECT_EQ(read("IDAxis_03", IDAxis_3), IDAxis_0);
    EXPECT_EQ(read("IDAxis_", IDAxis_3), IDAxis_0);
    // Zero means different things here. For a button it is no bit at all, which is not
    // idButton(0); for an axis or POV it is the real first one, so a misspelt axis name cannot be
    // told from IDAxis_0.
    EXPECT_EQ(read("IDButton_32", idButton(4)), static_cast<InputDeviceButtons>(0));
    EXPECT_EQ(read("IDButton_1x", idButton(4)), static_cast<InputDeviceButtons>(0));
    EXPECT_EQ(read("IDPOV_9", IDPOV_2), IDPOV_0);
    EXPECT_EQ(read("idfall", IDFMouse), IDFNone);
    EXPECT_EQ(read("Mouse", IDTKeyboard), IDTUndefined);

    // One word per read, blanks around it skipped.
    std::istringstream is("  IDFMouse\tIDAxis_2 IDKey_Space");
    InputDeviceFlags device = IDFNone;
    InputDeviceAxes axis = IDAxis_0;
    InputDeviceKeys key = IDKey_None;
    is >> device >> axis >> key;
    EXPECT_EQ(device, IDFMouse);
    EXPECT_EQ(axis, IDAxis_2);
    EXPECT_EQ(key, IDKey_Space);
}

TEST(InputNamesTest, PlayerInputMapScriptForm)
{
    // Written and read forms are separate columns because they differ: output carries the c_
    // prefix and input must not, so written text does not read back.
    struct Case { PlayerInputMap value; const char* written; const char* read; };
    const Case cases[] = {
        {PIYaw, "c_PIYaw", "PIYaw"}, {PIFire, "c_PIFire", "PIFire"}, {PIAltFire, "c_PIAltFire", "PIAltFire"},
        {PICrouch, "c_PICrouch", "PICrouch"}, {PISayAll, "c_PISayAll", "PISayAll"},
        {PIZoomMap, "c_PIZoomMap", "PIZoomMap"}, {PINone, "c_PINone", "PINone"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(write(c.value), c.written);
        EXPECT_EQ(read(c.read, PIUse), c.value) << c.read;
    }
    // Channels that template scripts do not name.
    for (PlayerInputMap unnamed : {PICameraMode1, PIRadio8, PIScreenShot, PIShowScoreBoard, PIVoteNo,
                                   static_cast<PlayerInputMap>(56), static_cast<PlayerInputMap>(-1)})
        EXPECT_EQ(write(unnamed), "") << static_cast<int>(unnamed);
    // Refused words give -1 and not 0, since 0 is a real input in this enum. A plain number such
    // as "8" is refused too.
    for (const char* word : {"c_PIFire", "pifire", "PIRadio1", "8", "PINumInput"})
        EXPECT_EQ(read(word, PIUse), static_cast<PlayerInputMap>(-1)) << word;
}

TEST(InputNamesTest, ConstantTablesNumberEveryInput)
{
    unsigned count = 0;
    const InputConstant* player = playerInputConstants(count);
    ASSERT_EQ(count, 57u); // 55 inputs, c_PINone and c_PINumInput
    for (unsigned i = 0; i < 55; ++i)
        EXPECT_EQ(player[i].value, static_cast<std::int32_t>(i)) << player[i].name;
    EXPECT_STREQ(player[54].name, "c_PIVoteNo");
    EXPECT_EQ(player[56].value, PINumInput);

    const InputConstant* game = gameInputConstants(count);
    ASSERT_EQ(count, 47u); // 46 named inputs (23 has none) and c_GINone
    EXPECT_STREQ(game[22].name, "c_GIScreenShot");
    // With 23 unnamed, row and number part ways: row 46 holds 47. A game input cannot be found by
    // using its number as the row.
    EXPECT_EQ(game[23].value, GIToolTip);
    EXPECT_EQ(GIShowMapVote, 46);
    EXPECT_STREQ(game[46].name, "c_GINone");
    EXPECT_EQ(game[46].value, 47);
}

TEST(InputSnapshotTest, FillsFromTheMap)
{
    // Declared before the map and so destroyed after it, since the devices the map refers to live
    // inside this object.
    vhtest::ScopedDevices dev;
    auto map = SmartPtr<ControlMap>::adopt(new ControlMap());
    map->addTriggerMapping(PIFire, IDFGameController_0, idButton(0), 0.0f, false);
    map->addAxisMapping(PIYaw, IDFMouse, IDAxis_0, false, false);
    // Two keys act as one axis. With neither held the value is 0, yet the input still counts as
    // mapped; unlike the mouse axes it stays out of analogueMask.
    map->addAxisMapping(PIThrottle, IDFKeyboard, IDKey_W, IDKey_S, false);
    // Both sources on one input: the axis value wins.
    map->addTriggerMapping(PIPitch, IDFGameController_0, idButton(0), 0.0f, false);
    map->addAxisMapping(PIPitch, IDFMouse, IDAxis_1, false, false);
    dev.pad.down = idButton(0);
    dev.mouse.axes[IDAxis_0] = -0.5f;
    dev.mouse.axes[IDAxis_1] = 0.25f;
    map->update(0.1f);

    PlayerInput input;
    // Stale contents on purpose: the snapshot has to set the unmapped PIUse back to 0 and replace
    // the full mask, not add to it.
    input.values[PIUse] = 9.0f;
    input.mappedMask = ~0ull;
    ASSERT_TRUE(getPlayerInput(input, map.get()));
    EXPECT_EQ(input.values[PIFire], 1.0f);
    EXPECT_EQ(input.values[PIYaw], -0.5f);
    EXPECT_EQ(input.values[PIPitch], 0.25f);
    EXPECT_EQ(input.values[PIThrottle], 0.0f);
    EXPECT_EQ(input.values[PIUse], 0.0f);
    // Sixty-four bits wide, as input numbers go past 31 and shifting a 32-bit 1 that far is
    // undefined.
    const std::uint64_t bit = 1;
    EXPECT_EQ(input.mappedMask, bit << PIYaw | bit << PIPitch | bit << PIThrottle | bit << PIFire);
    EXPECT_EQ(input.analogueMask, bit << PIYaw | bit << PIPitch);

    GameInput game;
    map->addTriggerMapping(GIShowMapVote, IDFGameController_0, idButton(0), 0.0f, false);
    map->update(0.1f);
    ASSERT_TRUE(getGameInput(game, map.get()));
    EXPECT_TRUE(game.isInputMapped(GIShowMapVote));
    EXPECT_EQ(game.values[GIShowMapVote], 1.0f);
}

// The two calls answer a missing map differently, false for the player and true for the game, so a
// true from getGameInput does not prove that a snapshot was taken.
TEST(InputSnapshotTest, WithoutAMapNothingChanges)
{
    PlayerInput player;
    player.values[3] = 0.5f;
    player.mappedMask = 8;
    EXPECT_FALSE(getPlayerInput(player, nullptr));
    EXPECT_EQ(player.values[3], 0.5f);
    EXPECT_EQ(player.mappedMask, 8u);

    GameInput game;
    game.mappedMask = 2;
    EXPECT_TRUE(getGameInput(game, nullptr));
    EXPECT_EQ(game.mappedMask, 2u);
}

TEST(InputSnapshotTest, SetInputWritesOnlyMappedInputsInRange)
{
    vhtest::DebugRecorder recorder;
    PlayerInput input;
    input.setInput(PIFire, 0.7f);
    input.setInput(PIAction, true);
    EXPECT_EQ(input.values[PIFire], 0.0f) << "not mapped";
    EXPECT_EQ(input.values[PIAction], 0.0f);

    input.setInputIsMapped(PIFire, true);
    input.setInputIsMapped(PIAction, true);
    input.setInput(PIFire, 0.7f);
    input.setInput(PIAction, true);
    EXPECT_EQ(input.values[PIFire], 0.7f);
    EXPECT_EQ(input.values[PIAction], 1.0f);
    input.setInputIsMapped(PIFire, false);
    EXPECT_FALSE(input.isInputMapped(PIFire));
    EXPECT_TRUE(input.isInputMapped(PIAction));

    // Writes to the unmapped inputs above were dropped without an error; errors are for numbers
    // out of range.
    EXPECT_TRUE(recorder.texts(c_DTError).empty());
    input.setInputIsMapped(PINone, true); // no bit past the last input
    EXPECT_FALSE(input.isInputMapped(PINone));
    EXPECT_FALSE(input.isInputMapped(static_cast<PlayerInputMap>(-3)));
    input.setInput(PINone, 1.0f);
    input.setInput(static_cast<PlayerInputMap>(60), false);
    input.setInput(static_cast<PlayerInputMap>(-1), 1.0f);
    // Three setInput calls had a bad number: PINone, which is 55 and one past the last input, then
    // 60 and -1. The mapping calls with bad numbers add no error. The text starts with 1 for a
    // float argument and with 2 for a bool.
    const auto errors = recorder.texts(c_DTError);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "1 setInput out of range: 55. Max is: 55");
    EXPECT_EQ(errors[1], "2 setInput out of range: 60. Max is: 55");
    EXPECT_EQ(input.mappedMask, std::uint64_t(1) << PIAction);
}

TEST(InputDevicesTest, SettingsReachOnlyExistingDevices)
{
    // The global is swapped by hand here. The checks made before it is restored are EXPECTs; an
    // ASSERT would return early and leave it pointing at an object about to be destroyed.
    IInputDeviceManager* old = inputDeviceManager;
    auto none = SmartPtr<NullInputDeviceManager>::adopt(new NullInputDeviceManager());
    EXPECT_EQ(none->queryInterface(IID_IInputDeviceManager), static_cast<IBase*>(none.get()));
    EXPECT_EQ(none->queryInterface(IID_IControlMap), nullptr);
    EXPECT_TRUE(none->initDevices(nullptr));
    EXPECT_TRUE(none->activateDevices(7));
    EXPECT_TRUE(none->deActivateDevices(7));
    EXPECT_EQ(none->getInputDevices(), nullptr);
    EXPECT_EQ(none->getActiveInputDevices(), nullptr);

    inputDeviceManager = none.get();
    for (InputDeviceFlags flag : {IDFMouse, IDFKeyboard, IDFGameController_3, IDFAll})
        EXPECT_EQ(getInputDevice(flag), nullptr);
    EXPECT_FALSE(inputDevice_setInvertAxis(IDFMouse, IDAxis_1, true));
    EXPECT_FALSE(inputDevice_setAxisScale(IDFMouse, IDAxis_1, 2.0f));
    inputDeviceManager = nullptr;
    EXPECT_FALSE(inputDevice_setInvertAxis(IDFMouse, IDAxis_1, true));
    // Must come before ScopedDevices, which saves the current global: otherwise it would save null
    // and put null back at the end.
    inputDeviceManager = old;

    vhtest::ScopedDevices dev;
    EXPECT_TRUE(inputDevice_setInvertAxis(IDFMouse, IDAxis_1, true));
    EXPECT_TRUE(inputDevice_setAxisScale(IDFGameController_0, IDAxis_2, 2.5f));
    EXPECT_TRUE(dev.mouse.inverted[IDAxis_1]);
    EXPECT_EQ(dev.pad.scales[IDAxis_2], 2.5f);
    EXPECT_FALSE(inputDevice_setAxisScale(IDFKeyboard, IDAxis_0, 1.0f)) << "a keyboard has no axes";
}

} // namespace
