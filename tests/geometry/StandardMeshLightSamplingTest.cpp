/*
 * Drives the light sampling pass through its whole cycle: read a sample file, hand out the lit
 * samples in batches, take their light back and build an 8-bit light map. Light travels through
 * the caller's own array: getSamples fills it, the test writes the light there, and updateSamples,
 * which takes no argument, picks it up. So the array has to outlive the updateSamples call, and
 * that call has to come before the next getSamples. Broken input files and the static texture
 * filter are tested apart from this cycle.
 */
#include "geometry/StandardMeshLightSampling.h"

#include <cmath>

#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "io/MemStream.h"
#include "support/DebugRecorder.h"
#include "support/LightSampleFileWriter.h"
#include "support/TempFileManager.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::LightSample;
using Sampling = geom::StandardMeshLightSampling;

SmartPtr<io::IMemStream> streamOf(const std::string& bytes)
{
    auto stream = SmartPtr<io::IMemStream>::adopt(new io::MemStream);
    stream->write(bytes.data(), static_cast<u32>(bytes.size()));
    // Rewinds, so that the reader starts at the first byte and not behind the bytes just written.
    stream->seek(io::SOBegin, 0);
    return stream;
}

TEST(StandardMeshLightSamplingTest, HandsOutLitSamplesInBatchesAndStoresTheirLight)
{
    TempFileManager files;
    // 3 x 3 with four empty samples.
    const std::vector<bool> lit = {true, false, true, false, true, false, true, false, true};
    ASSERT_TRUE(files.folder().write("standardmesh/rock.samples", writeLightSampleFile(3, 3, lit)));
    auto pass = SmartPtr<Sampling>::adopt(new Sampling);
    ASSERT_TRUE(pass->init("StandardMesh/rock", "rock_lightmap"));
    EXPECT_EQ(pass->getNumBlocks(), 1u);
    EXPECT_EQ(pass->getBlock(0).numSamples, 5u);

    LightSample batch[3];
    ASSERT_EQ(pass->getSamples(0, 3, batch), 3u);
    EXPECT_EQ(batch[1].first, Vec3(3, 0, 0));
    EXPECT_EQ(batch[1].second, Vec3(0, 1, 0));
    EXPECT_EQ(batch[1].light, Vec3(0, 0, 0));
    // Rounded to the nearest step and cut to 8 bits.
    batch[0].light.x = 1.0f;
    // With 255 steps, 0.5 gives 127.5 and rounds to 128, while 2.0 gives 510, whose low 8 bits are
    // 254: too bright a value wraps and is not clamped.
    batch[1].light.x = 0.5f;
    batch[2].light.x = 2.0f;
    EXPECT_TRUE(pass->updateSamples());
    // Five lit samples less the three already handed out leave two, so a batch may come back
    // shorter than asked for.
    ASSERT_EQ(pass->getSamples(0, 3, batch), 2u);
    batch[0].light.x = NAN;
    batch[1].light.x = 0.1f;
    EXPECT_TRUE(pass->updateSamples());
    EXPECT_EQ(pass->getSamples(0, 3, batch), 0u);
    EXPECT_EQ(pass->getLightMap(), (std::vector<std::uint8_t>{255, 0, 128, 0, 254, 0, 0, 0, 26}));
}

TEST(StandardMeshLightSamplingTest, AllEmptyFileGivesAnEmptyBlockAndADarkMap)
{
    auto pass = SmartPtr<Sampling>::adopt(new Sampling);
    ASSERT_TRUE(pass->read(streamOf(writeLightSampleFile(2, 2, {false, false, false, false})).get(), "dark"));
    EXPECT_EQ(pass->getBlock(0).numSamples, 0u);
    LightSample batch[4];
    EXPECT_EQ(pass->getSamples(0, 4, batch), 0u);
    EXPECT_EQ(pass->getLightMap(), std::vector<std::uint8_t>(4, 0));
}

TEST(StandardMeshLightSamplingTest, FilesThatDoNotHoldTheirSamplesAreRefused)
{
    ByteWriter huge;
    // The product of the two sizes still fits in 64 bits, but times 24 bytes a sample it does not,
    // so a wrapped product could pass for a small file.
    huge.u32(0xFFFFFFFFu).u32(0xFFFFFFFFu).fill(48, 1);
    const std::string whole = writeLightSampleFile(2, 2, {true, true, true, true});
    const std::pair<const char*, std::string> cases[] = {
        {"no height", whole.substr(0, 6)},
        {"one sample short", whole.substr(0, whole.size() - 24)},
        {"sizes past 64 bits", huge.str()},
    };
    for (const auto& [what, bytes] : cases) {
        DebugRecorder debug;
        auto pass = SmartPtr<Sampling>::adopt(new Sampling);
        EXPECT_FALSE(pass->read(streamOf(bytes).get(), "bad.samples")) << what;
        EXPECT_TRUE(debug.contains(c_DTWarning, "bad.samples")) << what;
        EXPECT_TRUE(pass->getLightMap().empty()) << what;
    }
    TempFileManager files;
    DebugRecorder debug;
    auto missing = SmartPtr<Sampling>::adopt(new Sampling);
    // A missing file is refused without a record, unlike the broken ones above, which warn with
    // their name.
    EXPECT_FALSE(missing->init("StandardMesh/none", "x"));
    EXPECT_TRUE(debug.records().empty());
}

TEST(StandardMeshLightSamplingTest, FilterFillsEmptyInnerTexelsFromTheirLitNeighbours)
{
    // 4 x 4: two lit texels; only the inner ones (1..2, 1..2) may change.
    std::vector<std::uint8_t> image = {
        10, 0, 0, 0, //
        0, 0, 0, 0,  //
        0, 0, 30, 0, //
        0, 0, 0, 0,
    };
    // Texel (1, 1) becomes 20, the mean of its lit neighbours 10 and 30. Its neighbour (2, 1)
    // becomes 30 and not 25, so texels filled in this pass don't count as lit.
    Sampling::filterTexture(image, 4, 4);
    EXPECT_EQ(image, (std::vector<std::uint8_t>{
                         10, 0, 0, 0,   //
                         0, 20, 30, 0,  //
                         0, 30, 30, 0,  //
                         0, 0, 0, 0,
                     }));
    // An image two texels wide has no inner column, so nothing may change.
    std::vector<std::uint8_t> narrow = {0, 9, 0, 0, 0, 0};
    Sampling::filterTexture(narrow, 2, 3);
    EXPECT_EQ(narrow, (std::vector<std::uint8_t>{0, 9, 0, 0, 0, 0}));
}

} // namespace
} // namespace vhtest
