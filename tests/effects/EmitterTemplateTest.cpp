// Emitter templates as scripts see them: the lines a template writes, the
// same text after the lines are run into a fresh template, the setters'
// bounds, and the "ObjectTemplate" rows through the real interpreter, which
// answer only while an emitter template is active.
#include <gtest/gtest.h>

#include <sstream>

#include "base/ConsoleCommandList.h"
#include "base/MemoryPool.h"
#include "effects/EmitterFixture.h"
#include "support/CommandListing.h"

namespace vhtest::effects {
namespace {

// The console's answer when no row of that name has a target that fits the active template.
// SharedNamesReachTheActiveTemplatesKind expects it for emitter rows while another kind of
// template is active.
constexpr const char* c_unknown = "Unknown object or method!";

// One console line and the exact text it must answer. An empty answer goes with a write that was
// accepted, but also with a refused one such as "startProbability 2", so tables follow a write
// with a read where the stored value matters.
struct LineAnswer {
    const char* line;
    const char* answer;
};

class EmitterTemplateTest : public EmitterTest {
protected:
    std::string script(EmitterTemplate* t) { return scriptOf(static_cast<io::IConsoleSaveable*>(t)); }

    // Runs the script line by line, as a script file would.
    void runScript(const std::string& text)
    {
        // std::getline drops the line ends and yields no extra empty line after a final newline,
        // so saved text runs exactly its own lines. The answers are thrown away here: a line that
        // fails shows up only when the rebuilt template is compared.
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            run(line);
    }

