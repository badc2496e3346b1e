#pragma once
// The award of players: objective score for each id given, or the objective
// team-kill penalty; an id that names no player is skipped.
#include "gameobjects/Award.h"

namespace kelv::vh::gameobjects {

class PlayerAward : public Award {
public:
    void giveVocal(int*, int, Objective*) override {}
    void give(int* ids, int count, Objective* objective) override;
    void givePenalty(int* ids, int count, Objective* objective) override;

private:
    static void score(int* ids, int count, int kind);
};

} // namespace kelv::vh::gameobjects
