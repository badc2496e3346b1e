/*
 * Turns a scoring happening into a log entry, a count in the score manager, a message to the
 * clients and, where a score limit applies, the end of the round. Team kills are settled
 * separately: a victim carries a reference to its killer, and one answer, forgive or punish
 * according to the mode, adjusts the killer's counts and clears the reference. Medals are read
 * from the players' order by score and do not depend on either path.
 */
#include "game/ScoreRules.h"

#include <array>

#include "game/IEventLogger.h"
#include "game/OperatorLines.h"
#include "game/IRuleSession.h"
#include "game/RoundRuleValues.h"
#include "game/VHPlayer.h"
#include "multiplayer/SessionStateEvents.h"
#include "rules/IScoreManager.h"
#include "world/IObjectTemplate.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

using namespace rulevalues;

namespace {

// The names must keep the order of ScoreMsg, since the kind is the index: 6 gives "TK". A negative
// kind, or 10 and above, gives "(unknown)".
const char* scoreKindName(int kind)
{
    static constexpr std::array<const char*, 10> names = {"FlagCapture", "Attack", "Defence",  "Kill",
                                                          "Death",       "DeathNoMsg", "TK", "Spawned",
                                                          "Objective",   "ObjectiveTK"};
    return kind >= 0 && kind < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(kind)]
                                                              : "(unknown)";
}

std::string weaponName(int weaponId)
{
    using sarn::world::objectTemplateManager;
    // The sign is tested before the cast, because -1 for no weapon would otherwise become the huge
    // unsigned id 4294967295.
    const sarn::world::IObjectTemplate* t =
        objectTemplateManager && weaponId >= 0 ? objectTemplateManager->getTemplate(static_cast<sarn::u32>(weaponId))
                                               : nullptr;
    return t ? t->getName() : "(none)";
}

VHPlayer* playerById(int id)
{
    using sarn::world::playerManager;
    sarn::world::IPlayer* player = playerManager ? playerManager->getPlayerFromId(id) : nullptr;
    return player ? getVHPlayer(player) : nullptr;
}

} // namespace

// The order matters: the score manager counts the event before the limit is checked, so the score
// that reaches the limit ends the round at once.
void ScoreRules::handleScore(VHPlayer* scorer, int kind, VHPlayer* victim, int weaponId, int hitMaterial)
{
    if (scorer == nullptr)
        return;
    // Only the log entry depends on the round being played; counting and the message below happen
    // in any status.
    if (m_session.getGameStatus() == GameStatus::Playing)
        m_session.logEvent("scoreEvent", scorer, [&](IEventLogger& log) {
            log.addEventParam("score_type", std::string(scoreKindName(kind)));
            if (victim)
                log.addEventParam("victim_id", victim->getId());
            log.addEventParam("weapon", weaponName(weaponId));
        });
    sarn::world::IScoreManager* scores = sarn::world::scoreManager;
    if (scores)
        scores->scoreEvent(scorer, kind);
    // A score against oneself is logged and counted but neither announced nor checked against the
    // limit. A null victim passes, as the scorer is not null here.
    if (scorer == victim)
        return;

    ScoreMsgEvent message(kind, static_cast<std::uint8_t>(scorer->getId()));
    if ((kind == SMKill || kind == SMTK) && victim)
        operatorLine(scorer->getId(), (kind == SMTK ? "killed team mate " : "killed ") +
                                          operatorName(victim->getId()) + " with " + weaponName(weaponId));
    // A kill without a known victim is sent with victim id 0. Ids travel as one byte, so they must
    // fit 0 to 255.
    if (kind == SMKill || kind == SMTK) {
        message.victimId = victim ? static_cast<std::uint8_t>(victim->getId()) : 0;
        message.weaponTemplateId = static_cast<std::uint32_t>(weaponId);
        message.hitMaterial = hitMaterial;
    } else if (kind == SMDefence && victim) {
        message.victimId = static_cast<std::uint8_t>(victim->getId());
    }
    sendToGame(m_session, message);

    // A limit of 0 means the round never ends by score.
    if (m_scoreLimit == 0 || scores == nullptr)
        return;
    const GamePlayMode mode = m_session.getGamePlayMode();
    if (mode != GPM_CTF && mode != GPM_TDM)
        return;
    // Team 1 is checked first and the function returns on a hit, so team 1 wins if both have
    // reached the limit. Capture the flag compares captures, team deathmatch the score.
    for (std::uint8_t team : {std::uint8_t{1}, std::uint8_t{2}}) {
        const sarn::world::TeamScore score = scores->getTeamScore(team);
        const std::int64_t value = mode == GPM_CTF ? score.captures : score.score;
        if (value >= static_cast<std::int64_t>(m_scoreLimit)) {
            scores->setWinner(team);
            scores->setVictoryType(1);
            m_session.setGameStatus(GameStatus::EndGame);
            return;
        }
    }
}

