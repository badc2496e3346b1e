/*
 * Keeps a soldier's equipment together as one item and ends its life in the world. The constructor
 * puts the children away and checks their slots, leaving its verdict in m_sound for the template
 * to read. On a server, enable posts a time-to-live message to the kit; handlePickup withdraws it
 * when a soldier takes the kit, otherwise handleMessage has the game destroy the kit. The weapons'
 * networkables enter and leave the network manager through the kit, and destroy takes them out
 * before the base class acts.
 */
#include "gameobjects/Kit.h"

#include <sstream>

#include "base/Debug.h"
#include "gameobjects/IActiveKitPart.h"
#include "gameobjects/VHSoldier.h"
#include "net/NetworkManager.h"
#include "world/IGame.h"
#include "world/IObjectManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

// Messages that end a lying kit: its destruction and its time to live.
constexpr int c_msgDestroyed = 21;
constexpr int c_msgTimeToLive = 22;
constexpr std::size_t c_itemIndexReserve = 8;

// Having the server interface is what makes the game a server here; without a game the answer is
// false.
bool isServer()
{
    return vh::game != nullptr && vh::game->queryInterface(vh::IID_IGameServer) != nullptr;
}

// 0 stands for no object or no template, so callers can compare class ids without a null test of
// their own.
u32 templateClass(const world::IObject* o)
{
    return o != nullptr && o->m_template != nullptr ? o->m_template->getClassID() : 0;
}

const std::string& templateName(const world::IObject* o)
{
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string none;
    return o != nullptr && o->m_template != nullptr ? o->m_template->getName() : none;
}

// A child's slot: its item index when it is an item, -1 otherwise.
int itemIndexOf(world::IObject* o)
{
    auto* item = static_cast<IItem*>(o->queryInterface(IID_IItem));
    return item != nullptr ? item->getItemIndex() : -1;
}

bool isItem(world::IObject* o)
{
    return o->queryInterface(world::IID_IItemObject) != nullptr;
}

// The networkable test matters to removeWeaponsFromNetworkManager, which reads the id through that
// pointer without testing it again.
bool isReplicatedWeapon(const world::IObject* o)
{
    const u32 cls = templateClass(o);
    return (cls == CID_FireArmsTemplate || cls == CID_HandFireArmsTemplate) && o->m_networkable != nullptr;
}

// A null carrier has class 0 and so gives null, like a carrier of another class.
VHSoldier* soldierOf(world::IObject* carrier)
{
    return templateClass(carrier) == world::CID_VHSoldierTemplate ? dynamic_cast<VHSoldier*>(carrier) : nullptr;
}

} // namespace

Kit::Kit(KitTemplate* t) : Item(t), m_kitTemplate(t)
{
    // A constructor cannot return null, so the verdict is kept for KitTemplate::constructObject,
    // which gives up an unsound kit.
    m_sound = checkContents();
}

IBase* Kit::queryInterface(u32 iid)
{
    if (iid == IID_IKitObject)
        return static_cast<IKitObject*>(this);
    return Item::queryInterface(iid);
}

// The once-only mark is used up in play alone: a fault met while loading takes the first branch
// and never reaches firstContentFault.
void Kit::refuse(const std::string& text)
{
    // Fatal for content loaded with the level; met in play, that kit is
    // refused and the template's fault told once.
    if (world::BundleTemplate::levelLoading())
        Debug(c_DTError) << text;
    else if (m_kitTemplate->firstContentFault())
        Debug(c_DTWarning) << text;
}

