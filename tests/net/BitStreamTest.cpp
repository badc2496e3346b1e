/*
 * Checks the bit-packed stream: the exact bits of each encoding, what is lost on reading back, how
 * errors behave, and how writes at arbitrary positions treat their surroundings. The usual path is
 * to build a stream with a capacity in bytes, write fields, switch it to BSRead and read with the
 * same widths and ranges in the same order, since the stream itself does not describe its fields.
 * The later tests drive random operations against a plain model of the bits or against a second
 * stream. Relative compression is a static switch shared by all streams, so a test that changes it
 * must set it back.
 */
#include "net/BitStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "support/DebugRecorder.h"

using vhtest::DebugRecorder;

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// The byte size counts a partly filled last byte in full: 9 bits give two bytes.
std::vector<std::uint8_t> bytesOf(const BitStream& s)
{
    return std::vector<std::uint8_t>(s.getBuffer(), s.getBuffer() + s.getByteSize());
}

// A value whose magnitude fits the width's magnitude bits.
int signedValue(std::uint32_t u, unsigned width)
{
    // For width 3 the shift by 30 leaves -2 to 1, which fits two magnitude bits. Width 1 has room
    // for the sign alone, so this gives 0 or -1, and the round trip below expects 0 back for both.
    return width == 1 ? -static_cast<int>(u & 1) : static_cast<int>(u) >> (33 - width);
}

struct Golden {
    const char* name;
    std::function<void(BitStream&)> write;
    unsigned bits;
    std::vector<std::uint8_t> bytes; // empty: only the size is fixed
};

} // namespace

// Bits fill each byte from the lowest up: 5 in three bits and 42 in six make 5 + 42 * 8 = 0x155,
// stored as 0x55, 0x01. A ranged value is written as its distance from the minimum, in as many
// bits as the number of values itself needs. Four values therefore take 3 bits, 256 take 9 and a
// single one still takes 1.
TEST(BitStream, EncodingsMatchGoldenTable)
{
    // Reference point of the compressed vectors. Two bits give the level, then each component
    // follows as a signed count of steps: 12, 16 or 20 bits at levels 3, 2 and 1, and full floats
    // at level 0. With 11 magnitude bits 2047 still fits level 3, for 2 + 3 * 12 = 38 bits, and
    // 2048 moves to level 2. The high compressed form starts at 8 bits a component, so its first
    // limit is 127.
    const Vec3 zero(0, 0, 0);
    // Signed values keep the sign in the lowest bit with the magnitude above it: -3 is 3 * 2 + 1 =
    // 7, and 5 in three bits loses its top bit and becomes 2. Signed floats map -1..1 onto the
    // whole code range and truncate: 0 gives 127.5, so 0x7F, and 0.5 gives 191.25, so 0xBF. A
    // quaternion is one bit for the sign of w and three such codes, 25 bits at width 8.
    const std::vector<Golden> table = {
        {"unsigned 5/3 then 42/6", [](BitStream& s) { s.writeUnsigned(5, 3); s.writeUnsigned(42, 6); }, 9, {0x55, 0x01}},
        {"unsigned drops high bits", [](BitStream& s) { s.writeUnsigned(256, 8); }, 8, {0x00}},
        {"unsigned full width", [](BitStream& s) { s.writeUnsigned(0xFFFFFFFFu, 32); }, 32, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"ranged single value", [](BitStream& s) { s.writeUnsigned(7, 7, 7); }, 1, {0x00}},
        {"ranged 0..3 takes 3 bits", [](BitStream& s) { s.writeUnsigned(3, 0, 3); }, 3, {0x03}},
        {"ranged 10..17 offset by min", [](BitStream& s) { s.writeUnsigned(15, 10, 17); }, 4, {0x05}},
        {"ranged 256 values take 9 bits", [](BitStream& s) { s.writeUnsigned(200, 0, 255); }, 9, {0xC8, 0x00}},
        {"ranged 7 values take 3 bits", [](BitStream& s) { s.writeUnsigned(6, 0, 6); }, 3, {0x06}},
        {"bools", [](BitStream& s) { s.writeBool(true); s.writeBool(false); s.writeBool(true); }, 3, {0x05}},
        {"signed -3/3", [](BitStream& s) { s.writeSigned(-3, 3); }, 3, {0x07}},
        {"signed 5/3 drops magnitude", [](BitStream& s) { s.writeSigned(5, 3); }, 3, {0x02}},
        {"signed -1/32", [](BitStream& s) { s.writeSigned(-1, 32); }, 32, {0x03, 0, 0, 0}},
        {"signed float 0", [](BitStream& s) { s.writeSignedFloat(0.0f, 8); }, 8, {0x7F}},
        {"signed float 0.5", [](BitStream& s) { s.writeSignedFloat(0.5f, 8); }, 8, {0xBF}},
        {"signed float -0.5", [](BitStream& s) { s.writeSignedFloat(-0.5f, 8); }, 8, {0x3F}},
        {"signed float 1", [](BitStream& s) { s.writeSignedFloat(1.0f, 8); }, 8, {0xFF}},
        {"signed float -1", [](BitStream& s) { s.writeSignedFloat(-1.0f, 8); }, 8, {0x00}},
        {"signed float ranged 2 of 4", [](BitStream& s) { s.writeSignedFloat(2.0f, 8, 4.0f); }, 8, {0xBF}},
        {"unsigned float 1 at 32 bits", [](BitStream& s) { s.writeUnsignedFloat(1.0f, 32); }, 32, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"unsigned float truncates", [](BitStream& s) { s.writeUnsignedFloat(0.5f, 4); }, 4, {0x07}},
        {"normal vector up", [](BitStream& s) { s.writeNormalVector(Vec3(0, 0, 1), 8); }, 16, {0x7F, 0x7F}},
        {"identity quaternion", [](BitStream& s) { s.writeUnitQuaternion(Quat(0, 0, 0, 1), 8); }, 25, {0xFE, 0xFE, 0xFE, 0x00}},
        {"negative w sets sign bit", [](BitStream& s) { s.writeUnitQuaternion(Quat(0, 0, 0, -1), 8); }, 25, {0xFF, 0xFE, 0xFE, 0x00}},
        {"full vector", [](BitStream& s) { s.writeFullVector(Vec3(1, 0, -2)); }, 96,
         {0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0}},
        {"compressed level 3", [&](BitStream& s) { s.writeCompressedVector(Vec3(0.123f, -0.123f, 5.0f), zero, 0.01f); }, 38,
         {0x63, 0x40, 0x06, 0xA0, 0x0F}},
        {"compressed 2047 is level 3", [&](BitStream& s) { s.writeCompressedVector(Vec3(2047, 0, 0), zero, 1.0f); }, 38, {}},
        {"compressed 2048 is level 2", [&](BitStream& s) { s.writeCompressedVector(Vec3(2048, 0, 0), zero, 1.0f); }, 50, {}},
        {"compressed 32768 is level 1", [&](BitStream& s) { s.writeCompressedVector(Vec3(0, 32768, 0), zero, 1.0f); }, 62, {}},
        {"compressed 524288 is level 0", [&](BitStream& s) { s.writeCompressedVector(Vec3(0, 0, 524288), zero, 1.0f); }, 98, {}},
        {"high compressed 127 is level 3", [&](BitStream& s) { s.writeHighCompressedVector(Vec3(127, 0, 0), zero, 1.0f); }, 26, {}},
        {"high compressed 128 is level 2", [&](BitStream& s) { s.writeHighCompressedVector(Vec3(128, 0, 0), zero, 1.0f); }, 32, {}},
        {"high compressed 2048 is level 0", [&](BitStream& s) { s.writeHighCompressedVector(Vec3(2048, 0, 0), zero, 1.0f); }, 98, {}},
        {"no compression vector: full", [](BitStream& s) { s.writeCompressedVector(Vec3(0.1f, 0, 0), 1.0f); }, 98, {}},
        {"relative to compression vector", [](BitStream& s) {
             s.setCompressionVector(Vec3(100, 100, 100));
             // Without a reference argument the vector set above is subtracted: one step along x
             // remains and level 3 is enough.
             s.writeCompressedVector(Vec3(101, 100, 100), 1.0f);
         }, 38, {}},
    };
    for (const Golden& g : table) {
        SCOPED_TRACE(g.name);
        BitStream s(64);
        g.write(s);
        EXPECT_FALSE(s.hasError());
        // The size is compared in bits, since the bytes alone would not show a field that is one
        // bit too wide within the same byte.
        EXPECT_EQ(s.getBitSize(), g.bits);
        if (!g.bytes.empty()) {
            EXPECT_EQ(bytesOf(s), g.bytes);
        }
    }
}

