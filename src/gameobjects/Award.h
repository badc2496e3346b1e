#pragma once
// What an objective hands out when it is met and when it is accomplished.
// The array holds either one team number (only the first element is read)
// or count player ids; the objective is passed along and not read.
namespace kelv::vh::gameobjects {

class Objective;

class Award {
public:
    virtual ~Award() = default;
    virtual void giveVocal(int* ids, int count, Objective* objective) = 0;
    virtual void give(int* ids, int count, Objective* objective) = 0;
    virtual void givePenalty(int* ids, int count, Objective* objective) = 0;
};

} // namespace kelv::vh::gameobjects
