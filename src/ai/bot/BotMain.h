#pragma once
// The one bot: a computer player that acts only through its player input,
// as a client does. Each AI step it runs its plan, decides between its
// behaviours, follows its paths, and sees, hears and remembers; the bot
// manager owns it and drives it within the step's budgets.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/bot/BotMemory.h"
#include "ai/bot/BotMoral.h"
#include "ai/bot/BotPath.h"
#include "ai/bot/FireCorrectionData.h"
#include "ai/core/Bot.h"
#include "ai/core/MapPos.h"
#include "ai/core/UrgencyGenerator.h"
#include "ai/knowledge/AIObject.h" // SoldierPose
#include "ai/plan/BAPContext.h"
#include "ai/plan/PlanBot.h"
#include "base/math/Frustum.h"
#include "io/Input.h"

namespace kelv::vh::ai {

class AIPlayer;
class Information;

// One heard object.
struct BotSoundEmittingObject {
    VH_AI_POOLED
    unsigned m_handle = 0;
    sarn::Vec3 m_position;
    bool m_heard = false;
    float m_time = 0.0f;
};

class BotMain final : public Bot, public BotMoralState, public PlanBot {
public:
    using Path = BotPath;
    using SpottedObject = BotSpottedObject;
    using SoundEmittingObject = BotSoundEmittingObject;

    // Holds one spotted record from its pool.
    struct VisionMemoryObject {
        VisionMemoryObject();
        ~VisionMemoryObject();
        VisionMemoryObject(const VisionMemoryObject&) = delete;
        VisionMemoryObject& operator=(const VisionMemoryObject&) = delete;
        SpottedObject* m_record;
        unsigned m_pass = 0; // the memory upkeep that handled it last
    };

    // An object in the bot's way that the path maps do not know, as it was
    // when it was added: its clearance and the footprint of its sub-spheres.
    struct PotentialObstacle {
        VH_AI_POOLED
        float m_addTime = 0.0f;
        float m_radius = 0.0f;
        sarn::Pos3 m_centre;
        float m_subSphereRadius = 0.0f;
        std::vector<sarn::Pos2> m_subSpheres;
    };

    // Stuck detection: path updates without progress near the goal; the
    // count starts over with a new search, the total does not.
    struct ObstructionDetection {
        void update(BotMain* bot, float goalDistanceSqr);
        unsigned m_count = 0;
        unsigned m_totalCount = 0;
    };

    // Takes the player, the morale administrator and the memory over; the
    // order becomes the bot's too (refused, it is deleted). The weights, the
    // interpreter, the selector and the generator array stay the caller's.
    BotMain(AIPlayer* player, unsigned botId, float* basicBehaviourMods, float moralMod, float marksmanship,
            int harmlessThrsh, float presentMoral, BotOrder* order, BotMoralAdmin* moralAdmin, BotMemory* memory,
            PlanInterpreter* planInterpreter, int side, UrgencyGenerator* selector,
            UrgencyGenerator** behaviourUrgencyGenerators);
    ~BotMain() override;
    BotMain(const BotMain&) = delete;
    BotMain& operator=(const BotMain&) = delete;

    // The behaviour count every bot's arrays have, and the global weights.
    static void setNBehaviours(unsigned char n) { mu8NBehaviours = n; }
    static unsigned char getNBehaviours_() { return mu8NBehaviours; }
    static void setBasicWeights(float* weights) { maBasicWeights = weights; }
    static float* getBasicWeights() { return maBasicWeights; }

