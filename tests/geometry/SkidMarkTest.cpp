/*
 * Checks skid tracks, which grow as strips of vertex pairs while a wheel moves. A template holds
 * the patch size, the settings of each material and a ring of buffers; a track gets its buffer
 * when it is created, so setNumSkidMarks must come before. updateDataBegin lays the first pair,
 * and updateDataContinous then extends the track and returns false once it cannot.
 */
#include "geometry/SkidMark.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geometry/SkidMarkTemplate.h"
#include "support/DebugRecorder.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::SkidMark;
using geom::SkidMarkTemplate;

class SkidMarkTest : public ::testing::Test {
protected:
    SmartPtr<SkidMark> track() { return SmartPtr<SkidMark>::adopt(static_cast<SkidMark*>(tracks->createGeometry())); }

    // The wheel at distance z along the track, one unit wide.
    static bool step(SkidMark& mark, float z, int material = 0, float intensity = 1.0f)
    {
        return mark.updateDataContinous(Vec3(0, 0, 0), Vec3(-0.5f, 0, z), Vec3(0.5f, 0, z), material, intensity);
    }
    static void begin(SkidMark& mark, int material = 0)
    {
        // A fatal assertion can be used here because the helper returns void. It leaves this
        // helper but does not stop the calling test.
        ASSERT_TRUE(mark.updateDataBegin(Vec3(0, 0, 0), Vec3(-0.5f, 0, 0), Vec3(0.5f, 0, 0), material, 1.0f));
    }

    DebugRecorder debug;
    SmartPtr<SkidMarkTemplate> tracks = SmartPtr<SkidMarkTemplate>::adopt(new SkidMarkTemplate);
};

TEST_F(SkidMarkTest, PatchSizeIsKeptSquaredAndUnusableSizesAreRefused)
{
    // Stored as 0.5 * 0.5 = 0.25. The refused sizes below must leave it unchanged and give one
    // warning each.
    tracks->setPatchSize(0.5f);
    EXPECT_FLOAT_EQ(tracks->getPatchSizeSquared(), 0.25f);
    EXPECT_FLOAT_EQ(tracks->getPatchSize(), 0.5f);
    for (float bad : {0.0f, -1.0f, std::nanf(""), INFINITY})
        tracks->setPatchSize(bad);
    EXPECT_FLOAT_EQ(tracks->getPatchSize(), 0.5f);
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 4u);
}

TEST_F(SkidMarkTest, TrackGrowsByPatchesUpToItsLimit)
{
    tracks->setNumSkidMarks(1);
    auto mark = track();
    begin(*mark);
    // A reference, so the checks below see the track as it grows.
    const std::vector<geom::SkidVertex>& vertices = mark->getVertices();
    ASSERT_EQ(vertices.size(), 2u);
    // The edge points were given at y 0, so the track is lifted 0.03 above them.
    EXPECT_FLOAT_EQ(vertices[0].position.y, 0.03f);

    // Less than 0.1 away: nothing changes.
    EXPECT_TRUE(step(*mark, 0.05f));
    EXPECT_EQ(vertices.size(), 2u);
    // Under a patch away: one provisional pair, rewritten by the next step.
    EXPECT_TRUE(step(*mark, 0.3f));
    EXPECT_TRUE(step(*mark, 0.4f));
    // Counts the fixed vertices, while the vector also holds the provisional pair: 2 against 4.
    EXPECT_EQ(mark->getNumVertices(), 2u);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_FLOAT_EQ(vertices[2].position.z, 0.4f);
    // A patch away the pair is fixed; its v grows by half the distance.
    EXPECT_TRUE(step(*mark, 0.6f));
    EXPECT_EQ(mark->getNumVertices(), 4u);
    EXPECT_NEAR(vertices[2].v, 0.3f, 1e-3f);

    float z = 0.6f;
    int steps = 0;
    // Each step of 1.0 is more than a patch and adds a fixed pair. The track ends at 2 + 50 * 2 =
    // 102 vertices; the limit of 1000 keeps a track that never fills from looping forever.
    while (step(*mark, z += 1.0f) && steps < 1000)
        ++steps;
    EXPECT_EQ(mark->getNumVertices(), 102u);
    EXPECT_EQ(vertices.size(), 102u);
    EXPECT_FALSE(step(*mark, z + 1.0f));
    // z belongs to the step that ended the loop, so the box has to reach at least the one before
    // it.
    EXPECT_GE(mark->getBoundingBox().m_max.z, z - 1.0f);
}

TEST_F(SkidMarkTest, EachMaterialHasItsColumnAndAChangeClosesTheOldOne)
{
    tracks->setNumSkidMarks(1);
    tracks->setIntensityClamp(5, 0.5f);
    tracks->setColor(5, Vec3(1, 0, 0));
    auto mark = track();
    begin(*mark, 5);
    const std::vector<geom::SkidVertex>& vertices = mark->getVertices();
    EXPECT_FLOAT_EQ(vertices[0].u, 5.0f / 32);
    EXPECT_FLOAT_EQ(vertices[1].u, 6.0f / 32);
    // The intensity of 1 is clamped to 0.5, giving an alpha of 0x7F, followed by full red.
    EXPECT_EQ(vertices[0].color, 0x7FFF0000u);

    EXPECT_TRUE(step(*mark, 1.0f, 7));
    // The starting pair, a pair that closes material 5 and a pair that opens material 7. The last
    // two lie at the same z, so the column changes without a gap.
    ASSERT_EQ(mark->getNumVertices(), 6u);
    EXPECT_FLOAT_EQ(vertices[2].u, 5.0f / 32);
    EXPECT_FLOAT_EQ(vertices[4].u, 7.0f / 32);
    EXPECT_FLOAT_EQ(vertices[5].u, 8.0f / 32);
    EXPECT_FLOAT_EQ(vertices[2].position.z, vertices[4].position.z);
    // Materials beyond the table use the last column.
    EXPECT_TRUE(step(*mark, 2.0f, 99));
    // Column 31 of 32, whose right edge is 32 / 32 = 1.
    EXPECT_FLOAT_EQ(vertices.back().u, 1.0f);
}

TEST_F(SkidMarkTest, RingGivesTheFirstTracksBufferToTheThirdAndNoneWithoutARing)
{
    // Created before the template has a ring, so it has no buffer and both updates refuse.
    auto without = track();
    EXPECT_FALSE(without->updateDataBegin(Vec3(), Vec3(-1, 0, 0), Vec3(1, 0, 0), 0, 1.0f));
    EXPECT_FALSE(step(*without, 1.0f));

    tracks->setNumSkidMarks(2);
    auto first = track();
    auto second = track();
    begin(*first);
    begin(*second);
    // With two buffers the third track takes the first one's. The first is emptied and refuses to
    // grow, while the second keeps its pair.
    auto third = track();
    EXPECT_TRUE(first->getVertices().empty());
    EXPECT_FALSE(step(*first, 1.0f));
    EXPECT_EQ(second->getVertices().size(), 2u);
    begin(*third);
    EXPECT_TRUE(step(*third, 1.0f));
    EXPECT_EQ(third->getNumVertices(), 4u);
    // Losing or never having a buffer does not remove a track from the template's instances.
    EXPECT_EQ(tracks->getInstances().size(), 4u);
}

} // namespace
} // namespace vhtest