TEST(BitStream, RelativeCompressionOffWritesFullVectors)
{
    BitStream s(64);
    // Static, so it affects every stream. It is switched back before the check, and a failure here
    // cannot spill into later tests.
    BitStream::m_relativeCompressionEnabled = false;
    // 0.01 is far below one step and would fit level 3, but with the switch off it takes the full
    // 2 + 96 bits.
    s.writeCompressedVector(Vec3(0.01f, 0, 0), Vec3(0, 0, 0), 1.0f);
    BitStream::m_relativeCompressionEnabled = true;
    EXPECT_EQ(s.getBitSize(), 98u);
}

TEST(BitStream, QuantisedFormsReadBackTheirCodes)
{
    // All fields share one stream, so a reader that took a wrong number of bits would upset every
    // value after it.
    BitStream s(64);
    s.writeSignedFloat(0.0f, 8);
    s.writeSignedFloat(0.5f, 8);
    s.writeSignedFloat(-0.5f, 8);
    s.writeSignedFloat(2.0f, 8, 4.0f);
    s.writeSignedFloat(0.0f, 16);
    s.writeNormalVector(Vec3(0, 0, 1), 8);
    s.writeUnitQuaternion(Quat(0, 0, 0, 1), 8);
    s.writeCompressedVector(Vec3(0.123f, -0.123f, 5.0f), Vec3(0, 0, 0), 0.01f);
    s.writeSigned(-3, 3);
    s.writeSigned(5, 3);
    s.writeUnsigned(256, 8);
    ASSERT_FALSE(s.hasError());
    s.setMode(BSRead);
    // Zero has no code of its own: 127 of 255 reads back as 127 / 255 * 2 - 1 = -1/255. At 16 bits
    // the same error shrinks to -1/65535.
    EXPECT_NEAR(s.readSignedFloat(8), -1.0f / 255, 1e-7);
    EXPECT_NEAR(s.readSignedFloat(8), 0.4980392f, 1e-6);
    EXPECT_NEAR(s.readSignedFloat(8), -0.5058824f, 1e-6);
    EXPECT_NEAR(s.readSignedFloat(8, 4.0f), 0.4980392f * 4, 1e-5);
    EXPECT_NEAR(s.readSignedFloat(16), -0.0000153f, 1e-7);
    // Both codes stand just below the middle, so straight up comes back slightly tilted, with x
    // near -pi/255.
    const Vec3 n = s.readNormalVector(8);
    EXPECT_NEAR(n.x, -0.01232f, 1e-5);
    EXPECT_NEAR(n.y, 0.00015f, 1e-5);
    EXPECT_NEAR(n.z, 0.99992f, 1e-5);
    // The three components read back as -1/255 each. w was not sent apart from its sign, so its
    // size follows from the unit length: the root of 1 - 3/255^2 is about 0.99998.
    const Quat q = s.readUnitQuaternion(8);
    EXPECT_NEAR(q.x, -0.0039216f, 1e-6);
    EXPECT_NEAR(q.w, 0.99998f, 1e-5);
    // 0.123 / 0.01 is kept as 12 whole steps, hence 0.12, while 5.0 is exactly 500 steps and loses
    // next to nothing.
    const Vec3 c = s.readCompressedVector(Vec3(0, 0, 0), 0.01f);
    EXPECT_NEAR(c.x, 0.12f, 1e-5);
    EXPECT_NEAR(c.y, -0.12f, 1e-5);
    EXPECT_NEAR(c.z, 5.0f, 1e-5);
    EXPECT_EQ(s.readSigned(3), -3);
    // 5 lost its top magnitude bit on writing, just as 256 lost its only set bit in eight. Neither
    // counts as an error, unlike a ranged value outside its range.
    EXPECT_EQ(s.readSigned(3), 1);
    EXPECT_EQ(s.readUnsigned(8), 0u);
    EXPECT_FALSE(s.hasError());
}

