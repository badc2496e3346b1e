// The soldier's item slots, its weapon list and its kit: picking a kit up
// spreads its items over the slots and hangs its parts on the bones;
// dropping it gathers them again and lays it on the ground or roof below.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "animation/BoneManager.h"
#include "animation/Skeleton.h"
#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "gameobjects/IFireArms.h"
#include "gameobjects/IItem.h"
#include "gameobjects/IItemPhysics.h"
#include "gameobjects/IKitObject.h"
#include "gameobjects/IKitPart.h"
#include "gameobjects/SoldierNames.h"
#include "gameobjects/VHSoldier.h"
#include "world/IAITemplates.h"
#include "world/IGame.h"
#include "world/IObjectManager.h"
#include "world/IPlayer.h"
#include "world/ITerrain.h"
#include "world/ObjectPredicator.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

// The hidden flag of the object base.
constexpr u32 c_hiddenFlag = 1;
// What a kit may land on: objects with both flags, no soldier or vehicle.
constexpr u32 c_dropKitMask = 0x2000200;
constexpr float c_dropLineLength = 1000.0f;
// The slot of the detonator, chosen when the explosive pack is spent.
constexpr int c_detonatorSlot = 11;

const std::string& templateName(const world::IObject* o)
{
    // The result is a reference, so the empty name must outlive the call.
    static const std::string none;
    return o != nullptr && o->m_template != nullptr ? o->m_template->getName() : none;
}

u32 templateClass(const world::IObject* o)
{
    return o != nullptr && o->m_template != nullptr ? o->m_template->getClassID() : 0;
}

IItem* itemOf(world::IObject* o)
{
    // Null means no object or no such interface. isItem asks for a different interface, so an
    // object can pass isItem and still give null here, which is why callers test both.
    return o != nullptr ? static_cast<IItem*>(o->queryInterface(IID_IItem)) : nullptr;
}

bool isItem(world::IObject* o)
{
    return o != nullptr && o->queryInterface(world::IID_IItemObject) != nullptr;
}

IKitPart* kitPartOf(world::IObject* o)
{
    return o != nullptr ? static_cast<IKitPart*>(o->queryInterface(IID_IKitPart)) : nullptr;
}

IHeldFireArms* fireArmsOf(world::IObject* o)
{
    return o != nullptr ? static_cast<IHeldFireArms*>(o->queryInterface(IID_IHeldFireArms)) : nullptr;
}

// Rounds left in the magazine in use; 0 for what is no firearm.
int ammoInActiveMag(world::IObject* o)
{
    auto* arms = o != nullptr ? static_cast<IFireArms*>(o->queryInterface(IID_IFireArms)) : nullptr;
    if (arms == nullptr)
        return 0;
    // A firearm may use another one's magazines. The first entry is the one in use, and an empty
    // list counts as no rounds.
    IFireArms* mags = arms->mags() != nullptr ? arms->mags() : arms;
    const std::vector<int>& m = mags->getMagazines();
    return m.empty() ? 0 : m.front();
}

// Items that are no firearms count as loaded.
int totalAmmo(world::IObject* o)
{
    IHeldFireArms* arms = fireArmsOf(o);
    return arms != nullptr ? arms->getTotalAmmo() : 1;
}

world::IObject* findObject(u32 id)
{
    if (world::objectManager == nullptr)
        return nullptr;
    // An object may be in either grid, so the second is searched before giving up.
    world::IObject* o = world::objectManager->getObjectFromGrid(id);
    return o != nullptr ? o : world::objectManager->getObjectFromNoCollisionGrid(id);
}

const IGame* gameFace()
{
    return vh::game != nullptr ? static_cast<IGame*>(vh::game->queryInterface(vh::IID_IGame)) : nullptr;
}

bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which plain char can hold for letters
               // outside ASCII, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void detachFromParent(world::IObject* o)
{
    if (o->m_parent != nullptr)
        o->m_parent->removeChild(o);
}

