#pragma once
// What a bot's decision compares: each behaviour keeps per bot a freshly
// calculated urgency and the one committed at the last choice; a merger
// stands for several generators and chooses among them.
namespace kelv::vh::ai {

class Bot;
class BotBehaviour;

class UrgencyGenerator {
public:
    virtual ~UrgencyGenerator() = default;
    virtual float getUrgency(Bot* bot) = 0;
    virtual float getActiveUrgency(Bot* bot) = 0;
    // Commits and answers the urgency the choice is made on.
    virtual float updateActiveUrgency(Bot* bot) = 0;
    virtual bool hasChangedTarget(Bot* bot) = 0;
    // The present urgency over the committed one lies outside [low, high].
    virtual bool quotientChanged(Bot* bot, float low, float high) = 0;
    // The bot should choose again.
    virtual bool hasChanged(Bot* bot, float low, float high) = 0;
    // The behaviour this generator stands for: itself for a behaviour, the
    // one chosen below it for a merger.
    virtual BotBehaviour* getChosenGenerator() = 0;
    virtual void reset(Bot* bot) = 0;
};

} // namespace kelv::vh::ai