TEST(BitStream, FailuresSetStickyCodesAndWriteNothing)
{
    // Lives for the whole test, so the last check covers every failure in it: they set codes and
    // report no text.
    DebugRecorder recorder;
    BitStream s(8);
    // Reading past the end: code 2, position kept, zero value.
    s.setMode(BSRead);
    EXPECT_FALSE(s.readBool());
    EXPECT_EQ(s.getErrorCode(), 2u);
    EXPECT_EQ(s.getBitPosition(), 0u);
    // A failed read yields code 0, which is the lower end of a signed float, so the caller gets -3
    // and not 0. The error must be checked before such a value is used.
    EXPECT_EQ(s.readSignedFloat(8, 3.0f), -3.0f);
    EXPECT_EQ(s.readFullVector(), Vec3(0, 0, 0));
    s.clear();

    // Zero bits: false, no error.
    unsigned char b = 0xAB;
    EXPECT_FALSE(s.writeBits(&b, 0));
    EXPECT_FALSE(s.readBits(&b, 0));
    EXPECT_FALSE(s.hasError());

    // A write may end at the limit, not one bit past; the error then blocks writes.
    s.setByteSizeLimit(2);
    // Two bytes hold 15 + 1 bits exactly; the seventeenth is refused with code 1.
    EXPECT_TRUE(s.writeUnsigned(0x7FFF, 15));
    EXPECT_TRUE(s.writeBool(true) && !s.hasError());
    EXPECT_FALSE(s.writeUnsigned(1, 1));
    EXPECT_EQ(s.getErrorCode(), 1u);
    // A limit of 0 lifts the restriction and leaves the capacity, yet the earlier error goes on
    // blocking writes until clearError.
    s.setByteSizeLimit(0);
    EXPECT_FALSE(s.writeUnsigned(1, 1));
    s.clearError();
    EXPECT_TRUE(s.writeUnsigned(1, 1));

    // Out-of-range values: code 4, nothing written.
    struct Refused {
        const char* name;
        std::function<void(BitStream&)> write;
    };
    // NaN compares false with everything, so a check that only looks for values below the minimum
    // or above the maximum would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Refused> refused = {
        {"ranged above max", [](BitStream& t) { t.writeUnsigned(5, 0, 3); }},
        {"ranged below min", [](BitStream& t) { t.writeUnsigned(1, 2, 3); }},
        {"signed float 1.5", [](BitStream& t) { t.writeSignedFloat(1.5f, 8); }},
        {"signed float NaN", [=](BitStream& t) { t.writeSignedFloat(nan, 8); }},
        {"unsigned float above 1", [](BitStream& t) { t.writeUnsignedFloat(1.01f, 8); }},
        {"unsigned float negative", [](BitStream& t) { t.writeUnsignedFloat(-0.25f, 8); }},
        {"unsigned float NaN", [=](BitStream& t) { t.writeUnsignedFloat(nan, 8); }},
        {"ranged unsigned float negative", [](BitStream& t) { t.writeUnsignedFloat(-1.0f, 8, 4.0f); }},
        {"normal vector NaN", [=](BitStream& t) { t.writeNormalVector(Vec3(nan, 0, 1), 8); }},
        {"width above 32", [](BitStream& t) { t.writeUnsigned(1, 33); }},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        // A new stream per case, because an error left by the previous case would refuse the write
        // for the wrong reason.
        BitStream t(8);
        r.write(t);
        EXPECT_EQ(t.getErrorCode(), 4u);
        EXPECT_EQ(t.getBitSize(), 0u);
    }
    EXPECT_TRUE(recorder.records().empty());
}

