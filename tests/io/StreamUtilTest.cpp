/*
 * Checks the exact bytes and the failure behaviour of stream reading and writing, using streams in
 * memory. Most tests follow one path: build a stream with typed writes or from hex text, rewind
 * it, read it back, and compare the value, the bytes or the position. The rewind is needed because
 * a write leaves the position after the data. Of the safe readers the tests check both the
 * returned bool and what the target holds afterwards, since a failed read may leave it untouched,
 * emptied or partly filled. The last test uses no stream and checks the seek arithmetic alone.
 */
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "io/MemStream.h"
#include "io/SafeStreamUtil.h"
#include "io/StreamUtil.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

SmartPtr<IMemStream> newStream() { return SmartPtr<IMemStream>::adopt(new MemStream); }

// Goes by pointer and size instead of read calls, so the dump covers the whole content wherever
// the position stands. The high half of a byte comes first: 0xFE gives "fe".
std::string hexOf(IMemStream* s)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The bytes must be unsigned: as a signed char, 0xFE would shift to a negative index into the
    // digits.
    const unsigned char* p = static_cast<const unsigned char*>(s->getPtr());
    for (u32 i = 0; i < s->getSize(); ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

SmartPtr<IMemStream> streamOfHex(const std::string& hex)
{
    auto s = newStream();
    // Comparing i + 1 skips an odd last digit, and an empty string ends the loop at once without
    // an unsigned wrap.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const unsigned char b = static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        s->write(&b, 1);
    }
    s->seek(SOBegin, 0);
    return s;
}

} // namespace

// Each writer's exact bytes, then the matching plain and safe readers give the value back.
TEST(StreamUtilTest, LayoutsRoundTrip)
{
    // The std::function members hide the value type, so one table can hold cases from bool to
    // string.
    struct Case {
        const char* name;
        std::function<void(IStream*)> writePlain;
        std::function<bool(IStream*)> writeSafe;
        const char* hex;
        std::function<bool(IStream*)> readPlainMatches;
        std::function<bool(IStream*)> readSafeMatches;
    };
    // T comes from the argument, so the literal or cast in the table picks the overload under
    // test. The closures capture the value by copy because they outlive this call.
    auto scalar = [](const char* name, auto value, const char* hex) {
        using T = decltype(value);
        return Case{name,
                    [value](IStream* s) { write(s, value); },
                    [value](IStream* s) { return safeWrite(s, value); },
                    hex,
                    [value](IStream* s) {
                        // Starts at zero, a value that no scalar case uses, so a reader that does
                        // nothing fails the comparison.
                        T v{};
                        read(s, v);
                        return v == value;
                    },
                    [value](IStream* s) {
                        T v{};
                        return safeRead(s, v) && v == value;
                    }};
    };
    auto text = [](const char* name, std::string value, const char* hex) {
        return Case{name,
                    [value](IStream* s) { write(s, value); },
                    [value](IStream* s) { return safeWrite(s, value); },
                    hex,
                    [value](IStream* s) {
                        // The old text shows that the reader replaces the target, which matters
                        // for the empty case.
                        std::string v = "junk";
                        read(s, v);
                        return v == value;
                    },
                    [value](IStream* s) {
                        std::string v = "junk";
                        return safeRead(s, v) && v == value;
                    }};
    };
    // Numbers are little-endian: the short -2 is 0xfffe and is stored as fe ff. Strings are a
    // four-byte length and then the characters without a terminator. The text with a nul inside is
    // built with an explicit length, because a bare literal would end at the nul.
    const Case cases[] = {
        scalar("bool", true, "01"),
        scalar("char", 'A', "41"),
        scalar("short", static_cast<short>(-2), "feff"),
        scalar("ushort", static_cast<unsigned short>(0x1234), "3412"),
        scalar("int", -1, "ffffffff"),
        scalar("uint", 0x01020304u, "04030201"),
        scalar("float", 1.0f, "0000803f"),
        scalar("double", -2.0, "00000000000000c0"),
        scalar("longlong", -2ll, "feffffffffffffff"),
        scalar("ulonglong", 0x0102030405060708ull, "0807060504030201"),
        text("empty", "", "00000000"),
        text("abc", "abc", "03000000616263"),
        text("embedded nul", std::string("a\0b", 3), "03000000610062"),
    };
    for (const Case& c : cases) {
        auto plain = newStream();
        c.writePlain(plain);
        EXPECT_EQ(hexOf(plain), c.hex) << c.name;
        plain->seek(SOBegin, 0);
        EXPECT_TRUE(c.readPlainMatches(plain)) << c.name;
        // Nothing may be left over, so the reader consumes exactly what the writer made.
        EXPECT_EQ(plain->getAvailableBytes(), 0u) << c.name;

        // The safe writer gets a stream of its own and must match the same hex, so the two kinds
        // of writer are interchangeable on the wire.
        auto safe = newStream();
        EXPECT_TRUE(c.writeSafe(safe)) << c.name;
        EXPECT_EQ(hexOf(safe), c.hex) << c.name;
        safe->seek(SOBegin, 0);
        EXPECT_TRUE(c.readSafeMatches(safe)) << c.name;
    }
}

