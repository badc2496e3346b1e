/*
 * Keeps the strategic AI's record of a place: its status for each side, the bots tied to it, the
 * vehicles it admits and its neighbours, and for an area also its geometry, order positions and
 * landing zones. Sides are 1 and 2 and index two-element arrays as side - 1, so methods check the
 * side before indexing. Status exists twice, live and initial, and resetStatus copies the initial
 * one back over the live one. Settings, world, bot manager and landing zones are reached through
 * global instances that may be null and are tested before use.
 */
#include "ai/strategy/AIStrategicArea.h"

#include <algorithm>
#include <cmath>

#include "ai/core/Bot.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIMain.h"
#include "ai/core/IAISettings.h"
#include "ai/core/PlaneTools.h"
#include "ai/core/IBotManager.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "base/Random.h"
#include "ai/strategy/AILandingZone.h"
#include "ai/strategy/ILandingZones.h"
#include "ai/strategy/ISAI.h"

namespace kelv::vh::ai {

void AIStrategicObject::addAllowedVehicleGroup(int group)
{
    if (group < 0 || group > 31)
        return;
    // A mask of -1 has every bit set, so the first group named must start from 0 to have an
    // effect: group 3 turns -1 into 8, and group 0 then makes it 9.
    if (m_allowedGroups == -1)
        m_allowedGroups = 0;
    m_allowedGroups = static_cast<int>(static_cast<unsigned>(m_allowedGroups) | (1u << group));
}

AIStrategicObject::BotSet& AIStrategicObject::setOf(Units& units, int side)
{
    // One empty set serves all invalid sides and is cleared on each call, so whatever a caller put
    // into it is gone by the next one.
    static BotSet none;
    none.clear();
    return isSide(side) ? units[side - 1] : none;
}

bool AIStrategicObject::eraseAt(Units& units, BotSet::iterator& it, int side)
{
    if (!isSide(side) || it == units[side - 1].end())
        return false;
    // The iterator moves on to the next element, so a loop that erases must not advance it again.
    // It has to come from this side's set; on false it is unchanged.
    it = units[side - 1].erase(it);
    return true;
}

int AIStrategicObject::clear(Units& units, int side)
{
    if (!isSide(side))
        return 0;
    const int held = static_cast<int>(units[side - 1].size());
    units[side - 1].clear();
    return held;
}

AIStrategicObject::BotSet::iterator AIStrategicObject::removeAsPresentUnit(int bot, int side)
{
    BotSet& present = getPresentUnits(side);
    const auto it = present.find(bot);
    // The end iterator also comes back after erasing the last element, so it does not tell whether
    // the bot was present.
    return it == present.end() ? present.end() : present.erase(it);
}

void AIStrategicObject::releaseAssignedResources(int side)
{
    core::IAIMain* main = core::IAIMain::instance;
    if (ISAI* sai = main ? main->getSAI(side) : nullptr)
        sai->releaseUnitsFromObject(m_id, side);
}

// Only answers whether the entry is a bot whose current equipment resolves to a unit; the iterator
// is neither moved nor erased here.
bool AIStrategicObject::bookBot(bool attackers, int side, BotSet::iterator& it)
{
    BotSet& bots = getAvailableBots(attackers, side);
    core::IBotManager* manager = core::IBotManager::instance;
    // The end test has to precede the dereference, and the sign test the cast below, which would
    // turn -1 into a huge id.
    if (!isSide(side) || it == bots.end() || *it < 0 || manager == nullptr)
        return false;
    Bot* bot = manager->getBotFromId(static_cast<unsigned>(*it));
    Information* equipment = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    return equipment && equipment->isOfType(ITUnit);
}

float AIStrategicObject::getAssignedPartOfWantedStrength(int side) const
{
    // Nothing wanted counts as fully served, which also avoids dividing by zero. The ratio is not
    // capped: 60 assigned of 40 wanted gives 1.5.
    const SideState* s = sideState(side);
    if (!s || s->wantedStrength == 0)
        return 1.0f;
    return static_cast<float>(static_cast<double>(s->assignedStrength) / s->wantedStrength);
}

sarn::Vec2& AIStrategicObject::randomizePos(int side, float spread, sarn::Vec2& out) const
{
    const sarn::Pos2 at = getPosition(side);
    const float x = getXExtent(side);
    out.x = x * sarn::Rand.getUniform() * spread - x * 0.5f + at.x;
    const float y = getYExtent(side);
    out.y = y * sarn::Rand.getUniform() * spread - y * 0.5f + at.y;
    return out;
}

bool AIStrategicObject::isAllowedUnit(int vehicleType) const
{
    const core::IAISettings* settings = core::IAISettings::instance;
    return vehicleType >= 0 && settings && isAllowedVehicleGroup(settings->getVehicleGroup(vehicleType));
}

void AIStrategicObject::addAllowedVehicleGroup(const std::string& name)
{
    if (const core::IAISettings* settings = core::IAISettings::instance)
        addAllowedVehicleGroup(settings->getVehicleGroup(name));
}

void AIStrategicObject::addAllowedUnit(int vehicleType)
{
    if (vehicleType < 0 || core::IAISettings::instance == nullptr)
        return;
    addAllowedVehicleGroup(core::IAISettings::instance->getVehicleGroup(vehicleType));
}

void AIStrategicObject::addExpelledUnit(int vehicleType)
{
    // Types 32 apart share a bit: 5 and 37 both set bit 5.
    if (vehicleType >= 0)
        m_expelled = static_cast<int>(static_cast<unsigned>(m_expelled) | (1u << (vehicleType % 32)));
}

void AIStrategicObject::setSide(int side)
{
    if (isSide(side)) {
        const int other = 3 - side;
        m_status[side - 1] = m_initialStatus[side - 1] = StatusMapEnums::Owned;
        m_status[other - 1] = m_initialStatus[other - 1] = StatusMapEnums::Hostile;
    } else {
        // Only the initial status turns neutral here; the live one keeps its value until
        // resetStatus or a setter changes it.
        m_initialStatus[0] = m_initialStatus[1] = StatusMapEnums::Neutral;
    }
}

int AIStrategicObject::getSide() const
{
    // Reads the initial status, so a change made through setLiveStatus does not alter the answer.
    if (m_initialStatus[0] == StatusMapEnums::Owned)
        return 1;
    if (m_initialStatus[1] == StatusMapEnums::Owned)
        return 2;
    return 0;
}

AIStrategicObject::Status AIStrategicObject::getStatus(int side) const
{
    return isSide(side) ? m_status[side - 1] : StatusMapEnums::Unknown;
}

void AIStrategicObject::setStatus(int side, Status status)
{
    // Writing both values also moves the state that resetStatus returns to; setLiveStatus leaves
    // that state alone.
    if (isSide(side))
        m_status[side - 1] = m_initialStatus[side - 1] = status;
}

void AIStrategicObject::setLiveStatus(int side, Status status)
{
    if (isSide(side))
        m_status[side - 1] = status;
}

bool AIStrategicObject::isTakeable(int side) const { return isSide(side) && m_takeable[side - 1]; }

void AIStrategicObject::setTakeable(int side, bool takeable)
{
    if (isSide(side))
        m_takeable[side - 1] = takeable;
}

void AIStrategicObject::resetStatus()
{
    m_status[0] = m_initialStatus[0];
    m_status[1] = m_initialStatus[1];
}

void AIStrategicObject::removeAllNeighbours()
{
    // Empties this object's own lists; entries that other objects hold for it stay.
    m_neighbours.clear();
    m_neighbouringObjects.clear();
}

void AIStrategicObject::addNeighbour(AIStrategicObject* neighbour)
{
    if (neighbour == nullptr)
        return;
    // The link is one-way: the neighbour records this object in its separate list of objects
    // pointing at it, not among its own neighbours. Adding the same one twice gives two entries.
    m_neighbours.push_back(neighbour);
    neighbour->m_neighbouringObjects.push_back(this);
}

// The extent is the distance from centre to corner: position (10, 10) with corner (7, 6) gives 5.
// The search radius copies it, so m_extent must be declared before m_vehicleSearchRadius. A
// negative searchMaps is raised to 0 before the cast, which would otherwise ask for an enormous
// vector.
AIStrategicArea::AIStrategicArea(std::string name, const sarn::Pos2& topLeftCorner, const sarn::Pos2& position,
                                 float basicTemperature, int searchMaps)
    : AIStrategicObject(std::move(name)), m_topLeft(topLeftCorner), m_position{position, position},
      m_basicTemperature(basicTemperature), m_temperature{basicTemperature, basicTemperature},
      m_extent(std::hypot(position.x - topLeftCorner.x, position.y - topLeftCorner.y)),
      m_vehicleSearchRadius(m_extent), m_orderPositions(static_cast<std::size_t>(std::max(searchMaps, 0)), position)
{
}

bool AIStrategicArea::setTopLeftCorner(const sarn::Pos2& corner)
{
    m_topLeft = corner;
    return true;
}

bool AIStrategicArea::setPosition(const sarn::Pos2& position)
{
    // Extent, search radius and order positions are not recomputed from the new position.
    m_position[0] = m_position[1] = position;
    return true;
}

int AIStrategicArea::addObjectTypeFlag(StrategicObjectType type)
{
    return setTypeFlags(
        static_cast<int>(static_cast<unsigned>(getObjectTypeFlags()) | (1u << static_cast<unsigned>(type))));
}

int AIStrategicArea::setTypeFlags(int flags)
{
    setObjectTypeFlags(flags);
    // The lookup uses the corner and position as they are now, so set those first. It runs again
    // whenever flags are set with this bit present, even if another flag was the one added.
    if (static_cast<unsigned>(flags) & (1u << ControlPoint))
        findControlPoint();
    return flags;
}

void AIStrategicArea::findControlPoint()
{
    IAIEnvironment* world = IAIEnvironment::instance;
    m_controlPoint = world ? world->findControlPoint(m_topLeft, m_position[0]) : -1;
}

void AIStrategicArea::removeAllNeighbours()
{
    AIStrategicObject::removeAllNeighbours();
    // Landing zones go together with the neighbours, so attach them after this call.
    m_landingZones.clear();
}

sarn::Pos2 AIStrategicArea::getOrderPos(int index, int side) const
{
    if (index >= 0 && static_cast<std::size_t>(index) < m_orderPositions.size())
        return m_orderPositions[static_cast<std::size_t>(index)];
    // An index without a slot falls back to the side's position, whereas setOrderPos refuses it.
    return getPosition(side);
}

bool AIStrategicArea::setOrderPos(int index, const sarn::Pos2& position)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_orderPositions.size())
        return false;
    m_orderPositions[static_cast<std::size_t>(index)] = position;
    return true;
}

