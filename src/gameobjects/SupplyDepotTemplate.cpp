/*
 * Holds the settings of a supply depot kind, checks them as they are set and writes them out again
 * as script lines. A refused value changes nothing, which keeps the pool sizes and rates within
 * what the depot's arithmetic can bear. A depot copies the team and the starting pools when it is
 * built, but reads the radius, rates and refills from here as it works, so those changes also
 * reach existing depots.
 */
#include "gameobjects/SupplyDepotTemplate.h"

#include <cmath>
#include <sstream>

#include "base/Debug.h"
#include "gameobjects/SupplyDepot.h"
#include "world/ScriptNames.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

// The finite test is needed for infinity, which would pass the comparison; NaN fails either way.
bool finiteAtLeastZero(float value)
{
    return std::isfinite(value) && value >= 0.0f;
}

// A pool size is -1 (unlimited) or a count of 0 or more.
bool poolSize(int size)
{
    return size >= -1;
}

} // namespace

const world::IObjectTemplate* SupplyDepotTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_SupplyDepotTemplate ? this : SimpleObjectTemplate::queryImplementation(classId);
}

world::IObject* SupplyDepotTemplate::createObject()
{
    return new SupplyDepot(this);
}

void SupplyDepotTemplate::addAmmoType(int type, int size, float rate, float refill)
{
    // The rate divides: it must be positive.
    if (!poolSize(size) || !(std::isfinite(rate) && rate > 0.0f) || !finiteAtLeastZero(refill)) {
        Debug(c_DTWarning) << "ObjectTemplate.addAmmoType " << type << ' ' << size << ' ' << rate << ' ' << refill
                           << " refused: needs a size of -1 or more, a positive rate and a refill of 0 or more";
        return;
    }
    // The inverse is kept for the depot's timer: a rate of 4 stores 0.25 seconds a round. A size
    // of -1 converts exactly, so the depot can test for it with equality.
    ammoTypes.push_back({type, static_cast<float>(size), rate, 1.0f / rate, refill});
}

void SupplyDepotTemplate::addVehicleType(const std::string& name, int size, float repair, float refill)
{
    if (!poolSize(size) || !finiteAtLeastZero(repair) || !finiteAtLeastZero(refill)) {
        Debug(c_DTWarning) << "ObjectTemplate.addVehicleType " << name << ' ' << size << ' ' << repair << ' '
                           << refill << " refused: needs a size of -1 or more and a repair and refill of 0 or more";
        return;
    }
    // The name is looked up when a depot is built, not here, so the vehicle's template may be
    // defined after this call.
    vehicleTypes.push_back({world::cleanName(name), static_cast<float>(size), repair, refill});
}

void SupplyDepotTemplate::setHealth(int size, float rate, float refill)
{
    if (!poolSize(size) || !finiteAtLeastZero(rate) || !finiteAtLeastZero(refill)) {
        Debug(c_DTWarning) << "ObjectTemplate.setHealth " << size << ' ' << rate << ' ' << refill
                           << " refused: needs a size of -1 or more and a rate and refill of 0 or more";
        return;
    }
    // A rate of 0 is accepted and switches healing off.
    health = {static_cast<float>(size), rate, refill};
}

bool SupplyDepotTemplate::hasAmmoType(int type) const
{
    for (const DepotAmmoType& a : ammoTypes)
        if (a.type == type)
            return true;
    return false;
}

void SupplyDepotTemplate::setRadius(float value)
{
    if (!finiteAtLeastZero(value)) {
        Debug(c_DTWarning) << "ObjectTemplate.radius " << value << " refused: not a finite radius of 0 or more";
        return;
    }
    radius = value;
}

void SupplyDepotTemplate::setTeam(int value)
{
    if (value < 0 || value > 2) {
        Debug(c_DTWarning) << "ObjectTemplate.team " << value << " refused: teams are 0 to 2";
        return;
    }
    team = value;
}

bool SupplyDepotTemplate::makeScript(io::IStream* stream)
{
    if (!SimpleObjectTemplate::makeScript(stream))
        return false;
    std::ostringstream out;
    // Settings at their defaults are left out. The values tested here repeat the defaults of the
    // class and must change together with them, or a setting would be lost on reading back.
    if (radius != 2.0f)
        out << "ObjectTemplate.radius " << radius << '\n';
    if (team != 0)
        out << "ObjectTemplate.team " << team << '\n';
    if (!workOnSoldiers)
        out << "ObjectTemplate.workOnSoldiers 0\n";
    if (workOnVehicles)
        out << "ObjectTemplate.workOnVehicles 1\n";
    for (const DepotAmmoType& a : ammoTypes)
        out << "ObjectTemplate.addAmmoType " << a.type << ' ' << a.size << ' ' << a.rate << ' ' << a.refill << '\n';
    for (const DepotVehicleType& v : vehicleTypes)
        out << "ObjectTemplate.addVehicleType " << world::scriptName(v.name) << ' ' << v.size << ' ' << v.repair
            << ' ' << v.refill << '\n';
    // Written even when unchanged, unlike the settings above.
    out << "ObjectTemplate.setHealth " << health.size << ' ' << health.rate << ' ' << health.refill << '\n';
    return world::writeAll(stream, out.str());
}

} // namespace kelv::vh::gameobjects
