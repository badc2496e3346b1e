// What a player may ask of the server: chat, the player and map lists,
// votes, answers to team kills, and the server's ports. Votes, answers and
// suicide act for the local human player, which a dedicated server has not.
#include <string>

#include "base/Debug.h"
#include "console/Console.h"
#include "game/commands/GameCommands.h"
#include "net/NetworkManager.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

// The local human player's id, or -1; also -1 while the round logic that
// would act for him is not there.
int localHumanId()
{
    // Both the player manager and the local player may be absent; either case ends as a null
    // player.
    sarn::world::IPlayer* player = sarn::world::playerManager ? sarn::world::playerManager->getLocalHumanPlayer() : nullptr;
    // Testing roundRules here as well lets the callers use it after one check of the id: an id of
    // 0 or more means that it is not null.
    return player && roundRules ? player->getId() : -1;
}

// The callers pass type 0 for a map, 1 for a kick and 2 for a kick within the team; the target is
// a map number for the first and a player id for the others.
bool voteAsLocalHuman(int type, int target)
{
    const int voter = localHumanId();
    // The order matters: the id is tested first, since roundRules may be null when it is -1.
    // Without a voter the command answers false and no vote is cast.
    return voter >= 0 && roundRules->vote(type, voter, target);
}

// Forgiving and punishing differ only in the flag. The local player is taken as the victim, and
// with no such player nothing happens and nothing is reported.
void answerAsLocalHuman(bool punish)
{
    const int victim = localHumanId();
    if (victim >= 0)
        roundRules->answerTeamKill(victim, punish);
}

// Gives one line per map, for example "Map:0 'abc' Mod:xyz GPM:GPM_CQ NumVotes:2". The maps come
// from the start-up object and the votes from the rules, so without a start-up object the text is
// empty even while a game runs.
std::string listMaps(IGameRules& rules)
{
    std::string text;
    if (!setupInterface)
        return text;
    // The number is the entry's position in the map list, counted from 0. It is both printed and
    // used to ask for the votes, so it has to advance for every entry, also for those without
    // votes.
    int number = 0;
    for (const CampaignEntry& entry : setupInterface->getMapList()) {
        text += "Map:" + std::to_string(number) + " '" + entry.level + "' Mod:" + entry.mod +
                " GPM:" + gpmToString(entry.mode);
        // A count of zero leaves the NumVotes part out altogether, so a reader of the list must
        // not expect it on each line.
        if (const int votes = rules.getMapVotes(number))
            text += " NumVotes:" + std::to_string(votes);
        text += "\n";
        ++number;
    }
    return text;
}

// Writes to the server's own console instead of returning text, unlike listMaps, so the row has no
// result; without a console the call does nothing.
void showPorts(ISetup& setup)
{
    const ServerSettings& s = setup.getServerSettings();
    if (sarn::io::mainConsole)
        sarn::io::mainConsole->output("VH6620 port: " + std::to_string(s.serverPort) + "\nGameSpy query port: " +
                                      std::to_string(s.gameSpyPort) + "\nASE query port: " +
                                      std::to_string(s.ASEPort) + "\n");
}

} // namespace

void appendPlayerCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using GS = IGameServer;
    // Many of these functions leave their object parameter unused; the target still counts, since
    // it decides when the command is active. The votes, the team-kill answers and suicide thus
    // need a game server as well as a local player. changePlayerName answers true but drops the
    // name.
    rows.insert(rows.end(), {
        method<"void", "std::string">("sayAll", Dynamic, setupTarget,
                                      [](ISetup&, const std::string& text) {
                                          // The row's target is the start-up object, which says
                                          // nothing about a running game, so the server is looked
                                          // up at each call and the text is dropped when there is
                                          // none.
                                          if (IGameServer* server = currentServer())
                                              server->say(-1, text, false, false);
                                      }),
        method<"std::string">("listPlayers", Dynamic, rulesTarget, &IGameRules::listPlayers),
        method<"std::string">("listMaps", Dynamic, rulesTarget, &listMaps),
        method<"bool", "int">("voteMap", Dynamic, serverTarget,
                              [](GS&, std::int32_t map) { return voteAsLocalHuman(0, map); }),
        method<"bool", "int">("voteKickPlayer", Dynamic, serverTarget,
                              [](GS&, std::int32_t id) { return voteAsLocalHuman(1, id); }),
        method<"bool", "int">("voteKickTeamPlayer", Dynamic, serverTarget,
                              [](GS&, std::int32_t id) { return voteAsLocalHuman(2, id); }),
        method<"void">("TKForgive", Dynamic, serverTarget, [](GS&) { answerAsLocalHuman(false); }),
        method<"void">("TKPunish", Dynamic, serverTarget, [](GS&) { answerAsLocalHuman(true); }),
        method<"void">("suicide", Dynamic, serverTarget, [](GS&) {
            // The id check also covers roundRules, as localHumanId gives -1 while that is null.
            if (const int id = localHumanId(); id >= 0)
                roundRules->suicide(id);
        }),
        method<"bool", "std::string">("changePlayerName", Dynamic, serverTarget,
                                      [](GS&, const std::string&) { return true; }),
        property<"bool">("debugCallbackDisabled", Dynamic, setupTarget,
                         field(&clientOption<&ClientOptions::debugCallbackDisabled>)),
        serverSetting<"bool">("dumpNetworkDebugStats", networkManagerTarget,
                              &sarn::io::NetworkManager::getDumpNetworkDebugStats,
                              &sarn::io::NetworkManager::setDumpNetworkDebugStats),
        serverSetting<"bool">("gameModeTest", serverTarget, &GS::getGameModeTest, &GS::setGameModeTest),
        property<"bool">("useHud", Dynamic, setupTarget, field(&clientOption<&ClientOptions::useHud>)),
        method<"void", "std::string">("setRemoteConsoleCurrentLine", Dynamic, setupTarget,
                                      [](ISetup& s, const std::string& line) {
                                          // The text is stored before the flag is raised, and a
                                          // second call replaces the first line. The flag is kept
                                          // apart from the text, so a call without an argument,
                                          // which stores an empty line, is marked as pending too.
                                          s.getClientOptions().remoteConsoleLine = line;
                                          s.getClientOptions().remoteConsoleLinePending = true;
                                      },
                                      defaults(std::string())),
        method<"void">("showPorts", Dynamic, setupTarget, &showPorts),
    });
}

} // namespace kelv::vh
