#pragma once
// A move along a direction whose two points the test sets; taking the next
// points moves the second to the first.
#include "ai/plan/BAPMoveTo.h"

namespace vhtest {

class ScriptedLine : public kelv::vh::ai::BAPAMoveToDirection {
public:
    using Pos2 = kelv::sarn::Pos2;
    ScriptedLine(const kelv::sarn::Vec3& direction, kelv::vh::ai::BAPCondition* breakCondition,
                 kelv::vh::ai::BAPCondition* turnOnly)
        : BAPAMoveToDirection(kelv::sarn::Pos3(), direction, 6.0f, 1.0f, breakCondition, turnOnly, 0, 1)
    {
    }
    Pos2& getFirstPoint() override { return first; }
    Pos2& getSecondPoint(bool& valid) override
    {
        valid = secondValid;
        return second;
    }
    void getNewPoints(kelv::vh::ai::Bot*, bool& valid) override
    {
        first = second;
        valid = true;
    }
    Pos2 first, second;
    bool secondValid = true;
};

} // namespace vhtest
