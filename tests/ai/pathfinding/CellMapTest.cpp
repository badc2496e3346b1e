// Cell maps: pixel layout and depths, shared uniform cells, the raw map file
// byte for byte, the 8-bit image, brushes, and files that are refused whole.
#include "ai/pathfinding/CellMap.h"

#include <gtest/gtest.h>

#include "support/DebugRecorder.h"
#include "support/PathMapGrid.h"
#include "support/TempFileManager.h"

namespace vhtest {
namespace {

using kelv::vh::ai::Brush;
using kelv::vh::ai::CellMap;
using kelv::vh::ai::MapPos;

// Words are stored lowest byte first, so the loop begins at the highest. Without the cast to
// unsigned char, a byte above 0x7F could be sign-extended and spoil the bytes above it.
std::uint32_t wordAt(const std::string& bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return v;
}

Brush fullBrush(std::uint32_t w, std::uint32_t h)
{
    Brush b;
    b.width = w;
    b.height = h;
    b.cells.setSize(w * h);
    for (std::uint32_t i = 0; i < w * h; ++i)
        b.cells.set(i, true);
    return b;
}

TEST(CellMapTest, AFresh2048MapSavesTwoSpecialCellsAndEveryCellAsTheEmptyOne)
{
    GridSizeScope grid(11, 11);
    // Sizes are given as powers of two: 1-unit pixels of 1 bit, 64-unit cells and a map of 2048 x
    // 2048, which makes 32 x 32 cells.
    CellMap map("m", 0, 0, 6, 11, 11);
    EXPECT_EQ(map.getPixel(MapPos(1234, 0, 777)), 0u);
    const std::string bytes = map.rawFileBytes();
    ASSERT_EQ(bytes.size(), 4128u);
    // Six header words, two special cells and 1024 cell entries make 24 + 8 + 4096 = 4128 bytes.
    // The 5 is 11 - 6, the cells along an axis as a power of two, and the last word counts the
    // special cells.
    const std::uint32_t header[6] = {5, 5, 6, 0, 0, 2};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(wordAt(bytes, 4 * i), header[i]) << "header word " << i;
    EXPECT_EQ(wordAt(bytes, 24), 0u);
    EXPECT_EQ(wordAt(bytes, 28), 0xFFFFFFFFu);
    for (std::size_t c = 0; c < 1024; ++c)
        ASSERT_EQ(wordAt(bytes, 32 + 4 * c), 0u) << "cell " << c;
}

TEST(CellMapTest, SavingLoadingAndSavingAgainGivesTheSameBytes)
{
    GridSizeScope grid(8, 8);
    TempFileManager files;
    CellMap map("level", 0, 0, 6, 8, 8);
    // One cell named twice means the whole map, so every cell is an own one from here. The file
    // size below shows that saving still writes the uniform ones as shared.
    map.unPack(MapPos(0, 0, 0), MapPos(0, 0, 0));
    for (int z = 64; z < 128; ++z)
        for (int x = 0; x < 64; ++x)
            map.setPixel(MapPos(x, 0, z), 1); // a full cell: id 1
    // x = 130 falls in cell 2 of the first row. Its block of 64 * 64 bits, 128 words, directly
    // follows its entry and pushes all later entries back.
    map.setPixel(MapPos(130, 0, 5), 1);       // one pixel: an own cell
    const std::string first = map.rawFileBytes();
    ASSERT_EQ(first.size(), 24u + 8 + 16 * 4 + 128 * 4);
    EXPECT_EQ(wordAt(first, 32 + 4 * 2), 0xFFFFFFFFu) << "cell (2, 0) is own (-1)";
    EXPECT_EQ(wordAt(first, 32 + 4 * 4 + 128 * 4), 1u) << "cell (0, 1), after that block, is the full cell";
    ASSERT_TRUE(map.saveRawFile(""));

    CellMap again("level", 0, 0, 6, 8, 8);
    ASSERT_TRUE(again.loadRawFile(""));
    EXPECT_EQ(again.getPixel(MapPos(130, 0, 5)), 1u);
    EXPECT_EQ(again.getPixel(MapPos(131, 0, 5)), 0u);
    EXPECT_EQ(again.getPixel(MapPos(10, 0, 100)), 1u);
    EXPECT_EQ(again.rawFileBytes(), first);
}

TEST(CellMapTest, APartlyFilledBlockNeverEqualsTheFullCell)
{
    // 16-unit pixels in 64-unit cells: 16 bits in a block of 2 words.
    GridSizeScope grid(7, 7);
    CellMap map("m", 4, 0, 6, 7, 7);
    EXPECT_EQ(map.getWordsPerCell(), 2);
    CellMap eight("m", 3, 0, 6, 7, 7);
    EXPECT_EQ(eight.getWordsPerCell(), 2) << "8 x 8 pixels, 64 bits";
    for (int z = 0; z < 64; z += 16)
        for (int x = 0; x < 64; x += 16)
            map.setPixel(MapPos(x, 0, z), 1);
    map.pack(MapPos(0, 0, 0), MapPos(0, 0, 0));
    // All 16 pixels are set, yet they fill only 16 of the block's 64 bits, so it differs from the
    // all-ones cell and stays own after packing.
    EXPECT_FALSE(map.isCellShared(0, 0));
    EXPECT_TRUE(map.isCellShared(1, 0));
    EXPECT_EQ(map.rawFileBytes().size(), 24u + 8 + 4 * 4 + 2 * 4) << "one own cell of 2 words";
}

TEST(CellMapTest, DeepPixelsRaiseAndConvertByTheirDepth)
{
    GridSizeScope grid(6, 6);
    CellMap map("m", 0, 1, 6, 6, 6);
    map.setPixel(MapPos(3, 0, 4), 2);
    // orPixel keeps the larger value: 1 over 2 leaves 2, where a bitwise or would give 3.
    map.orPixel(MapPos(3, 0, 4), 1);
    EXPECT_EQ(map.getPixel(MapPos(3, 0, 4)), 2u);
    map.orPixel(MapPos(3, 0, 4), 3);
    EXPECT_EQ(map.getPixel(MapPos(3, 0, 4)), 3u);
    EXPECT_EQ(map.getPixel(MapPos(2, 0, 4)), 0u) << "the neighbour in the same word";

    for (unsigned v = 0; v < 4; ++v)
        map.setPixel(MapPos(static_cast<int>(v), 0, 0), v);
    // The image spreads the four values over a byte in steps of 255 / 3 = 85. Going back,
    // commitImage takes the top two bits.
    const std::string image = map.imageFileBytes();
    ASSERT_EQ(image.size(), 64u * 64u);
    EXPECT_EQ(static_cast<unsigned char>(image[0]), 0);
    EXPECT_EQ(static_cast<unsigned char>(image[1]), 85);
    EXPECT_EQ(static_cast<unsigned char>(image[2]), 170);
    EXPECT_EQ(static_cast<unsigned char>(image[3]), 255);
    std::string in(64 * 64, '\0');
    in[5] = static_cast<char>(200);
    map.commitImage(in);
    EXPECT_EQ(map.getPixel(MapPos(5, 0, 0)), 3u) << "200 >> 6";
    // This pixel was 3 before: the commit replaces the whole map, zeros included.
    EXPECT_EQ(map.getPixel(MapPos(3, 0, 4)), 0u);
}

TEST(CellMapTest, PackingWalksTheWholeMapForOneCellAndWrapsBackwards)
{
    GridSizeScope grid(8, 8);
    CellMap map("m", 0, 0, 6, 8, 8);
    map.unPack(MapPos(70, 0, 70), MapPos(80, 0, 80)); // same cell: everything
    for (int cz = 0; cz < 4; ++cz)
        for (int cx = 0; cx < 4; ++cx)
            EXPECT_FALSE(map.isCellShared(cx, cz));
    // Every pixel is still 0, so packing makes all cells shared again and the count below starts
    // from none.
    map.pack(MapPos(0, 0, 0), MapPos(0, 0, 0));
    // From cell (3, 3) to cell (0, 3) wraps along x; along z (3 to 3) it walks all rows.
    map.unPack(MapPos(200, 0, 200), MapPos(10, 0, 200));
    int own = 0;
    for (int cz = 0; cz < 4; ++cz)
        for (int cx = 0; cx < 4; ++cx)
            own += map.isCellShared(cx, cz) ? 0 : 1;
    EXPECT_EQ(own, 8) << "columns 3 and 0 of every row";
    EXPECT_FALSE(map.isCellShared(0, 1));
    EXPECT_TRUE(map.isCellShared(1, 1));
}

TEST(CellMapTest, BrushesStampOnlyOnTheGrid)
{
    GridSizeScope grid(6, 6);
    CellMap map("m", 0, 0, 6, 6, 6);
    // Around (0, 0) a 5 x 5 brush covers -2 to 2 on each axis, of which only 0 to 2 are kept.
    map.setBlob(0, 0, 1, fullBrush(5, 5));
    int set = 0;
    for (int z = 0; z < 64; ++z)
        for (int x = 0; x < 64; ++x)
            set += static_cast<int>(map.getPixel(MapPos(x, 0, z)));
    EXPECT_EQ(set, 9) << "the 3 x 3 part on non-negative coordinates";
    map.setBlob(10, 10, 1, fullBrush(4, 1));
    EXPECT_EQ(map.getPixel(MapPos(8, 0, 10)), 1u) << "a 4-wide brush starts 2 before its centre";
    EXPECT_EQ(map.getPixel(MapPos(11, 0, 10)), 1u);
    EXPECT_EQ(map.getPixel(MapPos(12, 0, 10)), 0u);
}

// Each damaged file is refused with one Warning naming it, and the map keeps its content.
TEST(CellMapTest, ADamagedRawFileIsRefusedWhole)
{
    GridSizeScope grid(7, 7);
    TempFileManager files;
    CellMap source("m", 0, 0, 6, 7, 7);
    source.setPixel(MapPos(100, 0, 100), 1); // the last of the 2 x 2 cells is own
    const std::string good = source.rawFileBytes();
    const std::size_t cells = 24 + 8; // the first cell entry; the second follows it
    struct Case {
        // Each case spoils one thing in a good file. The special cells have ids 0 and 1, so 2 is
        // past the list; the bytes FE FF FF FF read as -2; byte 23 is the top byte of the special
        // count and makes it 0x7F000002, which times 4 no longer fits in 32 bits.
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another pixel size", [&] { std::string b = good; b[12] = 1; return b; }()},
        {"cut short", good.substr(0, good.size() - 3)},
        {"a byte too many", good + std::string(1, '\0')},
        {"an id past the list", [&] { std::string b = good; b[cells + 4] = 2; return b; }()},
        {"an id below -1", [&] { std::string b = good; b[cells + 4] = static_cast<char>(0xFE); b[cells + 5] = static_cast<char>(0xFF); b[cells + 6] = static_cast<char>(0xFF); b[cells + 7] = static_cast<char>(0xFF); return b; }()},
        {"more special cells than cells", [&] { std::string b = good; b[20] = 7; return b; }()},
        {"a huge special count", [&] { std::string b = good; b[23] = 0x7F; return b; }()},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(files.folder().write("m.raw", c.bytes));
        CellMap target("m", 0, 0, 6, 7, 7);
        // A pixel the file does not set. After a refusal it must still be there and the file's own
        // pixel at (100, 100) absent, so a load may change nothing until the whole file has
        // passed.
        target.setPixel(MapPos(1, 0, 1), 1);
        // Made anew for each case, so it counts the messages of this one load.
        DebugRecorder debug;
        EXPECT_FALSE(target.loadRawFile("")) << c.what;
        EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 1u) << c.what;
        EXPECT_TRUE(debug.contains(kelv::sarn::c_DTWarning, "m.raw")) << c.what;
        EXPECT_EQ(target.getPixel(MapPos(1, 0, 1)), 1u) << c.what;
        EXPECT_EQ(target.getPixel(MapPos(100, 0, 100)), 0u) << c.what;
    }
    CellMap target("m", 0, 0, 6, 7, 7);
    EXPECT_FALSE(target.loadRawFile("missing/")) << "no file";
    // A 128 x 128 map needs 16384 bytes, one a pixel.
    ASSERT_TRUE(files.folder().write("m8bit.raw", std::string(100, '\0')));
    EXPECT_FALSE(target.load8BitRawFile("")) << "an image of the wrong size";
}

} // namespace
} // namespace vhtest
