/*
 * Stores what the AI's set-up scripts configure and answers the AI's questions about it. The
 * counts of vehicle types and behaviours come first: while either is unset, the tables stay empty
 * and whatever is added finds no place. The first addition or default after that shapes its table,
 * which keeps that shape until destroyTables() clears it. Setters refuse bad script values with a
 * warning and keep the old value, or clamp them, while most lookups answer a bad index with null,
 * -1 or an empty name. Behaviours and generators that are replaced are set aside and deleted
 * together with the tables.
 */
#include "ai/framework/AISettings.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "ai/bot/BotMain.h"
#include "ai/core/Bot.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/IBotManager.h"
#include "ai/core/PlanGenerator.h"
#include "ai/core/ScriptNames.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AILODManager.h"
#include "ai/framework/AIRadio.h"
#include "ai/framework/GamePort.h"
#include "ai/framework/IGameLink.h"
#include "ai/interpreter/BAPInterpreter.h"
#include "ai/knowledge/IAIPlayer.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

namespace {

void warn(const std::string& text) { sarn::Debug(sarn::c_DTWarning) << text; }

// The finite test is what turns away infinity, which would pass the comparison; NaN fails both.
bool positiveNumber(float value) { return std::isfinite(value) && value > 0.0f; }

bool botsExist()
{
    // No bot manager counts as no bots, so scripts can set the counts before the manager exists.
    return core::IBotManager::instance && core::IBotManager::instance->getBotCount() > 0;
}

} // namespace

// Only a reference to the services is kept, so they must outlive this object. The face is made
// from this object and is given up first in the destructor.
AISettings::AISettings(const AIServices& services) : m_services(services)
{
    m_gameFace = makeSettingsFace(*this);
}

AISettings::~AISettings()
{
    // The body runs before the members are destroyed, so without these two resets the face and the
    // radio would still be there while the tables they may reach through this object are deleted.
    m_gameFace.reset();
    m_radio.reset();
    destroyTables();
}

// ---- counts -----------------------------------------------------------------

bool AISettings::countMayChange(const char* what, int from, int to) const
{
    // Minus one marks a count that was never set, so a script may not pass a negative one; 0 is
    // accepted.
    if (to < 0) {
        warn(std::string("aiSettings.") + what + ": " + std::to_string(to) + " is below 0");
        return false;
    }
    // Repeating the count in force passes even while bots exist, as no size changes by it.
    if (from == to)
        return true;
    // Arrays, radio rows and collision slots are sized once, by the counts in force.
    const bool behavioursExist = std::any_of(m_behaviours.begin(), m_behaviours.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(), [](BotBehaviour* b) { return b != nullptr; });
    });
    // The behaviour-modifier sets hold one factor per behaviour.
    const bool modifierSetsExist = AIConsole::m_instance && AIConsole::m_instance->hasBehaviourModifierSets();
    // Any one of the three is enough to refuse. A table whose places are all null does not count
    // as having behaviours.
    if (botsExist() || behavioursExist || modifierSetsExist) {
        warn(std::string("aiSettings.") + what +
             ": the count cannot change while bots, behaviours or behaviour-modifier sets exist");
        return false;
    }
    return true;
}

// The limit and the radio change together, and a refused value leaves both as they were. Until the
// first accepted call getRadio() gives null.
void AISettings::setMaxNBots(int n)
{
    if (n > c_maxBots) {
        warn("aiSettings.setMaxNBots: " + std::to_string(n) + " is above " + std::to_string(c_maxBots));
        return;
    }
    if (!countMayChange("setMaxNBots", m_maxBots, n))
        return;
    m_maxBots = n;
    // The new radio is the current one; the one it replaces has no bots left to hear.
    m_radio.reset();
    m_radio = std::make_unique<AIRadio>(n);
}