    // ---- identity, life and traits
    unsigned getBotId() const override { return m_botId; }
    IAIPlayer* getPlayer() override;
    AIPlayer* getAIPlayer() const override { return m_player; }
    int getPlayerId() override;
    int getSide() const override { return m_side; }
    void setSide(int side) override;
    void setName(const std::string& name) override;
    std::string getName() const;
    bool isDead() override;
    bool isDeactivated() const override { return m_deactivated; }
    void setAsDeactivated(bool on) override { m_deactivated = on; }
    bool isInTransitionPhase() const override { return m_isInTransitionPhase; }
    void setIsInTransitionPhase(bool on) override { m_isInTransitionPhase = on; }
    BotLodLevel getLodLevel() const override { return m_lodLevel; }
    void setLodLevel(BotLodLevel level) override { m_lodLevel = level; }
    KitType getSpawnKit() override;
    int getSpawnPoint() const;
    bool isJustSpawned() override;
    int getBotType() const { return 0; }

    float getObedience() const { return m_obedience; }
    void setObedience(float v) { m_obedience = v; }
    float getAttention() const { return m_attention; }
    void setAttention(float v) { m_attention = v; }
    float getInvAttention() const { return m_invAttention; }
    void setInvAttention(float v) override { m_invAttention = v; }
    float getMarksmanship() const { return m_marksmanship; }
    int getHarmlessThrsh() const { return m_harmlessThrsh; }
    float getMoralMod() const { return m_moralMod; }
    float getLastScout() const { return m_lastScout; }

    // ---- morale and orders
    float getPresentMoral() const override { return m_presentMoral; }
    void setMoral(float moral) override { m_presentMoral = moral; }
    std::uint8_t getMode() const override { return m_mode; }
    void setMode(std::uint8_t level) override { m_mode = level; }
    void setCurrentMoralMods(float* mods) override { m_currentMoralMods = mods; }
    float* getCurrentMoralMods() const { return m_currentMoralMods; }
    void setTakingOrders(bool taking) override { m_takingOrders = taking; }
    bool isTakingOrders() const { return m_takingOrders; }
    void calculateMods() override;
    void moralUpdate(float delta) override;
    void setPersonality(float* personality) override { m_basicBehaviourMods = personality; }
    float* getBasicBehaviourMods() const { return m_basicBehaviourMods; }
    void setMoralAdmin(BotMoralAdmin* admin) override;
    // Refused (the bot takes no orders), the order is deleted.
    void recieveOrder(BotOrder* order) override;
    bool recieveOrder(BotOrder* order, const std::list<unsigned>& objects);
    float* getCurrentOrders() const { return m_currentOrders; }
    std::list<unsigned>* getOrderList(unsigned char behaviour);
    bool isOrderedBehaviour(unsigned char id) const { return id == m_orderedBehaviour; }
    bool isOrderedObject(unsigned handle, BotBehaviour* behaviour) const;
    BotMemory* getMemory() const { return m_memory.get(); }
    UrgencyGenerator* getSelector() const { return m_selector; }
    UrgencyGenerator** getBehaviourUrgencyGenerators() const { return m_behaviourUrgencyGenerators; }

    // ---- plan
    bool planStep();
    void planExecution(const double&) override { planStep(); }
    void cheatExecution() {}
    void updatePlayerAction(bool reset) override;
    bool hasPlan() override { return !m_planInvalid; }
    bool hasDefaultPlan() const override { return m_hasDefaultPlan; }
    void invalidatePlan() override { m_planInvalid = true; }
    BotScript* getPlan() const { return m_plan; }
    // Stores the pointer only; a plan deeper than a bot takes is refused
    // (false) and stays the caller's.
    bool setPlan(BotScript* plan);
    bool getPlanLock() const { return m_planLock; }
    void setPlanLock(bool on) override { m_planLock = on; }
    PlanInterpreter* getPlanInterpreter() override { return m_planInterpreter; }
    void setPlanInterpreter(PlanInterpreter* interpreter) { m_planInterpreter = interpreter; }
    BAPContext* getScriptContext() override { return m_scriptContext.get(); }
    sarn::io::PlayerInput* getPlayerInput() const override { return m_playerInput.get(); }
    void setChangeTarget(unsigned handle) override { m_changeTarget = handle; }
    unsigned getChangeTarget() const override { return m_changeTarget; }
    void resetChangeTarget() { m_changeTarget = ~0u; }
    void scoutInterrupt() override { m_isScouting = true; }
    bool getIsScouting() const { return m_isScouting; }
    void enableBotScriptDebugger(bool on) override;
    BotScriptDebugger* getDebugger() override { return m_debugger.get(); }

