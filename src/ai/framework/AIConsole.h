#pragma once
// The one object behind the AI's commands that do more than read or write a
// value: it makes the AI main object (AI.init), keeps the plan-interpreter
// entries and the behaviour-modifier sets by name, installs behaviours and
// entries per vehicle type, sets up the pathfinding and the strategic set-up,
// adds, kills and steers bots, writes the strategic set-up back as a script
// and answers the code words. Deleting it deletes the AI main object with
// every bot.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/core/AIEnums.h"
#include "ai/framework/AIServices.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class AIMain;
class BAPEntry;
class Bot;
class BotMoralAdmin;

class AIConsole {
public:
    // The plan-interpreter entries by name, with the class and statement type of each.
    struct EntryRow {
        const char* name;
        const char* className;
        BAPStatementType type;
    };
    static const std::vector<EntryRow>& entryRows();

    explicit AIConsole(const AIServices& services = AIServices::process());
    virtual ~AIConsole();
    AIConsole(const AIConsole&) = delete;
    AIConsole& operator=(const AIConsole&) = delete;

    // Empties the behaviour-modifier sets and resets the AI main object.
    virtual bool reset();

    // The object on an AI level that is not cooperative; null otherwise.
    static AIConsole* getSinglePlayerInstance();
    // The AI main object of the moment, whoever made it; null when none.
    static AIMain* getActiveAIMain();
    AIMain* getAIMain() const { return m_main.get(); }
    // Makes and initialises the AI main object when there is none.
    void init(int level);
    void debug() {}
    BAPEntry* getBAPEntryFromName(const std::string& name) const;
    // A new default administrator for "default" exactly, else null.
    BotMoralAdmin* getMoralAdminFromName(const std::string& name);

    // ---- behaviours and interpreter entries
    void setBehaviour(int id, const std::string& name);
    std::string getBehaviour(int id) const;
    void setVehicleDefaultBehaviour(const std::string& vehicle, const std::string& behaviour);
    void setVehicleBehaviour(const std::string& vehicle, const std::string& behaviour, const std::string& className,
                             const std::string& generator, int group, int mask, const std::string& urgeCurve,
                             const std::string& modifierSet);
    void setBasicBotWeights(const std::string& modifierSet);
    void setStandardPersonality(const std::string& modifierSet, int side);
    void setStandardMoralAdmin(const std::string& name, int side);
    void addInterpreterEntry(const std::string& vehicle, const std::string& entry);
    void addInterpreterEntry(const std::string& vehicle, const std::string& entry, BotLodLevel level);
    void removeInterpreterEntry(const std::string& vehicle, const std::string& entry, BotLodLevel level);
    void activateDefaultInterpreter(const std::string& vehicle, BAPStatementType type, BotLodLevel level);
    // Once for the run: later calls change nothing.
    std::string createLODManager(float basicDistance, float speedFactor);
    // Ends the level-of-detail manager made here, for a test that needs the
    // process as it started.
    static void destroyLODManager();
    std::string showAISettings() const;

    // ---- behaviour-modifier sets
    void createBehaviourModifiers(const std::string& name);
    void setActiveBehaviourModifiers(const std::string& name);
    std::string getActiveBehaviourModifiers() const;
    float getBehaviourModifier(const std::string& behaviour) const;
    void setBehaviourModifier(const std::string& behaviour, float value);
    std::string listBehaviourModifiers() const;
    // The set's factors, one per behaviour; null for a name no set has.
    float* getBehaviourModifiers(const std::string& name) const;
    bool hasBehaviourModifierSets() const { return !m_modifierSets.empty(); }

