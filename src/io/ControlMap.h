/*
 * Keeps the mappings from device controls to numbered inputs, with axes and triggers in two
 * separate tables, so one number can name both. Each remap pairs a primary with a secondary
 * mapping and holds the combined result beside them. The adders work through slot helpers that
 * find the place to fill, and time enters through update, whose seconds match the dt of the
 * resolve helpers. Rise and fall times are shared by the whole map, not set per input.
 */
#pragma once
// The standard control map.
#include <cstdint>
#include <map>
#include <string>

#include "base/Component.h"
#include "io/IControlMap.h"

namespace kelv::sarn::io {

class ControlMap : public SimpleComponent<IControlMap, IID_IControlMap> {
public:
    // Chooses how much of a device axis an input sees, so that the two directions of one axis can
    // serve two inputs.
    enum AxisToAxisOptions : std::int32_t {
        WholeAxis = 0,
        PositiveHalf = 1,
        NegativeHalf = 2 // reported as a positive value
    };

    // Selects which AxisMapping members count: axis, buttons, keys, pov or mixedInputs.
    enum AxisKind : std::int32_t { AKNone = 0, AKAxis = 1, AKButtons = 2, AKKeys = 3, AKPov = 4, AKMixed = 5 };
    // Kinds are stored as plain integers, so the compiler accepts an AxisKind where a TriggerKind
    // belongs. Only the values 0 to 3 line up.
    enum TriggerKind : std::int32_t { TKNone = 0, TKAxis = 1, TKButton = 2, TKKey = 3 };

    // The device has to be looked at first, since code alone does not tell a key from a button.
    struct MixedInput {
        InputDeviceFlags device = IDFNone;
        std::uint32_t code = 0; // a key when the device is the keyboard, else a button
    };

    // The members do not overlap as in a union: those of other kinds keep their old or default
    // contents, and kind decides which to read.
    struct AxisMapping {
        InputDeviceFlags device = IDFNone; // IDFNone marks an empty mapping
        std::int32_t kind = AKNone;
        AxisToAxisOptions options = WholeAxis;
        InputDeviceAxes axis = IDAxis_0;
        InputDeviceButtons buttons[2] = {}; // increasing, decreasing
        InputDeviceKeys keys[2] = {};
        InputDevicePOVs pov = IDPOV_0;
        bool povHorizontal = false;
        MixedInput mixedInputs[2];
        float value = 0.0f; // kept between updates
        bool invert = false;
    };

    struct AxisRemap {
        AxisMapping primary;
        AxisMapping secondary;
        bool analogue = false;
        float value = 0.0f;
    };

    struct TriggerMapping {
        InputDeviceFlags device = IDFNone;
        std::int32_t kind = TKNone;
        InputDeviceButtons button = {};
        InputDeviceKeys key = {};
        AxisToAxisOptions options = WholeAxis;
        InputDeviceAxes axis = IDAxis_0;
        // Held per mapping, so primary and secondary time their repeats independently.
        double repeatTimer = 0.0;
        float repeatMode = 0.0f; // 0 while held, 10000 once per press, else every that many seconds
    };

    struct TriggerRemap {
        TriggerMapping primary;
        TriggerMapping secondary;
        bool state = false;
    };

    // This and the next constant are the reserved values of repeatMode. Both are exact in a float,
    // so they can be compared for equality.
    static constexpr float c_pushAndHold = 0.0f;
    static constexpr float c_nonRepetitive = 10000.0f;
    // Despite its name, the starting value of the rise time as well as the fall time. A 16 ms
    // frame is sixteen times as long.
    static constexpr float c_minFallTime = 0.001f;

    ControlMap();

    // The manager files a map under its name and id at creation and deletes it by what getName and
    // getID then return, so neither may change while it is listed.
    void setName(const std::string& name) override { m_name = name; }
    const std::string& getName() const override { return m_name; }
    std::int32_t getID() const override { return m_id; }
    void setID(std::int32_t id) override { m_id = id; }
    // Tests for the key only, and unlike operator[] count adds no entry for an unknown input.
    bool axisExists(std::int32_t input) const override { return m_axes.count(input) != 0; }
    bool triggerExists(std::int32_t input) const override { return m_triggers.count(input) != 0; }