    // The array size is deduced, so a table needs no end marker. Rows run in order on the same
    // template and the same commands, and later rows lean on what earlier ones wrote. EXPECT lets
    // the table run on after a mismatch and prints the line that caused it.
    template <std::size_t N>
    void expectAnswers(const LineAnswer (&rows)[N])
    {
        for (const LineAnswer& row : rows)
            EXPECT_EQ(run(row.line), row.answer) << row.line;
    }
};

TEST_F(EmitterTemplateTest, AFreshTemplateWritesItsNameAndStartRotationOnly)
{
    // Two lines appear even with nothing set: the child name, which is written empty with its
    // trailing space, and the start rotation at its default of 1.
    EXPECT_EQ(script(makeTemplate()), "ObjectTemplate.create Emitter fx\n"
                                      "ObjectTemplate.template \n"
                                      "ObjectTemplate.startRotation CRD_NONE/1/0/0\n");
}

TEST_F(EmitterTemplateTest, EveryKindOfLineReadsBackToTheSameText)
{
    // makeTemplate also leaves the new template active, which is why the ObjectTemplate lines
    // below reach it with no activation step.
    EmitterTemplate* t = makeTemplate();
    for (const char* line : {
             "ObjectTemplate.template spark",
             "ObjectTemplate.looping 1",
             "ObjectTemplate.addEmitterSpeed 1",
             "ObjectTemplate.emitterSpeedScale 2.5",
             "ObjectTemplate.startProbability 0.5",
             "ObjectTemplate.delay CRD_UNIFORM/1/2/0",
             "ObjectTemplate.intensityOverTime 0/1|100/0",
             "ObjectTemplate.intensityAtSpeed 5",
             "ObjectTemplate.rotationalSpeedInUp CRD_NONE/2/0/0",
             "ObjectTemplate.startRotation CRD_NORMAL/0/90/1",
             "ObjectTemplate.isSpawnEffect 1",
         })
        EXPECT_EQ(run(line), "") << line;
    // The writer keeps its own order and spelling. IntensityAtSpeed and IsSpawnEffect come out
    // with a capital although they were set in lower case, so the round trip also needs the
    // console to accept both spellings.
    const std::string expected = "ObjectTemplate.create Emitter fx\n"
                                 "ObjectTemplate.template spark\n"
                                 "ObjectTemplate.looping 1\n"
                                 "ObjectTemplate.addEmitterSpeed 1\n"
                                 "ObjectTemplate.emitterSpeedScale 2.5\n"
                                 "ObjectTemplate.startProbability 0.5\n"
                                 "ObjectTemplate.delay CRD_UNIFORM/1/2/0\n"
                                 "ObjectTemplate.intensityOverTime 0/1|100/0\n"
                                 "ObjectTemplate.IntensityAtSpeed 5\n"
                                 "ObjectTemplate.rotationalSpeedInUp CRD_NONE/2/0/0\n"
                                 "ObjectTemplate.startRotation CRD_NORMAL/0/90/1\n"
                                 "ObjectTemplate.IsSpawnEffect 1\n";
    EXPECT_EQ(script(t), expected);

    // Frees the name "fx", so that the create line in the script starts from defaults. If the old
    // template stayed, its values could hide a line that failed to read back. From here on t must
    // not be used.
    m_templates->deleteTemplate("fx");
    runScript(expected);
    auto* again = dynamic_cast<EmitterTemplate*>(m_templates->getTemplate("fx"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(script(again), expected);
}

TEST_F(EmitterTemplateTest, ValuesThatEqualTheirDefaultsAreNotWritten)
{
    EmitterTemplate* t = makeTemplate();
    // A scale without its switch, and distributions that differ only in the random sign.
    t->m_props.emitterSpeedScale = 2.0f;
    t->m_props.delay.randomSign = true;
    t->m_props.rotationalSpeedInDof.randomSign = true;
    // Same text as a fresh template's, so these three settings would not survive being saved and
    // run again: the scale is written only together with addEmitterSpeed, and a random sign alone
    // does not make a distribution count as changed.
    EXPECT_EQ(script(t), "ObjectTemplate.create Emitter fx\n"
                         "ObjectTemplate.template \n"
                         "ObjectTemplate.startRotation CRD_NONE/1/0/0\n");
}

TEST_F(EmitterTemplateTest, SettersBoundWhatCodeGivesThem)
{
    EmitterTemplate* t = makeTemplate();
    const auto text = [](const RandomDistribution& d) { return ConsoleCodec<RandomDistribution>::write(d); };
    // The text form is kind, two numbers and the random sign. For the uniform delay -1 counts by
    // its size, 1, the pair is then put in order as 1 and 3, and the random sign is dropped.
    t->setDelay(CRD_UNIFORM, 3.0f, -1.0f, true);
    EXPECT_EQ(text(t->m_props.delay), "CRD_UNIFORM/1/3/0");
    // With CRD_NONE the negative first value becomes 0 and not its size 2, unlike the uniform case
    // above. The second value passes unchanged.
    t->setTimeToLive(CRD_NONE, -2.0f, 0.5f, false);
    EXPECT_EQ(text(t->m_props.timeToLive), "CRD_NONE/0/0.5/0");
    // Speeds may be negative, so this setter stores what it gets: the reversed pair, the minus and
    // the random sign all stay.
    t->setPositionalSpeedInUp(CRD_UNIFORM, 3.0f, -1.0f, true);
    EXPECT_EQ(text(t->m_props.positionalSpeedInUp), "CRD_UNIFORM/3/-1/1");

    // Refused means left alone, not clamped: clamping would turn -0.1 into 0, and the value read
    // below is still 1. NaN compares false with both bounds, so a range test must be phrased to
    // reject it.
    for (float refused : {1.5f, -0.1f, std::nanf("")})
        t->setStartProbability(refused);
    EXPECT_EQ(t->m_props.startProbability, 1.0f);
    // The lower bound itself is allowed.
    t->setStartProbability(0.0f);
    EXPECT_EQ(t->m_props.startProbability, 0.0f);

    // Point times are percentages from 0 to 100. The value -2 is stored by its size, while the
    // points at 101 and -1 are dropped, which leaves the single entry 50/2.
    t->setIntensityOverTime(50, -2.0f);
    t->setIntensityOverTime(101, 1.0f);
    t->setIntensityOverTime(-1, 1.0f);
    EXPECT_EQ(ConsoleCodec<OverTimeDistribution>::write(t->m_props.intensityOverTime), "50/2");
    // Clearing the whole range removes the point at 50, and an empty curve writes as empty text.
    t->clearIntensityOverTime(0, 100);
    EXPECT_EQ(ConsoleCodec<OverTimeDistribution>::write(t->m_props.intensityOverTime), "");
}

TEST_F(EmitterTemplateTest, AnswersItsClassesAndTheBundlesInterfaceAndPoolsItsEmitters)
{
    EmitterTemplate* t = makeTemplate();
    // Each id in the chain must give back the same object, while the id of a sibling kind gives
    // null.
    for (u32 id : {CID_EmitterTemplate, CID_SimpleObjectTemplate, CID_ObjectTemplate})
        EXPECT_EQ(t->queryImplementation(id), t) << id;
    EXPECT_EQ(t->queryImplementation(CID_ParticleTemplate), nullptr);
    EXPECT_TRUE(t->getFlags() & TFPreCacheObject);
    // Its emitters come from their own pool.
    auto* pool = dynamic_cast<MemoryPool*>(Emitter::mMemoryPool);
    ASSERT_NE(pool, nullptr);
    // Holds only if the template's createObject takes its memory from Emitter::mMemoryPool and not
    // from the general heap.
    EXPECT_TRUE(pool->owns(makeEmitter(t)));
    // Fetched before the command runs, so the check below shows that the interface reads the live
    // properties and not a copy taken at the query.
    auto* face = static_cast<IEmitterTemplate*>(t->queryInterface(IID_IEmitterTemplate));
    ASSERT_NE(face, nullptr);
    run("ObjectTemplate.startAtCreation 1");
    EXPECT_TRUE(face->getStartAtCreation());
    EXPECT_FALSE(face->getIsSpawnEffect());
}

TEST_F(EmitterTemplateTest, PreCacheMakesAndDropsOneChildOfANamedTemplate)
{
    EmitterTemplate* t = makeTemplate();
    t->preCache(); // no name: nothing
    t->setChildTemplateName("nobody");
    t->preCache();
    // One check covers both calls above: neither an empty name nor a name without a template may
    // touch m_template, which is registered as "thing".
    EXPECT_FALSE(m_template->getFlags() & TFTemplateHasBeenUsed);
    t->setChildTemplateName("thing");
    t->preCache();
    // The child was made and initialised, and is gone at the next clean-up.
    EXPECT_TRUE(m_template->getFlags() & TFTemplateHasBeenUsed);
    m_manager->destroyObjects();
    EXPECT_TRUE(m_manager->getAllRegisteredObjects().empty());
}

TEST_F(EmitterTemplateTest, RowsMatchTheTable)
{
    // The group entry goes in first and appendEmitterCommands adds its rows behind it, so the list
    // is described in the same order as the golden file.
    std::vector<cmd::CommandRow> rows{cmd::group("ObjectTemplate", fullAccess)};
    appendEmitterCommands(rows);
    cmd::CommandList list(rows);
    EXPECT_EQ(describeCommands(list.list()), goldenRows("effects/emitter_commands.golden"));
}

TEST_F(EmitterTemplateTest, CommandsReadAndWriteTheActiveEmitterTemplate)
{
    makeTemplate();
    // A refused write answers as quietly as an accepted one, so the read after it is the real
    // check: startProbability 2 leaves 1, and emitterSpeedScale 0 leaves 1.
    const LineAnswer rows[] = {
        {"ObjectTemplate.template", ""},
        {"ObjectTemplate.lodDistance", "300"},
        {"ObjectTemplate.startProbability 2", ""},
        {"ObjectTemplate.startProbability", "1"},
        {"ObjectTemplate.startProbability 0.5", ""},
        {"ObjectTemplate.startProbability", "0.5"},
        // Stored whole, past the setters' bounds.
        {"ObjectTemplate.delay CRD_UNIFORM/3/1/0", ""},
        {"ObjectTemplate.delay", "CRD_UNIFORM/3/1/0"},
        // Fields left out come from the command's previous value, not the template's.
        {"ObjectTemplate.intensity CRD_NORMAL/5/1/1", ""},
        {"ObjectTemplate.intensity CRD_UNIFORM/2/4", ""},
        {"ObjectTemplate.intensity", "CRD_UNIFORM/2/4/0"},
        {"ObjectTemplate.intensityOverTime 0/1|100/0", ""},
        {"ObjectTemplate.intensityOverTime", "0/1|100/0"},
        {"ObjectTemplate.intensityOverTime 50/3", ""},
        {"ObjectTemplate.intensityOverTime", "50/3"},
        {"ObjectTemplate.IntensityAtSpeed 5", ""},
        {"ObjectTemplate.intensityAtSpeed", "5"},
        {"ObjectTemplate.showInFirstPerson 2", ""},
        {"ObjectTemplate.showInFirstPerson", "1"},
        // Only the view switches take any number; elsewhere 2 does not read
        // and the command's last value is written.
        {"ObjectTemplate.looping 0", ""},
        {"ObjectTemplate.looping 2", ""},
        {"ObjectTemplate.looping", "0"},
        {"ObjectTemplate.template \"big spark\"", ""},
        {"ObjectTemplate.template", "big spark"},
        {"ObjectTemplate.emitterSpeedScale 0", ""},
        {"ObjectTemplate.emitterSpeedScale", "1"},
        {"ObjectTemplate.looping 1 1", "Properties only takes one argument!"},
    };
    expectAnswers(rows);
    // "looping 2" does not convert, and the speed scale 0 is refused.
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 2u);
}

TEST_F(EmitterTemplateTest, SharedNamesReachTheActiveTemplatesKind)
{
    // A second kind's row of the same name, registered after the emitter's.
    static cmd::CommandList other{
        cmd::group("ObjectTemplate", fullAccess),
        cmd::property<"RandomDistribution">(
            "timeToLive", cmd::Dynamic,
            cmd::Target<IObjectTemplate>{"activeTemplate(38014)",
                                         [] { return getActiveTemplate(CID_SimpleObjectTemplate); }},
            cmd::accessors([](IObjectTemplate&) { return fixedDistribution(7.0f); },
                           [](IObjectTemplate&, const RandomDistribution&) {})),
    };
    // An emitter answers CID_SimpleObjectTemplate as well, so if both targets accept the active
    // template, the emitter's row has to win by being registered first.
    m_commands.registerConsoleObjects(other.list());

    EmitterTemplate* emitter = makeTemplate();
    const LineAnswer asEmitter[] = {
        {"ObjectTemplate.timeToLive CRD_NONE/5/0/0", ""},
        {"ObjectTemplate.timeToLive", "CRD_NONE/5/0/0"},
    };
    expectAnswers(asEmitter);
    // The second row ignores writes and always reads 7, so writing 9 and reading 7 proves which
    // row answered. Names that only the emitter has must now be unknown.
    m_templates->setActiveObjectTemplate(m_template);
    const LineAnswer asOther[] = {
        {"ObjectTemplate.timeToLive CRD_NONE/9/0/0", ""},
        {"ObjectTemplate.timeToLive", "CRD_NONE/7/0/0"},
        {"ObjectTemplate.looping 1", c_unknown},
        {"ObjectTemplate.template", c_unknown},
    };
    expectAnswers(asOther);
    // Back on the emitter, nothing sent in between may have reached it: looping is still 0 and the
    // lifetime still 5, not 9.
    m_templates->setActiveObjectTemplate(emitter);
    EXPECT_EQ(run("ObjectTemplate.looping"), "0");
    EXPECT_EQ(ConsoleCodec<RandomDistribution>::write(emitter->m_props.timeToLive), "CRD_NONE/5/0/0");
}

} // namespace
} // namespace vhtest::effects