// A new object of the named template, initialised; null for an unknown name.
world::IObject* createFromTemplate(const std::string& name)
{
    world::IObjectTemplate* t =
        world::objectTemplateManager != nullptr ? world::objectTemplateManager->getTemplate(name) : nullptr;
    world::IObject* o = t != nullptr ? t->createObject() : nullptr;
    if (o != nullptr)
        o->init();
    return o;
}

class DropKitPredicator : public world::ObjectFlagPredicator {
public:
    DropKitPredicator() : ObjectFlagPredicator(c_dropKitMask) {}
    bool predicate(world::IObject* object) override
    {
        // A soldier would otherwise be the first thing hit by the line that starts at its own
        // position.
        return ObjectFlagPredicator::predicate(object) &&
               object->queryInterface(world::IID_IPlayerControlObject) == nullptr;
    }
};

} // namespace

bool VHSoldier::isAddItemOk(IPlayerObject* object, int slot)
{
    if (!isItem(object))
        return false;
    const int slots = static_cast<int>(m_itemSlots.size());
    // Slot 0 is never used for items. Any slot out of range, such as the -1 from pickupKit, means
    // the item's own index, and if that is out of range as well the item is refused.
    if (slot < 1 || slot >= slots) {
        IItem* item = itemOf(object);
        slot = item != nullptr ? item->getItemIndex() : -1;
        if (slot < 1 || slot >= slots) {
            Debug(c_DTWarning) << "isAddItemOk(), wrong index:" << slot << " item:" << templateName(object);
            return false;
        }
    }
    return m_itemSlots[static_cast<std::size_t>(slot)] == -1;
}

// The slot is overwritten without a look at what it holds, so a caller that must not displace an
// item asks isAddItemOk first. The item is recorded and disabled but not attached to the soldier.
// selectItem attaches it when it is raised.
void VHSoldier::addItem(IPlayerObject* object, int slot)
{
    if (object == nullptr)
        return;
    if (!isItem(object)) {
        Debug(c_DTWarning) << "addItem(), not an item: " << templateName(object);
        return;
    }
    IItem* item = itemOf(object);
    const int slots = static_cast<int>(m_itemSlots.size());
    if (slot < 1 || slot >= slots) {
        slot = item != nullptr ? item->getItemIndex() : -1;
        if (slot < 1 || slot >= slots) {
            Debug(c_DTWarning) << "addItem(), wrong index:" << slot << " item:" << templateName(object);
            return;
        }
    }
    // The slot holds only the object's id, and getItem finds the pointer through m_weapons. The
    // two records belong together: an id without its entry in the list resolves to null with a
    // warning.
    m_itemSlots[static_cast<std::size_t>(slot)] = static_cast<int>(object->m_id);
    // A soldier without physics (seated in a vehicle) keeps its items so too.
    if (itemPhysics != nullptr && itemPhysics->isPhysicsDisabled(this))
        itemPhysics->disablePhysics(object, true);
    addWeapon(object);
    if (item != nullptr) {
        item->disable();
        if (m_occupyingPlayer != nullptr)
            item->setOwnerId(m_occupyingPlayer->getId());
    }
    if (m_isFirstPerson)
        setFirstPersonFov(object, m_soldierTemplate->m_1pFov);
}

void VHSoldier::addItem(const std::string& name, int slot)
{
    world::IObject* object = createFromTemplate(name);
    if (object == nullptr)
        return;
    addItem(object, slot);
    // The clamp keeps a large number from wrapping into a valid slot: 300 would become 44 in a
    // signed char, but is passed as 127.
    enableItem(static_cast<signed char>(std::clamp(slot, -128, 127)));
}

world::IPlayerObject* VHSoldier::getItem(int slot)
{
    if (slot < 1 || slot >= static_cast<int>(m_itemSlots.size()) || m_itemSlots[static_cast<std::size_t>(slot)] < 0)
        return nullptr;
    world::IObject* o = getWeaponFromId(m_itemSlots[static_cast<std::size_t>(slot)]);
    if (o == nullptr)
        Debug(c_DTWarning) << "getItem() child not found";
    return o;
}

