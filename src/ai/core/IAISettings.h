#pragma once
// The AI's configuration store, read side and write side. The game's face of
// the settings (what the round rules read) takes the name IAISettings in
// kelv::vh::ai; the AI's own contract is this one, in ai::core.
#include <string>

#include "ai/core/AIEnums.h"

namespace kelv::vh::ai {

class BotBehaviour;
class BotMoralAdmin;
class PlanGenerator;
class PlanInterpreter;
class BAPEntry;

namespace core {

class IAISettings {
public:
    // The bot limit; -1 until set. Most per-bot arrays are sized by it.
    virtual int getMaxNBots() const = 0;
    // -1 until set.
    virtual int getNBehaviours() const = 0;
    virtual float getWorldMapSizeX() const = 0;
    virtual float getWorldMapSizeZ() const = 0;
    // Null for an index outside the tables or a place never filled.
    virtual BotBehaviour* getBehaviour(int vehicleType, int behaviour) const = 0;
    virtual BotBehaviour* getDefaultBehaviour(int vehicleType) const = 0;
    // What runs the plans of the vehicle type's bots; null past the table.
    virtual PlanInterpreter* getPlanInterpreter(int vehicleType) const = 0;
    virtual PlanGenerator* getPlanGenerator(int vehicleType, int behaviour) const = 0;
    virtual float getViewDistance() const = 0;
    virtual float getStatsViewDistance() const = 0;
    virtual int getNBattleStrengths() const = 0;
    virtual int getNStrategicStrengths() const = 0;
    virtual int getInformationGridDimension() const = 0;
    virtual int getNSides() const = 0;
    virtual float getBotSkill() const = 0;
    // Seconds between two full updates of a side's strategic AI.
    virtual float getSAIUpdateFrequency() const = 0;
    virtual bool isRespawnAllowed() const = 0;
    // -1 until set.
    virtual int getNVehiclesTypes() const = 0;
    // The empty name for a type without one.
    virtual const std::string& getVehicle(int vehicleType) const = 0;
    // -1 for a name no type has.
    virtual int getVehicle(const std::string& name) const = 0;
    virtual int getNumberOfVehicleGroups() const = 0;
    // -1 for a type or name that has no group.
    virtual int getVehicleGroup(int vehicleType) const = 0;
    virtual int getVehicleGroup(const std::string& groupName) const = 0;
    virtual const std::string& getVehicleGroupName(int group) const = 0;
    // Sides 1 and 2; null for any other.
    virtual float* getStandardPersonality(int side) const = 0;
    virtual BotMoralAdmin* getStandardMoralAdmin(int side) const = 0;
    virtual bool hasActiveRenderer() const = 0;
    virtual bool reset() = 0;
    // Six values, by combat strength class.
    virtual const float* getArmourClassValues() const = 0;
    virtual float getArmourClassValue(int strengthClass) const = 0;

    static inline IAISettings* instance = nullptr;

    virtual ~IAISettings()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAISettings() { instance = this; }
};

} // namespace core

class IAISettingsModifier {
public:
    virtual void setMaxNBots(int n) = 0;
    virtual void setNBehaviours(int n) = 0;
    // The settings own the behaviour from here on.
    virtual void addBehaviour(int vehicleType, int behaviour, BotBehaviour* b) = 0;
    virtual void setDefaultBehaviour(int vehicleType, int behaviour) = 0;
    virtual bool addInterpreterEntry(int vehicleType, BAPEntry* entry) = 0;
    virtual bool addInterpreterEntry(int vehicleType, BotLodLevel level, BAPEntry* entry) = 0;
    virtual bool removeInterpreterEntry(int vehicleType, BotLodLevel level, BAPEntry* entry) = 0;
    virtual bool activateDefaultInterpreter(int vehicleType, BAPStatementType type, BotLodLevel level) = 0;
    virtual void addGenerator(int vehicleType, int behaviour, PlanGenerator* generator) = 0;
    // Shared, not copied: later changes to the array reach the bots.
    virtual void setBasicBotWeights(float* weights) = 0;
    virtual void setWorldMapSize(float x, float z) = 0;
    virtual void setViewDistance(float d) = 0;
    virtual void setStatsViewDistance(float d) = 0;
    virtual void setInformationGridDimension(int n) = 0;
    virtual void setNSides(int n) = 0;
    virtual void setBotSkill(float skill) = 0;
    virtual void setSAIUpdateFrequency(float seconds) = 0;
    virtual bool setStandardPersonality(float* weights, int side) = 0;
    virtual bool setStandardMoralAdmin(BotMoralAdmin* admin, int side) = 0;
    virtual void setRespawnAllowed(bool allowed) = 0;
    virtual void setNVehiclesTypes(int n) = 0;
    virtual void setVehicle(int vehicleType, std::string name) = 0;
    virtual void createVehicleGroup(const std::string& name) = 0;
    virtual void addVehicleToVehicleGroup(int vehicleType, std::string groupName) = 0;
    virtual bool reset() = 0;

    static inline IAISettingsModifier* instance = nullptr;

    virtual ~IAISettingsModifier()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAISettingsModifier() { instance = this; }
};

} // namespace kelv::vh::ai
