/*
 * Answers interface and class lookups for the template of vehicle positions, builds the positions
 * and writes the settings back out as script lines. A lookup tries this class first and then
 * passes to the bundle template. Writing runs in the same layers: makeScript lets the bundle write
 * its part and then appends the text that ownScript builds in memory. Settings at their default
 * are mostly left out.
 */
#include "gameobjects/PlayerControlObjectTemplate.h"

#include <sstream>

#include "gameobjects/PlayerControlObject.h"
#include "world/ScriptNames.h"

namespace kelv::vh::gameobjects {

sarn::IBase* PlayerControlObjectTemplate::queryInterface(u32 iid)
{
    if (iid == sarn::world::IID_IPlayerControlObjectTemplate)
        return static_cast<sarn::world::IPlayerControlObjectTemplate*>(this);
    return BundleTemplate::queryInterface(iid);
}

const sarn::world::IObjectTemplate* PlayerControlObjectTemplate::queryImplementation(u32 classId) const
{
    // The own id is tried first; another id goes up to the bundle template.
    return classId == sarn::world::CID_PlayerControlObjectTemplate ? this : BundleTemplate::queryImplementation(classId);
}

sarn::world::IObject* PlayerControlObjectTemplate::constructObject()
{
    // The position keeps a pointer to this template and reads its settings through it, so the
    // template must outlive it.
    return new PlayerControlObject(this);
}

void PlayerControlObjectTemplate::submarineData(float usage, float fill, float damage, float periscopeMin,
                                                float periscopeMax, float maxDepth, float maxDepthDamage)
{
    // The values fill the struct by position. All seven are floats, so the compiler would not
    // notice a changed order here or in SubmarineData.
    m_submarine = {usage, fill, damage, periscopeMin, periscopeMax, maxDepth, maxDepthDamage};
}

bool PlayerControlObjectTemplate::makeScript(sarn::io::IStream* stream)
{
    // When the bundle's part fails, nothing of this template is written after it.
    if (!BundleTemplate::makeScript(stream))
        return false;
    return sarn::world::writeAll(stream, ownScript());
}

std::string PlayerControlObjectTemplate::ownScript() const
{
    std::ostringstream out;
    const auto line = [&out](const char* command, const auto& value) {
        out << "ObjectTemplate." << command << ' ' << value << '\n';
    };
    // A value without a name would not read back: no line.
    const auto named = [&line](const char* command, const auto& value) {
        // The value is first streamed into a string, because only the result shows whether it has
        // a name.
        std::ostringstream name;
        name << value;
        if (!name.str().empty())
            line(command, name.str());
    };
    if (m_pcoId != -1)
        line("setPcoId", m_pcoId);
    // One line per id in list order, so that adding them again one by one rebuilds the same list.
    for (int id : m_pcoPosIds)
        line("addPcoPosId", id);
    if (m_artPos)
        line("artPos", 1);
    if (m_subPos)
        line("subPos", 1);
    if (m_sonarPos)
        line("sonarPos", 1);
    out << "ObjectTemplate.setSoldierExitLocation " << m_exitOffset << ' ' << m_exitRotation << '\n';
    line("GUIIndex", m_guiIndex);
    named("setVehicleCategory", m_vehicleCategory);
    named("setVehicleType", m_vehicleType);
    // Tests for the unset mark -1, not for a submarine: a depth of 0 is written too, although the
    // upkeep needs more than 0.
    if (m_submarine.maxDepth != -1.0f) {
        const SubmarineData& s = m_submarine;
        std::ostringstream values;
        values << s.oxygenUsagerate << ' ' << s.oxygenFillrate << ' ' << s.oxygenDamageRate << ' '
               << s.periscopeMinDepth << ' ' << s.periscopeMaxDepth << ' ' << s.maxDepth << ' '
               << s.maxDepthDamageRate;
        out << "rem *** " << values.str() << '\n';
        line("submarineData", values.str());
    }
    // Written as 0 as well, unlike the flags above, which appear only when set.
    line("disableSpawnPointsOnEnter", m_disableSpawnPointsOnEnter ? 1 : 0);
    if (m_destroyOnExit)
        line("DestroyOnExit", 1);
    if (m_cameraDelayTime > 0.0f)
        line("cameraDelayTime", m_cameraDelayTime);
    // A negative distance is written too, while a delay time has to be above 0.
    if (m_cameraDelayDistance != 0.0f)
        line("cameraDelayDistance", m_cameraDelayDistance);
    if (m_vehicleCameraShake != CstNoShake)
        named("vehicleCameraShake", m_vehicleCameraShake);
    if (m_vehicleFov != 0.0f)
        line("vehicleFov", m_vehicleFov);
    if (m_forwardMod > 0.0f)
        line("forwardMod", m_forwardMod);
    return out.str();
}

} // namespace kelv::vh::gameobjects
