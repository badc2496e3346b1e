#pragma once
// The game module's command rows, one function per share of the table; the
// module puts them together in registration order.
#include <vector>

#include "base/ConsoleCommand.h"
#include "game/IGameAdmin.h"
#include "game/IGameRules.h"
#include "game/IGameServer.h"
#include "game/IMapChange.h"
#include "game/ISetup.h"
#include "game/commands/GameCodecs.h"
#include "net/NetworkManager.h"

namespace kelv::vh {

inline ISetup* currentSetup() { return setupInterface; }

// Commands on the start-up object: active while it exists.
inline constexpr sarn::cmd::Target<ISetup> setupTarget{"setup", &currentSetup};

// The game object as the game server, and its rules.
inline IGameServer* currentServer()
{
    return game ? static_cast<IGameServer*>(game->queryInterface(IID_IGameServer)) : nullptr;
}
inline constexpr sarn::cmd::Target<IGameServer> serverTarget{"gameServer", &currentServer};
inline constexpr sarn::cmd::Target<IGameRules> rulesTarget{"gameServer", &currentGameRules};
inline sarn::io::NetworkManager* currentNetworkManager() { return sarn::io::networkManager; }
inline constexpr sarn::cmd::Target<sarn::io::NetworkManager> networkManagerTarget{"networkManager",
                                                                                  &currentNetworkManager};
inline constexpr sarn::cmd::Target<IMapChange> mapChangeTarget{"mapChange", [] { return mapChange; }};
inline constexpr sarn::cmd::Target<IRoundRules> roundRulesTarget{"roundRules", [] { return roundRules; }};

// One of the client's options that the start-up object stores.
template <auto Member>
auto& clientOption(ISetup& setup)
{
    return setup.getClientOptions().*Member;
}

template <auto Member>
auto optionField()
{
    return sarn::cmd::field(&clientOption<Member>);
}

// A setting of the game server read and written through its own pair.
template <sarn::cmd::Text text, class Obj, class G, class S>
sarn::cmd::CommandRow serverSetting(const char* name, const sarn::cmd::Target<Obj>& target, G get, S set)
{
    return sarn::cmd::property<text>(name, sarn::cmd::Dynamic, target, sarn::cmd::accessors(get, set));
}

// What players may ask: chat, lists, votes, team-kill answers, ports.
void appendPlayerCommands(std::vector<sarn::cmd::CommandRow>& rows);
// Developer switches.
void appendDebugCommands(std::vector<sarn::cmd::CommandRow>& rows);
// The view distance, which only scripts from archives may set.
void appendViewDistanceCommand(std::vector<sarn::cmd::CommandRow>& rows);
// The client's camera and session requests.
void appendClientSessionCommands(std::vector<sarn::cmd::CommandRow>& rows);
// The console's engine values, the active player, the intro movie table and the script variables.
void appendConsoleAndPlayerCommands(std::vector<sarn::cmd::CommandRow>& rows);
// Mods, the map list and the start-up's switches.
void appendModCommands(std::vector<sarn::cmd::CommandRow>& rows);
// The server settings record and its saving.
void appendServerSettingsCommands(std::vector<sarn::cmd::CommandRow>& rows);
// Name tags, the player limit, spawning, bots, kits, the combat area and the server's start.
void appendLevelCommands(std::vector<sarn::cmd::CommandRow>& rows);
// Tickets, spawning, victory, bot names, the current level and network tuning.
void appendRuleCommands(std::vector<sarn::cmd::CommandRow>& rows);
// Display switches, the network server, friendly fire, limits and map control.
void appendMapControlCommands(std::vector<sarn::cmd::CommandRow>& rows);
// The administrators' round rules and map control.
void appendAdminRoundCommands(std::vector<sarn::cmd::CommandRow>& rows);
// Shares of the map-control rows that the admin group lists again.
void appendRoundDelayCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendLimitCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendFriendlyFireCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendMapChangeCommands(std::vector<sarn::cmd::CommandRow>& rows);

// ---- administration ----
IGameAdmin* currentGameAdmin();
ISessionAdmin* currentSessionAdmin();
// Whether the start-up object exists and the game object is a game server.
bool setupAndGameServerExist();

// Commands on the game server's own administration, and on the session's
// votes, kicks and map changes: each active while its interface answers.
inline constexpr sarn::cmd::Target<IGameAdmin> gameAdminTarget{"gameServer", &currentGameAdmin};
inline constexpr sarn::cmd::Target<ISessionAdmin> sessionAdminTarget{"gameServer", &currentSessionAdmin};
// Start-up commands that serve the game server: active while both exist.
inline constexpr sarn::cmd::Target<ISetup> setupWithGameServerTarget{"setup", &currentSetup, &setupAndGameServerExist};

// Pause, team kills, the remote console, remote administration and votes.
void appendAdminCommands(std::vector<sarn::cmd::CommandRow>& rows);
// Kicks, bans and changes of map.
void appendKickBanCommands(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh
