#pragma once
// Looking out in a direction: the view turns that way (and a vehicle that
// can turn turns itself while its gun cannot reach the direction), the bot
// senses once it looks within 10 degrees of it, and it is marked as
// scouting. Soldiers also take a pose by the threat around them. The plan
// is kept while the asked direction stays within about 18 degrees.
#include <vector>

#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/plangen/PlanFrame.h"

namespace kelv::vh::ai {

class AITemplateControlInfo;
class BotMain;

class BBPScoutVehicle : public BBPScout {
public:
    explicit BBPScoutVehicle(int id);
    BotScript* createPlan(Bot* bot) override;
    // Kept of unit length, or zero.
    void init(const sarn::Vec3& direction, Bot* bot) override;
    sarn::Vec3 getDirection(Bot* bot);

protected:
    // The bot core's bot when a new tree is to be built, its direction and
    // vehicle read; else null, with the answer to give. Vehicles release
    // their steering and buttons first, also when the plan is kept.
    BotMain* begin(Bot* bot, bool release, sarn::Vec3& direction, planframe::Equipment& own,
                   const AITemplateControlInfo*& controls, BotScript*& answer);

private:
    std::vector<sarn::Vec3> m_direction;
};

class BBPScoutInfantery final : public BBPScoutVehicle {
public:
    explicit BBPScoutInfantery(int id) : BBPScoutVehicle(id) {}
    BotScript* createPlan(Bot* bot) override;
};

} // namespace kelv::vh::ai
