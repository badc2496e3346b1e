// A player's counts per template for the round and in total, the start of a
// new round, and the statistics script.
#include "game/GameFixture.h"
#include "server/Setup.h"
#include "support/FakeScoreManager.h"
#include "support/TempFileManager.h"

namespace vhtest::game {
namespace {

class PlayerStatisticsTest : public GameTest {
protected:
    PlayerStatisticsTest() : ann(human("Ann", 3)) {}
    VHPlayer* ann;
};

TEST_F(PlayerStatisticsTest, RoundCountsStartAgainAndTotalsStay)
{
    // The add calls count for the round and the total together, while setBulletsGivingDamage
    // writes the round's count only.
    ann->addBulletsFired(7);
    ann->addBulletsFired(7);
    ann->addVehicleDestroyed(9);
    ann->setBulletsGivingDamage(7, 10);
    EXPECT_EQ(ann->getRoundTemplateStats().bulletsFired, (TemplateCounts{{7, 2}}));
    EXPECT_EQ(ann->getTotalTemplateStats().bulletsFired, (TemplateCounts{{7, 2}}));
    EXPECT_EQ(ann->getRoundTemplateStats().bulletsGivingDamage, (TemplateCounts{{7, 10}}));
    EXPECT_TRUE(ann->getTotalTemplateStats().bulletsGivingDamage.empty());

    // Round and total get different values, so a reset that touched the wrong record would show.
    ann->m_stats[VHPlayer::StatKills] = 4;
    ann->m_totalStats[VHPlayer::StatKills] = 6;
    ann->m_lastTriggerTime = 5.0;
    ann->m_outsideCombatAreaTime = 2.0f;
    ann->m_nameTagFade = 0.5f;
    ann->m_medals[0] = 1;
    ann->resetStats();
    EXPECT_EQ(ann->m_stats, StatsRecord{});
    // Medals stay along with the totals; the round's record does not.
    EXPECT_EQ(ann->m_totalStats[VHPlayer::StatKills], 6);
    EXPECT_EQ(ann->m_medals[0], 1);
    // The two times go back to -99999, while the combat area time and the name tag fade go back to
    // 0.
    EXPECT_EQ(ann->m_lastTriggerTime, -99999.0);
    EXPECT_EQ(ann->m_lastEntryToggleTime, -99999.0f);
    EXPECT_EQ(ann->m_outsideCombatAreaTime, 0.0f);
    EXPECT_EQ(ann->m_nameTagFade, 0.0f);
    EXPECT_TRUE(ann->getRoundTemplateStats().bulletsFired.empty());
    EXPECT_TRUE(ann->getRoundTemplateStats().vehiclesDestroyed.empty());
    EXPECT_EQ(ann->getTotalTemplateStats().bulletsFired, (TemplateCounts{{7, 2}}));
    EXPECT_EQ(ann->getTotalTemplateStats().vehiclesDestroyed, (TemplateCounts{{9, 1}}));

    // Counts are 16-bit.
    ann->setTotBulletsFired(3, 65535);
    ann->addBulletsFired(3);
    EXPECT_EQ(ann->getTotalTemplateStats().bulletsFired.at(3), 0);
}

TEST_F(PlayerStatisticsTest, TheScriptWritesSessionStatisticsAndCountsInOrder)
{
    TempFileManager folder;
    kelv::vh::Setup startup;
    // The level's name appears in the script, and the mod's name becomes part of the path of the
    // saved file.
    startup.setCurrentLevel("Level2", "GPM_CQ", "vh6620");
    FakeScoreManager score;
    score.winner = 2;
    score.victoryType = 1;
    world::scoreManager = &score;
    world::IObjectTemplate* camera = templates->getTemplate("MultiPlayerFreeCamera");
    world::IObjectTemplate* tank = templates->createTemplate("FreeCamera", "Tank1");
    ASSERT_NE(tank, nullptr);
    const std::string statsOnly = "playerStats.setDeaths 3\nplayerStats.setKills 5\nplayerStats.setCaptures 0\n"
                                  "playerStats.setDefences 1\nplayerStats.setObjectives 0\n"
                                  "playerStats.setObjectiveTKs 0\nplayerStats.setAttacks 2\nplayerStats.setTKs 0\n"
                                  "playerStats.setScore 9\n";
    // The record has the same order as the script's lines: deaths, kills, captures, defences,
    // objectives, objective TKs, attacks, TKs, score.
    ann->m_stats = {3, 5, 0, 1, 0, 0, 2, 0, 9};
    // Without a session, and with no counts yet, the script is just these nine lines.
    EXPECT_EQ(statisticsScript(ann->m_stats, ann->getRoundTemplateStats(), nullptr), statsOnly);

    ann->setBulletsFired(camera->getId(), 4);
    ann->setBulletsFired(tank->getId(), 6);
    // The script names templates, so an id without one leaves no line in the expected text.
    ann->setBulletsFired(9999, 1); // no such template
    ann->setBulletsGivingDamage(tank->getId(), 2);
    ann->addVehicleDestroyed(tank->getId());
    // Bullet counts are written by rising template id. The test sorts the two templates itself and
    // so does not depend on which of them has the lower id.
    const auto [low, high] = std::minmax(camera, tank, [](auto* a, auto* b) { return a->getId() < b->getId(); });
    // The second value is written as a signed number, so 0xFFFFFFFF appears as mission -1.
    const StatsSession session{0, 0xFFFFFFFFu};
    ASSERT_TRUE(ann->saveStats("campaign", 2, "ann", &session));
    // The global must not keep pointing to the local score manager, which ends with the test.
    world::scoreManager = nullptr;
    // Session lines come first, then the statistics, then vehicles destroyed, bullets fired and
    // bullets giving damage.
    const std::string expected =
        "playerStats.setCurrentLevel Level2\nplayerStats.setCampaignScores 0\nplayerStats.setMissionNr -1\n"
        "playerStats.setVictoryType 1\nplayerStats.setWinner 2\n" +
        statsOnly + "playerStats.setVehicleDestroyed Tank1 1\nplayerStats.setBulletsFired " + low->getName() +
        " " + (low == tank ? "6" : "4") + "\nplayerStats.setBulletsFired " + high->getName() + " " +
        (high == tank ? "6" : "4") + "\nplayerStats.setBulletsGivingDamage Tank1 2\n";
    EXPECT_EQ(folder.folder().read("mods/vh6620/save/campaign/2/ann.con"), expected);
    // A folder or file name that climbs out of the save folder makes saveStats return false.
    EXPECT_FALSE(ann->saveStats("..", 1, "../../escape", nullptr));
}

} // namespace
} // namespace vhtest::game
