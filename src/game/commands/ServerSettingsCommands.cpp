// The "game.server..." settings: each reads or writes one field of the
// server settings record, which the game server takes at the next start.
#include <string>

#include "base/Debug.h"
#include "game/commands/GameCommands.h"

namespace kelv::vh {

namespace {

// Makes one plain function for each settings field, with the field fixed at compile time, so its
// address can go into a row without any captured state. The return type has to stay auto&: field()
// gets this one function for both reading and writing, and with a plain auto a write would land in
// a copy.
template <auto Member>
auto& setting(ISetup& setup)
{
    // The reference returned points into the record held by setup, so it is good only as long as
    // that record is. It also needs getServerSettings() to return a reference, since a field of a
    // temporary would not bind to auto&.
    return setup.getServerSettings().*Member;
}

// A text that is written back into the settings script: stored clean, so the
// script reads back the same and a text cannot add lines to it.
template <std::string ServerSettings::*Member>
void setText(ISetup& setup, const std::string& text)
{
    // The cleaning happens on the way in, so a later read answers the cleaned text, which may
    // differ from what the script passed. Callers hand over the raw text and need not clean it
    // first.
    setup.getServerSettings().*Member = settingsText(text);
}

// Pairs the direct read of a text field with the cleaning write. Using field() on the same member
// would compile as well, but would store the text exactly as given.
template <std::string ServerSettings::*Member>
auto textSetting()
{
    // The getter comes first and the setter second. Both are named with the same Member, so a read
    // and a write cannot drift apart to different fields.
    return sarn::cmd::accessors(&setting<Member>, &setText<Member>);
}

// The address is written back without quotes: one with a blank would not read back.
void setAddress(ISetup& setup, const std::string& text)
{
    // The search covers the whole text, so a blank at the start or the end is refused just like
    // one in the middle. An empty text contains no blank and passes.
    if (text.find(' ') != std::string::npos) {
        sarn::Debug(sarn::c_DTWarning) << "game.serverIP: \"" << text << "\" is not an address";
        // Leaves before the record is touched, so the address set earlier stays in force. The
        // script learns of the refusal only through the warning.
        return;
    }
    // Goes through setText rather than assigning the field, so an address gets the same cleaning
    // as the other texts stored that way.
    setText<&ServerSettings::serverIP>(setup, text);
}

// Passwords are stored but never shown: a read answers the empty text.
template <std::string ServerSettings::*Member>
auto passwordSetting()
{
    // The getter ignores the setup and returns a new string by value, so a read answers the same
    // whether or not a password is set. Only the write uses Member. Putting setting<Member> here
    // instead would show the password to whoever reads the command.
    return sarn::cmd::accessors([](ISetup&) { return std::string(); }, &setText<Member>);
}

} // namespace

// Builds the rows only; the record is not read or written until a command runs. Each row finds its
// object through setupTarget, so all of them work on the one record that the setup holds at that
// time.
void appendServerSettingsCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using S = ServerSettings;
    // Rows with field() store the value as it comes, with no range check. Rows with accessors()
    // are those where a read or a write has to do more: clean or refuse a text, limit a number,
    // update a second place or hide the value. A setting that gains such a rule has to move from
    // field() to accessors(), and other code that writes the record directly does not pass through
    // these setters.
    rows.insert(rows.end(), {
        property<"std::string">("serverName", Dynamic, setupTarget, textSetting<&S::serverName>()),
        property<"bool">("serverDedicated", Dynamic, setupTarget,
                         accessors(&setting<&S::serverDedicated>, [](ISetup& s, bool on) {
                             // The value is kept in two places, and reads of this property come
                             // from the record alone. If this line were dropped, a read would go
                             // on answering the old value.
                             s.getServerSettings().serverDedicated = on;
                             // Hands the same value on to the setup's own flag. Without this call
                             // the flag would not follow the command, and a read of
                             // serverDedicated would not reveal it.
                             s.setDedicatedFlag(on);
                         })),
        property<"int">("serverGameTime", Dynamic, setupTarget, field(&setting<&S::serverGameTime>)),
        property<"int">("serverMaxPlayers", Dynamic, setupTarget,
                        accessors(&setting<&S::serverMaxPlayers>, [](ISetup& s, std::int32_t players) {
                            // Stores what limitMaxPlayers() returns, not the number asked for, so
                            // a read after a write can answer a different number. Code that
                            // assigns serverMaxPlayers itself bypasses this limit.
                            s.getServerSettings().serverMaxPlayers = limitMaxPlayers(players);
                        })),
        property<"int">("serverScoreLimit", Dynamic, setupTarget, field(&setting<&S::serverScoreLimit>)),
        property<"bool">("serverInternet", Dynamic, setupTarget, field(&setting<&S::serverInternet>)),
        property<"int">("serverNumberOfRounds", Dynamic, setupTarget, field(&setting<&S::serverNumberOfRounds>)),
        property<"int">("serverSpawnTime", Dynamic, setupTarget, field(&setting<&S::serverSpawnTime>)),
        property<"int">("serverSpawnDelay", Dynamic, setupTarget, field(&setting<&S::serverSpawnDelay>)),
        property<"int">("serverGameStartDelay", Dynamic, setupTarget, field(&setting<&S::serverGameStartDelay>)),
        property<"int">("serverGameRoundStartDelay", Dynamic, setupTarget,
                        field(&setting<&S::serverGameRoundStartDelay>)),
        property<"int">("serverSoldierFriendlyFire", Dynamic, setupTarget,
                        field(&setting<&S::serverSoldierFriendlyFire>)),
        property<"int">("serverVehicleFriendlyFire", Dynamic, setupTarget,
                        field(&setting<&S::serverVehicleFriendlyFire>)),
        property<"int">("serverTicketRatio", Dynamic, setupTarget, field(&setting<&S::serverTicketRatio>)),
        property<"int">("serverAlliedTeamRatio", Dynamic, setupTarget, field(&setting<&S::serverAlliedTeamRatio>)),
        property<"int">("serverAxisTeamRatio", Dynamic, setupTarget, field(&setting<&S::serverAxisTeamRatio>)),
        property<"int">("serverCoopAiSkill", Dynamic, setupTarget, field(&setting<&S::serverCoopAiSkill>)),
        property<"int">("serverCoopCpu", Dynamic, setupTarget, field(&setting<&S::serverCoopCpu>)),
        property<"std::string">("serverPassword", Dynamic, setupTarget, passwordSetting<&S::serverPassword>()),
        property<"std::string">("serverReservedPassword", Dynamic, setupTarget,
                                passwordSetting<&S::serverReservedPassword>()),
        property<"int">("serverNumReservedSlots", Dynamic, setupTarget,
                        field(&setting<&S::serverNumReservedSlots>)),
        method<"void", "int", "std::string">("setServerWelcomeMessage", Dynamic, setupTarget,
                                             [](ISetup& s, std::int32_t index, const std::string& text) {
                                                 // The index is handed on as it came, negative or too
                                                 // large included, so it is setServerWelcomeMessage()
                                                 // that has to deal with its range.
                                                 setServerWelcomeMessage(s.getServerSettings(), index, text);
                                             }),
        // Kept for scripts that call it; it answers nothing.
        method<"void", "int">("getServerWelcomeMessage", Dynamic, setupTarget, [](ISetup&, std::int32_t) {}),
        property<"bool">("serverAutoBalanceTeams", Dynamic, setupTarget,
                         field(&setting<&S::serverAutoBalanceTeams>)),
        property<"int">("serverNameTagDistance", Dynamic, setupTarget, field(&setting<&S::serverNameTagDistance>)),
        property<"int">("serverNameTagDistanceScope", Dynamic, setupTarget,
                        field(&setting<&S::serverNameTagDistanceScope>)),
        property<"int">("serverBandwidthChokeLimit", Dynamic, setupTarget,
                        field(&setting<&S::serverBandwidthChokeLimit>)),

        property<"ConnectionType">("serverMaxAllowedConnectionType", Dynamic, setupTarget,
                                   accessors(&setting<&S::serverMaxAllowedConnectionType>,
                                             [](ISetup& s, ConnectionType type) {
                                                 // Only the write goes through the helper; a read
                                                 // takes the field as it stands. The helper gets the
                                                 // whole record rather than just this one field.
                                                 setServerMaxAllowedConnectionType(s.getServerSettings(), type);
                                             })),
        property<"bool">("serverAllowNoseCam", Dynamic, setupTarget, field(&setting<&S::serverAllowNoseCam>)),
        property<"bool">("serverFreeCamera", Dynamic, setupTarget, field(&setting<&S::serverFreeCamera>)),
        property<"bool">("serverExternalViews", Dynamic, setupTarget, field(&setting<&S::serverExternalViews>)),
        property<"bool">("serverCrossHairCenterPoint", Dynamic, setupTarget,
                         field(&setting<&S::serverCrossHairCenterPoint>)),
        property<"int">("serverDeathCameraType", Dynamic, setupTarget, field(&setting<&S::serverDeathCameraType>)),
        property<"float">("serverKickBack", Dynamic, setupTarget, field(&setting<&S::serverKickBack>)),
        property<"float">("serverKickBackOnSplash", Dynamic, setupTarget,
                          field(&setting<&S::serverKickBackOnSplash>)),
        property<"int">("serverSoldierFriendlyFireOnSplash", Dynamic, setupTarget,
                        field(&setting<&S::serverSoldierFriendlyFireOnSplash>)),
        property<"int">("serverVehicleFriendlyFireOnSplash", Dynamic, setupTarget,
                        field(&setting<&S::serverVehicleFriendlyFireOnSplash>)),
        property<"bool">("serverHitIndication", Dynamic, setupTarget, field(&setting<&S::serverHitIndication>)),
        property<"bool">("serverTKPunishMode", Dynamic, setupTarget, field(&setting<&S::serverTKPunishMode>)),
        property<"int">("objectiveAttackerTicketsMod", Dynamic, setupTarget,
                        field(&setting<&S::objectiveAttackerTicketsMod>)),
        property<"std::string">("serverIP", Dynamic, setupTarget, accessors(&setting<&S::serverIP>, &setAddress)),
        property<"int">("serverPort", Dynamic, setupTarget, field(&setting<&S::serverPort>)),
        property<"int">("serverContentCheck", Dynamic, setupTarget,
                        accessors([](ISetup& s) { return getServerContentCheck(s.getServerSettings(), s.getModName()); },
                                  [](ISetup& s, std::int32_t level) {
                                      // The level is stored as given, but the getter above passes
                                      // the record and the mod's name through
                                      // getServerContentCheck(). What a read answers can therefore
                                      // depend on the mod and differ from the number stored here.
                                      s.getServerSettings().serverContentCheck = level;
                                  })),
        property<"std::string">("serverUnpureMods", Dynamic, setupTarget,
                                accessors([](ISetup& s) { return getServerUnpureMods(s.getServerSettings()); },
                                          [](ISetup& s, const std::string& text) {
                                              // Both directions use a helper on the record, so the
                                              // text a script sees need not be the form in which
                                              // the record keeps the list. A change to one helper
                                              // has to be matched in the other.
                                              setServerUnpureMods(s.getServerSettings(), text);
                                          })),
        property<"bool">("serverEventLogging", Dynamic, setupTarget, field(&setting<&S::serverEventLogging>)),
        property<"bool">("serverEventLogCompression", Dynamic, setupTarget,
                         field(&setting<&S::serverEventLogCompression>)),
        property<"bool">("serverOfficialStatsReporting", Dynamic, setupTarget,
                         field(&setting<&S::serverOfficialStatsReporting>)),
        property<"int">("gameSpyLANPort", Dynamic, setupTarget, field(&setting<&S::gameSpyLANPort>)),
        property<"int">("gameSpyPort", Dynamic, setupTarget, field(&setting<&S::gameSpyPort>)),
        property<"int">("ASEPort", Dynamic, setupTarget, field(&setting<&S::ASEPort>)),
        property<"std::string">("gameSpyMaster", Dynamic, setupTarget, field(&setting<&S::gameSpyMaster>)),
        property<"std::string">("ASEMaster", Dynamic, setupTarget, field(&setting<&S::ASEMaster>)),
        property<"std::string">("gameSpySecretKey", Dynamic, setupTarget, passwordSetting<&S::gameSpySecretKey>()),
        method<"void">("saveServerSettings", Dynamic, setupTarget,
                       [](ISetup& s) { s.saveServerSettings(s.getServerSettings()); }),
    });
}

} // namespace kelv::vh
