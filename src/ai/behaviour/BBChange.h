#pragma once
// Changing the position a bot occupies: another seat of its vehicle, its
// own feet, or another vehicle, seat or fixed weapon within 50 units that
// has a way in (an entry point; a soldier has none). Each full evaluation
// scores them all against staying, keeps the best, and when that is not
// where the bot is, hands it to the change plan; the urgency grows with how
// much better the best is. Radio calls, distance, the path maps, a clear
// runway, upside-down vehicles and enemy crews shape or veto each candidate.
#include <vector>

#include "ai/behaviour/BehaviourBase.h"

namespace kelv::vh::ai {

class BotMain;
class IAIEnvironment;
class Information;

class BBChange final : public BehaviourBase {
public:
    static constexpr float c_upsideDown = 0.7071f;

    explicit BBChange(const BehaviourArguments& arguments);

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;

    // What taking a seat costs when nobody drives, or when the bot would leave the driver's place.
    static float modifyForDriver(Information* vehicle, bool isDriver);
    // Whether an aircraft's take-off box holds no known vehicle.
    bool runwayClear(Information* aircraft, int side);
    static float getRadioStrength(Information* position, BotMain* bot);
    static bool isMannedByEnemy(unsigned handle, Information* position, int side);
    static bool isUpsideDown(Information* position, IAIEnvironment* environment, float threshold);
    // Whether the bot has somewhere to stand when it gets out.
    static bool isBailAllowed(BotMain* bot);

private:
    void clear(Bot* bot, int i);
    void keepOrClear(Bot* bot, int i);
    void choose(Bot* bot, int i, unsigned target, bool sameVehicle);

    std::vector<unsigned> m_candidates;
    std::vector<unsigned> m_runwayObstacles;
};

} // namespace kelv::vh::ai
