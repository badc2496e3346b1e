// The demo's aircraft in a round of bots alone: a soldier bot that passes
// near it weighs it above its feet, walks up and boards it, and once its
// commander sends it on, it takes off from the strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ai/core/IBotManager.h"
#include "support/DemoLevel.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"
#include "world/ITerrain.h"

namespace {

using namespace kelv;

sarn::world::IObject* spawnedPlane()
{
    for (const auto& [id, object] : sarn::world::objectManager->getAllObjectsFromGrid())
        if (object && object->m_template && object->m_template->getName() == "plane")
            return object;
    return nullptr;
}

// The id of a bot that sits in the aircraft, or -1.
int pilot(vhtest::DemoLevel& level)
{
    auto* bots = vh::ai::core::IBotManager::instance;
    for (unsigned id = 0; bots && id < bots->getBotCount(); ++id)
        if (level.command("AI.getBotVehicle " + std::to_string(id)) == "plane")
            return static_cast<int>(id);
    return -1;
}

float heightAboveTerrain(const sarn::Pos3& p) { return p.y - sarn::collision::terrainBase->getHeight(p.x, p.z); }

TEST(DemoAircraft, InARoundOfBotsAloneABotBoardsTheAircraftByItsOwnChoiceAndTakesOff)
{
    // The demo as it ships: sixteen bots, their commanders, nobody else.
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.serving());
    ASSERT_TRUE(level.run(1.0));
    sarn::world::IObject* plane = spawnedPlane();
    ASSERT_NE(plane, nullptr);
    ASSERT_LT(heightAboveTerrain(plane->getAbsolutePosition()), 2.0f) << "it stands on its strip";

    // Bounded on game time: side 1 takes the hill and goes on south past the
    // strip, where one of its bots boards the aircraft (after some three
    // minutes, the sides fighting on the way).
    int id = -1;
    for (int i = 0; i < 2 * 300 && id < 0; ++i) {
        ASSERT_TRUE(level.run(0.5));
        id = pilot(level);
    }
    ASSERT_GE(id, 0) << "nobody boarded the aircraft";

    // The commander's next cycle, 20 s at most, sends the pilot on; the run
    // and the climb take some 15 s more.
    float highest = 0.0f;
    for (int i = 0; i < 2 * 60 && highest < 20.0f; ++i) {
        ASSERT_TRUE(level.run(0.5));
        ASSERT_EQ(pilot(level), id);
        highest = std::max(highest, heightAboveTerrain(plane->getAbsolutePosition()));
    }
    EXPECT_GE(highest, 20.0f) << "bot " << id << " never took off";
}

} // namespace
