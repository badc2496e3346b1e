#pragma once
// A soldier's equipment as one item: its children are the weapons and parts
// the soldier takes over when it picks the kit up, each with its own slot.
// A kit left enabled in the world on a server is destroyed after its
// template's time to live unless a soldier picks it up first. A kit whose
// contents are faulty (none at all, two items for one slot) is refused when
// it is made.
#include <vector>

#include "gameobjects/IKitObject.h"
#include "gameobjects/Item.h"
#include "gameobjects/KitTemplate.h"

namespace kelv::vh::gameobjects {

class Kit : public Item, public IKitObject {
public:
    explicit Kit(KitTemplate* t);

    sarn::u32 addRef() override { return Item::addRef(); }
    sarn::u32 release() override { return Item::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    // False when the contents refuse the kit; the template has been told.
    bool isSound() const { return m_sound; }

    void destroy() override;
    void handleMessage(sarn::world::TemplateMessage message, IPlayer* player) override;
    void initNetworkableComp() override;
    // Only a soldier picks a kit up, and takes it over whole.
    void handlePickup(IPlayer* player, IObject* carrier) override;
    void handleDrop(IPlayer* player, IObject* carrier) override;
    bool enable() override;

    void addWeaponsToNetworkManager() override;
    virtual void removeWeaponsFromNetworkManager();
    const std::vector<int>& getItemOrder() override { return m_kitTemplate->getItemIndexList(); }

    // Whether a child other than part carries the item index.
    bool checkIfPartExists(const IObject* part, int itemIndex) const;

private:
    // Disables the contents and checks their item indexes; false on a fault.
    bool checkContents();
    void refuse(const std::string& text);

    KitTemplate* m_kitTemplate;
    bool m_sound = true;
};

static_assert(sizeof(Kit) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
