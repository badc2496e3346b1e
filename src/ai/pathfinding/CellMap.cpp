/*
 * Stores a grid of small pixel values in cells, each pointing either to a block of its own or to a
 * shared uniform one. m_shared tells the two apart, and so decides who frees a block and whether a
 * write must copy it first. Writes go through locate and makeOwn, and pack later folds uniform
 * cells back onto shared blocks. Raw files are parsed into a separate image and checked before
 * commitRawImage replaces the content, so a refused file leaves the map as it was.
 */
#include "ai/pathfinding/CellMap.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "ai/pathfinding/PathMapFiles.h"
#include "ai/pathfinding/PathfindingDiagnostics.h"
#include "base/MemoryPool.h"
#include "io/IStream.h"

namespace kelv::vh::ai {

namespace {

using ReadFn = std::function<bool(void*, std::uint64_t)>;

bool readU32(const ReadFn& read, std::uint32_t& v)
{
    unsigned char b[4];
    if (!read(b, 4))
        return false;
    v = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    return true;
}

bool refuse(std::string* why, const char* text)
{
    if (why != nullptr)
        *why = text;
    return false;
}

} // namespace

// Sizes arrive as base-2 logarithms, so positions can be split by shifts and masks. The clamps run
// in this order because the later lower bounds use values clamped before them.
CellMap::CellMap(std::string name, int pixelLog2, int bitsLog2, int cellLog2, int sizeXLog2, int sizeZLog2)
    : mName(std::move(name))
{
    // Depths of 1 to 16 bits, pixels no larger than cells, a map of at least one cell.
    bitsLog2 = std::clamp(bitsLog2, 0, 4);
    pixelLog2 = std::clamp(pixelLog2, 0, 30);
    cellLog2 = std::clamp(cellLog2, pixelLog2, 30);
    sizeXLog2 = std::clamp(sizeXLog2, cellLog2, 30);
    sizeZLog2 = std::clamp(sizeZLog2, cellLog2, 30);
    mSizeXInBits = sizeXLog2;
    mSizeZInBits = sizeZLog2;
    // Bits per pixel times pixels per cell, divided by the 32 bits of a word, all in logarithms.
    // One-bit pixels of size 1 in cells of 64 give 0 + 2 * 6 - 5 = 7, so 128 words. The floor of 1
    // gives tiny cells two words.
    mWordsPerCellInBits = std::max(1, bitsLog2 + 2 * (cellLog2 - pixelLog2) - 5);
    mWordsPerCell = 1 << mWordsPerCellInBits;
    mCellSize = 1 << cellLog2;
    mCellSizeInBits = cellLog2;
    mCellsXInBits = sizeXLog2 - cellLog2;
    mCellsX = 1 << mCellsXInBits;
    mCellsZInBits = sizeZLog2 - cellLog2;
    mCellsZ = 1 << mCellsZInBits;
    mBitsPerPixelInBits = bitsLog2;
    mBitsPerPixel = 1 << bitsLog2;
    mPixelSizeInBits = pixelLog2;
    mRowBitsInBits = cellLog2 - pixelLog2 + bitsLog2;
    // The pool must exist before the first addSpecialCell, since newBlock and freeBlock choose
    // their allocator by mPool and have to agree.
    mPool = sarn::SmartPtr<sarn::IMemoryPool>::adopt(sarn::createMemoryPool(mWordsPerCell * 4, 4096, false, 0));
    addSpecialCell(0);
    addSpecialCell(0xFFFFFFFFu);
    const std::size_t cells = std::size_t(mCellsX) * std::size_t(mCellsZ);
    mCells.assign(cells, mSpecialCells[0]);
    m_shared.assign(cells, 1);
}

CellMap::~CellMap() { releaseAll(); }

std::uint32_t* CellMap::newBlock()
{
    const auto bytes = static_cast<unsigned>(mWordsPerCell) * 4u;
    void* p = mPool ? mPool->alloc(bytes) : ::operator new(bytes, std::nothrow);
    if (p == nullptr)
        allocationFailed();
    return static_cast<std::uint32_t*>(p);
}

void CellMap::freeBlock(std::uint32_t* block)
{
    if (mPool)
        mPool->free(block);
    else
        ::operator delete(block);
}

// Shared cells are skipped because their blocks belong to mSpecialCells and would be freed twice.
// mCells keeps its stale pointers, so anyone but the destructor must refill every cell afterwards,
// as commitRawImage does.
void CellMap::releaseAll()
{
    for (std::size_t i = 0; i < mCells.size(); ++i)
        if (!m_shared[i])
            freeBlock(mCells[i]);
    for (std::uint32_t* block : mSpecialCells)
        freeBlock(block);
    mSpecialCells.clear();
    m_firstSpecialOfWord.clear();
}

void CellMap::addSpecialCell(unsigned v)
{
    std::uint32_t* block = newBlock();
    std::fill_n(block, mWordsPerCell, v);
    // emplace keeps an existing entry, so a repeated word gets a new id and block while lookups
    // still return the first.
    m_firstSpecialOfWord.emplace(v, static_cast<int>(mSpecialCells.size()));
    mSpecialCells.push_back(block);
}

void CellMap::rebuildWordIndex()
{
    m_firstSpecialOfWord.clear();
    for (std::size_t i = 0; i < mSpecialCells.size(); ++i)
        m_firstSpecialOfWord.emplace(mSpecialCells[i][0], static_cast<int>(i));
}

const std::uint32_t* CellMap::getSpecialCell(unsigned v) const
{
    const auto it = m_firstSpecialOfWord.find(v);
    return it == m_firstSpecialOfWord.end() ? nullptr : mSpecialCells[static_cast<std::size_t>(it->second)];
}

int CellMap::getSpecialCellId(const std::uint32_t* block) const
{
    for (std::size_t i = 0; i < mSpecialCells.size(); ++i)
        if (mSpecialCells[i] == block)
            return static_cast<int>(i);
    return -1;
}

// Callers compare the result by address: getting the same pointer back means there is nothing to
// share.
const std::uint32_t* CellMap::getSpecialCell(const std::uint32_t* block) const
{
    // Special cells are uniform, so only a uniform block can equal one.
    const std::uint32_t w = block[0];
    for (int i = 1; i < mWordsPerCell; ++i)
        if (block[i] != w)
            return block;
    const std::uint32_t* special = getSpecialCell(w);
    return special != nullptr ? special : block;
}

// The casts to unsigned turn negative coordinates into huge ones, so one comparison per axis
// rejects both sides. Off the map, cell becomes mCells.size() while word and shift stay untouched.
// With cells of 64, pixels of size 2 and 2 bits per pixel, (70, 10) falls in cell column 1 at
// pixel (3, 5), index 5 * 32 + 3 = 163, which is word 10, shift 6.
void CellMap::locate(const MapPos& p, std::size_t& cell, unsigned& word, unsigned& shift) const
{
    const auto ux = static_cast<std::uint32_t>(p.x), uz = static_cast<std::uint32_t>(p.z);
    const std::uint32_t cx = ux >> mCellSizeInBits, cz = uz >> mCellSizeInBits;
    if (cx >= static_cast<std::uint32_t>(mCellsX) || cz >= static_cast<std::uint32_t>(mCellsZ)) {
        cell = mCells.size();
        return;
    }
    cell = std::size_t(cz) * std::size_t(mCellsX) + cx;
    const std::uint32_t cellMask = static_cast<std::uint32_t>(mCellSize) - 1u;
    const std::uint32_t px = (ux & cellMask) >> mPixelSizeInBits;
    const std::uint32_t pz = (uz & cellMask) >> mPixelSizeInBits;
    const std::uint32_t pixel = (pz << (mCellSizeInBits - mPixelSizeInBits)) + px;
    const int perWordLog2 = 5 - mBitsPerPixelInBits;
    word = pixel >> perWordLog2;
    shift = (pixel & ((1u << perWordLog2) - 1u)) << mBitsPerPixelInBits;
}

// Call this only for a shared cell: the old block is not freed, because mSpecialCells owns it, and
// a cell's own block would leak.
void CellMap::makeOwn(std::size_t cell)
{
    std::uint32_t* block = newBlock();
    std::copy_n(mCells[cell], mWordsPerCell, block);
    mCells[cell] = block;
    m_shared[cell] = 0;
}

void CellMap::setPixel(const MapPos& p, unsigned v)
{
    std::size_t cell;
    unsigned word = 0, shift = 0;
    locate(p, cell, word, shift);
    if (cell >= mCells.size())
        return;
    // Without the copy the write would show in every cell sharing the block. The copy is made even
    // when the value does not change; pack can undo it.
    if (m_shared[cell])
        makeOwn(cell);
    const std::uint32_t mask = (mBitsPerPixel == 32 ? 0xFFFFFFFFu : ((1u << mBitsPerPixel) - 1u)) << shift;
    std::uint32_t& w = mCells[cell][word];
    w = (w & ~mask) | ((static_cast<std::uint32_t>(v) << shift) & mask);
}

// Takes the maximum, not a bitwise or: 1 onto 2 leaves 2, not 3. A pixel already high enough is
// not written, so its cell can stay shared.
void CellMap::orPixel(const MapPos& p, unsigned v)
{
    if (getPixel(p) < v)
        setPixel(p, v);
}

unsigned CellMap::getPixel(const MapPos& p) const
{
    std::size_t cell;
    unsigned word = 0, shift = 0;
    locate(p, cell, word, shift);
    if (cell >= mCells.size())
        return 0;
    return (mCells[cell][word] >> shift) & ((1u << mBitsPerPixel) - 1u);
}

// The axes wrap separately and the end is inclusive. With 4 columns, going from 3 to 1 makes x1 5
// and visits 3, 0 and 1. Equal columns, say 0 and 0, visit 0, 1, 2, 3 and 0 again, so visit must
// tolerate a repeated cell.
template <class Visit>
void CellMap::walkArea(const MapPos& from, const MapPos& to, Visit visit)
{
    const int x0 = from.x >> mCellSizeInBits, z0 = from.z >> mCellSizeInBits;
    int x1 = to.x >> mCellSizeInBits, z1 = to.z >> mCellSizeInBits;
    if (x1 <= x0)
        x1 += mCellsX;
    if (z1 <= z0)
        z1 += mCellsZ;
    const auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    for (int cz = z0; cz <= z1; ++cz)
        for (int cx = x0; cx <= x1; ++cx)
            visit(cellIndex(wrap(cx, mCellsX), wrap(cz, mCellsZ)));
}

void CellMap::unPack(const MapPos& from, const MapPos& to)
{
    walkArea(from, to, [this](std::size_t cell) {
        if (m_shared[cell])
            makeOwn(cell);
    });
}

void CellMap::pack(const MapPos& from, const MapPos& to)
{
    walkArea(from, to, [this](std::size_t cell) {
        if (m_shared[cell])
            return;
        const std::uint32_t* special = getSpecialCell(mCells[cell]);
        if (special != mCells[cell]) {
            freeBlock(mCells[cell]);
            // setPixel does not write through this pointer, since m_shared makes it copy the block
            // first.
            mCells[cell] = const_cast<std::uint32_t*>(special);
            m_shared[cell] = 1;
        }
    });
}

// Packs the whole map first, so saving changes which cells are shared but not their pixels. A
// special cell takes one word, being uniform; a cell with its own block writes -1 and then its
// words. With 16 cells, 2 special cells and one own block of 128 words that is 24 + 4 * (2 + 16 +
// 128) = 608 bytes.
std::string CellMap::rawFileBytes()
{
    pack(MapPos(0, 0, 0), MapPos(0, 0, 0));
    std::string out;
    std::size_t own = 0;
    for (std::uint8_t s : m_shared)
        own += s ? 0 : 1;
    out.reserve(24 + 4 * (mSpecialCells.size() + mCells.size() + own * std::size_t(mWordsPerCell)));
    for (int v : {mCellsXInBits, mCellsZInBits, mCellSizeInBits, mPixelSizeInBits, mBitsPerPixelInBits})
        putI32(out, v);
    putU32(out, static_cast<std::uint32_t>(mSpecialCells.size()));
    for (const std::uint32_t* block : mSpecialCells)
        putU32(out, block[0]);
    std::unordered_map<const std::uint32_t*, int> ids;
    for (std::size_t i = 0; i < mSpecialCells.size(); ++i)
        ids.emplace(mSpecialCells[i], static_cast<int>(i));
    for (std::size_t i = 0; i < mCells.size(); ++i) {
        if (m_shared[i]) {
            putI32(out, ids.at(mCells[i]));
            continue;
        }
        putI32(out, -1);
        for (int w = 0; w < mWordsPerCell; ++w)
            putU32(out, mCells[i][w]);
    }
    return out;
}

bool CellMap::rawFileLength(const std::string& head, std::uint64_t& least, std::uint64_t& most,
                            std::string& why) const
{
    FieldReader in(head);
    const int expected[5] = {mCellsXInBits, mCellsZInBits, mCellSizeInBits, mPixelSizeInBits, mBitsPerPixelInBits};
    for (int e : expected) {
        std::int32_t v = 0;
        if (!in.i32(v))
            return refuse(&why, "it ends inside its header");
        if (v != e)
            return refuse(&why, "it was written for another map layout");
    }
    std::uint32_t n = 0;
    if (!in.u32(n))
        return refuse(&why, "it ends inside its header");
    const std::uint64_t cells = mCells.size();
    // The cap keeps a wrong count from sizing a huge allocation in parseRawFile. The 2 matches the
    // special cells the constructor adds.
    if (std::uint64_t(n) > cells + 2)
        return refuse(&why, "it lists more special cells than the map has cells");
    // Every cell an id, and at most every cell a block of its own.
    least = c_rawHeadBytes + 4 * (std::uint64_t(n) + cells);
    most = least + cells * std::uint64_t(mWordsPerCell) * 4;
    return true;
}

bool CellMap::parseRawFile(const std::string& bytes, RawImage& out, std::string* why) const
{
    std::uint64_t least = 0, most = 0;
    std::string reason;
    if (!rawFileLength(bytes, least, most, reason)) {
        if (why != nullptr)
            *why = reason;
        return false;
    }
    if (bytes.size() < least)
        return refuse(why, "it is shorter than its counts say");
    FieldReader in(bytes);
    unsigned char head[c_rawHeadBytes - 4];
    std::uint32_t n = 0;
    // These reads go unchecked because the size test above covers the header, the special words
    // and one id per cell.
    in.bytes(head, sizeof head);
    in.u32(n);
    const std::uint64_t cells = mCells.size();
    out.specialWords.assign(n, 0);
    for (std::uint32_t& w : out.specialWords)
        in.u32(w);
    out.ids.assign(cells, 0);
    out.ownWords.clear();
    for (std::int32_t& id : out.ids) {
        // Blocks stored between the ids push later ids back, so the size test above does not cover
        // these reads.
        if (!in.i32(id))
            return refuse(why, "it ends inside its cells");
        if (id < -1 || (id >= 0 && std::uint64_t(id) >= n))
            return refuse(why, "a cell names a special cell it does not list");
        if (id == -1) {
            if (std::uint64_t(mWordsPerCell) * 4 > in.left())
                return refuse(why, "it ends inside a cell");
            const std::size_t at = out.ownWords.size();
            out.ownWords.resize(at + std::size_t(mWordsPerCell));
            for (int w = 0; w < mWordsPerCell; ++w)
                in.u32(out.ownWords[at + std::size_t(w)]);
        }
    }
    if (in.left() != 0)
        return refuse(why, "it has bytes past its last cell");
    return true;
}

// Expects an image that parseRawFile accepted for this map; ids and sizes are not tested again.
// The file's special cells replace the present ones, so a later pack shares only words the file
// listed or that were added since.
void CellMap::commitRawImage(const RawImage& image)
{
    releaseAll();
    for (std::uint32_t w : image.specialWords)
        addSpecialCell(w);
    std::size_t own = 0;
    for (std::size_t i = 0; i < mCells.size(); ++i) {
        const std::int32_t id = image.ids[i];
        if (id >= 0) {
            mCells[i] = mSpecialCells[static_cast<std::size_t>(id)];
            m_shared[i] = 1;
            continue;
        }
        std::uint32_t* block = newBlock();
        // Own blocks lie in ownWords in cell order without gaps, so the running count finds each
        // one.
        std::copy_n(image.ownWords.data() + own * std::size_t(mWordsPerCell), mWordsPerCell, block);
        ++own;
        mCells[i] = block;
        m_shared[i] = 0;
    }
}

bool CellMap::saveRawFile(const std::string& dir) { return writePathMapFile(dir + rawFileName(), rawFileBytes()); }

bool CellMap::readRawFile(const std::string& path, RawImage& out) const
{
    std::string bytes, why;
    const PathMapLength length = [this](const std::string& head, std::uint64_t& least, std::uint64_t& most,
                                        std::string& reason) { return rawFileLength(head, least, most, reason); };
    if (!readPathMapFile(path, c_rawHeadBytes, length, bytes))
        return false;
    if (!parseRawFile(bytes, out, &why)) {
        warnRefusedFile(path, why);
        return false;
    }
    return true;
}

bool CellMap::loadRawFile(const std::string& dir)
{
    RawImage image;
    if (!readRawFile(dir + rawFileName(), image))
        return false;
    commitRawImage(image);
    return true;
}

bool CellMap::saveRawFile(sarn::io::IStream* stream)
{
    const std::string bytes = rawFileBytes();
    return stream != nullptr && stream->write(bytes.data(), static_cast<sarn::u32>(bytes.size())) == bytes.size();
}

// Walks the layout once to find its end, collecting the bytes, then leaves the layout and id
// checks to parseRawFile. A failure does not touch the map, but the stream may already have
// advanced.
bool CellMap::loadRawFile(sarn::io::IStream* stream)
{
    if (stream == nullptr)
        return false;
    // The stream may hold more after the map: read exactly what its counts say.
    std::string bytes;
    const ReadFn read = [&](void* out, std::uint64_t n) {
        if (n > stream->getAvailableBytes() || stream->read(out, static_cast<sarn::u32>(n)) != n)
            return false;
        bytes.append(static_cast<const char*>(out), static_cast<std::size_t>(n));
        return true;
    };
    unsigned char header[24];
    if (!read(header, sizeof header))
        return false;
    std::uint32_t n = 0;
    std::memcpy(&n, header + 20, 4);
    if (std::uint64_t(n) > mCells.size() + 2)
        return false;
    // Large enough for either use below and never empty. Its content is not looked at, because
    // read has already kept a copy in bytes.
    std::vector<unsigned char> scratch(std::size_t(mWordsPerCell) * 4 + std::size_t(n) * 4);
    if (!read(scratch.data(), std::uint64_t(n) * 4))
        return false;
    for (std::size_t i = 0; i < mCells.size(); ++i) {
        std::uint32_t id = 0;
        if (!readU32(read, id))
            return false;
        if (static_cast<std::int32_t>(id) == -1 && !read(scratch.data(), std::uint64_t(mWordsPerCell) * 4))
            return false;
    }
    RawImage image;
    if (!parseRawFile(bytes, image, nullptr))
        return false;
    commitRawImage(image);
    return true;
}

std::string CellMap::imageFileBytes() const
{
    const int w = getImageWidth(), h = getImageHeight();
    std::string out(std::size_t(w) * std::size_t(h), '\0');
    const unsigned maxValue = (1u << mBitsPerPixel) - 1u;
    // Spreads the values over 0 to 255: the factor is 255 for 1 bit, 85 for 2, 17 for 4 and 1 for
    // 8. At 16 bits it is 0 and not used.
    const unsigned factor = 255u / maxValue;
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            const unsigned v = getPixel(MapPos(x << mPixelSizeInBits, 0, z << mPixelSizeInBits));
            // Deeper than 8 bits the top byte is shown.
            const unsigned byte = mBitsPerPixel > 8 ? v >> (mBitsPerPixel - 8) : v * factor;
            out[std::size_t(z) * std::size_t(w) + std::size_t(x)] = static_cast<char>(byte & 0xffu);
        }
    return out;
}

