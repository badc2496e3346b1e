/*
 * Keeps the strategic areas of a level and answers scripts and the AI about them. One map owns the
 * areas by name, while a vector of plain pointers gives them numbers in order of creation.
 * Commands work in two steps: create or setActive picks the active area, and later calls change or
 * read that one, reporting failure or doing nothing when there is none. Searches walk the vector
 * and let each object rate itself by gravity. Objective events arrive by name and are passed on to
 * the area related to that name.
 */
#include "ai/strategy/AIStrategicObjectManager.h"

#include "ai/core/IAISettings.h"

#include <sstream>

#include "ai/core/AIStreamOperators.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/ScriptNames.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

// The manager constructed last takes over both global pointers, so code that knows just the
// gameobjects interface reaches the same object as getInstance.
AIStrategicObjectManager::AIStrategicObjectManager()
{
    m_instance = this;
    gameobjects::aiStrategicObjectManager = this;
}

// Each pointer is cleared only if it still refers to this object; otherwise destroying an older
// manager would unregister the newer one.
AIStrategicObjectManager::~AIStrategicObjectManager()
{
    if (m_instance == this)
        m_instance = nullptr;
    if (gameobjects::aiStrategicObjectManager == this)
        gameobjects::aiStrategicObjectManager = nullptr;
}

AIStrategicObjectManager* AIStrategicObjectManager::getInstance()
{
    // Made at first use and kept to the end of the run.
    static AIStrategicObjectManager* made = m_instance ? m_instance : new AIStrategicObjectManager;
    // The static is set on the first call alone and adopts a manager that is already registered.
    // Asking m_instance again here lets one constructed later take precedence.
    return m_instance ? m_instance : made;
}

bool AIStrategicObjectManager::create(const std::string& name, const sarn::Pos2& topLeftCorner,
                                      const sarn::Pos2& position, float basicTemperature,
                                      const std::string& categoryName)
{
    // Cleared before any check, so that after a failed create the script's following commands find
    // no active area instead of altering the previous one.
    m_active = nullptr;
    if (m_areas.count(name))
        return false;
    if (!isScriptWord(name)) {
        sarn::Debug(sarn::c_DTWarning) << "AIStrategicArea.create: the name '" << name
                                       << "' holds a blank, a quote, a ';' or a control character";
        return false;
    }
    // The area is built for the number of search maps known now, 0 without pathfinding, so
    // pathfinding has to be up before areas that need order positions are created.
    const int searchMaps = IAIPathfinding::instance ? IAIPathfinding::instance->getNSearchMaps() : 0;
    auto area = std::make_unique<AIStrategicArea>(name, topLeftCorner, position, basicTemperature, searchMaps);
    // While no category exists every area goes into number 0, whatever name is given. Once there
    // is one, an unknown name yields -1, so categories should be created before their areas.
    area->setCategory(m_categoryNames.empty() ? 0 : getCategoryFromName(categoryName));
    // Taken before the push_back, the id equals the index in m_objects: the third area gets 2, and
    // getStrategicObject(2) returns it.
    area->setId(static_cast<int>(m_objects.size()));
    m_objects.push_back(area.get());
    m_active = area.get();
    // Ownership moves to the map here. The area itself stays where it is on the heap, so the plain
    // pointers stored above remain valid.
    m_areas.emplace(name, std::move(area));
    return true;
}

bool AIStrategicObjectManager::setActive(const std::string& name)
{
    m_active = getStrategicArea(name);
    return m_active != nullptr;
}

std::string AIStrategicObjectManager::getActive() const { return m_active ? m_active->getName() : std::string(); }

AIStrategicArea* AIStrategicObjectManager::getStrategicArea(const std::string& name) const
{
    const auto it = m_areas.find(name);
    return it == m_areas.end() ? nullptr : it->second.get();
}

AIStrategicArea* AIStrategicObjectManager::getStrategicArea(int i) const
{
    AIStrategicObject* object = getStrategicObject(i);
    // Type 0 marks an area, and the downcast relies on that check.
    return object && object->getType() == 0 ? static_cast<AIStrategicArea*>(object) : nullptr;
}

AIStrategicObject* AIStrategicObjectManager::getStrategicObjectOfCategory(int i, int category) const
{
    AIStrategicObject* object = getStrategicObject(i);
    return object && object->getCategory() == category ? object : nullptr;
}

AIStrategicArea* AIStrategicObjectManager::getStrategicAreaOfCategory(int i, int category) const
{
    AIStrategicObject* object = getStrategicObjectOfCategory(i, category);
    return object && object->getType() == 0 ? static_cast<AIStrategicArea*>(object) : nullptr;
}

