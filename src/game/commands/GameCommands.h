#pragma once
// The game module's command rows, one function per share of the table; the
// module puts them together in registration order.
#include <vector>

#include "base/ConsoleCommand.h"
#include "game/IGameAdmin.h"
#include "game/ISetup.h"
#include "game/commands/GameCodecs.h"

namespace kelv::vh {

inline ISetup* currentSetup() { return setupInterface; }

// Commands on the start-up object: active while it exists.
inline constexpr sarn::cmd::Target<ISetup> setupTarget{"setup", &currentSetup};

// Mods, the map list and the start-up's switches.
void appendModCommands(std::vector<sarn::cmd::CommandRow>& rows);
// The server settings record and its saving.
void appendServerSettingsCommands(std::vector<sarn::cmd::CommandRow>& rows);
// The current level of the map list.
void appendCurrentLevelCommand(std::vector<sarn::cmd::CommandRow>& rows);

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
