// Commands of the AI itself: its start, reset and stop, its time shares, the
// bots it adds, orders and kills, the sides' strategic AI and the switches
// of its debug display and camera.
#include "ai/commands/AICodecs.h"
#include "ai/commands/AICommandGroups.h"
#include "ai/commands/AICommandTargets.h"
#include "ai/commands/AIModule.h"

namespace kelv::vh::ai {

namespace {

// The AI main object's plain switches, read and written as they are.
template <class Get, class Set>
sarn::cmd::CommandRow mainSwitch(const char* name, Get get, Set set)
{
    using namespace sarn::cmd;
    // Get and Set are template parameters so that member pointers reach accessors unchanged,
    // whatever their exact signatures. The row is bound to aiMain, so a switch held by another
    // object can't be made here: showBotSense belongs to the bot manager and spells out its
    // property in full.
    return property<"bool">(name, Dynamic, targets::aiMain, accessors(get, set));
}

} // namespace

// Gives the first run of the "AI" group. aiRows puts the group row ahead of it and the other runs
// behind it, so this list must not open with a group row, and the order here is the order in the
// table. Rows on console, aiMain and bots depend on those objects existing. reset and kill are
// Static rows on always instead and call Module, so they are not tied to any of the three.
std::vector<sarn::cmd::CommandRow> aiLifeCycleRows()
{
    using namespace sarn::cmd;
    using namespace targets;
    using sarn::Pos3;
    using core::IBotManager;
    // The quoted types give the result first and then the arguments, and have to agree with the
    // bound function: addBot returns an int and takes a string, an int and three strings, while
    // addUnspawnedBot takes one string fewer. botMoveTo has its int last, where botFlyTo and the
    // patrol orders begin with one. defaults(Pos3()) fills the last argument of the patrol orders,
    // so a call with two points passes a default-constructed Pos3 as the third. The lambdas narrow
    // a call to exactly the arguments listed, such as the single player id of deactivateBot.
    return {
        method<"void", "int">("init", Dynamic, console, &AIConsole::init),
        method<"std::string">("reset", Static, always, [] { return Module::reset(); }),
        method<"std::string">("kill", Static, always, [] { return Module::kill(); }),
        method<"void">("debug", Dynamic, console, &AIConsole::debug),
        property<"double">(
            "aiSystemQuotient", Dynamic, aiMain,
            accessors(&AIMain::getAISystemQuotient, [](AIMain& m, double q) { m.setAISystemQuotient(q); })),
        method<"void", "sarn::uint", "sarn::uint">("setAISystemComponentsQuotient", Dynamic, aiMain,
                                                   &AIMain::setAISystemComponentsQuotient),
        method<"double">("getBotManagerQuotient", Dynamic, aiMain, &AIMain::getBotManagerQuotient),
        method<"double">("getSAIQuotient", Dynamic, aiMain, &AIMain::getSAIQuotient),
        property<"double">("botStatisticUpdateSpeed", Dynamic, aiMain,
                           accessors(&AIMain::getBotStatisticUpdateSpeed, &AIMain::setBotStatisticUpdateSpeed)),
        method<"sarn::uint">("getBotCount", Dynamic, bots, &IBotManager::getBotCount),
        method<"sarn::uint">("getNumberOfActiveBots", Dynamic, bots, &IBotManager::getNumberOfActiveBots),
        method<"sarn::uint">("getNumberOfDeactivedBots", Dynamic, bots, &IBotManager::getNumberOfDeactivedBots),
        method<"int", "std::string", "int", "std::string", "std::string", "std::string">("addBot", Dynamic, console,
                                                                                        &AIConsole::addBot),
        method<"int", "std::string", "int", "std::string", "std::string">("addUnspawnedBot", Dynamic, console,
                                                                          &AIConsole::addUnspawnedBot),
        method<"bool", "int">("deactivateBot", Dynamic, aiMain,
                              [](AIMain& m, int playerId) { return m.deactivateBot(playerId); }),
        method<"void", "int">("updateBot", Dynamic, console, &AIConsole::updateBot),
        method<"std::string", "int">("killBotId", Dynamic, console, &AIConsole::killBotId),
        method<"std::string", "std::string">("killBotName", Dynamic, console, &AIConsole::killBotName),
        method<"void">("killAllBots", Dynamic, console, &AIConsole::killAllBots),
        method<"void", "int", "std::string", "std::string">("botGiveOrder", Dynamic, console,
                                                            &AIConsole::botGiveOrder),
        method<"void", "int", "float", "int", "sarn::Pos3", "sarn::Pos3", "sarn::Pos3">(
            "botSetWaypoints_Patrol", Dynamic, console, &AIConsole::botSetWaypoints_Patrol, defaults(Pos3())),
        method<"void", "int", "float", "int", "sarn::Pos3", "sarn::Pos3", "sarn::Pos3">(
            "botSetWaypoints_Patrol3d", Dynamic, console, &AIConsole::botSetWaypoints_Patrol3d, defaults(Pos3())),
        method<"void", "float", "sarn::Pos3", "int">("botMoveTo", Dynamic, console, &AIConsole::botMoveTo),
        method<"void", "int", "float", "float", "float", "sarn::Pos3">("botFlyTo", Dynamic, console,
                                                                       &AIConsole::botFlyTo),
    };
}

// Gives the second run of the "AI" group, which aiRows places after the life cycle rows and before
// the map and query rows. A further bool switch of AIMain needs only a mainSwitch line with its
// getter and setter; values of another type, such as saiMapXDimension or snoopBot, use property
// with their own type text.
std::vector<sarn::cmd::CommandRow> aiStrategicAndDisplayRows()
{
    using namespace sarn::cmd;
    using namespace targets;
    // Rows that belong together can sit on different targets: createSAI needs the main object, but
    // addSAIStrategy needs the console, so each is active by its own object's presence. showAll,
    // showStrategic and showBot are methods that take a bool and return nothing, so unlike the
    // switches around them they have no value to read back.
    return {
        method<"void">("createSAI", Dynamic, aiMain, &AIMain::createSAI),
        mainSwitch("saiEnable", &AIMain::getSAIEnable, &AIMain::setSAIEnable),
        property<"int">("saiMapXDimension", Dynamic, aiMain,
                        accessors(&AIMain::getSAIMapXDimension, &AIMain::setSAIMapXDimension)),
        property<"int">("saiMapYDimension", Dynamic, aiMain,
                        accessors(&AIMain::getSAIMapYDimension, &AIMain::setSAIMapYDimension)),
        method<"void", "int", "std::string">("addSAIStrategy", Dynamic, console, &AIConsole::addSAIStrategy),
        property<"int">("renderSide", Dynamic, aiMain, accessors(&AIMain::getRenderSide, &AIMain::setRenderSide)),
        property<"int">("snoopBot", Dynamic, aiMain, accessors(&AIMain::getSnoopBot, &AIMain::setSnoopBot)),
        mainSwitch("validateDataStructuresEnabled", &AIMain::getValidateDataStructuresEnabled,
                   &AIMain::setValidateDataStructuresEnabled),
        mainSwitch("showBotUrgencies", &AIMain::getShowBotUrgencies, &AIMain::setShowBotUrgencies),
        mainSwitch("showBotSpawnCoord", &AIMain::getShowBotSpawnCoord, &AIMain::setShowBotSpawnCoord),
        mainSwitch("showStrategies", &AIMain::getShowStrategies, &AIMain::setShowStrategies),
        mainSwitch("showSAIStats", &AIMain::getShowSAIStats, &AIMain::setShowSAIStats),
        mainSwitch("showBotStats", &AIMain::getShowBotStats, &AIMain::setShowBotStats),
        property<"bool">("showBotSense", Dynamic, bots,
                         accessors(&core::IBotManager::getRenderBotSensing, &core::IBotManager::setRenderBotSensing)),
        mainSwitch("showStrategicAreas", &AIMain::getShowStrategicAreas, &AIMain::setShowStrategicAreas),
        method<"void", "bool">("showAll", Dynamic, aiMain, &AIMain::showAll),
        method<"void", "bool">("showStrategic", Dynamic, aiMain, &AIMain::showStrategic),
        method<"void", "bool">("showBot", Dynamic, aiMain, &AIMain::showBot),
        method<"sarn::Vec3">("getRendCameraPosition", Dynamic, console, &AIConsole::getRendCameraPosition),
        method<"sarn::Vec3">("getRendCameraRotation", Dynamic, console, &AIConsole::getRendCameraRotation),
        mainSwitch("attachCamera", &AIMain::getAttachCamera, &AIMain::setAttachCamera),
        method<"void">("attachCameraCycle", Dynamic, aiMain, &AIMain::attachCameraCycle),
    };
}

} // namespace kelv::vh::ai