void AISettings::setNBehaviours(int n)
{
    if (n > c_maxBehaviours) {
        warn("aiSettings.setNBehaviours: " + std::to_string(n) + " is above " + std::to_string(c_maxBehaviours));
        return;
    }
    // Only the number is stored here; the rows of that length are made later by the prepare
    // methods.
    if (countMayChange("setNBehaviours", m_behaviourCount, n))
        m_behaviourCount = n;
}

// The weights belong to BotMain as a class-wide setting, so reset() on this store leaves them in
// place.
void AISettings::setBasicBotWeights(float* weights) { BotMain::setBasicWeights(weights); }

float* AISettings::getBasicBotWeights() const { return BotMain::getBasicWeights(); }

void AISettings::setNVehiclesTypes(int n)
{
    if (n > c_maxVehicleTypes) {
        warn("aiSettings.setNVehiclesTypes: " + std::to_string(n) + " is above " + std::to_string(c_maxVehicleTypes));
        return;
    }
    if (!countMayChange("setNVehiclesTypes", m_vehicleTypeCount, n))
        return;
    m_vehicleTypeCount = n;
    // Types that are new get group 0, the first group created, and not -1. Going from 3 types to 5
    // keeps the groups of types 0 to 2 and puts types 3 and 4 into group 0.
    m_vehicleGroups.resize(static_cast<std::size_t>(n), 0);
}

// ---- vehicle types and groups -----------------------------------------------

void AISettings::setVehicle(int vehicleType, std::string name)
{
    // Types must be counted with setNVehiclesTypes() before they are named; a name for a type
    // outside the count is dropped without a warning.
    if (m_vehicleTypeCount < 0 || vehicleType < 0 || vehicleType >= m_vehicleTypeCount)
        return;
    // The name goes back into the saved strategic set-up.
    if (!isScriptWord(name)) {
        warn("aiSettings.setVehicle: the name '" + name + "' holds a blank, a quote, a ';' or a control character");
        return;
    }
    // The map copies the name first, because the last line moves it away. If two types are given
    // the same name, a lookup by that name finds the later one.
    m_vehicleIds[name] = vehicleType;
    m_vehicleNames.resize(static_cast<std::size_t>(vehicleType) + 1);
    m_vehicleNames[static_cast<std::size_t>(vehicleType)] = std::move(name);
}

const std::string& AISettings::getVehicle(int vehicleType) const
{
    // The list of names can be shorter than the count of types, hence the last test. The result is
    // a reference, so the fallback is a member that lives as long as the store and not a
    // temporary.
    if (m_vehicleTypeCount < 0 || vehicleType < 0 || vehicleType >= m_vehicleTypeCount ||
        static_cast<std::size_t>(vehicleType) >= m_vehicleNames.size())
        return m_emptyVehicleName;
    return m_vehicleNames[static_cast<std::size_t>(vehicleType)];
}

int AISettings::getVehicle(const std::string& name) const
{
    const auto it = m_vehicleIds.find(name);
    // -1 says that no type has this name; 0 is a valid type.
    return it == m_vehicleIds.end() ? -1 : it->second;
}

void AISettings::createVehicleGroup(const std::string& name)
{
    if (!isScriptWord(name)) {
        warn("aiSettings.createVehicleGroup: the name '" + name +
             "' holds a blank, a quote, a ';' or a control character");
        return;
    }
    // A group's id is its position in the list of names, so ids run from 0 in order of creation. A
    // repeated name still uses up an id: after "a", "b", "a" there are three groups, and looking
    // up "a" gives 0.
    const int id = static_cast<int>(m_groupNames.size());
    m_groupNames.push_back(name);
    m_groupIds.emplace(name, id); // a name given twice keeps its first group
}

void AISettings::addVehicleToVehicleGroup(int vehicleType, std::string groupName)
{
    if (vehicleType < 0 || static_cast<std::size_t>(vehicleType) >= m_vehicleGroups.size())
        return;
    // The group has to be created beforehand: an unknown name stores -1, for which
    // getVehicleGroupName() gives the empty name.
    m_vehicleGroups[static_cast<std::size_t>(vehicleType)] = getVehicleGroup(groupName);
}

