#pragma once
// A team's flag: an item that an enemy soldier carries in slot 7. Dropped on
// the ground it goes home after its time, or when a soldier of its own team
// comes near (a return), or is taken again by an enemy soldier.
#include "gameobjects/FlagTemplate.h"
#include "gameobjects/IItem.h"
#include "world/Bundle.h"
#include "world/IItemObject.h"

namespace kelv::vh::gameobjects {

class FlagBase;

class Flag : public sarn::world::Bundle, public sarn::world::IItemObject, public IItem {
public:
    explicit Flag(FlagTemplate* t);
    ~Flag() override;

    u32 addRef() override { return Bundle::addRef(); }
    u32 release() override { return Bundle::release(); }
    sarn::IBase* queryInterface(u32 iid) override;

    void init() override;
    // The dropped-flag step; the base's step handles a flag at home.
    void handleUpdate(float step, u32 flags) override;

    // IItemObject: the carrier is the soldier that takes or gives up the flag.
    void handlePickup(sarn::world::IPlayer* player, sarn::world::IObject* carrier) override;
    void handleDrop(sarn::world::IPlayer* player, sarn::world::IObject* carrier) override;

    // IItem
    int getOwnerId() const override { return m_ownerId; }
    void setOwnerId(int id) override { m_ownerId = id; }
    int getItemType() const override { return m_itemType; }
    void setItemType(int type) override { m_itemType = type; }
    bool isEnabled() const override { return m_enabled; }
    bool enable() override;
    void disable() override;
    int getTeam() const override { return m_itemTeam; }
    void setTeam(int team) override;
    int getItemIndex() const override { return m_flagTemplate->getItemIndex(); }
    int getSelectInhibitLink() const override { return -1; }
    sarn::Vec3 getSoldierCameraPosition() const override { return {0.0f, 0.0f, 0.0f}; }

    // Home to its base, the timer full again.
    void reSpawn();
    FlagBase* getFlagBase() const { return m_flagBase; }
    void setFlagBase(FlagBase* base) { m_flagBase = base; }
    float getReSpawnTimer() const { return m_reSpawnTimer; }

private:
    // Under the dead carrier, 1.5 above the terrain, upright on its normal.
    void layOnGround(sarn::world::IPlayer* player, sarn::world::IObject* carrier);

    FlagTemplate* m_flagTemplate;
    float m_reSpawnTimer;
    FlagBase* m_flagBase = nullptr;
    int m_ownerId = -1;
    int m_itemType;
    int m_itemTeam;
    bool m_enabled = true;
};

static_assert(sizeof(Flag) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