AIStrategicObject* AIStrategicObjectManager::getClosestObject(const sarn::Vec3& pos, int side) const
{
    AIStrategicObject* best = nullptr;
    // Closest means the strongest pull, not the shortest distance. Starting at -1 lets an object
    // with gravity 0 win; with gravities 0, 0.5 and 0.5 the second is returned, as an equal value
    // doesn't replace it.
    float most = -1.0f;
    for (AIStrategicObject* object : m_objects)
        if (const float g = object->gravity(pos, side); g > most) {
            most = g;
            best = object;
        }
    return best;
}

AIStrategicObject* AIStrategicObjectManager::getClosestObject(const sarn::Vec3& pos, int vehicleType,
                                                              int landingZoneUnit, int side) const
{
    const core::IAISettings* settings = core::IAISettings::instance;
    // Without settings the group is -1, and each object decides for itself whether it allows that.
    const int group = settings ? settings->getVehicleGroup(vehicleType) : -1;
    AIStrategicObject* best = nullptr;
    // Starting at 0 rules out objects without any pull, so unlike the simpler search this one
    // returns null when all gravities are 0.
    float most = 0.0f;
    for (AIStrategicObject* object : m_objects) {
        if (!object->isAllowedVehicleGroup(group) || object->isExpelledUnit(vehicleType))
            continue;
        // Landing zones belong to areas alone; for another kind of object the pointer is null and
        // the landing test is skipped.
        const auto* area = object->getType() == 0 ? static_cast<const AIStrategicArea*>(object) : nullptr;
        if (area && landingZoneUnit != -1 && area->isLandingZoneUser(landingZoneUnit))
            continue;
        if (const float g = object->gravity(pos, side); g > most) {
            most = g;
            best = object;
        }
    }
    return best;
}

AIStrategicObject* AIStrategicObjectManager::getStrategicObject(int i) const
{
    return i >= 0 && static_cast<std::size_t>(i) < m_objects.size() ? m_objects[static_cast<std::size_t>(i)] : nullptr;
}

bool AIStrategicObjectManager::addNeighbour(const std::string& name)
{
    AIStrategicArea* neighbour = getStrategicArea(name);
    // Both areas must exist by now, so a script has to create all its areas before linking them.
    if (m_active == nullptr || neighbour == nullptr)
        return false;
    m_active->addNeighbour(neighbour);
    return true;
}

std::string AIStrategicObjectManager::list() const
{
    std::string text;
    for (const auto& [name, area] : m_areas)
        text += name + "\n";
    return text;
}

sarn::Pos2 AIStrategicObjectManager::getPosition() const { return m_active ? m_active->getPosition(1) : sarn::Pos2(); }

std::string AIStrategicObjectManager::getNeighbours() const
{
    std::string text;
    if (m_active)
        for (const AIStrategicObject* neighbour : m_active->getNeighbours())
            text += neighbour->getName() + "\n";
    return text;
}

// Works on all areas, whichever is active.
void AIStrategicObjectManager::removeAllNeighbours()
{
    for (auto& [name, area] : m_areas)
        area->removeAllNeighbours();
}

namespace {

// The value is later used as a shift count, so one outside the enumeration must be turned away
// first.
bool isType(AIStrategicObjectEnums::StrategicObjectType type)
{
    return type >= 0 && type < AIStrategicObjectEnums::NumberOfObjectTypes;
}

} // namespace

int AIStrategicObjectManager::addObjectTypeFlag(StrategicObjectType type)
{
    if (m_active == nullptr || !isType(type))
        return -1;
    return m_active->addObjectTypeFlag(type);
}

// With flags 10 (bits 1 and 3) and type 3, the mask clears 8 and 2 is stored and returned.
int AIStrategicObjectManager::removeObjectTypeFlag(StrategicObjectType type)
{
    if (m_active == nullptr || !isType(type))
        return -1;
    // Clears the bit: a flag that was not set stays unset.
    m_active->setObjectTypeFlags(
        static_cast<int>(static_cast<unsigned>(m_active->getObjectTypeFlags()) & ~(1u << static_cast<unsigned>(type))));
    return m_active->getObjectTypeFlags();
}

int AIStrategicObjectManager::setObjectTypeFlags(int flags) { return m_active ? m_active->setTypeFlags(flags) : -1; }

int AIStrategicObjectManager::getObjectTypeFlags() const { return m_active ? m_active->getObjectTypeFlags() : -1; }

void AIStrategicObjectManager::removeAllObjectTypeFlags()
{
    if (m_active)
        m_active->setObjectTypeFlags(0);
}

