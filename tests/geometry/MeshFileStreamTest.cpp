#include "geometry/MeshFileStream.h"

#include <gtest/gtest.h>

#include "support/ByteStream.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;

TEST(MeshFileStream, ReadsAndSkipsAcrossItsBlocksAsTheFileHoldsThem)
{
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    auto inner = byteStream(bytes);
    inner->skip(5); // it reads on from where the inner stream stands
    auto stream = SmartPtr<geom::MeshFileStream>::adopt(new geom::MeshFileStream(inner.get()));
    std::size_t at = 5;
    struct Step {
        bool skip;
        u32 count;
        u32 done; // bytes read, or 1 for a skip that succeeds
    };
    const Step steps[] = {
        {false, 3, 3},          {true, 70000, 1}, {false, 100000, 100000}, // reads across block ends
        {true, 10, 1},          {false, 0, 0},    {true, 29000, 1},
        {true, 2000, 0},        // beyond the end: refused, nothing moves
        {false, 2000, 982},     // the rest, short
        {false, 1, 0},          {true, 0, 1},
    };
    for (const Step& s : steps) {
        ASSERT_EQ(stream->getAvailableBytes(), bytes.size() - at) << at;
        if (s.skip) {
            ASSERT_EQ(stream->skip(s.count), s.done == 1) << at;
            if (s.done)
                at += s.count;
            continue;
        }
        std::string got(s.count, '\0');
        ASSERT_EQ(stream->read(got.data(), s.count), s.done) << at;
        EXPECT_EQ(got.substr(0, s.done), bytes.substr(at, s.done)) << at;
        at += s.done;
    }
    EXPECT_EQ(stream->getAvailableBytes(), 0u);
}

} // namespace
} // namespace vhtest
