#pragma once
// Read-only queries on the bots and on each side's strategic AI, for the
// console and scripts. A bot id that names no bot, or a side without a
// strategic AI, gives the query's fallback.
#include <string>

#include "base/math/Vector.h"
#include "gameobjects/KitType.h"

namespace kelv::vh::ai {

class SmartFunctionContainer {
public:
    SmartFunctionContainer() { m_instance = this; }
    virtual ~SmartFunctionContainer()
    {
        if (m_instance == this)
            m_instance = nullptr;
    }
    SmartFunctionContainer(const SmartFunctionContainer&) = delete;
    SmartFunctionContainer& operator=(const SmartFunctionContainer&) = delete;

    // A line of id, blank and player name per bot.
    std::string getAllBots() const;
    sarn::Vec3 getBotPosition(unsigned id) const;
    sarn::Vec3 getBotGoalPosition(unsigned id) const;
    int getBotSide(unsigned id) const;
    // True for a dead bot.
    bool getBotVitals(unsigned id) const;
    // The vehicle's type name; "NoVehicle" on foot, "NoBot" for no bot.
    std::string getBotVehicle(unsigned id) const;
    KitType getBotKit(unsigned id) const;
    std::string getBotBehaviourList(unsigned id) const;
    // The urgency and the modifier of one behaviour; "0 0" for a number past the bot's behaviours.
    std::string getBehaviourInfo(unsigned behaviour, unsigned id) const;
    int getActiveBehaviour(unsigned id) const;
    sarn::Vec2 getStrategyHeat(unsigned strategy, int side) const;
    std::string listSAIStrategies(int side) const;
    std::string getActiveStrategy(int side) const;

    static inline SmartFunctionContainer* m_instance = nullptr;
};

} // namespace kelv::vh::ai
