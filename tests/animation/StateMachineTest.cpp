// The state machine as the animation scripts build it through the module's
// commands, its transition rules, and the instances that play it.
#include <cmath>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/AnimationCommands.h"
#include "animation/AnimationStateMachine.h"
#include "animation/AnimationStateMachineInstance.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "support/AnimationFileWriter.h"
#include "support/CommandListing.h"
#include "support/TempFileManager.h"
#include "world/BundleTemplate.h"

using namespace kelv;
using anim::AnimationState;
using anim::AnimationStateMachine;
using anim::AnimationStateMachineInstance;
using anim::Skeleton;

namespace {

// One bone standing at x in every frame of a two-frame animation.
std::string standingAnimation(float x)
{
    // Both frames hold the same rotation and position, so the bone samples to x at whatever time
    // the slot stands. A test can then tell from the bone's x which file was posed, without
    // working out frame times.
    const std::vector<std::array<float, 4>> rotations(2, {0, 0, 0, 1});
    const std::vector<std::array<float, 3>> positions(2, {x, 0, 0});
    return vhtest::animationFile(2, 15, {vhtest::keyTrack("asm_bone", rotations, positions, 15)});
}

// Drives the module the way a script would: text lines go through a console into the registered
// commands, and the tests then read the active machine or the warnings recorded in m_debug. Files
// written through m_files are what the addAnimation lines load.
class StateMachineTest : public vhtest::AnimationTest {
protected:
    StateMachineTest() { m_registry.registerConsoleObjects(anim::animationModuleCommands()); }

    void TearDown() override
    {
        // The active machine is reached through a static accessor, not owned by the fixture, so it
        // would outlive the test. The first test expects to find none before it runs init, and a
        // leftover machine would break that.
        AnimationStateMachine::shutdown();
        vhtest::AnimationTest::TearDown();
    }

    void run(const std::string& line)
    {
        std::string result;
        // The command's result text is dropped. A refused or failed line does not stop the test
        // here, so each test checks the machine's state or the recorded warnings afterwards.
        m_console.handleCommand(line, result, static_cast<sarn::AccessType>(sarn::endUserAccess | sarn::fullAccess));
    }

    void script(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            run("AnimationStateMachine." + line);
    }

    // Looks the command up by its exact name in the module's own list. An unknown name adds a
    // failure besides returning false, so a misspelt name under EXPECT_FALSE cannot pass
    // unnoticed.
    bool active(const std::string& name)
    {
        for (sarn::ConsoleObject* command : anim::animationModuleCommands())
            if (command->getFunctionName() == name)
                return command->isActive();
        ADD_FAILURE() << name;
        return false;
    }

    // Dereferences the active machine without a check, so init must have run first.
    static AnimationStateMachine& machine() { return *AnimationStateMachine::getActiveAnimationStateMachine(); }
    // The index from findState goes straight into getState, and findState answers -1 for an
    // unknown name. Use this for states known to exist, and call findState directly to test for
    // absence.
    static AnimationState& state(const std::string& name) { return *machine().getState(machine().findState(name)); }

    // ASSERT_TRUE inside a helper leaves just the helper. If a write fails, the failure is
    // recorded but the calling test runs on.
    void writeFile(const std::string& name, const std::string& bytes) { ASSERT_TRUE(m_files.folder().write(name, bytes)); }

