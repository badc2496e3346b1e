/*
 * Builds the console rows for objective templates and for the objective manager. Template rows are
 * split over several targets, so a command resolves against the class that owns its value: general
 * objective, timer, destroy target or composite. Manager rows share one target that reads the
 * global manager pointer, and their team arguments are checked before the manager sees them.
 */
#include "gameobjects/commands/ObjectiveCommands.h"

#include "gameobjects/ANDCompositeObjectiveTemplate.h"
#include "gameobjects/DestroyTargetObjectiveTemplate.h"
#include "gameobjects/IObjectiveManager.h"
#include "gameobjects/TimerObjectiveTemplate.h"
#include "gameobjects/commands/ScriptTeam.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

namespace {

template <class T, sarn::u32 ClassId>
T* active()
{
    // The cast, not the id alone, decides whether a row gets a usable pointer: a null or a
    // template of another type gives null.
    return dynamic_cast<T*>(sarn::world::getActiveTemplate(ClassId));
}

// The global is read each time this is called, so the rows can be built before the manager exists,
// and they follow the pointer if it changes. It returns null while no manager is set.
IObjectiveManager* manager()
{
    return objectiveManager;
}

} // namespace

void appendObjectiveTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using O = ObjectiveTemplate;
    using Timer = TimerObjectiveTemplate;
    using Destroy = DestroyTargetObjectiveTemplate;
    using And = ANDCompositeObjectiveTemplate;
    static const Target<O> objective{"activeTemplate(38069)", &active<O, CID_ObjectiveTemplate>};
    static const Target<Timer> timer{"activeTemplate(38075)", &active<Timer, CID_TimerObjectiveTemplate>};
    // Each target pairs a class with its own id. Because of this, a targetName row cannot resolve
    // to a template that is not a destroy target objective, even when the general objective rows
    // do resolve.
    static const Target<Destroy> destroy{"activeTemplate(38070)",
                                         &active<Destroy, CID_DestroyTargetObjectiveTemplate>};
    static const Target<And> composite{"activeTemplate(38072)", &active<And, CID_ANDCompositeObjectiveTemplate>};
    // Rows are added at the end in the order written here, and rows already in the list stay in
    // place.
    rows.insert(
        rows.end(),
        {
            property<"float">("objectiveDelay", Dynamic, objective,
                              accessors(&O::getObjectiveDelay, &O::setObjectiveDelay)),
            property<"int">("team", Dynamic, objective, accessors(&O::getTeam, &O::setTeam)),
            property<"std::string">("objectiveName", Dynamic, objective,
                                    accessors(&O::getObjectiveName, &O::setObjectiveName)),
            // The one key scripts reach is the timer's, whatever is active.
            method<"void", "std::string", "int">("setObjectiveCompletetionString1", Static, always,
                                                 &Timer::setObjectiveCompletetionString1),
            property<"float">("timeLimit", Dynamic, timer, accessors(&Timer::getTimeLimit, &Timer::setTimeLimit)),
            property<"std::string">("targetName", Dynamic, destroy,
                                    accessors(&Destroy::getTargetName, &Destroy::setTargetName)),
            method<"void", "std::string">("addObjectiveSpawnerToComposite", Dynamic, composite,
                                          &And::addObjectiveSpawnerToComposite),
        });
}

void appendObjectiveManagerCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using M = IObjectiveManager;
    static const Target<M> objectives{"objectiveManager", &manager};
    rows.insert(rows.end(),
                {
                    method<"void", "std::string">("registerObjectSpawner", Dynamic, objectives,
                                                  &M::registerObjectSpawner),
                    // The team keys a map of unsigned teams: a negative one would sort past all.
                    method<"void", "int", "std::string">(
                        "setRootObjectSpawner", Dynamic, objectives,
                        [](M& m, int team, const std::string& name) {
                            // The check has to come before the call because the conversion to
                            // unsigned loses the sign: with 32-bit keys, team -1 would become
                            // 4294967295. A refused team adds no root spawner.
                            if (acceptScriptTeam(team, "objectiveManager.setRootObjectSpawner"))
                                m.setRootObjectSpawner(team, name);
                        }),
                    method<"void", "int">("setDefender", Dynamic, objectives,
                                          [](M& m, int team) {
                                              // When the team is refused the manager is not
                                              // called, so the defender set earlier remains.
                                              if (acceptScriptTeam(team, "objectiveManager.setDefender"))
                                                  m.setDefender(team);
                                          }),
                    property<"bool">("attackerLoseTicketsOnDeath", Dynamic, objectives,
                                     accessors(&M::getAttackerLoseTicketsOnDeath, &M::setAttackerLoseTicketsOnDeath)),
                    property<"bool">("defenderLoseTicketsOnDeath", Dynamic, objectives,
                                     accessors(&M::getDefenderLoseTicketsOnDeath, &M::setDefenderLoseTicketsOnDeath)),
                });
}

} // namespace kelv::vh::gameobjects
