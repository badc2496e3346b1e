#pragma once
// Eight kinds that no behaviour script can make: each scores a list of
// objects from what the bot knows and sums or takes the best of their
// values, but none initiates its plan or sets its changed flag. Values that
// divide by a distance take at least 0.5; a value that is not finite counts 0.
#include <list>
#include <vector>

#include "ai/behaviour/BehaviourBase.h"

namespace kelv::vh::ai {

class BotMain;

// What the kinds share: the order weights of one evaluation and the urgency.
class BBUnscriptedKind : public BehaviourBase {
public:
    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) final;

protected:
    struct Evaluation {
        BotMain* bot = nullptr;
        int botId = 0;
        Information* own = nullptr; // null when the bot's equipment is gone
        float now = 0.0f;
        bool ordered = false;
        const std::list<unsigned>* orders = nullptr;
        float orderFactor = 1.0f;
        std::size_t found = 0;
        // The memory's factor for an object in the bot's orders.
        float weight(unsigned handle);
        // Distance from the bot's equipment, at least 0.5.
        float distanceTo(Information* target) const;
    };

    BBUnscriptedKind(const BehaviourArguments& arguments, bool withChoice, bool keepsOnCheapRoad);
    // The aggregate (sum or best) of the candidates; writes the choice.
    virtual float aggregate(Evaluation& e, int i) = 0;
    // The urgency of the aggregate before the factor.
    virtual float shape(float aggregate) const { return aggregate; }

    std::vector<unsigned> m_candidates;

private:
    bool m_keepsOnCheapRoad;
};

// Enemies weak against the bot, by how much better armoured it stands to them.
class BBCombatMovement final : public BBUnscriptedKind {
public:
    explicit BBCombatMovement(const BehaviourArguments& arguments) : BBUnscriptedKind(arguments, true, true) {}

protected:
    float aggregate(Evaluation& e, int i) override;
};

// Enemy units and structures that are worth blowing up, by how near.
class BBExplosives final : public BBUnscriptedKind {
public:
    explicit BBExplosives(const BehaviourArguments& arguments) : BBUnscriptedKind(arguments, true, true) {}

protected:
    float aggregate(Evaluation& e, int i) override;
};

// Radioed targets, more urgent the more there are, against a normaliser.
class BBIndirect final : public BBUnscriptedKind {
public:
    // The normaliser's first value divides the urgency; none, or one not
    // above 0, gives none.
    BBIndirect(const BehaviourArguments& arguments, const float* normaliser)
        : BBUnscriptedKind(arguments, true, true), m_normaliser(normaliser)
    {
    }

protected:
    float aggregate(Evaluation& e, int i) override;
    float shape(float aggregate) const override;

private:
    const float* m_normaliser;
    float m_multiplier = 0.0f; // of the last evaluation
};

// Unmanned fixed weapons near the bot: the best running sum.
class BBManWpn final : public BBUnscriptedKind {
public:
    explicit BBManWpn(const BehaviourArguments& arguments) : BBUnscriptedKind(arguments, true, false) {}

protected:
    float aggregate(Evaluation& e, int i) override;
};

// The bot's ordered objects, each worth nothing.
class BBMine final : public BBUnscriptedKind {
public:
    explicit BBMine(const BehaviourArguments& arguments) : BBUnscriptedKind(arguments, false, false) {}

protected:
    float aggregate(Evaluation& e, int i) override;
};

// Every spotted enemy, by its temperature.
class BBRadio final : public BBUnscriptedKind {
public:
    explicit BBRadio(const BehaviourArguments& arguments) : BBUnscriptedKind(arguments, true, true) {}

protected:
    float aggregate(Evaluation& e, int i) override;
};

// Damaged friendly objects near the bot, the more damaged the more.
class BBRepair final : public BBUnscriptedKind {
public:
    explicit BBRepair(const BehaviourArguments& arguments) : BBUnscriptedKind(arguments, true, true) {}

protected:
    float aggregate(Evaluation& e, int i) override;
};

// Supply and repair points of the bot's kind, the nearer and emptier the more.
class BBResupply final : public BBUnscriptedKind {
public:
    explicit BBResupply(const BehaviourArguments& arguments) : BBUnscriptedKind(arguments, true, true) {}

protected:
    float aggregate(Evaluation& e, int i) override;
};

} // namespace kelv::vh::ai