    bool addAxisMapping(std::int32_t positiveInput, std::int32_t negativeInput, InputDeviceFlags device,
                        InputDeviceAxes axis, bool invert, bool secondary) override;
    bool addAxisMapping(std::int32_t input, InputDeviceFlags device, InputDeviceAxes axis, bool invert,
                        bool secondary) override;
    bool addAxisMapping(std::int32_t input, InputDeviceFlags device, InputDeviceButtons increasing,
                        InputDeviceButtons decreasing, bool secondary) override;
    bool addAxisMapping(std::int32_t input, InputDeviceFlags device, InputDeviceKeys increasing,
                        InputDeviceKeys decreasing, bool secondary) override;
    bool addAxisMapping(std::int32_t horizontalInput, std::int32_t verticalInput, InputDeviceFlags device,
                        InputDevicePOVs pov, bool, bool, bool invert) override;
    bool addAxisMapping(std::int32_t input, InputDeviceFlags buttonDevice, InputDeviceButtons increasing,
                        InputDeviceFlags keyDevice, InputDeviceKeys decreasing, bool secondary) override;
    // Mirror of the overload above. The distinct enum types of buttons and keys choose between
    // them, so the argument order sets the direction.
    bool addAxisMapping(std::int32_t input, InputDeviceFlags keyDevice, InputDeviceKeys increasing,
                        InputDeviceFlags buttonDevice, InputDeviceButtons decreasing, bool secondary) override;

    // Float and bool convert silently, so the order of the last two arguments matters: (true,
    // 0.5f) would compile as a repeat mode of 1 on the secondary mapping.
    bool addTriggerMapping(std::int32_t input, InputDeviceFlags device, InputDeviceButtons button, float repeatMode,
                           bool secondary) override;
    bool addTriggerMapping(std::int32_t input, InputDeviceFlags device, InputDeviceKeys key, float repeatMode,
                           bool secondary) override;
    bool addTriggerMapping(std::int32_t positiveInput, std::int32_t negativeInput, InputDeviceFlags device,
                           InputDeviceAxes axis, bool secondary, float, float) override;

    // Unsigned although the table keys are signed: -1 arrives as 4294967295 and turns back into -1
    // when converted to a key.
    void removeMapping(u32 input) override;
    void reset() override;
    void setButtonRiseTime(float seconds) override { m_riseTime = seconds; }
    void setButtonFallTime(float seconds) override { m_fallTime = seconds; }
    float getButtonRiseTime() const { return m_riseTime; }
    float getButtonFallTime() const { return m_fallTime; }

    float getAxisValue(std::int32_t input) const override;
    bool isAxisValueAnalogue(std::int32_t input) const override;
    bool getTriggerState(std::int32_t input) const override;

    bool validate() override { return true; }
    void update(float seconds) override;

    const AxisRemap* getAxisRemap(std::int32_t input) const;
    const TriggerRemap* getTriggerRemap(std::int32_t input) const;

protected:
    // Protected, so outside code cannot delete a map directly and has to call release().
    ~ControlMap() override = default;

private:
    // The mapping to fill, creating the remap for a primary one; null when a
    // secondary mapping has no remap to join.
    AxisMapping* axisSlot(std::int32_t input, bool secondary);
    TriggerMapping* triggerSlot(std::int32_t input, bool secondary);
    bool addAxisHalf(std::int32_t input, InputDeviceFlags device, InputDeviceAxes axis, AxisToAxisOptions options,
                     bool invert, bool secondary);
    bool addAxisTrigger(std::int32_t input, InputDeviceFlags device, InputDeviceAxes axis, AxisToAxisOptions options,
                        bool secondary);
    bool addPov(std::int32_t input, InputDeviceFlags device, InputDevicePOVs pov, bool horizontal, bool invert);
    bool addMixed(std::int32_t input, InputDeviceFlags device, MixedInput increasing, MixedInput decreasing,
                  bool secondary);

    // Takes the mapping by mutable reference because its value is carried between updates. A const
    // method such as getAxisValue sees m_axes as const and so cannot call this on a stored
    // mapping.
    float resolveAxis(AxisMapping& mapping, float dt) const;
    // Changes nothing itself: the caller has to store the returned value for the next step to
    // continue from it.
    float ramp(float value, bool increasing, bool decreasing, float dt) const;
    bool resolveTrigger(TriggerMapping& mapping, float dt) const;

    std::string m_name;
    std::int32_t m_id = 0;
    // Map nodes do not move, so a pointer to a remap survives the adding of other inputs and dies
    // only with its own entry.
    std::map<std::int32_t, AxisRemap> m_axes;
    std::map<std::int32_t, TriggerRemap> m_triggers;
    float m_riseTime = c_minFallTime;
    float m_fallTime = c_minFallTime;
};

} // namespace kelv::sarn::io