// Empties the slot and detaches the object but leaves its pointer in m_weapons. layDownKit relies
// on this, as it removes the active item first and still finds it in the list when it fills the
// kit. The caller gets the detached object, or null if nothing was removed.
world::IObject* VHSoldier::removeItem(int slot)
{
    if (slot < 1 || slot >= static_cast<int>(m_itemSlots.size())) {
        Debug(c_DTWarning) << "removeItem() wrong index:" << slot;
        return nullptr;
    }
    int& entry = m_itemSlots[static_cast<std::size_t>(slot)];
    if (entry == -1)
        return nullptr;
    world::IObject* o = getWeaponFromId(entry);
    if (o == nullptr) {
        Debug(c_DTWarning) << "removeItem(): child not found";
        return nullptr;
    }
    detachFromParent(o);
    entry = -1;
    if (IItem* item = itemOf(o))
        item->disable();
    // -1 is also what selectItem passes outside first person, so the item loses the first-person
    // field of view.
    setFirstPersonFov(o, -1.0f);
    return o;
}

world::IObject* VHSoldier::removeItem(IPlayerObject* object)
{
    for (int slot = 1; slot < static_cast<int>(m_itemSlots.size()); ++slot)
        if (m_itemSlots[static_cast<std::size_t>(slot)] != -1 && getItem(slot) == object)
            return removeItem(slot);
    return nullptr;
}

// Shared by the two selections; forced is the network's (or the game's) form.
void VHSoldier::selectItem(int slot, bool forced)
{
    if ((!forced && slot == m_activeItemIndex) || (getStateFlags() & VHSoldierTemplate::HideWeapon) != 0)
        return;
    const int slots = static_cast<int>(m_itemSlots.size());
    const int previous = m_activeItemIndex;
    if (slot < 1 || slot >= slots) {
        if (!forced) {
            Debug(c_DTWarning) << "enableItem(), wrong index:" << slot;
            return;
        }
        // The old item is put away while the index still names it. A forced -1 ends up here and
        // leaves the soldier with nothing in hand.
        if (m_activeItemIndex >= 1)
            disableItem(static_cast<signed char>(m_activeItemIndex));
        m_activeItemIndex = slot;
    } else if (m_itemSlots[static_cast<std::size_t>(slot)] != -1) {
        world::IObject* o = getWeaponFromId(m_itemSlots[static_cast<std::size_t>(slot)]);
        if (o == nullptr)
            return;
        IItem* item = itemOf(o);
        const int link = item != nullptr ? item->getSelectInhibitLink() : -1;
        // An item can name another slot that goes first while its magazine has rounds. If the link
        // is 5 and slot 5 holds 3 rounds, slot 5 is chosen; with 0 rounds the requested item stays
        // the choice.
        if (!forced && link >= 1 && link < slots && m_itemSlots[static_cast<std::size_t>(link)] != -1) {
            world::IObject* linked = getWeaponFromId(m_itemSlots[static_cast<std::size_t>(link)]);
            if (linked != nullptr && ammoInActiveMag(linked) > 0) {
                slot = link;
                o = linked;
                item = itemOf(o);
            }
        }
        // An item that refuses (a weapon that cannot be chosen when empty)
        // leaves the selection as it was; the network's choice, which may
        // raise the item already in use again, stands.
        if (item != nullptr && !item->enable() && !forced)
            return;
        // The new item has already been enabled, so a refusal above never costs the soldier the
        // old one. The slot comparison keeps a forced repeat from disabling the item it has just
        // enabled.
        if (m_activeItemIndex >= 1 && m_activeItemIndex != slot)
            disableItem(static_cast<signed char>(m_activeItemIndex));
        m_activeItemIndex = slot;
    }
    // An unforced request for an empty slot, or one that the link led back to the item in use,
    // changes nothing and ends here. A forced request for an empty slot goes on and raises the
    // current item again.
    if (m_activeItemIndex < 1 || (!forced && m_activeItemIndex == previous))
        return;
    IPlayerObject* raised = getItem(m_activeItemIndex);
    if (raised == nullptr)
        return;
    // An item that has been put away has no parent. It must be unhidden and attached again before
    // it can be shown.
    if (raised->m_parent == nullptr) {
        raised->updateFlags(0, c_hiddenFlag);
        addChild(raised);
    }
    setFirstPersonFov(raised, m_isFirstPerson ? m_soldierTemplate->m_1pFov : -1.0f);
    if (IItem* item = itemOf(raised))
        m_handsOffsetTarget = item->getSoldierCameraPosition();
    m_fovModifierTarget = 1.0f;
    const std::uint32_t flags = getStateFlags();
    // The state name is the stance's prefix plus the template's name, so an item needs a state
    // under that name for each of the three stances. Lying is tested before crouching.
    const char* raise = (flags & VHSoldierTemplate::IsLying) != 0       ? soldier_names::c_lieRaisePrefix
                        : (flags & VHSoldierTemplate::IsCrouching) != 0 ? soldier_names::c_crouchRaisePrefix
                                                                            : soldier_names::c_standRaisePrefix;
    setAnimationState(1, raise + templateName(raised), !forced);
    const int variant = m_isFirstPerson ? 1 : 0;
    // A step of zero time applies the new state at once, so the old pose is not shown until the
    // next regular update.
    animationLayer(1).updateState(0.0f, variant, "");
    if (m_skeleton != nullptr)
        animationLayer(1).updateAnimations(*m_skeleton, variant, -1);
}

