#pragma once
// Projectile feedback for bots (ai::core::IAICollisionHandler; the game's
// face of it takes the name IAICollisionHandler in kelv::vh::ai). The AI main
// object drives it each step and clears it when the level restarts.
namespace kelv::vh::ai::core {

class IAICollisionHandler {
public:
    // Follows every bot's tracked shot.
    virtual void updateBotProjectiles() = 0;
    virtual void removeAllProjectiles() = 0;
    virtual void reset() = 0;

    static inline IAICollisionHandler* instance = nullptr;

    virtual ~IAICollisionHandler()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAICollisionHandler() { instance = this; }
};

} // namespace kelv::vh::ai::core
