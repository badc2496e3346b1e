/*
 * Declares the commander and the record it keeps for each bot. Bots are filed by id in sets: free
 * ones here, present and available ones in the strategic objects. A BotInfo moves an id between
 * those sets, taking the set's iterator by reference so that a caller can go on walking while the
 * bot leaves. The distribution steps share three tallies and two release flags: updateDistribution
 * rebuilds the tallies and obeys the flags, then distributeResources continues from those tallies
 * and sets the flags for the next round. The status map calls back through ISAIMapOwner.
 */
#pragma once
// One side's strategic commander: a cycle cut into resumable phases that
// refreshes the strengths, runs the status map through a cycle, keeps the
// roster of the side's bots, lets every strategic object re-evaluate itself,
// chooses a strategy and hands the bots to the objects. Everything runs in
// the framework's update calls and the bot events; there is no thread.
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ai/strategy/ISAI.h"
#include "ai/strategy/SAIMap.h"

namespace kelv::vh::ai {

class AIStrategicObject;
class Information;

class SAI final : public ISAI, public ISAIMapOwner {
public:
    using BotSet = std::set<int>;

    // Where the commander holds one bot: the object it is present in, the
    // object it is ordered to, and the last one it was sent to.
    class BotInfo {
    public:
        explicit BotInfo(Bot* bot) : m_bot(bot) {}
        Bot* getBot() const { return m_bot; }
        int id() const;

        void respawn(AIStrategicObject* object, SAI* sai);
        void occupy(AIStrategicObject* from, AIStrategicObject* to, SAI* sai);
        // Used from inside a walk over the present units of the old object. The caller does not
        // step the iterator itself after this call, so it must come back at the next element or at
        // the end.
        void occupy(BotSet::iterator& presentIt, AIStrategicObject* from, AIStrategicObject* to, SAI* sai);
        void assign(bool attack, SAI* sai);
        // Same contract as the iterator form of occupy, here for the walk over the free bots in
        // distributeResources.
        void assign(BotSet::iterator& freeIt, bool attack, SAI* sai);
        void assignToObject(AIStrategicObject* target, bool attack, SAI* sai);
        void assignToObject(BotSet::iterator& availableIt, AIStrategicObject* target, bool attack, SAI* sai);
        void removeAssigned(AIStrategicObject* object, bool release, SAI* sai);
        void removeAssigned(AIStrategicObject* object, BotSet::iterator& assignedIt, bool release, SAI* sai);
        void free(bool release, SAI* sai);
        void free(AIStrategicObject* object, bool attack, BotSet::iterator& availableIt, SAI* sai);
        void remove(SAI* sai);
        void setAsDead();
        void setLastOrderedSquare(int objectId);

        Bot* m_bot;
        // The positions are strategic object ids, with -1 as the starting value before the bot has
        // been placed or ordered.
        int orderedPos = -1;
        int lastOrderedPos = -1;
        int currentPos = -1;
        float aliveTime = 0.0f;
        // Game time of the last order to hold its area; updateBotPositions compares it with the
        // current time to decide whether an idle bot is due for a new one.
        float orderTime = 0.0f;
    };

    struct StrategyContainer {
        float heat = 0.0f;
        float currentHeat = 0.0f;
        float startTime = 0.0f;
        int timeoutCount = 1;
        Strategy* strategy = nullptr;
    };

    SAI(int side, int mapX, int mapY, sarn::Vec2 corner1, sarn::Vec2 corner2);
    ~SAI() override;
    SAI(const SAI&) = delete;
    SAI& operator=(const SAI&) = delete;

    static ISAI* create(int side, int mapX, int mapY, sarn::Vec2 corner1, sarn::Vec2 corner2);
    // The strategy the console forces on a side, null for none; the framework answers.
    static inline Strategy* (*forcedStrategy)(int side) = nullptr;
    // The clock the status map's budget reads, asked when a commander is
    // made: the AI's, which the framework answers; the system's without one.
    static inline const sarn::io::IClock* (*mapClock)() = nullptr;