void VHSoldier::enableItem(signed char slot)
{
    selectItem(slot, false);
}

void VHSoldier::enableItemForceNetwork(signed char slot)
{
    // -1 is let through because it means nothing in hand. Any other slot out of range stops here
    // and never reaches the forced branch of selectItem.
    if (slot != -1 && (slot < 1 || slot >= static_cast<int>(m_itemSlots.size()))) {
        Debug(c_DTWarning) << "enableItemForceNetwork(), wrong index:" << static_cast<int>(slot);
        return;
    }
    selectItem(slot, true);
}

// Detaches the item but keeps its slot and its place in m_weapons, so it can be raised again. The
// active index is not touched; selectItem sets it after this call.
void VHSoldier::disableItem(signed char slot)
{
    if (slot < 1 || slot >= static_cast<int>(m_itemSlots.size())) {
        Debug(c_DTWarning) << "disableItem(), wrong index:" << static_cast<int>(slot);
        return;
    }
    const int id = m_itemSlots[static_cast<std::size_t>(slot)];
    if (id == -1)
        return;
    world::IObject* o = getWeaponFromId(id);
    if (o == nullptr)
        return;
    detachFromParent(o);
    if (IItem* item = itemOf(o))
        item->disable();
}

void VHSoldier::addWeapon(IObject* weapon)
{
    m_weapons.push_back(weapon);
}

void VHSoldier::clearWeapons()
{
    m_weapons.clear();
}

world::IObject* VHSoldier::getWeapon(int i)
{
    if (i < 0 || i >= getNWeapons()) {
        Debug(c_DTWarning) << "getWeapon out of range, " << i << " size:" << getNWeapons();
        return nullptr;
    }
    return m_weapons[static_cast<std::size_t>(i)];
}

world::IObject* VHSoldier::getWeaponFromId(int objectId)
{
    // Every entry is dereferenced, so the list must hold no null pointers and no destroyed
    // objects. Ids are compared as int because the slots store them that way.
    for (int i = 0; i < getNWeapons(); ++i)
        if (static_cast<int>(m_weapons[static_cast<std::size_t>(i)]->m_id) == objectId)
            return getWeapon(i);
    Debug(c_DTWarning) << "getWeaponFromId not found:" << objectId;
    return nullptr;
}

