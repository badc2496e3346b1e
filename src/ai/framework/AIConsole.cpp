/*
 * Carries out the console operations that set up the AI: names given as text are looked up, and
 * the results go to the settings modifier, the behaviour manager or the strategic objects. The
 * console owns the interpreter entries, the behaviour-modifier sets, the accepted moral admins and
 * the AI main it starts. A modifier set has to be created before a command can name it, and single
 * factors are read and written in the active set. A name that is not found leaves things
 * unchanged, and the interpreter commands also warn about it.
 */
#include "ai/framework/AIConsole.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "ai/bot/BotMain.h"
#include "ai/bot/BotMoral.h"
#include "ai/bot/IBotFactory.h"
#include "ai/core/IAISettings.h"
#include "ai/framework/AILODManager.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/framework/IGameLink.h"
#include "ai/framework/StrategyManager.h"
#include "ai/interpreter/BAPEntry.h"
#include "ai/interpreter/IBAPEntryMaker.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "ai/strategy/ISAI.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

namespace {

// The level-of-detail manager lives for the rest of the run once made.
std::unique_ptr<AILODManager>& lodManager()
{
    static std::unique_ptr<AILODManager> made;
    return made;
}

// -1 means that there are no settings, which callers keep apart from a count of 0.
int behaviourCount()
{
    return core::IAISettings::instance ? core::IAISettings::instance->getNBehaviours() : -1;
}

// A limit of -1 counts as not set; the commands that give a vehicle its behaviours do nothing
// until it has another value.
bool botLimitSet() { return core::IAISettings::instance && core::IAISettings::instance->getMaxNBots() != -1; }

int vehicleType(const std::string& name)
{
    return core::IAISettings::instance ? core::IAISettings::instance->getVehicle(name) : -1;
}

int behaviourId(const std::string& name)
{
    return BotBehaviourManager::m_instance ? BotBehaviourManager::m_instance->getBehaviourId(name) : -1;
}

// The play mode in which getSinglePlayerInstance answers null.
constexpr int c_cooperative = 4;

} // namespace

// Each row joins the name scripts use, the class name given to the entry maker and the statement
// type of the entry. Several rows may share a type, such as BAPSTMoveTo. interpreterTarget
// searches the same rows to tell a misspelt name from an entry that could not be made.
const std::vector<AIConsole::EntryRow>& AIConsole::entryRows()
{
    static const std::vector<EntryRow> rows = {
        {"TankMoveTo", "EntryTankMoveTo", BAPSTMoveTo},
        {"TankMoveToObject", "EntryTankMoveToObject", BAPSTMoveToObject},
        {"TankMoveToDirection", "EntryTankMoveToDirection", BAPSTMoveToDirection},
        {"TankResetControls", "EntryTankResetControls", BAPSTResetControls},
        {"TankTurnTo", "EntryTankTurnTo", BAPSTTurn},
        {"CarMoveTo", "EntryCarMoveTo", BAPSTMoveTo},
        {"CarMoveToDirection", "EntryCarMoveToDirection", BAPSTMoveToDirection},
        {"CarMoveToObject", "EntryCarMoveToObject", BAPSTMoveToObject},
        {"CarResetControls", "EntryCarResetControls", BAPSTResetControls},
        {"PlaneMoveTo", "EntryPlaneMoveTo", BAPSTMoveTo},
        {"PlaneMoveToDirection", "EntryPlaneMoveToDirection", BAPSTMoveToDirection},
        {"PlaneMoveToObject", "EntryPlaneMoveToObject", BAPSTMoveToObject},
        {"PlaneAimAt", "EntryPlaneAimAt", BAPSTAimAt},
        {"PlaneResetControls", "EntryPlaneResetControls", BAPSTResetControls},
        {"PlaneRoll", "EntryPlaneRoll", BAPSTRoll3d},
        {"BoatMoveTo", "EntryBoatMoveTo", BAPSTMoveTo},
        {"BoatMoveToObject", "EntryBoatMoveToObject", BAPSTMoveToObject},
        {"BoatMoveToDirection", "EntryBoatMoveToDirection", BAPSTMoveToDirection},
        {"BoatResetControls", "EntryBoatResetControls", BAPSTResetControls},
        {"InfanteryMoveTo", "EntryInfanteryMoveTo", BAPSTMoveTo},
        {"InfanteryMoveToObject", "EntryInfanteryMoveToObject", BAPSTMoveToObject},
        {"InfanteryMoveToDirection", "EntryInfanteryMoveToDirection", BAPSTMoveToDirection},
        {"InfanteryResetControls", "EntryInfanteryResetControls", BAPSTResetControls},
        {"Trigger", "EntryTrigger", BAPSTTrigger},
        {"TriggerContinously", "EntryTriggerContinously", BAPSTTriggerContinously},
        {"KeyTurretAimAt", "EntryKeyTurretAimAt", BAPSTAimAt},
        {"MouseTurretAimAt", "EntryMouseTurretAimAt", BAPSTAimAt},
        {"MouseTurretLookAt", "EntryMouseTurretLookAt", BAPSTLookAt},
        {"Sense", "EntrySense", BAPSTSense},
        {"SoldierPose", "EntrySoldierPose", BAPSTSoldierPose},
        {"MoveToLight", "EntryMoveToLight", BAPSTMoveTo},
        {"MoveToLightSoldier", "EntryMoveToLightSoldier", BAPSTMoveTo},
        {"MoveToMedium", "EntryMoveToMedium", BAPSTMoveTo},
        {"MoveToMediumBoat", "EntryMoveToMediumBoat", BAPSTMoveTo},
        {"MoveToMediumSoldier", "EntryMoveToMediumSoldier", BAPSTMoveTo},
        {"MoveToObjectMedium", "EntryMoveToObjectMedium", BAPSTMoveToObject},
        {"MoveToObjectMediumBoat", "EntryMoveToObjectMediumBoat", BAPSTMoveToObject},
        {"MoveToObjectMediumSoldier", "EntryMoveToObjectMediumSoldier", BAPSTMoveToObject},
        {"InfoWrapper", "EntryInfoWrapper", BAPSTInfoWrapper},
    };
    return rows;
}