TEST(BitStream, RangedReadAboveMaxIsAnError)
{
    BitStream s(8);
    s.writeUnsigned(7, 3); // 0..3 takes 3 bits, so 4..7 can arrive
    s.setMode(BSRead);
    // The 7 is not cut down to the maximum: the caller gets 0, which is itself a valid value here,
    // and only the error code tells the two apart.
    EXPECT_EQ(s.readUnsigned(0, 3), 0u);
    EXPECT_EQ(s.getErrorCode(), 4u);
}

TEST(BitStream, BitsOutsideAWriteOrReadAreUntouched)
{
    BitStream s(4);
    const unsigned char ones[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(s.set(ones, 4));
    // Back to bit 0, so that the skip of 5 counts from the start of the buffer.
    s.seekBits(SOBegin);
    ASSERT_TRUE(s.skipBits(5));
    // Six zeros end at bit 10: the first byte keeps its low five bits, 0x1F, and the second loses
    // its low three, 0xF8.
    ASSERT_TRUE(s.writeUnsigned(0, 6)); // bits 5..10
    EXPECT_EQ(bytesOf(s), (std::vector<std::uint8_t>{0x1F, 0xF8, 0xFF, 0xFF}));

    s.setMode(BSRead);
    s.seekBits(SOBegin);
    s.skipBits(3);
    // Filled with a pattern, so that a byte which is wrongly cleared or wrongly left alone shows.
    unsigned char out[3] = {0xAA, 0xAA, 0xAA};
    ASSERT_TRUE(s.readBits(out, 10)); // bits 3..12: 1 1 0 0 0 0 0 0 | 1 1
    EXPECT_EQ(out[0], 0x03);
    EXPECT_EQ(out[1], 0x03); // the bits past the 10th are cleared
    EXPECT_EQ(out[2], 0xAA); // and no further byte is touched
}

TEST(BitStream, HeaderPatchedAfterTheBody)
{
    BitStream s(16);
    BSPosition header;
    s.getPosition(header);
    // Keeps 14 bits free for a header whose value is known only after the body.
    ASSERT_TRUE(s.skipBits(14));
    s.writeUnsigned(0x2AAAAAAA, 30);
    s.setWritePosition(header);
    s.writeUnsigned(0x3FFF, 14);
    // Returns to where setWritePosition was called, behind the body at 14 + 30 = 44, so further
    // writes would append and not overwrite.
    ASSERT_TRUE(s.resetWritePosition());
    EXPECT_EQ(s.getBitPosition(), 44u);
    s.setMode(BSRead);
    EXPECT_EQ(s.readUnsigned(14), 0x3FFFu);
    EXPECT_EQ(s.readUnsigned(30), 0x2AAAAAAAu);

    DebugRecorder recorder;
    // The saved position serves one return only. A second call without a new setWritePosition
    // fails and reports it.
    EXPECT_FALSE(s.resetWritePosition());
    EXPECT_TRUE(recorder.contains(c_DTError, "Call to resetWritePosition without prior call to setPosition"));
    // One byte more than the capacity: reported, and the size stays at 44 bits.
    s.setByteSize(17);
    EXPECT_TRUE(recorder.contains(c_DTError, "Invalid size set"));
    EXPECT_EQ(s.getBitSize(), 44u);
}

TEST(BitStream, CancelWriteRestoresPositionSizeAndError)
{
    BitStream s(4);
    s.writeUnsigned(3, 4);
    // Marks bit 4 as the point to return to. The next 20 bits fit into the 32, the 20 after them
    // do not, so the cancel has both a finished field and an error to undo.
    s.beginWrite();
    s.writeUnsigned(1, 20);
    EXPECT_FALSE(s.writeUnsigned(1, 20));
    EXPECT_EQ(s.getErrorCode(), 1u);
    s.cancelWrite();
    EXPECT_FALSE(s.hasError());
    EXPECT_EQ(s.getBitPosition(), 4u);
    EXPECT_EQ(s.getBitSize(), 4u);
    // Lands on bits that the cancelled field had set, and must replace them without leaving any
    // behind: 4 + 24 = 28.
    EXPECT_TRUE(s.writeUnsigned(0x5A5A5A, 24));
    EXPECT_EQ(s.getBitSize(), 28u);
    s.setMode(BSRead);
    EXPECT_EQ(s.readUnsigned(4), 3u);
    EXPECT_EQ(s.readUnsigned(24), 0x5A5A5Au);

    // A write begun past the size (left there by a cancel in read mode) is
    // cancelled back to that size, not to its position.
    BitStream t(8);
    t.beginWrite();
    ASSERT_TRUE(t.skipBits(2));
    t.setMode(BSRead);
    t.cancelWrite();
    // Begins at position 2 with a size of 0. The write then covers bits 42 to 49, and the cancel
    // has to bring back both numbers, not raise the size to 2.
    t.beginWrite();
    ASSERT_TRUE(t.skipBits(40));
    EXPECT_TRUE(t.writeUnsigned(5, 8));
    t.cancelWrite();
    EXPECT_EQ(t.getBitPosition(), 2u);
    EXPECT_EQ(t.getBitSize(), 0u);
    // The size follows the end of a write, not the number of bits written: one bit at position 2
    // makes it 3.
    EXPECT_TRUE(t.writeUnsigned(1, 1));
    EXPECT_EQ(t.getBitSize(), 3u);
}

// Mixed fields written at random bit offsets must read back as they read at
// offset 0, and must not disturb their neighbours.
TEST(BitStream, RandomMixedFieldsRoundTripAtAnyOffset)
{
    // A fixed seed makes a failing round repeatable. The engine's numbers are set by the standard,
    // but the distributions may turn them into other fields with another library.
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> kind(0, 9);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Large enough for any draw: the widest field takes 98 bits, so 40 of them and the padding
        // stay below 4000 bits of the 11704.
        BitStream s(1463);
        // One to eight bits of padding move the fields off the byte boundaries, and for 8 leave
        // them on one.
        const unsigned pad = random() % 8 + 1;
        s.writeUnsigned(0, pad);
        struct Field {
            int kind;
            unsigned width;
            std::uint32_t u;
            float f;
            Vec3 v;
        };
        std::vector<Field> fields;
        for (int i = 0; i < 40; ++i) {
            // Braces evaluate their elements from left to right, so the draws come in a fixed
            // order; as arguments of a function call they could be taken in any order.
            Field f{kind(random), static_cast<unsigned>(random() % 32 + 1), static_cast<std::uint32_t>(random()), 0, {}};
            f.f = std::uniform_real_distribution<float>(-1.0f, 1.0f)(random);
            // Components of very different size, so the compressed forms do not stay at one level:
            // z can reach about 100000 steps of 0.05, while a small f.f needs few.
            f.v = Vec3(f.f * 300, -f.f * 17, f.f * 5000);
            fields.push_back(f);
            switch (f.kind) {
            case 0: s.writeUnsigned(f.u, f.width); break;
            case 1: s.writeSigned(signedValue(f.u, f.width), f.width); break;
            case 2: s.writeBool(f.u & 1); break;
            // Brings the value into 5..1004, since a ranged write outside its range would set the
            // error and block all later fields.
            case 3: s.writeUnsigned(f.u % 1000 + 5, 5, 1004); break;
            case 4: s.writeSignedFloat(f.f, f.width); break;
            case 5: s.writeUnsignedFloat(std::fabs(f.f), f.width, 2.0f); break;
            case 6: s.writeFullVector(f.v); break;
            case 7: s.writeCompressedVector(f.v, Vec3(1, 2, 3), 0.05f); break;
            case 8: s.writeHighCompressedVector(f.v, Vec3(0, 0, 0), 0.5f); break;
            case 9: s.writeNormalVector(Vec3(f.f, 0.5f, -0.25f), 10); break;
            }
        }
        ASSERT_FALSE(s.hasError());
        s.setMode(BSRead);
        s.seekBits(SOBegin);
        EXPECT_EQ(s.readUnsigned(pad), 0u);
        for (const Field& f : fields) {
            // The same field alone in a fresh stream gives the expected value.
            BitStream alone(32);
            switch (f.kind) {
            // Width 32 needs its own branch, because shifting a 32-bit value by 32 is undefined.
            case 0: EXPECT_EQ(s.readUnsigned(f.width), f.width == 32 ? f.u : f.u & ((1u << f.width) - 1)); break;
            case 1: {
                // A single bit holds only the sign, so -1 loses its magnitude and reads back as 0.
                EXPECT_EQ(s.readSigned(f.width), f.width == 1 ? 0 : signedValue(f.u, f.width));
                break;
            }
            case 2: EXPECT_EQ(s.readBool(), bool(f.u & 1)); break;
            case 3: EXPECT_EQ(s.readUnsigned(5, 1004), f.u % 1000 + 5); break;
            case 4:
                // The quantised forms do not return the value written, so the expected one is what
                // the same code gives at offset 0.
                alone.writeSignedFloat(f.f, f.width);
                alone.setMode(BSRead);
                EXPECT_EQ(s.readSignedFloat(f.width), alone.readSignedFloat(f.width));
                break;
            case 5:
                alone.writeUnsignedFloat(std::fabs(f.f), f.width, 2.0f);
                alone.setMode(BSRead);
                EXPECT_EQ(s.readUnsignedFloat(f.width, 2.0f), alone.readUnsignedFloat(f.width, 2.0f));
                break;
            case 6: EXPECT_EQ(s.readFullVector(), f.v); break;
            case 7:
                alone.writeCompressedVector(f.v, Vec3(1, 2, 3), 0.05f);
                alone.setMode(BSRead);
                EXPECT_EQ(s.readCompressedVector(Vec3(1, 2, 3), 0.05f), alone.readCompressedVector(Vec3(1, 2, 3), 0.05f));
                break;
            case 8: {
                const Vec3 r = s.readHighCompressedVector(Vec3(0, 0, 0), 0.5f);
                alone.writeHighCompressedVector(f.v, Vec3(0, 0, 0), 0.5f);
                alone.setMode(BSRead);
                EXPECT_EQ(r, alone.readHighCompressedVector(Vec3(0, 0, 0), 0.5f));
                break;
            }
            case 9:
                alone.writeNormalVector(Vec3(f.f, 0.5f, -0.25f), 10);
                alone.setMode(BSRead);
                EXPECT_EQ(s.readNormalVector(10), alone.readNormalVector(10));
                break;
            }
        }
        EXPECT_FALSE(s.hasError());
        // Nothing may be left over: this catches a last field that was read with fewer bits than
        // it was written with.
        EXPECT_EQ(s.getAvailableBits(), 0u);
    }
}

