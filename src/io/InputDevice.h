/*
 * Fixes the numbers by which code and console text refer to input hardware, and declares abstract
 * interfaces for reaching it. A caller asks the manager for a device by flag, receives the general
 * interface, and queries that for the advanced or keyboard one before reading axes, buttons or
 * keys. The key list is a macro that takes another macro, so the enumeration here and the name
 * table in InputNames.cpp expand from the same rows and cannot drift apart.
 */
#pragma once
// Input devices as a control map sees them: device, axis, button, key and POV
// numbering, and the device interfaces it reads.
#include <cstdint>
#include <list>

#include "base/IBase.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

// Kinds of device, numbered separately from the flags below: a keyboard is type 3 but flag 2, and
// every game controller shares type 2. The two enumerations must not be cast into each other.
enum InputDeviceTypes : std::int32_t {
    IDTUndefined = 0,
    IDTMouse = 1,
    IDTGameController = 2,
    IDTKeyboard = 3
};

// A device is named by exactly one flag value.
enum InputDeviceFlags : std::int32_t {
    IDFNone = 0,
    IDFMouse = 1,
    IDFKeyboard = 2,
    // Controller n has the flag 4 shifted left by n, so controller 3 is 32.
    IDFGameController_0 = 4,
    IDFGameController_1 = 8,
    IDFGameController_2 = 16,
    IDFGameController_3 = 32,
    IDFGameController_4 = 64,
    IDFGameController_5 = 128,
    IDFGameController_6 = 256,
    IDFGameController_7 = 512,
    // Minus one has every bit set, so a bitwise test against any device flag succeeds.
    IDFAll = -1
};

// Axes 0 to 15.
enum InputDeviceAxes : std::int32_t {
    IDAxis_0 = 0, IDAxis_1, IDAxis_2, IDAxis_3, IDAxis_4, IDAxis_5, IDAxis_6, IDAxis_7,
    IDAxis_8, IDAxis_9, IDAxis_10, IDAxis_11, IDAxis_12, IDAxis_13, IDAxis_14, IDAxis_15
};

// One bit per button: IDButton_n is 2 to the power n.
enum InputDeviceButtons : std::uint32_t {
    // Just the first bit has an enumerator. The fixed underlying type makes the other 32-bit
    // values valid too, and idButton builds them.
    IDButton_0 = 1u
};

// Valid for n from 0 to 31, since a larger shift is undefined. For example, idButton(4) is 16.
constexpr InputDeviceButtons idButton(unsigned n) { return static_cast<InputDeviceButtons>(1u << n); }

// Every named key: VH_KEY(name, scan code), E0-prefixed keys as 128 plus the code.
#define VH_INPUT_DEVICE_KEYS(VH_KEY) \
    VH_KEY(Escape, 1) VH_KEY(1, 2) VH_KEY(2, 3) VH_KEY(3, 4) \
    VH_KEY(4, 5) VH_KEY(5, 6) VH_KEY(6, 7) VH_KEY(7, 8) \
    VH_KEY(8, 9) VH_KEY(9, 10) VH_KEY(0, 11) VH_KEY(Minus, 12) \
    VH_KEY(Equals, 13) VH_KEY(Backspace, 14) VH_KEY(Tab, 15) VH_KEY(Q, 16) \
    VH_KEY(W, 17) VH_KEY(E, 18) VH_KEY(R, 19) VH_KEY(T, 20) \
    VH_KEY(Y, 21) VH_KEY(U, 22) VH_KEY(I, 23) VH_KEY(O, 24) \
    VH_KEY(P, 25) VH_KEY(LeftBracket, 26) VH_KEY(RightBracket, 27) VH_KEY(Enter, 28) \
    VH_KEY(LeftCtrl, 29) VH_KEY(A, 30) VH_KEY(S, 31) VH_KEY(D, 32) \
    VH_KEY(F, 33) VH_KEY(G, 34) VH_KEY(H, 35) VH_KEY(J, 36) \
    VH_KEY(K, 37) VH_KEY(L, 38) VH_KEY(Semicolon, 39) VH_KEY(Apostrophe, 40) \
    VH_KEY(Grave, 41) VH_KEY(LeftShift, 42) VH_KEY(Backslash, 43) VH_KEY(Z, 44) \
    VH_KEY(X, 45) VH_KEY(C, 46) VH_KEY(V, 47) VH_KEY(B, 48) \
    VH_KEY(N, 49) VH_KEY(M, 50) VH_KEY(Comma, 51) VH_KEY(Period, 52) \
    VH_KEY(Slash, 53) VH_KEY(RightShift, 54) VH_KEY(Multiply, 55) VH_KEY(LeftAlt, 56) \
    VH_KEY(Space, 57) VH_KEY(Capital, 58) VH_KEY(F1, 59) VH_KEY(F2, 60) \
    VH_KEY(F3, 61) VH_KEY(F4, 62) VH_KEY(F5, 63) VH_KEY(F6, 64) \
    VH_KEY(F7, 65) VH_KEY(F8, 66) VH_KEY(F9, 67) VH_KEY(F10, 68) \
    VH_KEY(Numlock, 69) VH_KEY(ScrollLock, 70) VH_KEY(Numpad7, 71) VH_KEY(Numpad8, 72) \
    VH_KEY(Numpad9, 73) VH_KEY(Subtract, 74) VH_KEY(Numpad4, 75) VH_KEY(Numpad5, 76) \
    VH_KEY(Numpad6, 77) VH_KEY(Add, 78) VH_KEY(Numpad1, 79) VH_KEY(Numpad2, 80) \
    VH_KEY(Numpad3, 81) VH_KEY(Numpad0, 82) VH_KEY(Decimal, 83) VH_KEY(OEM_102, 86) \
    VH_KEY(F11, 87) VH_KEY(F12, 88) VH_KEY(F13, 100) VH_KEY(F14, 101) \
    VH_KEY(F15, 102) VH_KEY(Kana, 112) VH_KEY(Convert, 121) VH_KEY(NoConvert, 123) \
    VH_KEY(Yen, 125) VH_KEY(NumpadEquals, 141) VH_KEY(PrevTrack, 144) VH_KEY(At, 145) \
    VH_KEY(Colon, 146) VH_KEY(Underline, 147) VH_KEY(Kanji, 148) VH_KEY(Stop, 149) \
    VH_KEY(Ax, 150) VH_KEY(Unlabeled, 151) VH_KEY(NextTrack, 153) VH_KEY(NumpadEnter, 156) \
    VH_KEY(RightCtrl, 157) VH_KEY(Mute, 160) VH_KEY(Calculator, 161) VH_KEY(PlayPause, 162) \
    VH_KEY(MediaStop, 164) VH_KEY(VolumeDown, 174) VH_KEY(VolumeUp, 176) VH_KEY(WebHome, 178) \
    VH_KEY(NumpadComma, 179) VH_KEY(Divide, 181) VH_KEY(PrintScreen, 183) VH_KEY(RightAlt, 184) \
    VH_KEY(Pause, 197) VH_KEY(Home, 199) VH_KEY(ArrowUp, 200) VH_KEY(PageUp, 201) \
    VH_KEY(ArrowLeft, 203) VH_KEY(ArrowRight, 205) VH_KEY(End, 207) VH_KEY(ArrowDown, 208) \
    VH_KEY(PageDown, 209) VH_KEY(Insert, 210) VH_KEY(Delete, 211) VH_KEY(LeftWin, 219) \
    VH_KEY(RightWin, 220) VH_KEY(AppMenu, 221) VH_KEY(Power, 222) VH_KEY(Sleep, 223) \
    VH_KEY(Wake, 227) VH_KEY(WebSearch, 229) VH_KEY(WebFavorites, 230) VH_KEY(WebRefresh, 231) \
    VH_KEY(WebStop, 232) VH_KEY(WebForward, 233) VH_KEY(WebBack, 234) VH_KEY(MyComputer, 235) \
    VH_KEY(Mail, 236) VH_KEY(MediaSelect, 237) VH_KEY(Unknown, 255)

