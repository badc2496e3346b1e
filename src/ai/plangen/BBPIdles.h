#pragma once
// The idle plans: ground vehicles and soldiers keep every control released
// for as long as the plan runs; aircraft release the look and buttons but
// keep flying, over the point where they were when the plan was made.
#include <vector>

#include "ai/core/BehaviourPlanGenerators.h"

namespace kelv::vh::ai {

class BBPIdle2d final : public BBPIdle {
public:
    explicit BBPIdle2d(int id);
    BotScript* createPlan(Bot* bot) override;
    int getType() const override { return 1; }
    void init(Bot* bot) override;
    // Ground vehicles keep no height.
    void init(float altitude, Bot* bot) override;
};

class BBPIdle3d final : public BBPIdle {
public:
    explicit BBPIdle3d(int id);
    BotScript* createPlan(Bot* bot) override;
    int getType() const override { return 2; }
    // Keeps the default height.
    void init(Bot* bot) override;
    void init(float altitude, Bot* bot) override;

    // The height a force-initiated bot flies at before the idle behaviour
    // ever gave it one.
    static constexpr float c_defaultAltitude = 100.0f;

private:
    std::vector<float> m_altitude;
};

class BBPIdleInfantery final : public BBPIdle {
public:
    explicit BBPIdleInfantery(int id);
    BotScript* createPlan(Bot* bot) override;
    int getType() const override { return 3; }
    void init(Bot* bot) override;
    // Soldiers keep no height.
    void init(float altitude, Bot* bot) override;
};

} // namespace kelv::vh::ai