int AISettings::getVehicleGroup(int vehicleType) const
{
    // The bounds come from the list of groups, which setNVehiclesTypes() sizes, so before that
    // call the answer is -1 for every type.
    if (vehicleType < 0 || static_cast<std::size_t>(vehicleType) >= m_vehicleGroups.size())
        return -1;
    return m_vehicleGroups[static_cast<std::size_t>(vehicleType)];
}

int AISettings::getVehicleGroup(const std::string& groupName) const
{
    const auto it = m_groupIds.find(groupName);
    return it == m_groupIds.end() ? -1 : it->second;
}

const std::string& AISettings::getVehicleGroupName(int group) const
{
    if (group < 0 || static_cast<std::size_t>(group) >= m_groupNames.size())
        return m_emptyVehicleName;
    return m_groupNames[static_cast<std::size_t>(group)];
}

// ---- tables -------------------------------------------------------------------

void AISettings::prepareBehaviourPool()
{
    // Does nothing until both counts are known, and nothing again once the table is made, so
    // callers can run it before each write. The flag is needed because a table for 0 types is
    // empty too and could not be told from one not yet made.
    if (m_behavioursPrepared || m_vehicleTypeCount < 0 || m_behaviourCount < 0)
        return;
    m_behaviours.assign(static_cast<std::size_t>(m_vehicleTypeCount),
                        std::vector<BotBehaviour*>(static_cast<std::size_t>(m_behaviourCount), nullptr));
    // -1 stands for a type without a default behaviour, as 0 is a valid behaviour id.
    m_defaultBehaviours.assign(static_cast<std::size_t>(m_vehicleTypeCount), -1);
    m_behavioursPrepared = true;
}

void AISettings::preparePlanGeneratorPool()
{
    // The generators have their own flag and table, so filling the behaviours first or not at all
    // makes no difference here.
    if (m_generatorsPrepared || m_vehicleTypeCount < 0 || m_behaviourCount < 0)
        return;
    m_generators.assign(static_cast<std::size_t>(m_vehicleTypeCount),
                        std::vector<PlanGenerator*>(static_cast<std::size_t>(m_behaviourCount), nullptr));
    m_generatorsPrepared = true;
}

void AISettings::preparePlanInterpreterPool()
{
    if (m_interpretersPrepared || m_vehicleTypeCount < 0 || m_behaviourCount < 0)
        return;
    // One interpreter serves a vehicle type whatever its behaviour, yet the pool also waits for
    // the behaviour count, like the other two.
    for (int i = 0; i < m_vehicleTypeCount; ++i)
        m_interpreters.push_back(std::make_unique<BAPInterpreter>(c_statementTypes));
    m_interpretersPrepared = true;
}

bool AISettings::inTable(int vehicleType, int behaviour) const
{
    // Tests against the table itself and not the counts, so it is false for everything until the
    // table is made. The row is looked up only after the vehicle type has passed.
    return vehicleType >= 0 && static_cast<std::size_t>(vehicleType) < m_behaviours.size() && behaviour >= 0 &&
           static_cast<std::size_t>(behaviour) < m_behaviours[static_cast<std::size_t>(vehicleType)].size();
}

// Takes ownership of the behaviour whatever the outcome: it is kept in the table or deleted at
// once. The caller must not use the pointer afterwards without asking getBehaviour() for it.
// Passing null empties the place.
void AISettings::addBehaviour(int vehicleType, int behaviour, BotBehaviour* b)
{
    prepareBehaviourPool();
    if (!inTable(vehicleType, behaviour)) {
        delete b; // nowhere to keep it
        return;
    }
    BotBehaviour*& place = m_behaviours[static_cast<std::size_t>(vehicleType)][static_cast<std::size_t>(behaviour)];
    // Adding the same object again must not retire it, since it is still the current one.
    if (place && place != b)
        m_retiredBehaviours.push_back(place);
    place = b;
}

