/*
 * Creates and owns the landing zones and keeps one of them active for the script commands. m_zones
 * holds the objects, and a zone's id is its place in that list; m_byName and m_active only point
 * into it. Creating a zone makes it active, and choosing one by index or name replaces the active
 * zone even when nothing is found.
 */
#include "ai/framework/AILandingZoneManager.h"

#include <sstream>

#include "ai/core/ScriptNames.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

// The manager made last becomes the instance, and the destructor clears the pointer only if it
// still refers to this one.
AILandingZoneManager::AILandingZoneManager() { m_instance = this; }

AILandingZoneManager::~AILandingZoneManager()
{
    if (m_instance == this)
        m_instance = nullptr;
}

AILandingZone* AILandingZoneManager::createLandingZone(const std::string& name, const sarn::Pos2& corner1,
                                                       const sarn::Pos2& corner2, LandingZoneDirection direction)
{
    // A refused name leaves the list and the active zone as they were.
    if (!isScriptWord(name)) {
        sarn::Debug(sarn::c_DTWarning) << "AILandingZone.createLandingZone: the name '" << name
                                       << "' holds a blank, a quote, a ';' or a control character";
        return nullptr;
    }
    const int id = static_cast<int>(m_zones.size());
    m_zones.push_back(std::make_unique<AILandingZone>(name, id, corner1, corner2, direction));
    m_active = m_zones.back().get();
    // With a name used twice, emplace keeps the first entry: lookup by name finds the older zone,
    // while the newer one is active and reachable by index.
    m_byName.emplace(name, m_active);
    return m_active;
}

std::string AILandingZoneManager::activeZone() const { return m_active ? m_active->getName() : m_noZone; }

std::string AILandingZoneManager::activeZone(int index)
{
    m_active = getAILandingZone(index);
    return activeZone();
}

std::string AILandingZoneManager::activeZone(const std::string& name)
{
    // An unknown name leaves no zone active, and the reply is then the m_noZone text.
    m_active = getAILandingZone(name);
    return activeZone();
}

AILandingZone* AILandingZoneManager::getAILandingZone(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_zones.size() ? m_zones[static_cast<std::size_t>(index)].get()
                                                                          : nullptr;
}

AILandingZone* AILandingZoneManager::getAILandingZone(const std::string& name)
{
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

bool AILandingZoneManager::isInsideLandingZone(const sarn::Pos3& p) const
{
    AILandingZone* zone = nullptr;
    return isInsideLandingZone(p, zone);
}

bool AILandingZoneManager::isInsideLandingZone(const sarn::Pos3& p, AILandingZone*& zone) const
{
    // Where zones overlap, the one created first is reported.
    for (const auto& z : m_zones)
        if (z->isInZone(p)) {
            zone = z.get();
            return true;
        }
    zone = nullptr;
    return false;
}

std::string AILandingZoneManager::listZones() const
{
    std::ostringstream out;
    for (const auto& z : m_zones)
        out << z->getName() << " " << z->getMinCorner() << " " << z->getMaxCorner() << " "
            << static_cast<int>(z->getBeachDirection()) << std::endl;
    return out.str();
}

bool AILandingZoneManager::reset()
{
    // The plain pointers are dropped before m_zones destroys the objects they refer to.
    m_active = nullptr;
    m_byName.clear();
    m_zones.clear();
    m_noZone = "No valid zone is active";
    return true;
}

} // namespace kelv::vh::ai
