#pragma once
// An aircraft turns onto the line through the statement's point in its
// direction and flies along it: it turns on a circle of radius 80 beside
// itself until a second circle beside the line lies square to its side,
// then heads for that circle's near side. It has a flight law of its own
// that writes the fixed flight channels, not the template's.
#include "ai/interpreter/BAPEntry.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class EntryPlaneMoveToDirection final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToDirection; }
};

// One step of the manoeuvre on values: the steering vector and the heading
// error it gives, and the manoeuvre state (0 turning on the own circle, 1
// heading for the line's circle, 2 on it).
struct LineApproach {
    sarn::Vec3 steering;
    float headingError = 0.0f;
    int state = 0;
};
LineApproach approachLine(const sarn::Pos3& position, const sarn::Vec3& forward, const sarn::Pos3& point,
                          const sarn::Vec3& direction, int state);

} // namespace kelv::vh::ai