void ScoreRules::TKForgive(int victimId)
{
    VHPlayer* victim = m_TKPunishMode ? nullptr : playerById(victimId);
    // The -1 test must come before the masks: -1 has all bits set and would read as killer 255
    // with the counted flag.
    if (victim == nullptr || victim->m_teamKillerRef == -1)
        return;
    // The low byte is the killer's id and 256 marks a kill already counted for punishment. A
    // reference of 261 is 256 + 5: killer 5, so both counts drop by one, though not below 0.
    if (VHPlayer* killer = playerById(victim->m_teamKillerRef & 0xFF)) {
        if (killer->m_teamKillCount > 0)
            --killer->m_teamKillCount;
        if ((victim->m_teamKillerRef & c_countedTeamKill) && killer->m_teamKillPunishCount > 0)
            --killer->m_teamKillPunishCount;
    }
    // Cleared even when the killer has left, so a team kill can be answered just once.
    victim->m_teamKillerRef = -1;
}

void ScoreRules::TKPunish(int victimId)
{
    VHPlayer* victim = m_TKPunishMode ? playerById(victimId) : nullptr;
    if (victim == nullptr || victim->m_teamKillerRef == -1)
        return;
    if (VHPlayer* killer = playerById(victim->m_teamKillerRef & 0xFF)) {
        ++killer->m_teamKillPunishCount;
        ++killer->m_teamKillCount;
        // The count is raised first, so with the default of 5 the fifth team kill already kicks.
        if (reachedTKToKick(killer->m_teamKillCount))
            m_session.kickForTeamKills(killer->getId());
    }
    victim->m_teamKillerRef = -1;
}

void ScoreRules::TKForgive()
{
    if (sarn::world::playerManager)
        if (sarn::world::IPlayer* local = sarn::world::playerManager->getLocalHumanPlayer())
            TKForgive(local->getId());
}

void ScoreRules::TKPunish()
{
    if (sarn::world::playerManager)
        if (sarn::world::IPlayer* local = sarn::world::playerManager->getLocalHumanPlayer())
            TKPunish(local->getId());
}

// The answer that does not fit the current mode has no effect and leaves the team kill pending.
void ScoreRules::answerTeamKill(int victimId, bool punish)
{
    if (punish)
        TKPunish(victimId);
    else
        TKForgive(victimId);
}

void ScoreRules::giveMedal()
{
    if (sarn::world::playerManager == nullptr)
        return;
    std::size_t place = 0;
    for (sarn::world::IPlayer* player : sarn::world::playerManager->getPlayersSortedByScore()) {
        // Stops before place can leave the three medal slots, 0 to 2. A listed player that is no
        // VHPlayer still uses up its place.
        if (place == 3)
            break;
        if (VHPlayer* vh = getVHPlayer(player))
            ++vh->m_medals[place];
        ++place;
    }
}

} // namespace kelv::vh
