#pragma once
// A search over the multi-level passability map of one vehicle type. It
// moves over pixels of several levels at once: coarse pixels in open
// country, finer ones near obstacles. Modes: normal, restricted (circles to
// avoid), corridor (confined to a box: whether two areas of neighbouring
// strategic cells are joined) and search box (the largest free box around a
// position).
#include <cstdint>
#include <utility>
#include <vector>

#include "ai/pathfinding/AStar.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class Vehicle;

class AStarLocalSearch : public AStarType {
public:
    enum Mode : std::int32_t { Normal = 0, Restricted = 1, Corridor = 2, SearchBox = 3 };

    // An octagon around a rounded centre.
    struct Restriction {
        std::int32_t mCentreX = 0;
        std::int32_t mCentreZ = 0;
        std::int32_t mRadius = 0;
        std::int32_t mDiagonal = 0;

        bool contains(std::int32_t x, std::int32_t z) const;
    };

    AStarLocalSearch();

    // The last argument is not used.
    void initNormal(Vehicle* v, const MapPos& start, const MapPos& goal, float tolerance, float);
    // False when the goal lies in a circle. A start inside one is moved to
    // the nearest free pixel that a straight line reaches past every circle,
    // when there is one, and the caller's start with it.
    bool initRestrictedNormal(Vehicle* v, MapPos& start, const MapPos& goal,
                              const std::vector<std::pair<sarn::Pos2, float>>& circles, float tolerance, float);
    void initStrategic(Vehicle* v, const MapPos& start, const MapPos& goal, const MapPos& boxMin,
                       const MapPos& boxMax);
    void initSearchBox(Vehicle* v, const MapPos& start, const MapPos& goal);
    // Nothing when p is where the last box was made.
    void initSearchBox(Vehicle* v, const MapPos& p);
    void getSearchBox(MapPos& min, MapPos& max) const
    {
        min = mSearchBoxMin;
        max = mSearchBoxMax;
    }

    // The largest free rectangle around p, widened by a pixel on every
    // side; false when p is blocked on every level.
    static bool getSearchBox(Vehicle* v, const MapPos& p, MapPos& min, MapPos& max);
    // The coarsest free level at p, p moved to that pixel's centre with y 0;
    // -1 with p unchanged when no level is free (or p is off the map).
    static std::int32_t getLevel(Vehicle* v, MapPos& p);
    static std::int32_t getLandLevel(Vehicle* v, MapPos& p) { return getLevel(v, p); }
    // y becomes the terrain height there in map units.
    static void setHeightOfExtPos(Vehicle* v, MapPos& p, bool);

    std::unique_ptr<AStarType> clone() const override;
    std::int32_t distanceEstimateToGoal(const MapPos& p) const override;
    std::int32_t newPositionsAndCosts(const SearchNode& current, SearchNode** nodes, float* costs) const override;
    bool isGoal(SearchNode& node) const override;
    std::int32_t getType() const override { return 1; }
    void getStartNode(SearchNode& node) override;
    void getGoalNode(SearchNode& node) override;

    Mode getMode() const { return static_cast<Mode>(mMode); }
    const std::vector<Restriction>& getRestrictions() const { return mRestrictions; }
    const MapPos& getStart() const { return mStart; }

private:
    struct Expansion;
    struct GroundSample;
    // The ground under the candidates of one search: a pixel met from several
    // neighbours is sampled once. Only the engine's own copy of a search
    // keeps samples, for as long as that search runs, over which the ground
    // does not change; a copy starts with nothing kept.
    class GroundMemo {
    public:
        GroundMemo() = default;
        GroundMemo(const GroundMemo&) {}
        GroundMemo& operator=(const GroundMemo&)
        {
            m_keeps = false;
            m_search = 0;
            m_table = nullptr;
            return *this;
        }
        void keep() { m_keeps = true; }
        // The kept samples and this search's mark in them; null when this
        // search keeps none.
        GroundSample* samples(std::uint32_t& search);

    private:
        bool m_keeps = false;
        std::uint32_t m_search = 0;
        GroundSample* m_table = nullptr;
    };
    void checkDirection(Expansion& e, int dx, int dz, bool restricted) const;
    bool tryCandidate(Expansion& e, std::int32_t x, std::int32_t z, int level, bool restricted) const;
    void tryFiner(Expansion& e, std::int32_t cornerX, std::int32_t cornerZ, int level, int dx, int dz,
                  bool restricted) const;
    bool insideRestriction(std::int32_t x, std::int32_t z) const;
    bool resolveStartPositionAgainstConstraints(const std::vector<std::pair<sarn::Pos2, float>>& circles);
    void initCommon(Vehicle* v, const MapPos& start, const MapPos& goal);
    float heightAt(std::int32_t x, std::int32_t z) const;

    Vehicle* mVehicle = nullptr;
    MapPos mStart;
    MapPos mGoal;
    MapPos mGoalExact;
    MapPos mGoalCorner;
    std::int32_t mStartLevel = -1;
    std::int32_t mGoalLevel = -1;
    std::int32_t mDiagonalTolerance = 0;
    MapPos mBoxMin;
    MapPos mBoxMax;
    MapPos mSearchBoxMin;
    MapPos mSearchBoxMax;
    MapPos mSearchBoxPos{-1, -1, -1};
    std::int32_t mMode = Normal;
    bool mUseBox = false;
    std::vector<Restriction> mRestrictions;
    mutable GroundMemo mGround;
};

} // namespace kelv::vh::ai