    // ---- pathfinding set-up
    void addSearchMap(const std::string& name, bool water, float waterDepth, float maxSlopeDegrees, float brush,
                      float clipHeight1, float clipHeight2, bool obstacles, int minLevel, int maxLevel);
    void clearMaps();
    void setNAStarResources(unsigned n);
    unsigned getNAStarResources() const;
    unsigned getNSearchMaps() const;
    unsigned getNSearchTypes() const;
    unsigned getNVehicles() const;
    std::string getVehicleName(unsigned vehicle) const;
    std::string getVehicleLocalMapName(unsigned vehicle) const;
    std::string getVehicleStrategicMapName(unsigned vehicle) const;
    bool addSearchType(const std::string& vehicle, unsigned map, unsigned level);
    void setMapSpawnPoints(unsigned map, const std::list<sarn::Vec2>& points);
    void setSmoothing(unsigned vehicle, unsigned value);
    unsigned getSmoothing(unsigned vehicle) const;
    void setSmoothingLevel(unsigned vehicle, unsigned level);
    unsigned getSmoothingLevel(unsigned vehicle) const;
    void setLocalLevelCost(unsigned vehicle, const std::vector<unsigned>& costs);
    void createMaps(unsigned vehicle);
    void createSearchMaps(unsigned vehicle);
    void createSearchTypes(unsigned vehicle);
    void createAllMaps();
    void createAllSearchMaps();
    void createAllSearchTypes();
    void validateMaps();
    void loadMaps();
    void loadSearchMaps();
    void loadSearchTypes();

    // ---- strategic set-up
    void addSAIStrategy(int side, const std::string& name);
    void setFastThreshold(float threshold);
    float getFastThreshold() const;
    void addAllowedUnit(const std::string& vehicle);
    void addExpelledUnit(const std::string& vehicle);
    void addLandingZoneUnit(const std::string& vehicle);
    // Writes the level's "AI/StrategicAreas.con"; false when it cannot be written.
    bool saveAll();
    // The script saveAll writes.
    std::string makeStrategicAreasScript() const;

    // ---- bots
    Bot* getBotFromId(int id) const;
    int addBot(const std::string& name, int side, const std::string& moralAdmin, const std::string& modifierSet,
               const std::string& vehicle);
    int addUnspawnedBot(const std::string& name, int side, const std::string& moralAdmin,
                        const std::string& modifierSet);
    void updateBot(int id);
    std::string killBotName(const std::string& name);
    std::string killBotId(int id);
    void killAllBots();
    void botMoveTo(float radius, const sarn::Pos3& target, int id);
    void botFlyTo(int id, float a, float b, float c, const sarn::Pos3& target);
    void botSetWaypoints_Patrol(int id, float radius, int count, const sarn::Pos3& p1, const sarn::Pos3& p2,
                                const sarn::Pos3& p3);
    void botSetWaypoints_Patrol3d(int id, float radius, int count, const sarn::Pos3& p1, const sarn::Pos3& p2,
                                  const sarn::Pos3& p3);
    void botGiveOrder(int id, const std::string& behaviour, const std::string& modifierSet);
    sarn::Vec3 getRendCameraPosition() const;
    sarn::Vec3 getRendCameraRotation() const;

    // ---- code words
    std::string code(const std::string& word);

    static inline AIConsole* m_instance = nullptr;

private:
    int interpreterTarget(const char* command, const std::string& vehicle, const std::string* entry,
                          BAPEntry*& found, BotLodLevel level) const;
    struct ModifierSet {
        std::unique_ptr<float[]> factors;
        int count = 0;
    };

    // The bot whose steering the behaviour count allows.
    Bot* steerable(int id) const;
    bool isFlying(Bot& bot) const;
    // A vehicle number below the count whose vehicle is used.
    bool validVehicle(unsigned vehicle) const;
    // Map building stalls the frame loop: refused while players are connected.
    bool mayBuildMaps(const char* command) const;
    void freeAdmin(BotMoralAdmin* admin) const;

    const AIServices& m_services;
    std::map<std::string, ModifierSet> m_modifierSets;
    const std::pair<const std::string, ModifierSet>* m_activeSet = nullptr;
    std::map<std::string, std::unique_ptr<BAPEntry>> m_entries;
    std::unique_ptr<AIMain> m_main;
    // The standard administrators handed to the settings, freed with the console.
    std::vector<BotMoralAdmin*> m_standardAdmins;
};

} // namespace kelv::vh::ai