TEST(StreamUtilTest, CompositeLayouts)
{
    auto s = newStream();
    write(s, std::wstring(L"hi"));
    std::ostringstream os;
    os << "x" << 7;
    write(s, os);
    write(s, std::vector<short>{1, 2});
    writeBytes(s, std::vector<std::uint16_t>{3, 4});
    // Each wide character takes four bytes. The string stream is stored like a plain string. The
    // raw vector's count is in elements, 2, and not in its four bytes.
    EXPECT_EQ(hexOf(s), "02000000" "6800000069000000" "02000000" "7837" "02000000" "01000200" "02000000" "03000400");

    // Values are read in the order they were written; a reader that took too few or too many bytes
    // would spoil the next one.
    s->seek(SOBegin, 0);
    std::wstring w;
    std::string o;
    // Three old elements and a result of exactly two show that the read replaces the content and
    // does not append.
    std::vector<short> v{9, 9, 9};
    std::vector<std::uint16_t> raw;
    read(s, w);
    read(s, o);
    read(s, v);
    readBytes(s, raw);
    EXPECT_EQ(w, L"hi");
    EXPECT_EQ(o, "x7");
    EXPECT_EQ(v, (std::vector<short>{1, 2}));
    EXPECT_EQ(raw, (std::vector<std::uint16_t>{3, 4}));
}

TEST(StreamUtilTest, BoundingBox)
{
    auto s = newStream();
    // The minimum corner is farther from the origin, sqrt(14) against 3 for the maximum corner, so
    // a radius taken from the maximum alone would fail. The 99 set below must not come back.
    LocalBoundingBox box(Vec3(-1, -2, -3), Vec3(1, 2, 2));
    box.m_radius = 99;
    write(s, box);
    EXPECT_EQ(hexOf(s), "000080bf000000c0000040c00000803f0000004000000040"); // no radius, no flag
    s->seek(SOBegin, 0);
    LocalBoundingBox back;
    read(s, back);
    EXPECT_EQ(back.m_min.z, -3.0f);
    EXPECT_EQ(back.m_max.y, 2.0f);
    EXPECT_FLOAT_EQ(back.m_radius, std::sqrt(1.0f + 4.0f + 9.0f)); // the farthest corner from the origin
}

