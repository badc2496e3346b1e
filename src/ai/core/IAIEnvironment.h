#pragma once
// The AI's adapter to the game world for what the AI does to it: damage a
// bot registered on an object reaches the game through it.
namespace kelv::vh::ai {

class Bot;
class Information;

class IAIEnvironment {
public:
    // With both given, the game applies the damage to the information's
    // object with the attacker's player as its source; nothing otherwise.
    virtual void giveDamage(Information* information, Bot* attacker, float damage) = 0;

    static inline IAIEnvironment* instance = nullptr;

    virtual ~IAIEnvironment()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAIEnvironment() { instance = this; }
};

} // namespace kelv::vh::ai
