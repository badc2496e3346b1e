// Commands of the AI's settings: counts, names, behaviours per vehicle type,
// interpreter entries, behaviour-modifier sets, urge curves, level of detail
// and the plain values.
#include <optional>

#include "ai/commands/AICodecs.h"
#include "ai/commands/AICommandGroups.h"
#include "ai/commands/AICommandTargets.h"

namespace kelv::vh::ai {

// Spreads one command group over five targets. Plain values are written through settingsWrite and
// read through settingsRead, which are different interfaces. That is why view distance, sides and
// skill have separate set and get methods: a property row takes both accessors from a single
// target. Where one object does both, as the console does for activeBehaviourModifiers, a property
// is used. The remaining rows go to behaviours for the curves and to lod for the level of detail
// switch and distance.
std::vector<sarn::cmd::CommandRow> settingsRows()
{
    using namespace sarn::cmd;
    using namespace targets;
    using core::IAISettings;
    // Vehicles and behaviours look alike here but take different routes: setVehicle and getVehicle
    // use the settings interfaces, whereas setBehaviour and getBehaviour both go through the
    // console. A new row needs the target whose class declares the member, since the member
    // pointer or the lambda's first parameter must match it. Most rows pass the member itself; a
    // lambda stands in where arguments are converted, where the name is taken by value or where
    // the call depends on the argument count.
    return {
        group("aiSettings", sarn::fullAccess),
        method<"void", "int">("setNVehiclesTypes", Dynamic, settingsWrite, &IAISettingsModifier::setNVehiclesTypes),
        method<"void", "int">("setMaxNBots", Dynamic, settingsWrite, &IAISettingsModifier::setMaxNBots),
        method<"void", "int">("setNBehaviours", Dynamic, settingsWrite, &IAISettingsModifier::setNBehaviours),
        method<"void", "int", "int">("setWorldMapSize", Dynamic, settingsWrite,
                                     [](IAISettingsModifier& s, int x, int z) {
                                         // The command takes whole numbers and the setter gets
                                         // floats, so "setWorldMapSize 2048 1024" arrives as
                                         // 2048.0f and 1024.0f. A float holds every whole number
                                         // up to 16777216 exactly, so sizes within that range lose
                                         // nothing. The order stays x, then z.
                                         s.setWorldMapSize(static_cast<float>(x), static_cast<float>(z));
                                     }),
        method<"void", "float">("setViewDistance", Dynamic, settingsWrite, &IAISettingsModifier::setViewDistance),
        method<"void", "float">("setStatsViewDistance", Dynamic, settingsWrite,
                                &IAISettingsModifier::setStatsViewDistance),
        method<"void", "int">("setInformationGridDimension", Dynamic, settingsWrite,
                              &IAISettingsModifier::setInformationGridDimension),
        method<"int">("getInformationGridDimension", Dynamic, settingsRead, &IAISettings::getInformationGridDimension),
        method<"float">("getViewDistance", Dynamic, settingsRead, &IAISettings::getViewDistance),
        method<"float">("getStatsViewDistance", Dynamic, settingsRead, &IAISettings::getStatsViewDistance),
        method<"void", "std::string", "std::string", "std::string", "std::string", "int", "int", "std::string",
               "std::string">("setVehicleBehaviour", Dynamic, console, &AIConsole::setVehicleBehaviour),
        method<"void", "std::string", "std::string">("setVehicleDefaultBehaviour", Dynamic, console,
                                                     &AIConsole::setVehicleDefaultBehaviour),
        custom<"void", "std::string", "std::string", "BotLodLevel">(
            "addInterpreterEntry", Dynamic, console, 2,
            [](AIConsole& c, int count, const std::string& vehicle, const std::string& entry, BotLodLevel level) {
                // Two arguments are required, so count is 2 or 3. With 2, level was not given and
                // must not be read; the shorter call leaves the choice of level to AIConsole. With
                // 3, the caller's level is passed on. removeInterpreterEntry has no such branch
                // and is declared with the level as a plain third argument, so adding and removing
                // an entry are not called in quite the same way.
                if (count == 2)
                    c.addInterpreterEntry(vehicle, entry);
                else
                    c.addInterpreterEntry(vehicle, entry, level);
            }),
        method<"void", "std::string", "std::string", "BotLodLevel">("removeInterpreterEntry", Dynamic, console,
                                                                    &AIConsole::removeInterpreterEntry),
        method<"void", "std::string", "BAPStatementType", "BotLodLevel">("activateDefaultInterpreter", Dynamic,
                                                                         console,
                                                                         &AIConsole::activateDefaultInterpreter),
        method<"void", "std::string">("setBasicBotWeights", Dynamic, console, &AIConsole::setBasicBotWeights),
        method<"void", "int", "std::string">("setVehicle", Dynamic, settingsWrite, &IAISettingsModifier::setVehicle),
        method<"void", "int", "std::string">("setBehaviour", Dynamic, console, &AIConsole::setBehaviour),
        method<"std::string", "int">("getVehicle", Dynamic, settingsRead,
                                     [](IAISettings& s, int vehicle) { return s.getVehicle(vehicle); }),
        method<"std::string", "int">("getBehaviour", Dynamic, console, &AIConsole::getBehaviour),
        method<"void", "std::string">("createBehaviourModifiers", Dynamic, console,
                                      &AIConsole::createBehaviourModifiers),
        property<"std::string">(
            "activeBehaviourModifiers", Dynamic, console,
            accessors(&AIConsole::getActiveBehaviourModifiers, &AIConsole::setActiveBehaviourModifiers)),
        method<"void", "std::string", "float">("setBehaviourModifier", Dynamic, console,
                                               &AIConsole::setBehaviourModifier),
        method<"float", "std::string">("getBehaviourModifier", Dynamic, console, &AIConsole::getBehaviourModifier),
        method<"std::string">("listBehaviourModifiers", Dynamic, console, &AIConsole::listBehaviourModifiers),
        method<"std::string">("showAISettings", Dynamic, console, &AIConsole::showAISettings),
        method<"void", "std::string", "float">("createUCConstant", Dynamic, behaviours,
                                               [](BotBehaviourManager& m, std::string name, float c) {
                                                   // The name is taken by value, so the member works on
                                                   // a string owned by this lambda, and whatever it
                                                   // does to that string ends with the call. The curve
                                                   // commands below follow the same pattern and differ
                                                   // in how many floats they take: one here, two for
                                                   // createUCLinear and four for createUCXInverse.
                                                   m.createUCConstant(name, c);
                                               }),
        method<"void", "std::string", "float", "float">("createUCLinear", Dynamic, behaviours,
                                                        [](BotBehaviourManager& m, std::string name, float a,
                                                           float b) { m.createUCLinear(name, a, b); }),
        method<"void", "std::string", "float", "float", "float", "float">(
            "createUCXInverse", Dynamic, behaviours,
            [](BotBehaviourManager& m, std::string name, float a, float b, float c, float d) {
                // The four floats are handed over in the order typed, so "createUCXInverse name 1
                // 2 3 4" calls the member with 1, 2, 3, 4. They share one type, which means a
                // changed order would still compile and would only show in the curve's values.
                m.createUCXInverse(name, a, b, c, d);
            }),
        method<"std::string", "float", "float">("createLODManager", Dynamic, console, &AIConsole::createLODManager),
        custom<"bool", "bool">("lodEnable", Dynamic, lod, 0, [](AILODManager& m, int count, bool on) {
            // One command both asks and sets. Without an argument, count is 0 and the overload
            // without parameters answers; on is not read in that case. With one, the value goes to
            // the other overload, and its bool is the command's answer. Both branches give a
            // result, so the optional is never empty.
            return std::optional<bool>(count == 0 ? m.lodEnable() : m.lodEnable(on));
        }),
        method<"void", "float">("setBasicLODDistance", Dynamic, lod, &AILODManager::setBasicLODDistance),
        method<"void", "int">("setNSides", Dynamic, settingsWrite, &IAISettingsModifier::setNSides),
        method<"int">("getNSides", Dynamic, settingsRead, &IAISettings::getNSides),
        method<"void", "float">("setBotSkill", Dynamic, settingsWrite, &IAISettingsModifier::setBotSkill),
        method<"float">("getBotSkill", Dynamic, settingsRead, &IAISettings::getBotSkill),
        method<"int">("getNumberOfVehicleGroups", Dynamic, settingsRead, &IAISettings::getNumberOfVehicleGroups),
        method<"int", "int">("getVehicleGroup", Dynamic, settingsRead,
                             [](IAISettings& s, int vehicle) { return s.getVehicleGroup(vehicle); }),
        method<"std::string", "int">("getVehicleGroupName", Dynamic, settingsRead,
                                     [](IAISettings& s, int group) { return s.getVehicleGroupName(group); }),
        method<"void", "std::string">("createVehicleGroup", Dynamic, settingsWrite,
                                      &IAISettingsModifier::createVehicleGroup),
        method<"void", "int", "std::string">("addVehicleToVehicleGroup", Dynamic, settingsWrite,
                                             &IAISettingsModifier::addVehicleToVehicleGroup),
        method<"float">("getSAIUpdateFrequency", Dynamic, settingsRead, &IAISettings::getSAIUpdateFrequency),
        method<"void", "float">("setSAIUpdateFrequency", Dynamic, settingsWrite,
                                &IAISettingsModifier::setSAIUpdateFrequency),
        method<"void", "std::string", "int">("setStandardPersonality", Dynamic, console,
                                             &AIConsole::setStandardPersonality),
        method<"void", "std::string", "int">("setStandardMoralAdmin", Dynamic, console,
                                             &AIConsole::setStandardMoralAdmin),
        method<"void", "bool">("setRespawnAllowed", Dynamic, settingsWrite, &IAISettingsModifier::setRespawnAllowed),
        method<"bool">("isRespawnAllowed", Dynamic, settingsRead, &IAISettings::isRespawnAllowed),
    };
}

} // namespace kelv::vh::ai
