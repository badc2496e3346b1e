#pragma once
// The search context of one vehicle type: its local and strategic maps, the
// range of map levels it uses and the extra step cost of each level. Handed
// to every local and strategic search, and the root of its search tasks.
#include <cstdint>
#include <vector>

#include "ai/pathfinding/SearchTasks.h"
#include "ai/pathfinding/Task.h"

namespace kelv::vh::ai {

class CellMap;
class LocalMap;
class StrategicMap;
// Only named here: a context keeps the pointer it is given.
class Player;

class Vehicle : public Task {
public:
    // Levels from minLevel to the map's highest; level L costs highest - L
    // extra, so the finer the dearer.
    Vehicle(LocalMap* map, int id, int minLevel, Player* player);
    ~Vehicle() override;

    // Entry i for every i below both lengths.
    void setLocalLevelCost(const std::vector<unsigned>& costs);
    CellMap* getMinLevelMap() const;
    // Nothing sets them: all 0.
    virtual bool getParameters(float& a, float& b, float& c);

    LocalMap* getLocalMap() const { return mLocalMap; }
    StrategicMap* getStrategicMap() const { return mStrategicMap; }
    void setStrategicMap(StrategicMap* map) { mStrategicMap = map; }
    const std::vector<std::uint32_t>& getLevelCosts() const { return mLevelCost; }
    std::uint32_t getLevelCost(int level) const
    {
        return level >= 0 && static_cast<std::size_t>(level) < mLevelCost.size() ? mLevelCost[std::size_t(level)] : 0;
    }
    int getId() const { return mId; }
    int getMinLevel() const { return mMinLevel; }
    int getMaxLevel() const { return mMaxLevel; }
    Player* getPlayer() const { return mPlayer; }
    TaskStrategicSearch& getStrategicSearchTask() { return mStrategicSearchTask; }
    TaskPlayerMapSearch& getPlayerMapSearchTask() { return mPlayerMapSearchTask; }

private:
    Player* mPlayer;
    LocalMap* mLocalMap;
    StrategicMap* mStrategicMap = nullptr;
    std::vector<std::uint32_t> mLevelCost;
    TaskStrategicSearch mStrategicSearchTask;
    TaskPlayerMapSearch mPlayerMapSearchTask;
    int mId;
    int mMinLevel;
    int mMaxLevel;
};

} // namespace kelv::vh::ai
