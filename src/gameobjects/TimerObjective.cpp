/*
 * Counts playing time against a limit scaled by the server's ticket setting, and awards the win
 * through teamAward. evaluate advances the clock, getCompletion reports it as a share, and both
 * ask limit afresh, so a changed setting moves the goal mid-round.
 */
#include "gameobjects/TimerObjective.h"

#include "gameobjects/IObjectiveGame.h"
#include "gameobjects/TeamWinsAward.h"
#include "gameobjects/TimerObjectiveTemplate.h"

namespace kelv::vh::gameobjects {

namespace {

// The server's default when no game answers.
constexpr int c_defaultAttackerTicketsMod = 100;

} // namespace

TimerObjective::TimerObjective(TimerObjectiveTemplate* t) : Objective(t)
{
    m_award = std::make_unique<TeamWinsAward>();
}

float TimerObjective::limit() const
{
    const IObjectiveGame* face = objectiveGame();
    // A setting of 100 and a template limit of 50 give 100 * 50 * 0.01 = 50 seconds.
    const int mod = face ? face->getObjectiveAttackerTicketsMod() : c_defaultAttackerTicketsMod;
    return static_cast<float>(mod) * static_cast<const TimerObjectiveTemplate*>(objectiveTemplate())->getTimeLimit() *
           0.01f;
}

bool TimerObjective::evaluate(float dt)
{
    m_elapsed += dt;
    return m_elapsed > limit();
}

float TimerObjective::getCompletion()
{
    const float l = limit();
    // A limit of zero counts as complete, which also avoids the division.
    const float c = l > 0.0f ? m_elapsed / l : 1.0f;
    m_completion = c < 1.0f ? c : 1.0f;
    return m_completion;
}

void TimerObjective::triggerImmediateAward()
{
    teamAward(&Award::giveVocal, 1);
}

void TimerObjective::triggerAward()
{
    teamAward(&Award::give, 1);
}

} // namespace kelv::vh::gameobjects
