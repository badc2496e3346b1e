#pragma once
// The passability map of one search map: a stack of 1-bit cell maps, one
// per level, level j with pixels of 2^j map units holding 0 (passable) or 1
// (blocked). After a build a pixel of level j is 1 exactly when one of the
// four level j - 1 pixels it covers is, so a coarse level never shows a way
// that a finer one lacks. Levels below the minimum exist only while a build
// runs.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ai/core/Brush.h"
#include "ai/core/MapPos.h"
#include "ai/pathfinding/CellMap.h"
#include "base/math/Vector.h"

namespace kelv::sarn::collision {
class ITerrain;
}

namespace kelv::sarn::world {
class IObject;
class IObjectManager;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class IMapBuildObjects;

// What a build reads besides the terrain. Null entries take the defaults:
// the world's object manager, no AI facts.
struct MapBuildContext {
    sarn::world::IObjectManager* objects = nullptr;
    IMapBuildObjects* ai = nullptr;
    // The damaging ground material: c_damageOfGameServer asks the game
    // server (none without one), c_noDamage has none.
    static constexpr int c_damageOfGameServer = -2;
    static constexpr int c_noDamage = -1;
    int damageMaterial = c_damageOfGameServer;
};

class LocalMap {
public:
    class MapBuffer;
    class ConvexObjectRepBuffer;
    class SamplingObjectBuffer;

    // The building steps: the bits of the flags word of a build.
    enum UpdateFlag : unsigned {
        UFLandscape = 1,
        UFFlooding = 2,
        UFObjects = 4,
        UFTriRemoval = 8,
        UFObjectLocal = 16,
    };

    LocalMap(const std::string& name, sarn::collision::ITerrain* terrain, bool waterMap, float waterDepth,
             float maxSlopeDegrees, unsigned minLevel, unsigned maxLevel, int mapSizeXInBits, int mapSizeZInBits);
    ~LocalMap();
    LocalMap(const LocalMap&) = delete;
    LocalMap& operator=(const LocalMap&) = delete;

    // Every kept level, lowest first. A load reads and checks every level's
    // file before it replaces any: all levels change or none.
    bool loadRawFile(const std::string& dir);
    bool saveRawFile(const std::string& dir);
    bool load8BitRawFile(const std::string& dir);
    bool save8BitRawFile(const std::string& dir);

    // Null for a level the map does not hold.
    CellMap* getLevelMap(int level) const
    {
        return level >= 0 && static_cast<std::size_t>(level) < mLevels.size() ? mLevels[std::size_t(level)].get()
                                                                                : nullptr;
    }
    CellMap* getMinLevelMap() const { return getLevelMap(static_cast<int>(mMinLevel)); }
    static int getLevelPixelSize(int level) { return 1 << level; }
    // The map's brush for a radius r: a disc of side 2 trunc(|r|) + 1 (1 when
    // |r| < 1); |r| is taken as at most 64.
    static Brush makeDiscBrush(float radius);
    int getMinLevelPixelSize() const { return 1 << mMinLevel; }
    // name + "Level" + j + "Map".
    std::string levelName(unsigned level) const;

    // Rebuilds every kept level over the whole map from the terrain and the
    // level's objects; from, to and mapIndex are not consulted.
    void update(const MapPos& from, const MapPos& to, const Brush& brush, const std::list<sarn::Vec2>& seeds,
                const float* slices, int sliceCount, int mapIndex, unsigned flags, bool structureDetail);
    // The same with a one-unit brush, no seeds, cut heights 0.4 and 1.5 and every step.
    void update(const MapPos& from, const MapPos& to);
    // Draws the segment, projected on x and z, into the wall buffer of a build.
    void renderLine(const sarn::Vec3& a, const sarn::Vec3& b, const Brush* brush, bool set);
    // Blocks every level-0 pixel that no seed reaches.
    void floodLevelZeroMap(const std::list<sarn::Vec2>& seeds);
    // Cuts one object at the cut heights (or by its AI mesh) and draws the cut into the wall buffer.
    void objectClipAndRender(sarn::world::IObject* object, sarn::world::IObject* parent, const float* slices,
                             int sliceCount, const Brush* brush, bool flag, int mapIndex);
    // Clears level 0 under every triangle of the object's collision mesh.
    void objectLandscapeRemoval(sarn::world::IObject* object);

    // Kept for every later build; what it points at is not owned.
    void setBuildContext(const MapBuildContext& context) { m_context = context; }

    bool isUpdating() const { return mUpdating; }
    unsigned getUpdateFlags() const { return mUpdateFlags; }
    const std::string& getName() const { return mName; }
    bool isWaterMap() const { return mWaterMap; }
    unsigned getMinLevel() const { return mMinLevel; }
    unsigned getMaxLevel() const { return mMaxLevel; }
    int getMapSizeXInBits() const { return mMapSizeXInBits; }
    int getMapSizeZInBits() const { return mMapSizeZInBits; }
    sarn::collision::ITerrain* getTerrain() const { return mTerrain; }
    // A map can outlive the terrain it was made on.
    void setTerrain(sarn::collision::ITerrain* terrain) { mTerrain = terrain; }

    // Read and written directly by the AI's map commands.
    float mWaterCutOffDepth = 1e9f;
    float mWaterDepth = 0.0f;
    // Radians.
    float mMaxSlope = 0.0f;

private:
    bool terrainSampleBlocked(float x, float z, int damageMaterial) const;
    void terrainStep(const Brush& brush, int damageMaterial);
    void objectPass(const Brush& brush, const float* slices, int sliceCount, int mapIndex, bool structureDetail);
    void buildPyramid();
    int currentDamageMaterial() const;

    bool mUpdating = false;
    unsigned mUpdateFlags = 7;
    std::string mName;
    int mMapSizeXInBits;
    int mMapSizeZInBits;
    bool mWaterMap;
    unsigned mMinLevel;
    unsigned mMaxLevel;
    sarn::collision::ITerrain* mTerrain;
    std::unique_ptr<MapBuffer> mMapBuffer;
    std::unique_ptr<ConvexObjectRepBuffer> mConvexObjectRepBuffer;
    std::unique_ptr<SamplingObjectBuffer> mSamplingObjectBuffer;
    std::vector<std::unique_ptr<CellMap>> mLevels;
    MapBuildContext m_context;
};

} // namespace kelv::vh::ai