    // ---- decisions
    int decisionMaking(const double& budget) override;
    void addBehaviour(BotBehaviour* behaviour, int slot);
    void removeBehaviour(BotBehaviour* behaviour);
    BotBehaviour* getActiveBehaviour() override;
    void uninitAllBehaviours();
    unsigned getNBehaviours() const override { return mu8NBehaviours; }
    BotBehaviour* getBehaviour(unsigned number) override;
    const float* getCurrentBehaviourMods() override { return m_currentBehaviourMods.data(); }
    void setUpdateCurrentEquipment() override { m_updateCurrentEquipment = true; }
    bool getUpdateCurrentEquipment() const { return m_updateCurrentEquipment; }

    // ---- vehicle, pose and controls
    bool takeOverVehicle(bool* noVehicle);
    void updateBotVehicle(bool* noVehicle) override { takeOverVehicle(noVehicle); }
    bool rebuildForVehicle();
    void updateBot() override { rebuildForVehicle(); }
    void reset() override;
    void resetAllControls(bool steering, bool look, bool buttons);
    void requestSoldierPose(SoldierPose pose);
    void pollRequestedSoldierPose();
    SoldierPose getRequestedSoldierPose() const { return m_requestedSoldierPose; }
    void event_airborn();
    bool isAirBorn() const { return m_airBorn; }
    void resetPlayerControlObject();
    void playerRequestPlayerControlObject(sarn::world::IPlayer* requester) override;
    unsigned getPlayerRequestedPlayerControlObject() const { return m_playerRequestedPlayerControlObject; }
    float getPlayerRequestedPlayerControlObjectTime() const { return m_playerRequestedPlayerControlObjectTime; }
    unsigned getCurrentEquipment() override { return m_currentEquipment; }
    void setCurrentEquipment(unsigned handle) override { m_currentEquipment = handle; }
    sarn::Vec3& getLookDir() { return m_lookDir; }
    void setLookDir(const sarn::Vec3& d) { m_lookDir = d; }
    const sarn::Vec3& getSpawnCoord() const { return m_spawnCoord; }
    void setSpawnCoord(const sarn::Vec3& at) override { m_spawnCoord = at; }
    float getVehicleChangeTime() const { return m_vehicleChangeTime; }
    WaypointList* getWaypoints() override { return m_waypoints; }
    void setWaypoints(WaypointList* waypoints) override;
    bool validateDataStructures() const;

    // ---- combat events and inclinations
    void setFiringTarget(unsigned handle);
    unsigned getFiringTarget() override { return m_firingTarget; }
    float getFiringTargetTime() const override { return m_firingTargetTime; }
    const sarn::Vec3& event_firing(bool& track, int shotId, const sarn::Vec3& firePosition) override;
    void event_projectile(FireObject* fire, unsigned attacker) override;
    void event_shotHit(int shotId, sarn::world::IObject* hitObject, const sarn::Vec3& position) override;
    void event_shotMissed(int shotId, const sarn::Vec3& position) override;
    void event_shotTimeOut(int shotId) override;
    FireCorrectionData* getFireCorrectionData() const { return m_fireCorrectionData.get(); }
    float getLastFiringTime() const { return m_lastFiringTime; }
    void addToMoveInclination(float u) { m_moveInclinationSum += u; }
    void addToFireInclination(float u) { m_fireInclinationSum += u; }
    float getMoveInclination() const { return m_moveInclination; }
    float getFireInclination() const { return m_fireInclination; }
    void stepMoveInclination();
    void stepFireInclination();
    void clearMoveInclination() { m_moveInclination = m_moveInclinationSum = 0.0f; }
    void clearFireInclination() { m_fireInclination = m_fireInclinationSum = 0.0f; }
    float getHadPrecisionTimeStamp() const { return m_hadPrecisionTimeStamp; }
    void setHadPrecisionTimeStamp(float t) override { m_hadPrecisionTimeStamp = t; }
    IAILandingZone* getLandingZone() const override { return m_landingZone; }
    void setLandingZone(IAILandingZone* zone) override { m_landingZone = zone; }
    void updateSensingQuads();
    float getSensingQuadInertia(unsigned sector) const { return sector < 8 ? m_sensingQuadInertia[sector] : 0.0f; }
    void resetSensingQuadInertia(unsigned sector)
    {
        if (sector < 8)
            m_sensingQuadInertia[sector] = 0.0f;
    }

