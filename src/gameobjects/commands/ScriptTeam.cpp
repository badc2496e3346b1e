/*
 * Checks a script's team number against the range 0 to 2 and logs a warning when refusing one.
 */
#include "gameobjects/commands/ScriptTeam.h"

#include "base/Debug.h"

namespace kelv::vh::gameobjects {

bool scriptTeam(int team, const char* command)
{
    if (team >= 0 && team <= 2)
        return true;
    sarn::Debug(sarn::c_DTWarning) << command << " " << team << " refused: teams are 0 to 2";
    return false;
}

} // namespace kelv::vh::gameobjects
