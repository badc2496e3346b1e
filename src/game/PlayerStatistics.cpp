/*
 * Keeps a player's template counts and writes the round's statistics as a script of playerStats
 * commands. The add methods raise the round's count and the total together, while the set methods
 * overwrite one count in one of the two. saveStats has statisticsScript build the text from the
 * nine statistics and the round's counts, then replaces a single file with it. resetStats clears
 * the round's values and leaves the totals alone.
 */
#include "game/PlayerStatistics.h"

#include "game/ISetup.h"
#include "game/VHPlayer.h"
#include "io/InstallationPath.h"
#include "io/UnixFileSystem.h"
#include "rules/IScoreManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

namespace {

// Appends one command per line: "setKills" with "12" gives "playerStats.setKills 12" and a line
// break.
void line(std::string& text, const char* command, const std::string& value)
{
    text += "playerStats.";
    text += command;
    text += ' ' + value + '\n';
}

// The commands carry template names instead of ids, so without a template manager no count can be
// written.
void countLines(std::string& text, const char* command, const TemplateCounts& counts)
{
    if (!sarn::world::objectTemplateManager)
        return;
    for (const auto& [id, count] : counts)
        if (sarn::world::IObjectTemplate* t = sarn::world::objectTemplateManager->getTemplate(id))
            line(text, command, t->getName() + " " + std::to_string(count));
}

// A missing id is created with 0 first, so its first event makes the count 1 in both maps.
void add(TemplateCounts& round, TemplateCounts& total, sarn::u32 id)
{
    ++round[id];
    ++total[id];
}

} // namespace

std::string statisticsScript(const StatsRecord& stats, const TemplateStats& round, const StatsSession* session)
{
    std::string text;
    if (session) {
        const sarn::world::IScoreManager* score = sarn::world::scoreManager;
        line(text, "setCurrentLevel", setupInterface ? setupInterface->getCurrentLevel().level : std::string());
        line(text, "setCampaignScores", std::to_string(session->campaignScores));
        // The cast to signed makes the default mission number 0xFFFFFFFF come out as -1.
        line(text, "setMissionNr", std::to_string(static_cast<std::int32_t>(session->missionNr)));
        line(text, "setVictoryType", std::to_string(score ? score->getVictoryType() : 0));
        line(text, "setWinner", std::to_string(score ? score->getWinner() : 0));
    }
    // Entry i names statistic i, so the order must follow the record and a tenth statistic needs a
    // tenth command here.
    static const char* const c_commands[] = {"setDeaths",     "setKills",       "setCaptures",
                                             "setDefences",   "setObjectives",  "setObjectiveTKs",
                                             "setAttacks",    "setTKs",         "setScore"};
    for (std::size_t i = 0; i < stats.size(); ++i)
        line(text, c_commands[i], std::to_string(stats[i]));
    countLines(text, "setVehicleDestroyed", round.vehiclesDestroyed);
    countLines(text, "setBulletsFired", round.bulletsFired);
    countLines(text, "setBulletsGivingDamage", round.bulletsGivingDamage);
    return text;
}

void VHPlayer::addVehicleDestroyed(sarn::u32 templateId)
{
    add(m_roundTemplateStats.vehiclesDestroyed, m_totalTemplateStats.vehiclesDestroyed, templateId);
}

void VHPlayer::addBulletsFired(sarn::u32 templateId)
{
    add(m_roundTemplateStats.bulletsFired, m_totalTemplateStats.bulletsFired, templateId);
}

void VHPlayer::addBulletsGivingDamage(sarn::u32 templateId)
{
    add(m_roundTemplateStats.bulletsGivingDamage, m_totalTemplateStats.bulletsGivingDamage, templateId);
}

// Setting a count to 0 still creates the entry, and the script then holds a line with 0 for that
// template.
void VHPlayer::setVehicleDestroyed(sarn::u32 id, std::uint16_t n) { m_roundTemplateStats.vehiclesDestroyed[id] = n; }
void VHPlayer::setBulletsFired(sarn::u32 id, std::uint16_t n) { m_roundTemplateStats.bulletsFired[id] = n; }
void VHPlayer::setBulletsGivingDamage(sarn::u32 id, std::uint16_t n)
{
    m_roundTemplateStats.bulletsGivingDamage[id] = n;
}
// The totals are set apart from the round's counts and do not reach the script, which is given the
// round's only.
void VHPlayer::setTotVehicleDestroyed(sarn::u32 id, std::uint16_t n) { m_totalTemplateStats.vehiclesDestroyed[id] = n; }
void VHPlayer::setTotBulletsFired(sarn::u32 id, std::uint16_t n) { m_totalTemplateStats.bulletsFired[id] = n; }
void VHPlayer::setTotBulletsGivingDamage(sarn::u32 id, std::uint16_t n)
{
    m_totalTemplateStats.bulletsGivingDamage[id] = n;
}

// Medals, kit and total counts are not touched.
void VHPlayer::resetStats()
{
    m_stats.fill(0);
    m_roundTemplateStats = TemplateStats{};
    // Lies far enough in the past that waits measured from it are over: at world time 0 the kit
    // pickup sees 99999 seconds gone, more than the 2 it asks for.
    m_lastTriggerTime = -99999.0;
    m_lastEntryToggleTime = -99999.0f;
    m_outsideCombatAreaTime = 0.0f;
    m_nameTagFade = 0.0f;
}

// Returns false without writing when the path is refused. Directory "a", number 3 and name "b"
// give "save/a/3/b.con" below the settings path.
bool VHPlayer::saveStats(const std::string& dir, int number, const std::string& name, const StatsSession* session)
{
    const std::string relative = "save/" + dir + "/" + std::to_string(number) + "/" + name + ".con";
    // The names may come from a script or a player.
    if (!sarn::io::isInstallationPath(relative, "saveStats"))
        return false;
    // The settings path is put in front only after the check, which looks at the relative part
    // alone.
    const std::string path = (setupInterface ? setupInterface->getSettingsPath() : std::string()) + relative;
    return sarn::io::UnixFileSystem::replaceFile(path, statisticsScript(m_stats, m_roundTemplateStats, session));
}

void VHPlayer::debugStats() const
{
    // Only looks the templates up, as a check that they still exist.
    if (!sarn::world::objectTemplateManager)
        return;
    for (const TemplateCounts* counts : {&m_roundTemplateStats.vehiclesDestroyed, &m_roundTemplateStats.bulletsFired,
                                         &m_roundTemplateStats.bulletsGivingDamage})
        for (const auto& [id, count] : *counts)
            (void)sarn::world::objectTemplateManager->getTemplate(id);
}

} // namespace kelv::vh