void AISettings::setDefaultBehaviour(int vehicleType, int behaviour)
{
    prepareBehaviourPool();
    if (vehicleType < 0 || static_cast<std::size_t>(vehicleType) >= m_defaultBehaviours.size())
        return;
    // The behaviour id is stored unchecked, so the default may be named before the behaviour is
    // added. getDefaultBehaviour() sorts out ids that lead nowhere.
    m_defaultBehaviours[static_cast<std::size_t>(vehicleType)] = behaviour;
}

BotBehaviour* AISettings::getBehaviour(int vehicleType, int behaviour) const
{
    return inTable(vehicleType, behaviour)
               ? m_behaviours[static_cast<std::size_t>(vehicleType)][static_cast<std::size_t>(behaviour)]
               : nullptr;
}

BotBehaviour* AISettings::getDefaultBehaviour(int vehicleType) const
{
    if (vehicleType < 0 || static_cast<std::size_t>(vehicleType) >= m_defaultBehaviours.size())
        return nullptr;
    const int id = m_defaultBehaviours[static_cast<std::size_t>(vehicleType)];
    // An id outside the table, or one whose place is still empty, also ends in null, through
    // getBehaviour().
    return id == -1 ? nullptr : getBehaviour(vehicleType, id);
}

// Follows the same ownership rule as addBehaviour(): the generator is kept or deleted here, and
// one it replaces lives on until the tables go.
void AISettings::addGenerator(int vehicleType, int behaviour, PlanGenerator* generator)
{
    preparePlanGeneratorPool();
    if (vehicleType < 0 || static_cast<std::size_t>(vehicleType) >= m_generators.size() || behaviour < 0 ||
        static_cast<std::size_t>(behaviour) >= m_generators[static_cast<std::size_t>(vehicleType)].size()) {
        delete generator; // nowhere to keep it
        return;
    }
    PlanGenerator*& place = m_generators[static_cast<std::size_t>(vehicleType)][static_cast<std::size_t>(behaviour)];
    if (place && place != generator)
        m_retiredGenerators.push_back(place);
    place = generator;
}

PlanGenerator* AISettings::getPlanGenerator(int vehicleType, int behaviour) const
{
    // The generators' table is made apart from the behaviours', so inTable(), which looks at the
    // latter, cannot be used for this check.
    if (vehicleType < 0 || static_cast<std::size_t>(vehicleType) >= m_generators.size() || behaviour < 0 ||
        static_cast<std::size_t>(behaviour) >= m_generators[static_cast<std::size_t>(vehicleType)].size())
        return nullptr;
    return m_generators[static_cast<std::size_t>(vehicleType)][static_cast<std::size_t>(behaviour)];
}

BAPInterpreter* AISettings::interpreterOf(int vehicleType)
{
    // The writers come through here, so the first entry added creates the interpreters.
    // getPlanInterpreter() is const and only looks, giving null until then.
    preparePlanInterpreterPool();
    if (vehicleType < 0 || static_cast<std::size_t>(vehicleType) >= m_interpreters.size())
        return nullptr;
    return m_interpreters[static_cast<std::size_t>(vehicleType)].get();
}

BAPInterpreter* AISettings::getPlanInterpreter(int vehicleType) const
{
    if (vehicleType < 0 || static_cast<std::size_t>(vehicleType) >= m_interpreters.size())
        return nullptr;
    return m_interpreters[static_cast<std::size_t>(vehicleType)].get();
}

bool AISettings::addInterpreterEntry(int vehicleType, BAPEntry* entry)
{
    BAPInterpreter* interpreter = interpreterOf(vehicleType);
    // False means either that the vehicle type has no interpreter or that the interpreter turned
    // the entry down.
    return interpreter && interpreter->addEntry(entry);
}

bool AISettings::addInterpreterEntry(int vehicleType, BotLodLevel level, BAPEntry* entry)
{
    BAPInterpreter* interpreter = interpreterOf(vehicleType);
    return interpreter && interpreter->addEntry(level, entry);
}

