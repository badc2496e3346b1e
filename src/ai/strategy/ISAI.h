#pragma once
// One side's strategic AI as the AI main object and the bot manager drive
// it; the strategic AI completes this contract.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class Bot;

class ISAI {
public:
    virtual ~ISAI() = default;
    virtual void addBot(Bot* bot) = 0;
    virtual void removeBot(Bot* bot) = 0;
    // Six values each, by combat strength type: how strong the enemies the
    // side knows are against each type, and how much it knows of enemies of
    // each type.
    virtual const float* getEnemyStrengths(int botId) = 0;
    virtual const float* getEnemyTypes(int botId) = 0;
    // The strategic object the side counts the bot at; -22 for none.
    virtual int getBotCurrentPos(int botId) = 0;
    virtual void setMapXDimension(int n) = 0;
    virtual void setMapYDimension(int n) = 0;
    // One slice within the budget in seconds; it resumes on the next call.
    virtual void update(float budget) = 0;
    virtual bool reset() = 0;
    virtual void setBotIsDead(int botId) = 0;
    virtual void setBotIsAlive(int botId) = 0;
    virtual void setBotHasChangedEquipment(int botId) = 0;
};

// Makes the strategic AI of a side over the world rectangle.
using SAICreator = ISAI* (*)(int side, int xDimension, int yDimension, sarn::Vec2 minCorner, sarn::Vec2 maxCorner);

} // namespace kelv::vh::ai
