#pragma once
// The coarse search map of one vehicle type: strategic cells of 64 x 64 map
// units, each with up to four areas (slots 0 to 3, largest first) of the
// type's lowest level map, one representative point per slot, and link bits
// that say which slots of neighbouring cells a local search joins. A 2-bit
// info map says which slot a point belongs to.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/core/MapPos.h"
#include "ai/pathfinding/CellMap.h"

namespace kelv::vh::ai {

class Vehicle;

class StrategicMap {
public:
    // 16 bytes, the same in memory and in the file.
    struct StrategicCell {
        std::uint8_t bytes[16] = {};

        std::uint32_t links() const;
        void setLinks(std::uint32_t links);
        int getPositionX(int slot) const { return bytes[4 + 2 * slot] & 63; }
        int getPositionZ(int slot) const { return bytes[5 + 2 * slot] & 63; }
        bool isUsed(int slot) const { return (bytes[12] >> (4 + slot)) & 1u; }
        // More than four areas.
        bool hasMoreAreas() const { return (bytes[4] & 0x40u) != 0; }
        // The first used of n .. n + 3, or n when none is.
        unsigned getStrategicCellInfoId(unsigned n) const;
        bool isVisited(int slot) const { return (bytes[12] >> slot) & 1u; }
        void setVisited(int slot) { bytes[12] = static_cast<std::uint8_t>(bytes[12] | (1u << slot)); }
    };
    static_assert(sizeof(StrategicCell) == 16, "the file record");

    StrategicMap(std::string name, Vehicle* vehicle, int sizeXLog2, int sizeZLog2);
    ~StrategicMap();
    StrategicMap(const StrategicMap&) = delete;
    StrategicMap& operator=(const StrategicMap&) = delete;

    // Rebuilds the areas, slots and info pixels of p's cell; clears its links.
    void createStrategicCell(const MapPos& p);
    // Whether a local search joins slot a of p's cell to slot b of the next
    // cell along +z (alongZ) or +x.
    bool searchBetweenCell(const MapPos& p, bool alongZ, int slotA, int slotB);
    // Every cell, the links and the info map; the area given is not read.
    void update(const MapPos& from, const MapPos& to);
    // The slot of the area holding p, or -1 (blocked, off the map, or in no slot).
    int getStrategicCellInfoNo(const MapPos& p) const;
    // The first used slot that a local search within the cell reaches from p.
    int getStrategicCellInfoNoSearch(const MapPos& p);
    // Appends the strategic positions reached from p's area: areas beyond
    // the radius are listed but not walked past.
    void getStrategicPositionWithInRadius(const MapPos& p, std::vector<MapPos>& out, float radius);
    // (cell origin + the slot's offsets) with the slot in y.
    MapPos getPosition(const MapPos& p, int slot) const;

    // dir + name + ".raw" and the info map's raw file; a load checks the
    // first before it reads the second, and both before it replaces either.
    bool save(const std::string& dir);
    bool load(const std::string& dir);
    // The same from the two files' bytes.
    bool loadBytes(const std::string& cells, const std::string& info, std::string* why);
    std::string fileBytes() const;
    // The records of a strategic map file, checked and with the links and
    // marks that cannot hold taken out.
    bool parseFile(const std::string& bytes, std::vector<StrategicCell>& cells, std::string* why) const;

    const std::string& getName() const { return mName; }
    std::string fileName() const { return mName + ".raw"; }
    CellMap& getInfoMap() { return *mInfoMap; }
    Vehicle* getVehicle() const { return mVehicle; }
    int getCellsX() const { return mCellsX; }
    int getCellsZ() const { return mCellsZ; }
    // Null off the map.
    const StrategicCell* cellAt(std::int32_t x, std::int32_t z) const;
    StrategicCell* cellAt(std::int32_t x, std::int32_t z);

private:
    void walkWithInRadius(const MapPos& centre, std::int32_t cellX, std::int32_t cellZ, int slot,
                          std::vector<MapPos>& out, double radiusSquared);
    int lowestLevel() const;
    bool blockedAtLowest(std::int32_t x, std::int32_t z) const;

    std::string mName;
    std::vector<StrategicCell> mCells;
    std::unique_ptr<CellMap> mInfoMap;
    Vehicle* mVehicle;
    int mCellsXInBits;
    int mCellsZInBits;
    int mCellsX;
    int mCellsZ;
};

} // namespace kelv::vh::ai
