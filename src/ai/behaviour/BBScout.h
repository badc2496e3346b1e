#pragma once
// Looking around: each full evaluation weighs the eight quads around the bot
// by how long it has not looked that way and by the shots, heard enemies,
// confirmed sightings and unseen attackers that come from there, and turns
// the bot's look into the quad that deserves it most: straight at its
// strongest danger when it is a known one, else along the quad with a spread
// that narrows the longer the quad went unobserved. Each bot keeps a scout
// point in the information pool: the last place it looked straight at.
#include <memory>
#include <vector>

#include "ai/behaviour/BehaviourBase.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

class BBScout final : public BehaviourBase {
public:
    explicit BBScout(const BehaviourArguments& arguments);
    ~BBScout() override;

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
    // As the base, but the choice keeps the scout point.
    void reset(Bot* bot) override;

    // The bot's scout point's handle; 0 when the pool had no room for it.
    unsigned getScoutPoint(Bot* bot) const { return static_cast<unsigned>(getChoice(bot)); }
    int getScoutQuad(Bot* bot) const;
    float getScoutAttention(Bot* bot) const;

private:
    std::shared_ptr<InformationPool> m_pool; // the scout points are freed into the pool they came from
    std::vector<std::unique_ptr<InformationDummy>> m_points;
    std::vector<float> m_scoutAttention;
    std::vector<float> m_lastEvaluationTime;
    std::vector<float> m_timeOnQuad;
    std::vector<int> m_scoutQuad;
};

} // namespace kelv::vh::ai
