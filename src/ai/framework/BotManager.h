/*
 * Keeps one BotInfo record per bot and lets the lists and queues refer to it, by position in
 * m_bots or by plain pointer, so a record must stay where it is while its bot exists. A step
 * enters through action, which first brings the living bots back into play and then runs the
 * stages in a fixed order. Plan execution raises the priorities and refills the decision and
 * sensing queues, and the later stages draw the most urgent bots from them. Path searches can last
 * several steps, so their pending list survives from one step to the next. The tuning setters
 * change the weights, thresholds and quotients that the stages read.
 */
#pragma once
// Owns every bot of the AI: builds them (from a pool made up front, or new),
// follows each through its life (unspawned, active, dead, deactivated), maps
// game player ids and AI objects to bots, passes the game's events on to the
// bots and their side's strategic AI, and runs the bots' per-step work within
// a time budget: plan execution, decisions, path searches, hearing and
// sensing, each stage stopping at its own deadline.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "ai/core/AIEnums.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/AIServices.h"

namespace kelv::vh::ai {

class BotMoralAdmin;
struct BotOrder;
class GameFace;

class BotManager : public core::IBotManager, public IBotManagerModifier {
public:
    // The bookkeeping of one bot; deleted together with its bot.
    struct BotInfo {
        explicit BotInfo(Bot* b);
        ~BotInfo();
        // The queues and lists refer to a record by its address, so a copy would drift apart from
        // the one the stages update.
        BotInfo(const BotInfo&) = delete;
        BotInfo& operator=(const BotInfo&) = delete;

        Bot* bot;
        // Grows by the priority of the bot's level in each step it is active, and falls to 0 when
        // the bot gets its turn to decide or comes back to life. With a level priority of 5, three
        // steps of waiting give 15.
        std::uint32_t decisionPriority = 0;
        // Grows only while the start of a search is held back; starting, finishing or failing a
        // search sets it to 0.
        std::uint32_t pathfindingPriority = 0;
        // Grows along with decisionPriority but is cleared separately, after the bot has sensed.
        std::uint32_t sensingPriority = 0;
        // True from the step that starts a search until the search ends or its bot is found dead
        // or respawned.
        bool isPathfinding = false;
        double timeSinceDecision = 0.0; // seconds of game time
        // Sums what Bot::decisionMaking returns, while decisionMakingUpdateCount counts the calls
        // themselves.
        std::uint32_t decisionMakingBehaviourUpdateCount = 0;
        std::uint32_t planExecutionUpdateCount = 0;
        std::uint32_t decisionMakingUpdateCount = 0;
        std::uint32_t sensingUpdateCount = 0;
        double planExecutionRunTime = 0.0;
        double decisionMakingRunTime = 0.0;
        double sensingRunTime = 0.0;
        // Written when a pending search ends; a search that ends within its starting call leaves
        // it as it was.
        bool lastPathfindingSucceeded = true;
        bool pathfindingStall = false;
        // Set by the starting call and added to by each later call for the same search: 1 ms, then
        // 2 ms and 2 ms, reads 5 ms.
        double lastPathfindingRunTime = 0.0;
        float damage = 0.0f;
        int damageSource = -1; // position in the bot list
    };

    static constexpr int c_playerIdLimit = 65536; // player ids the map keeps

    // The services are kept by reference, so they must outlive the manager.
    explicit BotManager(const AIServices& services = AIServices::process());
    ~BotManager() override;
    BotManager(const BotManager&) = delete;
    BotManager& operator=(const BotManager&) = delete;

    // life cycle (called by the AI main object)
    bool addBot(sarn::world::IPlayer* player, int side, BotMoralAdmin* moralAdmin, float* personality,
                sarn::world::IObject* vehicle);
    bool addUnspawnedBot(sarn::world::IPlayer* player, int side, BotMoralAdmin* moralAdmin, float* personality);
    bool reactivateBot(sarn::world::IPlayer* player, int side, const std::string& name);
    // The index of the bot taken out of play, or -1.
    int deactivateBot(int side);
    // The player that bot played until then.
    int getLastDeactivatedPlayerId() const { return m_lastDeactivatedPlayerId; }
    // The id of the bot taken out of play, or -1.
    int deactivateBotFromPlayerId(int playerId);

    // one step
    void action(const double& budget);
    void actionDeadBots();
    void buildObjectMap();
    void updateDamages();
    // Rebuilds the queues that actionDecisionMaking and actionSensing draw from, so it has to run
    // before both of them in a step.
    void actionExecutePlan(const double& budget);
    void actionDecisionMaking(const double& budget);
    void actionPathfinding(const double& budget);
    void actionHearing(const double& budget);
    void actionSensing(const double& budget);

