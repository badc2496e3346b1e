#pragma once
// The award that ends the round: the team in the array wins a major victory.
#include "gameobjects/Award.h"

namespace kelv::vh::gameobjects {

class TeamWinsAward : public Award {
public:
    void giveVocal(int*, int, Objective*) override {}
    void give(int* ids, int count, Objective* objective) override;
    void givePenalty(int*, int, Objective*) override {}
};

} // namespace kelv::vh::gameobjects
