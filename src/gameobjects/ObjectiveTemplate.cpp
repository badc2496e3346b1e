/*
 * Checks and stores what scripts set on an objective template: the two teams' completion keys, the
 * delay and the team. A refused value leaves the old one in place and logs a Warning.
 */
#include "gameobjects/ObjectiveTemplate.h"

#include <cmath>

#include "base/Debug.h"

namespace kelv::vh::gameobjects {

void CompletionKeys::initiate(const char* team1, const char* team2)
{
    // Only the first call fills the pair. It overwrites a key set before it, while later calls
    // change nothing.
    if (m_initiated)
        return;
    m_keys[0] = team1;
    m_keys[1] = team2;
    m_initiated = true;
}

const std::string& CompletionKeys::get(int team) const
{
    static const std::string none;
    // Team 2 reads m_keys[1]. The static empty string keeps the returned reference valid for other
    // teams.
    return team == 1 || team == 2 ? m_keys[team - 1] : none;
}

void CompletionKeys::set(const std::string& key, int team)
{
    if (team == 1 || team == 2)
        m_keys[team - 1] = key;
    else
        sarn::Debug(sarn::c_DTWarning) << "ObjectTemplate.setObjectiveCompletetionString1 " << key << " " << team
                                       << " refused: teams are 1 and 2";
}

const sarn::world::IObjectTemplate* ObjectiveTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_ObjectiveTemplate ? this : SimpleObjectTemplate::queryImplementation(classId);
}

void ObjectiveTemplate::setObjectiveDelay(float seconds)
{
    if (std::isfinite(seconds))
        m_delay = seconds;
    else
        sarn::Debug(sarn::c_DTWarning) << "ObjectTemplate.objectiveDelay refused " << seconds << ": must be finite";
}

void ObjectiveTemplate::setTeam(int team)
{
    // Team 0 is accepted here, although completion keys exist only for 1 and 2.
    if (team >= 0 && team <= 2)
        m_team = team;
    else
        sarn::Debug(sarn::c_DTWarning) << "ObjectTemplate.team refused " << team << ": teams are 0 to 2";
}

} // namespace kelv::vh::gameobjects
