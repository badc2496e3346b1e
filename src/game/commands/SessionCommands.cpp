// The client's session and camera requests, the developer switches, the
// console's engine values, the active player and the intro movie table:
// mostly values that the server only stores for the client's sake.
#include <cmath>
#include <string>

#include "base/Debug.h"
#include "base/StringUtil.h"
#include "base/WorldPref.h"
#include "game/IVarStore.h"
#include "game/VHPlayer.h"
#include "game/commands/GameCommands.h"
#include "world/IArmor.h"
#include "world/IObjectManager.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

// Looks the player up anew for every command, so the commands follow a change of the active
// player. The result is null when there is no player manager, when there is no active player, or
// when the player is not a VHPlayer.
VHPlayer* activePlayer()
{
    sarn::world::IPlayer* player = sarn::world::playerManager ? sarn::world::playerManager->getActivePlayer() : nullptr;
    // A dynamic_cast of a null pointer gives null, so the two missing cases from the line above
    // need no check of their own.
    return dynamic_cast<VHPlayer*>(player);
}

constexpr sarn::cmd::Target<VHPlayer> playerTarget{"activePlayer", &activePlayer};
// The lambda captures nothing and so converts to a plain function pointer; varStore is read when a
// command runs, not when this constant is made.
constexpr sarn::cmd::Target<IVarStore> varsTarget{"vars", [] { return varStore; }};

// Both limits belong to the allowed range: 64 and 65536 are accepted, 63 and 65537 are refused.
constexpr int c_minWorldSize = 64;
constexpr int c_maxWorldSize = 65536;

int worldSize(ISetup&)
{
    // The cast cuts off any fraction. Sizes stored by setWorldSize() come back unchanged, because
    // whole numbers up to 65536 are exact in a float: 2048 is stored as 2048.0f and read as 2048.
    return static_cast<int>(sarn::WorldPref::mWorldMapSizeX);
}

// The map size in both axes, and the object grid over it.
void setWorldSize(ISetup&, int size)
{
    // Tested before anything is written, so a refused size leaves the whole-number sizes, the
    // float sizes and the grid as they were, still matching each other.
    if (size < c_minWorldSize || size > c_maxWorldSize) {
        sarn::Debug(sarn::c_DTWarning) << "console.worldsize: " << size << " is outside " << c_minWorldSize
                                       << " to " << c_maxWorldSize;
        return;
    }
    // The size exists as a whole number and as a float, for X and for Z. All four are set together
    // from one value, so a map sized here is square.
    sarn::WorldPref::mWorldMapIntSizeX = sarn::WorldPref::mWorldMapIntSizeZ = size;
    sarn::WorldPref::mWorldMapSizeX = sarn::WorldPref::mWorldMapSizeZ = static_cast<float>(size);
    // Without an object manager the sizes are still stored but no grid is set up here, and nothing
    // in this function makes up for it later.
    if (sarn::world::objectManager)
        sarn::world::objectManager->initGrid(sarn::Vec2{0.0f, 0.0f},
                                             sarn::Vec2{static_cast<float>(size), static_cast<float>(size)}, 7,
                                             sarn::Vec3{0.0f, 200.0f, 2000.0f});
}

void setIntroMoviePath(ISetup& setup, const std::string& key, const std::string& path)
{
    // The key is put in lower case, so "Intro" and "INTRO" name the same entry. emplace does not
    // assign over an entry: in a map with unique keys, the first path given for a key stays.
    setup.getClientOptions().introMoviePaths.emplace(sarn::getLowerCase(key), path);
}

std::string getIntroMoviePath(ISetup& setup, const std::string& key)
{
    const auto& paths = setup.getClientOptions().introMoviePaths;
    // Has to fold the key just as setIntroMoviePath() does; otherwise a key typed with capitals
    // would never be found.
    const auto at = paths.find(sarn::getLowerCase(key));
    // An unknown key gives an empty text rather than an error, so a caller cannot tell it from a
    // key stored with an empty path.
    return at == paths.end() ? std::string() : at->second;
}

// The armour of what the player controls; null without either.
vh::rules::IArmor* vehicleArmor(VHPlayer& player)
{
    sarn::world::IPlayerObject* vehicle = player.getVehicle();
    if (vehicle == nullptr)
        return nullptr;
    // A null answer from the query stays null through the cast, so a vehicle without armour looks
    // to the callers like no vehicle at all.
    return static_cast<vh::rules::IArmor*>(vehicle->queryComponent(vh::rules::IID_IArmor, vh::rules::IID_IArmor));
}

float getVehicleHp(VHPlayer& player)
{
    vh::rules::IArmor* armor = vehicleArmor(player);
    // A result of -1 means that there is no armour to ask, which keeps it apart from a vehicle
    // whose hit points are at 0.
    return armor ? armor->getHitPoints() : -1.0f;
}

void setVehicleHp(VHPlayer& player, float hitPoints)
{
    // Without armour the value is dropped with no warning, and a following read still answers -1.
    if (vh::rules::IArmor* armor = vehicleArmor(player))
        armor->setHitPoints(hitPoints);
}

} // namespace

