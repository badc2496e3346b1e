/*
 * Answers questions about vehicles and their positions by climbing parent links or walking down
 * child and sibling links. Entry searches go from an entry point to the position it serves, then
 * to the armor above it and the team of its root. Other walks hand out position ids and gather
 * weapons, spawn points and input objects, and some of them stop at nested positions so that each
 * position keeps its own parts. Several walks hold their work lists in function-local statics
 * cleared on entry, so they must stay on one thread and must not be entered again while running.
 */
#include "gameobjects/VehicleSearches.h"

#include <cmath>
#include <deque>
#include <limits>
#include <map>

#include "gameobjects/GameObjectIds.h"
#include "gameobjects/ISeatObject.h"
#include "physics/PhysicsIds.h"
#include "world/EntryPoint.h"
#include "world/EntryPointTemplate.h"
#include "world/IArmor.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"
#include "world/IPlayerControlObject.h"
#include "world/ObjectPredicator.h"
#include "world/ObjectUtils.h"

namespace kelv::vh::gameobjects {

using sarn::u32;

namespace {

// Of classes other work defines: firearm bundles.
constexpr u32 c_fireArmsBundleClass = 38041;
// The starting value for the best distance; a free entry farther away than this is not taken.
constexpr float c_noEntryYet = 100000.0f;

// The search begins at the object itself, so a part with armor of its own answers before the
// vehicle that carries it. Null means that nothing up to the root has armor.
rules::IArmor* armorAbove(IObject* object)
{
    for (IObject* o = object; o != nullptr; o = o->m_parent)
        if (auto* armor = static_cast<rules::IArmor*>(o->queryComponent(rules::IID_IArmor, rules::IID_IArmor)))
            return armor;
    return nullptr;
}

bool isPosition(IObject* object)
{
    return object->queryInterface(sarn::world::IID_IPlayerControlObject) != nullptr;
}

IPlayerControlObject* linkedPosition(IObject* entry)
{
    auto* engineEntry = dynamic_cast<sarn::world::EntryPoint*>(entry);
    IPlayerControlObject* linked = engineEntry ? engineEntry->getLinkedPlayerControlObject() : nullptr;
    // Before its first update an entry point has not linked yet; the link is
    // its own position.
    return linked != nullptr ? linked : ownPosition(entry);
}

float entryRadius(IObject* entry)
{
    auto* t = dynamic_cast<const sarn::world::EntryPointTemplate*>(entry->m_template);
    // An entry whose template is of another type gets a radius of 3.
    return t ? t->getEntryRadius() : 3.0f;
}

// Breadth first from root (included), entering every object.
template <class Visit>
void walkTree(IObject* root, Visit visit)
{
    // Each visitor type has its own queue, as the template is instantiated per type. A visitor
    // must not start a walk with itself, which would clear the queue in use.
    static std::deque<IObject*> queue;
    queue.clear();
    queue.push_back(root);
    while (!queue.empty()) {
        IObject* object = queue.front();
        queue.pop_front();
        // The object is visited before its children are queued, so parents come before their
        // descendants and children added by the visitor are walked too.
        visit(object);
        for (IObject* child = object->getChild(); child != nullptr; child = child->m_nextSibling)
            queue.push_back(child);
    }
}

bool isInputClass(u32 classId)
{
    return classId == sarn::world::CID_CameraTemplate || classId == sarn::physics::CID_WingTemplate ||
           classId == sarn::physics::CID_EngineTemplate || classId == sarn::physics::CID_FloatingBundleTemplate ||
           classId == sarn::world::CID_RotationalBundleTemplate;
}

void internalCollect(IPlayerControlObject* position, IObject* object)
{
    const u32 cls = templateClassOf(object);
    // A weapon is added whole and not searched for further weapons inside it. This test comes
    // before the one for positions, so a weapon that is itself a position is still collected.
    if (cls == CID_FireArmsTemplate || cls == CID_HandFireArmsTemplate || cls == c_fireArmsBundleClass) {
        position->addWeapon(object);
        return;
    }
    // The weapons below a nested position belong to that position.
    if (isPosition(object))
        return;
    for (IObject* child = object->getChild(); child != nullptr; child = child->m_nextSibling)
        internalCollect(position, child);
}

void setSoldierPhysics(IObject* object, bool separate)
{
    // Depth first with an explicit stack: a soldier's tree is small but
    // nothing bounds it.
    static std::vector<IObject*> stack;
    stack.clear();
    stack.push_back(object);
    while (!stack.empty()) {
        IObject* o = stack.back();
        stack.pop_back();
        if (o->m_physicsNode != nullptr)
            o->m_physicsNode->setHasSeparatePhysicsUpdate(separate);
        if (auto* response = static_cast<sarn::physics::IResponsePhysics*>(
                o->queryComponent(sarn::world::IID_IResponsePhysics, sarn::world::IID_IResponsePhysics))) {
            // No earlier state is remembered: switching back clears the separate update and group
            // 3 throughout the tree, whoever set them.
            if (separate)
                response->addToCollisionGroup(3);
            else
                response->removeFromCollisionGroup(3);
        }
        std::vector<IObject*> children;
        for (IObject* child = o->getChild(); child != nullptr; child = child->m_nextSibling)
            children.push_back(child);
        // Pushed in reverse so that the first child is popped first: children A, B, C go on as C,
        // B, A and come off as A, B, C.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

} // namespace

// The nearest position at or above the object; an object that is itself a position gives itself.
IPlayerControlObject* ownPosition(IObject* object)
{
    for (IObject* o = object; o != nullptr; o = o->m_parent)
        if (auto* p = static_cast<IPlayerControlObject*>(o->queryInterface(sarn::world::IID_IPlayerControlObject)))
            return p;
    return nullptr;
}

IPlayerControlObject* rootPosition(IObject* object)
{
    // The climb starts at the root, so positions lower in the tree are not considered. A vehicle
    // whose root is no position gives null.
    return object != nullptr ? ownPosition(sarn::world::getRootParent(object)) : nullptr;
}

IObject* objectOfPosition(IPlayerControlObject* position)
{
    return position != nullptr ? static_cast<IObject*>(position->queryInterface(sarn::world::IID_IObject)) : nullptr;
}

// Returns the nearest free position the team may enter. The nearest occupied one is reported
// separately through nearestOccupied, so a null result together with a value there tells the
// caller that only taken places were in reach.
IPlayerControlObject* VHfindEntryPoint(const sarn::Pos3& pos, float radius, int team, bool useEntryRadius,
                                       IPlayerControlObject** nearestOccupied, bool)
{
    if (nearestOccupied != nullptr)
        *nearestOccupied = nullptr;
    if (sarn::world::objectManager == nullptr)
        return nullptr;
    // The object manager lends this list, so it is emptied before use and should not be kept after
    // the search.
    sarn::world::ObjectList& found = sarn::world::objectManager->getObjectTempVector();
    found.clear();
    sarn::world::ObjectFlagPredicator alive(sarn::world::OFAlive);
    sarn::world::objectManager->getObjectsFromGrid(pos, radius, found, &alive);
    float best = c_noEntryYet;
    bool bestFlagged = false;
    float bestOccupied = std::numeric_limits<float>::max();
    IPlayerControlObject* result = nullptr;
    for (IObject* entry : found) {
        if (entry->queryInterface(sarn::world::IID_IEntryPointObject) == nullptr ||
            templateClassOf(entry) != sarn::world::CID_EntryPointTemplate)
            continue;
        IPlayerControlObject* linked = linkedPosition(entry);
        IObject* linkedObject = objectOfPosition(linked);
        if (linkedObject == nullptr)
            continue;
        rules::IArmor* armor = armorAbove(entry);
        // An entry without any armor above it stays eligible here, whereas validateVHEntryPoint
        // refuses one.
        if (armor != nullptr && armor->isDestroyed())
            continue;
        const float exact = distance(pos, entry->getAbsolutePosition());
        if (!linked->isOccupied()) {
            // Distances are cut to hundredths so that near-equal entries tie: 2.347 and 2.341 both
            // become 2.34. In a tie the later entry wins, unless the best one so far carries the
            // template flag. The negated comparisons also reject a distance that is not a number.
            const float d = std::floor(exact * 100.0f) / 100.0f;
            if (!(d < (useEntryRadius ? entryRadius(entry) : radius)) || !(d <= radius * radius) || !(d <= best) ||
                (d == best && bestFlagged))
                continue;
            IPlayerControlObject* root = rootPosition(linkedObject);
            // The team is read at the vehicle's root, and 0 is open to everyone: team 2 may enter
            // roots of team 2 or 0, but not of team 1.
            if (root == nullptr || (root->getTeam() != team && root->getTeam() != 0))
                continue;
            result = linked;
            best = d;
            bestFlagged = linkedObject->m_template != nullptr && (linkedObject->m_template->getFlags() & 1u) != 0;
        } else if (nearestOccupied != nullptr) {
            // Occupied entries are compared by exact distance and without a team test, so the
            // place reported can belong to the other side. On equal distances the first one found
            // stays.
            if ((useEntryRadius && !(exact < entryRadius(entry))) || !(exact <= radius * radius))
                continue;
            if (exact < bestOccupied) {
                *nearestOccupied = linked;
                bestOccupied = exact;
            }
        }
    }
    return result;
}

// Searches level by level, one chain of siblings at a time, so the entry closest to the position
// in the tree is found first. Nested positions are not entered, since their entry points lead to
// them; the position itself is not tested.
IObject* getEntryPoint(IPlayerControlObject* position)
{
    IObject* object = objectOfPosition(position);
    if (object == nullptr)
        return nullptr;
    static std::deque<IObject*> chains;
    chains.clear();
    // A null first child is harmless, as the loop over that chain then ends at once.
    chains.push_back(object->getChild());
    while (!chains.empty()) {
        IObject* first = chains.front();
        chains.pop_front();
        for (IObject* o = first; o != nullptr; o = o->m_nextSibling) {
            if (o->queryInterface(sarn::world::IID_IEntryPointObject) != nullptr)
                return o;
            if (!isPosition(o) && o->getChild() != nullptr)
                chains.push_back(o->getChild());
        }
    }
    return nullptr;
}

IPlayerControlObject* validateVHEntryPoint(IObject* object, const sarn::Pos3& pos, float radius, bool useEntryRadius)
{
    IPlayerControlObject* position = ownPosition(object);
    if (position == nullptr || position->isOccupied())
        return nullptr;
    rules::IArmor* armor = armorAbove(object);
    if (armor == nullptr || armor->isDestroyed())
        return nullptr;
    IObject* entry = getEntryPoint(position);
    if (entry == nullptr || templateClassOf(entry) != sarn::world::CID_EntryPointTemplate)
        return nullptr;
    // The distance runs to the object passed in, while the radius may come from the entry's
    // template. Both sides are squared to spare a root: a radius of 3 admits a squared distance of
    // up to 9.
    const float r = useEntryRadius ? entryRadius(entry) : radius;
    return distanceSqr(object->getAbsolutePosition(), pos) <= r * r ? position : nullptr;
}

// Gives every position still at -1 the lowest free id, in breadth-first order. The ids already in
// use must be known first, so the walk only collects and the numbering follows.
void postInitPcoId(IObject* root)
{
    if (root == nullptr)
        return;
    static std::vector<IPlayerControlObject*> unnamed;
    static std::map<int, IPlayerControlObject*> named;
    unnamed.clear();
    named.clear();
    walkTree(root, [](IObject* object) {
        auto* p = static_cast<IPlayerControlObject*>(object->queryInterface(sarn::world::IID_IPlayerControlObject));
        if (p == nullptr)
            return;
        if (p->getPcoId() == -1)
            unnamed.push_back(p);
        else
            named.emplace(p->getPcoId(), p);
    });
    std::size_t next = 0;
    // With ids -1, 0, -1, 2 in the tree, the counter gives 1 to the first unnamed position, skips
    // 2 and gives 3 to the second.
    for (int counter = 0; next < unnamed.size(); ++counter) {
        if (named.count(counter) != 0)
            continue;
        unnamed[next]->setPcoId(counter);
        named.emplace(counter, unnamed[next]);
        ++next;
    }
}

// Results are appended breadth first and out is not cleared, so one list can gather from several
// roots.
void findSpawnPoints(IObject* root, std::vector<IObject*>& out)
{
    if (root == nullptr)
        return;
    walkTree(root, [&out](IObject* object) {
        if (templateClassOf(object) == CID_VHSpawnPointTemplate)
            out.push_back(object);
    });
}

void findPlayerInputObjects(IObject* position, std::list<IObject*>& out)
{
    if (position == nullptr)
        return;
    // A position that is itself an input object is the whole answer, and its children are not
    // searched.
    if (isInputClass(templateClassOf(position))) {
        out.push_back(position);
        return;
    }
    static std::deque<IObject*> queue;
    queue.clear();
    queue.push_back(position);
    while (!queue.empty()) {
        IObject* object = queue.front();
        queue.pop_front();
        for (IObject* child = object->getChild(); child != nullptr; child = child->m_nextSibling) {
            // The input test must come first: an input object that is also a position is listed
            // and searched, while any other nested position is skipped with everything below it.
            if (isInputClass(templateClassOf(child)))
                out.push_back(child);
            else if (isPosition(child))
                continue;
            queue.push_back(child);
        }
    }
}

void collectWeapons(IPlayerControlObject* position)
{
    IObject* object = objectOfPosition(position);
    if (object == nullptr)
        return;
    // Starts at the children because internalCollect stops at a position and would end at once on
    // this one.
    for (IObject* child = object->getChild(); child != nullptr; child = child->m_nextSibling)
        internalCollect(position, child);
}

void disablePhysicsOnSoldier(IObject* soldier)
{
    if (soldier != nullptr)
        setSoldierPhysics(soldier, true);
}

void reenablePhysicsOnSoldier(IObject* soldier)
{
    if (soldier != nullptr)
        setSoldierPhysics(soldier, false);
}

bool hasSeatObject(IPlayerControlObject* position)
{
    IObject* object = objectOfPosition(position);
    IObject* first = object ? object->getChild() : nullptr;
    IObject* seat = first ? sarn::world::internalFindFirstChildOfCID(first, CID_SeatObjectTemplate,
                                                                     sarn::world::CID_PlayerControlObjectTemplate)
                          : nullptr;
    // Matching the template class is not enough; the object found must also offer the seat
    // interface. A position without children has no seat.
    return seat != nullptr && seat->queryInterface(IID_ISeatObject) != nullptr;
}

IPlayerControlObject* VHEntryPoints::findEntryPoint(const sarn::Pos3& position, float radius, int team,
                                                    bool useTemplateRadius, IPlayerControlObject** occupied,
                                                    bool flag)
{
    return VHfindEntryPoint(position, radius, team, useTemplateRadius, occupied, flag);
}

IPlayerControlObject* VHEntryPoints::validateEntryPoint(IPlayerControlObject* position, const sarn::Pos3& from,
                                                        float radius, bool flag)
{
    // A null position passes through as a null object, for which validateVHEntryPoint finds no
    // position and returns null.
    return validateVHEntryPoint(objectOfPosition(position), from, radius, flag);
}

IObject* VHEntryPoints::getEntryPoint(IPlayerControlObject* position)
{
    // The namespace must be spelled out: the bare name would find this member function, which
    // would then call itself without end.
    return gameobjects::getEntryPoint(position);
}

} // namespace kelv::vh::gameobjects
