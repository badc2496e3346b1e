/*
 * Keeps weighted averages of six strengths and counts, with the sample count as the weight of what
 * is already stored, and offers plain summing for callers that collect raw arrays.
 */
#include "ai/strategy/EnemyStatistics.h"

namespace kelv::vh::ai {

void EnemyStatistics::sample(const float* sampleStrengths, const int* sampleCounts)
{
    const float s = static_cast<float>(samples);
    const float total = s + weight;
    // Weight and samples both 0 leave nothing to blend by.
    if (!(total > 0.0f))
        return;
    // With 3 samples and weight 1 the shares are 0.75 and 0.25, so a stored 8 and a new 4 give 7.
    const float a = s / total;
    const float b = weight / total;
    for (int i = 0; i < c_types; ++i) {
        strengths[i] = strengths[i] * a + sampleStrengths[i] * b;
        counts[i] = counts[i] * a + static_cast<float>(sampleCounts[i]) * b;
    }
}

void EnemyStatistics::copy(const EnemyStatistics& other)
{
    for (int i = 0; i < c_types; ++i) {
        strengths[i] = other.strengths[i];
        counts[i] = other.counts[i];
    }
    samples = other.samples;
}

// Adds plain sums without averaging again, and leaves the weight alone.
void EnemyStatistics::add(const EnemyStatistics& other)
{
    for (int i = 0; i < c_types; ++i) {
        strengths[i] += other.strengths[i];
        counts[i] += other.counts[i];
    }
    samples += other.samples;
}

void EnemyStatistics::clear()
{
    for (int i = 0; i < c_types; ++i)
        strengths[i] = counts[i] = 0.0f;
    samples = 0;
}

namespace SampleHelper {

void addSample(const float* sample, int index, float* sums, int* counts, int n)
{
    for (int i = 0; i < n; ++i)
        sums[i] += sample[i];
    // The index is not checked against n; it must lie within counts.
    ++counts[index];
}

void clear(float* sums, int* counts, int n)
{
    for (int i = 0; i < n; ++i) {
        sums[i] = 0.0f;
        counts[i] = 0;
    }
}

} // namespace SampleHelper

} // namespace kelv::vh::ai
