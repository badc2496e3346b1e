#pragma once
// The AI's run-time machinery and its share of every simulation step: the AI
// clock, the bots' manager, the sides' strategic AIs and the per-step
// managers. Each step it takes B = step length x the AI system quotient of
// wall-clock time, gives 95% of it to one side's strategic AI and the bot
// manager, then runs the collision handler, level of detail and radio, and
// the optional tail only while the step is still within B. It is the AI's
// stage of the simulation step and runs only while the round plays.
#include <memory>
#include <string>

#include "ai/core/IAIMain.h"
#include "ai/core/IAITimer.h"
#include "ai/framework/AIServices.h"
#include "world/ISimulationStage.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::ai {

class BotManager;
class BotMoralAdmin;
class GameFace;
class IAIDebugRenderer;
class IAIPathfinding;
class IAIPathfindingSetup;
class IAIEnvironment;

namespace core {
class IAICollisionHandler;
}

class AIMain : public IAITimer, public core::IAIMain, public sarn::world::ISimulationStage {
public:
    static constexpr double c_defaultQuotient = 0.2;
    static constexpr double c_shareOfBudget = 0.95; // for the strategic AI and the bots

    explicit AIMain(const AIServices& services = AIServices::process());
    ~AIMain() override;
    AIMain(const AIMain&) = delete;
    AIMain& operator=(const AIMain&) = delete;

    // IAITimer
    float getGameTime() const override { return m_gameTime; }
    float getTimeIncrease() const override { return m_timeIncrease; }
    double getUpdateTime() const override;
    void reset() override;

    // core::IAIMain
    bool activateBot(sarn::world::IPlayer* player, int side, const std::string& name) override;
    bool deactivateBot(int& playerId, int side) override;
    bool deactivateBot(int playerId) override;
    bool isInitialised() const override { return m_initialised; }
    void resetGameTime() override { m_gameTime = 0.0f; }
    void tick(float dt) override;
    bool action() override;
    bool getSAIEnable() const override { return m_saiEnabled; }
    ISAI* getSAI(int side) const override;
    core::IBotNotices* getBotNotices(int side) const override { return getSAI(side); }
    bool isDrawEnabled() const override { return m_gameTime - m_lastDrawTime < 1.0f; }
    bool isRenderStatsEnabled() const override { return m_gameTime - m_lastStatsDrawTime < 1.0f; }
    void updateAIObject(IAIObject* object) override;
    bool resetLevel() override;
    void queueSoundEffect(const sarn::Pos3&, int, int) override {}
    void playSoundEffects(const double&) override {}
    // Only a value from 0 to 1 is taken.
    void setAISystemQuotient(const double& quotient) override;
    double getAISystemQuotient() const override { return m_quotient; }
    void setPlayerExitedVehicle(IAIObject* vehicle) override;

    // ISimulationStage: the AI's step while the round plays.
    const char* getName() const override { return "ai"; }
    void step(const sarn::world::SimulationStep& step) override;

    std::string init(int);
    void setAISystemComponentsQuotient(unsigned bots, unsigned strategic);
    double getBotManagerQuotient() const { return m_botShare; }
    double getSAIQuotient() const { return m_strategicShare; }
    void setSAIEnable(bool on) { m_saiEnabled = on; }
    // Makes the strategic AI of every side, in place of those there were.
    void createSAI();
    void setSAIMapXDimension(int n);
    void setSAIMapYDimension(int n);
    int getSAIMapXDimension() const { return m_saiMapX; }
    int getSAIMapYDimension() const { return m_saiMapY; }
    bool addBot(sarn::world::IPlayer* player, int side, BotMoralAdmin* moral, float* personality,
                sarn::world::IObject* vehicle);
    bool addUnspawnedBot(sarn::world::IPlayer* player, int side, BotMoralAdmin* moral, float* personality);

