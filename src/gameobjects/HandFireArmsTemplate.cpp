/*
 * Holds the settings a soldier's firearm adds to the plain firearm's, makes the weapon objects
 * from them and writes them back as script lines. Each setter checks its whole group of values
 * before storing it, so the deviation values stay finite and the stance factors positive. Script
 * output runs through the base class first, then adds the lines built here from the stored values.
 */
#include "gameobjects/HandFireArmsTemplate.h"

#include <cmath>
#include <initializer_list>
#include <sstream>

#include "gameobjects/HandFireArms.h"
#include "world/ScriptNames.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

bool allFinite(std::initializer_list<float> values)
{
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

HandFireArmsTemplate::HandFireArmsTemplate()
{
    updateFlags(world::TFCreateNotInGrid, 0);
    plainSettings().delayToUse = 0.5f;
}

IBase* HandFireArmsTemplate::queryInterface(u32 iid)
{
    // The cast yields the address of the item base, which differs from that of the firearm base
    // under multiple inheritance.
    if (iid == IID_IItemTemplate)
        return static_cast<IItemTemplate*>(this);
    return FireArmsTemplate::queryInterface(iid);
}

const world::IObjectTemplate* HandFireArmsTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_HandFireArmsTemplate ? this : FireArmsTemplate::queryImplementation(classId);
}

world::IObject* HandFireArmsTemplate::constructObject()
{
    return new HandFireArms(this);
}

void HandFireArmsTemplate::setTurnDev(float max, float yFactor, float xFactor, float decrease)
{
    // Checked before the first store, so a refused call leaves the channel as it was. The warning
    // carries only the maximum: (2, NaN, 1, 1) reports 2.
    if (!allFinite({max, yFactor, xFactor, decrease}))
        return refuseSetting("setTurnDev", max, "not finite");
    m_deviation.turnMax = max;
    m_deviation.turnY = yFactor;
    m_deviation.turnX = xFactor;
    m_deviation.turnDecrease = decrease;
}

void HandFireArmsTemplate::setSpeedDev(float max, float throttleAdd, float yawAdd, float decrease)
{
    if (!allFinite({max, throttleAdd, yawAdd, decrease}))
        return refuseSetting("setSpeedDev", max, "not finite");
    m_deviation.speedMax = max;
    m_deviation.speedThrottle = throttleAdd;
    m_deviation.speedYaw = yawAdd;
    m_deviation.speedDecrease = decrease;
}

void HandFireArmsTemplate::setMiscDev(float max, float add, float decrease)
{
    if (!allFinite({max, add, decrease}))
        return refuseSetting("setMiscDev", max, "not finite");
    m_deviation.miscMax = max;
    m_deviation.miscAdd = add;
    m_deviation.miscDecrease = decrease;
}

void HandFireArmsTemplate::setDevMod(float stand, float crouch, float lie)
{
    // The finite test is needed besides the comparisons, because NaN <= 0 is false and would pass
    // them.
    if (!allFinite({stand, crouch, lie}) || stand <= 0.0f || crouch <= 0.0f || lie <= 0.0f)
        return refuseSetting("setDevMod", stand, "each factor must be a positive finite number");
    m_deviation.stand = stand;
    m_deviation.crouch = crouch;
    m_deviation.lie = lie;
}

bool HandFireArmsTemplate::makeScript(io::IStream* stream)
{
    if (!FireArmsTemplate::makeScript(stream))
        return false;
    return world::writeAll(stream, handScript());
}

std::string HandFireArmsTemplate::handScript() const
{
    std::ostringstream out;
    // Values use the stream's default six significant digits, so 0.1234567 is written as 0.123457.
    const auto line = [&out](const char* command, std::initializer_list<float> values) {
        out << "ObjectTemplate." << command;
        for (float v : values)
            out << ' ' << v;
        out << '\n';
    };
    // -1 is the unset default and gets no line; 0 is written.
    if (m_itemType != -1)
        out << "ObjectTemplate.itemType " << m_itemType << '\n';
    if (m_itemIndex != -1)
        out << "ObjectTemplate.itemIndex " << m_itemIndex << '\n';
    const HandDeviation& d = m_deviation;
    // Values follow the setter's parameter order, vertical weight before horizontal; swapping them
    // here would exchange the two on reading back.
    line("setTurnDev", {d.turnMax, d.turnY, d.turnX, d.turnDecrease});
    line("setSpeedDev", {d.speedMax, d.speedThrottle, d.speedYaw, d.speedDecrease});
    line("setMiscDev", {d.miscMax, d.miscAdd, d.miscDecrease});
    line("setDevMod", {d.stand, d.crouch, d.lie});
    return out.str();
}

} // namespace kelv::vh::gameobjects
