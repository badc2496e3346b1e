/*
 * Prepares the server settings record for use and turns it back into script text. Loading starts
 * from initServerSettings, lets the setters below fill the fields, and ends with
 * finishLoadedServerSettings, which enforces defaults and length limits. serverSettingsScript goes
 * the other way and writes one "game." command per line, in a form that the setters accept again.
 * The functions keep no state of their own: what they share is the record handed to them, above
 * all the welcome count and the set of mod names.
 */
#include "game/ServerSettings.h"

#include <cctype>
#include <sstream>

#include "base/Debug.h"
#include "base/StringUtil.h"
#include "world/ScriptNames.h"

namespace kelv::vh {

namespace {

constexpr const char* c_defaultServerName = "Vornhald Server";

bool isLetterOrDigit(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which a plain char
    // above 127 can be.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

} // namespace

void initServerSettings(ServerSettings& settings)
{
    // Starting from a fresh record means that a field added later is reset without any change
    // here; a field that must survive has to be moved over by name. The welcome count is not
    // moved, so the kept texts are not written to a script until setServerWelcomeMessage counts
    // them again from index 0.
    ServerSettings fresh;
    fresh.serverName = std::move(settings.serverName);
    fresh.serverPassword = std::move(settings.serverPassword);
    for (int i = 0; i < ServerSettings::c_welcomeMessages; ++i)
        fresh.serverWelcomeMessages[i] = std::move(settings.serverWelcomeMessages[i]);
    fresh.serverUnpureMods = std::move(settings.serverUnpureMods);
    settings = std::move(fresh);
}

void finishLoadedServerSettings(ServerSettings& settings)
{
    // Script names carry underscores in place of blanks. This runs before the cut, but as one
    // character replaces another it does not alter the length.
    for (char& c : settings.serverName)
        if (c == '_')
            c = ' ';
    if (settings.serverName.empty())
        settings.serverName = c_defaultServerName;
    // Resized only when too long, because resize would pad a shorter name with null characters. A
    // name of 40 characters keeps its first 31.
    if (settings.serverName.size() > ServerSettings::c_maxNameLength)
        settings.serverName.resize(ServerSettings::c_maxNameLength);
    if (settings.serverPassword.size() > ServerSettings::c_maxPasswordLength)
        settings.serverPassword.resize(ServerSettings::c_maxPasswordLength);
    // Set after the script has run, so these two override whatever it said.
    settings.serverDedicated = true;
    settings.serverOfficialStatsReporting = false;
}

std::string serverSettingsScript(const ServerSettings& s)
{
    std::ostringstream out;
    // Appended: adding strings in front of temporaries makes g++ warn (-Wrestrict).
    auto quoted = [](const std::string& text) { return std::string(1, '"').append(text).append(1, '"'); };
    // The helpers build every line of the script. number takes switches too, which become 0 or 1,
    // and real writes a fixed six decimals, so 0.5 gives "game.serverKickBack 0.500000".
    auto line = [&out](const char* command, const auto& value) { out << "game." << command << ' ' << value << '\n'; };
    auto number = [&line](const char* command, std::int32_t value) { line(command, value); };
    auto real = [&line](const char* command, float value) {
        line(command, sarn::formatString("%f", static_cast<double>(value)));
    };
    line("serverName", quoted(s.serverName));
    number("serverDedicated", s.serverDedicated);
    number("serverGameTime", s.serverGameTime);
    number("serverMaxPlayers", s.serverMaxPlayers);
    number("serverScoreLimit", s.serverScoreLimit);
    number("serverInternet", s.serverInternet);
    number("serverNumberOfRounds", s.serverNumberOfRounds);
    number("serverSpawnTime", s.serverSpawnTime);
    number("serverSpawnDelay", s.serverSpawnDelay);
    number("serverGameStartDelay", s.serverGameStartDelay);
    number("serverGameRoundStartDelay", s.serverGameRoundStartDelay);
    number("serverSoldierFriendlyFire", s.serverSoldierFriendlyFire);
    number("serverVehicleFriendlyFire", s.serverVehicleFriendlyFire);
    number("serverTicketRatio", s.serverTicketRatio);
    number("serverAlliedTeamRatio", s.serverAlliedTeamRatio);
    number("serverAxisTeamRatio", s.serverAxisTeamRatio);
    number("serverCoopAiSkill", s.serverCoopAiSkill);
    number("serverCoopCpu", s.serverCoopCpu);
    line("serverPassword", quoted(s.serverPassword));
    line("serverReservedPassword", quoted(s.serverReservedPassword));
    number("serverNumReservedSlots", s.serverNumReservedSlots);
    // Bounded by the array as well as by the count. The index goes in front of the text, as in:
    // game.setServerWelcomeMessage 0 "Hello". Ascending order is required, since
    // setServerWelcomeMessage refuses an index that is not the next one.
    for (int i = 0; i < s.serverWelcomeMessageCount && i < ServerSettings::c_welcomeMessages; ++i)
        line("setServerWelcomeMessage", std::to_string(i).append(" ").append(quoted(s.serverWelcomeMessages[i])));
    number("serverBandwidthChokeLimit", s.serverBandwidthChokeLimit);
    line("serverMaxAllowedConnectionType", s.serverMaxAllowedConnectionType);
    number("serverAllowNoseCam", s.serverAllowNoseCam);
    number("serverFreeCamera", s.serverFreeCamera);
    number("serverExternalViews", s.serverExternalViews);
    number("serverAutoBalanceTeams", s.serverAutoBalanceTeams);
    number("serverNameTagDistance", s.serverNameTagDistance);
    number("serverNameTagDistanceScope", s.serverNameTagDistanceScope);
    real("serverKickBack", s.serverKickBack);
    real("serverKickBackOnSplash", s.serverKickBackOnSplash);
    number("serverSoldierFriendlyFireOnSplash", s.serverSoldierFriendlyFireOnSplash);
    number("serverVehicleFriendlyFireOnSplash", s.serverVehicleFriendlyFireOnSplash);
    line("serverIP", s.serverIP);
    number("serverPort", s.serverPort);
    number("gameSpyLANPort", s.gameSpyLANPort);
    number("gameSpyPort", s.gameSpyPort);
    number("ASEPort", s.ASEPort);
    // quoted adds the marks without escaping what is between them, so the text is cleaned of
    // double quotes first.
    line("gameSpyMaster", quoted(settingsText(s.gameSpyMaster)));
    line("ASEMaster", quoted(settingsText(s.ASEMaster)));
    line("gameSpySecretKey", quoted(settingsText(s.gameSpySecretKey)));
    number("serverHitIndication", s.serverHitIndication);
    number("serverTKPunishMode", s.serverTKPunishMode);
    number("serverCrossHairCenterPoint", s.serverCrossHairCenterPoint);
    number("serverDeathCameraType", s.serverDeathCameraType);
    number("serverContentCheck", s.serverContentCheck);
    number("serverEventLogging", s.serverEventLogging);
    number("serverEventLogCompression", s.serverEventLogCompression);
    number("objectiveAttackerTicketsMod", s.objectiveAttackerTicketsMod);
    // The joined form reads back to the same set: in "abc, xyz" the comma closes the first name
    // and the blank after it closes an empty one, which is skipped.
    line("serverUnpureMods", quoted(getServerUnpureMods(s)));
    return out.str();
}

std::string settingsText(const std::string& text)
{
    return sarn::world::cleanName(text);
}

std::int32_t limitMaxPlayers(std::int32_t players)
{
    // The cast folds two tests into one: -1 becomes 4294967295 and so gives 128, while 0 to 127
    // pass unchanged.
    return static_cast<std::uint32_t>(players) > 127u ? ServerSettings::c_maxPlayersCap : players;
}

void setServerWelcomeMessage(ServerSettings& settings, int index, const std::string& text)
{
    // The second test refuses gaps and repeats: with two messages stored, only index 2 is
    // accepted. The first is needed once ten are stored, when index 10 would equal the count but
    // lie past the array.
    if (index > ServerSettings::c_welcomeMessages - 1 || index != settings.serverWelcomeMessageCount)
        return;
    std::string message = settingsText(text);
    for (char& c : message)
        if (c == '_')
            c = ' ';
    // Cleaned before it is cut, so characters that are dropped don't use up the length limit.
    settings.serverWelcomeMessages[index] = sarn::cutOnCharacter(message, ServerSettings::c_maxWelcomeLength);
    settings.serverWelcomeMessageCount = index + 1;
}

void setServerUnpureMods(ServerSettings& settings, const std::string& text)
{
    // The new text replaces the old names; it does not add to them.
    settings.serverUnpureMods.clear();
    std::string name;
    // Puts the name gathered so far into the set, which drops duplicates. Separators in a row find
    // an empty name and add nothing.
    auto close = [&] {
        if (!name.empty())
            settings.serverUnpureMods.insert(name);
        name.clear();
    };
    // For "My-Mod, foo_2" the hyphen and the underscore are dropped without ending a name, so the
    // set receives "mymod" and "foo2".
    for (char c : text) {
        if (c == ' ' || c == ',')
            close();
        else if (isLetterOrDigit(c))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The last name has no separator after it and would be lost without this call.
    close();
}

std::string getServerUnpureMods(const ServerSettings& settings)
{
    std::string joined;
    for (const std::string& name : settings.serverUnpureMods)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

void setServerMaxAllowedConnectionType(ServerSettings& settings, ConnectionType type)
{
    if (type != CTNumTypes)
        settings.serverMaxAllowedConnectionType = type;
}

std::int32_t getServerContentCheck(const ServerSettings& settings, const std::string& modName)
{
    // The set holds lower case names, so the mod's name is lowered before the search: "FOO" finds
    // "foo" and gives 0 whatever level is stored.
    return settings.serverUnpureMods.count(sarn::getLowerCase(modName)) ? 0 : settings.serverContentCheck;
}

} // namespace kelv::vh