    vhtest::TempFileManager m_files;
    // Declared before the console because members are built in declaration order and the console's
    // initializer takes the registry. The constructor's body adds the commands afterwards, and the
    // console still finds them.
    sarn::ConsoleObjects m_registry;
    sarn::io::OldConsole m_console{true, m_registry};
};

TEST_F(StateMachineTest, RowsMatchTheTableAndComeAliveWithTheMachineAndItsFirstState)
{
    EXPECT_EQ(vhtest::describeCommands(anim::animationModuleCommands()),
              vhtest::goldenRows("animation/animation_commands.golden"));
    // init is available with no machine. createState needs a machine, so running it early neither
    // works nor creates one as a side effect.
    EXPECT_TRUE(active("init"));
    EXPECT_FALSE(active("createState"));
    run("AnimationStateMachine.createState early");
    EXPECT_EQ(AnimationStateMachine::getActiveAnimationStateMachine(), nullptr);

    run("AnimationStateMachine.init");
    ASSERT_NE(AnimationStateMachine::getActiveAnimationStateMachine(), nullptr);
    EXPECT_TRUE(active("createState"));
    // A machine alone is not enough for the commands that edit a state; setFlag becomes active
    // after the first createState.
    EXPECT_FALSE(active("setFlag"));
    script({"createState Walk", "setFlag 32", "setFlag 64", "addTransitionOne 3 0 1", "setSoundTrigger 7",
            "setSpeed 0.5 2 3", "removeXYZonAnimations 1 0 1", "setCameraShakeTimeToShake 0 4",
            "setCameraShakePitch 1 2 10", "setCameraShakeYaw 2 9 9", "setOtherState 1 Weapon", "setOtherState 2 X"});
    EXPECT_TRUE(active("setFlag"));
    const AnimationState& walk = state("walk");
    // setFlag adds bits instead of replacing them: 32 and then 64 leave 96.
    EXPECT_EQ(walk.m_flags, 96u);
    EXPECT_TRUE(walk.m_transitions.empty()) << "three arguments of four run nothing";
    EXPECT_EQ(walk.m_soundTrigger, 7);
    EXPECT_EQ(walk.m_speeds[0], 0.5f);
    EXPECT_EQ(walk.m_speeds[2], 3.0f);
    EXPECT_TRUE(walk.m_removeX && !walk.m_removeY && walk.m_removeZ);
    EXPECT_FALSE(walk.m_cameraShakes[0].m_enabled) << "a duration alone does not enable the phase";
    EXPECT_EQ(walk.m_cameraShakes[0].m_timeToShake, 4.0f);
    EXPECT_TRUE(walk.m_cameraShakes[1].m_enabled);
    EXPECT_EQ(walk.m_cameraShakes[1].m_pitchFrequency, 10.0f);
    EXPECT_EQ(walk.m_otherStateNames[1], "Weapon");
    // Index 0 was not named and reads c_stateNone. Index 1 was given "Weapon", and the command
    // stores that name without looking it up, so its state index stays unresolved.
    EXPECT_EQ(walk.m_otherStates[0], anim::c_stateNone);
    EXPECT_EQ(walk.m_otherStates[1], anim::c_stateUnresolved);

    // A rate that would never blend in is refused; the old one stays.
    script({"setMorphFactor 0", "setMorphFactor -2"});
    // 5 is the rate a new state starts with. Both 0 and -2 are refused, and neither disturbs it.
    EXPECT_EQ(walk.m_morphFactor, 5.0f);
    // One warning for each refused rate. The count covers the whole test, so the earlier lines,
    // including the addTransitionOne that is one argument short, gave no warning.
    EXPECT_EQ(m_debug.texts(sarn::c_DTWarning).size(), 2u);
    script({"setMorphFactor 2000"});
    EXPECT_EQ(walk.m_morphFactor, 2000.0f);
}

TEST_F(StateMachineTest, NamesAreFoundWithoutCaseButActivatedExactlyAndDuplicatesAreRefused)
{
    sarn::world::BundleTemplate::setLevelLoading(false);
    AnimationStateMachine::init();
    script({"createState Idle", "createState Run", "createState IDLE"});
    EXPECT_TRUE(m_debug.contains(sarn::c_DTWarning, "createState. State already exists:IDLE"));
    // Idle is 0 and Run is 1. IDLE collides with Idle because names are compared without case, so
    // it adds no third state.
    EXPECT_EQ(machine().getNumberOfStates(), 2);
    EXPECT_EQ(machine().findState("iDlE"), 0);
    // Creating a state also makes it the active one, so Run is active here. "idle" differs from
    // "Idle" in case, which setActiveState does not accept, and Run stays active.
    script({"setActiveState idle"});
    EXPECT_EQ(machine().getActiveState()->getName(), "Run");
    script({"setActiveState Idle"});
    EXPECT_EQ(machine().getActiveState()->getName(), "Idle");

    script({"addSpeakConnectionSymbol a", "addSpeakConnectionSymbol \xc3"});
    EXPECT_EQ(machine().getSpeakConnectionState('a'), 1) << "bound to the last state, not the active one";
    EXPECT_EQ(machine().getSpeakConnectionState('b'), -1);
    // The byte 0xc3 was refused with a warning, so it reads -1 just like 'b', which was not asked
    // for. A code of 300 does not fit in a byte and answers 0, not -1.
    EXPECT_EQ(machine().getSpeakConnectionState(0xc3), -1);
    EXPECT_EQ(machine().getSpeakConnectionState(300), 0);
    EXPECT_TRUE(m_debug.contains(sarn::c_DTWarning, "addSpeakConnectionSymbol not found:"));
}

TEST_F(StateMachineTest, ReplacingTextNeverSearchesWhatItInserted)
{
    struct Case {
        std::string text, find, replacement, result;
        bool replaced;
    };
    // In the first case the "a" at index 0 becomes "ab" and the search resumes at index 2, finds
    // the next "a" at index 3 and gives "abXab". Resuming inside the inserted text would find its
    // "a" again and not end. An empty replacement, or one equal to the searched text, changes
    // nothing and returns false even though "a" occurs.
    const Case cases[] = {
        {"aXa", "a", "ab", "abXab", true}, {"aXa", "a", "", "aXa", false}, {"aXa", "a", "a", "aXa", false},
        {"aXa", "q", "r", "aXa", false},   {"", "a", "b", "", false},      {"Lb_walk_1p", "walk", "run", "Lb_run_1p", true},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(anim::replaceSubString(text, c.find, c.replacement), c.replaced) << c.text << " " << c.find;
        EXPECT_EQ(text, c.result) << c.text << " " << c.find;
    }
}

TEST_F(StateMachineTest, FirstPersonPathsTakeSlotOneAndCopiesPickTheirTokens)
{
    writeFile("anims/walk_1p.baf", standingAnimation(0.1f));
    writeFile("anims/walk_3p.baf", standingAnimation(0.2f));
    writeFile("anims/run_3p.baf", standingAnimation(0.3f));
    writeFile("anims/run_1p.baf", standingAnimation(0.4f));
    writeFile("anims/walk_1P.baf", standingAnimation(0.5f));
    AnimationStateMachine::init();
    script({"createState Ub_walk", "addAnimation anims/walk_1p.baf 2 1", "addAnimation anims/walk_3p.baf 1 0",
            "addTransitionOne 3 0 1 Lb_walk", "returnToState Ub_walk", "addIdle walk_idle",
            "createState Upper1P", "addAnimation anims/walk_1P.baf 1 1", "addAnimation anims/walk_1p.baf 1 1"});
    const AnimationState& walk = state("Ub_walk");
    // The first-person path was added first and went to slot 1, which left an empty entry in slot
    // 0. The third-person path added next does not fill that entry: the size stays 2, slot 0 has
    // no animation and slot 1 keeps its speed of 2.
    ASSERT_EQ(walk.m_animations.size(), 2u);
    EXPECT_EQ(walk.m_animations[0].m_animation, nullptr);
    EXPECT_EQ(walk.m_animations[1].m_animation->m_path, "anims/walk_1p.baf");
    EXPECT_EQ(walk.m_animations[1].m_speed, 2.0f);
    // Upper case 1P is a third-person path.
    const AnimationState& upper = state("Upper1P");
    // The two paths differ only in the case of the "p". The token is matched with case, so
    // walk_1P.baf lands in slot 0 and walk_1p.baf in slot 1.
    ASSERT_EQ(upper.m_animations.size(), 2u);
    EXPECT_EQ(upper.m_animations[0].m_animation->m_path, "anims/walk_1P.baf");

    // A one-animation state copied to a name starting "ub_" in any case uses
    // the third-person token; the names it refers to follow the copy.
    script({"createState uB_walk_one", "addAnimation anims/walk_3p.baf 1 1",
            "copyState run walk run 3 other 4", "copyState2 jog nothing"});
    // The first two arguments put "run" in place of "walk" in the state's name. The pair "run 3"
    // then supplies the path token and the speed, giving anims/run_3p.baf at speed 3. Had "other
    // 4" been picked, the path would name a file that was not written. The looping setting comes
    // from the source state.
    const AnimationState& copy = state("uB_run_one");
    ASSERT_EQ(copy.m_animations.size(), 1u);
    EXPECT_EQ(copy.m_animations[0].m_animation->m_path, "anims/run_3p.baf");
    EXPECT_EQ(copy.m_animations[0].m_speed, 3.0f);
    EXPECT_TRUE(copy.m_animations[0].m_looping);
    // Copying leaves the source active, so several copies can follow one setActiveState. The
    // copyState2 line made nothing, because "nothing" does not occur in the active state's name.
    EXPECT_EQ(machine().getActiveState()->getName(), "uB_walk_one");
    EXPECT_EQ(machine().findState("jog"), -1);

    script({"setActiveState Ub_walk", "copyState2 run walk"});
    // copyState2 takes no speeds, so the copy keeps the source's 2. The replacement reaches the
    // transition target, the return state, the idle and the animation path: Lb_walk becomes Lb_run
    // and walk_1p.baf becomes run_1p.baf.
    const AnimationState& ran = state("Ub_run");
    EXPECT_EQ(ran.m_transitions.at(0).m_targetName, "Lb_run");
    EXPECT_EQ(ran.m_returnToState, "Ub_run");
    EXPECT_EQ(ran.m_idles.at(0).m_name, "run_idle");
    EXPECT_EQ(ran.m_animations.at(1).m_animation->m_path, "anims/run_1p.baf");
    EXPECT_EQ(ran.m_animations.at(1).m_speed, 2.0f);

    // A copy whose animations cannot be had is removed again.
    const int before = machine().getNumberOfStates();
    // No file has "swim" in its path, so the new state gets no animation. Comparing the count as
    // well as the name shows that no half-made state is left behind.
    script({"setActiveState Ub_walk", "copyState swim walk swim 1 swim 1"});
    EXPECT_EQ(machine().getNumberOfStates(), before);
    EXPECT_EQ(machine().findState("Ub_swim"), -1);
}

TEST_F(StateMachineTest, InputTransitionsHoldInsideTheirWidenedRanges)
{
    AnimationStateMachine::init();
    struct Case {
        int input;
        float min, max;
        bool present;
        float value;
        bool fires;
    };
    // -1 and 1 on the first condition both widen away from zero.
    const Case cases[] = {
        {3, 1, 1, true, 1.0f, false},     {3, 1, 1, true, 999999.0f, true}, {3, -1, 1, true, -5e5f, true},
        {3, 0, 0.5f, true, 0.5f, true},   {3, 0.1f, 0.5f, false, 0.3f, false}, {3, -1, 0, false, 0.3f, true},
        {-1, -1, 1, true, 0.0f, false},   {60, -1, 0, true, 0.0f, true},    {3, 0, 1, true, NAN, false},
    };
    for (const Case& c : cases) {
        // A fresh machine for each case leaves From at index 0 with a single transition and To at
        // index 1. Without it the transitions of earlier cases would still be there to fire.
        AnimationStateMachine::init();
        script({"createState From", "setSpeed 2 3 4", "createState To", "setActiveState From",
                "addTransitionOne " + std::to_string(c.input) + " " + std::to_string(c.min) + " " +
                    std::to_string(c.max) + " To"});
        sarn::io::PlayerInput input;
        // Inputs -1 and 60 are not written into the input object, since they would index its
        // values out of range. They reach the code under test through the transition alone.
        if (c.present && c.input >= 0 && c.input < 55) {
            input.setInputIsMapped(static_cast<sarn::io::PlayerInputMap>(c.input), true);
            input.values[c.input] = c.value;
        }
        float s0 = 0, s1 = 0, s2 = 0;
        EXPECT_EQ(state("From").checkTransitions(input, s0, s1, s2, 5.0f), c.fires ? 1 : 0)
            << c.input << " " << c.min << ".." << c.max << " at " << c.value;
        // The speeds are handed out whether or not a transition fires, and they are From's own 2,
        // 3 and 4, not those of the target.
        EXPECT_EQ(s1, 3.0f);
    }
}

TEST_F(StateMachineTest, SecondConditionsAndMissingTargetsAndWhenDoneTimes)
{
    AnimationStateMachine::init();
    // Creation order fixes the indices checked below: Stand 0, Crouch 1, Jump 2, Lost 3.
    // addToLatestTransition puts a second condition on the transition to Crouch, and both must
    // hold before it fires.
    script({"createState Stand", "addTransitionOne 3 0.5 2 Crouch", "addToLatestTransition 4 1 1",
            "addTransitionOne 5 0 2 Nowhere", "createState Crouch", "addTransitionWhenDone _POSE_",
            "createState Jump", "addTransitionWhenDone Stand", "createState Lost", "addTransitionWhenDone Gone"});
    sarn::io::PlayerInput input;
    input.setInputIsMapped(sarn::io::PlayerInputMap(3), true);
    input.setInputIsMapped(sarn::io::PlayerInputMap(5), true);
    input.values[3] = 1.0f;
    float s0, s1, s2;
    AnimationState& stand = state("Stand");
    // Input 3 meets the first condition, but input 4 is not mapped yet, so the walk goes on to the
    // next transition. Its input 5 lies in 0 to 2, and its target names no state, which is
    // reported as -2.
    EXPECT_EQ(stand.checkTransitions(input, s0, s1, s2, 5.0f), -2) << "missing target found on the first walk";
    EXPECT_EQ(stand.checkTransitions(input, s0, s1, s2, 5.0f), 0) << "then skipped";
    input.setInputIsMapped(sarn::io::PlayerInputMap(4), true);
    input.values[4] = 1.0f;
    // With input 4 at exactly 1 the second condition of 1 to 1 holds. Unlike a first condition, it
    // is not widened away from zero.
    EXPECT_EQ(stand.checkTransitions(input, s0, s1, s2, 5.0f), 1);
    // Second conditions count too: input 4 appears in no first condition of this state.
    EXPECT_TRUE(stand.hasInputTransition(4));
    EXPECT_FALSE(stand.hasInputTransition(6));

    struct Case {
        const char* state;
        float time;
        int next;
    };
    // A state is done when its time has gone above 1 or below 0; exactly 1 and exactly 0 still
    // count as playing. -1 means no change, which is also the answer when the target does not
    // exist (Lost) or no when-done target was set (Stand). 65535 is what _POSE_ gives in place of
    // a state index.
    const Case cases[] = {{"Jump", 1.0001f, 0}, {"Jump", 1.0f, -1},    {"Jump", 0.0f, -1}, {"Jump", -0.001f, 0},
                          {"Crouch", 2.0f, 65535}, {"Lost", 2.0f, -1}, {"Stand", 2.0f, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(state(c.state).update(c.time, ""), c.next) << c.state << " at " << c.time;
}

TEST_F(StateMachineTest, InstancesEnterChainAndStopAtTheBound)
{
    AnimationStateMachine::init();
    // Without animations the time stands at 100, so when-done targets fire at
    // once and a circle of them never settles.
    script({"createState Rest", "createState Fall", "addTransitionWhenDone Land", "createState Land",
            "addTransitionWhenDone _POSE_", "createState Ping", "addTransitionWhenDone Pong", "createState Pong",
            "addTransitionWhenDone Ping", "createState Held", "resetSkeleton"});
    AnimationStateMachineInstance instance;
    // Index 0 becomes the current state and also the one that _POSE_ leads back to. Asking for the
    // state already current returns false.
    instance.reset(0);
    EXPECT_FALSE(instance.setCurrentState(0));
    EXPECT_TRUE(instance.setCurrentState("FALL"));
    instance.updateState(0.1f, 0, "");
    EXPECT_EQ(instance.getCurrentState(), 0) << "Fall, Land, then the pose state in one update";

    instance.setCurrentState(machine().findState("Ping"));
    instance.updateState(0.1f, 0, "");
    instance.updateState(0.1f, 0, "");
    // Each of the two updates runs the circle up to the bound, yet one warning is recorded, so it
    // does not repeat every frame.
    EXPECT_EQ(m_debug.texts(sarn::c_DTWarning).size(), 1u);
    // Which of the two it stops on depends on the size of the bound, so either one is accepted.
    EXPECT_TRUE(instance.getCurrentState() == 3 || instance.getCurrentState() == 4);

    instance.setCurrentState(machine().findState("Held"));
    // The request to reset the skeleton is answered once, by the first update after entering the
    // state, and not repeated while the state is held.
    EXPECT_TRUE(instance.updateState(0.1f, 0, ""));
    EXPECT_FALSE(instance.updateState(0.1f, 0, ""));

    // The machine is not re-made under a living instance.
    run("AnimationStateMachine.init");
    // All six states survive, so the indices the instance holds stay valid.
    EXPECT_EQ(machine().getNumberOfStates(), 6);
    EXPECT_TRUE(m_debug.contains(sarn::c_DTWarning, "AnimationStateMachine.init refused"));
}

TEST_F(StateMachineTest, MorphingBlendsInAtTheStatesRateAndPosesTheChosenSlot)
{
    writeFile("anims/a.baf", standingAnimation(0.5f));
    writeFile("anims/b_1p.baf", standingAnimation(0.25f));
    AnimationStateMachine::init();
    script({"createState Slow", "addAnimation anims/a.baf 1 1", "createState Snap", "setMorphFactor 2000",
            "addAnimation anims/a.baf 1 1", "addAnimation anims/b_1p.baf 1 1"});
    bool ok = false;
    Skeleton skeleton = loadSkeleton(vhtest::skeletonFile(2, {vhtest::placedBone("asm_bone", 0xFFFF, 0, 0, 0)}), &ok);
    ASSERT_TRUE(ok);
    {
        AnimationStateMachineInstance instance;
        instance.reset(0);
        instance.updateState(0.05f, 0, "");
        // The first update after entering a state starts the blend at 0 and does not count its own
        // time. Each later one adds rate times time, 5 * 0.05 = 0.25, until the blend is held at
        // 1.
        EXPECT_EQ(instance.m_blend, 0.0f);
        const float steps[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
        for (float expected : steps) {
            instance.updateState(0.05f, 0, "");
            EXPECT_NEAR(instance.m_blend, expected, 1e-5f);
        }

        instance.setCurrentState(1);
        // No time passes in this update, so rate times time would add nothing. The blend is 1 all
        // the same, because a rate of 2000 makes the state enter fully blended.
        instance.updateState(0.0f, AnimationStateMachineInstance::c_slotOwnView, "");
        EXPECT_EQ(instance.m_blend, 1.0f);
        instance.updateAnimations(skeleton, 1, -1);
        skeleton.transform(nullptr, -1);
        EXPECT_NEAR(skeleton.m_bones[0].m_absolute[3].x, 0.25f, 1e-4f) << "slot 58 plays the first-person slot";
        // Same state, other slot: 0.5 is the x of a.baf in slot 0, where 0.25 came from b_1p.baf
        // in slot 1. With the blend at 1, nothing of the previous state mixes into either value.
        instance.forceUpdateAnimations(skeleton, 0, -1);
        skeleton.transform(nullptr, -1);
        EXPECT_NEAR(skeleton.m_bones[0].m_absolute[3].x, 0.5f, 1e-4f);
    }
}

TEST_F(StateMachineTest, PlayOnceSlotsRunBackwardsRestartOnEachPressAndKeepTheFirstBlendedOut)
{
    writeFile("anims/a.baf", standingAnimation(0.5f));
    AnimationStateMachine::init();
    script({"createState Rest", "addAnimation anims/a.baf 1 1", "createState Back", "addAnimation anims/a.baf -1 0",
            "addTransitionWhenDone Rest", "createState Shoot", "addAnimation anims/a.baf 1 0",
            "addTransitionOne 8 0.5 1 Nowhere"});
    AnimationStateMachineInstance instance;
    instance.reset(0);
    instance.setCurrentState(1);
    instance.updateState(0.1f, 0, "");
    EXPECT_EQ(instance.m_time, 1.0f) << "a backward play-once slot starts at its end";
    // Time moves by elapsed time times speed: 1 - 0.5 = 0.5 is still playing, and taking off
    // another 0.6 gives -0.1, which ends the slot and follows the when-done target to Rest.
    instance.updateState(0.5f, 0, "");
    EXPECT_EQ(instance.getCurrentState(), 1);
    instance.updateState(0.6f, 0, "");
    EXPECT_EQ(instance.getCurrentState(), 0) << "below 0 it is done";

    instance.setCurrentState(2);
    instance.updateState(0.1f, 0, "");
    sarn::io::PlayerInput input;
    input.setInputIsMapped(sarn::io::PlayerInputMap(8), true);
    float s0 = 0, s1 = 0, s2 = 0;
    struct Step {
        float fire, advance, time;
    };
    // Each press restarts the slot; holding the input does not.
    const Step steps[] = {{0, 0.25f, 0.25f}, {1, 0.25f, 0}, {1, 0.25f, 0.25f}, {0, 0.25f, 0.5f}, {1, 0, 0}};
    for (const Step& step : steps) {
        // The update runs before the input is checked, so a press discards that step's advance. In
        // step two the time goes from 0.25 to 0.5 and is then set to 0; in step three the input is
        // still held, and the time moves on to 0.25.
        instance.updateState(step.advance, 0, "");
        input.values[8] = step.fire;
        instance.checkTransitions(input, s0, s1, s2);
        EXPECT_EQ(instance.m_time, step.time) << step.fire;
        EXPECT_EQ(instance.getCurrentState(), 2) << "a target that names no state changes nothing";
    }

    const AnimationState::AnimationInfo* shooting = instance.m_currentAnimation;
    ASSERT_NE(shooting, nullptr);
    // No update runs between these two changes, so Rest's slot was never shown. Blending out of it
    // would make the pose jump.
    instance.setCurrentState(0);
    instance.setCurrentState(1);
    EXPECT_EQ(instance.m_previousAnimation, shooting) << "two changes keep the slot played before the first";
}

TEST_F(StateMachineTest, CameraShakesRotateBySineAndEndWithTheirDuration)
{
    AnimationStateMachine::init();
    script({"createState Calm", "createState Pitch", "setCameraShakePitch 0 2 10", "createState Timed",
            "setCameraShakeUpDown 0 0.5 3", "setCameraShakeTimeToShake 0 2"});
    AnimationStateMachineInstance instance;
    sarn::Mat4 m;
    instance.reset(0);
    // A state without shake phases reports false and leaves the matrix as identity.
    EXPECT_FALSE(instance.getCameraShakeTransform(m, 0.1f, 1.0f));
    EXPECT_EQ(m[1][1], 1.0f);

    instance.setCurrentState(1);
    // Five steps of 0.1. The bound of 0.55 lies between two steps, so rounding in t cannot change
    // their number.
    for (float t = 0.1f; t < 0.55f; t += 0.1f) {
        ASSERT_TRUE(instance.getCameraShakeTransform(m, 0.1f, 1.0f));
        // The angle is amplitude times the sine of frequency times shake time, in degrees.
        // m_shakeTime is read after the call, so the expected value uses the time the matrix was
        // made with.
        const float radians = 2.0f * std::sin(10.0f * instance.m_shakeTime) * 3.14159265f / 180.0f;
        EXPECT_NEAR(m[1][1], std::cos(radians), 1e-5f);
        EXPECT_NEAR(m[1][2], std::sin(radians), 1e-5f);
    }

    instance.setCurrentState(2);
    int frames = 0;
    // The limit of 100 frames turns a shake that fails to end into a failed check instead of an
    // endless loop.
    while (instance.getCameraShakeTransform(m, 0.25f, 2.0f) && frames < 100) {
        // The last argument scales the shake, so the height swings by 0.5 * 2 = 1 at most.
        EXPECT_NEAR(m[3].y, std::sin(3.0f * instance.m_shakeTime) * 0.5f * 2.0f, 1e-5f);
        ++frames;
    }
    EXPECT_EQ(frames, 7) << "the eighth quarter second reaches the duration";
    EXPECT_EQ(instance.getCurrentState(), 0);

    // Two phases that fade out in two steps each; past the last one a pure
    // shake state ends.
    script({"createState TwoPhases", "setCameraShakeRoll 0 1 1", "setCameraShakeFadeOut 0 10",
            "setCameraShakeRoll 1 1 1", "setCameraShakeFadeOut 1 10"});
    instance.setCurrentState(machine().findState("TwoPhases"));
    frames = 0;
    // A fade-out of 10 over steps of 0.05 takes off 0.5 a frame, which is how two steps use up a
    // phase's full strength. The second phase follows the first without a frame that reports
    // false.
    while (instance.getCameraShakeTransform(m, 0.05f, 1.0f) && frames < 100)
        ++frames;
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(instance.getCurrentState(), 0);
}

TEST_F(StateMachineTest, TheCacheKeepsPathsInOrderAndTweakScriptsSortStatesByKind)
{
    writeFile("anims/a.baf", standingAnimation(0.5f));
    writeFile("anims/b_1p.baf", standingAnimation(0.25f));
    AnimationStateMachine::init();
    script({"createState Ub_Fire", "addAnimation anims/b_1p.baf 1 0", "setAnimationInfo 1 1.5 0",
            "createState Lb_Run", "addAnimation anims/a.baf 0.75 1", "createState Wave",
            "addAnimation anims/a.baf 1.234 1", "addAnimation anims/b_1p.baf 3 1", "set1pAnimationSpeed Lb_Run 9",
            "set3pAnimationSpeed Wave 4711"});
    // Lb_Run has no slot 1, so the new first-person speed finds nothing to change and slot 0 keeps
    // 0.75. The state is marked as changed regardless.
    EXPECT_TRUE(state("Lb_Run").m_speedChanged);
    EXPECT_EQ(state("Lb_Run").m_animations[0].m_speed, 0.75f);
    script({"saveAnimationCache", "writeAnimationSpeedChanges"});
    // First-person speeds go to this one file whatever the state's name. Lb_Run is left out
    // because it has no slot 1.
    EXPECT_EQ(m_files.folder().read("animations/1panimationstweaking.con"),
              "AnimationStateMachine.set1pAnimationSpeed Ub_Fire 1.50\n"
              "AnimationStateMachine.set1pAnimationSpeed Wave 3.00\n");
    // Third-person speeds are split by name: Ub_ and Lb_ states go here, the others to the misc
    // file. Ub_Fire is listed although its slot 0 holds no animation. Wave is written there with
    // 1.23, so setting it to 4711 changed no speed.
    EXPECT_EQ(m_files.folder().read("animations/3panimationstweaking.con"),
              "AnimationStateMachine.set3pAnimationSpeed Ub_Fire 1.00\n"
              "AnimationStateMachine.set3pAnimationSpeed Lb_Run 0.75\n");
    EXPECT_EQ(m_files.folder().read("animations/miscanimationstweaking.con"),
              "AnimationStateMachine.set3pAnimationSpeed Wave 1.23\n");
    EXPECT_FALSE(state("Lb_Run").m_speedChanged);

    std::vector<std::string> paths;
    const std::string cache = m_files.folder().read("cache/animationcache.dat");
    ASSERT_TRUE(anim::parseAnimationCache(reinterpret_cast<const std::uint8_t*>(cache.data()), cache.size(), paths));
    // Paths stand in the order they were first requested, once each, although both files were
    // added to two states.
    EXPECT_EQ(paths, (std::vector<std::string>{"anims/b_1p.baf", "anims/a.baf"}));

    // A new machine reads the names at its first request; each animation
    // still loads from its own file.
    AnimationStateMachine::init();
    script({"createState Again", "addAnimation anims/a.baf 1 1"});
    // The request for a.baf brings in both cached names, but loads just the one asked for.
    // b_1p.baf has an entry whose animation is still null.
    ASSERT_EQ(machine().loadedAnimations().size(), 2u);
    EXPECT_EQ(machine().loadedAnimations()[0]->m_path, "anims/b_1p.baf");
    EXPECT_EQ(machine().loadedAnimations()[0]->m_animation, nullptr);
    EXPECT_NE(machine().loadedAnimations()[1]->m_animation, nullptr);
    EXPECT_EQ(state("Again").m_animations.size(), 1u);
}

TEST_F(StateMachineTest, DamagedCacheFilesLoadNothing)
{
    // Builds a cache file: a 32-bit count, then a 32-bit length and the bytes of each path. Length
    // and bytes are given separately so that a case can state a length its bytes do not have.
    const auto image = [](std::int32_t count, std::vector<std::pair<std::int32_t, std::string>> entries) {
        vhtest::ByteWriter out;
        out.i32(count);
        for (const auto& [length, bytes] : entries)
            out.i32(length).bytes(bytes);
        return out.str();
    };
    struct Case {
        std::string bytes;
        bool ok;
        std::size_t paths;
    };
    // An empty path is valid. A negative count, fewer entries than counted, a length past the end
    // of the data and a buffer too short for the count are all refused.
    const Case cases[] = {
        {image(0, {}), true, 0},
        {image(2, {{1, "a"}, {0, ""}}), true, 2},
        {image(-1, {}), false, 0},
        {image(2, {{1, "a"}}), false, 0},
        {image(1, {{5, "abc"}}), false, 0},
        {image(0x7fffffff, {}), false, 0},
        {"\x01\x00", false, 0},
    };
    for (const Case& c : cases) {
        // The list starts with an entry so that the size check also shows it being cleared. A file
        // that fails after its first path must not hand that path out either.
        std::vector<std::string> paths{"stale"};
        EXPECT_EQ(anim::parseAnimationCache(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size(),
                                            paths),
                  c.ok);
        EXPECT_EQ(paths.size(), c.paths);
    }
    writeFile("cache/animationcache.dat", image(3, {{1, "a"}}));
    writeFile("anims/a.baf", standingAnimation(0.5f));
    AnimationStateMachine::init();
    script({"createState One", "addAnimation anims/a.baf 1 1"});
    EXPECT_TRUE(m_debug.contains(sarn::c_DTWarning, "cache/animationCache.dat cannot be read"));
    // A damaged cache costs a warning and nothing more: the animation loads from its own file.
    EXPECT_EQ(state("One").m_animations.size(), 1u);
}

} // namespace
