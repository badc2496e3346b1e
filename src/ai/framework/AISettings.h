#pragma once
// The AI's configuration store: the bot limit, vehicle types with their
// names and groups, the behaviours, default behaviour, plan generators and
// plan interpreter of each vehicle type, distances, skill, sides, each
// side's standard personality and morale administrator, the respawn flag
// and the armour class values. It owns the radio, made anew with each bot
// limit. The tables take their shape from the counts when first used.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/core/IAISettings.h"
#include "ai/framework/AIServices.h"
#include "ai/interpreter/BAPInterpreter.h"

namespace kelv::vh::ai {

class AIRadio;
class GameFace;

class AISettings : public core::IAISettings, public IAISettingsModifier {
public:
    static constexpr int c_maxBots = 255;
    static constexpr int c_maxBehaviours = 255; // ids 0 to 254; 255 means none
    // Tables are sized vehicle types x behaviours: a script cannot make them huge.
    static constexpr int c_maxVehicleTypes = 255;
    static constexpr int c_statementTypes = 31;
    static constexpr int c_maxSides = 2;
    static constexpr float c_minWorldSize = 64.0f;
    static constexpr float c_maxWorldSize = 16384.0f;
    static constexpr int c_maxGridDimension = 1024;

    explicit AISettings(const AIServices& services = AIServices::process());
    ~AISettings() override;
    AISettings(const AISettings&) = delete;
    AISettings& operator=(const AISettings&) = delete;

    // read side
    int getMaxNBots() const override { return m_maxBots; }
    int getNBehaviours() const override { return m_behaviourCount; }
    float getWorldMapSizeX() const override { return m_worldSizeX; }
    float getWorldMapSizeZ() const override { return m_worldSizeZ; }
    BotBehaviour* getBehaviour(int vehicleType, int behaviour) const override;
    BotBehaviour* getDefaultBehaviour(int vehicleType) const override;
    BAPInterpreter* getPlanInterpreter(int vehicleType) const override;
    PlanGenerator* getPlanGenerator(int vehicleType, int behaviour) const override;
    float getViewDistance() const override { return m_viewDistance; }
    float getStatsViewDistance() const override { return m_statsViewDistance; }
    int getNBattleStrengths() const override { return 6; }
    int getNStrategicStrengths() const override { return 2; }
    int getInformationGridDimension() const override { return m_gridDimension; }
    int getNSides() const override { return m_sides; }
    float getBotSkill() const override { return m_botSkill; }
    float getSAIUpdateFrequency() const override { return m_saiInterval; }
    bool isRespawnAllowed() const override { return m_respawnAllowed; }
    int getNVehiclesTypes() const override { return m_vehicleTypeCount; }
    const std::string& getVehicle(int vehicleType) const override;
    int getVehicle(const std::string& name) const override;
    int getNumberOfVehicleGroups() const override { return static_cast<int>(m_groupNames.size()); }
    int getVehicleGroup(int vehicleType) const override;
    int getVehicleGroup(const std::string& groupName) const override;
    const std::string& getVehicleGroupName(int group) const override;
    float* getStandardPersonality(int side) const override;
    BotMoralAdmin* getStandardMoralAdmin(int side) const override;
    bool hasActiveRenderer() const override;
    bool reset() override;
    const float* getArmourClassValues() const override { return m_armourClassValues; }
    float getArmourClassValue(int strengthClass) const override;

    // write side
    void setMaxNBots(int n) override;
    void setNBehaviours(int n) override;
    void addBehaviour(int vehicleType, int behaviour, BotBehaviour* b) override;
    void setDefaultBehaviour(int vehicleType, int behaviour) override;
    bool addInterpreterEntry(int vehicleType, BAPEntry* entry) override;
    bool addInterpreterEntry(int vehicleType, BotLodLevel level, BAPEntry* entry) override;
    bool removeInterpreterEntry(int vehicleType, BotLodLevel level, BAPEntry* entry) override;
    bool activateDefaultInterpreter(int vehicleType, BAPStatementType type, BotLodLevel level) override;
    void addGenerator(int vehicleType, int behaviour, PlanGenerator* generator) override;
    // Kept by the bots, not here: every bot reads them at its next weighing.
    void setBasicBotWeights(float* weights) override;
    void setWorldMapSize(float x, float z) override;
    void setViewDistance(float d) override;
    void setStatsViewDistance(float d) override;
    void setInformationGridDimension(int n) override;
    void setNSides(int n) override;
    void setBotSkill(float skill) override;
    void setSAIUpdateFrequency(float seconds) override;
    bool setStandardPersonality(float* weights, int side) override;
    bool setStandardMoralAdmin(BotMoralAdmin* admin, int side) override;
    void setRespawnAllowed(bool allowed) override { m_respawnAllowed = allowed; }
    void setNVehiclesTypes(int n) override;
    void setVehicle(int vehicleType, std::string name) override;
    void createVehicleGroup(const std::string& name) override;
    void addVehicleToVehicleGroup(int vehicleType, std::string groupName) override;

    // The bots' basic behaviour weights, shared with the modifier set they came from.
    float* getBasicBotWeights() const;
    AIRadio* getRadio() const { return m_radio.get(); }

private:
    // A count changes only while nothing is sized by it yet.
    bool countMayChange(const char* what, int from, int to) const;
    void prepareBehaviourPool();
    void preparePlanGeneratorPool();
    void preparePlanInterpreterPool();
    bool inTable(int vehicleType, int behaviour) const;
    BAPInterpreter* interpreterOf(int vehicleType);
    void destroyTables();

    const AIServices& m_services;
    int m_maxBots = -1;
    int m_vehicleTypeCount = -1;
    int m_behaviourCount = -1;
    float m_worldSizeX = 0.0f;
    float m_worldSizeZ = 0.0f;
    float m_viewDistance = 600.0f;
    float m_statsViewDistance = 512.0f;
    float m_botSkill = 0.75f;
    float m_saiInterval = 35.0f;
    int m_gridDimension = 32;
    int m_sides = 0;
    bool m_respawnAllowed = true;
    // Rows by vehicle type; behaviours and generators are owned.
    std::vector<std::vector<BotBehaviour*>> m_behaviours;
    std::vector<int> m_defaultBehaviours;
    std::vector<std::vector<PlanGenerator*>> m_generators;
    std::vector<std::unique_ptr<BAPInterpreter>> m_interpreters;
    bool m_behavioursPrepared = false;
    bool m_generatorsPrepared = false;
    bool m_interpretersPrepared = false;
    // Replaced ones stay until the tables go: a bot may still use them.
    std::vector<BotBehaviour*> m_retiredBehaviours;
    std::vector<PlanGenerator*> m_retiredGenerators;
    std::vector<std::string> m_groupNames;
    std::map<std::string, int> m_groupIds;
    std::vector<int> m_vehicleGroups;
    BotMoralAdmin* m_standardMoralAdmins[2] = {nullptr, nullptr};
    float* m_standardPersonalities[2] = {nullptr, nullptr};
    std::map<std::string, int> m_vehicleIds;
    std::vector<std::string> m_vehicleNames;
    const std::string m_emptyVehicleName;
    float m_armourClassValues[6] = {1.0f, 3.0f, 8.0f, 15.0f, 1.0f, 6.0f};
    std::unique_ptr<AIRadio> m_radio;
    std::unique_ptr<GameFace> m_gameFace;
};

} // namespace kelv::vh::ai