AIConsole::AIConsole(const AIServices& services) : m_services(services)
{
    // The console made last is the instance; the destructor clears the pointer only if it still
    // means the console that goes.
    m_instance = this;
    // An entry the maker cannot make gets no place in m_entries, so getBAPEntryFromName answers
    // null for it although its name is in the table.
    if (m_services.entries)
        for (const EntryRow& row : entryRows())
            if (BAPEntry* entry = m_services.entries->makeEntry(row.className, row.type))
                m_entries.emplace(row.name, std::unique_ptr<BAPEntry>(entry));
}

AIConsole::~AIConsole()
{
    // The AI main goes first, while the sets, admins and entries still exist. The reset() that
    // follows then finds no main and only drops the modifier sets.
    m_main.reset();
    reset();
    if (m_instance == this)
        m_instance = nullptr;
    // The settings forget them when the AI is killed, before the console goes.
    for (BotMoralAdmin* admin : m_standardAdmins)
        freeAdmin(admin);
    m_entries.clear();
    if (m_services.game)
        m_services.game->setIsAiLevel(false);
}

bool AIConsole::reset()
{
    // This points into m_modifierSets, so it is cleared before the map is emptied; otherwise the
    // next command on the active set would use freed memory.
    m_activeSet = nullptr;
    // The bots' weights are one of these sets: they count 1 again when it goes.
    for (const auto& [name, set] : m_modifierSets)
        if (BotMain::getBasicWeights() == set.factors.get())
            BotMain::setBasicWeights(nullptr);
    m_modifierSets.clear();
    if (m_main)
        m_main->reset();
    return true;
}

AIConsole* AIConsole::getSinglePlayerInstance()
{
    // The instance is handed out only in a level marked as an AI level and outside the
    // c_cooperative play mode, so callers must expect null even while a console exists.
    if (m_instance == nullptr)
        return nullptr;
    IGameLink* game = m_instance->m_services.game;
    if (game == nullptr || !game->getIsAiLevel() || game->getGamePlayMode() == c_cooperative)
        return nullptr;
    return m_instance;
}

// The cast makes this null also when the running main is of another class than AIMain.
AIMain* AIConsole::getActiveAIMain() { return dynamic_cast<AIMain*>(core::IAIMain::instance); }