    // ---- hearing and incoming fire
    void event_soundEmitter(unsigned handle) override;
    bool soundPerceptionCalculation(unsigned handle, Information* source);
    void updateHearingMemory(const double& budget);
    bool isAttacking(unsigned handle, float& time) const;
    // Ages the shots at the bot and keeps each attacker's latest.
    void updateIncommingFire();
    // Each attacker's handle with its latest shot at the bot, in handle order.
    const std::map<unsigned, FireObject*>& getAttackers() const { return m_attackers; }
    std::list<FireObject*>& getIncommingFire() override { return m_incommingFire; }
    // The attacker handle of each shot, in the same order (-1 for none).
    const std::list<unsigned>& getIncommingFireAttackers() const { return m_incommingFireAttackers; }
    float getIncommingFireTotalStrength() const { return m_incommingFireTotalStrength; }
    float getIncommingFireTotalStrengthAgainstSelf() const { return m_incommingFireTotalStrengthAgainstSelf; }
    float getAttackerStrength() const override { return m_attackerStrength; }
    const std::list<SoundEmittingObject*>* getSoundEmittingEnemyObjects() const
    {
        return &m_soundEmittingEnemyObjects;
    }
    const std::vector<unsigned>& getNearbyStrangeSounds() override { return m_nearbyStrangeSounds; }
    // Fills the list with the static objects of the bot's side and of nobody
    // within the bot's radius.
    const std::vector<unsigned>& getObjectsPotentiallyBelowBot() override;

    // ---- vision and memory
    void sense(const double& budget) override;
    void updateMemory(const double& budget) override;
    void event_SpottedEnemyObject(unsigned handle, const sarn::Vec3& localPoint, unsigned part,
                                  Information* information);
    SpottedObject* getSpottedObjectFromHandle(unsigned handle) override;
    const std::list<SpottedObject*>* getSpottedEnemyObjects() const { return &m_spottedEnemyObjects; }
    std::list<SpottedObject*>& spottedEnemies() { return m_spottedEnemyObjects; } // filled by the memory upkeep
    const std::list<SpottedObject*>* getSpottedNeutralUnits() const { return &m_spottedNeutralUnits; }
    const sarn::Frustum* getVisionFrustum() const { return m_visionFrustum.get(); }
    std::size_t getVisionMemorySize() const { return m_visionMemory.size(); }
    // The point a line of sight aims at on a soldier, by its pose.
    static void soldierHack_getSoldierCentre(sarn::Pos3& point, sarn::Vec3& local, AIObject* soldier);

