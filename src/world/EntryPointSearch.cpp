// The engine's entry point search and the move between entry points.
#include <climits>

#include "world/IEntryPointObject.h"
#include "world/IObjectManager.h"
#include "world/IPlayer.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

namespace {

// Nothing at or beyond this squared distance is ever chosen.
constexpr float c_farthestSquared = 100000.0f;

IObject* objectOf(IEntryPointObject* entry)
{
    return entry ? static_cast<IObject*>(entry->queryInterface(IID_IObject)) : nullptr;
}

IObject* rootOf(IEntryPointObject* entry)
{
    IObject* object = objectOf(entry);
    return object ? getRootParent(object) : nullptr;
}

} // namespace

IEntryPointObject* getCurrentEntryPoint(IPlayer* player)
{
    if (player == nullptr || objectTemplateManager == nullptr)
        return nullptr;
    IObject* vehicle = player->getVehicle();
    const int inputId = player->getInputId();
    // The lookup takes the id as a signed char, so an id outside -128 to 127 is refused before the
    // cast could wrap it onto another one, as 200 would become -56.
    if (vehicle == nullptr || inputId < SCHAR_MIN || inputId > SCHAR_MAX)
        return nullptr;
    IObject* found =
        objectTemplateManager->getObjectOfIIDAndInputId(vehicle, IID_IEntryPointObject, static_cast<signed char>(inputId));
    return found ? static_cast<IEntryPointObject*>(found->queryInterface(IID_IEntryPointObject)) : nullptr;
}

IEntryPointObject* findEntryPoint(IPlayer* player, const Pos3& position, float radius)
{
    if (objectManager == nullptr)
        return nullptr;
    // Null when the player has no vehicle, and then no candidate is excluded.
    IEntryPointObject* current = getCurrentEntryPoint(player);
    ObjectList objects;
    objectManager->getObjectsFromGrid(position, radius, objects, nullptr);
    // The strict comparison below starts from this limit, so however large the radius, a candidate
    // about 316 units away or farther is dropped; of two at equal distance the one earlier in the
    // list stays.
    float best = c_farthestSquared;
    IEntryPointObject* result = nullptr;
    for (IObject* object : objects) {
        auto* entry = static_cast<IEntryPointObject*>(object->queryInterface(IID_IEntryPointObject));
        if (entry == nullptr || entry == current)
            continue;
        const float d = distanceSqr(position, object->getAbsolutePosition());
        if (d < best) {
            best = d;
            result = entry;
        }
    }
    return result;
}

void togglePlayerEntryPoint(IPlayer* player, IEntryPointObject* target, float radius)
{
    IEntryPointObject* current = getCurrentEntryPoint(player);
    if (current == nullptr)
        return;
    // Naming the entry point already in use means moving on to the nearest other one, measured
    // from the root of the present vehicle; without one the player stays.
    if (target == current) {
        IObject* root = rootOf(current);
        IEntryPointObject* found = root ? findEntryPoint(player, root->getAbsolutePosition(), radius) : nullptr;
        if (found == nullptr || found == current)
            return;
        player->setVehicle(rootOf(found), objectOf(found)->getInputId());
        return;
    }
    IObject* targetObject = objectOf(target);
    const int inputId = targetObject ? targetObject->getInputId() : -1;
    // The object the player controls next stands where the player left the old one.
    IObject* previousObject = objectOf(current);
    // Read before setVehicle, so it is the pose the old entry object had while the player was
    // still in it.
    const Mat4 previous = previousObject ? previousObject->getAbsoluteTransformation() : Mat4::getIdentity();
    player->setVehicle(targetObject ? getRootParent(targetObject) : nullptr, inputId);
    // Asked again because only the player can tell what it now controls: with a null target
    // setVehicle received no object. Null leaves nothing to move.
    IObject* vehicle = player->getVehicle();
    if (vehicle && previousObject)
        vehicle->setAbsoluteTransformation(previous);
}

} // namespace kelv::sarn::world
