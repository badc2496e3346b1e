/*
 * Creates seats from a template and writes the template's flags and animation names as script
 * lines. makeScript stops if the bundle template's part fails, and otherwise sends the text that
 * ownScript builds. SeatObject::enter takes its pose from here, using getSoldierSeatFlags and not
 * the raw flags.
 */
#include "gameobjects/SeatObjectTemplate.h"

#include <sstream>

#include "gameobjects/SeatObject.h"
#include "world/ScriptNames.h"

namespace kelv::vh::gameobjects {

namespace {

// Bit 8, SeatIsOutside, is left out: by itself it does not choose a way to show the soldier.
constexpr int c_displayBits = 1 | 2 | 4 | 16;

// Bits 1 to 32 in order; 32 has no constant and writes an empty value.
constexpr const char* c_bitNames[] = {"c_SeatShowHalfBodySoldier", "c_SeatShowFullBodySoldier",
                                      "c_SeatShowHeadOfSoldier",   "c_SeatIsOutside",
                                      "c_SeatShowStandingSoldier", nullptr};

} // namespace

sarn::IBase* SeatObjectTemplate::queryInterface(u32 iid)
{
    if (iid == IID_ISeatLookLimits)
        return static_cast<ISeatLookLimits*>(this);
    return BundleTemplate::queryInterface(iid);
}

const sarn::world::IObjectTemplate* SeatObjectTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_SeatObjectTemplate ? this : BundleTemplate::queryImplementation(classId);
}

sarn::world::IObject* SeatObjectTemplate::constructObject()
{
    return new SeatObject(this);
}

int SeatObjectTemplate::getSoldierSeatFlags() const
{
    // Flags of 8 give 0, while 9 passes whole as 9, with the outside bit kept.
    return (m_seatFlags & c_displayBits) != 0 ? m_seatFlags : 0;
}

bool SeatObjectTemplate::makeScript(sarn::io::IStream* stream)
{
    if (!BundleTemplate::makeScript(stream))
        return false;
    return sarn::world::writeAll(stream, ownScript());
}

std::string SeatObjectTemplate::ownScript() const
{
    std::ostringstream out;
    // Each named bit gets its own line, which suits setSeatFlags because it adds bits: flags of 9
    // write c_SeatShowHalfBodySoldier and c_SeatIsOutside.
    for (std::size_t bit = 0; bit < std::size(c_bitNames); ++bit) {
        // A bit without a name would read back as nothing: no line.
        if ((m_seatFlags & (1 << bit)) != 0 && c_bitNames[bit] != nullptr)
            out << "ObjectTemplate.seatFlags " << c_bitNames[bit] << '\n';
    }
    if (!m_seatAnimationUpperBody.empty())
        out << "ObjectTemplate.seatAnimationUpperBody " << sarn::world::scriptName(m_seatAnimationUpperBody) << '\n';
    if (!m_seatAnimationLowerBody.empty())
        out << "ObjectTemplate.seatAnimationLowerBody " << sarn::world::scriptName(m_seatAnimationLowerBody) << '\n';
    return out.str();
}

} // namespace kelv::vh::gameobjects
