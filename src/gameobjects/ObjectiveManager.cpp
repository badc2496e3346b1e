/*
 * Finds objectives through the spawners that make them. A registered name is resolved to a spawner
 * id, the id to the spawner, and the spawner's last spawned id to the objective; a break anywhere
 * in that chain gives null. On a client the objectives enter and leave a list themselves, and
 * getAllObjectives copies that list instead of walking the spawners.
 */
#include "gameobjects/ObjectiveManager.h"

#include <algorithm>

#include "gameobjects/GameObjectIds.h"
#include "gameobjects/IObjectiveGame.h"
#include "gameobjects/Objective.h"
#include "world/IGame.h"
#include "world/IObjectManager.h"
#include "world/IObjectSpawner.h"

namespace kelv::vh::gameobjects {

using sarn::world::IObject;

namespace {

bool templateAnswers(const IObject* object, u32 classId)
{
    // Asks the template, not the object, for its class; a missing object or template counts as no.
    return object && object->m_template && object->m_template->queryImplementation(classId);
}

} // namespace

IObjectiveGame* objectiveGame()
{
    return game ? static_cast<IObjectiveGame*>(game->queryInterface(IID_IObjectiveGame)) : nullptr;
}

bool ObjectiveManager::is_client_side_manager()
{
    // The side is read from the game object on each call; with no game it counts as not a client.
    return game && game->queryInterface(IID_IGameClient) != nullptr;
}

IObject* ObjectiveManager::getObjectiveSpawnerFromName(const std::string& name)
{
    sarn::world::IObjectManager* objects = sarn::world::objectManager;
    IObject* object = objects ? objects->getObjectFromNameHash(name) : nullptr;
    return templateAnswers(object, CID_ObjectSpawnerTemplate) ? object : nullptr;
}

IObject* ObjectiveManager::lastSpawnedBy(IObject* spawner)
{
    auto* face = spawner ? static_cast<IObjectSpawner*>(spawner->queryInterface(IID_IObjectSpawner)) : nullptr;
    sarn::world::IObjectManager* objects = sarn::world::objectManager;
    // -1 means nothing was spawned and must be caught before the cast below turns it into a huge
    // id.
    if (face == nullptr || face->getLastSpawned() == -1 || objects == nullptr)
        return nullptr;
    return objects->getObjectFromGrid(static_cast<u32>(face->getLastSpawned()));
}

Objective* ObjectiveManager::getObjectiveFromSpawner(IObject* spawner)
{
    IObject* object = lastSpawnedBy(spawner);
    // The template check comes first, then dynamic_cast confirms that the object really is an
    // Objective.
    return templateAnswers(object, CID_ObjectiveTemplate) ? dynamic_cast<Objective*>(object) : nullptr;
}

void ObjectiveManager::registerObjectSpawner(const std::string& name)
{
    // Starts with an empty id. Registering the name again keeps an id already found.
    m_spawners.try_emplace(name);
}

void ObjectiveManager::setRootObjectSpawner(int team, const std::string& name)
{
    // The first root set for a team stays. getRootObjective casts the team the same way, so even a
    // negative one finds its entry.
    m_rootSpawners.try_emplace(static_cast<unsigned>(team), name);
}

Objective* ObjectiveManager::objectiveOfRegistered(std::optional<u32>& spawnerId, const std::string& name)
{
    // The id is stored in the caller's map entry, so the name search stops after its first
    // success; a failed search is repeated on the next call.
    if (!spawnerId)
        if (IObject* spawner = getObjectiveSpawnerFromName(name))
            spawnerId = spawner->m_id;
    if (!spawnerId || sarn::world::objectManager == nullptr)
        return nullptr;
    const auto& registered = sarn::world::objectManager->getAllRegisteredObjects();
    // Looked up afresh by id each time, since the spawner may be gone; the template is checked
    // again in case the id belongs to another kind of object.
    auto it = registered.find(*spawnerId);
    IObject* spawner = it == registered.end() ? nullptr : it->second;
    return templateAnswers(spawner, CID_ObjectSpawnerTemplate) ? getObjectiveFromSpawner(spawner) : nullptr;
}

IObjective* ObjectiveManager::getRootObjective(int team)
{
    auto root = m_rootSpawners.find(static_cast<unsigned>(team));
    if (root == m_rootSpawners.end())
        return nullptr;
    // A root name counts only if registerObjectSpawner was also called with it.
    auto entry = m_spawners.find(root->second);
    if (entry == m_spawners.end())
        return nullptr;
    return objectiveOfRegistered(entry->second, entry->first);
}

void ObjectiveManager::removeObjective(IObjective* objective)
{
    auto it = std::find(m_objectives.begin(), m_objectives.end(), objective);
    if (it != m_objectives.end())
        m_objectives.erase(it);
}

void ObjectiveManager::getAllObjectives(std::vector<IObjective*>& out)
{
    out.clear();
    if (is_client_side_manager()) {
        out = m_objectives;
        return;
    }
    // Spawners whose last object is missing or no objective are skipped, so the result can be
    // shorter than the list of names.
    for (auto& [name, spawnerId] : m_spawners)
        if (Objective* objective = objectiveOfRegistered(spawnerId, name))
            out.push_back(objective);
}

} // namespace kelv::vh::gameobjects
