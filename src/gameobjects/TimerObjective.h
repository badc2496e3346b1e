#pragma once
// Met when its playing time passes its template's share of the server's
// attacker ticket setting; its team wins. The time counts only while it
// waits, and a reset keeps it.
#include "gameobjects/Objective.h"

namespace kelv::vh::gameobjects {

class TimerObjectiveTemplate;

class TimerObjective : public Objective {
public:
    explicit TimerObjective(TimerObjectiveTemplate* t);

    bool evaluate(float dt) override;
    float getCompletion() override;
    void triggerImmediateAward() override;
    void triggerAward() override;

    float getElapsedTime() const { return m_elapsed; }

private:
    // Seconds: the share of the setting, which is read at each call.
    float limit() const;

    float m_elapsed = 0.0f;
};

static_assert(sizeof(TimerObjective) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