bool VHSoldier::addKitPart(IPlayerObject* kitPart)
{
    IKitPart* part = kitPartOf(kitPart);
    if (part == nullptr)
        return false;
    if (m_occupyingPlayer != nullptr)
        part->setTeam(m_team);
    // The first argument sets flags and the second clears them: parts on the body are hidden in
    // first person and shown otherwise.
    kitPart->updateFlags(m_isFirstPerson ? c_hiddenFlag : 0, m_isFirstPerson ? 0 : c_hiddenFlag);
    // Ids and active parts are recorded only once the part hangs on a bone. A failed part
    // therefore leaves no entry behind, and pickupKit can put it back into the kit.
    if (!addPart(kitPart, part->getBoneNameIndex(), part->getCopyLinksCount()))
        return false;
    m_kitPartIds.push_back(static_cast<int>(kitPart->m_id));
    if (IActiveKitPart* active = part->getActiveKitPart())
        m_activeKitParts.push_back(active);
    return true;
}

bool VHSoldier::addPart(IPlayerObject* part, short boneNameIndex, int boneCount)
{
    // Without a skeleton, or with an unknown bone, the part is refused before anything is
    // attached. A good part is recorded twice, as a child and as a bone binding, and removePart
    // undoes both.
    const int bone = m_skeleton != nullptr ? m_skeleton->getBoneIndex(boneNameIndex) : -1;
    if (bone < 0) {
        const u32 templateId = part->m_template != nullptr ? part->m_template->getId() : 0;
        if (m_soldierTemplate == nullptr || m_soldierTemplate->firstMissingBone(templateId))
            Debug(c_DTWarning) << "addKitPart: " << templateName(part) << " bone not found: \""
                               << anim::BoneManager::getInstance().getBoneName(boneNameIndex) << "\"";
        return false;
    }
    addChild(part);
    ChildToSkeleton binding;
    binding.child = part;
    binding.bone = bone;
    binding.boneCount = boneCount;
    m_childToSkeleton.push_back(binding);
    return true;
}

bool VHSoldier::removePart(IPlayerObject* part)
{
    auto at = std::find_if(m_childToSkeleton.begin(), m_childToSkeleton.end(),
                           [part](const ChildToSkeleton& c) { return c.child == part; });
    if (at == m_childToSkeleton.end())
        return false;
    removeChild(part);
    m_childToSkeleton.erase(at);
    return true;
}

bool VHSoldier::pickupKit(IPlayerObject* kit)
{
    if (kit == nullptr)
        return false;
    if (m_kitId != -1)
        layDownKit();
    // What the soldier refuses goes back into the kit afterwards, so that
    // nothing is left without a holder.
    std::vector<IObject*> refused;
    // The loop ends when the kit has no children left. Putting a refused one back inside the loop
    // would make it come round again for ever.
    while (IObject* child = kit->getChild()) {
        const u32 cls = templateClass(child);
        kit->removeChild(child);
        if (isItem(child)) {
            // addItem returns nothing, so success is read from the weapon count: every item it
            // accepts adds one entry.
            const int weapons = getNWeapons();
            addItem(child, -1);
            if (getNWeapons() == weapons)
                refused.push_back(child);
        } else if (cls == CID_KitPartTemplate || cls == CID_ActiveKitPartTemplate) {
            if (!addKitPart(child)) {
                Debug(c_DTWarning) << "Unable to add kitPart <" << templateName(child) << "> to Soldier!";
                refused.push_back(child);
            }
        } else {
            Debug(c_DTWarning) << "Unknown part in kit!";
            refused.push_back(child);
        }
    }
    for (IObject* child : refused)
        kit->addChild(child);
    if (const IGame* g = gameFace())
        for (const auto& [number, name] : g->getKitNames())
            if (sameName(name, templateName(kit)))
                m_kitNumber = number;
    // The id must be set before selectBestLoadedWeapon, which returns at once while it is -1.
    m_kitId = static_cast<int>(kit->m_id);
    IItem* kitItem = itemOf(kit);
    if (kitItem != nullptr && m_occupyingPlayer != nullptr)
        kitItem->setOwnerId(m_occupyingPlayer->getId());
    // Each of these calls can replace the choice before it. An item in slot 3 normally ends up in
    // hand; if there is none or it refuses, the best loaded weapon stays, and slot 2 is the
    // fallback behind that.
    enableItem(2);
    selectBestLoadedWeapon();
    setDefaultAnimationStates();
    enableItem(3);
    // The emptied kit object lives on while it is carried, parked at the origin and disabled.
    // layDownKit finds it again by its id.
    kit->setAbsolutePosition(Pos3(0.0f, 0.0f, 0.0f));
    if (kitItem != nullptr)
        kitItem->disable();
    for (IObject* weapon : m_weapons)
        if (auto* arms = static_cast<IFireArms*>(weapon->queryInterface(IID_IFireArms)))
            arms->setFakeFire(false);
    if (kelv::vh::ai::kitTemplates != nullptr)
        kelv::vh::ai::kitTemplates->kitPickedUp(this, kit);
    return true;
}

