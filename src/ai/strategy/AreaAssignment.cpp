/*
 * Compares, component by component, what the assigned units bring with what the vector to match
 * asks for, and keeps a trial set of sums beside the actual one. The vector to match is set first,
 * which also zeroes the own sums; units are then added one at a time, and calculate turns the sums
 * into averages, quotients, differences and two distances. A trial begins as a copy of the actual
 * state, takes further units, and is copied back or overwritten by the next copy. The first sizing
 * call fixes the length of the arrays, and float vectors passed in need at least that many
 * elements.
 */
#include "ai/strategy/AreaAssignment.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "ai/strategy/EnemyStatistics.h"

namespace kelv::vh::ai {

namespace {

// Both arrays must already hold n elements; with n = 0 nothing is copied, so two null arrays are
// fine then.
template <class T>
void copyInto(std::unique_ptr<T[]>& to, const std::unique_ptr<T[]>& from, int n)
{
    std::copy(from.get(), from.get() + n, to.get());
}

} // namespace

template <class F>
void AreaAssignment::eachArrayWith(const AreaAssignment& other, F f)
{
    // A new array member has to be entered in one of these two tables, since allocation, clearing
    // and copying all run through them.
    static constexpr Floats AreaAssignment::* c_floats[] = {
        &AreaAssignment::m_effectiveStrength, &AreaAssignment::m_effectiveMatch,   &AreaAssignment::m_ownStrength,
        &AreaAssignment::m_vecToMatch,        &AreaAssignment::m_testStrength,     &AreaAssignment::m_testEffectiveMatch,
        &AreaAssignment::m_testQuotient,      &AreaAssignment::m_testDifference,   &AreaAssignment::m_difference,
        &AreaAssignment::m_quotient};
    static constexpr Counts AreaAssignment::* c_counts[] = {&AreaAssignment::m_testCounts, &AreaAssignment::m_ownCounts,
                                                            &AreaAssignment::m_matchCounts};
    for (Floats AreaAssignment::* a : c_floats)
        f(this->*a, other.*a);
    for (Counts AreaAssignment::* a : c_counts)
        f(this->*a, other.*a);
}

template <class F>
void AreaAssignment::eachArray(F f)
{
    // Passing the object itself as the other one lets both visitors share the tables; the lambda
    // drops the second argument.
    eachArrayWith(*this, [&f](auto& a, const auto&) { f(a); });
}

AreaAssignment::AreaAssignment(const AreaAssignment& other)
{
    // Allocation has to come first because the copy below writes into existing arrays. An empty
    // source leaves them null and the size 0.
    setSize(other.m_size);
    eachArrayWith(other, [n = m_size](auto& mine, const auto& theirs) { copyInto(mine, theirs, n); });
    m_differenceDistance = other.m_differenceDistance;
    m_testDifferenceDistance = other.m_testDifferenceDistance;
    m_quotientDistance = other.m_quotientDistance;
    m_testQuotientDistance = other.m_testQuotientDistance;
}

void AreaAssignment::setSize(int n)
{
    // Once a size is set, n is ignored and the arrays are only zeroed: setSize(8) on an object of
    // size 6 keeps 6.
    if (m_size == 0 && n > 0) {
        m_size = n;
        eachArray([n](auto& a) {
            using T = typename std::remove_reference_t<decltype(a)>::element_type;
            a = std::make_unique<T[]>(static_cast<std::size_t>(n));
        });
        return; // made zeroed
    }
    eachArray([this](auto& a) {
        using T = typename std::remove_reference_t<decltype(a)>::element_type;
        std::fill(a.get(), a.get() + m_size, T{});
    });
}

float* AreaAssignment::setVecToMatch(const float* strengths, const float* counts)
{
    for (int i = 0; i < m_size; ++i) {
        m_vecToMatch.get()[i] = strengths[i];
        m_matchCounts.get()[i] = static_cast<std::int32_t>(counts[i]);
        // Only the own sums restart here; the trial arrays and the calculated results keep their
        // old values until they are calculated or copied again.
        m_ownStrength.get()[i] = 0.0f;
        m_ownCounts.get()[i] = 0;
    }
    return m_vecToMatch.get();
}

float* AreaAssignment::setVecToMatch(const EnemyStatistics* statistics)
{
    // The statistics hold one value per combat strength type; components past them match nothing.
    float strengths[EnemyStatistics::c_types] = {};
    float counts[EnemyStatistics::c_types] = {};
    if (statistics) {
        std::copy(std::begin(statistics->strengths), std::end(statistics->strengths), strengths);
        std::copy(std::begin(statistics->counts), std::end(statistics->counts), counts);
    }
    // With size 8 and six types, components 6 and 7 become 0; with size 4 the last two types are
    // dropped. Null statistics leave every component 0.
    const int n = std::min<int>(m_size, EnemyStatistics::c_types);
    for (int i = 0; i < m_size; ++i) {
        m_vecToMatch.get()[i] = i < n ? strengths[i] : 0.0f;
        m_matchCounts.get()[i] = i < n ? static_cast<std::int32_t>(counts[i]) : 0;
        m_ownStrength.get()[i] = 0.0f;
        m_ownCounts.get()[i] = 0;
    }
    return m_vecToMatch.get();
}

float* AreaAssignment::addStrength(const float* v, int type)
{
    add(1.0f, m_ownStrength.get(), v);
    // A type out of range still adds its strength but raises no count, so that unit is missing
    // from the divisor used later.
    if (inRange(type))
        ++m_ownCounts.get()[type];
    return m_ownStrength.get();
}

float* AreaAssignment::addTestStrength(const float* v, int type)
{
    add(1.0f, m_testStrength.get(), v);
    if (inRange(type))
        ++m_testCounts.get()[type];
    return m_testStrength.get();
}

void AreaAssignment::calculateEffectiveStrengths()
{
    for (int i = 0; i < m_size; ++i) {
        // The two averages cross over: 12 to match with 3 own units gives 4, and own strength 10
        // against a match count of 5 gives 2. A count of 0 gives 0 in place of a division by zero.
        m_effectiveStrength.get()[i] = m_vecToMatch.get()[i] != 0.0f && m_ownCounts.get()[i] != 0
                                     ? m_vecToMatch.get()[i] / static_cast<float>(m_ownCounts.get()[i])
                                     : 0.0f;
        m_effectiveMatch.get()[i] = m_ownStrength.get()[i] != 0.0f && m_matchCounts.get()[i] != 0
                                  ? m_ownStrength.get()[i] / static_cast<float>(m_matchCounts.get()[i])
                                  : 0.0f;
    }
}

void AreaAssignment::calculateDifference()
{
    for (int i = 0; i < m_size; ++i)
        m_difference.get()[i] = m_effectiveStrength.get()[i] - m_effectiveMatch.get()[i];
}

void AreaAssignment::calculateTestDifference()
{
    for (int i = 0; i < m_size; ++i)
        m_testDifference.get()[i] = m_effectiveStrength.get()[i] - m_testEffectiveMatch.get()[i];
}

void AreaAssignment::calculate()
{
    // The averages come first because quotient and difference read them, and the distances read
    // those in turn. Averages of 4 and 2 give a quotient of 2 / 4 = 0.5 and a difference of 2.
    calculateEffectiveStrengths();
    calculateQuotient();
    calculateDifference();
    calculateSqrDistQuotient();
    calculateSqrDistDifference();
}

void AreaAssignment::copyTrial(bool toTrial)
{
    // The trial array stands first in each pair, so the flag alone picks the direction. The vector
    // to match, its counts and the effective strength have no trial version; both states are
    // measured against the same ones.
    const std::pair<Floats*, Floats*> pairs[] = {{&m_testStrength, &m_ownStrength},
                                                 {&m_testEffectiveMatch, &m_effectiveMatch},
                                                 {&m_testQuotient, &m_quotient},
                                                 {&m_testDifference, &m_difference}};
    for (const auto& [trial, actual] : pairs)
        toTrial ? copyInto(*trial, *actual, m_size) : copyInto(*actual, *trial, m_size);
    toTrial ? copyInto(m_testCounts, m_ownCounts, m_size) : copyInto(m_ownCounts, m_testCounts, m_size);
}

int AreaAssignment::getNumberOfAssignedUnits() const
{
    int n = 0;
    for (int i = 0; i < m_size; ++i)
        n += m_ownCounts.get()[i];
    return n;
}

// Looks at the stored difference, not at the sums, so it reflects the last calculation or the last
// trial copied back.
bool AreaAssignment::hasNegativeStrength() const
{
    for (int i = 0; i < m_size; ++i)
        if (m_difference.get()[i] < 0.0f)
            return true;
    return false;
}

float AreaAssignment::sum(const float* v) const
{
    float s = 0.0f;
    for (int i = 0; i < m_size; ++i)
        s += v[i];
    return s;
}

float AreaAssignment::sqrDist(const float* v) const
{
    // For {3, -4, 2} this gives 9 + 4 = 13. A result is never below 0, so the -1 the distance
    // members start with can't be mistaken for one.
    float s = 0.0f;
    for (int i = 0; i < m_size; ++i)
        if (v[i] > 0.0f)
            s += v[i] * v[i];
    return s;
}

void AreaAssignment::quotient(float* out, const float* a) const
{
    for (int i = 0; i < m_size; ++i)
        out[i] = a[i] != 0.0f && m_effectiveStrength.get()[i] != 0.0f ? a[i] / m_effectiveStrength.get()[i] : 0.0f;
}

void AreaAssignment::add(float f, float* out, const float* a) const
{
    for (int i = 0; i < m_size; ++i)
        out[i] += f * a[i];
}

void AreaAssignment::add(float f, float* out, const float* a, const float* b) const
{
    // Overwrites out, whereas the overload with one input accumulates into it; f = -1 gives a - b.
    // Each element is read before it is written, so out may be a or b itself.
    for (int i = 0; i < m_size; ++i)
        out[i] = a[i] + f * b[i];
}

} // namespace kelv::vh::ai
