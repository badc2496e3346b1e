// Rounds of bots alone on the demo as it ships, every bot read once a
// second: no bot stands for long where nothing keeps it, none hides at the
// wall on its enemy's side, none on foot leaves the level, and the vehicles
// lose hit points to rifle rounds alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "ai/core/IAISettings.h"
#include "support/BotRoundRecord.h"
#include "support/DemoLevel.h"
#include "world/IArmor.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace vhtest {
namespace {

// The cover wall by the hill, on the ground: 6 m on x, half a metre thick.
constexpr float c_wallX0 = 113.0f, c_wallX1 = 119.0f, c_wallZ0 = 139.75f, c_wallZ1 = 140.25f;

float distanceToTheWall(const kelv::sarn::Vec3& p)
{
    const float dx = std::max({c_wallX0 - p.x, 0.0f, p.x - c_wallX1});
    const float dz = std::max({c_wallZ0 - p.z, 0.0f, p.z - c_wallZ1});
    return std::sqrt(dx * dx + dz * dz);
}

// Alive against the wall's face, not taking cover there, with its goal
// more than 10 m off on the wall's other side.
bool againstTheWall(const BotSample& s)
{
    if (!s.alive || !s.hasGoal || s.behaviour == "TakeCover" || distanceToTheWall(s.position) > 0.6f)
        return false;
    const bool acrossTheWall = (s.position.z < 140.0f) != (s.goal.z < 140.0f);
    return acrossTheWall && BotRoundRecord::flatDistance(s.position, s.goal) > 10.0f;
}

// Taking cover within a metre of the wall, on the side where its nearest
// living enemy is.
bool hidingOnTheEnemysSide(const BotSample& s)
{
    if (!s.alive || !s.enemyAlive || s.behaviour != "TakeCover" || distanceToTheWall(s.position) > 1.0f)
        return false;
    return (s.position.z < 140.0f) == (s.nearestEnemy.z < 140.0f);
}

// Each vehicle's hit points read after every step. The armour names the
// weapon of the last hit that a player dealt: a loss in a step whose hit
// names another weapon than the rifle is kept (a soldier's touch names the
// vehicle itself). A loss that no player dealt, as an aircraft's outside
// the combat area, names none.
class VehicleLosses {
public:
    struct Loss {
        double time;
        std::string vehicle;
        float amount;
        int weapon;
    };
    VehicleLosses()
    {
        using namespace kelv::sarn::world;
        IObjectTemplate* rifle = objectTemplateManager ? objectTemplateManager->getTemplate("demo_rifle") : nullptr;
        m_rifle = rifle ? static_cast<int>(rifle->getId()) : -1;
    }
    int rifle() const { return m_rifle; }

    void read()
    {
        using namespace kelv::sarn::world;
        ++m_steps;
        std::map<kelv::sarn::u32, float> now;
        for (const auto& [id, object] : objectManager->getPcoMap()) {
            if (object == nullptr || object->m_template == nullptr ||
                object->m_template->getClassID() == CID_VHSoldierTemplate)
                continue;
            auto* armor = static_cast<kelv::vh::rules::IArmor*>(
                object->queryComponent(kelv::vh::rules::IID_IArmor, kelv::vh::rules::IID_IArmor));
            if (armor == nullptr)
                continue;
            const float hp = armor->getHitPoints();
            const int weapon = armor->getLastHitDamageType();
            if (auto was = m_hitPoints.find(id);
                was != m_hitPoints.end() && hp < was->second && weapon != m_rifle && weapon != c_noWeapon)
                m_losses.push_back({m_steps / kelv::vh::g_simulationFps, object->m_template->getName(),
                                    was->second - hp, weapon});
            armor->setLastHitDamageType(c_noWeapon);
            now[id] = hp;
        }
        m_hitPoints = std::move(now);
    }
    const std::vector<Loss>& losses() const { return m_losses; }

private:
    static constexpr int c_noWeapon = -7;
    int m_rifle = -1;
    long m_steps = 0;
    std::map<kelv::sarn::u32, float> m_hitPoints;
    std::vector<Loss> m_losses;
};

std::string describe(const Stretch& s)
{
    std::ostringstream out;
    out << s.seconds << " s from " << s.from << " s at " << s.where.x << "/" << s.where.z << " in " << s.behaviour;
    return out.str();
}

TEST(DemoStillness, InARoundOfBotsAloneNoBotStandsStuck)
{
    DemoLevel level;
    ASSERT_TRUE(level.serving());
    BotRoundRecord record;
    VehicleLosses vehicles;
    ASSERT_GE(vehicles.rifle(), 0);
    ASSERT_TRUE(record.play(level, 300.0, [&] { vehicles.read(); }));
    const Stretch wall = record.longestStill(againstTheWall, 1.0f);
    EXPECT_LE(wall.seconds, 20.0) << "against the wall: " << describe(wall);
    // Nor in its change behaviour, as a bot stands that presses use again
    // and again at a body the game never lets it into.
    const Stretch change =
        record.longestStill([](const BotSample& s) { return s.alive && s.behaviour == "Change"; }, 1.0f);
    EXPECT_LE(change.seconds, 30.0) << "changing: " << describe(change);
    // Nor on foot in its move-to far from its goal, as a bot stands that
    // swaps with its fire behaviour at every decision. A soldier that lay
    // down stands up only 10 s after its last pose key.
    const Stretch moving = record.longestStill(
        [](const BotSample& s) {
            return s.alive && s.hasGoal && s.vehicle == "NoVehicle" && s.behaviour == "MoveTo" &&
                   BotRoundRecord::flatDistance(s.position, s.goal) > 10.0f;
        },
        1.0f);
    EXPECT_LE(moving.seconds, 20.0) << "moving: " << describe(moving);

    // Nor taking cover at the wall on its enemy's side, where it is shot.
    const Stretch exposed = record.longestStill(hidingOnTheEnemysSide, 2.0f);
    EXPECT_LE(exposed.seconds, 10.0) << "hiding on the enemy's side: " << describe(exposed);

    // No soldier on foot leaves the level.
    const auto* settings = kelv::vh::ai::core::IAISettings::instance;
    ASSERT_NE(settings, nullptr);
    const float sizeX = settings->getWorldMapSizeX(), sizeZ = settings->getWorldMapSizeZ();
    for (const auto& [id, samples] : record.bots())
        for (const BotSample& s : samples) {
            const bool inside = s.position.x >= 0.0f && s.position.x <= sizeX && s.position.z >= 0.0f &&
                                s.position.z <= sizeZ;
            ASSERT_TRUE(inside || !s.alive || s.vehicle != "NoVehicle")
                << "bot " << id << " on foot at " << s.position.x << "/" << s.position.z << " at " << s.time
                << " s, in " << s.behaviour;
        }

    // Every hit point a player took off a vehicle went to a rifle round.
    std::ostringstream losses;
    for (std::size_t i = 0; i < std::min<std::size_t>(vehicles.losses().size(), 10); ++i) {
        const auto& l = vehicles.losses()[i];
        losses << l.vehicle << " lost " << l.amount << " at " << l.time << " s to weapon " << l.weapon << "; ";
    }
    EXPECT_TRUE(vehicles.losses().empty()) << vehicles.losses().size() << " losses: " << losses.str();
}

} // namespace
} // namespace vhtest