    // ---- paths
    bool initPathfinding(const sarn::Pos3& goal, PathCache cache, float goalRadius);
    bool initPathfinding(const sarn::Pos3& goal, int cache, float goalRadius) override
    {
        return initPathfinding(goal, static_cast<PathCache>(cache), goalRadius);
    }
    bool updatePathfinding(const double& allowance, bool& timedOut, bool* noResource) override;
    bool getNewIntermediatePathPos(bool& reachedEnd, MapPos& next) override;
    bool updatePath() override;
    float getMaxPathPosRemovalDistance() override;
    // The local search's tolerance on the way's last segment: its goals all
    // lie within the goal radius. A radius of 0 or less passes unchanged.
    static float finalSegmentTolerance(float goalRadius);
    int getStrategicPathLength() const { return static_cast<int>(m_activePath->m_strategicPath.size()); }
    int getStrategicPathPosition() const { return m_activePath->m_strategicPath.empty() ? -1 : 0; }
    const MapPos& getStrategicPathCoord(int i) const { return m_activePath->m_strategicPath[static_cast<unsigned>(i)]; }
    // Far from every player nothing follows the local path: the bot heads
    // for its strategic path's first position, dropped once within reach,
    // then for the goal. False while it has no path yet.
    bool getLightPathTarget(const sarn::Pos2& position, float reach, sarn::Pos2& target);
    int getLocalPathLength() const { return static_cast<int>(m_activePath->m_localPath.size()); }
    int getLocalPathPosition() const
    {
        return m_activePath->m_localPath.empty() ? -1 : static_cast<int>(m_activePath->m_targetIndex);
    }
    const MapPos& getLocalPathCoord(int i) const { return m_activePath->m_localPath[static_cast<unsigned>(i)]; }
    const sarn::Pos2& getCurrDesiredGoalPos() const override { return m_activePath->m_goal2d; }
    int getPathVehicle() const override { return pathVehicle(); }
    bool getAimCorrection(AimCorrection& out) override;
    bool reachedEndOfPath() const override;
    // ---- obstacles: true when the object is (now or already) one.
    bool addPotentialObstacle(unsigned handle);
    // Appends every obstacle's handle, in handle order.
    void getPotentialObstacles(std::list<unsigned>& out) const;
    // Ages and filters the obstacles, rebuilds the avoidance circles and
    // flags a waypoint that lies inside one.
    void updatePotentialObstacles();
    const std::vector<std::pair<sarn::Pos2, float>>& getAvoidCircles() const { return m_avoidCircles; }
    // The start points of a path: the bot's position, then, for a soldier
    // inside an obstacle's clearance, the way out beside it. False when no
    // way out is found.
    bool resolveAvoidStartingPoint(std::vector<sarn::Pos3>& out) const;
    // A detour around the obstacles in the way of the followed path, in the
    // avoidance buffer. Not part of the path update.
    void checkAndInitAvoidPathfinding();
    bool getAvoidCheckPending() const { return m_avoidCheckPending; }
    bool isObstructed(unsigned& total) const
    {
        total = m_obstruction->m_totalCount;
        return total > 3000;
    }
    PathCache getCurrentPathCacheUsed() const { return m_currentPathCacheUsed; }
    void resetPathfinding();
    int getAStarResource() const { return m_aStarResource; }
    const Path* getPath(PathCache cache) const;

    unsigned getNBehaviourSlots() const { return static_cast<unsigned>(m_behaviours.size()); }
    // A bot made by the factory keeps its own merger and its child array.
    void keepSelector(std::unique_ptr<UrgencyGenerator> selector, std::vector<UrgencyGenerator*> generators)
    {
        m_ownedSelector = std::move(selector);
        m_ownedGenerators = std::move(generators);
    }

private:
    using VisionMemory = std::multimap<float, VisionMemoryObject*>;

    float now() const;
    double updateTime() const;
    Information* equipment() const;
    bool acceptOrder(BotOrder* order, const std::list<unsigned>* objects);
    void deleteCurrentPlan();
    // The plan, or null when it is deeper than a bot takes: then it is
    // deleted, and no longer held when it was the current one.
    BotScript* refuseTooDeep(BotScript* plan);
    float weightOf(int behaviour, int active);
    bool buildVehicleWaitPlan();
    void setChannel(sarn::io::PlayerInputMap channel, float value);
    bool isMapped(sarn::io::PlayerInputMap channel) const;