void VHSoldier::dropKit()
{
    layDownKit();
}

// Moves everything except a flag back into the kit and lays the kit below the soldier. With no
// kit, or one that can't be found, it returns false and changes nothing.
bool VHSoldier::layDownKit()
{
    IObject* kit = m_kitId == -1 ? nullptr : findObject(static_cast<u32>(m_kitId));
    if (kit == nullptr)
        return false;
    // This must come before the slots are cleared, because removeItem finds the object through its
    // slot. It also disables the item and resets its field of view.
    if (m_activeItemIndex >= 1 && m_activeItemIndex < static_cast<int>(m_itemSlots.size()) &&
        m_itemSlots[static_cast<std::size_t>(m_activeItemIndex)] != -1)
        removeItem(m_activeItemIndex);
    for (std::size_t slot = 0; slot < m_itemSlots.size(); ++slot)
        if (slot != static_cast<std::size_t>(c_flagSlot))
            m_itemSlots[slot] = -1;
    IObject* flag = nullptr;
    for (IObject* weapon : m_weapons) {
        if (templateClass(weapon) == CID_FlagTemplate) {
            flag = weapon;
            continue;
        }
        detachFromParent(weapon);
        kit->addChild(weapon);
    }
    m_weapons.clear();
    // A carried flag stays with the soldier. Its list entry is restored to match the flag slot,
    // which the loop above left alone.
    if (flag != nullptr)
        m_weapons.push_back(flag);
    for (int id : m_kitPartIds) {
        IObject* part = nullptr;
        // Only ids are kept for kit parts, so each is looked up among the soldier's children. One
        // that is missing is reported and skipped, and the others still go back.
        for (IObject* child = getChild(); child != nullptr && part == nullptr; child = child->m_nextSibling)
            if (static_cast<int>(child->m_id) == id)
                part = child;
        if (part == nullptr) {
            Debug(c_DTWarning) << "kitpart not found connected to soldier, objectId:" << id;
            continue;
        }
        if (!removePart(part))
            Debug(c_DTWarning) << "kitpart not found connected to soldier: " << templateName(part);
        part->updateFlags(c_hiddenFlag, 0);
        // If removePart found no binding it has not detached the part either, so this covers that
        // case before the kit takes it.
        detachFromParent(part);
        kit->addChild(part);
        IKitPart* face = kitPartOf(part);
        if (IActiveKitPart* active = face != nullptr ? face->getActiveKitPart() : nullptr) {
            // The part leaves the active list before it is told of the drop, so handlePlayerInput
            // no longer updates it or adds its push.
            auto at = std::find(m_activeKitParts.begin(), m_activeKitParts.end(), active);
            if (at != m_activeKitParts.end())
                m_activeKitParts.erase(at);
            active->handleDrop();
        }
    }
    m_kitPartIds.clear();

    Mat4 m = getAbsoluteTransformation();
    const Pos3 p = m.getTranslation();
    Vec3 normal(0.0f, 1.0f, 0.0f);
    float dy = 0.0f;
    if (collision::terrainBase != nullptr)
        dy = collision::terrainBase->getHeightAndNormal(p.x, p.z, normal) - p.y;
    if (world::objectManager != nullptr) {
        DropKitPredicator predicator;
        IObject* hit = nullptr;
        Vec3 point;
        Vec3 hitNormal;
        int unused = 0;
        // The nearer surface wins. With the soldier at 20, terrain at 5 gives -15 and a roof at 12
        // gives -8, so the kit lands on the roof. Without terrain dy is 0, no hit can be nearer,
        // and the kit stays at the soldier's height.
        if (world::objectManager->intersectLine(hit, point, hitNormal, unused, p, Vec3(0.0f, -c_dropLineLength, 0.0f),
                                                &predicator) &&
            std::fabs(point.y - p.y) < std::fabs(dy)) {
            dy = point.y - p.y;
            normal = hitNormal;
        }
    }
    const Vec3 right = m.getRow(0);
    // The kit keeps the soldier's heading but tilts with the surface. On flat ground right (1, 0,
    // 0) and normal (0, 1, 0) give forward (0, 0, 1), and the last product gives right back. On a
    // slope that product makes right perpendicular to the normal again.
    const Vec3 forward = cross(right, normal);
    m.setRow(1, normal);
    m.setRow(2, forward);
    m.setRow(0, cross(normal, forward));
    m.setTranslation(Pos3(p.x, p.y + dy, p.z));
    IItem* kitItem = itemOf(kit);
    if (kitItem != nullptr)
        kitItem->enable();
    kit->setAbsoluteTransformation(m);
    if (kitItem != nullptr)
        kitItem->setOwnerId(-1);
    m_kitId = -1;
    m_activeItemIndex = -1;
    return true;
}

