#pragma once
// A square's temperature by category: contributions enter at one of the 41
// nodes of a fixed tree and are carried to the root, scaled on the way by
// each node's modifier. Only the five top nodes keep a value, each with the
// product of the securities of what passed through it.
#include "ai/core/AIEnums.h"

namespace kelv::vh::ai {

class TemperatureTreeModifiers {
public:
    static constexpr int c_nodes = TTNNumberOfNodes;
    static constexpr int c_types = CSTNumberOfTypes;

    TemperatureTreeModifiers() { reset(); }
    // Every factor 1.
    void reset();

    float treeModifier[c_nodes];
    float combatStrengthModifier[c_nodes][c_types];

    // All 1, for a map that has no strategy's modifiers.
    static TemperatureTreeModifiers& defaults();
};

class TemperatureTree {
public:
    static constexpr int c_stored = 5;

    TemperatureTree() { reset(); }

    // Temperatures 0, securities 1.
    void reset();
    void addTemperature(const TemperatureTreeModifiers* modifiers, TemperatureTreeNode node, float temperature,
                        float security);
    // The strengths (six) weighed by the node's factor per combat strength type.
    void addTemperature(const TemperatureTreeModifiers* modifiers, TemperatureTreeNode node, const float* strengths,
                        float security);
    void addTemperature(const TemperatureTreeModifiers* modifiers, TemperatureTreeNode node, const float* strengths,
                        float weight, float security);
    // Sums the other tree's temperatures; the securities stay.
    void addTemperature(const TemperatureTree& other);
    // A node past the tree changes nothing.
    void propagateToParents(const TemperatureTreeModifiers* modifiers, TemperatureTreeNode node, float temperature,
                            float security);

    float getTemperature(TemperatureTreeNode node) const { return temperature[node]; }
    float getSecurity(TemperatureTreeNode node) const { return security[node]; }

    static TemperatureTreeNode parentOf(TemperatureTreeNode node);

    float temperature[c_stored];
    float security[c_stored];
};

} // namespace kelv::vh::ai