    // vision and memory
    void propagateSighting(unsigned handle, const sarn::Vec3& local, unsigned part, Information* seen, bool skipSelf);
    void forget(VisionMemory::iterator entry);
    VisionMemory::iterator reinsert(VisionMemory::iterator entry, float key);

    // paths
    Path* bufferOf(PathCache cache);
    bool startPath(Path* path, const sarn::Pos3& goal, PathCache cache, float goalRadius);
    bool startPath(Path* path, std::vector<sarn::Pos3>& starts, const sarn::Pos3& goal, PathCache cache,
                   float goalRadius);
    void setActiveCache(PathCache cache);
    bool validateCachedPath(Path* path, const MapPos& encodedGoal, const sarn::Pos3& goal);
    bool updateStrategicPath(bool& timedOut, bool& noResource);
    bool updateLocalPath(bool& timedOut, bool& noResource);
    void releaseAStar();
    int pathVehicle() const;
    // The change target as a primary object's handle for the bot's side.
    unsigned primaryChangeTarget() const;
    void markStartsForResolving();
    // The spawner that still holds the bot's vehicle stands in its way.
    void addHoldingSpawnerAsObstacle();
    // The line crosses no avoidance circle.
    bool clearOfAvoidCircles(const sarn::Pos2& from, const sarn::Pos2& to) const;
    bool botSphere(sarn::Vec3& centre, float& radius, float& offset) const;

