#pragma once
// A bot's choice among its behaviours: the merger stands for a set of child
// generators (a slot may be empty) and chooses the most urgent one; the
// random square merger draws one by the square of its urgency. Neither owns
// its children or their array.
#include "ai/core/UrgencyGenerator.h"

namespace kelv::vh::ai {

class UrgencyMerger : public UrgencyGenerator {
public:
    // The weights are only kept.
    UrgencyMerger(int size, float* weights, UrgencyGenerator** generators)
        : m_size(size), m_weights(weights), m_generators(generators)
    {
    }

    float getUrgency(Bot* bot) override;
    float getActiveUrgency(Bot* bot) override;
    // Every child commits; the first strictly greatest above 0 is chosen,
    // none when no urgency exceeds 0.
    float updateActiveUrgency(Bot* bot) override;
    // True only when every child says so (also for none).
    bool hasChangedTarget(Bot* bot) override;
    bool quotientChanged(Bot* bot, float low, float high) override;
    // True at the first child whose quotient or target changed.
    bool hasChanged(Bot* bot, float low, float high) override;
    BotBehaviour* getChosenGenerator() override { return m_chosenGenerator; }
    // Resets the children; the choice stays.
    void reset(Bot* bot) override;
    virtual int getSize() { return m_size; }

protected:
    UrgencyGenerator* child(int i) const { return m_generators ? m_generators[i] : nullptr; }

    int m_size;
    float* m_weights;
    UrgencyGenerator** m_generators;
    BotBehaviour* m_chosenGenerator = nullptr;
};

class RandomSquareMerger final : public UrgencyMerger {
public:
    using UrgencyMerger::UrgencyMerger;
    // A roulette draw over the squared urgencies; a child whose share is
    // 0.01 or less is never chosen. Without a choice, 0.
    float updateActiveUrgency(Bot* bot) override;
};

} // namespace kelv::vh::ai
