/*
 * Follows a score through the rules: handleScore logs it, counts it, announces it to clients and
 * checks whether a score limit ends the round. Pending team kills form a second path, in which the
 * victim's answer changes the killer's counters and may lead to a kick. Both are driven by tables
 * run against one server, so each pass first sets the status, counters and logs that an earlier
 * row may have changed.
 */
#include <string>

#include "game/RulesFakes.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/SessionStateEvents.h"

namespace vhtest::game {
namespace {

class ScoreTest : public RulesTest {
protected:
    // Killer and victim share team 1 and the third player is on team 2. Creating players leaves
    // messages and log entries behind, so these are cleared last.
    ScoreTest()
    {
        server->setGameStatus(GameStatus::Playing);
        killer = human("Killer", 2, 1);
        victim = human("Victim", 3, 1);
        other = human("Other", 4, 2);
        client->sent.clear();
        client->queued.clear();
        setup.log.events.clear();
    }
    VHPlayer* killer = nullptr;
    VHPlayer* victim = nullptr;
    VHPlayer* other = nullptr;
};

// Logged only while playing, counted always, announced unless the scorer is
// its own victim; kills and team kills carry victim, weapon and material.
TEST_F(ScoreTest, EveryScoreIsLoggedCountedAndAnnounced)
{
    // The id is looked up at run time, because the log must turn it back into the template's name.
    // Ids that match no template, such as -1 and 999, are logged as (none).
    const u32 weapon = templates->getTemplate("MedicKit")->getId();
    struct Case {
        const char* name;
        GameStatus status;
        int kind;
        bool withVictim;
        bool selfVictim;
        int weaponId;
        std::string logged;
        bool announced;
        int victimOnWire;
    };
    const std::vector<Case> cases = {
        {"kill", GameStatus::Playing, 3, true, false, static_cast<int>(weapon),
         "scoreEvent Killer score_type=Kill victim_id=3 weapon=MedicKit", true, 3},
        {"team kill without victim", GameStatus::Playing, 6, false, false, -1, "scoreEvent Killer score_type=TK weapon=(none)", true, 0},
        {"death", GameStatus::Playing, 4, false, false, -1, "scoreEvent Killer score_type=Death weapon=(none)", true, 0},
        {"unknown kind", GameStatus::Playing, 12, false, false, 999, "scoreEvent Killer score_type=(unknown) weapon=(none)", true, 0},
        {"suicide as a kill", GameStatus::Playing, 3, true, true, -1, "scoreEvent Killer score_type=Kill victim_id=2 weapon=(none)",
         false, 0},
        {"pre-game", GameStatus::PreGame, 7, false, false, -1, "", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the logs are cleared, so nothing the status change itself produces is taken
        // for part of the score.
        server->setGameStatus(c.status);
        client->queued.clear();
        setup.log.events.clear();
        scores.events.clear();
        VHPlayer* v = c.selfVictim ? killer : c.withVictim ? victim : nullptr;
        rules->getRules().getScoreRules().handleScore(killer, c.kind, v, c.weaponId, 7);
        EXPECT_EQ(setup.log.events, c.logged.empty() ? Log{} : Log{c.logged});
        EXPECT_EQ(scores.events, Log{"Killer " + std::to_string(c.kind)});
        auto* message = client->queuedEvent<ScoreMsgEvent>();
        ASSERT_EQ(message != nullptr, c.announced);
        // Only kinds 3 and 6 carry these details. A missing victim travels as 0, and a weapon id
        // of -1 as the largest unsigned value.
        if (message && (c.kind == 3 || c.kind == 6)) {
            EXPECT_EQ(message->playerId, 2);
            EXPECT_EQ(message->victimId, c.victimOnWire);
            EXPECT_EQ(message->weaponTemplateId, static_cast<u32>(c.weaponId));
            EXPECT_EQ(message->hitMaterial, 7);
        }
    }
}

// The first team to reach the limit wins, team 1 looked at first; only
// capture the flag (captures) and team deathmatch (score) end a round here.
TEST_F(ScoreTest, TheScoreLimitEndsTheRoundInTwoModes)
{
    struct Case {
        const char* name;
        GamePlayMode mode;
        u32 limit;
        world::TeamScore team1;
        world::TeamScore team2;
        int winner;
    };
    // The second number in a team's score is compared in deathmatch and the third in capture the
    // flag. With a limit of 3, {0, 2, 9} does not win a deathmatch because 2 counts and 9 does
    // not. A limit of 0 turns the check off.
    const std::vector<Case> cases = {
        {"no limit", GPM_TDM, 0, {0, 50, 50}, {0, 50, 50}, -1},
        {"deathmatch, both at the limit", GPM_TDM, 3, {0, 3, 0}, {0, 3, 0}, 1},
        {"deathmatch, team 2", GPM_TDM, 3, {0, 2, 9}, {0, 4, 0}, 2},
        {"deathmatch below", GPM_TDM, 3, {0, 2, 9}, {0, 2, 9}, -1},
        {"flag captures", GPM_CTF, 2, {0, 9, 1}, {0, 0, 2}, 2},
        {"conquest never", GPM_CQ, 1, {0, 9, 9}, {0, 9, 9}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that ends the round leaves the status at EndGame, so play has to be resumed for
        // each row.
        server->setGameStatus(GameStatus::Playing);
        server->setGamePlayMode(c.mode);
        server->setScoreLimit(c.limit);
        scores.teams[1] = c.team1;
        scores.teams[2] = c.team2;
        // -1 stands for "no winner set", so a row without a winner also proves that the round's
        // end was not called.
        scores.winner = scores.victoryType = -1;
        // The team scores were set by hand above; this call only triggers the check and adds no
        // point, or the row that stays below the limit would reach 3.
        rules->getRules().getScoreRules().handleScore(killer, 3, other, -1, -1);
        EXPECT_EQ(scores.winner, c.winner);
        EXPECT_EQ(scores.victoryType, c.winner == -1 ? -1 : 1);
        EXPECT_EQ(server->getGameStatus(), c.winner == -1 ? GameStatus::Playing : GameStatus::EndGame);
    }
}

// A pending team kill is answered once, and only in its own mode: forgiving
// takes back what was counted, punishing counts it and may kick.
TEST_F(ScoreTest, TeamKillsAreForgivenOrPunishedInTheirOwnMode)
{
    struct Case {
        const char* name;
        bool punishMode;
        bool punish;
        // The pending record holds the killer's id, plus 256 if the kill was already counted as a
        // penalty. So 2 + 256 means player 2, counted; -1 means nothing is pending.
        int record;
        int kickCount;
        int penaltyCount;
        float toKick;
        int kickCountAfter;
        int penaltyCountAfter;
        bool kicked;
        bool cleared;
    };
    // Forgiving lowers the kick count by one, but the penalty count only if the record was marked
    // as counted; neither drops below 0. Punishing raises both and kicks on reaching the limit: 4
    // + 1 = 5 does, 2 + 1 = 3 does not, and a limit of 0 never kicks. An answer in the wrong mode
    // leaves the record pending, while a killer who is gone (id 77) still clears it.
    const std::vector<Case> cases = {
        {"forgive a counted kill", false, false, 2 + 256, 2, 1, 5.0f, 1, 0, false, true},
        {"forgive an uncounted kill", false, false, 2, 2, 1, 5.0f, 1, 1, false, true},
        {"forgive never below 0", false, false, 2 + 256, 0, 0, 5.0f, 0, 0, false, true},
        {"forgive in punish mode", true, false, 2, 2, 1, 5.0f, 2, 1, false, false},
        {"punish below the kick", true, true, 2, 2, 1, 5.0f, 3, 2, false, true},
        {"punish reaches the kick", true, true, 2, 4, 0, 5.0f, 5, 1, true, true},
        {"punish without kicks", true, true, 2, 40, 0, 0.0f, 41, 1, false, true},
        {"punish in forgive mode", false, true, 2, 4, 0, 5.0f, 4, 0, false, false},
        {"killer gone", false, false, 77, 2, 1, 5.0f, 2, 1, false, true},
        {"nothing pending", false, false, -1, 2, 1, 5.0f, 2, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->setTKPunishMode(c.punishMode);
        server->setNrOfTKToKick(c.toKick);
        victim->m_teamKillerRef = c.record;
        killer->m_teamKillCount = c.kickCount;
        killer->m_teamKillPunishCount = c.penaltyCount;
        // Empties the log, so that the take() after the answer returns what the answer alone
        // caused.
        take();
        server->answerTeamKill(victim->getId(), c.punish);
        EXPECT_EQ(killer->m_teamKillCount, c.kickCountAfter);
        EXPECT_EQ(killer->m_teamKillPunishCount, c.penaltyCountAfter);
        EXPECT_EQ(take(), c.kicked ? Log{"kick 2"} : Log{});
        EXPECT_EQ(victim->m_teamKillerRef, c.cleared ? -1 : c.record);
    }
    // The local human player's answer, when there is one.
    server->setTKPunishMode(false);
    victim->m_teamKillerRef = 2;
    killer->m_teamKillCount = 3;
    rules->getScoreRules().TKForgive();
    // With no local human player the call does nothing, and the record still names player 2.
    EXPECT_EQ(victim->m_teamKillerRef, 2);
    players.setLocalHumanPlayer(victim);
    rules->getScoreRules().TKForgive();
    EXPECT_EQ(victim->m_teamKillerRef, -1);
    EXPECT_EQ(killer->m_teamKillCount, 2);
}

} // namespace
} // namespace vhtest::game