bool AIStrategicArea::isLandingZoneUser(int vehicleType) const
{
    // The shift and mask bind tighter than &&, so a negative type never reaches the shift. Types
    // 32 apart share an answer.
    return vehicleType >= 0 && (static_cast<unsigned>(m_landingZoneUsers) >> (vehicleType % 32)) & 1u;
}

void AIStrategicArea::addToLandingZoneUsers(int vehicleType)
{
    if (vehicleType >= 0)
        m_landingZoneUsers = static_cast<int>(static_cast<unsigned>(m_landingZoneUsers) | (1u << (vehicleType % 32)));
}

AILandingZone* AIStrategicArea::getClosestLandingZone(const sarn::Pos2& p) const
{
    AILandingZone* closest = nullptr;
    // Distances are squared, so a zone more than about 31,600 units away is not found. On a tie
    // the zone attached first wins.
    float best = 1.0e9f;
    for (AILandingZone* zone : m_landingZones)
        if (zone) {
            if (const float d = zone->getDistanceSqr(p); d < best) {
                best = d;
                closest = zone;
            }
        }
    return closest;
}

std::string AIStrategicArea::attachLandingZone(const std::string& name)
{
    AILandingZone* zone = ILandingZones::instance ? ILandingZones::instance->getAILandingZone(name) : nullptr;
    // The message and a zone's name come back through the same string; on failure the list is
    // unchanged.
    if (zone == nullptr)
        return "No zone by that name found";
    m_landingZones.push_back(zone);
    return zone->getName();
}

std::string AIStrategicArea::listLandingZones() const
{
    std::string text;
    for (const AILandingZone* zone : m_landingZones)
        if (zone)
            text += zone->getName() + "\n";
    return text;
}

} // namespace kelv::vh::ai

namespace kelv::vh::ai {

bool AIStrategicArea::isInside(const sarn::Pos3& p) const
{
    // Side 1's position serves as the centre for either side, and height plays no part.
    const sarn::Pos2 centre = getPosition(1);
    return sarn::insideCentreBox(sarn::Vec2(p.x, p.z), sarn::Vec2(m_topLeft.x, m_topLeft.y), sarn::Vec2(centre.x, centre.y));
}

float AIStrategicArea::gravity(float distance, int) const
{
    // The cut at 1 keeps the pull finite at the centre and joins the curve without a jump: extent
    // 50 gives 50 at distance 0.5 and 2 at distance 5.
    return distance <= 1.0f ? m_extent : m_extent / (distance * distance);
}

float AIStrategicArea::gravity(const sarn::Vec2& p, int side)
{
    const sarn::Pos2 at = getPosition(side);
    return gravity(std::hypot(p.x - at.x, p.y - at.y), side);
}

} // namespace kelv::vh::ai