    // ISAI
    void addBot(Bot* bot) override;
    void removeBot(Bot* bot) override;
    // The argument is ignored: whichever side is asked for, the answer is this commander's one
    // array of six values, and the pointer refers to live storage rather than to a snapshot.
    const float* getEnemyStrengths(int) override { return m_enemyStrengths; }
    const float* getEnemyTypes(int) override { return m_enemyTypes; }
    int getBotCurrentPos(int botId) override;
    int getBotOrderedPos(int botId) override;
    int getBotLastOrderedPos(int botId) override;
    // Does nothing, as does its twin for the other axis: the dimensions are given to the
    // constructor.
    void setMapXDimension(int) override {}
    void setMapYDimension(int) override {}
    void update(float budget) override;
    bool reset() override;
    void setBotIsDead(int botId) override { handleDeadBot(botId); }
    void setBotIsAlive(int botId) override;
    void setBotHasChangedEquipment(int botId) override { handleChangingBot(botId); }
    void addStrategy(Strategy* strategy) override;
    ISAIMap* getMutableStrategicMap() override { return m_map.get(); }
    sarn::Vec2 getStrategyHeat(unsigned number) override;
    std::string listStrategies() override;
    Strategy* getActiveStrategy() override;
    int releaseUnitsFromObject(int objectId, int side) override;
    void registerTeleporter(int botId) override { m_teleporters.push_back(botId); }
    // The first spawn at a point creates its entry with zero, which the increment then makes one.
    void addSpawnToPoint(int point) override { ++m_spawnsToPoints[point]; }
    int getSpawnsToPoint(int point) override;

    // ISAIMapOwner
    bool isFriend(int side) const override { return side >= 0 && side < 31 && (m_friendMask >> side & 1) != 0; }
    // The range test comes first because shifting by a negative or too large amount is undefined;
    // side 31 is refused as well, so the sign bit of the mask is not used. With a mask of 4, side
    // 2 gives 4 >> 2 & 1 = 1 and is an enemy, while side 1 gives 0.
    bool isEnemy(int side) const override { return side >= 0 && side < 31 && (m_enemyMask >> side & 1) != 0; }
    // Called by the status map near the end of its cycle, with the state arrays still being built
    // and not yet published.
    void updateStates(float* friendly, float* enemy) override;

    const SAIMap* getStrategicMap() const { return m_map.get(); }
    SAIMap* getMap() { return m_map.get(); }
    Strategy* getActiveStrategy(float& heat, float& currentHeat, float& startTime);
    bool strategicObjectsHasChanged() const { return m_objectsChanged; }
    bool releaseUnitFromObject(int objectId, BotSet::iterator& assignedIt, int side) override;
    int assignBot(BotSet::iterator& availableIt, int objectId, int botId, bool attack) override;
    // Asking consumes the mark: the id is erased, so a second call for the same death answers
    // false.
    bool foundDeadBot(int botId) { return m_foundDeadBots.erase(botId) != 0; }
    // Unlike foundDeadBot this leaves the mark in place; it stays until equipmentChangedFinished
    // removes it.
    bool hasChangedEquipment(int botId) const { return m_changingEquipment.count(botId) != 0; }
    void equipmentChangedFinished(int botId) { m_changingEquipment.erase(botId); }
    bool isBotFree(int botId) const { return m_freeBots.count(botId) != 0; }
    bool isBotAssigned(int botId) const { return m_assignedBots.count(botId) != 0; }
    void clearSpawnsToPoints();

