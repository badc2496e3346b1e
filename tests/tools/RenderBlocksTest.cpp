// Memory vertex and index blocks, the render modules' class rows and the
// text forms of the render values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/SmartPtr.h"
#include "tools/RenderBlocks.h"
#include "tools/RenderModule.h"
#include "tools/RenderTexts.h"
#include "tools/RenderView.h"

namespace vhtest::tools {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::rend;

// Checks the strides, sizes and alignment of memory vertex and index blocks, and which copies and
// locks they accept. A block is created first and then filled through update or reached through
// lock; a dynamic one can get its storage as late as the first update. Creation counts elements,
// while update and lock take offsets and sizes in bytes. The other tests make the registered
// classes through their factories and pass render values through the stream operators.
TEST(RenderBlocks, VertexStrideSumsTheNamedComponents)
{
    // 0x11 is bits 0 and 4 together. The vertex block further down uses the same format, so its 2
    // vertices take 48 bytes.
    EXPECT_EQ(getStride(0x11), 24u);
    EXPECT_EQ(getStride(1u | 1u << 9 | 1u << 10), 16u) << "only the first flag of a coordinate set counts";
    EXPECT_EQ(getStride(1u << 15), 4u);
    EXPECT_EQ(getStride(1u << 28 | 1u << 29 | 1u << 1), 32u);
}

TEST(RenderBlocks, IndexBlocksAreAlignedAndDynamicOnesGrowOnlyForLargerRequests)
{
    MemIndexBlock block;
    ASSERT_TRUE(block.create(0, IFF16Bit, 100));
    EXPECT_EQ(block.getIndexStride(), 2u);
    EXPECT_EQ(block.getSizeBytes(), 200u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.getData()) % 16, 0u);
    // A block may be created again: the new format and count replace the old ones, and 100 indices
    // of 4 bytes give 400.
    ASSERT_TRUE(block.create(0, IFF32Bit, 100));
    EXPECT_EQ(block.getSizeBytes(), 400u);

    std::vector<std::uint8_t> source(400);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<std::uint8_t>(i);
    ASSERT_TRUE(block.update(source.data(), 0, 0)) << "size 0 copies the whole block";
    EXPECT_EQ(std::memcmp(block.getData(), source.data(), 400), 0);

    // Room for 10 indices of 2 bytes is 20 bytes. An update of 40 bytes grows the block to 20
    // indices, and the later one of 8 bytes does not shrink it.
    ASSERT_TRUE(block.create(c_dynamicBlock, IFF16Bit, 10));
    EXPECT_TRUE(block.update(source.data(), 0, 40));
    EXPECT_EQ(block.getNumIndices(), 20u);
    EXPECT_TRUE(block.update(source.data(), 0, 8));
    EXPECT_EQ(block.getNumIndices(), 20u);
    void* at = nullptr;
    // The offset comes before the size, so the pointer lands 6 bytes in, past three 16-bit
    // indices.
    EXPECT_TRUE(block.lock(&at, 6, 2));
    EXPECT_EQ(static_cast<std::uint8_t*>(at), static_cast<std::uint8_t*>(block.getData()) + 6);
}

TEST(RenderBlocks, RangesOutsideABlockAreRefused)
{
    std::vector<std::uint8_t> source(64, 7);
    MemIndexBlock indexes;
    ASSERT_TRUE(indexes.create(0, IFF16Bit, 8));
    void* at = nullptr;
    // The block has 8 * 2 = 16 bytes, and 10 + 8 ends 2 bytes beyond it.
    EXPECT_FALSE(indexes.update(source.data(), 10, 8));
    // In 32 bits 0xFFFFFFF0 + 32 wraps to 16, which equals the block's size, so a range check on
    // the plain sum would let this through.
    EXPECT_FALSE(indexes.update(source.data(), 0xFFFFFFF0u, 32));
    // An offset beyond the end is refused even with size 0.
    EXPECT_FALSE(indexes.lock(&at, 17, 0));
    ASSERT_TRUE(indexes.create(c_dynamicBlock, IFF16Bit, 4));
    EXPECT_TRUE(indexes.update(source.data(), 0, 0)) << "a dynamic block makes its storage on first use";

    MemVertexBlock vertices;
    ASSERT_TRUE(vertices.create(0, 0x11, 2));
    EXPECT_EQ(vertices.getSizeBytes(), 48u);
    // 24 + 24 ends exactly at byte 48 and is accepted; starting one byte later is not.
    EXPECT_TRUE(vertices.update(source.data(), 24, 24));
    EXPECT_FALSE(vertices.update(source.data(), 25, 24));
    EXPECT_FALSE(vertices.lock(&at, 49, 0));
    EXPECT_FALSE(vertices.create(0, 0x11, 0xFFFFFFFFu)) << "more bytes than 32 bits count";
    // The failed create also gives up the earlier 48 bytes, so the block reports itself empty.
    EXPECT_EQ(vertices.getSizeBytes(), 0u);
}

