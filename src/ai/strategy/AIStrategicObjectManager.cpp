#include "ai/strategy/AIStrategicObjectManager.h"

#include "ai/core/IAIPathfinding.h"
#include "ai/core/ScriptNames.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

AIStrategicObjectManager::AIStrategicObjectManager() { m_instance = this; }

AIStrategicObjectManager::~AIStrategicObjectManager()
{
    if (m_instance == this)
        m_instance = nullptr;
}

AIStrategicObjectManager* AIStrategicObjectManager::getInstance()
{
    // Made at first use and kept to the end of the run.
    static AIStrategicObjectManager* made = m_instance ? m_instance : new AIStrategicObjectManager;
    return m_instance ? m_instance : made;
}

bool AIStrategicObjectManager::create(const std::string& name, const sarn::Pos2& topLeftCorner,
                                      const sarn::Pos2& position, float basicTemperature,
                                      const std::string& categoryName)
{
    m_active = nullptr;
    if (m_areas.count(name))
        return false;
    if (!isScriptWord(name)) {
        sarn::Debug(sarn::c_DTWarning) << "AIStrategicArea.create: the name '" << name
                                       << "' holds a blank, a quote, a ';' or a control character";
        return false;
    }
    const int searchMaps = IAIPathfinding::instance ? IAIPathfinding::instance->getNSearchMaps() : 0;
    auto area = std::make_unique<AIStrategicArea>(name, topLeftCorner, position, basicTemperature, searchMaps);
    area->setCategory(m_categoryNames.empty() ? 0 : getCategoryFromName(categoryName));
    area->setId(static_cast<int>(m_objects.size()));
    m_objects.push_back(area.get());
    m_active = area.get();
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

AIStrategicObject* AIStrategicObjectManager::getStrategicObject(int i) const
{
    return i >= 0 && static_cast<std::size_t>(i) < m_objects.size() ? m_objects[static_cast<std::size_t>(i)] : nullptr;
}

bool AIStrategicObjectManager::addNeighbour(const std::string& name)
{
    AIStrategicArea* neighbour = getStrategicArea(name);
    if (m_active == nullptr || neighbour == nullptr)
        return false;
    m_active->addNeighbour(neighbour);
    return true;
}

int AIStrategicObjectManager::addObjectTypeFlag(StrategicObjectType type)
{
    if (m_active == nullptr || type < 0 || type >= AIStrategicObjectEnums::NumberOfObjectTypes)
        return -1;
    m_active->setObjectTypeFlags(
        static_cast<int>(static_cast<unsigned>(m_active->getObjectTypeFlags()) | (1u << static_cast<unsigned>(type))));
    return m_active->getObjectTypeFlags();
}

bool AIStrategicObjectManager::setOrderPosition(const std::string& vehicleName, const sarn::Pos2& position)
{
    IAIPathfinding* pathfinding = IAIPathfinding::instance;
    if (m_active == nullptr || pathfinding == nullptr)
        return false;
    const int index = pathfinding->getVehicleIndex(vehicleName);
    if (index == -1 || !pathfinding->isValidPosition(index, position))
        return false;
    return m_active->setOrderPos(index, position);
}

void AIStrategicObjectManager::createNewCategory(const std::string& name)
{
    if (!isScriptWord(name)) {
        sarn::Debug(sarn::c_DTWarning) << "AIStrategicArea.createNewCategory: the name '" << name
                                       << "' holds a blank, a quote, a ';' or a control character";
        return;
    }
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

bool AIStrategicObjectManager::resetAreas()
{
    m_debug = false;
    for (auto& [name, area] : m_areas)
        area->resetStatus();
    return true;
}

} // namespace kelv::vh::ai