TEST(StreamUtilTest, ShortReads)
{
    // Plain string: a length of 0 or below empties and consumes only the length.
    for (const char* hex : {"0000000041", "ffffffff41"}) {
        auto s = streamOfHex(hex);
        std::string v = "old";
        read(s, v);
        EXPECT_EQ(v, "");
        // The byte 41 after the length stays unread. The length is taken as signed, so ffffffff is
        // -1.
        EXPECT_EQ(s->getPosition(), 4u);
    }
    // Plain string whose bytes run out keeps the bytes that are there.
    {
        auto s = streamOfHex("0500000041");
        std::string v;
        read(s, v);
        EXPECT_EQ(v, "A");
    }
    // A plain scalar short read leaves the bytes that did not arrive as they were.
    {
        auto s = streamOfHex("0102");
        // In memory this is 00 00 00 7f. The two bytes that arrive replace the low ones, which
        // gives 0x7f000201.
        int v = 0x7f000000;
        read(s, v);
        EXPECT_EQ(v, 0x7f000201);
    }
    // Safe scalars fail on every short read and keep the value.
    {
        auto s = streamOfHex("010203");
        int v = 7;
        EXPECT_FALSE(safeRead(s, v));
        EXPECT_EQ(v, 7);
        double d = 1.5;
        auto e = newStream();
        EXPECT_FALSE(safeRead(e, d));
        EXPECT_EQ(d, 1.5);
        char buffer[4];
        auto t = streamOfHex("0102");
        EXPECT_FALSE(safeRead(t, buffer, 4));
    }
    // Safe string whose bytes run out: false, the string has the announced length.
    {
        auto s = streamOfHex("0500000041");
        std::string v;
        EXPECT_FALSE(safeRead(s, v));
        // The string is sized before its bytes arrive, so callers must go by the returned bool and
        // not by the size. The plain reader cuts the same input to "A".
        EXPECT_EQ(v.size(), 5u);
        EXPECT_EQ(v[0], 'A');
    }
    // Safe string whose length is cut short: false, untouched.
    {
        auto s = streamOfHex("0500");
        std::string v = "old";
        EXPECT_FALSE(safeRead(s, v));
        EXPECT_EQ(v, "old");
    }
    // A read bool is always 0 or 1, whatever byte came.
    {
        auto s = streamOfHex("0207");
        // The plain reader gets the byte 02 and the safe one the byte 07; both must store 1.
        bool a = false, b = false;
        read(s, a);
        EXPECT_TRUE(safeRead(s, b));
        EXPECT_EQ(static_cast<int>(a), 1);
        EXPECT_EQ(static_cast<int>(b), 1);
    }
}

TEST(StreamUtilTest, SafeStringLengthCap)
{
    struct Case {
        std::int32_t length;
        bool wide;
        bool accepted;
    };
    // The last accepted length is 999999 for narrow strings and 499999 for wide ones; negative
    // lengths are refused for both.
    const Case cases[] = {{999999, false, true},  {1000000, false, false}, {-1, false, false},
                          {499999, true, true},   {500000, true, false},   {-1, true, false}};
    for (const Case& c : cases) {
        auto s = newStream();
        write(s, c.length);
        // Refused cases carry no payload. A length that passed the check would then leave the
        // string at the announced size, as in ShortReads, so keeping 3 characters shows that the
        // length itself was refused.
        const u32 bytes = c.accepted ? static_cast<u32>(c.length) * (c.wide ? 4u : 1u) : 0u;
        std::vector<char> zeros(bytes, 'z');
        write(s, zeros.data(), bytes);
        s->seek(SOBegin, 0);
        if (c.wide) {
            std::wstring v = L"old";
            EXPECT_EQ(safeRead(s, v), c.accepted) << c.length;
            EXPECT_EQ(v.size(), c.accepted ? static_cast<std::size_t>(c.length) : 3u);
        } else {
            std::string v = "old";
            EXPECT_EQ(safeRead(s, v), c.accepted) << c.length;
            EXPECT_EQ(v.size(), c.accepted ? static_cast<std::size_t>(c.length) : 3u);
        }
    }
}

