#pragma once
// An invisible object that, every half second of world time, heals the
// soldiers, repairs the vehicles and refills the firearms within its radius
// out of pools that fill up again over time. It stops while its armour, or
// that of the vehicle carrying it, is destroyed. Depots start their cycles at
// a random phase so that they do not all work in the same frame.
#include <vector>

#include "gameobjects/ISupplyDepot.h"
#include "world/templ/SimpleObject.h"

namespace kelv::vh::gameobjects {

class SupplyDepotTemplate;

class SupplyDepot : public sarn::world::SimpleObject, public ISupplyDepot {
public:
    static constexpr sarn::u32 c_unlimitedHealth = 0xFFFFFFFFu;

    explicit SupplyDepot(SupplyDepotTemplate* t);
    ~SupplyDepot() override;

    sarn::u32 addRef() override { return SimpleObject::addRef(); }
    sarn::u32 release() override { return SimpleObject::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    void init() override;
    void destroy() override;
    void handleUpdate(float step, sarn::u32 argument) override;
    // The depot ignores every message.
    void handleMessage(sarn::world::TemplateMessage, sarn::world::IPlayer*) override {}

    // One work cycle covering dt seconds.
    void update(float dt);
    void workOnSoldiers();
    void workOnVehicles();
    void reloadAmmo(sarn::world::IObject* object);
    void healSoldier(sarn::world::IObject* soldier);
    void repairVehicle(sarn::world::IObject* vehicle);
    void reset() override;
    void debugInfo() {}

    bool getWorkOnSoldiers() const;
    bool getWorkOnVehicles() const;
    bool isHealing() const;
    bool isRepairing() const;
    bool isReloading() const;
    bool hasVehicleType(sarn::u32 id) const;

    // What the tests look at.
    const std::vector<float>& ammoPools() const { return m_ammoPools; }
    const std::vector<int>& dueCounts() const { return m_dueCounts; }
    sarn::u32 healthPool() const { return m_healthPool; }
    const std::vector<float>& vehiclePools() const { return m_vehiclePools; }
    double lastWorkTime() const { return m_lastWorkTime; }

private:
    // A whole number of thirtieths of a second, from 0 to 29/30.
    static double randomPhase();
    bool teamRulePasses(int team) const;
    bool withinRadius(sarn::world::IObject* object) const;

    SupplyDepotTemplate* m_depotTemplate;
    int m_team;
    std::vector<float> m_ammoPools;
    std::vector<int> m_dueCounts;
    std::vector<float> m_ammoTimers;
    sarn::u32 m_healthPool;
    std::vector<float> m_vehiclePools;
    std::vector<sarn::u32> m_vehicleTypeIds;
    float m_healStep = 0.0f;
    bool m_repairs = false;
    bool m_reloading = false;
    bool m_heals = false;
    double m_lastWorkTime = 0.0;
};

static_assert(sizeof(SupplyDepot) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