bool AISettings::removeInterpreterEntry(int vehicleType, BotLodLevel level, BAPEntry* entry)
{
    BAPInterpreter* interpreter = interpreterOf(vehicleType);
    return interpreter && interpreter->removeEntry(level, entry);
}

bool AISettings::activateDefaultInterpreter(int vehicleType, BAPStatementType type, BotLodLevel level)
{
    BAPInterpreter* interpreter = interpreterOf(vehicleType);
    return interpreter && interpreter->activateEntry(type, level);
}

// Gathers current and retired pointers in a set before deleting, so an object that was both
// retired and stored again elsewhere is deleted a single time. Clearing the flags lets the tables
// be made anew, in the shape of the counts then in force.
void AISettings::destroyTables()
{
    // A behaviour stored in several places goes once.
    std::set<BotBehaviour*> behaviours(m_retiredBehaviours.begin(), m_retiredBehaviours.end());
    for (const auto& row : m_behaviours)
        behaviours.insert(row.begin(), row.end());
    behaviours.erase(nullptr);
    for (BotBehaviour* b : behaviours)
        delete b;
    std::set<PlanGenerator*> generators(m_retiredGenerators.begin(), m_retiredGenerators.end());
    for (const auto& row : m_generators)
        generators.insert(row.begin(), row.end());
    generators.erase(nullptr);
    for (PlanGenerator* g : generators)
        delete g;
    m_behaviours.clear();
    m_defaultBehaviours.clear();
    m_generators.clear();
    m_interpreters.clear();
    m_retiredBehaviours.clear();
    m_retiredGenerators.clear();
    m_behavioursPrepared = m_generatorsPrepared = m_interpretersPrepared = false;
}

// ---- values -------------------------------------------------------------------

void AISettings::setWorldMapSize(float x, float z)
{
    // Both limits are allowed, so 64 and 16384 pass. NaN fails the comparisons and is refused as
    // well.
    const auto inRange = [](float v) { return v >= c_minWorldSize && v <= c_maxWorldSize; };
    // Both sides are checked before either is stored, so a refused call never leaves a mixed size.
    if (!inRange(x) || !inRange(z)) {
        sarn::Debug(sarn::c_DTWarning) << "aiSettings.setWorldMapSize: " << x << " " << z << " lies outside "
                                       << c_minWorldSize << " to " << c_maxWorldSize;
        return;
    }
    m_worldSizeX = x;
    m_worldSizeZ = z;
}

// The stored value alone would not reach bots that already play, so it is also passed to the
// player of each active bot, and then the detail distance is fitted to it.
void AISettings::setViewDistance(float d)
{
    if (!positiveNumber(d)) {
        sarn::Debug(sarn::c_DTWarning) << "aiSettings.setViewDistance: " << d << " is no positive number";
        return;
    }
    m_viewDistance = d;
    if (core::IBotManager* bots = core::IBotManager::instance)
        for (unsigned i = 0; i < bots->getBotCount(); ++i)
            if (Bot* bot = bots->getBot(i); bot && !bot->isDeactivated())
                if (IAIPlayer* player = bot->getPlayer())
                    player->setViewDistance(d);
    // The detail distance never exceeds the view distance and grows back at
    // most to its creation value.
    if (AILODManager* lod = AILODManager::m_instance) {
        const float current = lod->getBasicLODDistance();
        const float initial = lod->getInitialBasicLODDistance();
        // With a creation value of 300 in force, a view distance of 200 lowers the detail distance
        // to 200; 250 then raises it to 250, and 600 raises it to 300, where it stops.
        if (d < current)
            lod->setBasicLODDistance(d);
        else if (d > current && initial > current)
            lod->setBasicLODDistance(std::min(d, initial));
    }
}