TEST(StreamUtilTest, SafeContainers)
{
    // Count 5, the element at index 2 cut short: false, 5 elements, the rest default.
    {
        // Ten bytes follow the count: two whole ints and half of a third. The vector has its full
        // size when the failure comes.
        auto s = newStream();
        write(s, 5u);
        write(s, 10);
        write(s, 11);
        write(s, static_cast<short>(12));
        s->seek(SOBegin, 0);
        std::vector<int> v;
        EXPECT_FALSE(safeRead(s, v));
        ASSERT_EQ(v.size(), 5u);
        EXPECT_EQ(v[0], 10);
        EXPECT_EQ(v[1], 11);
        EXPECT_EQ(v[3], 0);
        EXPECT_EQ(v[4], 0);
    }
    // A count that the remaining bytes cannot hold is refused before allocating.
    {
        auto s = streamOfHex("ffffffff01020304");
        std::vector<int> v{1, 2};
        EXPECT_FALSE(safeRead(s, v));
        EXPECT_TRUE(v.empty());
        // This count is 0x0fffffff, whose byte size 0x3ffffffc still fits 32 bits, so the refusal
        // does not depend on an overflow. The raw reader keeps the old vector, while the element
        // reader above empties it.
        auto r = streamOfHex("ffffff0f01020304");
        std::vector<std::uint32_t> raw{1};
        EXPECT_FALSE(safeReadBytes(r, raw));
        EXPECT_EQ(raw.size(), 1u);
    }
    // Plain readers hold a damaged count to what is there too.
    {
        // Two bytes remain after the count, which is room for one 16-bit element.
        auto s = streamOfHex("ffffffff0100");
        std::vector<std::uint16_t> raw;
        readBytes(s, raw);
        EXPECT_EQ(raw, std::vector<std::uint16_t>{1});
    }
    // Raw safe read, complete and short.
    {
        auto s = streamOfHex("020000000100020003");
        std::vector<std::uint16_t> raw;
        EXPECT_TRUE(safeReadBytes(s, raw));
        EXPECT_EQ(raw, (std::vector<std::uint16_t>{1, 2}));
        // Three elements need six bytes and only five follow. In the complete read above, the
        // spare byte does no harm.
        auto t = streamOfHex("030000000100020003");
        EXPECT_FALSE(safeReadBytes(t, raw));
    }
    // Map: later equal key wins (case-insensitive order), pairs add to what is there.
    {
        struct NoCase {
            bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
        };
        // The map layout is built by hand: a count, then key and value in turn.
        auto s = newStream();
        write(s, 2u);
        write(s, std::string("Key"));
        write(s, 1);
        write(s, std::string("KEY"));
        write(s, 2);
        s->seek(SOBegin, 0);
        std::map<std::string, int, NoCase> m{{"other", 9}};
        EXPECT_TRUE(safeRead(s, m));
        EXPECT_EQ(m.size(), 2u);
        // The size is checked first because operator[] would insert a missing key.
        EXPECT_EQ(m["key"], 2);
        EXPECT_EQ(m["other"], 9);

        auto t = newStream();
        write(t, 2u);
        write(t, std::string("a"));
        write(t, 1);
        // The second pair has a key but no value. It is not added, yet the first pair stays
        // although the read fails.
        write(t, std::string("b"));
        t->seek(SOBegin, 0);
        std::map<std::string, int, NoCase> n;
        EXPECT_FALSE(safeRead(t, n));
        EXPECT_EQ(n.size(), 1u);
    }
}

TEST(StreamUtilTest, CalcSeek)
{
    struct Case {
        SeekOrigin origin;
        std::int32_t offset;
        u32 start;
        bool ok;
        u32 result;
    };
    const u32 size = 100;
    // Seeking to the end itself is allowed, one past it is not. A refused seek leaves the position
    // as it was, which is why those rows repeat the start.
    const Case cases[] = {
        {SOEnd, 0, 7, true, 100},   {SOEnd, -100, 7, true, 0},     {SOEnd, 1, 7, false, 7},
        {SOEnd, -101, 7, false, 7}, {SOBegin, 100, 7, true, 100},  {SOBegin, 101, 7, false, 7},
        {SOBegin, -1, 7, false, 7}, {SOCurrent, -10, 10, true, 0}, {SOCurrent, -11, 10, false, 10},
        {SOCurrent, 90, 10, true, 100}, {SOCurrent, 91, 10, false, 10},
        {SOCurrent, INT32_MAX, 10, false, 10}, {static_cast<SeekOrigin>(3), 0, 7, false, 7},
    };
    // The table is a generic parameter because the two arrays differ in length.
    const auto check = [](const auto& table, u32 streamSize) {
        for (const Case& c : table) {
            u32 position = c.start;
            EXPECT_EQ(calcSeek(c.origin, c.offset, streamSize, position), c.ok) << c.origin << " " << c.offset;
            EXPECT_EQ(position, c.result) << c.origin << " " << c.offset;
        }
    };
    check(cases, size);
    // Relative seeks count from the position in full, across 2 GiB.
    const u32 big = 0xF0000000u;
    // The first row adds 0x7fffffff to 0x70000001 and lands exactly on the size. Held as a signed
    // 32-bit number, positions from 0x80000000 up would turn negative. The fourth row would end at
    // -1 and is refused.
    const Case wide[] = {
        {SOCurrent, INT32_MAX, 0x70000001u, true, big},      {SOCurrent, INT32_MIN, big, true, 0x70000000u},
        {SOCurrent, 1, big, false, big},                     {SOCurrent, INT32_MIN, 0x7FFFFFFFu, false, 0x7FFFFFFFu},
        {SOCurrent, 0x10, 0x7FFFFFF0u, true, 0x80000000u},
    };
    check(wide, big);
}