// Keyboard scan codes, one byte each.
enum InputDeviceKeys : std::uint8_t {
    // No row of the key list uses 0, which keeps it free to mean no key and lets a name lookup
    // return 0 for not found.
    IDKey_None = 0,
// Pasting the prefix turns a row such as VH_KEY(1, 2) into IDKey_1 = 2, a legal identifier even
// for digit keys. Values must fit in one byte. An E0 example is RightCtrl: 128 plus LeftCtrl's 29
// gives 157.
#define VH_KEY_ENUM(name, value) IDKey_##name = value,
    VH_INPUT_DEVICE_KEYS(VH_KEY_ENUM)
#undef VH_KEY_ENUM
};

enum InputDevicePOVs : std::int32_t {
    IDPOV_0 = 0,
    IDPOV_1 = 1,
    IDPOV_2 = 2
};

// The common base handed out by the manager. Its type tells the kind of device, but the axis,
// button and key calls exist only on the derived interfaces, which InputDevices.cpp obtains
// through queryInterface.
class IInputDevice : public IBase {
public:
    virtual InputDeviceTypes getType() const = 0;
};

// Mice and game controllers.
class IAdvancedInputDevice : public IInputDevice {
public:
    virtual float getAxis(InputDeviceAxes axis, bool scaled) = 0;
    virtual bool isButtonDown(InputDeviceButtons button) = 0;
    // Went down since the previous device update.
    virtual bool isButtonPressed(InputDeviceButtons button) = 0;
    // Hundredths of a degree, -1 when centred.
    virtual std::int32_t getPOV(InputDevicePOVs pov) = 0;
    // Settings arrive here from inputDevice_setInvertAxis and inputDevice_setAxisScale, which
    // report success once the call is made, as these methods return nothing.
    virtual void setInvertAxis(InputDeviceAxes axis, bool invert) = 0;
    virtual void setAxisScale(InputDeviceAxes axis, float scale) = 0;
};

// Keys are plain bytes, so an InputDeviceKeys value converts without a cast.
class IKeyboardDevice : public IInputDevice {
public:
    virtual bool isKeyDown(std::uint8_t key) = 0;
    virtual bool isKeyPressed(std::uint8_t key) = 0;
};

class IInputDeviceManager : public IBase {
public:
    // The flags go in by pointer, so an implementation can change them; callers should not assume
    // the value survives the call.
    virtual bool initDevices(u32* flags) = 0;
    // Takes a single device flag. The result can be null, and callers must test it before use.
    virtual IInputDevice* getInputDevice(InputDeviceFlags device) = 0;
    virtual std::list<IInputDevice*>* getInputDevices() = 0;
    // The parameter is a plain u32, so a combination such as IDFMouse | IDFKeyboard, which is 3
    // and has no enumerator, can be passed without a cast.
    virtual bool activateDevices(u32 flags) = 0;
    virtual bool deActivateDevices(u32 flags) = 0;
    virtual void update(float seconds) = 0;
    virtual std::list<IInputDevice*>* getActiveInputDevices() = 0;
};

// The engine's device manager singleton; the null one on the server.
extern IInputDeviceManager* inputDeviceManager;

} // namespace kelv::sarn::io
