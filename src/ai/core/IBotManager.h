#pragma once
// The bot manager: the bots and their events (ai::core::IBotManager; the
// game's face of it takes the name IBotManager in kelv::vh::ai), and its
// scheduler's tuning and statistics (IBotManagerModifier).
#include <string>

namespace kelv::sarn::world {
class IObject;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class Bot;
class IAIObject;

namespace core {

class IBotManager {
public:
    // Positions in the bot list, empty places never.
    virtual unsigned getBotCount() const = 0;
    virtual unsigned getNumberOfActiveBots() const = 0;
    virtual unsigned getNumberOfDeactivedBots() const = 0;
    // Null for a position at or past the bot count.
    virtual Bot* getBot(unsigned index) const = 0;
    virtual Bot* getBotFromId(unsigned id) const = 0;
    virtual Bot* getBotFromPlayerId(int playerId) const = 0;
    virtual Bot* getBotFromName(const std::string& name) const = 0;
    // The bot whose vehicle is that AI object.
    virtual Bot* getBot(IAIObject* vehicle) const = 0;
    virtual Bot* getLastCreatedBot() const = 0;
    // Events of the game, by the game player id of a bot's player.
    virtual void setBotChangedVehicle(int playerId, IAIObject* vehicle) = 0;
    virtual void setBotIsDead(int playerId) = 0;
    virtual void setBotIsAlive(int playerId) = 0;
    virtual void registerDamageOnBot(float damage, int botIndex, int sourceIndex) = 0;
    virtual sarn::world::IObject* getBotRequestedPlayerControlObject(sarn::world::IPlayer* botPlayer) const = 0;
    virtual void playerRequestPlayerControlObject(sarn::world::IPlayer* requester, sarn::world::IPlayer* botPlayer) = 0;
    virtual bool reset() = 0;
    virtual void setRenderBotSensing(bool on) = 0;
    virtual bool getRenderBotSensing() const = 0;

    static inline IBotManager* instance = nullptr;

    virtual ~IBotManager()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IBotManager() { instance = this; }
};

} // namespace core

class IBotManagerModifier {
public:
    virtual void setLodLevelTicks(unsigned full, unsigned medium, unsigned light) = 0;
    virtual void setLodLevelPriority(unsigned full, unsigned medium, unsigned light) = 0;
    // Each threshold is stored as its absolute value.
    virtual void setPlannedDecisionMakingThreshold(const double& full, const double& medium, const double& light) = 0;
    virtual void setUnplannedDecisionMakingThreshold(const double& full, const double& medium,
                                                     const double& light) = 0;
    virtual void setDecisionMakingInterleave(unsigned planned, unsigned unplanned) = 0;
    // Shares; a sum of 0 changes nothing.
    virtual void setSensingQuotient(unsigned sensing, unsigned memory) = 0;
    virtual void setSystemQuotient(unsigned decision, unsigned pathfinding, unsigned sensing) = 0;
    virtual unsigned getLodLevelFullTicks() const = 0;
    virtual unsigned getLodLevelMediumTicks() const = 0;
    virtual unsigned getLodLevelLightTicks() const = 0;
    virtual unsigned getLodLevelFullPriority() const = 0;
    virtual unsigned getLodLevelMediumPriority() const = 0;
    virtual unsigned getLodLevelLightPriority() const = 0;
    virtual double getPlannedDecisionMakingThresholdFull() const = 0;
    virtual double getPlannedDecisionMakingThresholdMedium() const = 0;
    virtual double getPlannedDecisionMakingThresholdLight() const = 0;
    virtual double getUnplannedDecisionMakingThresholdFull() const = 0;
    virtual double getUnplannedDecisionMakingThresholdMedium() const = 0;
    virtual double getUnplannedDecisionMakingThresholdLight() const = 0;
    virtual unsigned getPlannedDecisionMakingInterleave() const = 0;
    virtual unsigned getUnplannedDecisionMakingInterleave() const = 0;
    virtual double getSensingQuotient() const = 0;
    virtual double getMemoryUpdateQuotient() const = 0;
    virtual double getSystemDecisionMakingQuotient() const = 0;
    virtual double getSystemPathfindingQuotient() const = 0;
    virtual double getSystemSensingQuotient() const = 0;
    virtual unsigned getBotCount() const = 0;
    virtual void resetStatistics() = 0;
    virtual void resetStatistics(unsigned index) = 0;
    // Statistics of the bot at a position of the bot list; 0 past its end.
    virtual unsigned getPlanExecutionUpdateCount(unsigned index) const = 0;
    virtual unsigned getDecisionMakingUpdateCount(unsigned index) const = 0;
    virtual unsigned getSensingUpdateCount(unsigned index) const = 0;
    virtual double getPlanExecutionRunTime(unsigned index) const = 0;
    virtual double getDecisionMakingRunTime(unsigned index) const = 0;
    virtual double getSensingRunTime(unsigned index) const = 0;
    virtual bool isPathfinding(unsigned index) const = 0;
    virtual bool getLastPathfindingSucceeded(unsigned index) const = 0;
    virtual bool getPathfindingStall(unsigned index) const = 0;
    virtual double getLastPathfindingRunTime(unsigned index) const = 0;
    virtual bool reset() = 0;
    virtual void enableBotScriptDebugger(bool on) = 0;

    static inline IBotManagerModifier* instance = nullptr;

    virtual ~IBotManagerModifier()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IBotManagerModifier() { instance = this; }
};

} // namespace kelv::vh::ai
