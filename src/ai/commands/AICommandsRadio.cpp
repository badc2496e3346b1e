// Commands of the landing zones, the radio and the code words.
#include <optional>

#include "ai/commands/AICodecs.h"
#include "ai/commands/AICommandGroups.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AILandingZoneManager.h"
#include "ai/framework/AIRadio.h"
#include "ai/strategy/AILandingZone.h"

namespace kelv::vh::ai {

namespace {

using sarn::cmd::Dynamic;
using sarn::cmd::Target;

AIConsole* singlePlayerConsole() { return AIConsole::getSinglePlayerInstance(); }
AILandingZoneManager* theLandingZones() { return AILandingZoneManager::m_instance; }
AILandingZone* theActiveZone()
{
    // The manager is tested first, as asking a null one for its zone would be undefined behaviour.
    // The zone is looked up per call, so the corner and direction commands follow whichever zone
    // is active at that moment.
    return AILandingZoneManager::m_instance ? AILandingZoneManager::m_instance->getActiveZone() : nullptr;
}
AIRadio* theRadio() { return AIRadio::m_instance; }

const Target<AIConsole> cheatConsole{"AIConsole::getSinglePlayerInstance", &singlePlayerConsole};
const Target<AILandingZoneManager> landingZones{"AILandingZoneManager", &theLandingZones};
const Target<AILandingZone> activeZone{"AILandingZoneManager::getActiveZone", &theActiveZone};
const Target<AIRadio> radio{"AIRadio", &theRadio};

} // namespace

// The first rows act on the manager; the three properties name no zone and act on the active one,
// so a script has to have the right zone active before it sets a corner or the beach direction.
std::vector<sarn::cmd::CommandRow> landingZoneRows()
{
    using namespace sarn::cmd;
    return {
        group("AILandingZone", sarn::fullAccess),
        custom<"std::string", "std::string">("activeZone", Dynamic, landingZones, 0,
                                             [](AILandingZoneManager& m, int count, const std::string& name) {
                                                 // With no argument, count is 0 and the current zone
                                                 // is asked for; with one, the name goes to the other
                                                 // overload. When count is 0, name holds nothing the
                                                 // caller gave.
                                                 return std::optional<std::string>(count == 0 ? m.activeZone()
                                                                                             : m.activeZone(name));
                                             }),
        method<"void", "std::string", "sarn::Pos2", "sarn::Pos2", "LandingZoneDirection">(
            "createLandingZone", Dynamic, landingZones, &AILandingZoneManager::createLandingZone),
        method<"std::string">("listZones", Dynamic, landingZones, &AILandingZoneManager::listZones),
        property<"Pos2">("minCorner", Dynamic, activeZone,
                         accessors(&AILandingZone::getMinCorner, &AILandingZone::setMinCorner)),
        property<"Pos2">("maxCorner", Dynamic, activeZone,
                         accessors(&AILandingZone::getMaxCorner, &AILandingZone::setMaxCorner)),
        property<"LandingZoneDirection">(
            "beachDirection", Dynamic, activeZone,
            accessors(&AILandingZone::getBeachDirection, &AILandingZone::setBeachDirection)),
    };
}

std::vector<sarn::cmd::CommandRow> radioRows()
{
    using namespace sarn::cmd;
    return {
        group("AIRadio", sarn::fullAccess),
        custom<"void", "RadioMessage", "float", "float">(
            "subscribeToMessage", Dynamic, radio, 1,
            [](AIRadio& r, int count, menu::RadioMessage message, float time, float gain) {
                // At least one argument is required, so count is 1, 2 or 3. Values left out are
                // not passed on, which leaves them to AIRadio: a message with time 5 makes count 2
                // and calls subscribeToMessage(message, 5).
                if (count == 1)
                    r.subscribeToMessage(message);
                else if (count == 2)
                    r.subscribeToMessage(message, time);
                else
                    r.subscribeToMessage(message, time, gain);
            }),
    };
}

std::vector<sarn::cmd::CommandRow> cheatRows()
{
    using namespace sarn::cmd;
    // This is the one group here opened with endUserAccess, so a row added to it gets that wider
    // access as well.
    return {
        group("aiCheats", sarn::endUserAccess),
        method<"std::string", "std::string">("code", Dynamic, cheatConsole, &AIConsole::code),
    };
}

} // namespace kelv::vh::ai
