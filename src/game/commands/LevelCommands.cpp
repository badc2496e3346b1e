// The level, player and object commands: name tags and client switches of
// the start-up object, the player limit, spawning and killing by id, bots,
// team skins and kits, the precache script, the combat area, the network
// server's start and objects spawned on every client.
#include <algorithm>
#include <string>

#include "base/Debug.h"
#include "game/commands/GameCommands.h"

namespace kelv::vh {

namespace {

// Each distance cut down to the game's maximum, when there is a game.
void setNameTagDistance(ISetup& setup, float distance, float scope)
{
    // The limits belong to the rules, so without a game both values pass as given. With a maximum
    // of 100, a request for 250 is stored as 100 and one for 60 stays 60.
    if (IGameRules* rules = currentGameRules()) {
        distance = std::min(distance, rules->getMaxNameTagDistance());
        scope = std::min(scope, rules->getMaxNameTagDistanceScope());
    }
    // Each distance is stored with its reciprocal, so the four fields must be written together.
    // The reciprocals are taken after the cut to keep each pair in step: a distance of 50 gives
    // 0.02, and 250 cut to 100 gives 0.01 rather than 0.004.
    ClientOptions& o = setup.getClientOptions();
    o.nameTagDistance = distance;
    o.nameTagDistanceInverse = 1.0f / distance;
    o.nameTagScopeDistance = scope;
    o.nameTagScopeDistanceInverse = 1.0f / scope;
}

// Used when a script calls startServer without a port; the row's defaults supply it together with
// an empty address.
constexpr int c_defaultPort = 14567;

// The rules object comes first because the row passes its target ahead of the script's own
// arguments. The returned bool is the command's answer.
bool startServer(IGameRules& rules, const std::string& address, std::int32_t port)
{
    // The port arrives as a signed 32-bit number, so negatives and values too large for a 16-bit
    // port have to be refused here: 0 and 65536 fail, 1 and 65535 pass. A refused port never
    // reaches the rules, and the script sees false.
    if (port < 1 || port > 65535) {
        sarn::Debug(sarn::c_DTWarning) << "game.startServer: port " << port << " is outside 1 to 65535";
        return false;
    }
    return rules.startServer(address, port);
}

} // namespace

// Adds its rows behind those already in the vector, so the caller's order of calls decides where
// they stand. The targets hold functions that look the object up, not pointers to it, so the table
// can be built before a start-up object or a game exists.
void appendLevelCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using R = IGameRules;
    // The texts in angle brackets give the result's type first and then the parameters' types in
    // order; they have to be kept in step with the function bound to the row. Rows with an empty
    // body keep a command known to the console, so a script written for a client can still name
    // it, while nothing is done with its arguments.
    rows.insert(rows.end(), {
        // The server has no language folders.
        method<"void", "std::string">("addLanguageRunTimeDirectory", Dynamic, setupTarget,
                                      [](ISetup&, const std::string&) {}),
        method<"void", "float", "float">("setNameTagDistance", Dynamic, setupTarget, &setNameTagDistance),
        method<"void">("getNameTagDistance", Dynamic, setupTarget, [](ISetup&) {}),
        property<"float">("intensityScale", Dynamic, setupTarget, optionField<&ClientOptions::intensityScale>()),
        property<"bool">("mouseLook", Dynamic, setupTarget, optionField<&ClientOptions::mouseLook>()),
        // The server makes no local player and connects nowhere.
        method<"bool", "std::string", "int">("createLocalPlayer", Dynamic, setupTarget,
                                             [](ISetup&, const std::string&, std::int32_t) { return true; }),
        method<"void", "int">("setCampaignScores", Dynamic, setupTarget,
                              [](ISetup& s, std::int32_t scores) { s.getClientOptions().campaignScores = scores; }),
        method<"void", "float">("setCampaignDifficulty", Dynamic, setupTarget,
                                [](ISetup& s, float d) { s.getClientOptions().campaignDifficulty = d; }),
        method<"bool", "std::string", "std::string">("connectToServer", Dynamic, setupTarget,
                                                     [](ISetup&, const std::string&, const std::string&) {
                                                         // Answers failure without looking at either
                                                         // argument, whereas createLocalPlayer above answers
                                                         // success; a script that tests the results sees the
                                                         // two differ.
                                                         return false;
                                                     }),
        method<"void">("reconnect", Dynamic, setupTarget, [](ISetup&) {}),
        method<"void">("restartVh6620exe", Dynamic, mapChangeTarget, &IMapChange::restartProcess),
        serverSetting<"int">("maxNrOfPlayers", rulesTarget, &R::getMaxNrOfPlayers, &R::setMaxNrOfPlayers),
        method<"void", "int">("spawnPlayer", Dynamic, roundRulesTarget, &IRoundRules::spawnClientPlayer),
        method<"void", "int">("killPlayer", Dynamic, rulesTarget, &R::killPlayer),
        method<"void", "int", "std::string">("spawnTemplateName", Dynamic, rulesTarget, &R::spawnTemplateName),
        method<"void", "std::string", "int", "KitType", "kelv::sarn::Pos3">(
            "createAIPlayer", Dynamic, roundRulesTarget,
            [](IRoundRules& r, const std::string& name, std::int32_t team, KitType kit, const sarn::Pos3& at) {
                // The position is the last parameter and may be left out: defaults then supplies
                // the origin, so a call with name, team and kit alone asks for a bot at 0, 0, 0.
                r.createAIPlayer(name, team, kit, at);
            },
            defaults(sarn::Pos3{0.0f, 0.0f, 0.0f})),
        method<"void", "std::string", "int">("createUnspawnedAIPlayer", Dynamic, roundRulesTarget,
                                             &IRoundRules::createUnspawnedAIPlayer),
        method<"void", "int", "std::string">("setTeamSkin", Dynamic, rulesTarget, &R::setTeamSkin),
        method<"void", "int", "KitType", "std::string">(
            "setKit", Dynamic, rulesTarget,
            [](R& r, std::int32_t team, KitType kit, const std::string& name) { r.setKit(team, kit, name); }),
        method<"bool">("writePrecache", Dynamic, roundRulesTarget, &IRoundRules::writePrecache),
        method<"std::string">("getGameLevelPath", Dynamic, rulesTarget, &R::getGameLevelPath),
        method<"void", "bool">("setUseActiveCombatArea", Dynamic, rulesTarget, &R::setUseActiveCombatArea),
        method<"void", "float", "float", "float", "float">("setActiveCombatArea", Dynamic, rulesTarget,
                                                           &R::setActiveCombatArea),
        method<"bool", "std::string", "int">("startServer", Dynamic, rulesTarget, &startServer,
                                             defaults(std::string(), c_defaultPort)),
        method<"bool", "std::string", "kelv::sarn::Pos3", "Vec3">("spawnObjectAt", Dynamic, rulesTarget, &R::spawnObjectAt),
        method<"bool", "std::string">("spawnObject", Dynamic, serverTarget, &IGameServer::spawnObject),
    });
}

} // namespace kelv::vh
