/*
 * Turns each collision event into one line of text in call order, so a test can compare the whole
 * sequence with the strings it expects. Objects and positions are left out.
 */
#pragma once
// The AI's collision handler, writing every call it gets on its record.
#include <string>
#include <vector>

#include "game/ai/IAICollisionHandler.h"

namespace vhtest {

class FakeAICollisionHandler : public kelv::vh::ai::IAICollisionHandler {
public:
    using IObject = kelv::sarn::world::IObject;
    using Pos3 = kelv::sarn::Pos3;

    void handleProjectileFire(IObject*) override { calls.push_back("fire"); }
    void handleProjectileTimeout(IObject*) override { calls.push_back("timeout"); }
    void handleCollision(IObject*, IObject*, const Pos3&) override { calls.push_back("collision"); }
    void handleProjectileDamage(IObject*, float damage, int attacker, int weapon, const Pos3&) override
    {
        // The damage is cut to a whole number, not rounded: 12.9 from attacker 3 with weapon 7
        // gives "damage 12 3 7".
        calls.push_back("damage " + std::to_string(static_cast<int>(damage)) + " " + std::to_string(attacker) + " " +
                        std::to_string(weapon));
    }
    void handleProjectileMiss(int attacker, kelv::sarn::u32, const Pos3&) override
    {
        calls.push_back("miss " + std::to_string(attacker));
    }
    std::vector<std::string> calls;
};

} // namespace vhtest
