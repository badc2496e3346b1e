#pragma once
// What the AI's world interface reads of the strategic objects: per side,
// the temperature, security, control and the friendly and hostile battle
// strengths the side's strategic AI keeps for each. The strategic AI
// completes this contract.
namespace kelv::vh::ai {

struct StrategicSideValues {
    float temperature = 0.0f;
    float security = 1.0f;
    float control = 0.0f;
    float friendlyBattleStrength = 0.0f;
    float hostileBattleStrength = 0.0f;
};

class IStrategicObjectValues {
public:
    // Null for a number that names no strategic object or a side that has
    // no values.
    virtual const StrategicSideValues* getSideValues(int object, int side) const = 0;

    // Null while there is no strategic AI.
    static inline IStrategicObjectValues* instance = nullptr;

protected:
    ~IStrategicObjectValues() = default;
};

} // namespace kelv::vh::ai
