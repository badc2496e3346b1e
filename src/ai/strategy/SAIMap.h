#pragma once
// One side's strategic status map: a grid of squares over a rectangle of the
// ground (x, z) that rebuilds itself in time slices from what the side
// knows. A cycle of 25 steps gives every square a temperature tree, a status
// (Owned, Hostile, Neutral) and six smoothed scalar maps, and fills the
// friendly and enemy condition state vectors. Everything a cycle writes is
// double-buffered: readers see the last completed cycle.
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/strategy/ISAI.h"
#include "ai/strategy/ScalarMap.h"
#include "ai/strategy/TemperatureTree.h"
#include "base/math/Vector.h"

namespace kelv::sarn::io {
class IClock;
}

namespace kelv::vh::ai {

class Information;

// What the map asks of its commander.
class ISAIMapOwner {
public:
    virtual bool isFriend(int side) const = 0;
    virtual bool isEnemy(int side) const = 0;
    // The work buffer's condition state vectors (48 each), before the flip.
    virtual void updateStates(float* friendly, float* enemy) = 0;

protected:
    ~ISAIMapOwner() = default;
};

class SAIMapSquare {
public:
    TemperatureTree& getTemperatureTree() { return m_tree; }
    const TemperatureTree& getTemperatureTree() const { return m_tree; }

private:
    TemperatureTree m_tree;
};

struct SAIMapUpdateState {
    int step = 0;
    int progress = 0;
    std::vector<unsigned> handles;
    // Units seen per square in this cycle, from step 5 (friends) and 6 (enemies) to 24.
    std::unique_ptr<std::uint8_t[]> friendlyUnits;
    std::unique_ptr<std::uint8_t[]> enemyUnits;
};

class SAIMap final : public ISAIMap, public StatusMapEnums {
public:
    static constexpr int c_states = 48;
    static constexpr int c_lastStep = 24;

    // Null modifiers take the defaults; the clock times the slices (the system's when null).
    SAIMap(int side, int mapDimensionX, int mapDimensionY, sarn::Vec2 lowerCorner, sarn::Vec2 upperCorner,
           TemperatureTreeModifiers* modifiers, const sarn::io::IClock* clock = nullptr);
    ~SAIMap() override;
    SAIMap(const SAIMap&) = delete;
    SAIMap& operator=(const SAIMap&) = delete;

    // Runs the cycle for at most the budget (seconds), at least one unit of
    // work; true only when this call completed a cycle.
    bool update(ISAIMapOwner* commander, float budget);

    int getSide() const { return m_side; }
    int getMapDimensionX() const { return m_dimX; }
    int getMapDimensionY() const { return m_dimY; }
    TemperatureTreeModifiers* getTemperatureTreeModifiers() const { return m_modifiers; }
    // Contributions added after the call use them; null keeps the defaults.
    void setTemperatureTreeModifiers(TemperatureTreeModifiers* modifiers);
    float getSquareArea() const { return m_squareXSize * m_squareYSize; }
    float getSquareBoundingCircleRadius() const { return m_squareBoundingCircleRadius; }
    float getSquareXSize() const { return m_squareXSize; }
    float getSquareYSize() const { return m_squareYSize; }
    // The centre of the square.
    sarn::Vec2 getCoordFromSquareId(int id) const;
    // Column and row are written whatever the answer; true inside the grid.
    bool getSquareId(int& column, int& row, const sarn::Vec3& position) const;
    static void clearStates(float* friendly, float* enemy);
    void setFastThreshold(float threshold) override { m_fastThreshold = threshold; }
    float getFastThreshold() const override { return m_fastThreshold; }
    // The grid is fixed when the map is made.
    void setMapDimensionX(int) {}
    void setMapDimensionY(int) {}
    // Adds one record to the squares, maps and state vectors of the buffer.
    void updateInformation(Information* information, const ISAIMapOwner* commander, int buffer);

    // The last completed cycle.
    int getCurrentBuffer() const { return m_current; }
    const float* getFriendlyStates() const { return m_friendlyStates[m_current].get(); }
    const float* getEnemyStates() const { return m_enemyStates[m_current].get(); }
    const ScalarMap& getTemperatureMap() const { return m_temperatureMap[m_current]; }
    const ScalarMap& getStaticTemperatureMap() const { return m_staticTemperatureMap[m_current]; }
    const ScalarMap& getBalanceMap() const { return m_balanceMap[m_current]; }
    const ScalarMap& getFriendlyStrengthMap() const { return m_friendlyStrengthMap[m_current]; }
    const ScalarMap& getEnemyStrengthMap() const { return m_enemyStrengthMap[m_current]; }
    const ScalarMap& getSecurityMap() const { return m_securityMap[m_current]; }
    const StatusMap& getStatusMap() const { return m_statusMap[m_current]; }
    const SAIMapSquare& getSquare(int id) const { return m_squares[m_current][static_cast<std::size_t>(id)]; }
    const SAIMapUpdateState& getUpdateState() const { return m_state; }
    // The buffer a cycle is building, for tests of its steps.
    int getWorkBuffer() const { return 1 - m_current; }
    ScalarMap& balanceOf(int buffer) { return m_balanceMap[buffer]; }
    ScalarMap& friendlyStrengthOf(int buffer) { return m_friendlyStrengthMap[buffer]; }
    ScalarMap& enemyStrengthOf(int buffer) { return m_enemyStrengthMap[buffer]; }
    float* friendlyStatesOf(int buffer) { return m_friendlyStates[buffer].get(); }
    float* enemyStatesOf(int buffer) { return m_enemyStates[buffer].get(); }
    SAIMapSquare& squareOf(int buffer, int id) { return m_squares[buffer][static_cast<std::size_t>(id)]; }
    StatusMap& statusOf(int buffer) { return m_statusMap[buffer]; }
    SAIMapUpdateState& updateState() { return m_state; }

private:
    class Slice;
    bool runStep(Slice& slice, ISAIMapOwner* commander, int b);
    bool rows(Slice& slice, int b, void (SAIMap::*row)(int b, int r));
    bool smoothInto(Slice& slice, ScalarMap& source, ScalarMap& destination);
    void clearRow(int b, int r);
    void clearStrengthRow(int b, int r);
    void temperatureRow(int b, int r);
    void statusRow(int b, int r);
    void securityRow(int b, int r);
    void collect(int side, bool purge);
    void countUnit(std::uint8_t* counts, int id);
    std::size_t cells() const;

    int m_side;
    int m_dimX;
    int m_dimY;
    sarn::Vec2 m_lower;
    sarn::Vec2 m_upper;
    float m_squareXSize;
    float m_squareYSize;
    float m_squareBoundingCircleRadius;
    std::unique_ptr<float[]> m_friendlyStates[2];
    std::unique_ptr<float[]> m_enemyStates[2];
    float m_fastThreshold = 1.0e30f; // no unit is fast until the scripts say how fast
    int m_current = 0;
    ScalarMap m_balanceMap[2];
    ScalarMap m_temperatureMap[2];
    ScalarMap m_staticTemperatureMap[2];
    ScalarMap m_friendlyStrengthMap[2];
    ScalarMap m_enemyStrengthMap[2];
    ScalarMap m_scratchMap;
    StatusMap m_statusMap[2];
    std::vector<SAIMapSquare> m_squares[2];
    ScalarMap m_securityMap[2];
    SAIMapUpdateState m_state;
    TemperatureTreeModifiers* m_modifiers;
    const sarn::io::IClock* m_clock;
};

} // namespace kelv::vh::ai