    std::unique_ptr<sarn::io::PlayerInput> m_playerInput;
    std::unique_ptr<BAPContext> m_scriptContext;
    std::unique_ptr<BotScriptDebugger> m_debugger;
    BotLodLevel m_lodLevel = BLLFull;
    bool m_planInvalid = true;
    bool m_hasDefaultPlan = false;
    unsigned m_botId;
    float* m_basicBehaviourMods;
    float m_moralMod;
    float m_marksmanship;
    float m_obedience = 1.0f;
    int m_harmlessThrsh;
    int m_side;
    float m_attention = 0.01f;
    float m_invAttention = 0.0f;
    float m_presentMoral;
    std::uint8_t m_mode = 255;
    float* m_currentOrders = nullptr;
    float* m_currentMoralMods = nullptr;
    std::unique_ptr<BotMemory> m_memory;
    bool m_takingOrders = false;
    float m_lastScout = 0.0f;
    bool m_updateCurrentEquipment = false;
    bool m_vehicleChangePending = false;
    bool m_replanRequested = false;
    bool m_isInTransitionPhase = false;
    bool m_deactivated = false;
    std::vector<float> m_currentBehaviourMods;
    std::vector<std::list<std::uint16_t>> m_behaviourGroups;
    std::vector<BotBehaviour*> m_behaviours;
    BotScript* m_plan = nullptr;
    bool m_planLock = false;
    WaypointList* m_waypoints = nullptr;
    BotMoralAdmin* m_moralAdmin;
    std::list<unsigned> m_orderedObjects;
    std::list<unsigned> m_noOrderedObjects;
    std::uint8_t m_orderedBehaviour = 255;
    unsigned m_currentEquipment = ~0u;
    PlanInterpreter* m_planInterpreter;
    UrgencyGenerator* m_selector;
    UrgencyGenerator** m_behaviourUrgencyGenerators;
    AIPlayer* m_player;
    sarn::Vec3 m_lookDir;
    std::map<unsigned, VisionMemory::iterator> m_visionMemoryIndex;
    VisionMemory m_visionMemory;
    VisionMemory::iterator m_visionMemoryCursor;
    unsigned m_memoryPass = 0;
    std::list<SpottedObject*> m_spottedEnemyObjects;
    std::list<SpottedObject*> m_spottedNeutralUnits;
    std::list<SpottedObject*> m_spottedSpare; // nodes the two lists above reuse
    std::map<unsigned, std::list<std::pair<float, SoundEmittingObject*>>::iterator> m_hearingIndex;
    std::list<std::pair<float, SoundEmittingObject*>> m_hearingMemory;
    std::list<SoundEmittingObject*> m_soundEmittingEnemyObjects;
    std::unique_ptr<sarn::Frustum> m_visionFrustum;
    std::unique_ptr<sarn::Frustum> m_updateFrustum;
    sarn::Mat4 m_updateFrustumPlacement; // the camera the band was last placed with
    int m_obstructedView = 0;
    double m_senseStamp = -1000000.0;
    std::vector<std::pair<float, unsigned>> m_senseCandidates;
    std::vector<std::pair<float, unsigned>> m_senseSorted; // the sort's buffer, kept
    // What the update frustum found, kept so that its storage is reused.
    std::vector<IAIObject*> m_senseFound;
    std::vector<IAIObject*> m_lineIgnore; // what a line of sight passes through, kept
    int m_senseBand = 0;
    int m_senseState = 0;
    unsigned m_senseCursor = 0;
    float m_lastFiringTime = 0.0f;
    std::list<FireObject*> m_incommingFire; // owned
    std::list<unsigned> m_incommingFireAttackers;
    float m_incommingFireTotalStrength = 0.0f;
    float m_incommingFireTotalStrengthAgainstSelf = 0.0f;
    float m_attackerStrength = 0.0f;
    std::map<unsigned, FireObject*> m_attackers;
    std::unique_ptr<FireCorrectionData> m_fireCorrectionData;
    std::vector<unsigned> m_nearbyStrangeSounds;
    PathCache m_currentPathCacheUsed = PCPoint;
    Path* m_activePath;
    std::unique_ptr<Path> m_pointPath, m_pointPathAlt, m_objectPath, m_avoidPath;
    PathCache m_savedPathCache = PCPoint;
    Path* m_savedPath = nullptr;
    float m_maxPathPosRemovalDistance = -1.0f;
    std::vector<std::pair<sarn::Pos2, float>> m_avoidCircles;
    int m_aStarResource = -1;
    bool m_avoidCheckPending = false;
    std::map<unsigned, std::unique_ptr<PotentialObstacle>> m_potentialObstacles;
    unsigned m_changeTarget = ~0u;
    float m_moveInclination = 0.0f, m_fireInclination = 0.0f;
    float m_moveInclinationSum = 1.0f, m_fireInclinationSum = 1.0f;
    unsigned m_firingTarget = ~0u;
    float m_firingTargetTime = 0.0f;
    float m_hadPrecisionTimeStamp = -3.4028235e38f;
    IAILandingZone* m_landingZone = nullptr;
    std::unique_ptr<ObstructionDetection> m_obstruction;
    float m_objectsBelowTime;
    std::vector<unsigned> m_objectsBelowBot;
    SoldierPose m_requestedSoldierPose = SPStanding;
    float m_soldierPoseTime = -3.4028235e38f;
    bool m_soldierPosePressed = false;
    bool m_airBorn = false;
    bool m_wasNotAlive = false;
    sarn::Vec3 m_spawnCoord;
    unsigned m_playerRequestedPlayerControlObject = ~0u;
    float m_playerRequestedPlayerControlObjectTime = -3.4028235e38f;
    bool m_isScouting = false;
    float m_sensingQuadInertia[8] = {};
    float m_sensingQuadTime = -100.0f;
    float m_vehicleChangeTime = 0.0f;
    std::unique_ptr<BotOrder> m_order; // the order whose factors are in use
    std::vector<float> m_defaultOrders;
    std::unique_ptr<UrgencyGenerator> m_ownedSelector;
    std::vector<UrgencyGenerator*> m_ownedGenerators;

    static inline unsigned char mu8NBehaviours = 0;
    static inline float* maBasicWeights = nullptr;
};

} // namespace kelv::vh::ai
