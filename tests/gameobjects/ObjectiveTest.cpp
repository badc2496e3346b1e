// Objectives made by script lines in a world with a real object manager:
// the lifecycle every kind shares, the three kinds, their awards, and the
// objective manager with the spawners it finds objectives through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameobjects/ANDCompositeObjectiveTemplate.h"
#include "gameobjects/DestroyTargetObjective.h"
#include "gameobjects/DestroyTargetObjectiveTemplate.h"
#include "gameobjects/ModuleFixture.h"
#include "gameobjects/ObjectiveManager.h"
#include "gameobjects/TimerObjective.h"
#include "gameobjects/TimerObjectiveTemplate.h"
#include "support/FakeArmor.h"
#include "support/FakeGame.h"
#include "support/FakeObjectSpawner.h"
#include "support/TeamPlayer.h"
#include "world/player/PlayerManager.h"

namespace vhtest::objective {
namespace {

using namespace kelv::sarn;
namespace sw = kelv::sarn::world;
namespace go = kelv::vh::gameobjects;
using kelv::vh::GameStatus;

// An object spawner as objectives see it: a world object whose template is
// a spawner's and whose last spawned id the test sets.
class Spawner : public sw::SimpleObject, public FakeObjectSpawner {
public:
    using SimpleObject::SimpleObject;
    // Both bases declare the reference counting, so these overrides send it to the world object; a
    // pointer of either base then works on one count.
    u32 addRef() override { return SimpleObject::addRef(); }
    u32 release() override { return SimpleObject::release(); }
    // The cast picks the spawner base, whose address can differ from the world object's. Every
    // other interface id goes on to SimpleObject.
    IBase* queryInterface(u32 iid) override
    {
        return iid == go::IID_IObjectSpawner ? static_cast<FakeObjectSpawner*>(this) : SimpleObject::queryInterface(iid);
    }
    // Keeps the id and not the pointer, so a spawner whose object has since been destroyed holds
    // nothing dangling. A second call replaces the first id.
    void spawned(const sw::IObject* o) { lastSpawned = static_cast<int>(o->m_id); }
};

// Answers to the object spawner's class id, which is how an object made from this template passes
// for a spawner while behaving as a simple object otherwise.
class SpawnerTemplate : public sw::SimpleObjectTemplate {
public:
    const sw::IObjectTemplate* queryImplementation(u32 classId) const override
    {
        return classId == go::CID_ObjectSpawnerTemplate ? this : SimpleObjectTemplate::queryImplementation(classId);
    }
    sw::IObject* createObject() override { return new Spawner(this); }
};

// A kind whose condition and completion the test sets, counting its awards.
class ProbeObjective : public go::Objective {
public:
    using Objective::Objective;
    // Counts the call before answering, so a test can tell a condition that was false from one
    // that was not asked. The step length is ignored.
    bool evaluate(float) override
    {
        ++evaluations;
        return condition;
    }
    void triggerImmediateAward() override { ++immediateAwards; }
    void triggerAward() override { ++awards; }
    // Copies the test's value into the stored completion on each call, so setting completion alone
    // leaves m_completion unchanged until somebody asks.
    float getCompletion() override { return m_completion = completion; }

