#pragma once
// An AI object that counts what a vehicle position asks of it: the side it
// takes and the soldier's leaving and coming back into the AI's grid. It
// answers as the AI object, so setComponent files it in that slot.
#include <vector>

#include "base/Component.h"
#include "gameobjects/IVehicleAI.h"
#include "world/IAITemplates.h"

namespace vhtest {

class FakeVehicleAI final
    : public kelv::sarn::Component<
          kelv::sarn::Bases<kelv::vh::ai::IAIComponent, kelv::vh::gameobjects::IVehicleAI>,
          kelv::sarn::Answers<kelv::sarn::Itf<kelv::vh::ai::IAIComponent, kelv::sarn::world::IID_IAIObject>,
                              kelv::sarn::Itf<kelv::vh::gameobjects::IVehicleAI,
                                              kelv::vh::gameobjects::IID_IVehicleAI>>> {
public:
    void init() override { ++starts; }
    void setObject(kelv::sarn::world::IObject* o) override { object = o; }
    kelv::sarn::world::IObject* getObject() override { return object; }
    void setSide(int team) override { sides.push_back(team); }
    void removeFromGrid() override { ++removals; }
    void reInsertInGrid() override { ++reinsertions; }

    int starts = 0;
    std::vector<int> sides;
    int removals = 0;
    int reinsertions = 0;
    kelv::sarn::world::IObject* object = nullptr;
};

} // namespace vhtest