std::string AIStrategicObjectManager::getObjectTypeFlagMapping()
{
    std::ostringstream out;
    // The cast back to the enumeration selects the stream operator that prints the word; a plain
    // int would print the number twice. The loop needs the values from Flank to East to be
    // contiguous.
    for (int n = AIStrategicObjectEnums::Flank; n <= AIStrategicObjectEnums::East; ++n)
        out << n << ' ' << static_cast<StrategicObjectType>(n) << '\n';
    return out.str();
}

bool AIStrategicObjectManager::setOrderPosition(const std::string& vehicleName, const sarn::Pos2& position)
{
    IAIPathfinding* pathfinding = IAIPathfinding::instance;
    if (m_active == nullptr || pathfinding == nullptr)
        return false;
    const int index = pathfinding->getVehicleIndex(vehicleName);
    // The position is tested on the map of this very vehicle, and an unknown name, -1, is sorted
    // out before it can serve as an index.
    if (index == -1 || !pathfinding->isValidPosition(index, position))
        return false;
    return m_active->setOrderPos(index, position);
}

std::string AIStrategicObjectManager::listOrderPositions() const
{
    IAIPathfinding* pathfinding = IAIPathfinding::instance;
    if (m_active == nullptr || pathfinding == nullptr)
        return {};
    std::ostringstream out;
    for (int i = 0; i < pathfinding->getNSearchMaps(); ++i) {
        // The loop number serves both as search map and as vehicle index, the same index
        // setOrderPosition stores under. The position is read for side 1.
        const sarn::Pos2 p = m_active->getOrderPos(i, 1);
        out << i << ' ' << pathfinding->getVehicleName(i) << ' ' << p.x << '/' << p.y << '\n';
    }
    return out.str();
}

void AIStrategicObjectManager::setAreaObjectiveRelation(const std::string& objective, float weight,
                                                        const std::string& area)
{
    // The area is kept by name and looked up when the objective changes, so a relation may be set
    // before its area exists and still holds after the areas are deleted and created anew.
    m_objectives.emplace(objective, ObjectiveRelation{weight, area});
}

void AIStrategicObjectManager::objectiveActivated(const std::string& name) { objectiveChanged(name, 1.0f); }

void AIStrategicObjectManager::objectiveDeactivated(const std::string& name) { objectiveChanged(name, -1.0f); }

void AIStrategicObjectManager::objectiveChanged(const std::string& name, float sign)
{
    const auto it = m_objectives.find(name);
    if (it == m_objectives.end())
        return;
    if (AIStrategicArea* area = getStrategicArea(it->second.area)) {
        // Sign gives just the direction. The weight goes unchanged to either method: a weight of 5
        // is passed as 5 on activation and on deactivation.
        if (sign > 0)
            area->objectiveActivated(it->second.weight);
        else
            area->objectiveDeactivated(it->second.weight);
    }
}

void AIStrategicObjectManager::createNewCategory(const std::string& name)
{
    if (!isScriptWord(name)) {
        sarn::Debug(sarn::c_DTWarning) << "AIStrategicArea.createNewCategory: the name '" << name
                                       << "' holds a blank, a quote, a ';' or a control character";
        return;
    }
    // The number is the vector's size before the name is appended, so it is also the index
    // getCategoryName reads: the first category is 0.
    m_categoryNumbers.emplace(name, static_cast<int>(m_categoryNames.size()));
    m_categoryNames.push_back(name);
}

std::string AIStrategicObjectManager::getCategoryName(int category) const
{
    return category >= 0 && static_cast<std::size_t>(category) < m_categoryNames.size()
               ? m_categoryNames[static_cast<std::size_t>(category)]
               : std::string();
}

int AIStrategicObjectManager::getCategoryFromName(const std::string& name) const
{
    const auto it = m_categoryNumbers.find(name);
    return it == m_categoryNumbers.end() ? -1 : it->second;
}

// Pointers obtained from this manager are invalid afterwards, and numbering starts again at 0. The
// plain pointers are dropped before the map deletes the areas they refer to.
bool AIStrategicObjectManager::reset()
{
    m_debug = false;
    m_active = nullptr;
    m_objects.clear();
    m_areas.clear();
    m_categoryNames.clear();
    m_categoryNumbers.clear();
    return true;
}

// Areas, their numbers, the categories and the active area all survive, so pointers held elsewhere
// stay good. Attackers, defenders and assigned resources are released for both sides, 1 and 2.
bool AIStrategicObjectManager::resetAreas()
{
    m_debug = false;
    for (auto& [name, area] : m_areas) {
        area->resetStatus();
        for (int side = 1; side <= 2; ++side)
            area->unregisterAllAvailableAttackers(side);
        for (int side = 1; side <= 2; ++side)
            area->unregisterAllAvailableDefenders(side);
        for (int side = 1; side <= 2; ++side)
            area->releaseAssignedResources(side);
    }
    return true;
}

} // namespace kelv::vh::ai
