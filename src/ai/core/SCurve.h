#pragma once
// The S-shaped response curve: 101 samples at x = 0, 0.01, ..., 1 with
// linear steps between them. The knowledge model ages what a side remembers
// along it; scores and strategic weights use it too.
namespace kelv::vh::ai {

class SCurve {
public:
    // 0 below 0 and for a value that is no number, 1 from 1 on.
    static float calculate(float x);
};

} // namespace kelv::vh::ai
