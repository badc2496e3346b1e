#pragma once
// The AI main object as the rest of the AI and the game's events reach it
// (ai::core::IAIMain; the game's face of it takes the name IAIMain in
// kelv::vh::ai).
#include <string>

#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::ai {

class IAIObject;
class ISAI;

namespace core {

// What a bot tells its side's strategic AI itself, below the strategic AI's
// own layer; the strategic AI's interface takes it in.
class IBotNotices {
public:
    virtual ~IBotNotices() = default;
    // The bot now controls a different vehicle: its assignment is handled again.
    virtual void setBotHasChangedEquipment(int botId) = 0;
    // The bot asks to be moved to another spawn group; the next cycle does it.
    virtual void registerTeleporter(int botId) = 0;
};

class IAIMain {
public:
    // Makes the player a bot of the side: a deactivated bot when there is
    // one, else a new unspawned one. False for a null player or when none is made.
    virtual bool activateBot(sarn::world::IPlayer* player, int side, const std::string& name) = 0;
    // Takes an unspawned bot of the side out of play; playerId gets the id of
    // the player it played, or -1.
    virtual bool deactivateBot(int& playerId, int side) = 0;
    virtual bool deactivateBot(int playerId) = 0;
    virtual bool isInitialised() const = 0;
    virtual void resetGameTime() = 0;
    virtual void tick(float dt) = 0;
    virtual bool action() = 0;
    virtual bool getSAIEnable() const = 0;
    // Sides 1 and 2; null for any other and before the sides are made.
    virtual ISAI* getSAI(int side) const = 0;
    // The same side's strategic AI as a bot reaches it.
    virtual IBotNotices* getBotNotices(int side) const = 0;
    virtual bool isDrawEnabled() const = 0;
    virtual bool isRenderStatsEnabled() const = 0;
    virtual void updateAIObject(IAIObject* object) = 0;
    virtual void reset() = 0;
    virtual bool resetLevel() = 0;
    virtual void queueSoundEffect(const sarn::Pos3& position, int a, int b) = 0;
    virtual void playSoundEffects(const double& timeLeft) = 0;
    virtual void setAISystemQuotient(const double& quotient) = 0;
    virtual double getAISystemQuotient() const = 0;
    virtual void setPlayerExitedVehicle(IAIObject* vehicle) = 0;

    static inline IAIMain* instance = nullptr;

    virtual ~IAIMain()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAIMain() { instance = this; }
};

} // namespace core
} // namespace kelv::vh::ai