void AIConsole::init(int level)
{
    // A second call while an AIMain is active does nothing, so its level is ignored and the
    // running main is kept.
    if (getActiveAIMain())
        return;
    m_main = std::make_unique<AIMain>(m_services);
    m_main->init(level);
}

BAPEntry* AIConsole::getBAPEntryFromName(const std::string& name) const
{
    const auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : it->second.get();
}

BotMoralAdmin* AIConsole::getMoralAdminFromName(const std::string& name)
{
    // "default" is the one name known. The caller has to keep the admin or give it to freeAdmin,
    // as setStandardMoralAdmin does.
    if (name != "default" || m_services.bots == nullptr)
        return nullptr;
    // Without settings the count is -1, which is raised to 0 before it is used as a size.
    return m_services.bots->makeDefaultMoralAdmin(std::max(behaviourCount(), 0));
}

void AIConsole::freeAdmin(BotMoralAdmin* admin) const
{
    // The admin goes back to the factory it came from instead of being deleted here.
    if (admin && m_services.bots)
        m_services.bots->freeMoralAdmin(admin);
}

// ---- behaviours and interpreter entries ------------------------------------------------

void AIConsole::setBehaviour(int id, const std::string& name)
{
    if (behaviourCount() != -1 && BotBehaviourManager::m_instance)
        BotBehaviourManager::m_instance->setBehaviourName(id, name);
}

std::string AIConsole::getBehaviour(int id) const
{
    if (behaviourCount() == -1 || BotBehaviourManager::m_instance == nullptr)
        return {};
    return BotBehaviourManager::m_instance->getBehaviourName(id);
}

void AIConsole::setVehicleDefaultBehaviour(const std::string& vehicle, const std::string& behaviour)
{
    // Both names must be known, or the vehicle keeps the default behaviour it had.
    const int type = vehicleType(vehicle), id = behaviourId(behaviour);
    if (botLimitSet() && type != -1 && id != -1 && IAISettingsModifier::instance)
        IAISettingsModifier::instance->setDefaultBehaviour(type, id);
}

void AIConsole::setVehicleBehaviour(const std::string& vehicle, const std::string& behaviour,
                                    const std::string& className, const std::string& generator, int group, int mask,
                                    const std::string& urgeCurve, const std::string& modifierSet)
{
    const int type = vehicleType(vehicle);
    // The weights are required even for the behaviour "NULL", so the modifier set must have been
    // created before this line of a script runs.
    float* weights = getBehaviourModifiers(modifierSet);
    if (!botLimitSet() || type == -1 || weights == nullptr || IAISettingsModifier::instance == nullptr)
        return;
    // Stays null for the name "NULL", so that addBehaviour gets no behaviour object for the
    // vehicle type.
    BotBehaviour* made = nullptr;
    if (behaviour != "NULL") {
        if (BotBehaviourManager::m_instance == nullptr)
            return;
        std::string message;
        made = BotBehaviourManager::m_instance->create(behaviour, className, generator, group, mask, urgeCurve,
                                                       weights, message);
        // A behaviour that could not be made ends the command before the settings are touched;
        // otherwise the null would look like the "NULL" case.
        if (made == nullptr)
            return;
    }
    IAISettingsModifier::instance->addBehaviour(type, behaviourId(behaviour), made);
}

void AIConsole::setBasicBotWeights(const std::string& modifierSet)
{
    // The settings are given the set's own array, not a copy made here. This is why reset()
    // compares addresses to find out whether BotMain still uses a set that is about to go.
    if (float* weights = getBehaviourModifiers(modifierSet); weights && IAISettingsModifier::instance)
        IAISettingsModifier::instance->setBasicBotWeights(weights);
}

void AIConsole::setStandardPersonality(const std::string& modifierSet, int side)
{
    if (float* weights = getBehaviourModifiers(modifierSet); weights && IAISettingsModifier::instance)
        IAISettingsModifier::instance->setStandardPersonality(weights, side);
}

void AIConsole::setStandardMoralAdmin(const std::string& name, int side)
{
    BotMoralAdmin* admin = getMoralAdminFromName(name);
    if (admin == nullptr)
        return;
    // Marked as shared before the settings get it, since one admin then serves as the standard of
    // a whole side.
    admin->setShared(true);
    // An accepted admin is remembered and freed in the destructor, also when a later call sets
    // another for the same side. A refused one is freed at once, as nobody else holds it.
    if (IAISettingsModifier::instance && IAISettingsModifier::instance->setStandardMoralAdmin(admin, side))
        m_standardAdmins.push_back(admin);
    else
        freeAdmin(admin);
}