// Writes go through a gathered 32-bit word and reads through 64-bit loads,
// with the last bytes of the buffer done byte by byte. Against a plain model
// of the bits: random fields at random positions (moving back as a header
// patch does), over buffers of every small size and with a limit, must leave
// exactly the model's bytes, touch nothing past what they wrote, and read
// back the model's values however the bytes past the size are filled.
TEST(BitStream, WordWritesAndReadsMatchABitModel)
{
    std::mt19937 random(4711);
    // Small sizes cover buffers shorter than one word, whole words and each length of tail after
    // them.
    for (unsigned capacity = 1; capacity <= 40; ++capacity) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(testing::Message() << "capacity " << capacity << " round " << round);
            std::vector<std::uint8_t> bytes(capacity);
            for (std::uint8_t& b : bytes)
                b = static_cast<std::uint8_t>(random());
            // One entry per bit, with entry i standing for bit i % 8 of byte i / 8, the order in
            // which the stream fills its bytes.
            std::vector<bool> model(capacity * 8);
            for (unsigned i = 0; i < model.size(); ++i)
                model[i] = (bytes[i / 8] >> (i % 8)) & 1;

            BitStream s(capacity);
            // Every fourth round ends writing early: a capacity of 9 gives a limit of 9 - 3 = 6
            // bytes. In the other rounds 0 means no limit.
            const unsigned limit = round % 4 == 0 ? capacity - capacity / 3 : 0;
            s.setByteSizeLimit(limit);
            ASSERT_TRUE(s.set(bytes.data(), capacity));
            s.seekBits(SOBegin);
            const unsigned end = (limit ? limit : capacity) * 8;
            unsigned pos = 0;
            for (int field = 0; field < 30; ++field) {
                if (random() % 5 == 0) {
                    // Any position from 0 up to the current one, so fields overlap earlier ones
                    // and the model has to be overwritten in the same order.
                    BSPosition back{static_cast<std::uint32_t>(random() % (pos + 1)), BSWrite};
                    ASSERT_TRUE(s.setPosition(back));
                    pos = back.bitPosition;
                }
                const unsigned width = random() % 32 + 1;
                const std::uint32_t value = static_cast<std::uint32_t>(random());
                // The stream must agree with this for each field: a write may end exactly at the
                // end but not a bit later.
                const bool fits = pos + width <= end;
                EXPECT_EQ(s.writeUnsigned(value, width), fits);
                // A refused write must leave the bits and the position alone, so neither the model
                // nor pos changes. The error is cleared, as it would refuse the shorter fields
                // that might still fit.
                if (!fits) {
                    EXPECT_EQ(s.getErrorCode(), BitStream::c_errWritePastEnd);
                    s.clearError();
                    continue;
                }
                for (unsigned i = 0; i < width; ++i)
                    model[pos + i] = (value >> i) & 1;
                pos += width;
                ASSERT_EQ(s.getBitPosition(), pos);
            }
            std::vector<std::uint8_t> expected(capacity);
            for (unsigned i = 0; i < model.size(); ++i)
                expected[i / 8] = static_cast<std::uint8_t>(expected[i / 8] | model[i] << (i % 8));
            // Compares the whole capacity, so bytes behind the last write or beyond the limit must
            // still hold their random start values.
            ASSERT_EQ(std::vector<std::uint8_t>(s.getBuffer(), s.getBuffer() + capacity), expected);

            // Reads stop at a size below the data, so the bytes after it hold
            // bits that must never show.
            const unsigned size = random() % (capacity + 1);
            s.setByteSize(size);
            s.setMode(BSRead);
            // Reading starts over at bit 0, while writing had stopped wherever the last field
            // ended.
            s.seekBits(SOBegin);
            unsigned at = 0;
            for (int field = 0; field < 30; ++field) {
                const unsigned width = random() % 32 + 1;
                // The first field that does not fit in the size must give 0 and keep the position,
                // even though the buffer has real bits there. It ends the reading of this round.
                if (at + width > size * 8) {
                    EXPECT_EQ(s.readUnsigned(width), 0u);
                    EXPECT_EQ(s.getErrorCode(), BitStream::c_errReadPastEnd);
                    EXPECT_EQ(s.getBitPosition(), at);
                    s.clearError();
                    break;
                }
                std::uint32_t want = 0;
                for (unsigned i = 0; i < width; ++i)
                    want |= std::uint32_t(model[at + i]) << i;
                // Fatal on purpose of the loop's position: after a wrong value the later
                // comparisons would say little.
                ASSERT_EQ(s.readUnsigned(width), want) << "at " << at << " width " << width;
                at += width;
            }
        }
    }
}

