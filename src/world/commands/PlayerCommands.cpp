// The groups Player and Physics: player creation, listing and saving, the
// active player's flags and vehicle, and the world's physics constants.
#include "base/ConsoleObject.h"
#include "world/IPhysicsSystem.h"
#include "world/commands/WorldCodecs.h"
#include "world/commands/WorldCommands.h"
#include "world/player/IPlayerManager.h"

namespace kelv::sarn::world {

namespace {

// Serves twice: as the target of the Dynamic rows, and as the read side of the static property
// "active".
IPlayer* activePlayer()
{
    return playerManager ? playerManager->getActivePlayer() : nullptr;
}

// Without a manager the call does nothing. The pointer is passed on unchecked, so a null player
// reaches the manager as null.
void setActivePlayer(IPlayer* player)
{
    if (playerManager)
        playerManager->setActivePlayer(player);
}

// Wraps the global in a function so that the Physics rows read it when a command runs and not when
// the table is built.
physics::IPhysicsSystem* physicsSystem()
{
    return physics::basicPhysicsSystem;
}

// Scripts give players no id: the manager takes the lowest free one.
IPlayer* createPlayer(const std::string& className, const std::string& name)
{
    return playerManager ? playerManager->createPlayer(className, name, -1) : nullptr;
}

// Shares the one-name-per-line format of the template class listing, and gives empty text without
// a manager.
std::string listPlayerClasses()
{
    PlayerClassList classes;
    if (playerManager)
        playerManager->getPlayerClasses(classes);
    return classNamesOnLines(classes);
}

// Lists the players that exist, in the manager's order, whereas listPlayerClasses names the
// classes they can be created from.
std::string listPlayers()
{
    std::string text;
    if (playerManager)
        for (IPlayer* player : playerManager->getPlayers())
            text += player->getName() + "\n";
    return text;
}

// False can mean either that there is no manager or that the manager reported failure; the caller
// cannot tell which.
bool saveAllPlayers(const std::string& fileName)
{
    return playerManager && playerManager->saveAllPlayers(fileName);
}

// A player flag is an object holding two masks and not a plain bit, so the template takes its
// address, which must be known at compile time.
template <const PlayerFlag* Flag>
bool playerFlag(IPlayer& p)
{
    return p.testFlags(*Flag);
}

// Clearing sets the flag with its two masks swapped.
template <const PlayerFlag* Flag>
void setPlayerFlag(IPlayer& p, bool on)
{
    // A flag that sets 4 and clears 0 turns into one that sets 0 and clears 4. For a flag with
    // both masks filled, switching it off therefore also sets the bits that switching it on had
    // cleared.
    p.setFlags(on ? *Flag : PlayerFlag(Flag->getClearMask(), Flag->getSetMask()));
}

// A property setter receives one value, so this fills in -1 for the input id. Scripts that need to
// choose the id use setVehicleWithInputId, which passes both arguments through.
bool setVehicle(IPlayer& p, IObject* vehicle)
{
    return p.setVehicle(vehicle, -1);
}

template <const PlayerFlag* Flag>
cmd::CommandRow playerFlagRow(const char* name, const cmd::Target<IPlayer>& target)
{
    return cmd::property<"bool">(name, cmd::Dynamic, target, cmd::accessors(&playerFlag<Flag>, &setPlayerFlag<Flag>));
}

} // namespace

// The Static rows work with no active player, and their functions check the manager themselves.
// The Dynamic rows get their object from the target: the active player for the first group, the
// physics system for the second.
void appendPlayerCommands(std::vector<cmd::CommandRow>& rows)
{
    const cmd::Target<IPlayer> player{"activePlayer", &activePlayer};
    const cmd::Target<physics::IPhysicsSystem> physics{"basicPhysicsSystem", &physicsSystem};
    using System = physics::IPhysicsSystem;
    rows.insert(rows.end(), {
        cmd::group("Player", fullAccess),
        cmd::method<"IPlayer*", "std::string", "std::string">("create", cmd::Static, cmd::always, &createPlayer),
        cmd::property<"IPlayer*">("active", cmd::Static, cmd::always, cmd::accessors(&activePlayer, &setActivePlayer)),
        cmd::method<"std::string">("listPlayerClasses", cmd::Static, cmd::always, &listPlayerClasses),
        cmd::method<"std::string">("list", cmd::Static, cmd::always, &listPlayers),
        cmd::method<"bool", "std::string">("saveAll", cmd::Static, cmd::always, &saveAllPlayers,
                                           cmd::defaults("level/players.con")),
        playerFlagRow<&PFIsAi>("isAi", player),
        playerFlagRow<&PFIsNetwork>("isNetwork", player),
        cmd::readOnly<"std::string">("name", cmd::Dynamic, player, &IPlayer::getName),
        cmd::property<"IObject*">("vehicle", cmd::Dynamic, player, cmd::accessors(&IPlayer::getVehicle, &setVehicle)),
        cmd::method<"bool", "IObject*", "int">("setVehicleWithInputId", cmd::Dynamic, player, &IPlayer::setVehicle),

        cmd::group("Physics", fullAccess),
        cmd::property<"float">("gravity", cmd::Dynamic, physics,
                               cmd::accessors(&System::getGravity, &System::setGravity)),
        cmd::property<"Vec3">("wind", cmd::Dynamic, physics, cmd::accessors(&System::getWind, &System::setWind)),
        cmd::property<"float">("airDensityZeroAtHeight", cmd::Dynamic, physics,
                               cmd::accessors(&System::getAirDensityZeroAtHeight,
                                              &System::setAirDensityZeroAtHeight)),
        cmd::method<"std::string">("listProperties", cmd::Dynamic, physics, &System::listProperties),
    });
}

} // namespace kelv::sarn::world
