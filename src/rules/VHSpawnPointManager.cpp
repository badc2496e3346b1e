/*
 * Keeps the numbered spawn groups, a flat list of spawn points and the object spawners by id, and
 * answers team questions from the groups. setGroup chooses the current group and creates it when
 * needed; add then puts a point both in the flat list and in that group, so a group has to be
 * chosen before points are added. The groups are owned here, while points and spawners are only
 * referred to and have to be removed before they are destroyed. The display and listing functions
 * walk the flat list or the object manager's collections.
 */
#include "rules/VHSpawnPointManager.h"

#include <algorithm>

#include "base/Debug.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/IControlPoint.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"
#include "world/ISpawnPoint.h"
#include "world/ObjectUtils.h"

namespace kelv::vh::rules {

using sarn::world::IObject;
using sarn::world::ISpawnPoint;

namespace {

IObject* objectOf(ISpawnPoint* point)
{
    // A null point gives null, so callers test only the result, which also covers a point that
    // does not answer as an object.
    return point ? static_cast<IObject*>(point->queryInterface(sarn::world::IID_IObject)) : nullptr;
}

bool ofTemplateClass(const IObject* object, sarn::u32 classId)
{
    // The class id has to match exactly; null objects and objects without a template simply do not
    // match.
    return object && object->m_template && object->m_template->getClassID() == classId;
}

void setVisible(IObject* object, bool show)
{
    // The flags to add go first and those to take away second, so the object's other flags stay as
    // they are.
    if (show)
        object->updateFlags(sarn::world::OFVisible, 0);
    else
        object->updateFlags(0, sarn::world::OFVisible);
}

// One "id<number>" line per object of the template class in the map.
std::string listOfClass(const sarn::world::ObjectMap& objects, sarn::u32 classId)
{
    std::string text;
    for (const auto& [id, object] : objects)
        if (ofTemplateClass(object, classId))
            text += "id" + std::to_string(object->m_id) + "\n";
    return text;
}

} // namespace

VHSpawnPointManager* theVHSpawnPointManager()
{
    // The cast gives null both when the world has no manager and when it has one of another type.
    return dynamic_cast<VHSpawnPointManager*>(sarn::world::spawnPointManager);
}

VHSpawnPointManager::VHSpawnPointManager()
{
    // Each global is taken only while it is empty, so a second manager does not displace the
    // first.
    if (vhSpawnPointManager == nullptr)
        vhSpawnPointManager = this;
    if (gameobjects::spawnerGroups == nullptr)
        gameobjects::spawnerGroups = this;
    if (gameobjects::spawnerDummyDisplay == nullptr)
        gameobjects::spawnerDummyDisplay = this;
}

VHSpawnPointManager::~VHSpawnPointManager()
{
    // Only globals that point here are cleared; those held by another manager have to survive this
    // one's end.
    if (vhSpawnPointManager == this)
        vhSpawnPointManager = nullptr;
    if (gameobjects::spawnerGroups == this)
        gameobjects::spawnerGroups = nullptr;
    if (gameobjects::spawnerDummyDisplay == this)
        gameobjects::spawnerDummyDisplay = nullptr;
}

bool VHSpawnPointManager::setGroup(unsigned number)
{
    // 127 is accepted and 128 refused, which keeps c_noCurrentGroup from ever becoming a key.
    if (number > c_lastGroup) {
        sarn::Debug(sarn::c_DTWarning) << "ZKT: group nr out of range!";
        return false;
    }
    auto& group = m_groups[number];
    // An existing group is kept with its points and settings, so choosing a number again only
    // makes it current.
    if (!group)
        group = std::make_unique<VHSpawnGroup>();
    m_currentGroup = number;
    return true;
}

VHSpawnGroup* VHSpawnPointManager::getGroupPtr()
{
    // Null before the first setGroup, and again once the current group has been removed, because
    // m_currentGroup keeps the old number.
    const auto it = m_groups.find(m_currentGroup);
    return it == m_groups.end() ? nullptr : it->second.get();
}

VHSpawnGroup* VHSpawnPointManager::getSpawnGroup(int number)
{
    if (number < 0)
        return nullptr;
    const auto it = m_groups.find(static_cast<unsigned>(number));
    return it == m_groups.end() ? nullptr : it->second.get();
}

void VHSpawnPointManager::removeGroup(int number)
{
    // This destroys the group, so pointers from getSpawnGroup to it end here. Its points stay in
    // the flat list.
    if (number >= 0)
        m_groups.erase(static_cast<unsigned>(number));
}

void VHSpawnPointManager::makeAverageGroupPositionDirty(int number)
{
    if (VHSpawnGroup* group = getSpawnGroup(number))
        group->makePositionDirty();
}

bool VHSpawnPointManager::add(ISpawnPoint* point)
{
    // Both checks come before either list is touched, so a refused point is in neither the flat
    // list nor a group.
    if (objectOf(point) == nullptr)
        return false;
    VHSpawnGroup* group = getGroupPtr();
    if (group == nullptr)
        return false;
    m_spawnPoints.push_back(point);
    group->addSpawnPoint(point);
    return true;
}

ISpawnPoint* VHSpawnPointManager::remove(const ISpawnPoint* point)
{
    // Every group is searched, so that no group keeps a point that is gone
    // whatever its template names now.
    for (auto& [number, group] : m_groups)
        group->removeSpawnPoint(point);
    const auto it = std::find(m_spawnPoints.begin(), m_spawnPoints.end(), point);
    if (it == m_spawnPoints.end())
        return nullptr;
    // The caller's pointer is const, so the list's own entry is returned. The point itself is not
    // destroyed.
    ISpawnPoint* removed = *it;
    m_spawnPoints.erase(it);
    return removed;
}

void VHSpawnPointManager::removeAll()
{
    m_groups.clear();
    // The next set of groups may warn again if it goes beyond the replicated ones.
    m_warnedTooMany = false;
}

const std::vector<int>& VHSpawnPointManager::getGroupListForTeam(int team)
{
    m_groupsForTeam.clear();
    // The map is ordered by number, which makes the list ascending. The test matches
    // getGroupsForTeam, so the list's size and that count agree.
    for (const auto& [number, group] : m_groups)
        if (group->m_team == team && group->hasPoints())
            m_groupsForTeam.push_back(static_cast<int>(number));
    return m_groupsForTeam;
}

int VHSpawnPointManager::getGroupsForTeam(int team)
{
    return static_cast<int>(std::count_if(m_groups.begin(), m_groups.end(), [team](const auto& entry) {
        return entry.second->m_team == team && entry.second->hasPoints();
    }));
}

bool VHSpawnPointManager::canTeamGetAnySpawnGroup(int team)
{
    // Groups of any other team value count, -1 included, as long as they hold points and may
    // change team.
    return std::any_of(m_groups.begin(), m_groups.end(), [team](const auto& entry) {
        const VHSpawnGroup& g = *entry.second;
        return g.m_team != team && g.hasPoints() && g.m_enableToChangeTeam;
    });
}

const std::vector<IObject*>* VHSpawnPointManager::getObjectSpawner(unsigned id)
{
    // Null means the id has never had a spawner; an id whose spawners were all removed gives an
    // empty list instead.
    const auto it = m_objectSpawners.find(id);
    return it == m_objectSpawners.end() ? nullptr : &it->second;
}

void VHSpawnPointManager::addObjectSpawner(int id, IObject* spawner)
{
    // Ids start at 1: zero, negative ids and null spawners are ignored.
    if (id > 0 && spawner != nullptr)
        m_objectSpawners[static_cast<unsigned>(id)].push_back(spawner);
}

void VHSpawnPointManager::removeObjectSpawner(IObject* spawner)
{
    for (auto& [id, spawners] : m_objectSpawners)
        std::erase(spawners, spawner);
}

void VHSpawnPointManager::showDummy(bool show)
{
    m_showDummy = show;
    showObjectSpawner(show);
    for (ISpawnPoint* point : m_spawnPoints)
        if (IObject* object = objectOf(point)) {
            // The geometry is set only when showing; hiding just drops the visible flag.
            if (show)
                sarn::world::setGeometry(object, m_spawnPointDummy);
            setVisible(object, show);
        }
}

void VHSpawnPointManager::showObjectSpawner(bool show)
{
    if (sarn::world::objectManager == nullptr)
        return;
    // A copy: the flag change may touch the grid.
    const sarn::world::ObjectMap objects = sarn::world::objectManager->getAllNoCollisionObjectsFromGrid();
    for (const auto& [id, object] : objects)
        if (ofTemplateClass(object, gameobjects::CID_ObjectSpawnerTemplate))
            setVisible(object, show);
}

void VHSpawnPointManager::createLines()
{
    if (sarn::world::objectManager != nullptr) {
        const sarn::world::ObjectList controlPoints = sarn::world::objectManager->getControlPointVector();
        for (IObject* object : controlPoints) {
            auto* point = object ? static_cast<gameobjects::IControlPoint*>(
                                       object->queryInterface(gameobjects::IID_IControlPoint))
                                 : nullptr;
            // A negative group id, or one without a group, gives null and the control point gets
            // no lines. One whose group has three points gets three lines, all starting at its own
            // object id.
            VHSpawnGroup* group = point ? getSpawnGroup(point->getSpawnGroupId()) : nullptr;
            if (group == nullptr)
                continue;
            for (ISpawnPoint* spawnPoint : group->getPoints())
                if (IObject* end = objectOf(spawnPoint))
                    m_lines.push_back({object->m_id, end->m_id, 0xff0000u});
        }
    }
    m_linesCreated = true;
}

std::string VHSpawnPointManager::listSpawnPoints() const
{
    std::string text;
    for (ISpawnPoint* point : m_spawnPoints)
        if (IObject* object = objectOf(point))
            text += "id" + std::to_string(object->m_id) + "\n";
    return text;
}

std::string VHSpawnPointManager::listControlPoints() const
{
    if (sarn::world::objectManager == nullptr)
        return {};
    return listOfClass(sarn::world::objectManager->getAllObjectsFromGrid(), gameobjects::CID_ControlPointTemplate);
}

std::string VHSpawnPointManager::listObjectSpawners() const
{
    if (sarn::world::objectManager == nullptr)
        return {};
    // Spawners are looked up in the same no-collision collection that showObjectSpawner walks,
    // unlike the control points.
    return listOfClass(sarn::world::objectManager->getAllNoCollisionObjectsFromGrid(),
                       gameobjects::CID_ObjectSpawnerTemplate);
}

} // namespace kelv::vh::rules