    // The cycle's steps, public for the tests of each.
    void updateStrengths();
    void recountOwnStrengths();
    void prepareUpdate();
    bool updateStrategicObjects();
    void modifyStrategicObjectsTemperatures();
    void chooseStrategy();
    void changeStrategy(std::size_t container);
    void updateBotPositions();
    // Has to run before distributeResources, which starts from the tallies counted here.
    void updateDistribution();
    void distributeResources();
    void distributeDefence();
    void distributeAttack();
    // Gives each object its own available bots in both roles, without ranking the objects and
    // without needing an active strategy.
    void distributeWithNoAreas();
    void categoryDistributeDefence(const std::vector<AIStrategicObject*>& areas);
    void categoryDistributeAttack(const std::vector<AIStrategicObject*>& areas);
    void categoryDistributeWithNoAreas(const std::vector<AIStrategicObject*>& areas);
    int getAttackTally() const { return m_attackTally; }
    int getDefenceTally() const { return m_defenceTally; }
    int getFreeTally() const { return m_freeTally; }
    bool releasesAttackers() const { return m_releaseAttackers; }
    bool releasesDefenders() const { return m_releaseDefenders; }

    int getPhase() const { return m_phase; }
    int getSide() const { return m_side; }
    BotInfo* getBotInfo(int botId) const;
    BotSet& freeBots() { return m_freeBots; }
    BotSet& assignedBots() { return m_assignedBots; }
    const std::list<std::pair<int, int>>& deadBots() const { return m_deadBots; }
    const std::vector<StrategyContainer>& strategies() const { return m_strategies; }
    const float* ownStrengths() const { return m_ownStrengths; }
    const float* ownTypes() const { return m_ownTypes; }
    float* mutableEnemyStrengths() { return m_enemyStrengths; }
    float* mutableEnemyTypes() { return m_enemyTypes; }

private:
    void handleDeadBot(int botId);
    void handleTeleportingBot(int botId);
    void handleChangingBot(int botId);
    AIStrategicObject* closestObjectFor(Bot* bot) const;
    float heatOf(const StrategyContainer& container) const;
    // Also false when there are no strategies at all, since index 0 is then not below a size of 0.
    bool hasActive() const { return m_active < m_strategies.size(); }
    // Each category's objects in turn, or all objects when there are no categories.
    void byCategory(void (SAI::*pass)(const std::vector<AIStrategicObject*>&));

    std::unique_ptr<SAIMap> m_map;
    bool m_mapUpdated = false;
    BotSet m_freeBots;
    // Owns the bot records; the sets hold only ids, which getBotInfo turns back into a record or
    // null.
    std::vector<std::unique_ptr<BotInfo>> m_botInfos;
    std::list<std::pair<int, int>> m_deadBots;
    std::vector<Bot*> m_botsToAdd;
    BotSet m_changingEquipment;
    // Strength totals, not numbers of bots. They are whole numbers, and each addition drops its
    // fraction.
    int m_attackTally = 0;
    int m_defenceTally = 0;
    int m_freeTally = 0;
    // Set at the end of distributeResources and read by the next updateDistribution, which then
    // frees the available bots of that role. At most one of the two is true.
    bool m_releaseDefenders = false;
    bool m_releaseAttackers = false;
    BotSet m_foundDeadBots;
    BotSet m_assignedBots;
    std::list<int> m_teleporters;
    std::vector<StrategyContainer> m_strategies;
    // An index into m_strategies, so check hasActive before using it.
    std::size_t m_active = 0;
    float m_enemyStrengths[6] = {};
    float m_enemyTypes[6] = {};
    float m_ownStrengths[6] = {};
    float m_ownTypes[6] = {};
    int m_phase = 18;
    float m_cycleStartTime = -1000.0f;
    int m_side;
    // One bit per side, read by isFriend; m_enemyMask has the same layout for isEnemy.
    int m_friendMask;
    int m_enemyMask;
    bool m_objectsChanged = false;
    bool m_restartObjects = true;
    int m_objectCursor = 0;
    int m_sweepCount = 0;
    std::map<int, int> m_spawnsToPoints;
};

} // namespace kelv::vh::ai