TEST(RenderModules, TheMiscModuleRegistersTheViewAndTheBlocks)
{
    MiscModule misc;
    std::vector<ClassRegInfo> classes;
    misc.getClassList(classes);
    ASSERT_EQ(classes.size(), 3u);
    const std::pair<u32, const char*> expected[] = {{184730624u, "kelv.sarn.rend.RenderView.Standard"},
                                                    {648317435u, "kelv.sarn.rend.IndexBlock.Memory"},
                                                    {3217567133u, "kelv.sarn.rend.VertexBlock.Memory"}};
    // An interface id stands at the same index as its class row, since the loop pairs them by
    // position.
    const u32 iids[] = {IID_IRenderView, IID_IMemIndexBlock, IID_IVertexBlock};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(classes[i].classId, expected[i].first);
        EXPECT_EQ(classes[i].name, expected[i].second);
        IBase* made = classes[i].create(iids[i], nullptr);
        ASSERT_NE(made, nullptr) << classes[i].name;
        EXPECT_EQ(classes[i].create(iids[i], made), nullptr) << "no outer object";
        EXPECT_EQ(classes[i].create(IID_IScaleFilter, nullptr), nullptr);
        // The factory hands over a reference, which the caller must release. The two refused calls
        // returned null and leave nothing to release.
        made->release();
    }
    Module commands;
    EXPECT_TRUE(commands.init());
    EXPECT_TRUE(commands.close());
}

// The start value shows whether a word was recognised: an unknown one leaves it as it was, as
// other does with 2 below.
template <class T>
T read(const std::string& text, T start)
{
    std::istringstream in(text);
    in >> start;
    return start;
}

template <class T>
std::string write(T value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

TEST(RenderTexts, ReadersAndWritersOfTheRenderValues)
{
    EXPECT_EQ(read("MSMPrefilter_XRGB_1555", MultiSampleMode(1)), 4096u);
    EXPECT_EQ(read("msmnone", MultiSampleMode(1)), 65536u);
    EXPECT_EQ(write(MultiSampleMode(32)), "MSM4SamplesMultiSampleLinear");
    // Values without a text differ by type: a multisample mode writes nothing, a texture format
    // writes Unknown format.
    EXPECT_EQ(write(MultiSampleMode(3)), "");
    EXPECT_EQ(read("dbmpuredevice", DeviceBehaviourMode(1)), 3u);
    EXPECT_EQ(read("other", DeviceBehaviourMode(2)), 2u);
    EXPECT_EQ(write(DeviceBehaviourMode(4)), "DBMSoftwareVertexProcessing");
    EXPECT_EQ(write(TextureFormat(11)), "Unknown format");
    EXPECT_EQ(write(TextureFormat(0)), "Unknown format");
    EXPECT_EQ(write(TextureFormat(2)), "ARGB 8888");
    // Reading does not mirror writing here: 2 is written as ARGB 8888, and that text reads back as
    // 1.
    EXPECT_EQ(read("ARGB 8888", TextureFormat(5)), 1u);
    EXPECT_EQ(read("DXT5", TextureFormat(5)), 16u);
    EXPECT_EQ(read("Linear", static_cast<IScaleFilter*>(nullptr)), nullptr);

    // The pointer gets its own address just to be non-null; it is compared and not followed.
    ITexture* texture = reinterpret_cast<ITexture*>(&texture);
    std::istringstream in("word rest");
    // Both namespaces have a reader for this type, so the calls name them in full. The first
    // leaves the pointer non-null, the second sets it to null, and together they take one word
    // from the stream.
    rend::operator>>(in, texture);
    EXPECT_NE(texture, nullptr);
    console::operator>>(in, texture);
    EXPECT_EQ(texture, nullptr);
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "rest");
}

} // namespace
} // namespace vhtest::tools
