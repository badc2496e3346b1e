/*
 * Translates device state into numbered axis and trigger inputs. The add functions fill a primary
 * or secondary mapping per input; update() then polls the devices, resolves both mappings and
 * stores one result, which the getters return without touching a device. Buttons, keys and POVs
 * drive an axis through a ramp whose state lives in the mapping, so update() must be given the
 * seconds that passed since its last call. A primary mapping has to exist before a secondary one
 * can be added.
 */
#include "io/ControlMap.h"

#include <algorithm>
#include <cmath>

namespace kelv::sarn::io {

namespace {

// Looked up at every poll instead of being stored, so a missing device or manager simply yields
// null, which the callers treat as no input.
IInputDevice* findDevice(InputDeviceFlags flag)
{
    if (flag == IDFNone || inputDeviceManager == nullptr)
        return nullptr;
    return inputDeviceManager->getInputDevice(flag);
}

IAdvancedInputDevice* advancedOf(IInputDevice* device)
{
    return device ? static_cast<IAdvancedInputDevice*>(device->queryInterface(IID_IAdvancedInputDevice)) : nullptr;
}

IKeyboardDevice* keyboardOf(IInputDevice* device)
{
    return device ? static_cast<IKeyboardDevice*>(device->queryInterface(IID_IKeyboardDevice)) : nullptr;
}

bool keyDown(IInputDevice* device, std::uint32_t key)
{
    IKeyboardDevice* keyboard = keyboardOf(device);
    // The key code is cut to 8 bits, so codes must stay below 256.
    return keyboard && keyboard->isKeyDown(static_cast<std::uint8_t>(key));
}

bool buttonDown(IInputDevice* device, std::uint32_t button)
{
    IAdvancedInputDevice* advanced = advancedOf(device);
    return advanced && advanced->isButtonDown(static_cast<InputDeviceButtons>(button));
}

// A step of dt over a ramp time; a time that is not positive crosses the
// whole range (-1 to 1) at once.
float rampStep(float dt, float time)
{
    // Written as a negation so that NaN also takes this path. For a normal time, a dt of 0.05 over
    // 0.5 gives a step of 0.1, or ten updates from 0 to 1.
    if (!(time > 0.0f))
        return 2.0f;
    return dt / time;
}

} // namespace

ControlMap::ControlMap() = default;

namespace {

// The primary or secondary mapping of an input, creating the remap for a
// primary one; a secondary mapping has no remap to join otherwise.
template <class Remap>
auto* mappingSlot(std::map<std::int32_t, Remap>& remaps, std::int32_t input, bool secondary)
{
    // An existing slot is handed back with its old contents, so callers must set every field that
    // their kind of mapping reads.
    auto it = remaps.find(input);
    if (it == remaps.end()) {
        // The cast gives this return the same pointer type as the last one, which the deduced
        // return type requires.
        if (secondary)
            return static_cast<decltype(&it->second.primary)>(nullptr);
        // Map nodes do not move, so pointers to mappings stay valid while other inputs are added.
        it = remaps.emplace(input, Remap()).first;
    }
    return secondary ? &it->second.secondary : &it->second.primary;
}

} // namespace

ControlMap::AxisMapping* ControlMap::axisSlot(std::int32_t input, bool secondary)
{
    return mappingSlot(m_axes, input, secondary);
}

ControlMap::TriggerMapping* ControlMap::triggerSlot(std::int32_t input, bool secondary)
{
    return mappingSlot(m_triggers, input, secondary);
}

// Shared by the whole-axis and split-axis forms; fails only for a secondary mapping of an input
// that has no remap yet.
bool ControlMap::addAxisHalf(std::int32_t input, InputDeviceFlags device, InputDeviceAxes axis,
                             AxisToAxisOptions options, bool invert, bool secondary)
{
    AxisMapping* m = axisSlot(input, secondary);
    if (m == nullptr)
        return false;
    m->device = device;
    m->kind = AKAxis;
    m->options = options;
    m->axis = axis;
    m->invert = invert;
    return true;
}

bool ControlMap::addAxisMapping(std::int32_t positiveInput, std::int32_t negativeInput, InputDeviceFlags device,
                                InputDeviceAxes axis, bool invert, bool secondary)
{
    // Splits one axis over two inputs, both reading 0 or more: at 0.7 the positive input gets 0.7
    // and the negative 0, at -0.4 they get 0 and 0.4. Both halves are attempted even if one fails,
    // so false can still leave one mapped.
    bool first = addAxisHalf(positiveInput, device, axis, PositiveHalf, invert, secondary);
    bool second = addAxisHalf(negativeInput, device, axis, NegativeHalf, invert, secondary);
    return first && second;
}

bool ControlMap::addAxisMapping(std::int32_t input, InputDeviceFlags device, InputDeviceAxes axis, bool invert,
                                bool secondary)
{
    return addAxisHalf(input, device, axis, WholeAxis, invert, secondary);
}

bool ControlMap::addAxisMapping(std::int32_t input, InputDeviceFlags device, InputDeviceButtons increasing,
                                InputDeviceButtons decreasing, bool secondary)
{
    AxisMapping* m = axisSlot(input, secondary);
    if (m == nullptr)
        return false;
    m->device = device;
    m->kind = AKButtons;
    // Index 0 raises the value and index 1 lowers it, an order that resolveAxis() relies on.
    m->buttons[0] = increasing;
    m->buttons[1] = decreasing;
    // Cleared because the slot may have held an inverted axis before.
    m->invert = false;
    return true;
}

bool ControlMap::addAxisMapping(std::int32_t input, InputDeviceFlags device, InputDeviceKeys increasing,
                                InputDeviceKeys decreasing, bool secondary)
{
    AxisMapping* m = axisSlot(input, secondary);
    if (m == nullptr)
        return false;
    m->device = device;
    m->kind = AKKeys;
    m->keys[0] = increasing;
    m->keys[1] = decreasing;
    m->invert = false;
    return true;
}

bool ControlMap::addPov(std::int32_t input, InputDeviceFlags device, InputDevicePOVs pov, bool horizontal,
                        bool invert)
{
    // The primary slot is created on demand, so this pointer cannot be null.
    AxisMapping* m = axisSlot(input, false);
    m->device = device;
    m->kind = AKPov;
    m->pov = pov;
    m->povHorizontal = horizontal;
    m->invert = invert;
    return true;
}

bool ControlMap::addAxisMapping(std::int32_t horizontalInput, std::int32_t verticalInput, InputDeviceFlags device,
                                InputDevicePOVs pov, bool, bool, bool invert)
{
    bool first = addPov(horizontalInput, device, pov, true, invert);
    bool second = addPov(verticalInput, device, pov, false, invert);
    return first && second;
}

bool ControlMap::addMixed(std::int32_t input, InputDeviceFlags device, MixedInput increasing, MixedInput decreasing,
                          bool secondary)
{
    AxisMapping* m = axisSlot(input, secondary);
    if (m == nullptr)
        return false;
    m->device = device;
    m->kind = AKMixed;
    m->mixedInputs[0] = increasing;
    m->mixedInputs[1] = decreasing;
    m->invert = false;
    return true;
}

// The mapping's device is the button's, so a keyboard-only setup of either
// form reads the same way.
bool ControlMap::addAxisMapping(std::int32_t input, InputDeviceFlags buttonDevice, InputDeviceButtons increasing,
                                InputDeviceFlags keyDevice, InputDeviceKeys decreasing, bool secondary)
{
    return addMixed(input, buttonDevice, {buttonDevice, increasing}, {keyDevice, decreasing}, secondary);
}

bool ControlMap::addAxisMapping(std::int32_t input, InputDeviceFlags keyDevice, InputDeviceKeys increasing,
                                InputDeviceFlags buttonDevice, InputDeviceButtons decreasing, bool secondary)
{
    // The increasing input stays first although the mapping's own device is the button's; each
    // MixedInput carries the device it is read from.
    return addMixed(input, buttonDevice, {keyDevice, increasing}, {buttonDevice, decreasing}, secondary);
}

bool ControlMap::addTriggerMapping(std::int32_t input, InputDeviceFlags device, InputDeviceButtons button,
                                   float repeatMode, bool secondary)
{
    TriggerMapping* m = triggerSlot(input, secondary);
    if (m == nullptr)
        return false;
    m->device = device;
    m->kind = TKButton;
    m->button = button;
    // Either one of the two special constants or the repeat interval, in the same seconds that
    // update() is given.
    m->repeatMode = repeatMode;
    return true;
}

bool ControlMap::addTriggerMapping(std::int32_t input, InputDeviceFlags device, InputDeviceKeys key, float repeatMode,
                                   bool secondary)
{
    TriggerMapping* m = triggerSlot(input, secondary);
    if (m == nullptr)
        return false;
    m->device = device;
    m->kind = TKKey;
    m->key = key;
    m->repeatMode = repeatMode;
    return true;
}

bool ControlMap::addAxisTrigger(std::int32_t input, InputDeviceFlags device, InputDeviceAxes axis,
                                AxisToAxisOptions options, bool secondary)
{
    TriggerMapping* m = triggerSlot(input, secondary);
    if (m == nullptr)
        return false;
    m->device = device;
    m->kind = TKAxis;
    m->options = options;
    m->axis = axis;
    // resolveTrigger() accepts an axis trigger in this mode alone.
    m->repeatMode = c_pushAndHold;
    return true;
}

bool ControlMap::addTriggerMapping(std::int32_t positiveInput, std::int32_t negativeInput, InputDeviceFlags device,
                                   InputDeviceAxes axis, bool secondary, float, float)
{
    bool first = addAxisTrigger(positiveInput, device, axis, PositiveHalf, secondary);
    bool second = addAxisTrigger(negativeInput, device, axis, NegativeHalf, secondary);
    return first && second;
}

void ControlMap::removeMapping(u32 input)
{
    std::int32_t key = static_cast<std::int32_t>(input);
    // One call removes one kind: if a trigger has this number, an axis with the same number stays.
    // Primary and secondary go together, as they share the remap.
    if (m_triggers.erase(key) != 0)
        return;
    m_axes.erase(key);
}

void ControlMap::reset()
{
    m_triggers.clear();
    m_axes.clear();
}

float ControlMap::getAxisValue(std::int32_t input) const
{
    const AxisRemap* remap = getAxisRemap(input);
    // The value stored by the last update(); an unmapped input reads as 0.
    return remap ? remap->value : 0.0f;
}

bool ControlMap::isAxisValueAnalogue(std::int32_t input) const
{
    const AxisRemap* remap = getAxisRemap(input);
    return remap && remap->analogue;
}

bool ControlMap::getTriggerState(std::int32_t input) const
{
    const TriggerRemap* remap = getTriggerRemap(input);
    return remap && remap->state;
}

const ControlMap::AxisRemap* ControlMap::getAxisRemap(std::int32_t input) const
{
    // The pointer handed out stays good while mappings are added, and ends with removeMapping() or
    // reset().
    auto it = m_axes.find(input);
    return it == m_axes.end() ? nullptr : &it->second;
}

const ControlMap::TriggerRemap* ControlMap::getTriggerRemap(std::int32_t input) const
{
    auto it = m_triggers.find(input);
    return it == m_triggers.end() ? nullptr : &it->second;
}

// Moves a digital axis one step and returns the new value. Increasing wins when both directions
// are held. Reversing starts from the current value without a jump: 0.8 with a step of 0.1 becomes
// 0.7.
float ControlMap::ramp(float value, bool increasing, bool decreasing, float dt) const
{
    if (increasing)
        return std::min(1.0f, value + rampStep(dt, m_riseTime));
    if (decreasing)
        return std::max(-1.0f, value - rampStep(dt, m_riseTime));
    // With nothing held the value falls toward 0 from either side, and the floor of 0 keeps it
    // from crossing over: -0.05 with a step of 0.1 ends at 0.
    float magnitude = std::max(0.0f, std::fabs(value) - rampStep(dt, m_fallTime));
    return value < 0.0f ? -magnitude : magnitude;
}

// Takes the mapping by non-const reference because the ramp state in it has to survive until the
// next update.
float ControlMap::resolveAxis(AxisMapping& m, float dt) const
{
    IInputDevice* device = findDevice(m.device);
    // The stored ramp value is left alone, so it continues from there when the device returns.
    if (device == nullptr)
        return 0.0f;
    float result = 0.0f;
    switch (m.kind) {
    case AKAxis: {
        IAdvancedInputDevice* advanced = advancedOf(device);
        if (advanced == nullptr)
            return 0.0f;
        float v = advanced->getAxis(m.axis, true);
        // A half axis reports its own side as a positive amount and the other side as 0.
        if (m.options == PositiveHalf)
            v = v >= 0.0f ? v : 0.0f;
        else if (m.options == NegativeHalf)
            v = v <= 0.0f ? -v : 0.0f;
        m.value = v;
        result = v;
        break;
    }
    case AKButtons:
    case AKKeys: {
        bool up, down;
        // The device's type, not the mapping's kind, decides which pair is read, so key mappings
        // belong on a keyboard and button mappings on other devices.
        if (device->getType() == IDTKeyboard) {
            up = keyDown(device, m.keys[0]);
            down = keyDown(device, m.keys[1]);
        } else {
            up = buttonDown(device, m.buttons[0]);
            down = buttonDown(device, m.buttons[1]);
        }
        m.value = ramp(m.value, up, down, dt);
        result = m.value;
        break;
    }
    case AKPov: {
        IAdvancedInputDevice* advanced = advancedOf(device);
        // A missing interface counts as -1, the value for no direction, and the ramp then falls
        // back toward 0.
        std::int32_t reported = advanced ? advanced->getPOV(m.pov) : -1;
        bool up = false, down = false;
        if (reported != -1) {
            // The reading is in hundredths of a degree: 9000 becomes 90 degrees, about 1.571
            // radians, with sine 1 and cosine near 0. That raises a horizontal axis, while the
            // 0.001 margin keeps the rounding residue from moving a vertical one.
            double angle = std::clamp(reported / 100.0 * 0.017453292, -1000.0, 1000.0);
            if (m.povHorizontal) {
                double s = std::sin(angle);
                up = s > 0.001;
                down = s < -0.001;
            } else {
                double c = std::cos(angle);
                // The vertical sense is reversed: a reading of 0 has cosine 1 and lowers the
                // value, 18000 has cosine -1 and raises it. A diagonal such as 4500 moves both
                // axes.
                up = c < -0.001;
                down = c > 0.001;
            }
        }
        m.value = ramp(m.value, up, down, dt);
        result = m.value;
        break;
    }
    case AKMixed: {
        IInputDevice* first = findDevice(m.mixedInputs[0].device);
        IInputDevice* second = findDevice(m.mixedInputs[1].device);
        // Both devices must be present; with one missing, the other input has no effect either.
        if (first == nullptr || second == nullptr)
            return 0.0f;
        auto isDown = [](IInputDevice* d, const MixedInput& in) {
            // The code is a key or a button number depending on the device stored beside it.
            return in.device == IDFKeyboard ? keyDown(d, in.code) : buttonDown(d, in.code);
        };
        m.value = ramp(m.value, isDown(first, m.mixedInputs[0]), isDown(second, m.mixedInputs[1]), dt);
        result = m.value;
        break;
    }
    default:
        return 0.0f;
    }
    // Applied to the returned copy alone. Were m.value itself negated, the next ramp step would
    // start from the wrong side.
    return m.invert ? -result : result;
}

// Decides whether a trigger is on for this update. Axis triggers are settled first; key and button
// triggers read both the held and the pressed state, from which the repeat mode picks.
bool ControlMap::resolveTrigger(TriggerMapping& m, float dt) const
{
    IInputDevice* device = findDevice(m.device);
    if (device == nullptr)
        return false;
    InputDeviceTypes type = device->getType();
    if (m.kind == TKAxis) {
        if (m.repeatMode != c_pushAndHold)
            return false;
        switch (type) {
        case IDTMouse: {
            IAdvancedInputDevice* advanced = advancedOf(device);
            if (advanced == nullptr)
                return false;
            float v = advanced->getAxis(m.axis, true);
            // The sign of the axis value decides, so a mouse axis at exactly 0 sets off neither
            // direction.
            return m.options == NegativeHalf ? v < 0.0f : v > 0.0f;
        }
        // An axis trigger never sets these fields; a fresh remap holds 0 there.
        case IDTGameController:
            return buttonDown(device, m.button);
        case IDTKeyboard:
            return keyDown(device, m.key);
        default:
            return false;
        }
    }
    if (m.kind != TKButton && m.kind != TKKey)
        return false;

    bool down, pressed;
    if (type == IDTKeyboard) {
        IKeyboardDevice* keyboard = keyboardOf(device);
        down = keyboard && keyboard->isKeyDown(m.key);
        pressed = keyboard && keyboard->isKeyPressed(m.key);
    } else {
        IAdvancedInputDevice* advanced = advancedOf(device);
        down = advanced && advanced->isButtonDown(m.button);
        pressed = advanced && advanced->isButtonPressed(m.button);
    }
    // Exact float comparison works because the mode is stored unchanged from the constant.
    if (m.repeatMode == c_pushAndHold)
        return down;
    if (m.repeatMode == c_nonRepetitive)
        return pressed;
    bool on = false;
    // Fires on a press at once, even with the timer still running, and again whenever the timer
    // has run out while held. With an interval of 0.5 and updates of 0.125, the timer reads 0.375,
    // 0.25, 0.125 and 0 after four updates, so the fifth fires again.
    if (down && (m.repeatTimer <= 0.0 || pressed)) {
        on = true;
        m.repeatTimer = m.repeatMode;
    }
    // Runs down while the input is up as well, so the timer can go below 0; firing assigns the
    // interval afresh, so that deficit is not carried over.
    m.repeatTimer -= dt;
    return on;
}

void ControlMap::update(float seconds)
{
    for (auto& [input, remap] : m_axes) {
        (void)input;
        // A remap without a primary device is skipped whole, secondary included, and keeps its
        // last value.
        if (remap.primary.device == IDFNone)
            continue;
        float value = resolveAxis(remap.primary, seconds);
        bool analogue = remap.primary.kind == AKAxis;
        if (remap.secondary.device != IDFNone) {
            // Resolved before the comparison and whichever mapping wins, so the secondary's ramp
            // advances on every update.
            float w = resolveAxis(remap.secondary, seconds);
            // The larger magnitude wins with its sign: 0.3 against -0.8 gives -0.8. On a tie the
            // primary stays, and the analogue flag follows the mapping that supplied the value.
            if (std::fabs(w) > std::fabs(value)) {
                value = w;
                analogue = remap.secondary.kind == AKAxis;
            }
        }
        remap.value = value;
        remap.analogue = analogue;
    }
    for (auto& [input, remap] : m_triggers) {
        (void)input;
        if (remap.primary.device == IDFNone)
            continue;
        bool state = resolveTrigger(remap.primary, seconds);
        // Resolved even when the primary is on, so its repeat timer runs.
        if (remap.secondary.device != IDFNone && resolveTrigger(remap.secondary, seconds))
            state = true;
        // Stored once both mappings are resolved, so either of them being on turns the input on.
        remap.state = state;
    }
}

} // namespace kelv::sarn::io