void VHSoldier::addKitByName(const std::string& name)
{
    // The new kit is created before the old one is laid down, so an unknown name leaves the
    // soldier's kit as it is.
    IObject* kit = createFromTemplate(name);
    if (kit == nullptr)
        return;
    layDownKit();
    pickupKit(kit);
}

void VHSoldier::selectBestLoadedWeapon()
{
    IPlayerObject* selected = m_activeItemIndex >= 1 ? getItem(m_activeItemIndex) : nullptr;
    // Nothing is chosen while the current item is hidden, while weapons are hidden by the state,
    // or without a kit, since the order of choice comes from the kit.
    if ((selected != nullptr && (selected->m_flags & c_hiddenFlag) != 0) ||
        (getStateFlags() & VHSoldierTemplate::HideWeapon) != 0 || m_kitId == -1)
        return;
    // A spent explosive pack still needs its detonator, so this case goes ahead of the kit's
    // order.
    if (selected != nullptr && selected->m_template != nullptr &&
        selected->m_template->getId() == m_soldierTemplate->itemTemplateId(VHSoldierTemplate::ExpPack) &&
        totalAmmo(selected) == 0) {
        enableItem(c_detonatorSlot);
        return;
    }
    IObject* kitObject = findObject(static_cast<u32>(m_kitId));
    auto* kit = kitObject != nullptr ? static_cast<IKitObject*>(kitObject->queryInterface(IID_IKitObject)) : nullptr;
    if (kit == nullptr)
        return;
    const std::vector<int>& order = kit->getItemOrder();
    if (order.empty())
        return;
    int choice = -1;
    // The first filled slot in the kit's order that still has ammunition wins. With order 3, 2, 4
    // and slot 3 empty of rounds, slot 2 is taken. Items that are no firearms count as 1, so they
    // qualify as well.
    for (int slot : order) {
        IPlayerObject* item = slot >= 1 && slot < static_cast<int>(m_itemSlots.size()) &&
                                      m_itemSlots[static_cast<std::size_t>(slot)] != -1
                                  ? getItem(slot)
                                  : nullptr;
        if (item != nullptr && totalAmmo(item) != 0) {
            choice = slot;
            break;
        }
    }
    // When everything is spent the first slot in the order is asked for anyway. enableItem can
    // still turn it down, and the current item then stays in hand.
    if (choice < 1)
        choice = order.front();
    enableItem(static_cast<signed char>(std::clamp(choice, -128, 127)));
}

} // namespace kelv::vh::gameobjects