    // core::IBotManager
    unsigned getBotCount() const override { return static_cast<unsigned>(m_bots.size()); }
    unsigned getNumberOfActiveBots() const override;
    unsigned getNumberOfDeactivedBots() const override { return static_cast<unsigned>(m_deactivated.size()); }
    Bot* getBot(unsigned index) const override;
    // A bot's id is its place in the bot list, so both lookups are the same one.
    Bot* getBotFromId(unsigned id) const override { return getBot(id); }
    Bot* getBotFromPlayerId(int playerId) const override;
    Bot* getBotFromName(const std::string& name) const override;
    Bot* getBot(IAIObject* vehicle) const override;
    Bot* getLastCreatedBot() const override { return m_lastCreated; }
    void setBotChangedVehicle(int playerId, IAIObject* vehicle) override;
    void setBotIsDead(int playerId) override;
    void setBotIsAlive(int playerId) override;
    void registerDamageOnBot(float damage, int botIndex, int sourceIndex) override;
    sarn::world::IObject* getBotRequestedPlayerControlObject(sarn::world::IPlayer* botPlayer) const override;
    void playerRequestPlayerControlObject(sarn::world::IPlayer* requester, sarn::world::IPlayer* botPlayer) override;
    bool reset() override;
    void setRenderBotSensing(bool on) override { m_renderBotSensing = on; }
    bool getRenderBotSensing() const override { return m_renderBotSensing; }

    // IBotManagerModifier
    void setLodLevelTicks(unsigned full, unsigned medium, unsigned light) override;
    void setLodLevelPriority(unsigned full, unsigned medium, unsigned light) override;
    // The seconds of game time that must pass after a decision before a bot may queue for the next
    // one.
    void setPlannedDecisionMakingThreshold(const double& full, const double& medium, const double& light) override;
    void setUnplannedDecisionMakingThreshold(const double& full, const double& medium, const double& light) override;
    // The number of places for planned and unplanned bots in one decision stage.
    void setDecisionMakingInterleave(unsigned planned, unsigned unplanned) override;
    void setSensingQuotient(unsigned sensing, unsigned memory) override;
    // The three values are weights: only their ratio to one another counts.
    void setSystemQuotient(unsigned decision, unsigned pathfinding, unsigned sensing) override;
    unsigned getLodLevelFullTicks() const override { return m_ticks[BLLFull]; }
    unsigned getLodLevelMediumTicks() const override { return m_ticks[BLLMedium]; }
    unsigned getLodLevelLightTicks() const override { return m_ticks[BLLLight]; }
    unsigned getLodLevelFullPriority() const override { return m_priorities[BLLFull]; }
    unsigned getLodLevelMediumPriority() const override { return m_priorities[BLLMedium]; }
    unsigned getLodLevelLightPriority() const override { return m_priorities[BLLLight]; }
    double getPlannedDecisionMakingThresholdFull() const override { return m_planned[BLLFull]; }
    double getPlannedDecisionMakingThresholdMedium() const override { return m_planned[BLLMedium]; }
    double getPlannedDecisionMakingThresholdLight() const override { return m_planned[BLLLight]; }
    double getUnplannedDecisionMakingThresholdFull() const override { return m_unplanned[BLLFull]; }
    double getUnplannedDecisionMakingThresholdMedium() const override { return m_unplanned[BLLMedium]; }
    double getUnplannedDecisionMakingThresholdLight() const override { return m_unplanned[BLLLight]; }
    unsigned getPlannedDecisionMakingInterleave() const override { return m_plannedInterleave; }
    unsigned getUnplannedDecisionMakingInterleave() const override { return m_unplannedInterleave; }
    double getSensingQuotient() const override { return m_sensingQuotient; }
    double getMemoryUpdateQuotient() const override { return m_memoryQuotient; }
    double getSystemDecisionMakingQuotient() const override { return m_decisionQuotient; }
    double getSystemPathfindingQuotient() const override { return m_pathfindingQuotient; }
    // Derived from the other two so that the three shares add up to 1: with the defaults 0.2 and
    // 0.4 it is 0.4. Hearing is paid out of this share too.
    double getSystemSensingQuotient() const override { return 1.0 - m_pathfindingQuotient - m_decisionQuotient; }
    void resetStatistics() override;
    void resetStatistics(unsigned index) override;
    unsigned getPlanExecutionUpdateCount(unsigned index) const override;
    unsigned getDecisionMakingUpdateCount(unsigned index) const override;
    unsigned getSensingUpdateCount(unsigned index) const override;
    unsigned getDecisionMakingBehaviourUpdateCount(unsigned index) const;
    double getPlanExecutionRunTime(unsigned index) const override;
    double getDecisionMakingRunTime(unsigned index) const override;
    double getSensingRunTime(unsigned index) const override;
    bool isPathfinding(unsigned index) const override;
    bool getLastPathfindingSucceeded(unsigned index) const override;
    bool getPathfindingStall(unsigned index) const override;
    double getLastPathfindingRunTime(unsigned index) const override;
    void enableBotScriptDebugger(bool on) override;