bool CellMap::save8BitRawFile(const std::string& dir) const
{
    return writePathMapFile(dir + imageFileName(), imageFileBytes());
}

bool CellMap::parseImageFile(const std::string& bytes, std::string* why) const
{
    if (bytes.size() != std::size_t(getImageWidth()) * std::size_t(getImageHeight()))
        return refuse(why, "its size is not the map's width times its height");
    return true;
}

// Needs exactly width times height bytes. Every cell is left with its own block until pack is
// called.
void CellMap::commitImage(const std::string& bytes)
{
    unPack(MapPos(0, 0, 0), MapPos(0, 0, 0));
    const int w = getImageWidth(), h = getImageHeight();
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
            const auto b = static_cast<unsigned char>(bytes[std::size_t(z) * std::size_t(w) + std::size_t(x)]);
            unsigned v = b;
            // Reverses the export: a 2-bit 2 is saved as 170, and 170 >> 6 is 2 again. A 16-bit
            // 0x1234 is saved as 0x12 and comes back as 0x1200.
            if (mBitsPerPixel < 8)
                v = b >> (8 - mBitsPerPixel);
            else if (mBitsPerPixel > 8)
                v = unsigned(b) << (mBitsPerPixel - 8);
            setPixel(MapPos(x << mPixelSizeInBits, 0, z << mPixelSizeInBits), v);
        }
}