// The rows marked always work without any game object, while setDebugFreeCameraEnter needs the
// rules. The speak row keeps its full argument list although it ignores it, so that script calls
// with three arguments still fit.
void appendDebugCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    rows.insert(rows.end(), {
        method<"void", "bool">("animationTweakingEnabled", Static, always,
                               [](bool on) { animationTweakingEnabled = on; }),
        method<"void", "bool">("useFrustumGrid", Static, always, [](bool on) { globalUseGrid = on; }),
        // The server speaks nothing.
        method<"void", "int", "std::string", "std::string">(
            "speak", Static, always, [](std::int32_t, const std::string&, const std::string&) {}),
        method<"void", "bool">("setDebugFreeCameraEnter", Dynamic, rulesTarget, &IGameRules::setDebugFreeCameraEnter),
    });
}

void appendViewDistanceCommand(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    // A single row without a group row of its own, so it falls under whichever group was last
    // added to the table before this call.
    rows.push_back(
        property<"float">("viewDistance", Dynamic, setupTarget, optionField<&ClientOptions::viewDistance>()));
}

void appendClientSessionCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    // These handlers only record a request in the client options; none of them connects, hosts or
    // opens anything itself. showVersion accepts the call and does nothing.
    rows.insert(rows.end(), {
        method<"void", "int", "Vec3">("setBeforeSpawnCameraPosition", Dynamic, setupTarget,
                                      [](ISetup& s, std::int32_t team, const sarn::Vec3& position) {
                                          // Maps a team number of any size onto two slots, so the
                                          // index cannot leave the array: team 0, team 1 and
                                          // negative numbers use slot 0, while team 2 and above
                                          // use slot 1.
                                          s.getClientOptions().beforeSpawnCameraPositions[team <= 1 ? 0 : 1] =
                                              position;
                                      }),
        method<"void", "std::string", "bool">("joinServer", Dynamic, setupTarget,
                                              [](ISetup& s, const std::string& address, bool internet) {
                                                  // Has to be a reference, as the three assignments
                                                  // below would otherwise change a copy and the
                                                  // request would be lost.
                                                  ClientOptions& o = s.getClientOptions();
                                                  o.joinAddress = address;
                                                  o.joinOverInternet = internet;
                                                  o.joinRequested = true;
                                              }),
        method<"void", "bool">("hostServer", Dynamic, setupTarget,
                               [](ISetup& s, bool on) { s.getClientOptions().hostServer = on; }),
        method<"void", "bool", "std::string", "int", "bool">(
            "continueCampaign", Dynamic, setupTarget,
            [](ISetup& s, bool on, const std::string& profile, std::int32_t id, bool fresh) {
                // All four values are overwritten on each call, also when the campaign is switched
                // off, so a profile and id from an earlier call do not survive.
                ClientOptions& o = s.getClientOptions();
                o.continueCampaign = on;
                o.campaignProfile = profile;
                o.campaignId = id;
                o.newCampaign = fresh;
            }),
        method<"void", "bool">("continueSkirmish", Dynamic, setupTarget,
                               [](ISetup& s, bool on) { s.getClientOptions().continueSkirmish = on; }),
        method<"void", "int">("goToInterface", Dynamic, setupTarget,
                              [](ISetup& s, std::int32_t screen) { s.getClientOptions().interfaceToOpen = screen; }),
        method<"void">("showVersion", Static, always, [] {}),
    });
}

void appendConsoleAndPlayerCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    // The order of the rows matters: a group row gives the prefix and access for the rows after
    // it, up to the next group row. worldsize under "Console" is thus called as console.worldsize,
    // and moving a row past a group row would rename the command.
    rows.insert(rows.end(), {
        group("Console", sarn::fullAccess),
        property<"float">("engineSpeed", Dynamic, setupTarget, optionField<&ClientOptions::engineSpeed>()),
        property<"int">("worldsize", Dynamic, setupTarget, accessors(&worldSize, &setWorldSize)),
        property<"bool">("debugOutputOnlyToFile", Dynamic, setupTarget,
                         optionField<&ClientOptions::debugOutputOnlyToFile>()),
        group("Player", sarn::fullAccess),
        property<"bool">("isAlive", Dynamic, playerTarget, field(&VHPlayer::m_isAlive)),
        property<"int">("team", Dynamic, playerTarget, accessors(&VHPlayer::getTeam, &VHPlayer::setTeam)),
        property<"int">("spawnGroup", Dynamic, playerTarget, field(&VHPlayer::m_spawnGroup)),
        property<"int">("kit", Dynamic, playerTarget, field(&VHPlayer::m_kit)),
        property<"float">("vehicleHp", Dynamic, playerTarget, accessors(&getVehicleHp, &setVehicleHp)),
        // The statistics walk writes nothing.
        method<"void">("debugStats", Dynamic, playerTarget, [](VHPlayer&) {}),
        group("Menu", sarn::fullAccess),
        method<"void", "std::string", "std::string">("setIntroMoviePath", Dynamic, setupTarget, &setIntroMoviePath),
        method<"std::string", "std::string">("getIntroMoviePath", Dynamic, setupTarget, &getIntroMoviePath),
        group("Vars", sarn::fullAccess),
        method<"std::string", "std::string">("get", Static, varsTarget, &IVarStore::get),
        method<"void", "std::string", "std::string">("set", Static, varsTarget, &IVarStore::set),
        method<"std::string">("list", Static, varsTarget, &IVarStore::list),
    });
}

} // namespace kelv::vh