// A stream reused packet after packet must write exactly what a new one
// writes, whatever the last packet left in its buffer: the same random
// operations (fields across word boundaries, skips, header patches, rolled
// back writes and sizes, bytes written by a caller) go to a reused stream and
// to a new one, and both buffers must match in full. The reused stream owns
// its buffer or writes into a caller's.
TEST(BitStream, ReusedStreamWritesWhatANewOneWrites)
{
    std::mt19937 random(1207);
    // Sizes just below, at and just above eight bytes, where a loop over whole words and its tail
    // are most likely to differ.
    for (const unsigned capacity : {1u, 7u, 8u, 9u, 17u, 40u, 300u}) {
        for (const bool callers : {false, true}) {
            std::vector<unsigned char> raw(capacity);
            // The second stream writes into raw, which is declared first and so outlives it.
            BitStream owning(capacity), borrowing(raw.data(), capacity);
            BitStream& reused = callers ? borrowing : owning;
            for (int packet = 0; packet < 60; ++packet) {
                SCOPED_TRACE(testing::Message() << "capacity " << capacity << " caller's " << callers << " packet "
                                                << packet);
                // The clear comes last before the writes, as a sender does it.
                const unsigned limit = packet % 5 == 0 ? capacity - capacity / 4 : 0;
                // The limit changes between packets as well, so the clear has to deal with data
                // written beyond the new limit.
                reused.setByteSizeLimit(limit);
                reused.clear();
                BitStream fresh(capacity);
                fresh.setByteSizeLimit(limit);
                // Runs one operation on both streams. The random numbers are drawn beforehand;
                // drawn inside op they would differ between the two.
                const auto both = [&](auto&& op) {
                    op(reused);
                    op(fresh);
                };
                bool open = false;
                for (int step = 0; step < 40; ++step) {
                    // Values from 6 up are plain writes, and so are 4 without an open write and 5
                    // outside its packets, so most steps write fields.
                    const unsigned choice = random() % 16;
                    const unsigned width = random() % 32 + 1;
                    const std::uint32_t value = static_cast<std::uint32_t>(random());
                    // Never past the current size, but possibly equal to it, which is a move to
                    // the end.
                    const std::uint32_t back = static_cast<std::uint32_t>(random() % (fresh.getBitSize() + 1));
                    if (choice == 0) {
                        both([&](BitStream& s) { s.skipBits(width); });
                    } else if (choice == 1) {
                        both([&](BitStream& s) { s.setPosition(BSPosition{back, BSWrite}); });
                    } else if (choice == 2) {
                        // What the ghost writer does when a record does not fit.
                        both([&](BitStream& s) {
                            s.setPosition(BSPosition{back, BSWrite});
                            // Rounds up to whole bytes: going back to bit 13 sets a size of 2
                            // bytes, so the size can be three bits ahead of the position.
                            s.setByteSize((back + 7) / 8);
                        });
                    } else if (choice == 3) {
                        both([&](BitStream& s) { s.beginWrite(); });
                        // Remembers the open write, so that cancelWrite is called only after a
                        // beginWrite in the same packet.
                        open = true;
                    } else if (choice == 4 && open) {
                        both([&](BitStream& s) { s.cancelWrite(); });
                        open = false;
                    } else if (choice == 5 && packet % 8 == 7) {
                        // The byte may lie anywhere in the capacity, even past the written part.
                        // The clear before the next packet must remove it there too.
                        both([&](BitStream& s) { s.getBuffer()[value % capacity] = static_cast<unsigned char>(width); });
                    } else {
                        both([&](BitStream& s) { s.writeUnsigned(value, width); });
                    }
                    // Without this the first field that does not fit would block the rest of the
                    // packet.
                    both([](BitStream& s) { s.clearError(); });
                    ASSERT_EQ(reused.getBitPosition(), fresh.getBitPosition());
                    ASSERT_EQ(reused.getBitSize(), fresh.getBitSize());
                }
                // Const references, so that the comparison only reads the buffers and does not ask
                // for writable ones as the step above does.
                const BitStream& r = reused;
                const BitStream& f = fresh;
                ASSERT_EQ(std::vector<std::uint8_t>(r.getBuffer(), r.getBuffer() + capacity),
                          std::vector<std::uint8_t>(f.getBuffer(), f.getBuffer() + capacity));
            }
        }
    }
}

