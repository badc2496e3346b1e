// The contact rules on their own, with a fake standing for the session.
#include <array>
#include <cstddef>
#include <list>

#include <gtest/gtest.h>

#include "game/ContactRules.h"
#include "game/DamageFakes.h"
#include "support/FakeRuleSession.h"

namespace vhtest::game {
namespace {

// Each projectile contact draws one line, from the firing position to the
// contact point, in the colour of its outcome; its burst counts in the
// statistics unless the direct hit was shown to its attacker already.
TEST(ContactRulesTest, AProjectileDrawsItsLineAndBurstsByTheHitsOutcome)
{
    constexpr u32 c_miss = 0xff0000u;
    constexpr u32 c_hit = 0x00ff00u;
    PartTemplate tankTemplate{world::CID_PlayerControlObjectTemplate, "tank"};
    Part tank;
    Armor armor;
    tank.armor = &armor;
    tank.m_template = &tankTemplate;
    armor.object = &tank;
    armor.hitPoints = 100.0f;
    Projectile shell;
    shell.launchPosition = Pos3(0.0f, 0.0f, -100.0f);
    shell.m_position = Pos3(1.0f, 2.0f, 3.0f);
    struct Case {
        const char* name;
        bool onTank;
        float damage;
        bool indicated;
        u32 colour;
        std::size_t damages;
        bool noStatistics;
    };
    const Case cases[] = {
        {"the ground", false, 50.0f, true, c_miss, 0, false},
        {"a hit shown to its attacker", true, 50.0f, true, c_hit, 1, true},
        {"a hit not shown", true, 50.0f, false, c_hit, 1, false},
        {"a graze", true, 0.01f, true, c_miss, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRuleSession session;
        session.hitIndicated = c.indicated;
        session.drawDebug = true;
        shell.damage = c.damage;
        ContactRules contacts(session, session);
        contacts.handleCollisionForProjectile(&shell, c.onTank ? &tank : nullptr, Vec3(0.0f, 0.0f, 10.0f),
                                              Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 0.0f, 1.0f), 3, 6);
        const std::array<std::list<Pos3>, 3> line{std::list<Pos3>{Pos3(0.0f, 0.0f, -100.0f)},
                                                  std::list<Pos3>{Pos3(1.0f, 2.0f, 4.0f)},
                                                  std::list<Pos3>{Pos3(static_cast<float>(c.colour), 0.0f, 0.0f)}};
        EXPECT_EQ(contacts.getDebugPoints(), line);
        EXPECT_EQ(session.damages.size(), c.damages);
        ASSERT_EQ(session.explosions.size(), 1u);
        EXPECT_EQ(session.explosions[0].noStatistics, c.noStatistics);
    }
}

} // namespace
} // namespace vhtest::game
