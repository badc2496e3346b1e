// Administration: the pause, the team-kill rules, the remote console and its
// chat lines, the connection-type limit, remote administration and the votes.
#include <cmath>
#include <string>

#include "base/Debug.h"
#include "game/IGameServer.h"
#include "game/commands/GameCommands.h"

namespace kelv::vh {

namespace {

// Ratios and times of the votes scale a count or a wait: only a positive
// number is taken.
bool positive(const char* command, float value)
{
    // Zero, negative numbers and NaN already fail the comparison with 0; isfinite is there for
    // positive infinity, which would pass it. So 0.5 is taken, while 0, -1, NaN and infinity are
    // refused.
    if (std::isfinite(value) && value > 0.0f)
        return true;
    // The group prefix is added here, so callers pass the bare command name.
    sarn::Debug(sarn::c_DTWarning) << "admin." << command << ": " << value << " refused, the value stays";
    return false;
}

// Taking the member as a template argument makes a separate plain function for each switch, whose
// address the rows below can hand to field(). The result refers into the settings themselves, so
// writing through it changes the admin's own switch, with no check in between.
template <bool VoteSettings::*Member>
bool& voteSwitch(ISessionAdmin& admin)
{
    return admin.getVoteSettings().*Member;
}

// Builds the getter and setter pair for one number of the vote settings. Both the member and the
// command name are template arguments, so the two lambdas need no captures.
template <float VoteSettings::*Member, const char* Command>
auto voteValue()
{
    return sarn::cmd::accessors([](ISessionAdmin& admin) { return admin.getVoteSettings().*Member; },
                                [](ISessionAdmin& admin, float value) {
                                    // A refused value reaches the console only as the warning from
                                    // positive(); the setter itself returns nothing and the old
                                    // number stays in force.
                                    if (positive(Command, value))
                                        admin.getVoteSettings().*Member = value;
                                });
}

// These names are arrays because a string literal cannot be a template argument, while an array
// with static storage can. Keep each one spelled like its row below, or the warning will name
// another command.
constexpr char c_voteMapMajority[] = "voteMapMajority";
constexpr char c_voteKickPlayerMajority[] = "voteKickPlayerMajority";
constexpr char c_voteKickTeamPlayerMajority[] = "voteKickTeamPlayerMajority";
constexpr char c_votingTime[] = "votingTime";

} // namespace

IGameAdmin* currentGameAdmin() { return gameFace<IGameAdmin>(IID_IGameAdmin); }

ISessionAdmin* currentSessionAdmin() { return gameFace<ISessionAdmin>(IID_ISessionAdmin); }

// Only the presence of the game server matters here, so the base interface is enough. The setup is
// tested first, and without it the server is not looked up.
bool setupAndGameServerExist() { return setupInterface && gameFace<sarn::IBase>(IID_IGameServer); }

// Adds the rows behind those already in the list. Member pointers pass the console's value on
// unchanged; a lambda stands where a value is checked, an argument is fixed or a second object
// must be told.
void appendAdminCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using V = VoteSettings;
    rows.insert(rows.end(), {
        method<"void">("toggleGamePause", Dynamic, setupTarget, [](ISetup& s) { s.toggleGamePause(true); }),
        property<"float">("spawnDelayPenaltyForTK", Dynamic, gameAdminTarget,
                          accessors(&IGameAdmin::getSpawnDelayPenaltyForTK, [](IGameAdmin& a, float penalty) {
                              // Only NaN and infinity are dropped, silently, leaving the old
                              // penalty. A negative penalty such as -5 is passed on.
                              if (std::isfinite(penalty))
                                  a.setSpawnDelayPenaltyForTK(penalty);
                          })),
        // A negative limit, like 0, switches team-kill kicks off.
        property<"float">("nrOfTKToKick", Dynamic, gameAdminTarget,
                          accessors(&IGameAdmin::getNrOfTKToKick, [](IGameAdmin& a, float count) {
                              // Unlike the penalty above, an unusable number does not keep the old
                              // limit: -3, NaN and infinity all store 0, while 2.5 is stored as it
                              // is.
                              a.setNrOfTKToKick(count > 0.0f && std::isfinite(count) ? count : 0.0f);
                          })),
        property<"bool">("banPlayerOnTKKick", Dynamic, gameAdminTarget,
                         accessors(&IGameAdmin::getBanPlayerOnTKKick, &IGameAdmin::setBanPlayerOnTKKick)),
        property<"bool">("TKPunishMode", Dynamic, gameAdminTarget,
                         accessors(&IGameAdmin::getTKPunishMode, &IGameAdmin::setTKPunishMode)),
        method<"bool">("getRemoteConsoleEnabled", Dynamic, setupTarget, &ISetup::getRemoteConsoleEnabled),
        method<"void", "std::string", "std::string", "int">("enableRemoteConsole", Dynamic, setupTarget,
                                                            &ISetup::enableRemoteConsole, defaults(4711)),
        method<"void">("disableRemoteConsole", Dynamic, setupTarget, &ISetup::disableRemoteConsole),
        method<"void">("enableConsoleInfoServer", Dynamic, setupWithGameServerTarget,
                       [](ISetup& s) { s.setConsoleInfoServer(true); }),
        method<"void">("disableConsoleInfoServer", Dynamic, setupWithGameServerTarget,
                       [](ISetup& s) { s.setConsoleInfoServer(false); }),
        // An unknown name reads as the count of types, which leaves the limit.
        property<"ConnectionType">(
            "maxAllowedConnectionType", Dynamic, gameAdminTarget,
            accessors([](IGameAdmin& a) { return static_cast<ConnectionType>(a.getConnectionTypeLimit()); },
                      [](IGameAdmin& a, ConnectionType type) {
                          // The lower bound is included and the count of types is not. A type
                          // outside the range is ignored without a message.
                          if (type >= CTConnecting && type < CTNumTypes)
                              a.setConnectionTypeLimit(type);
                      })),
        method<"void", "std::string">("enableRemoteAdmin", Dynamic, gameAdminTarget,
                                      [](IGameAdmin& a, const std::string& password) {
                                          // The game's side decides first: when it refuses the
                                          // password, the setup is not told and keeps what it had.
                                          if (a.enableRemoteAdmin(password) && setupInterface)
                                              setupInterface->setRemoteAdmin(true, password);
                                      }),
        method<"bool">("disableRemoteAdmin", Dynamic, gameAdminTarget,
                       [](IGameAdmin& a) {
                           a.disableRemoteAdmin();
                           // The game's side is already off by now, so a missing setup does not
                           // stop the command from taking effect there.
                           if (setupInterface)
                               setupInterface->setRemoteAdmin(false, std::string());
                           // A constant, returned whether or not remote administration was on, so
                           // it says nothing about success.
                           return false;
                       },
                       noResult),
        property<"float">("voteMapMajority", Dynamic, sessionAdminTarget,
                          voteValue<&V::mapVoteMajority, c_voteMapMajority>()),
        property<"float">("voteKickPlayerMajority", Dynamic, sessionAdminTarget,
                          voteValue<&V::kickPlayerMajority, c_voteKickPlayerMajority>()),
        property<"float">("voteKickTeamPlayerMajority", Dynamic, sessionAdminTarget,
                          voteValue<&V::kickTeamPlayerMajority, c_voteKickTeamPlayerMajority>()),
        property<"bool">("enableMapVote", Dynamic, sessionAdminTarget, field(&voteSwitch<&V::mapVote>)),
        property<"bool">("enableKickPlayerVote", Dynamic, sessionAdminTarget,
                         field(&voteSwitch<&V::kickPlayerVote>)),
        property<"bool">("enableKickTeamPlayerVote", Dynamic, sessionAdminTarget,
                         field(&voteSwitch<&V::kickTeamPlayerVote>)),
        property<"float">("votingTime", Dynamic, sessionAdminTarget, voteValue<&V::votingTime, c_votingTime>()),
    });
}

} // namespace kelv::vh