    void setBotStatisticUpdateSpeed(double speed) { m_botStatisticUpdateSpeed = speed < 0 ? -speed : speed; }
    double getBotStatisticUpdateSpeed() const { return m_botStatisticUpdateSpeed; }
    bool getShowBotUrgencies() const { return m_showBotUrgencies; }
    void setShowBotUrgencies(bool on) { m_showBotUrgencies = on; }
    bool getShowBotSpawnCoord() const { return m_showBotSpawnCoord; }
    void setShowBotSpawnCoord(bool on) { m_showBotSpawnCoord = on; }
    bool getShowStrategies() const { return m_showStrategies; }
    void setShowStrategies(bool on) { m_showStrategies = on; }
    bool getShowSAIStats() const { return m_showSAIStats; }
    void setShowSAIStats(bool on) { m_showSAIStats = on; }
    bool getShowBotStats() const { return m_showBotStats; }
    void setShowBotStats(bool on) { m_showBotStats = on; }
    bool getShowStrategicAreas() const { return m_showStrategicAreas; }
    void setShowStrategicAreas(bool on) { m_showStrategicAreas = on; }
    bool getValidateDataStructuresEnabled() const { return m_validateDataStructures; }
    void setValidateDataStructuresEnabled(bool on) { m_validateDataStructures = on; }
    int getRenderSide() const { return m_renderSide; }
    void setRenderSide(int side) { m_renderSide = side; }
    int getSnoopBot() const { return m_snoopBot; }
    void setSnoopBot(int bot) { m_snoopBot = bot; }
    void showAll(bool on);
    void showStrategic(bool on);
    void showBot(bool on);
    bool getAttachCamera() const { return m_cameraAttached; }
    void setAttachCamera(bool on);
    void attachCameraCycle();
    void updateAttachCamera();
    unsigned getAttachedBotIndex() const { return m_attachedBot; }

    BotManager* getBotManager() const { return m_botManager.get(); }
    // The side whose strategic AI runs next, counted from 0.
    unsigned getNextStrategicSide() const { return m_nextStrategicSide; }

private:
    void construct();
    void destroyParts();
    int sideCount() const;

    const AIServices& m_services;
    float m_gameTime = 0.0f;
    float m_timeIncrease = 0.0f;
    double m_quotient = c_defaultQuotient;
    double m_botShare = 0.875;
    double m_strategicShare = 0.125;
    double m_botStatisticUpdateSpeed = 3.0;
    bool m_initialised = false;
    bool m_saiEnabled = false;
    IAIEnvironment* m_environment = nullptr; // made by init, never deleted here
    int m_renderSide = 1;
    int m_snoopBot = 0;
    bool m_showBotUrgencies = false;
    bool m_showStrategies = true;
    bool m_showSAIStats = false;
    bool m_showBotStats = true;
    bool m_showStrategicAreas = true;
    bool m_showBotSpawnCoord = false;
    unsigned m_attachedBot = 0;
    bool m_cameraAttached = false;
    std::unique_ptr<ISAI> m_sai[3]; // by side; side 0 stays empty
    unsigned m_nextStrategicSide = 0;
    int m_saiMapX = 32;
    int m_saiMapY = 32;
    double m_stepStart = 0.0;
    std::unique_ptr<core::IAICollisionHandler> m_collisionHandler;
    std::unique_ptr<IAIPathfinding> m_pathfinding;
    IAIPathfindingSetup* m_pathfindingSetup = nullptr; // the set-up side of the same object
    std::unique_ptr<IAIDebugRenderer> m_debugRenderer;
    float m_lastDrawTime = -3.4028235e38f;
    float m_lastStatsDrawTime = -3.4028235e38f;
    std::unique_ptr<BotManager> m_botManager;
    bool m_validateDataStructures = false;
    std::unique_ptr<GameFace> m_gameFace;
};

// The AI's stage of the simulation step: while the round is played, the AI
// of the step's context, once initialised, takes its step (its clock, then
// its work). It runs the AI main object of the moment, which the AI's scripts
// make and kill while the stage stays, and it runs before the players' input,
// so that what the bots decide in a tick is in their action buffers when that
// tick's input is applied.
class AIStage final : public sarn::world::ISimulationStage {
public:
    const char* getName() const override { return "ai"; }
    void step(const sarn::world::SimulationStep& step) override;
};

} // namespace kelv::vh::ai
