#pragma once
// The lifecycle every objective kind shares: a kind says whether it is met
// now (evaluate) and how far it is (getCompletion); the objective turns that
// into the moment of being met with its immediate award, an optional delay,
// the accomplished state with the award proper, and the strategic AI's
// notices. It runs only while the round is being played.
#include <memory>

#include "gameobjects/Award.h"
#include "gameobjects/IObjective.h"
#include "world/templ/SimpleObject.h"

namespace kelv::vh::gameobjects {

using sarn::u32;

class ObjectiveTemplate;

class Objective : public sarn::world::SimpleObject, public IObjective {
public:
    explicit Objective(ObjectiveTemplate* t);
    ~Objective() override;

    u32 addRef() override { return SimpleObject::addRef(); }
    u32 release() override { return SimpleObject::release(); }
    sarn::IBase* queryInterface(u32 iid) override;
    u32 getClassID() const override;
    void handleUpdate(float dt, u32 flags) override;
    void initNetworkableComp() override;

    void setStoredCompletion(float completion) override { m_completion = completion; }

    // Back to waiting.
    virtual void reset();
    virtual bool evaluate(float dt) = 0;
    virtual void triggerImmediateAward() = 0;
    virtual void triggerAward() = 0;
    virtual bool object_connected() const { return false; }
    virtual bool hasDelayPassed() const { return m_delay < m_delayTimer; }

    bool isAccomplished() const { return m_accomplished; }
    int getObjectiveTeam() const { return m_team; }
    float getDelayTimer() const { return m_delayTimer; }

protected:
    const ObjectiveTemplate* objectiveTemplate() const;
    // An operation of the award, when there is one, with the team as the
    // one-element array.
    void teamAward(void (Award::*give)(int*, int, Objective*), int count)
    {
        if (m_award)
            (m_award.get()->*give)(&m_team, count, this);
    }

    // Last computed or, on a client, received.
    float m_completion = 0.0f;
    std::unique_ptr<Award> m_award;

private:
    void tellAI(bool active) const;

    float m_delay;
    float m_delayTimer = 0.0f;
    int m_team;
    bool m_accomplished = false;
    // Set when evaluate held, so that a step of length 0 cannot meet the
    // objective, and give its immediate award, a second time.
    bool m_met = false;
};

} // namespace kelv::vh::gameobjects