    // What a test looks at.
    const std::list<unsigned>& getActiveList() const { return m_active; }
    const std::list<unsigned>& getUnspawnedList() const { return m_unspawned; }
    const std::list<unsigned>& getDeactivatedList() const { return m_deactivated; }
    std::size_t getPoolSize() const { return m_pool.size(); }
    std::size_t getPlayerIdMapSize() const { return m_playerIds.size(); }
    const BotInfo* getBotInfo(unsigned index) const;
    // The index must belong to a bot in the list, as the record is dereferenced at once.
    BotInfo& getBotInfoForTest(unsigned index) { return *infoOf(index); }
    unsigned getHearingCursor() const { return m_hearingCursor; }
    // The budget of the latest step, in seconds.
    double getLastBudget() const { return m_lastBudget; }

private:
    // std::priority_queue keeps the greatest element on top, so comparing with less-than serves
    // the highest priority first. The heap is ordered at push and pop, so a bot's priority must
    // not change while it is queued.
    struct PriorityPred {
        bool operator()(const BotInfo* a, const BotInfo* b) const { return a->decisionPriority < b->decisionPriority; }
    };
    struct SensingPriorityPred {
        bool operator()(const BotInfo* a, const BotInfo* b) const { return a->sensingPriority < b->sensingPriority; }
    };
    struct PfPriorityPred {
        bool operator()(const BotInfo* a, const BotInfo* b) const
        {
            return a->pathfindingPriority < b->pathfindingPriority;
        }
    };
    // Holds plain pointers; the records stay owned by m_bots.
    template <class Pred>
    using Queue = std::priority_queue<BotInfo*, std::vector<BotInfo*>, Pred>;

    void setTuningDefaults();
    BotOrder* makeDefaultOrder() const;
    void recordPlayer(Bot* bot, int value);
    // The pooled bot whose id is the next place in the bot list, taken out of the pool.
    Bot* takeFromPool();
    BotInfo* infoOf(unsigned index) const;
    // A statistics field of the bot at a position; 0 past the end.
    template <class T>
    T statOf(unsigned index, T BotInfo::*field) const;
    ISAI* saiOf(int side) const;
    bool saiEnabled() const;
    double now() const;

    const AIServices& m_services;
    // Positions here serve as bot ids and fill the index lists, so taking one record out of the
    // middle would make the later ones point at the wrong bot. The unique_ptr keeps each record's
    // address fixed when the vector grows, which the pointer queues rely on.
    std::vector<std::unique_ptr<BotInfo>> m_bots;
    std::list<Bot*> m_pool;
    // The order is a rotation: plan execution starts at the front, and bots that got their turn
    // move to the back.
    std::list<unsigned> m_active;
    // Bots wait here while dead; actionDeadBots moves them to the active list once they live.
    std::list<unsigned> m_unspawned;
    std::list<unsigned> m_deactivated;
    // Searches under way, oldest first; they stay here across steps until they end or their bot
    // dies.
    std::list<BotInfo*> m_pendingPathfinding;
    std::vector<int> m_playerIds;
    std::map<IAIObject*, unsigned> m_objects;
    // Bots following a plan other than the default one. Both decision queues are thrown away and
    // refilled in each plan execution.
    Queue<PriorityPred> m_plannedDecisions;
    Queue<PriorityPred> m_unplannedDecisions;
    Queue<SensingPriorityPred> m_sensing;
    // Bots waiting to start a search; actionPathfinding empties it in one go.
    Queue<PfPriorityPred> m_pathfinding;
    // Scratch list shared by the decision and sensing stages, each of which clears it before use.
    std::vector<BotInfo*> m_selection;
    Bot* m_lastCreated = nullptr;
    bool m_renderBotSensing = false;

    // These four arrays are indexed by BotLodLevel, so a level must pass hasLevel before it is
    // used as an index.
    unsigned m_ticks[3] = {};
    unsigned m_priorities[3] = {};
    double m_planned[3] = {};
    double m_unplanned[3] = {};
    unsigned m_plannedInterleave = 0;
    unsigned m_unplannedInterleave = 0;
    double m_sensingQuotient = 0.5;
    double m_memoryQuotient = 0.5;
    double m_decisionQuotient = 0.2;
    double m_pathfindingQuotient = 0.4;
    // Position in the game's player list where the next hearing walk starts.
    unsigned m_hearingCursor = 0;
    double m_lastBudget = 0.0;
    int m_lastDeactivatedPlayerId = -1;
    // GameFace is only declared in this header, so the manager's destructor has to be defined
    // where the full type is known.
    std::unique_ptr<GameFace> m_gameFace;
};

} // namespace kelv::vh::ai
