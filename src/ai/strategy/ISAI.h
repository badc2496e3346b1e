#pragma once
// One side's strategic AI as the AI main object, the bot manager, the AI
// console and the queries drive it; the strategic AI completes this contract.
#include <set>
#include <string>

#include "ai/core/IAIMain.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class Bot;
class Strategy;

// The side's status map, as far as the AI console sets it.
class ISAIMap {
public:
    virtual ~ISAIMap() = default;
    virtual void setFastThreshold(float threshold) = 0;
    virtual float getFastThreshold() const = 0;
};

class ISAI : public core::IBotNotices {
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
    // The object the bot is ordered to, -44 for a bot without record; the one
    // it was last sent to, -1 without record.
    virtual int getBotOrderedPos(int botId) = 0;
    virtual int getBotLastOrderedPos(int botId) = 0;
    // Frees every bot ordered to the object; how many.
    virtual int releaseUnitsFromObject(int objectId, int side) = 0;
    // Frees the one bot at the iterator into the object's assigned units; the
    // iterator moves on.
    virtual bool releaseUnitFromObject(int objectId, std::set<int>::iterator& assignedIt, int side) = 0;
    // Orders the bot available at the iterator to the object; the iterator
    // moves to the next bot of that set. The bot's object before the order.
    virtual int assignBot(std::set<int>::iterator& availableIt, int objectId, int botId, bool attack) = 0;
    // The bot asks to be moved to another spawn group; the next cycle does it.
    virtual void registerTeleporter(int botId) = 0;
    // Bots sent to a spawn group in this cycle.
    virtual void addSpawnToPoint(int group) = 0;
    virtual int getSpawnsToPoint(int group) = 0;
    virtual void setMapXDimension(int n) = 0;
    virtual void setMapYDimension(int n) = 0;
    // One slice within the budget in seconds; it resumes on the next call.
    virtual void update(float budget) = 0;
    virtual bool reset() = 0;
    virtual void setBotIsDead(int botId) = 0;
    virtual void setBotIsAlive(int botId) = 0;
    // The side may choose the strategy from now on.
    virtual void addStrategy(Strategy* strategy) = 0;
    virtual ISAIMap* getMutableStrategicMap() = 0;
    // The first two values of the strategy record of that number; (0, 0) past the last.
    virtual sarn::Vec2 getStrategyHeat(unsigned number) = 0;
    // A line of record number, blank and name for every record with a strategy.
    virtual std::string listStrategies() = 0;
    // Null when none is active.
    virtual Strategy* getActiveStrategy() = 0;
};

// Makes the strategic AI of a side over the world rectangle.
using SAICreator = ISAI* (*)(int side, int xDimension, int yDimension, sarn::Vec2 minCorner, sarn::Vec2 maxCorner);

} // namespace kelv::vh::ai
