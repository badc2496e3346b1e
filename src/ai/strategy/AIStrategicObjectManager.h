#pragma once
// The one registry of the level's strategic objects: the areas by name and
// by number, the active area that the scripts' area commands configure, and
// the categories. It exists for the whole run; the AI's shutdown empties it
// and a new round returns the areas to what the scripts made of them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/strategy/AIStrategicArea.h"
#include "gameobjects/IAIStrategicObjectives.h"

namespace kelv::vh::ai {

class AIStrategicObjectManager : public gameobjects::IAIStrategicObjectives {
public:
    using StrategicObjectType = AIStrategicObjectEnums::StrategicObjectType;

    AIStrategicObjectManager();
    ~AIStrategicObjectManager() override;
    AIStrategicObjectManager(const AIStrategicObjectManager&) = delete;
    AIStrategicObjectManager& operator=(const AIStrategicObjectManager&) = delete;

    // Never null.
    static AIStrategicObjectManager* getInstance();

    // False, with no area active, for a name taken or one that would not read
    // back as one word of a script.
    bool create(const std::string& name, const sarn::Pos2& topLeftCorner, const sarn::Pos2& position,
                float basicTemperature, const std::string& categoryName);
    // Whether the name exists; none is active otherwise.
    bool setActive(const std::string& name);
    std::string getActive() const;
    AIStrategicArea* getActiveArea() const { return m_active; }
    AIStrategicArea* getStrategicArea(const std::string& name) const;
    AIStrategicObject* getStrategicObject(int i) const;
    // Null also for an object that is no area.
    AIStrategicArea* getStrategicArea(int i) const;
    // Null unless the object is in the category.
    AIStrategicObject* getStrategicObjectOfCategory(int i, int category) const;
    AIStrategicArea* getStrategicAreaOfCategory(int i, int category) const;
    // The object of the strictly greatest gravity above -1, ties to the lowest number.
    AIStrategicObject* getClosestObject(const sarn::Vec3& pos, int side) const;
    // The same above 0 among objects that take the vehicle type and, for a
    // landing unit other than -1, do not land it already.
    AIStrategicObject* getClosestObject(const sarn::Vec3& pos, int vehicleType, int landingZoneUnit,
                                        int side) const;
    const std::map<std::string, std::unique_ptr<AIStrategicArea>>& getStrategicAreas() const { return m_areas; }
    int getObjectCount() const { return static_cast<int>(m_objects.size()); }
    // The names in byte order, one a line.
    std::string list() const;
    // The active area's position of side 1, 0/0 without one.
    sarn::Pos2 getPosition() const;

    bool addNeighbour(const std::string& name);
    // The active area's neighbours' names, one a line.
    std::string getNeighbours() const;
    // Empties every area's neighbours and landing zones.
    void removeAllNeighbours();
    // The new flags, or -1 without an active area or for type 27.
    int addObjectTypeFlag(StrategicObjectType type);
    // Clears the type's bit.
    int removeObjectTypeFlag(StrategicObjectType type);
    // -1 without an active area.
    int setObjectTypeFlags(int flags);
    int getObjectTypeFlags() const;
    void removeAllObjectTypeFlags();
    // "n word" a line for the types 1 to 20.
    static std::string getObjectTypeFlagMapping();
    // The order position of a pathfinding vehicle, passable on its map.
    bool setOrderPosition(const std::string& vehicleName, const sarn::Pos2& position);
    // "i vehicle x/y" a line for each search map.
    std::string listOrderPositions() const;

    // An objective's template name raises and lowers the area's objective
    // value by the weight; the first relation of a name stays.
    void setAreaObjectiveRelation(const std::string& objective, float weight, const std::string& area);
    void objectiveActivated(const std::string& name) override;
    void objectiveDeactivated(const std::string& name) override;

    void setDrawVehicleSearchRadius(bool on) { m_drawVehicleSearchRadius = on; }
    bool getDrawVehicleSearchRadius() const { return m_drawVehicleSearchRadius; }

    // Refused with a "Warning" for a name that would not read back as one word.
    void createNewCategory(const std::string& name);
    int getNumberOfCategories() const { return static_cast<int>(m_categoryNames.size()); }
    // Empty for a number that names no category.
    std::string getCategoryName(int category) const;
    // -1 for a name that names none.
    int getCategoryFromName(const std::string& name) const;

    void setDebugEnabled(bool on) { m_debug = on; }
    bool isDebugEnabled() const { return m_debug; }

    // Deletes every area and category; the objective relations stay.
    virtual bool reset();
    // Every area's statuses back as the scripts set them.
    virtual bool resetAreas();

    static inline AIStrategicObjectManager* m_instance = nullptr;

private:
    struct ObjectiveRelation {
        float weight;
        std::string area;
    };
    void objectiveChanged(const std::string& name, float sign);

    std::vector<AIStrategicObject*> m_objects;
    bool m_debug = false;
    bool m_drawVehicleSearchRadius = false;
    std::map<std::string, ObjectiveRelation> m_objectives;
    std::map<std::string, std::unique_ptr<AIStrategicArea>> m_areas;
    AIStrategicArea* m_active = nullptr;
    std::map<std::string, int> m_categoryNumbers;
    std::vector<std::string> m_categoryNames;
};

} // namespace kelv::vh::ai