void AISettings::setStatsViewDistance(float d)
{
    if (!positiveNumber(d)) {
        sarn::Debug(sarn::c_DTWarning) << "aiSettings.setStatsViewDistance: " << d << " is no positive number";
        return;
    }
    m_statsViewDistance = d;
}

void AISettings::setInformationGridDimension(int n)
{
    if (n < 1 || n > c_maxGridDimension) {
        warn("aiSettings.setInformationGridDimension: " + std::to_string(n) + " lies outside 1 to " +
             std::to_string(c_maxGridDimension));
        return;
    }
    m_gridDimension = n;
}

void AISettings::setNSides(int n)
{
    // Unlike the other setters this one takes a bad value at its nearest limit: 3 becomes 2 and -1
    // becomes 0.
    const int clamped = std::clamp(n, 0, c_maxSides);
    if (clamped != n)
        warn("aiSettings.setNSides: " + std::to_string(n) + " is taken as " + std::to_string(clamped));
    m_sides = clamped;
}

void AISettings::setBotSkill(float skill)
{
    // Only infinity and NaN are refused; no range is imposed on a finite skill.
    if (!std::isfinite(skill)) {
        sarn::Debug(sarn::c_DTWarning) << "aiSettings.setBotSkill: " << skill << " is no number";
        return;
    }
    m_botSkill = skill;
}

void AISettings::setSAIUpdateFrequency(float seconds)
{
    if (!positiveNumber(seconds)) {
        sarn::Debug(sarn::c_DTWarning) << "aiSettings.setSAIUpdateFrequency: " << seconds
                                       << " is no positive number";
        return;
    }
    m_saiInterval = seconds;
}

bool AISettings::setStandardPersonality(float* weights, int side)
{
    // Sides are numbered from 1, so side 1 uses place 0 and side 2 place 1. For another side
    // nothing is stored, and the result is true all the same. The pointer is kept as given and
    // never deleted here.
    if (side == 1 || side == 2)
        m_standardPersonalities[side - 1] = weights;
    return true;
}

bool AISettings::setStandardMoralAdmin(BotMoralAdmin* admin, int side)
{
    if (side == 1 || side == 2)
        m_standardMoralAdmins[side - 1] = admin;
    return true;
}

float* AISettings::getStandardPersonality(int side) const
{
    return side == 1 || side == 2 ? m_standardPersonalities[side - 1] : nullptr;
}

BotMoralAdmin* AISettings::getStandardMoralAdmin(int side) const
{
    return side == 1 || side == 2 ? m_standardMoralAdmins[side - 1] : nullptr;
}

bool AISettings::hasActiveRenderer() const { return m_services.game && m_services.game->hasActiveRenderer(); }

float AISettings::getArmourClassValue(int strengthClass) const
{
    // Class 2 gives 8, for example; a class outside 0 to 5 gives 0 and does not read past the
    // array.
    return strengthClass >= 0 && strengthClass < 6 ? m_armourClassValues[strengthClass] : 0.0f;
}

bool AISettings::reset()
{
    // The radio object itself stays, so pointers from getRadio() remain valid until setMaxNBots()
    // replaces it.
    if (m_radio)
        m_radio->reset();
    destroyTables();
    m_vehicleIds.clear();
    m_vehicleNames.clear();
    // With the counts unset again, the tables just destroyed cannot be made until a script gives
    // new counts. The vehicle groups and the respawn flag are not touched and carry over.
    m_maxBots = -1;
    m_vehicleTypeCount = -1;
    m_behaviourCount = -1;
    m_worldSizeX = 0.0f;
    m_worldSizeZ = 0.0f;
    m_viewDistance = 600.0f;
    m_statsViewDistance = 512.0f;
    m_gridDimension = 32;
    m_sides = 0;
    m_botSkill = 0.75f;
    m_saiInterval = 2.0f;
    m_standardPersonalities[0] = m_standardPersonalities[1] = nullptr;
    m_standardMoralAdmins[0] = m_standardMoralAdmins[1] = nullptr;
    return true;
}

} // namespace kelv::vh::ai
