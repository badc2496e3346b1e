#pragma once
// The objective manager: the defender and who loses tickets on a death are
// fields the test sets; there is no objective tree.
#include "gameobjects/IObjectiveManager.h"

namespace vhtest {

class FakeObjectiveManager : public kelv::vh::gameobjects::IObjectiveManager {
public:
    int getDefender() const override { return defender; }
    bool getDefenderLoseTicketsOnDeath() const override { return defenderLoses; }
    bool getAttackerLoseTicketsOnDeath() const override { return attackerLoses; }
    kelv::vh::gameobjects::IObjective* getRootObjective(int) override { return nullptr; }
    void reset() override {}
    int defender = 1;
    bool defenderLoses = false;
    bool attackerLoses = false;
};

} // namespace vhtest