// A patch of an earlier field leaves the stream as moving there, writing it
// and moving back does: the same bits, position, size and error, and the
// same bits from the writes that follow.
TEST(BitStream, PatchMatchesWritingAtASetPosition)
{
    std::mt19937 random(4711);
    // One stream uses patchUnsigned, the other the three calls it stands for. Everything else goes
    // to both alike, so any difference comes from the patch.
    for (const unsigned capacity : {5u, 9u, 17u, 40u, 300u}) {
        for (int packet = 0; packet < 80; ++packet) {
            SCOPED_TRACE(testing::Message() << "capacity " << capacity << " packet " << packet);
            BitStream patched(capacity), moved(capacity);
            const unsigned limit = packet % 3 == 0 ? capacity - capacity / 3 : 0;
            patched.setByteSizeLimit(limit);
            moved.setByteSizeLimit(limit);
            const auto both = [&](auto&& op) {
                op(patched);
                op(moved);
            };
            for (int step = 0; step < 60; ++step) {
                // 0 skips, 1 moves back and 2 to 4 patch, provided the position leaves room for
                // the width. The rest are plain writes.
                const unsigned choice = random() % 8;
                const unsigned width = random() % 32 + 1;
                const std::uint32_t value = static_cast<std::uint32_t>(random());
                const unsigned pos = moved.getBitPosition();
                if (choice == 0) {
                    both([&](BitStream& s) { s.skipBits(width); });
                } else if (choice == 1) {
                    const BSPosition back{static_cast<std::uint32_t>(random() % (moved.getBitSize() + 1)), BSWrite};
                    both([&](BitStream& s) { s.setPosition(back); });
                } else if (choice <= 4 && pos >= width) {
                    // At most pos - width, so the patched field ends at or before the current
                    // position: at position 40 a field of 32 bits may start at bit 0 to 8.
                    const BSPosition at{static_cast<std::uint32_t>(random() % (pos - width + 1)), BSWrite};
                    const bool a = patched.patchUnsigned(at, value, width);
                    moved.setWritePosition(at);
                    const bool b = moved.writeUnsigned(value, width);
                    moved.resetWritePosition();
                    // The results must agree on failure too, as when an earlier error still blocks
                    // the write.
                    ASSERT_EQ(a, b);
                } else {
                    both([&](BitStream& s) { s.writeUnsigned(value, width); });
                }
                ASSERT_EQ(patched.hasError(), moved.hasError());
                // Errors are cleared in about one step of four, so patches also meet streams that
                // already carry one, and must then change nothing that the three calls would not.
                if (random() % 4 == 0)
                    both([](BitStream& s) { s.clearError(); });
                ASSERT_EQ(patched.getBitPosition(), moved.getBitPosition());
                ASSERT_EQ(patched.getBitSize(), moved.getBitSize());
            }
            const BitStream& a = patched;
            const BitStream& b = moved;
            ASSERT_EQ(std::vector<std::uint8_t>(a.getBuffer(), a.getBuffer() + capacity),
                      std::vector<std::uint8_t>(b.getBuffer(), b.getBuffer() + capacity));
        }
    }
}

