#pragma once
// Running averages of the enemy strengths and unit counts met at a strategic
// object, one value per combat strength type, and two helpers that sum
// samples into plain arrays.
namespace kelv::vh::ai {

class EnemyStatistics {
public:
    static constexpr int c_types = 6;

    EnemyStatistics() = default;
    explicit EnemyStatistics(float sampleWeight) : weight(sampleWeight) {}

    // Blends one sample of six strengths and six counts in by the weight
    // against the samples already counted; a record with no samples holds the
    // latest one. The sample count is left as it is.
    void sample(const float* sampleStrengths, const int* sampleCounts);
    // Strengths, counts and samples; the weight stays.
    void copy(const EnemyStatistics& other);
    void add(const EnemyStatistics& other);
    void clear();

    float weight = 1.0f;
    float strengths[c_types] = {};
    float counts[c_types] = {};
    int samples = 0;
};

namespace SampleHelper {
// Adds elements 0 to n - 1 of the sample to the sums and counts one at index.
void addSample(const float* sample, int index, float* sums, int* counts, int n);
void clear(float* sums, int* counts, int n);
} // namespace SampleHelper

} // namespace kelv::vh::ai