    bool condition = false;
    float completion = 0.0f;
    int evaluations = 0;
    int immediateAwards = 0;
    int awards = 0;
};

class ProbeTemplate : public go::ObjectiveTemplate {
public:
    // The team is ignored: any team number gets the template's name as its key.
    const std::string& getObjectiveCompletetionString1(int) const override { return getName(); }
    sw::IObject* createObject() override
    {
        auto* o = new ProbeObjective(this);
        // Marks the probe alive and in need of updates before init() runs. The tests drive probes
        // through updateObjects() alone, so an objective it passed over would stay unevaluated.
        o->updateFlags(sw::OFAlive | sw::OFHasUpdate, 0);
        return o;
    }
};

// Counts recorded texts of one type that contain the fragment. A text holding the fragment twice
// still counts as one, so the result is a number of messages.
int countOf(const DebugRecorder& debug, DebugType type, const std::string& fragment)
{
    int n = 0;
    for (const std::string& text : debug.texts(type))
        n += text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// Puts a fake game, two players and a real object manager behind the globals the objectives read.
// Tests make spawners and objectives with the helpers, then advance everything with step().
// go::objectiveManager is not set here; a test that needs it points it at m_objectives itself.
class ObjectiveTest : public vhtest::gameobjects::ModuleTest {
protected:
    ObjectiveTest()
    {
        // A script line can create a template only by a registered class name, so the three kinds
        // are registered before any test runs its first create line.
        m_templates->registerTemplateClass(go::CID_DestroyTargetObjectiveTemplate, "DestroyTargetObjectiveTemplate");
        m_templates->registerTemplateClass(go::CID_ANDCompositeObjectiveTemplate, "ANDCompositeObjectiveTemplate");
        m_templates->registerTemplateClass(go::CID_TimerObjectiveTemplate, "TimerObjectiveTemplate");
        registerModuleCommands();
        // Objectives advance only while the status is Playing; a test that wants them to stand
        // still changes this.
        m_game.status = GameStatus::Playing;
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
        m_players = new sw::PlayerManager;
        sw::playerManager = m_players;
        for (TeamPlayer* p : {&m_ally, &m_enemy}) {
            p->setName("p" + std::to_string(p->getId()));
            m_players->addPlayer(p);
        }
    }
    // Objects go first, while the templates, players, game and objective manager they may use are
    // still in place. Then the fixture drops its own references, and each global is cleared so
    // that the next test does not find a pointer into this one.
    ~ObjectiveTest() override
    {
        m_manager->deleteAllRegisteredObjects();
        m_spawnerTemplate->release();
        m_probeTemplate->release();
        sw::playerManager = nullptr;
        m_players->release();
        kelv::vh::game = nullptr;
        go::objectiveManager = nullptr;
    }

    // Gives a named spawner that has spawned nothing yet. The pointer is borrowed: tests do not
    // release it, and deleteAllRegisteredObjects() ends it.
    Spawner* spawner(const std::string& name)
    {
        auto* s = static_cast<Spawner*>(m_spawnerTemplate->createObject());
        s->init();
        s->setName(name);
        return s;
    }
    // An objective of the template, spawned by the spawner.
    template <class T = go::Objective>
    T* spawn(const std::string& templateName, Spawner* by)
    {
        // The lookup result is used unchecked, so a create line for templateName must have run
        // before.
        sw::IObject* o = m_templates->getTemplate(templateName)->createObject();
        // Initialised before the spawner notes it, so the id copied by spawned() is the one the
        // object carries from then on.
        o->init();
        by->spawned(o);
        // Null when the template makes an object of another kind than T.
        return dynamic_cast<T*>(o);
    }
    ProbeObjective* probe(Spawner* by, float delay = 0.0f)
    {
        // All probes share one template, so each call replaces the delay set by the one before. A
        // test that needs a delay therefore works with one probe at a time.
        m_probeTemplate->setObjectiveDelay(delay);
        auto* o = static_cast<ProbeObjective*>(m_probeTemplate->createObject());
        o->init();
        by->spawned(o);
        return o;
    }
    // One world update of dt seconds. With no delay an objective needs two of them: the first
    // meets it, the second accomplishes it.
    void step(float dt = 0.5f) { m_manager->updateObjects(dt, sw::UFTDefault, 0); }

    FakeGame m_game;
    // Outlives the objectives, which leave its list when destroyed.
    go::ObjectiveManager m_objectives;
    sw::PlayerManager* m_players = nullptr;
    // Player id, then team: player 4 is on team 1 and player 5 on team 2. The scoring test relies
    // on both.
    TeamPlayer m_ally{4, 1};
    TeamPlayer m_enemy{5, 2};
    // Created with one reference held by the fixture, which the destructor releases after the
    // objects made from the template are gone.
    SpawnerTemplate* m_spawnerTemplate = new SpawnerTemplate;
    ProbeTemplate* m_probeTemplate = new ProbeTemplate;
};

// Walks a probe through meeting, waiting and accomplishment. With a delay of 2, the timer stands
// at 0.5, 1.5 and 2.5 after steps 1 to 3, so step 4 is the first to find it past the delay. With a
// delay of 0 the timer must still exceed 0, which is why steps of length 0 do not bring the award.
TEST_F(ObjectiveTest, AMetObjectiveGivesEachAwardOnceAfterItsDelay)
{
    // An immediateAfter of 0 means that the immediate award does not come at all, as with a
    // negative delay.
    struct Case {
        float delay;
        std::vector<float> steps;
        // Steps, counted from 1, after which the awards have come.
        int immediateAfter;
        int awardAfter;
    };
    const Case cases[] = {
        {0.0f, {0.5f, 0.5f, 0.5f, 0.5f}, 1, 2},
        // The check comes before the step's length is added: 0.5 + 1 + 1 > 2.
        {2.0f, {0.5f, 1.0f, 1.0f, 1.0f, 1.0f}, 1, 4},
        // A step of length 0 does not meet it a second time.
        {0.0f, {0.0f, 0.0f, 0.5f, 0.5f}, 1, 4},
        // Accomplished at once, without being met, and only once.
        {-1.0f, {0.5f, 0.5f, 0.5f}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        ProbeObjective* o = probe(spawner("s"), c.delay);
        o->condition = true;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            step(c.steps[i]);
            const int n = static_cast<int>(i) + 1;
            // Totals are compared after every step, so an award that comes early, late or twice
            // fails at the step where it happens.
            EXPECT_EQ(o->immediateAwards, c.immediateAfter != 0 && n >= c.immediateAfter ? 1 : 0) << n;
            EXPECT_EQ(o->awards, n >= c.awardAfter ? 1 : 0) << n;
            EXPECT_EQ(o->isAccomplished(), n >= c.awardAfter) << n;
            // Once met, the condition is not asked again.
            o->condition = false;
        }
        // An upper bound, since a negative delay accomplishes the objective without its condition
        // having to be met; whether it is asked there is left open.
        EXPECT_LE(o->evaluations, 1);
        // Clears the spawner named "s" and its probe, so the next case starts with an empty world.
        m_manager->deleteAllRegisteredObjects();
    }
}

// The condition is true from the start, so zero evaluations show that the status alone held the
// probe back. After the reset the condition is still true, and one more step brings the second
// evaluation and the second immediate award.
TEST_F(ObjectiveTest, NothingAdvancesOutsideThePlayingStatusAndAResetWaitsAgain)
{
    ProbeObjective* o = probe(spawner("s"));
    o->condition = true;
    for (GameStatus s : {GameStatus::PreGame, GameStatus::EndGame, GameStatus::Paused}) {
        m_game.status = s;
        step();
    }
    EXPECT_EQ(o->evaluations, 0);
    m_game.status = GameStatus::Playing;
    step();
    step();
    ASSERT_TRUE(o->isAccomplished());
    o->reset();
    EXPECT_FALSE(o->isAccomplished());
    EXPECT_EQ(o->getDelayTimer(), 0.0f);
    step();
    EXPECT_EQ(o->evaluations, 2);
    EXPECT_EQ(o->immediateAwards, 2);
}

TEST_F(ObjectiveTest, AClientObjectiveFollowsItsReplicatedCompletion)
{
    m_game.isClient = true;
    go::ObjectiveManager& manager = m_objectives;
    // Set before the probe is made, because a client's objective enters the manager's list itself.
    // No spawner is registered here, yet the probe is listed.
    go::objectiveManager = &manager;
    ProbeObjective* o = probe(spawner("s"));
    std::vector<go::IObjective*> listed;
    manager.getAllObjectives(listed);
    EXPECT_EQ(listed, std::vector<go::IObjective*>{o});
    // The probe's condition stays false throughout. What meets it on a client is the stored
    // completion reaching 1: at 0.5 nothing happens, at 1.0 one step meets it and the next
    // accomplishes it, without evaluate() being called.
    o->setStoredCompletion(0.5f);
    step();
    EXPECT_FALSE(o->isAccomplished());
    o->setStoredCompletion(1.0f);
    step();
    step();
    EXPECT_TRUE(o->isAccomplished());
    EXPECT_EQ(o->evaluations, 0);
    EXPECT_EQ(o->immediateAwards, 1);
    EXPECT_EQ(o->awards, 1);
    o->immediateDestroy();
    // The vector still holds the probe from the first call, so an empty result also shows that the
    // call replaces the content.
    manager.getAllObjectives(listed);
    EXPECT_TRUE(listed.empty());
}

TEST_F(ObjectiveTest, ACompositeIsMetWhenEveryChildInItsListIsAccomplished)
{
    run("ObjectTemplate.create ANDCompositeObjectiveTemplate all");
    // The case of these names differs from that of the spawners made below, A and b: a composite
    // finds its spawners regardless of case.
    script({"ObjectTemplate.addObjectiveSpawnerToComposite a", "ObjectTemplate.addObjectiveSpawnerToComposite B"});
    Spawner* a = spawner("A");
    Spawner* b = spawner("b");
    ProbeObjective* childA = probe(a);
    ProbeObjective* childB = probe(b);
    childA->completion = 0.5f;
    childB->completion = 1.0f;
    auto* all = spawn(std::string("all"), spawner("top"));
    ASSERT_NE(all, nullptr);
    // The mean of the children's completions: (0.5 + 1.0) / 2 = 0.75.
    EXPECT_FLOAT_EQ(all->getCompletion(), 0.75f);

    // B done and A not: not met.
    childB->condition = true;
    step();
    step();
    ASSERT_TRUE(childB->isAccomplished());
    EXPECT_FALSE(all->isAccomplished());
    EXPECT_EQ(m_game.winner, -1);
    // Both: met, and its team wins once the award comes.
    childA->condition = true;
    // Two steps accomplish childA; the composite can be met only after that and needs one more
    // step for its award. Four steps suffice whichever object is updated first.
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_TRUE(all->isAccomplished());
    EXPECT_EQ(m_game.winner, 1);
    EXPECT_EQ(m_game.victoryType, 3);
    // Comparing the whole list shows that the round was ended once, not again on a later step.
    EXPECT_EQ(m_game.statuses, std::vector<GameStatus>{GameStatus::EndGame});

    // Its reset resets the children it finds.
    all->reset();
    EXPECT_FALSE(childA->isAccomplished());
    EXPECT_FALSE(childB->isAccomplished());
}

// Separates two rules. Completion is the mean over the children found, so "idle" does not lower
// (0.5 + 1.0) / 2 = 0.75. Being met asks for every name in the list, so the same "idle" prevents
// it. With no child found, completion is 0 and the composite is not met, even for an empty list.
TEST_F(ObjectiveTest, ACompositeCountsOnlyTheChildrenItFinds)
{
    struct Case {
        std::vector<std::string> names;
        float completion;
        bool metWithBothDone;
    };
    const Case cases[] = {
        {{"a", "b"}, 0.75f, true},
        // A spawner that has spawned nothing yields no child.
        {{"a", "b", "idle"}, 0.75f, false},
        {{"idle", "a"}, 0.5f, false},
        // Names of no spawner, or of an object that is not one.
        {{"nobody", "plain"}, 0.0f, false},
        {{}, 0.0f, false},
    };
    Spawner* a = spawner("a");
    Spawner* b = spawner("b");
    spawner("idle");
    make()->setName("plain");
    ProbeObjective* childA = probe(a);
    ProbeObjective* childB = probe(b);
    childA->completion = 0.5f;
    childB->completion = 1.0f;
    // Both children are accomplished before any composite exists. Their completions stay at the
    // values set above, since a probe reports what the test gave it.
    childA->condition = childB->condition = true;
    step();
    step();
    int n = 0;
    for (const Case& c : cases) {
        // Templates stay registered between cases, so each case needs a template name of its own.
        const std::string name = "all" + std::to_string(n++);
        run("ObjectTemplate.create ANDCompositeObjectiveTemplate " + name);
        for (const std::string& child : c.names)
            run("ObjectTemplate.addObjectiveSpawnerToComposite " + child);
        auto* all = spawn(name, spawner("top" + name));
        EXPECT_FLOAT_EQ(all->getCompletion(), c.completion) << name;
        // Asked directly, without a step, so no composite is accomplished here and the round does
        // not end.
        EXPECT_EQ(all->evaluate(0.5f), c.metWithBothDone) << name;
    }
}

// The composite's only child is the spawner that spawned it, so each walk comes straight back to
// itself. Both the completion and the reset must return, and together they may leave a single
// warning.
TEST_F(ObjectiveTest, CompositesThatNameEachOtherAreCutOffWithOneWarning)
{
    run("ObjectTemplate.create ANDCompositeObjectiveTemplate loop");
    run("ObjectTemplate.addObjectiveSpawnerToComposite self");
    auto* loop = spawn(std::string("loop"), spawner("self"));
    EXPECT_FLOAT_EQ(loop->getCompletion(), 0.0f);
    loop->reset();
    EXPECT_EQ(countOf(m_debug, c_DTWarning, "nest too deep"), 1);
}

TEST_F(ObjectiveTest, CompositesNamingThemselvesOrEachOtherOftenEndAtOnce)
{
    // Each walk enters each composite once: one naming itself twice, and ten
    // naming all ten three times (past 10^30 visits at the depth bound), end
    // in a few visits, each template warned of once.
    ProbeObjective* leaf = probe(spawner("leaf"));
    leaf->completion = 1.0f;
    struct Case {
        int composites;
        int namesEach;
    } cases[] = {{1, 2}, {10, 3}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.composites);
        const std::string prefix = "mesh" + std::to_string(n++) + "_";
        std::vector<go::Objective*> made;
        for (int i = 0; i < c.composites; ++i) {
            run("ObjectTemplate.create ANDCompositeObjectiveTemplate " + prefix + std::to_string(i));
            // A real child with completion 1 beside the looping names, so the mean has something
            // to count.
            run("ObjectTemplate.addObjectiveSpawnerToComposite leaf");
            // In the second case each composite gets the leaf and 10 x 3 = 30 looping names, its
            // own among them.
            for (int j = 0; j < c.composites; ++j)
                for (int k = 0; k < c.namesEach; ++k)
                    run("ObjectTemplate.addObjectiveSpawnerToComposite " + prefix + "at" + std::to_string(j));
        }
        // Objectives are spawned after all templates have their lines, so every looping name leads
        // to a composite by the time the walks begin.
        for (int i = 0; i < c.composites; ++i)
            made.push_back(spawn(prefix + std::to_string(i), spawner(prefix + "at" + std::to_string(i))));
        // The warnings counted below are then those of the walks alone: completion, reset and the
        // evaluation in step().
        m_debug.clear();
        for (go::Objective* o : made) {
            const float completion = o->getCompletion();
            // Only the range is checked, as the exact mean depends on where the walk is cut.
            EXPECT_GE(completion, 0.0f);
            EXPECT_LE(completion, 1.0f);
            o->reset();
        }
        step();
        EXPECT_EQ(countOf(m_debug, c_DTWarning, "nest too deep or name each other"), c.composites);
    }
}

// Reaching one composite by two names is not a cycle. The completion is 0.5 whether middle counts
// once or as (0.5 + 0.5) / 2, so the missing warning is what tells this from a loop.
TEST_F(ObjectiveTest, ACompositeNamedTwiceBelowAnotherIsNoLoop)
{
    ProbeObjective* leaf = probe(spawner("leaf"));
    leaf->completion = 0.5f;
    run("ObjectTemplate.create ANDCompositeObjectiveTemplate middle");
    run("ObjectTemplate.addObjectiveSpawnerToComposite leaf");
    run("ObjectTemplate.create ANDCompositeObjectiveTemplate top");
    run("ObjectTemplate.addObjectiveSpawnerToComposite atMiddle");
    run("ObjectTemplate.addObjectiveSpawnerToComposite atMiddle");
    spawn(std::string("middle"), spawner("atMiddle"));
    auto* top = spawn(std::string("top"), spawner("atTop"));
    m_debug.clear();
    EXPECT_FLOAT_EQ(top->getCompletion(), 0.5f);
    top->reset();
    EXPECT_EQ(countOf(m_debug, c_DTWarning, "nest too deep"), 0);
}

// The objective belongs to team 1. Player 4, of that team, gets score 8 for the destruction, and
// player 5, of the other team, gets 9. The objective is accomplished in all four cases, with or
// without a player to score.
TEST_F(ObjectiveTest, ADestroyedTargetScoresItsDestroyerBySide)
{
    struct Case {
        int attacker;
        std::vector<std::pair<sw::IPlayer*, int>> scores;
    };
    const Case cases[] = {
        {4, {{&m_ally, 8}}},
        {5, {{&m_enemy, 9}}},
        // Nobody known: met without any score.
        {-1, {}},
        // An id of no player is skipped.
        {9, {}},
    };
    run("ObjectTemplate.create DestroyTargetObjectiveTemplate bridge");
    script({"ObjectTemplate.targetName Pad", "ObjectTemplate.team 1"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attacker);
        // The fake game outlives the cases, so the scores of the one before must go.
        m_game.scores.clear();
        Spawner* pad = spawner("pad");
        // Spawned objects collide, which puts them in the grid the lookup reads.
        sw::IObject* target = make(sw::OFCollision);
        pad->spawned(target);
        auto* armor = new FakeArmor;
        // Completion is the share of hit points lost: 1 - 30 / 120 = 0.75.
        armor->maxHitPoints = 120;
        armor->hitPoints = 30.0f;
        target->setComponent(kelv::vh::rules::IID_IArmor, armor);
        // Drops the test's own reference. The armour lives on through the one its target holds,
        // which is why it can still be changed below.
        armor->release();
        auto* o = spawn<go::DestroyTargetObjective>("bridge", spawner("objective"));
        EXPECT_FLOAT_EQ(o->getCompletion(), 0.75f);
        step();
        EXPECT_FALSE(o->isAccomplished());

        // The flag decides, not the hit points, which stay at 30. The last hitter is set before
        // the step, because the scoring reads it during the updates that follow.
        armor->destroyed = true;
        armor->lastHitPlayer = c.attacker;
        step();
        step();
        EXPECT_TRUE(o->isAccomplished());
        EXPECT_EQ(m_game.scores, c.scores);
        // A new target does not undo it, and nothing is given again.
        pad->spawned(make(sw::OFCollision));
        step();
        EXPECT_TRUE(o->isAccomplished());
        EXPECT_EQ(m_game.scores, c.scores);
        EXPECT_FLOAT_EQ(o->getCompletion(), 1.0f);
        // Removes this case's "pad", so that the next lookup of the name can only find the new
        // one.
        m_manager->deleteAllRegisteredObjects();
    }
}

// "unset" has no target name, while "bare" finds a target that carries no armour. Neither may be
// taken for a destroyed target.
TEST_F(ObjectiveTest, ADestroyTargetWithoutTargetOrArmourIsNeverMet)
{
    run("ObjectTemplate.create DestroyTargetObjectiveTemplate unset");
    run("ObjectTemplate.create DestroyTargetObjectiveTemplate bare");
    run("ObjectTemplate.targetName pad");
    spawner("pad")->spawned(make(sw::OFCollision));
    for (const char* name : {"unset", "bare"}) {
        auto* o = spawn<go::DestroyTargetObjective>(name, spawner(std::string("by") + name));
        step();
        step();
        EXPECT_FALSE(o->isAccomplished()) << name;
        // Completion reads 1 when there is nothing to measure, so outside a client a full
        // completion does not mean that the objective is met.
        EXPECT_FLOAT_EQ(o->getCompletion(), 1.0f) << name;
    }
}

// Two objectives of one template fail in the same way. Both live on without a networkable, and the
// template warns for the first alone, as a warning and not an error.
TEST_F(ObjectiveTest, AnObjectiveWhoseNetworkableFailsInPlayIsReportedOncePerTemplate)
{
    run("ObjectTemplate.create TimerObjectiveTemplate clock");
    run("ObjectTemplate.networkableInfo NoSuchInfo");
    for (const char* by : {"s1", "s2"}) {
        auto* o = spawn<go::TimerObjective>("clock", spawner(by));
        EXPECT_EQ(o->getNetworkable(), nullptr);
    }
    EXPECT_EQ(countOf(m_debug, c_DTWarning, "Failed to create ObjectiveNetworkable"), 1);
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
}

// The limit is 50 percent of the setting: 600 x 0.5 = 300 s, so 150 steps of 1 s give completion
// 0.5. The time is added first and then compared, and it must exceed the limit: step 301 meets the
// timer and step 302 brings the win.
TEST_F(ObjectiveTest, ATimerIsMetAfterItsShareOfTheServerSettingAndItsTeamWins)
{
    m_game.attackerTicketsMod = 600;
    run("ObjectTemplate.create TimerObjectiveTemplate clock");
    script({"ObjectTemplate.timeLimit 50", "ObjectTemplate.team 2"});
    auto* timer = spawn<go::TimerObjective>("clock", spawner("s"));
    for (int i = 0; i < 150; ++i)
        step(1.0f);
    EXPECT_FLOAT_EQ(timer->getCompletion(), 0.5f);
    // Paused time does not count.
    m_game.status = GameStatus::Paused;
    step(100.0f);
    m_game.status = GameStatus::Playing;
    for (int i = 0; i < 150; ++i)
        step(1.0f);
    EXPECT_FALSE(timer->isAccomplished()) << "300 s is not past 300 s";
    step(1.0f);
    step(1.0f);
    EXPECT_TRUE(timer->isAccomplished());
    EXPECT_EQ(m_game.winner, 2);
    EXPECT_EQ(m_game.victoryType, 3);
    EXPECT_EQ(m_game.statuses, std::vector<GameStatus>{GameStatus::EndGame});
    // Met, it stops counting; a reset keeps what it counted.
    step(1.0f);
    EXPECT_FLOAT_EQ(timer->getElapsedTime(), 301.0f);
    timer->reset();
    EXPECT_FLOAT_EQ(timer->getElapsedTime(), 301.0f);
    // Capped at 1, although 301 / 300 is slightly more.
    EXPECT_FLOAT_EQ(timer->getCompletion(), 1.0f);

    // Without a timeLimit line the timer counts as complete and is met at its first evaluation,
    // with no time elapsed.
    run("ObjectTemplate.create TimerObjectiveTemplate now");
    auto* now = spawn<go::TimerObjective>("now", spawner("t"));
    EXPECT_FLOAT_EQ(now->getCompletion(), 1.0f);
    EXPECT_TRUE(now->evaluate(0.5f));
}

TEST_F(ObjectiveTest, TheManagerFindsRootsThroughRegisteredSpawners)
{
    go::ObjectiveManager& manager = m_objectives;
    go::objectiveManager = &manager;
    // Defaults before any line.
    EXPECT_EQ(manager.getDefender(), 0);
    EXPECT_TRUE(manager.getAttackerLoseTicketsOnDeath());
    EXPECT_FALSE(manager.getDefenderLoseTicketsOnDeath());
    // Root 1 is set twice, the second time to a spawner that was not registered, and Root1 stays.
    // Roots 2 and 3 each name something the manager does not hold: one was not registered, the
    // other differs in case.
    script({"objectiveManager.registerObjectSpawner Root1", "objectiveManager.setRootObjectSpawner 1 Root1",
            "objectiveManager.setRootObjectSpawner 1 Other", "objectiveManager.setRootObjectSpawner 2 unregistered",
            "objectiveManager.registerObjectSpawner case", "objectiveManager.setRootObjectSpawner 3 CASE",
            "objectiveManager.setDefender 2", "objectiveManager.attackerLoseTicketsOnDeath 0",
            "objectiveManager.defenderLoseTicketsOnDeath 1"});
    EXPECT_EQ(manager.getDefender(), 2);
    EXPECT_FALSE(manager.getAttackerLoseTicketsOnDeath());
    EXPECT_TRUE(manager.getDefenderLoseTicketsOnDeath());

    // Not there yet: looked up again at the next request.
    EXPECT_EQ(manager.getRootObjective(1), nullptr);
    // The object's name differs in case from the registered Root1 and is still found: the search
    // for the world object ignores case, unlike the manager's own list of names.
    Spawner* root = spawner("root1");
    EXPECT_EQ(manager.getRootObjective(1), nullptr) << "nothing spawned yet";
    root->spawned(make(sw::OFCollision));
    EXPECT_EQ(manager.getRootObjective(1), nullptr) << "not an objective";
    ProbeObjective* first = probe(root);
    EXPECT_EQ(manager.getRootObjective(1), first);
    // The root follows what its spawner spawns.
    ProbeObjective* second = probe(root);
    EXPECT_EQ(manager.getRootObjective(1), second);
    // These two spawners exist and have spawned objectives, so the null results below can come
    // only from the registration rules.
    probe(spawner("unregistered"));
    probe(spawner("case"));
    EXPECT_EQ(manager.getRootObjective(2), nullptr) << "a root must be registered";
    EXPECT_EQ(manager.getRootObjective(3), nullptr) << "the manager's names compare exactly";

    // The round's end leaves registrations, roots and settings.
    manager.reset();
    EXPECT_EQ(manager.getRootObjective(1), second);
    EXPECT_EQ(manager.getDefender(), 2);
    EXPECT_TRUE(manager.getDefenderLoseTicketsOnDeath());
}

TEST_F(ObjectiveTest, ADestroyedSpawnerIsNoLongerReached)
{
    go::ObjectiveManager& manager = m_objectives;
    go::objectiveManager = &manager;
    manager.registerObjectSpawner("root");
    manager.setRootObjectSpawner(1, "root");
    Spawner* root = spawner("root");
    ProbeObjective* objective = probe(root);
    ASSERT_EQ(manager.getRootObjective(1), objective);
    // Destroys the spawner alone. Outside a client the manager reaches objectives through their
    // spawners, so the objective drops out of both lookups although nobody destroyed it.
    root->immediateDestroy();
    EXPECT_EQ(manager.getRootObjective(1), nullptr);
    std::vector<go::IObjective*> all;
    manager.getAllObjectives(all);
    EXPECT_TRUE(all.empty());
}

TEST_F(ObjectiveTest, TheManagerListsObjectivesInByteOrderOfTheirSpawners)
{
    // The global stays unset; the manager is asked directly and works from its registered names
    // and the world's objects.
    go::ObjectiveManager& manager = m_objectives;
    for (const char* name : {"beta", "Zulu", "alpha", "none"})
        manager.registerObjectSpawner(name);
    ProbeObjective* beta = probe(spawner("beta"));
    ProbeObjective* zulu = probe(spawner("Zulu"));
    ProbeObjective* alpha = probe(spawner("alpha"));
    // Starts with an entry to show that the call replaces the content. Upper case sorts before
    // lower case in byte order, so Zulu comes before alpha, and "none", which has no spawner
    // object, adds nothing.
    std::vector<go::IObjective*> all{beta};
    manager.getAllObjectives(all);
    EXPECT_EQ(all, (std::vector<go::IObjective*>{zulu, alpha, beta}));
}

TEST_F(ObjectiveTest, ManagerCommandsNeedTheManager)
{
    // The reply to a command that does not exist serves as the yardstick: without a manager, real
    // commands must answer in just the same way.
    const std::string unknown = run("objectiveManager.noSuchCommand 2");
    EXPECT_EQ(run("objectiveManager.setDefender 2"), unknown);
    EXPECT_EQ(run("objectiveManager.attackerLoseTicketsOnDeath"), unknown);
    go::ObjectiveManager& manager = m_objectives;
    go::objectiveManager = &manager;
    // Called without an argument, the command reads the setting; "1" is the default, so the
    // earlier setDefender line and reads left no trace.
    EXPECT_EQ(run("objectiveManager.attackerLoseTicketsOnDeath"), "1");
}

TEST_F(ObjectiveTest, TemplatesTakeTheirLinesAndWriteBackOnlyTheSimpleObjects)
{
    struct Case {
        const char* type;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"TimerObjectiveTemplate", {"ObjectTemplate.timeLimit 40"}},
        {"DestroyTargetObjectiveTemplate", {"ObjectTemplate.targetName bridge"}},
        {"ANDCompositeObjectiveTemplate", {"ObjectTemplate.addObjectiveSpawnerToComposite a"}},
    };
    auto* simple = new sw::SimpleObjectTemplate;
    simple->setName("plain2");
    // Written under the same name as the templates below, since the name is part of the text being
    // compared.
    const std::string plain = scriptOf(simple);
    simple->release();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        run(std::string("ObjectTemplate.create ") + c.type + " plain2");
        script(c.lines);
        // The last line is refused and leaves team 2 in place. It runs once per case, which gives
        // the three refusals counted at the end.
        script({"ObjectTemplate.objectiveDelay 2.5", "ObjectTemplate.team 2", "ObjectTemplate.objectiveName Bridge",
                "ObjectTemplate.team -1"});
        auto* t = dynamic_cast<go::ObjectiveTemplate*>(m_templates->getTemplate("plain2"));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->queryImplementation(go::CID_ObjectiveTemplate), t);
        EXPECT_FLOAT_EQ(t->getObjectiveDelay(), 2.5f);
        EXPECT_EQ(t->getTeam(), 2);
        EXPECT_EQ(t->getObjectiveName(), "Bridge");
        // The same lines as a simple object of the same name.
        std::string written = scriptOf(dynamic_cast<io::IConsoleSaveable*>(t));
        const std::string created = std::string("ObjectTemplate.create ") + c.type;
        // The class in the create line is the one expected difference. Once it is swapped, the
        // text must match exactly, so a timeLimit, delay or team line in the output would fail the
        // comparison.
        ASSERT_EQ(written.find(created), 0u) << written;
        written.replace(0, created.size(), "ObjectTemplate.create SimpleObject");
        EXPECT_EQ(written, plain);
        // The template is taken out of the active place before it is deleted, so later script
        // lines cannot reach it. With none active, the timeLimit line at the end is answered as
        // unknown.
        m_templates->setActiveObjectTemplate(nullptr);
        m_templates->deleteTemplate("plain2");
    }
    EXPECT_EQ(countOf(m_debug, c_DTWarning, "refused"), 3);
    EXPECT_EQ(run("ObjectTemplate.timeLimit"), "Unknown object or method!");
}

