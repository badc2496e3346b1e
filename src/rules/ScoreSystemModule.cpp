/*
 * Makes the score manager's class known to the class registry and opens its points to the console
 * as integer properties. The table of properties is built on first request and handed to the main
 * console objects on the first init. Its rows hold a lookup function rather than a manager, so
 * they are not tied to one instance when setScoreManager swaps it.
 */
#include "rules/ScoreSystemModule.h"

#include <utility>

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "rules/ScoreManager.h"

namespace kelv::vh::rules {

namespace {

ScoreManager* currentScoreManager()
{
    // Null both when no manager is set and when the global one is another implementation of the
    // interface.
    return dynamic_cast<ScoreManager*>(sarn::world::scoreManager);
}

constexpr sarn::cmd::Target<ScoreManager> scoreTarget{"scoreManager", &currentScoreManager};

template <class G, class S>
sarn::cmd::CommandRow points(const char* name, G get, S set)
{
    return sarn::cmd::property<"int">(name, sarn::cmd::Static, scoreTarget, sarn::cmd::accessors(get, set));
}

} // namespace

std::list<sarn::ConsoleObject*>& scoreModuleCommands()
{
    // Kept for the process: descriptors outlive the module.
    static sarn::cmd::CommandList* list = [] {
        using SM = ScoreManager;
        std::vector<sarn::cmd::CommandRow> rows{
            sarn::cmd::group("ScoreManager", sarn::fullAccess),
            points("death", &SM::getDeath, &SM::setDeath),
            points("kill", &SM::getKill, &SM::setKill),
            points("TK", &SM::getTK, &SM::setTK),
            points("attack", &SM::getAttack, &SM::setAttack),
            points("defence", &SM::getDefence, &SM::setDefence),
            points("capture", &SM::getCapture, &SM::setCapture),
            points("Objective", &SM::getObjective, &SM::setObjective),
            points("ObjectiveTK", &SM::getObjectiveTK, &SM::setObjectiveTK),
        };
        return new sarn::cmd::CommandList(rows);
    }();
    return list->list();
}

void ScoreSystemModule::getClassList(std::vector<sarn::ClassRegInfo>& list)
{
    list.push_back({CID_ScoreManager, "kelv.sarn.world.ScoreManager", &sarn::ClassFactory<ScoreManager>::create});
}

bool ScoreSystemModule::init()
{
    // A second module object must not list the commands twice.
    static bool registered = false;
    // The exchange answers the old value: false on the first call, which registers, and true on
    // later ones, which skip it.
    if (!std::exchange(registered, true))
        sarn::mainConsoleObjects.registerConsoleObjects(scoreModuleCommands());
    return true;
}

} // namespace kelv::vh::rules
