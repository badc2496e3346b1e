// The search maps the program builds over the demo level draw an object as
// the kinds of its AI template say: one of a scaled kind, and all that it
// carries whatever their kinds, with half the map's brush; one that draws no
// children without the objects it carries.
#include <gtest/gtest.h>

#include <string>

#include "ai/core/IAIPathfinding.h"
#include "support/DemoLevel.h"
#include "support/DemoSearchMap.h"

namespace {

using namespace kelv;

TEST(DemoMapKinds, AScaledObjectIsDrawnWithHalfTheBrushAndANoChildObjectWithoutWhatItCarries)
{
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.serving());
    // Crates of the demo's mesh, 1 m wide, and pairs of them: a crate
    // carrying another 6 m north of it. The scaled one carries a crate the
    // AI knows as of no kind.
    for (const char* line :
         {"AITemplate.create scaled", "AITemplate.addType ITScaleRender", "AITemplate.create lone",
          "AITemplate.addType ITNoChildRender", "AITemplate.create plain",
          "ObjectTemplate.create SimpleObject known_crate", "ObjectTemplate.geometry StandardMesh:crate",
          "ObjectTemplate.hasCollisionPhysics 1", "ObjectTemplate.aiTemplate plain",
          "ObjectTemplate.create Bundle crate_pair", "ObjectTemplate.geometry StandardMesh:crate",
          "ObjectTemplate.hasCollisionPhysics 1", "ObjectTemplate.addTemplate crate",
          "ObjectTemplate.setPosition 0/0/6",
          "ObjectTemplate.create Bundle scaled_pair", "ObjectTemplate.geometry StandardMesh:crate",
          "ObjectTemplate.hasCollisionPhysics 1", "ObjectTemplate.aiTemplate scaled",
          "ObjectTemplate.addTemplate known_crate", "ObjectTemplate.setPosition 0/0/6",
          "ObjectTemplate.create Bundle lone_pair", "ObjectTemplate.geometry StandardMesh:crate",
          "ObjectTemplate.hasCollisionPhysics 1", "ObjectTemplate.aiTemplate lone",
          "ObjectTemplate.addTemplate crate", "ObjectTemplate.setPosition 0/0/6",
          "Object.create crate_pair", "Object.absolutePosition 100/12.5/160",
          "Object.create scaled_pair", "Object.absolutePosition 112/12.5/160",
          "Object.create lone_pair", "Object.absolutePosition 124/12.5/160"})
        level.command(line);
    // A brush of radius 3, 7 pixels wide; half of it is 4 wide.
    const int kinds = vhtest::buildDemoSearchMap(level, "kinds 0 1 30 3 0.4 1.2 0 0 0", "Kinds");
    ASSERT_GE(kinds, 0);
    vh::ai::IAIPathfinding* maps = vh::ai::IAIPathfinding::instance;
    auto open = [&](int x, int z) { return maps->isValidPosition(kinds, vh::ai::MapPos(x, 0, z), 0); };

    // A crate's outline is the pixels 100 and 101 across; the full brush
    // reaches 3 past them, the half one 2 before and 1 after.
    const struct {
        const char* name;
        int x, z;
        bool open;
    } cases[] = {
        {"a crate", 100, 160, false},
        {"the full brush west of it", 97, 160, false},
        {"the full brush east of it", 104, 160, false},
        {"the crate it carries", 100, 166, false},
        {"past the brush", 96, 160, true},
        {"a scaled crate", 112, 160, false},
        {"the half brush west of it", 110, 160, false},
        {"the half brush east of it", 114, 160, false},
        {"not the full brush west of it", 109, 160, true},
        {"nor east of it", 115, 160, true},
        {"the crate a scaled one carries, scaled too", 112, 166, false},
        {"not the full brush west of that", 109, 166, true},
        {"a crate that draws no children", 124, 160, false},
        {"not the crate it carries", 124, 166, true},
        {"nor that crate's brush", 124, 169, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(open(c.x, c.z), c.open) << c.name << " at " << c.x << "/" << c.z;
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

} // namespace
