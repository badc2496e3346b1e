// Commands of the landing zones, the radio and the code words.
#include <optional>

#include "ai/commands/AICodecs.h"
#include "ai/commands/AICommandGroups.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AILandingZoneManager.h"

namespace kelv::vh::ai {

namespace {

using sarn::cmd::Dynamic;
using sarn::cmd::Target;

AIConsole* singlePlayerConsole() { return AIConsole::getSinglePlayerInstance(); }
AILandingZoneManager* theLandingZones() { return AILandingZoneManager::m_instance; }

const Target<AIConsole> cheatConsole{"AIConsole::getSinglePlayerInstance", &singlePlayerConsole};
const Target<AILandingZoneManager> landingZones{"AILandingZoneManager", &theLandingZones};

} // namespace

std::vector<sarn::cmd::CommandRow> landingZoneRows()
{
    using namespace sarn::cmd;
    return {
        group("AILandingZone", sarn::fullAccess),
        custom<"std::string", "std::string">("activeZone", Dynamic, landingZones, 0,
                                             [](AILandingZoneManager& m, int count, const std::string& name) {
                                                 return std::optional<std::string>(count == 0 ? m.activeZone()
                                                                                             : m.activeZone(name));
                                             }),
        method<"void", "std::string", "sarn::Pos2", "sarn::Pos2", "LandingZoneDirection">(
            "createLandingZone", Dynamic, landingZones, &AILandingZoneManager::createLandingZone),
        method<"std::string">("listZones", Dynamic, landingZones, &AILandingZoneManager::listZones),
    };
}

std::vector<sarn::cmd::CommandRow> cheatRows()
{
    using namespace sarn::cmd;
    return {
        group("aiCheats", sarn::endUserAccess),
        method<"std::string", "std::string">("code", Dynamic, cheatConsole, &AIConsole::code),
    };
}

} // namespace kelv::vh::ai
