#include "gameobjects/FireArmsBundleTemplate.h"

#include <cmath>
#include <sstream>

#include "gameobjects/FireArmsBundle.h"
#include "gameobjects/FireArmsTemplate.h"
#include "world/ScriptNames.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

bool isChannel(int value)
{
    return value >= 0 && value < io::PINumInput;
}

} // namespace

const world::IObjectTemplate* FireArmsBundleTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_FireArmsBundleTemplate ? this : BundleTemplate::queryImplementation(classId);
}

world::IObject* FireArmsBundleTemplate::constructObject()
{
    return new FireArmsBundle(this);
}

void FireArmsBundleTemplate::setNumOfMag(int value)
{
    if (value < -1 || value > c_maxMagazineCount)
        return refuseSetting("numOfMag", value, "outside -1 to 1000");
    m_numOfMag = value;
}

void FireArmsBundleTemplate::setInputFire(int channel)
{
    if (!isChannel(channel))
        return refuseSetting("inputFire", channel, "not an input channel");
    m_inputFire = channel;
}

void FireArmsBundleTemplate::setInputReload(int channel)
{
    if (!isChannel(channel))
        return refuseSetting("inputReload", channel, "not an input channel");
    m_inputReload = channel;
}

void FireArmsBundleTemplate::setReloadTime(float seconds)
{
    if (!(std::isfinite(seconds) && seconds >= 0.0f))
        return refuseSetting("reloadTime", seconds, "not a finite number of 0 or more");
    m_reloadTime = seconds;
}

void FireArmsBundleTemplate::setRoundOfFire(float perSecond)
{
    if (!(std::isfinite(perSecond) && perSecond >= c_minRoundOfFire))
        return refuseSetting("roundOfFire", perSecond, "not a finite rate of at least 0.001 shots a second");
    m_roundOfFire = perSecond;
}

bool FireArmsBundleTemplate::makeScript(io::IStream* stream)
{
    if (!BundleTemplate::makeScript(stream))
        return false;
    return world::writeAll(stream, ownScript());
}

std::string FireArmsBundleTemplate::ownScript() const
{
    std::ostringstream out;
    const auto line = [&out](const char* command, const auto& value) {
        out << "ObjectTemplate." << command << ' ' << value << '\n';
    };
    const auto input = [&line](const char* command, int value, int fallback) {
        const std::string name = inputChannelName(value);
        // A value without a constant name is left out, so the lines read back.
        if (value != fallback && !name.empty())
            line(command, name);
    };
    if (m_numOfMag != 3)
        line("numOfMag", m_numOfMag);
    input("inputFire", m_inputFire, io::PIFire);
    input("inputReload", m_inputReload, io::PIAction);
    if (m_reloadTime != 1.0f)
        line("reloadTime", m_reloadTime);
    if (m_roundOfFire != 10.0f)
        line("roundOfFire", m_roundOfFire);
    if (m_fireAllAtOnce)
        line("fireAllAtOnce", 1);
    return out.str();
}

} // namespace kelv::vh::gameobjects
