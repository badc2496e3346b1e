#pragma once
// Matches the summed strength vectors of the units assigned to an area
// against a vector to meet (the enemy strength seen there), per component,
// and keeps a trial assignment beside the actual one that the caller can
// compare, then keep or drop. A self-contained tool: the distribution of
// bots works on strategic strength tallies.
#include <cstdint>
#include <memory>

namespace kelv::vh::ai {

class AIStrategicObject;
class EnemyStatistics;

// One area reached from another by route distance, for the vehicle groups in the mask.
struct AreaDistanceInfo {
    AreaDistanceInfo() = default;
    AreaDistanceInfo(int mask, AIStrategicObject* to, float d) : groupMask(mask), area(to), distance(d) {}
    AreaDistanceInfo(const AreaDistanceInfo&) = default;
    AreaDistanceInfo& operator=(const AreaDistanceInfo&) = default;

    int groupMask = 0;
    AIStrategicObject* area = nullptr; // not owned
    float distance = 0.0f;
};

class AreaAssignment {
public:
    AreaAssignment() = default;
    explicit AreaAssignment(int n) { setSize(n); }
    AreaAssignment(const AreaAssignment& other);
    AreaAssignment& operator=(const AreaAssignment&) = delete;
    ~AreaAssignment() = default;

    // The first call on an empty object fixes the size; every call clears the arrays.
    void setSize(int n);
    int getSize() const { return m_size; }

    // Counts are truncated toward zero; the own strength and counts start again.
    float* setVecToMatch(const float* strengths, const float* counts);
    float* setVecToMatch(const EnemyStatistics* statistics);
    float* addStrength(const float* v, int type);
    float* addTestStrength(const float* v, int type);

    void calculateEffectiveStrengths();
    void calculateQuotient() { quotient(m_quotient.get(), m_effectiveMatch.get()); }
    void calculateDifference();
    float calculateSqrDistQuotient() { return m_quotientDistance = sqrDist(m_quotient.get()); }
    float calculateSqrDistDifference() { return m_differenceDistance = sqrDist(m_difference.get()); }
    void calculate();
    void calculateTestQuotient() { quotient(m_testQuotient.get(), m_testEffectiveMatch.get()); }
    // Against the actual effective strength.
    void calculateTestDifference();
    float calculateSqrDistTestQuotient() { return m_testQuotientDistance = sqrDist(m_testQuotient.get()); }
    float calculateSqrDistTestDifference() { return m_testDifferenceDistance = sqrDist(m_testDifference.get()); }

    // The trial starts as a copy of the actual state; its effective match
    // stays what was copied.
    void resetTestCase() { copyTrial(true); }
    // The trial becomes the actual state; the distances stay.
    void makeTestActual() { copyTrial(false); }

    const float* getDifference() const { return m_difference.get(); }
    const float* getQuotient() const { return m_quotient.get(); }
    const float* getTestDifference() const { return m_testDifference.get(); }
    const float* getTestQuotient() const { return m_testQuotient.get(); }
    float getSqrDistDifference() const { return m_differenceDistance; }
    float getSqrDistQuotient() const { return m_quotientDistance; }
    float getSqrDistTestDifference() const { return m_testDifferenceDistance; }
    float getSqrDistTestQuotient() const { return m_testQuotientDistance; }
    float getSummedQuotient() const { return sum(m_quotient.get()); }
    float getSummedTestQuotient() const { return sum(m_testQuotient.get()); }
    float summedTestStrength() const { return sum(m_testStrength.get()); }
    int getNumberOfAssignedUnits() const;
    bool hasNegativeStrength() const;

    float sum(const float* v) const;
    // Only the positive components count.
    float sqrDist(const float* v) const;
    // out[i] = a[i] / effective strength[i], 0 where either is 0.
    void quotient(float* out, const float* a) const;
    void add(float f, float* out, const float* a) const;
    void add(float f, float* out, const float* a, const float* b) const;

private:
    using Floats = std::unique_ptr<float[]>;
    using Counts = std::unique_ptr<std::int32_t[]>;

    bool inRange(int i) const { return i >= 0 && i < m_size; }
    // Strength, effective match, quotient, difference and counts, from the actual state to the trial or back.
    void copyTrial(bool toTrial);
    // Every array, and every array beside the same one of another object.
    template <class F>
    void eachArray(F f);
    template <class F>
    void eachArrayWith(const AreaAssignment& other, F f);

    Floats m_effectiveStrength;
    Floats m_effectiveMatch;
    Floats m_ownStrength;
    Floats m_vecToMatch;
    Floats m_testStrength;
    Floats m_testEffectiveMatch;
    Floats m_testQuotient;
    Floats m_testDifference;
    Counts m_testCounts;
    Counts m_ownCounts;
    Counts m_matchCounts;
    Floats m_difference;
    Floats m_quotient;
    float m_differenceDistance = -1.0f;
    float m_testDifferenceDistance = -1.0f;
    float m_quotientDistance = -1.0f;
    float m_testQuotientDistance = -1.0f;
    std::int32_t m_size = 0;
};

} // namespace kelv::vh::ai