bool CellMap::readImageFile(const std::string& path, std::string& bytes) const
{
    return readPathMapFile(path, std::uint64_t(getImageWidth()) * std::uint64_t(getImageHeight()), bytes);
}

bool CellMap::load8BitRawFile(const std::string& dir)
{
    std::string bytes;
    if (!readImageFile(dir + imageFileName(), bytes))
        return false;
    commitImage(bytes);
    return true;
}

// Halving rounds down, so at x = 10 a width of 5 covers 8 to 12 and a width of 4 covers 8 to 11.
// With pixels larger than one map unit, several brush bits can land on the same pixel.
template <class Stamp>
void CellMap::stampBlob(int x, int z, const Brush& brush, Stamp stamp)
{
    const int x0 = x - static_cast<int>(brush.width / 2), z0 = z - static_cast<int>(brush.height / 2);
    for (std::uint32_t i = 0; i < brush.width; ++i)
        for (std::uint32_t j = 0; j < brush.height; ++j) {
            if (!brush.cell(j, i))
                continue;
            const int tx = x0 + static_cast<int>(i), tz = z0 + static_cast<int>(j);
            if (MapPos::isOnMap(tx, tz))
                stamp(MapPos(tx, 0, tz));
        }
}

void CellMap::setBlob(int x, int z, unsigned v, const Brush& brush)
{
    stampBlob(x, z, brush, [&](const MapPos& p) { setPixel(p, v); });
}

// Overlapping stamps of in-range values keep the highest one, in whatever order they come.
void CellMap::orBlob(int x, int z, unsigned v, const Brush& brush)
{
    stampBlob(x, z, brush, [&](const MapPos& p) { orPixel(p, v); });
}

} // namespace kelv::vh::ai