// A caller's buffer gets the written bits when it asks for them and when the
// stream goes.
TEST(BitStream, CallersBufferHoldsTheWrittenBits)
{
    unsigned char raw[16];
    // A pattern that is neither zero nor one of the written bytes, so untouched bytes can be told
    // from cleared ones.
    std::memset(raw, 0xEE, sizeof raw);
    {
        BitStream s(raw, sizeof raw);
        s.writeUnsigned(0xABC, 12);
        // Asking for the buffer in the middle of writing must show the 12 bits so far: 0xBC is the
        // low byte of 0xABC.
        EXPECT_EQ(s.getBuffer()[0], 0xBC);
        // Nothing asks for the buffer after this field, so it is the stream's end that has to
        // bring it into raw. It joins the remaining 0xA as the upper half of the second byte,
        // 0x5A.
        s.writeUnsigned(0x5, 4);
    }
    EXPECT_EQ(raw[0], 0xBC);
    EXPECT_EQ(raw[1], 0x5A);
    EXPECT_EQ(raw[2], 0x00); // cleared when the stream took the buffer
}

// Fields of one width, from every offset in the first word, fill the stream
// to its end: fields that fill a word exactly, the last whole word, a tail
// shorter than a word and a limit inside a word. Written once on a clear
// buffer and once back over bits already set from the second word on, which
// the fields must keep where they do not cover them.
TEST(BitStream, FieldsOfEveryWidthFillTheStreamFromEveryOffset)
{
    struct Case {
        unsigned capacity, limit;
    };
    // 24 bytes are three whole 64-bit words, 20 are two and a tail of four bytes, and the limit of
    // 13 ends inside the second word.
    for (const Case c : {Case{24, 0}, Case{20, 0}, Case{24, 13}}) {
        const unsigned end = (c.limit ? c.limit : c.capacity) * 8;
        for (unsigned width = 1; width <= 32; ++width) {
            for (unsigned start = 0; start < 64; ++start) {
                for (const bool overSetBits : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << " limit " << c.limit << " width "
                                                    << width << " start " << start << " over " << overSetBits);
                    BitStream s(c.capacity);
                    s.setByteSizeLimit(c.limit);
                    std::vector<bool> model(c.capacity * 8);
                    if (overSetBits) {
                        // Zeros up to bit 64, then a pattern of set bits to the end. The fields
                        // start inside the zeros and later run over the pattern, where old bits
                        // must be replaced and not merged with new ones.
                        s.writeUnsigned(0, 32);
                        s.writeUnsigned(0, 32);
                        for (unsigned at = 64; at < end; at += 8) {
                            s.writeUnsigned(0xA7, 8);
                            for (unsigned i = 0; i < 8; ++i)
                                model[at + i] = (0xA7 >> i) & 1;
                        }
                        ASSERT_TRUE(s.setPosition(BSPosition{start, BSWrite}));
                    } else if (start > 0) {
                        s.skipBits(start);
                    }
                    // Each width and start gets a different seed: the multiplier 64 is one more
                    // than the largest start. Overflow wraps, as the type is unsigned.
                    std::uint32_t value = 0x9E3779B9u * (width * 64 + start + 1);
                    unsigned pos = start;
                    // Stops when the next field would cross the end. With 20 bytes, width 32 and
                    // start 1 the fields begin at 1, 33, 65 and 97; the next would end at bit 161
                    // of 160.
                    for (; pos + width <= end; pos += width) {
                        ASSERT_TRUE(s.writeUnsigned(value, width)) << "at " << pos;
                        for (unsigned i = 0; i < width; ++i)
                            model[pos + i] = (value >> i) & 1;
                        value = value * 2654435761u + 1;
                    }
                    // The field that no longer fits must be refused and leave no part of itself in
                    // the last bytes, which the comparison below would show.
                    EXPECT_FALSE(s.writeUnsigned(value, width));
                    EXPECT_EQ(s.getErrorCode(), BitStream::c_errWritePastEnd);
                    std::vector<std::uint8_t> expected(c.capacity);
                    for (unsigned i = 0; i < model.size(); ++i)
                        expected[i / 8] = static_cast<std::uint8_t>(expected[i / 8] | model[i] << (i % 8));
                    const BitStream& written = s;
                    // The whole capacity is compared, so with a limit the bytes beyond it must
                    // have stayed zero.
                    ASSERT_EQ(std::vector<std::uint8_t>(written.getBuffer(), written.getBuffer() + c.capacity), expected);
                }
            }
        }
    }
}
