// The demo's aircraft in a round of bots alone: a soldier bot that passes
// near it weighs it above its feet, walks up and boards it, and the aircraft
// waits on its strip, engine at rest, for its pilot's orders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/core/IBotManager.h"
#include "support/DemoLevel.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"

namespace {

using namespace kelv;

sarn::world::IObject* spawnedPlane()
{
    for (const auto& [id, object] : sarn::world::objectManager->getAllObjectsFromGrid())
        if (object && object->m_template && object->m_template->getName() == "plane")
            return object;
    return nullptr;
}

float groundDistance(const sarn::Pos3& a, const sarn::Pos3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The id of a bot that sits in the aircraft, or -1.
int pilot(vhtest::DemoLevel& level)
{
    auto* bots = vh::ai::core::IBotManager::instance;
    for (unsigned id = 0; bots && id < bots->getBotCount(); ++id)
        if (level.command("AI.getBotVehicle " + std::to_string(id)) == "plane")
            return static_cast<int>(id);
    return -1;
}

TEST(DemoAircraft, InARoundOfBotsAloneABotBoardsTheAircraftByItsOwnChoiceAndItWaitsOnItsStripEngineAtRest)
{
    // The demo as it ships: sixteen bots, their commanders, nobody else.
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.serving());
    ASSERT_TRUE(level.run(1.0));
    sarn::world::IObject* plane = spawnedPlane();
    ASSERT_NE(plane, nullptr);
    const sarn::Pos3 strip = plane->getAbsolutePosition();

    // Bounded on game time: side 1 takes the hill, then goes on towards the
    // south base past the strip.
    int id = -1;
    for (int i = 0; i < 2 * 180 && id < 0; ++i) {
        ASSERT_TRUE(level.run(0.5));
        id = pilot(level);
    }
    ASSERT_GE(id, 0) << "nobody boarded the aircraft";
    EXPECT_LT(groundDistance(plane->getAbsolutePosition(), strip), 1.0f);
    // The walk's throttle stayed with the soldier: nothing starts the engine.
    ASSERT_TRUE(level.run(5.0));
    EXPECT_EQ(pilot(level), id);
    EXPECT_LT(groundDistance(plane->getAbsolutePosition(), strip), 1.0f);
}

} // namespace
