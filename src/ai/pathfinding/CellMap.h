#pragma once
// A raster over the ground plane with power-of-two pixels of 1 to 16 bits,
// cut into square cells of one block of 32-bit words each. Cells of uniform
// content may point at one shared block (a special cell), so large empty or
// full regions cost a pointer per cell. Saved as a raw map file, and
// exported to or imported from an 8-bit greyscale image.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ai/core/Brush.h"
#include "ai/core/MapPos.h"
#include "base/SmartPtr.h"

namespace kelv::sarn {
class IMemoryPool;
}

namespace kelv::sarn::io {
class IStream;
}

namespace kelv::vh::ai {

class CellMap {
public:
    // A raw map file checked against a map and held apart from it until it
    // is committed.
    struct RawImage {
        std::vector<std::uint32_t> specialWords;
        // Per cell: the special id, or -1 with its block at ownAt.
        std::vector<std::int32_t> ids;
        std::vector<std::uint32_t> ownWords;
    };

    CellMap(std::string name, int pixelLog2, int bitsLog2, int cellLog2, int sizeXLog2, int sizeZLog2);
    virtual ~CellMap();
    CellMap(const CellMap&) = delete;
    CellMap& operator=(const CellMap&) = delete;

    // Positions are not checked: 0 <= x < 2^sizeXLog2, 0 <= z < 2^sizeZLog2.
    // A write into a shared cell gives that cell its own block first.
    virtual void setPixel(const MapPos& p, unsigned v);
    // Raises the pixel to v when it is lower.
    virtual void orPixel(const MapPos& p, unsigned v);
    virtual unsigned getPixel(const MapPos& p) const;

    // Appends a block of v in every word; ids in files follow this order.
    void addSpecialCell(unsigned v);
    // The first special cell whose words are v, or null.
    const std::uint32_t* getSpecialCell(unsigned v) const;
    // The id of the special cell that is this very block, or -1.
    int getSpecialCellId(const std::uint32_t* block) const;
    // The first special cell equal to the block, or the block itself.
    const std::uint32_t* getSpecialCell(const std::uint32_t* block) const;

    // Both walk cells from the cell of from to the cell of to, wrapping
    // round the edge when to lies before from (equal cells: the whole map).
    void unPack(const MapPos& from, const MapPos& to);
    void pack(const MapPos& from, const MapPos& to);

    // dir + name + ".raw".
    bool saveRawFile(const std::string& dir);
    bool loadRawFile(const std::string& dir);
    bool saveRawFile(sarn::io::IStream* stream);
    bool loadRawFile(sarn::io::IStream* stream);
    // dir + name + "8Bit.raw".
    bool save8BitRawFile(const std::string& dir) const;
    bool load8BitRawFile(const std::string& dir);

    // The five layout values and the special-cell count.
    static constexpr std::uint64_t c_rawHeadBytes = 24;

    // The raw file's bytes of the packed map.
    std::string rawFileBytes();
    // From a raw file's head: the least and most bytes the whole file may
    // have for this map, or false with why.
    bool rawFileLength(const std::string& head, std::uint64_t& least, std::uint64_t& most, std::string& why) const;
    // Checks a raw file against this map's layout without touching it; the
    // reason goes to why when it is refused.
    bool parseRawFile(const std::string& bytes, RawImage& out, std::string* why) const;
    // Reads and checks the raw file of that path; false after one Warning
    // naming it.
    bool readRawFile(const std::string& path, RawImage& out) const;
    // Replaces the content by a checked image.
    void commitRawImage(const RawImage& image);
    std::string imageFileBytes() const;
    bool parseImageFile(const std::string& bytes, std::string* why) const;
    // Reads an image of exactly this map's size; false after one Warning naming it.
    bool readImageFile(const std::string& path, std::string& bytes) const;
    // Unpacks the whole map and sets every pixel from a checked image.
    void commitImage(const std::string& bytes);

    // Stamps the brush centred on (x, z); a bit covers one map unit, and
    // targets off the class-wide grid are skipped.
    void setBlob(int x, int z, unsigned v, const Brush& brush);
    void orBlob(int x, int z, unsigned v, const Brush& brush);

    const std::string& getName() const { return mName; }
    std::string rawFileName() const { return mName + ".raw"; }
    std::string imageFileName() const { return mName + "8Bit.raw"; }
    int getCellsX() const { return mCellsX; }
    int getCellsZ() const { return mCellsZ; }
    int getWordsPerCell() const { return mWordsPerCell; }
    int getBitsPerPixel() const { return mBitsPerPixel; }
    int getPixelSizeInBits() const { return mPixelSizeInBits; }
    std::size_t getSpecialCellCount() const { return mSpecialCells.size(); }
    bool isCellShared(int cx, int cz) const { return m_shared[cellIndex(cx, cz)] != 0; }
    // Image width and height in pixels.
    int getImageWidth() const { return 1 << (mSizeXInBits - mPixelSizeInBits); }
    int getImageHeight() const { return 1 << (mSizeZInBits - mPixelSizeInBits); }

private:
    std::size_t cellIndex(int cx, int cz) const { return static_cast<std::size_t>(cz) * std::size_t(mCellsX) + std::size_t(cx); }
    std::uint32_t* newBlock();
    void freeBlock(std::uint32_t* block);
    void releaseAll();
    void makeOwn(std::size_t cell);
    template <class Visit>
    void walkArea(const MapPos& from, const MapPos& to, Visit visit);
    // Word and bit offset of p inside its cell's block.
    void locate(const MapPos& p, std::size_t& cell, unsigned& word, unsigned& shift) const;
    void rebuildWordIndex();
    template <class Stamp>
    void stampBlob(int x, int z, const Brush& brush, Stamp stamp);

    int mWordsPerCell;
    int mWordsPerCellInBits;
    int mCellSize;
    int mCellSizeInBits;
    int mCellsX;
    int mCellsXInBits;
    int mCellsZ;
    int mCellsZInBits;
    int mBitsPerPixelInBits;
    int mBitsPerPixel;
    int mPixelSizeInBits;
    int mRowBitsInBits;
    int mSizeXInBits;
    int mSizeZInBits;
    std::vector<std::uint32_t*> mCells;
    // Whether the cell's pointer is one of the special cells.
    std::vector<std::uint8_t> m_shared;
    std::vector<std::uint32_t*> mSpecialCells;
    // The first special id of each word value (special cells are uniform).
    std::unordered_map<std::uint32_t, int> m_firstSpecialOfWord;
    std::string mName;
    sarn::SmartPtr<sarn::IMemoryPool> mPool;
};

} // namespace kelv::vh::ai