namespace {

void interpreterWarning(const char* command, const char* fault, const std::string& name)
{
    sarn::Debug(sarn::c_DTWarning) << "aiSettings." << command << ": " << fault << name;
}

// After a configuring operation: a vehicle type past the interpreters made
// when the first was configured has none, and the line did nothing.
void checkInterpreterMade(const char* command, const std::string& vehicle, int type)
{
    // Asked only after the operation, because configuring the first vehicle is what makes the
    // interpreters; an earlier test would warn about that first one too.
    if (core::IAISettings::instance && core::IAISettings::instance->getPlanInterpreter(type) == nullptr)
        interpreterWarning(command, "no interpreter was made for vehicle type ", vehicle);
}

} // namespace

// The vehicle type a configuring command acts on, or -1 after one warning
// when the vehicle, the entry (when the command names one) or the level
// names nothing; such a line changes no table.
int AIConsole::interpreterTarget(const char* command, const std::string& vehicle, const std::string* entry,
                                 BAPEntry*& found, BotLodLevel level) const
{
    // Looked up before the checks, so found is written even when -1 is answered. It is null for a
    // command that names no entry.
    found = entry ? getBAPEntryFromName(*entry) : nullptr;
    const int type = vehicleType(vehicle);
    // The checks run in a fixed order and the first failure ends them, so a line with both a wrong
    // entry and a wrong vehicle warns about the entry alone. Without a settings modifier the
    // answer is -1 with no warning.
    if (entry && found == nullptr) {
        // A name of the table whose class this build lacks installs nothing, quietly.
        const auto& rows = entryRows();
        if (std::none_of(rows.begin(), rows.end(), [&](const EntryRow& row) { return row.name == *entry; }))
            interpreterWarning(command, "no entry is named ", *entry);
    } else if (type == -1)
        interpreterWarning(command, "no vehicle type is named ", vehicle);
    else if (level < BLLFull || level > BLLLight)
        interpreterWarning(command, "the level names none of Full, Medium and Light for ", vehicle);
    else if (IAISettingsModifier::instance)
        return type;
    return -1;
}

void AIConsole::addInterpreterEntry(const std::string& vehicle, const std::string& entry)
{
    // This form takes no level from the script. BLLFull is passed merely to satisfy the level
    // check, and the settings call below is the one without a level.
    BAPEntry* found = nullptr;
    if (const int type = interpreterTarget("addInterpreterEntry", vehicle, &entry, found, BLLFull); type != -1) {
        IAISettingsModifier::instance->addInterpreterEntry(type, found);
        checkInterpreterMade("addInterpreterEntry", vehicle, type);
    }
}

void AIConsole::addInterpreterEntry(const std::string& vehicle, const std::string& entry, BotLodLevel level)
{
    BAPEntry* found = nullptr;
    if (const int type = interpreterTarget("addInterpreterEntry", vehicle, &entry, found, level); type != -1) {
        // A type other than -1 also means that the settings modifier exists and found is not null,
        // so neither is tested again here.
        IAISettingsModifier::instance->addInterpreterEntry(type, level, found);
        checkInterpreterMade("addInterpreterEntry", vehicle, type);
    }
}

void AIConsole::removeInterpreterEntry(const std::string& vehicle, const std::string& entry, BotLodLevel level)
{
    BAPEntry* found = nullptr;
    // The entry must be known for a removal as well, so a misspelt name is warned about instead of
    // silently removing nothing.
    if (const int type = interpreterTarget("removeInterpreterEntry", vehicle, &entry, found, level); type != -1) {
        IAISettingsModifier::instance->removeInterpreterEntry(type, level, found);
        checkInterpreterMade("removeInterpreterEntry", vehicle, type);
    }
}