TEST_F(ObjectiveTest, CompletionKeysAreClassWideAndSetOnlyForTheTimer)
{
    run("ObjectTemplate.create TimerObjectiveTemplate t1");
    run("ObjectTemplate.create DestroyTargetObjectiveTemplate d1");
    run("ObjectTemplate.create ANDCompositeObjectiveTemplate a1");
    auto key = [this](const char* name, int team) {
        // Returns a copy of the key, so a result does not change when a later line sets the
        // class's key.
        return dynamic_cast<go::ObjectiveTemplate*>(m_templates->getTemplate(name))->getObjectiveCompletetionString1(team);
    };
    EXPECT_EQ(key("d1", 1), "AXIS_DESTROYED_OBJECTIVE1");
    EXPECT_EQ(key("a1", 2), "ALLIES_OBJECTIVE_ACCOMPLISHED1");
    // With a destroy-target template active, the line still sets the timer's key.
    script({"ObjectTemplate.setObjectiveCompletetionString1 TIMER_DONE 2",
            "ObjectTemplate.setObjectiveCompletetionString1 IGNORED 3"});
    run("ObjectTemplate.create TimerObjectiveTemplate t2");
    EXPECT_EQ(key("t1", 2), "TIMER_DONE");
    EXPECT_EQ(key("t2", 1), "AXIS_OBJECTIVE_TIMER_TIMED_OUT1");
    // Teams other than 1 and 2 have no key, so the line for team 3 stored nothing.
    EXPECT_EQ(key("t2", 3), "");
    EXPECT_EQ(key("d1", 2), "ALLIES_DESTROYED_OBJECTIVE1");
    // The key belongs to the class and outlives this test's templates, so the default is put back
    // for tests that run later in the same process.
    go::TimerObjectiveTemplate::setObjectiveCompletetionString1("ALLIES_OBJECTIVE_TIMER_TIMED_OUT1", 2);
}

} // namespace
} // namespace vhtest::objective