// An empty list on the template means that no kit has filled it yet. Later kits are still checked
// for clashes but leave the list as it is. With items at 1, 3 and 3 the check fails at the second
// item, because it also looks at later siblings, and the list collected so far is dropped.
bool Kit::checkContents()
{
    if (getChild() == nullptr) {
        refuse("No objects in Kit!");
        return false;
    }
    const bool fill = m_kitTemplate->getItemIndexList().empty();
    std::vector<int> list;
    if (fill)
        list.reserve(c_itemIndexReserve);
    for (IObject* child = getChild(); child != nullptr; child = child->m_nextSibling) {
        // The contents wait, put away, until a soldier takes them.
        child->updateFlags(world::OFDisabled, 0);
        if (!isItem(child))
            continue;
        const int index = itemIndexOf(child);
        if (checkIfPartExists(child, index)) {
            std::ostringstream text;
            text << m_kitTemplate->getName()
                 << " Kit error, index conflic. Two or more weapons use the same item index:" << index
                 << " checked KitPart:" << templateName(child);
            refuse(text.str());
            return false;
        }
        if (fill)
            list.push_back(index);
    }
    if (fill)
        m_kitTemplate->setItemIndexList(std::move(list));
    return true;
}

// The part is left out by address, so an item does not clash with itself. Two items that both
// report -1 do clash.
bool Kit::checkIfPartExists(const IObject* part, int itemIndex) const
{
    for (IObject* child = const_cast<Kit*>(this)->getChild(); child != nullptr; child = child->m_nextSibling)
        if (child != part && isItem(child) && itemIndexOf(child) == itemIndex)
            return true;
    return false;
}

void Kit::destroy()
{
    // The weapons are reached through the children, so they are taken out before the base class
    // destroys the kit; a kit already destroyed skips this.
    if (!isObjectDestroyed())
        removeWeaponsFromNetworkManager();
    Item::destroy();
}

void Kit::handleMessage(world::TemplateMessage message, IPlayer*)
{
    const int m = static_cast<int>(message);
    if ((m != c_msgDestroyed && m != c_msgTimeToLive) || getChild() == nullptr || !isServer())
        return;
    // isServer has already shown that vh::game is not null.
    if (auto* g = static_cast<IGame*>(vh::game->queryInterface(vh::IID_IGame)))
        g->destroyObject(this);
}

void Kit::initNetworkableComp()
{
    if (m_template->getNetworkableInfo().empty())
        return;
    if (!world::setNetworkableComp(this, CID_KitNetworkable))
        Debug(world::BundleTemplate::levelLoading() ? c_DTError : c_DTWarning) << "Failed to create KitNetworkable";
}

void Kit::handlePickup(IPlayer*, IObject* carrier)
{
    // Any other carrier leaves the pending message in place, so the time to live keeps running.
    VHSoldier* soldier = soldierOf(carrier);
    if (soldier == nullptr)
        return;
    // Its lifetime in the world ends here.
    if (isServer() && world::objectManager != nullptr)
        world::objectManager->removeAllMessagesTo(this);
    soldier->pickupKit(this);
}

void Kit::handleDrop(IPlayer* player, IObject* carrier)
{
    // The soldier's active parts are told first, before the base class carries out the drop.
    if (VHSoldier* soldier = soldierOf(carrier))
        for (IActiveKitPart* part : soldier->getActiveKitParts())
            part->handleDrop();
    Item::handleDrop(player, carrier);
}

bool Kit::enable()
{
    if (!Item::enable())
        return false;
    // The time starts only once the base class has enabled the kit.
    if (isServer() && world::objectManager != nullptr)
        world::objectManager->postMessage(this, static_cast<world::TemplateMessage>(c_msgTimeToLive),
                                          m_kitTemplate->m_timeToLiveAfterDeath);
    return true;
}

void Kit::addWeaponsToNetworkManager()
{
    if (io::networkManager == nullptr)
        return;
    for (IObject* child = getChild(); child != nullptr; child = child->m_nextSibling)
        if (isReplicatedWeapon(child))
            io::networkManager->addNetworkable(child->m_networkable);
}

void Kit::removeWeaponsFromNetworkManager()
{
    if (io::networkManager == nullptr)
        return;
    for (IObject* child = getChild(); child != nullptr; child = child->m_nextSibling)
        if (isReplicatedWeapon(child))
            io::networkManager->removeObject(child->m_networkable->getNetworkableId());
}

} // namespace kelv::vh::gameobjects