void AIConsole::activateDefaultInterpreter(const std::string& vehicle, BAPStatementType statement, BotLodLevel level)
{
    BAPEntry* found = nullptr;
    // No entry is named, hence the null pointer: the entry check is skipped and just the vehicle
    // and the level are tested.
    const int type = interpreterTarget("activateDefaultInterpreter", vehicle, nullptr, found, level);
    if (type == -1)
        return;
    // The statement is checked after the target, so a line wrong in both gives the warning about
    // the target. BAPSTNumberOfTypes is itself out of range, the highest value allowed being one
    // less.
    if (statement < 0 || statement >= BAPSTNumberOfTypes) {
        interpreterWarning("activateDefaultInterpreter", "no statement type is given for ", vehicle);
        return;
    }
    IAISettingsModifier::instance->activateDefaultInterpreter(type, statement, level);
    checkInterpreterMade("activateDefaultInterpreter", vehicle, type);
}

std::string AIConsole::createLODManager(float basicDistance, float speedFactor)
{
    // The test is on the manager's own instance pointer, so one made elsewhere also blocks a
    // second. The values of the existing manager are not changed.
    if (AILODManager::m_instance)
        return "LODManager already created.";
    lodManager() = std::make_unique<AILODManager>(basicDistance, speedFactor, m_services);
    return "LODManager created.";
}

void AIConsole::destroyLODManager() { lodManager().reset(); }

std::string AIConsole::showAISettings() const
{
    const core::IAISettings* settings = core::IAISettings::instance;
    if (settings == nullptr)
        return {};
    // May be null: the list is then still written, with empty behaviour names.
    const BotBehaviourManager* behaviours = BotBehaviourManager::m_instance;
    std::ostringstream out;
    out << "Number of vehicle types: " << settings->getNVehiclesTypes() << "\n"
        << "Maximum number of bots: " << settings->getMaxNBots() << "\n"
        << "Number of behaviours: " << settings->getNBehaviours() << "\n"
        << "World size (x,z): (" << settings->getWorldMapSizeX() << ", " << settings->getWorldMapSizeZ() << ")\n";
    for (int type = 0; type < settings->getNVehiclesTypes(); ++type) {
        out << "Vehicle '" << settings->getVehicle(type) << "'\n{\n";
        // Every behaviour id is listed for every vehicle type, so the text has a line for each
        // pair, whether or not the type has a generator for it.
        for (int id = 0; id < settings->getNBehaviours(); ++id)
            out << "  " << (behaviours ? behaviours->getBehaviourName(id) : std::string()) << ", "
                << (settings->getPlanGenerator(type, id) ? "HasGenerator=TRUE" : "HasGenerator=FALSE") << "\n";
        out << "}\n";
    }
    return out.str();
}

// ---- behaviour-modifier sets ----------------------------------------------------------------

void AIConsole::createBehaviourModifiers(const std::string& name)
{
    const int count = behaviourCount();
    // An existing set is left with its factors and does not become active;
    // setActiveBehaviourModifiers is needed to go back to it.
    if (count == -1 || m_modifierSets.count(name))
        return;
    ModifierSet set;
    set.count = count;
    // The array starts with all factors at 0, so a behaviour whose factor is never set weighs 0
    // and not 1. It has at least one element even when there are no behaviours.
    set.factors = std::make_unique<float[]>(static_cast<std::size_t>(std::max(count, 1)));
    // The new set becomes the active one at once, so the setBehaviourModifier lines after it in a
    // script fill it.
    m_activeSet = &*m_modifierSets.emplace(name, std::move(set)).first;
}

void AIConsole::setActiveBehaviourModifiers(const std::string& name)
{
    if (behaviourCount() == -1)
        return;
    // An unknown name leaves the former set active, and later setBehaviourModifier calls then
    // still change that one.
    if (const auto it = m_modifierSets.find(name); it != m_modifierSets.end())
        m_activeSet = &*it;
}

std::string AIConsole::getActiveBehaviourModifiers() const
{
    return behaviourCount() != -1 && m_activeSet ? m_activeSet->first : std::string();
}

float AIConsole::getBehaviourModifier(const std::string& behaviour) const
{
    const int id = behaviourId(behaviour);
    // The id is held against the count stored when the set was made, which is the length of its
    // array, and not against the present number of behaviours. An unknown behaviour has id -1 and
    // reads as 0, like a factor that is really 0.
    if (behaviourCount() == -1 || m_activeSet == nullptr || id < 0 || id >= m_activeSet->second.count)
        return 0.0f;
    return m_activeSet->second.factors[static_cast<std::size_t>(id)];
}

