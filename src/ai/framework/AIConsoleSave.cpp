// The AI console's saving of the level's strategic set-up: the vehicle
// groups, the categories and every strategic area with its landing zones,
// neighbours, flags, order positions and side, as the console commands that
// build them, so that running the file rebuilds the set-up.
#include <cmath>
#include <sstream>

#include "ai/core/AIStreamOperators.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAISettings.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/IGameLink.h"
#include "ai/strategy/AILandingZone.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "io/InstallationPath.h"

namespace kelv::vh::ai {

namespace {

using Areas = std::map<std::string, std::unique_ptr<AIStrategicArea>>;

void writeGroupSections(const core::IAISettings& settings, const AIStrategicObjectManager& areas, std::ostream& out)
{
    const int groups = settings.getNumberOfVehicleGroups();
    if (groups < 1)
        return;
    out << "rem *** Create vehicle groups ***\n\n";
    // The groups are created before the vehicle lines that follow, because those refer to them by
    // name.
    for (int g = 0; g < groups; ++g)
        out << "aiSettings.createVehicleGroup " << settings.getVehicleGroupName(g) << "\n";
    out << "\n";
    out << "rem * add vehicles to the groups *\n\n";
    for (int t = 0; t < settings.getNVehiclesTypes(); ++t)
        // A type put in no group is in group 0.
        out << "aiSettings.addVehicleToVehicleGroup " << t << " "
            << settings.getVehicleGroupName(std::max(settings.getVehicleGroup(t), 0)) << "\n";
    out << "\n\n";
    out << "rem *** Create categories ***\n\n";
    // Categories come out ahead of the areas, since an area's create line can end with a category
    // name.
    for (int c = 0; c < areas.getNumberOfCategories(); ++c)
        out << "aiStrategicArea.createNewCategory " << areas.getCategoryName(c) << "\n";
    out << "\n";
}

void writeAreaLines(const AIStrategicArea& area, const core::IAISettings* settings, const IAIPathfinding* pathfinding,
                    std::ostream& out)
{
    const int groups = settings ? settings->getNumberOfVehicleGroups() : 0;
    const int types = settings ? settings->getNVehiclesTypes() : 0;
    // The lines after this one do not name their area; they apply to the active one. This line
    // must therefore come first, and the lines of two areas must not be mixed.
    out << "aiStrategicArea.setActive " << area.getName() << "\n";
    // Each bit stands for one group: a mask of 5 has bits 0 and 2 set and writes groups 0 and 2. A
    // mask with all bits set writes no group line.
    const auto allowed = static_cast<unsigned>(area.getAllowedVehicleGroups());
    if (allowed != ~0u)
        for (int g = 0; g < groups && g < 32; ++g)
            if ((allowed >> g) & 1u)
                out << "AIStrategicArea.addAllowedVehicleGroup " << settings->getVehicleGroupName(g) << "\n";
    const auto expelled = static_cast<unsigned>(area.getExpelledVehicleTypes());
    if (expelled != 0)
        for (int t = 0; t < types && t < 32; ++t)
            if ((expelled >> t) & 1u)
                out << "AIStrategicArea.addExpelledUnit " << settings->getVehicle(t) << "\n";
    for (int t = 0; t < types; ++t)
        if (area.isLandingZoneUser(t))
            out << "AIStrategicArea.addLandingZoneUnit " << settings->getVehicle(t) << "\n";
    for (const AILandingZone* zone : area.getLandingZones())
        if (zone)
            out << "AIStrategicArea.attachLandingZone " << zone->getName() << "\n";
    // With no settings, or settings without vehicle types, the loop above wrote no user of the
    // landing zones. An area that has zones then gets this fixed name.
    if (!area.getLandingZones().empty() && types <= 0)
        out << "AIStrategicArea.addLandingZoneUnit LandingCraft\n";
    for (const AIStrategicObject* neighbour : area.getNeighbours())
        out << "AIStrategicArea.addNeighbour " << neighbour->getName() << "\n";
    const auto flags = static_cast<unsigned>(area.getObjectTypeFlags());
    // The bit number is itself the object type, so flags of 6 write types 1 and 2. Bit 0 and the
    // bits above 20 are not written.
    for (int n = 1; n <= 20; ++n)
        if ((flags >> n) & 1u)
            out << "aiStrategicArea.addObjectTypeFlag " << static_cast<StrategicObjectType>(n) << "\n";
    if (pathfinding)
        for (int j = 0; j < pathfinding->getNSearchMaps() && j < pathfinding->getNVehicles(); ++j)
            if (pathfinding->isVehicleUsed(j))
                out << "AIStrategicArea.setOrderPosition " << pathfinding->getVehicleName(j) << " "
                    << area.getOrderPos(j, 1) << "\n";
    out << "aiStrategicArea.setSide " << area.getSide() << "\n";
    // The radius is written only when it differs from the extent by more than 0.25: with an extent
    // of 50, a radius of 50.2 writes nothing and 51 writes a line.
    if (std::fabs(area.getVehicleSearchRadius() - area.getExtent()) > 0.25f)
        out << "aiStrategicArea.vehicleSearchRadius " << area.getVehicleSearchRadius() << "\n";
    if (!area.isTakeable(1))
        out << "aiStrategicArea.setTakeable 1 0\n";
    if (!area.isTakeable(2))
        out << "aiStrategicArea.setTakeable 2 0\n";
    out << "\n";
}

} // namespace

// One walk over the areas fills three streams, which are joined behind the groups at the end. All
// areas and zones are thus created before any detail line names them: if A and B are neighbours,
// A's neighbour line needs B to exist already. The strategic object manager must exist when this
// is called; settings and pathfinding may be null, and the lines that depend on them are then left
// out or replaced.
std::string AIConsole::makeStrategicAreasScript() const
{
    const core::IAISettings* settings = core::IAISettings::instance;
    const IAIPathfinding* pathfinding = IAIPathfinding::instance;
    const AIStrategicObjectManager& manager = *AIStrategicObjectManager::getInstance();
    const Areas& areas = manager.getStrategicAreas();
    std::ostringstream groups, creation, zones, details;
    if (settings)
        writeGroupSections(*settings, manager, groups);
    creation << "rem *** Create strategic areas ***\n";
    for (const auto& [name, area] : areas) {
        creation << "aiStrategicArea.create " << name << " " << area->getTopLeftCorner() << " " << area->getPosition(1)
                 << " " << area->getBasicTemperature();
        const int category = area->getCategory();
        // The category is an optional last word of the create line, written only when its number
        // is in range.
        if (manager.getNumberOfCategories() >= 1 && category >= 0 && category < manager.getNumberOfCategories())
            creation << " " << manager.getCategoryName(category);
        creation << "\n\n";
        for (const AILandingZone* zone : area->getLandingZones())
            if (zone)
                zones << "AILandingZone.createLandingZone " << zone->getName() << " " << zone->getMinCorner() << " "
                      << zone->getMaxCorner() << " " << zone->getBeachDirection() << "\n\n";
        writeAreaLines(*area, settings, pathfinding, details);
    }
    return groups.str() + creation.str() + zones.str() + details.str();
}

bool AIConsole::saveAll()
{
    // Below the mod's folder at the level's path, where the level's scripts
    // find it before the level archive's copy; written beside and renamed
    // over the old one, so a failed write keeps it.
    const std::string level = m_services.game ? m_services.game->getGameLevelPath() : std::string();
    // The level path is joined as it stands, so it has to bring its own closing separator. Without
    // a game link it is empty and the file name is relative.
    return sarn::io::writeScriptFile(level + "AI/StrategicAreas.con", "AIStrategicArea.saveAll",
                                     makeStrategicAreasScript());
}

} // namespace kelv::vh::ai
