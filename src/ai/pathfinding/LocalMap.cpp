/*
 * Sets up the level stack of a map and moves it between memory and one file per level, in a raw
 * and an 8-bit format. A level's number is its index in mLevels, and loads and saves walk the kept
 * levels from the lowest up. Loading takes two passes, first reading into local images and then
 * committing them, while saving writes straight from the levels.
 */
#include "ai/pathfinding/LocalMap.h"

#include <sstream>

#include "ai/pathfinding/LocalMapBuffers.h"

namespace kelv::vh::ai {

namespace {

// Levels beyond this have pixels wider than any grid.
constexpr unsigned c_highestLevel = 24;

} // namespace

LocalMap::LocalMap(const std::string& name, sarn::collision::ITerrain* terrain, bool waterMap, float waterDepth,
                   float maxSlopeDegrees, unsigned minLevel, unsigned maxLevel, int mapSizeXInBits,
                   int mapSizeZInBits)
    : mWaterDepth(waterDepth), mMaxSlope(maxSlopeDegrees * 0.017453292f), mName(name),
      mMapSizeXInBits(mapSizeXInBits), mMapSizeZInBits(mapSizeZInBits), mWaterMap(waterMap), mMinLevel(minLevel),
      mMaxLevel(maxLevel > c_highestLevel ? c_highestLevel : maxLevel), mTerrain(terrain)
{
    // Slots below mMinLevel stay null outside a build. With levels 2 to 5 there are six slots, the
    // first two null.
    mLevels.resize(std::size_t(mMaxLevel) + 1);
    for (unsigned j = mMinLevel; j <= mMaxLevel; ++j)
        mLevels[j] = std::make_unique<CellMap>(levelName(j), static_cast<int>(j), 0, static_cast<int>(j) + 6,
                                               mMapSizeXInBits, mMapSizeZInBits);
}

LocalMap::~LocalMap() = default;

std::string LocalMap::levelName(unsigned level) const
{
    std::ostringstream name;
    name << mName << "Level" << level << "Map";
    return name.str();
}

bool LocalMap::loadRawFile(const std::string& dir)
{
    // With no kept level the unsigned difference below would wrap.
    if (mMinLevel > mMaxLevel)
        return true;
    std::vector<CellMap::RawImage> images(std::size_t(mMaxLevel - mMinLevel) + 1);
    for (unsigned j = mMinLevel; j <= mMaxLevel; ++j) {
        const CellMap& level = *mLevels[j];
        if (!level.readRawFile(dir + level.rawFileName(), images[j - mMinLevel]))
            return false;
    }
    // No level has been replaced before this loop, so the early return above leaves the old map
    // whole.
    for (unsigned j = mMinLevel; j <= mMaxLevel; ++j)
        mLevels[j]->commitRawImage(images[j - mMinLevel]);
    return true;
}

// Stops at the first failure; the files of lower levels are then already written.
bool LocalMap::saveRawFile(const std::string& dir)
{
    for (unsigned j = mMinLevel; j <= mMaxLevel; ++j)
        if (!mLevels[j]->saveRawFile(dir))
            return false;
    return true;
}

bool LocalMap::load8BitRawFile(const std::string& dir)
{
    if (mMinLevel > mMaxLevel)
        return true;
    // Levels 2 to 5 need four images, and level 4 goes to index 2.
    std::vector<std::string> images(std::size_t(mMaxLevel - mMinLevel) + 1);
    for (unsigned j = mMinLevel; j <= mMaxLevel; ++j) {
        const CellMap& level = *mLevels[j];
        if (!level.readImageFile(dir + level.imageFileName(), images[j - mMinLevel]))
            return false;
    }
    for (unsigned j = mMinLevel; j <= mMaxLevel; ++j)
        mLevels[j]->commitImage(images[j - mMinLevel]);
    return true;
}

bool LocalMap::save8BitRawFile(const std::string& dir)
{
    for (unsigned j = mMinLevel; j <= mMaxLevel; ++j)
        if (!mLevels[j]->save8BitRawFile(dir))
            return false;
    return true;
}

} // namespace kelv::vh::ai
