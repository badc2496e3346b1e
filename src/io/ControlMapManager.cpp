/*
 * Creates control maps through the class registry, finds them by name or id and passes elapsed
 * time on to them. Two tables serve lookup, while a separate list holds the references until the
 * manager is destroyed.
 */
#include "io/ControlMapManager.h"

#include "base/ClassManager.h"

namespace kelv::sarn::io {

IControlMapManager* controlMapManager = nullptr;

ControlMapManager::~ControlMapManager()
{
    for (IControlMap* map : m_created)
        map->release();
}

// Updates every listed map, not just the active one. No map may be deleted during this loop, as
// erasing the current entry invalidates the iterator.
void ControlMapManager::update(float seconds)
{
    for (auto& [id, map] : m_mapsById) {
        (void)id;
        map->update(seconds);
    }
}

IControlMap* ControlMapManager::create(const std::string& name)
{
    if (IControlMap* existing = getControlMap(name)) {
        m_active = existing;
        return existing;
    }
    IControlMap* map = static_cast<IControlMap*>(classManager.createInstance(CID_ControlMap, IID_IControlMap, nullptr));
    if (map == nullptr) {
        m_active = nullptr;
        return nullptr;
    }
    m_created.push_back(map);
    map->setName(name);
    m_mapsByName[name] = map;
    // Ids count up from 0 and are not reused after a deletion. The id must be set before the next
    // line reads it back as the key.
    map->setID(m_nextId++);
    m_mapsById[map->getID()] = map;
    m_active = map;
    return map;
}

IControlMap* ControlMapManager::getControlMap(const std::string& name)
{
    if (name.empty())
        return nullptr;
    auto it = m_mapsByName.find(name);
    return it == m_mapsByName.end() ? nullptr : it->second;
}

IControlMap* ControlMapManager::getControlMap(std::int32_t id)
{
    auto it = m_mapsById.find(id);
    return it == m_mapsById.end() ? nullptr : it->second;
}

bool ControlMapManager::deleteControlMap(const std::string& name)
{
    return deleteControlMap(getControlMap(name));
}

bool ControlMapManager::deleteControlMap(std::int32_t id)
{
    return deleteControlMap(getControlMap(id));
}

bool ControlMapManager::deleteControlMap(const IControlMap* map)
{
    // Unknown names and ids arrive here as null from the lookups.
    if (map == nullptr)
        return false;
    m_mapsByName.erase(map->getName());
    return m_mapsById.erase(map->getID()) != 0;
}

} // namespace kelv::sarn::io