void AIConsole::setBehaviourModifier(const std::string& behaviour, float value)
{
    const int id = behaviourId(behaviour);
    // The same test as for reading keeps a write inside the array; an unknown behaviour or a
    // missing active set drops the value.
    if (behaviourCount() == -1 || m_activeSet == nullptr || id < 0 || id >= m_activeSet->second.count)
        return;
    m_activeSet->second.factors[static_cast<std::size_t>(id)] = value;
}

std::string AIConsole::listBehaviourModifiers() const
{
    const int count = behaviourCount();
    if (count == -1 || m_activeSet == nullptr || BotBehaviourManager::m_instance == nullptr)
        return {};
    std::string out;
    // Runs over the present number of behaviours. An id past the length of the active set is
    // listed with 0, because getBehaviourModifier checks the range.
    for (int id = 0; id < count; ++id) {
        const std::string name = BotBehaviourManager::m_instance->getBehaviourName(id);
        char factor[64];
        // The longest finite float needs 39 digits before the point; with a sign, the point, six
        // decimals and the closing zero that is 48 characters, so 64 hold any factor.
        std::snprintf(factor, sizeof factor, "%f", static_cast<double>(getBehaviourModifier(name)));
        out += name + " = " + factor + "\n";
    }
    return out;
}

float* AIConsole::getBehaviourModifiers(const std::string& name) const
{
    // The pointer stays owned by the set and is valid until reset() or the destructor drops the
    // sets. Null tells an unknown name from a set whose factors are all 0.
    const auto it = m_modifierSets.find(name);
    return it == m_modifierSets.end() ? nullptr : it->second.factors.get();
}

// ---- strategic set-up -------------------------------------------------------------------------

void AIConsole::addSAIStrategy(int side, const std::string& name)
{
    AIMain* main = getActiveAIMain();
    ISAI* sai = main ? main->getSAI(side) : nullptr;
    // Both the side's SAI and the named strategy must exist, otherwise nothing is added.
    if (Strategy* strategy = StrategyManager::getInstance()->getStrategy(name); sai && strategy)
        sai->addStrategy(strategy);
}

void AIConsole::setFastThreshold(float threshold)
{
    AIMain* main = getActiveAIMain();
    ISAI* first = main ? main->getSAI(1) : nullptr;
    ISAI* second = main ? main->getSAI(2) : nullptr;
    // Both sides must be there before either is changed, so a level with one SAI keeps its
    // threshold and the two sides are not set apart by this command.
    if (first == nullptr || second == nullptr)
        return;
    for (ISAI* sai : {first, second})
        if (ISAIMap* map = sai->getMutableStrategicMap())
            map->setFastThreshold(threshold);
}

float AIConsole::getFastThreshold() const
{
    AIMain* main = getActiveAIMain();
    ISAI* sai = main ? main->getSAI(1) : nullptr;
    // Side 1 answers for both, as setFastThreshold gives them the same value; -1 means that there
    // is no map to ask.
    ISAIMap* map = sai ? sai->getMutableStrategicMap() : nullptr;
    return map ? map->getFastThreshold() : -1.0f;
}

void AIConsole::addAllowedUnit(const std::string& vehicle)
{
    const int type = vehicleType(vehicle);
    // Works on the area that is active at this moment, so the script must make an area active
    // first; without one, or with an unknown vehicle, the line has no effect.
    if (AIStrategicArea* area = AIStrategicObjectManager::getInstance()->getActiveArea(); area && type != -1)
        area->addAllowedUnit(type);
}

void AIConsole::addExpelledUnit(const std::string& vehicle)
{
    const int type = vehicleType(vehicle);
    if (AIStrategicArea* area = AIStrategicObjectManager::getInstance()->getActiveArea(); area && type != -1)
        area->addExpelledUnit(type);
}

void AIConsole::addLandingZoneUnit(const std::string& vehicle)
{
    const int type = vehicleType(vehicle);
    // Here too the unit goes to the active area, in a list of its own beside the allowed and the
    // expelled units.
    if (AIStrategicArea* area = AIStrategicObjectManager::getInstance()->getActiveArea(); area && type != -1)
        area->addToLandingZoneUsers(type);
}

} // namespace kelv::vh::ai
