/*
 * Carries weighted contributions from any node of a fixed category tree up to its root. A list of
 * strengths is first reduced to one number with the entry node's factors, then climbs c_parent and
 * is multiplied by the modifier of each node it visits. The parent table is indexed by node
 * number, so its rows must keep the enum's order and each chain must end at TTNTop, the climb's
 * only exit. Merging two trees adds values that were already scaled, so it needs no modifiers.
 */
#include "ai/strategy/TemperatureTree.h"

namespace kelv::vh::ai {

namespace {

// The parent of every node; the root has none.
constexpr TemperatureTreeNode c_parent[TTNNumberOfNodes] = {
    TTNTop,                                                            // 0 root
    TTNTop, TTNTop,                                                    // 1, 2
    TTNDynamic, TTNDynamic,                                            // 3, 4
    TTNStatic, TTNStatic,                                              // 5, 6
    TTNFriendly, TTNHostile, TTNFriendly, TTNHostile,                  // 7 - 10
    TTNFriendGroundAndNaval, TTNFriendGroundAndNaval, TTNFriendly,     // 11 - 13
    TTNHostileGroundAndNaval, TTNHostile, TTNHostileGroundAndNaval,    // 14 - 16
    TTNFriendGround, TTNFriendGround, TTNFriendNaval, TTNFriendNaval,  // 17 - 20
    TTNFriendAir, TTNFriendAir,                                        // 21, 22
    TTNHostileGround, TTNHostileGround, TTNHostileNaval, TTNHostileNaval, // 23 - 26
    TTNHostileAir, TTNHostileAir,                                      // 27, 28
    TTNTactical, TTNTactical, TTNTactical, TTNTactical,                // 29 - 32
    TTNStrategic, TTNStrategic, TTNStrategic, TTNStrategic, TTNStrategic, TTNStrategic, // 33 - 38
    TTNSupplies, TTNSupplies,                                          // 39, 40
};

// The node is not checked here; callers test it first, since it indexes the factor table directly.
const float* factorsOf(const TemperatureTreeModifiers* modifiers, TemperatureTreeNode node)
{
    return modifiers->combatStrengthModifier[node];
}

} // namespace

void TemperatureTreeModifiers::reset()
{
    for (int n = 0; n < c_nodes; ++n) {
        treeModifier[n] = 1.0f;
        for (int t = 0; t < c_types; ++t)
            combatStrengthModifier[n][t] = 1.0f;
    }
}

TemperatureTreeModifiers& TemperatureTreeModifiers::defaults()
{
    // One instance serves every caller, and the reference is mutable, so a change made through it
    // reaches them all.
    static TemperatureTreeModifiers modifiers;
    return modifiers;
}

TemperatureTreeNode TemperatureTree::parentOf(TemperatureTreeNode node)
{
    // The unsigned cast turns a negative node into a huge one, so one comparison rejects both
    // ends. The root yields itself, so a caller climbing with this must stop at TTNTop.
    return static_cast<unsigned>(node) < static_cast<unsigned>(TTNNumberOfNodes) ? c_parent[node] : TTNTop;
}

void TemperatureTree::reset()
{
    for (int i = 0; i < c_stored; ++i) {
        temperature[i] = 0.0f;
        // Securities are multiplied, so they start at 1; a start of 0 would stay 0 whatever passed
        // through.
        security[i] = 1.0f;
    }
}

void TemperatureTree::addTemperature(const TemperatureTreeModifiers* modifiers, TemperatureTreeNode node, float t,
                                     float s)
{
    propagateToParents(modifiers, node, t, s);
}

void TemperatureTree::addTemperature(const TemperatureTreeModifiers* modifiers, TemperatureTreeNode node,
                                     const float* strengths, float s)
{
    addTemperature(modifiers, node, strengths, 1.0f, s);
}

void TemperatureTree::addTemperature(const TemperatureTreeModifiers* modifiers, TemperatureTreeNode node,
                                     const float* strengths, float weight, float s)
{
    // Must come before the factor row is fetched; the same test in propagateToParents would be too
    // late.
    if (static_cast<unsigned>(node) >= static_cast<unsigned>(TTNNumberOfNodes))
        return;
    const float* factors = factorsOf(modifiers, node);
    float value = 0.0f;
    for (int k = 0; k < TemperatureTreeModifiers::c_types; ++k)
        value += strengths[k] * factors[k];
    // The weight scales the temperature alone; the security goes up as given.
    propagateToParents(modifiers, node, value * weight, s);
}

void TemperatureTree::addTemperature(const TemperatureTree& other)
{
    for (int i = 0; i < c_stored; ++i)
        temperature[i] += other.temperature[i];
}

void TemperatureTree::propagateToParents(const TemperatureTreeModifiers* modifiers, TemperatureTreeNode node, float t,
                                         float s)
{
    if (static_cast<unsigned>(node) >= static_cast<unsigned>(TTNNumberOfNodes))
        return;
    for (;;) {
        // The scaling accumulates: 10 entering a child of the root with modifier 0.5 adds 5 there,
        // and a root modifier of 2 then adds 10 at the root.
        const float scaled = t * modifiers->treeModifier[node];
        if (node < c_stored) {
            temperature[node] += scaled;
            security[node] *= s;
        }
        if (node == TTNTop)
            return;
        t = scaled;
        node = c_parent[node];
    }
}

} // namespace kelv::vh::ai
