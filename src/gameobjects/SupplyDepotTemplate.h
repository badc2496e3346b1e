#pragma once
// The script-configured kind of a supply depot: its radius and team, whether
// it serves soldiers or vehicles, and the pools it hands health, rounds and
// repairs out of, each refilled over time; a pool of -1 never runs dry.
#include <string>
#include <vector>

#include "gameobjects/GameObjectIds.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::vh::gameobjects {

struct DepotAmmoType {
    int type;
    float size;
    float rate;
    // Seconds a round; the rate is refused when not positive.
    float inverseRate;
    float refill;
};

struct DepotVehicleType {
    std::string name;
    float size;
    float repair;
    float refill;
};

struct DepotHealth {
    float size = -1.0f;
    float rate = 0.5f;
    float refill = 0.25f;
};

class SupplyDepotTemplate : public sarn::world::SimpleObjectTemplate {
public:
    SupplyDepotTemplate() = default;

    sarn::u32 getClassID() const override { return CID_SupplyDepotTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;
    sarn::world::IObject* createObject() override;
    // The simple template's lines, then the depot's; false on a short write.
    bool makeScript(sarn::io::IStream* stream) override;

    // Values that size or pace a pool are checked; a refused entry is left
    // out with a Warning.
    void addAmmoType(int type, int size, float rate, float refill);
    void addVehicleType(const std::string& name, int size, float repair, float refill);
    void setHealth(int size, float rate, float refill);
    bool hasAmmoType(int type) const;
    void setRadius(float radius);
    void setTeam(int team);

    float radius = 2.0f;
    int team = 0;
    bool workOnSoldiers = true;
    bool workOnVehicles = false;
    std::vector<DepotAmmoType> ammoTypes;
    std::vector<DepotVehicleType> vehicleTypes;
    DepotHealth health;
    float workInterval = 0.5f;

protected:
    ~SupplyDepotTemplate() override = default;
};

} // namespace kelv::vh::gameobjects
