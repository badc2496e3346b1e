/*
 * Builds command lists from typed rows, runs the commands with text arguments and compares the
 * result text, the bound values and the recorded warnings with what the rows promise. The path of
 * a call is text in, conversion through a codec, the bound field, accessor or lambda, and text
 * out. Many rows are bound to a Settings object reached through one shared global pointer. A test
 * that runs them must set that pointer first and clear it before its local object goes away, or
 * later commands would follow a dangling target.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "support/DebugRecorder.h"

using namespace kelv::sarn;
using namespace kelv::sarn::cmd;

namespace {

enum class Colour { Red, Green };

} // namespace

// A module's own type joins through a codec of its own.
template <>
struct kelv::sarn::ConsoleCodec<Colour> {
    // The type texts a row may write for this type; the "Colour" in the property row further down
    // is checked against this list at compile time.
    static constexpr std::string_view texts[] = {"Colour"};
    // Returns false without touching slot when the word is neither red nor green. The caller turns
    // that false into a refused command, so "blue" leaves the target's paint as it was. The
    // comparison is case-sensitive.
    static bool read(const std::string& text, Colour& slot)
    {
        const std::string word = consoleFirstWord(text);
        if (word == "red")
            slot = Colour::Red;
        else if (word == "green")
            slot = Colour::Green;
        else
            return false;
        return true;
    }
    // Gives words that read accepts, so a written value can be read back. Anything but Red comes
    // out as "green", so a new enumerator needs its own branch here as well as in read.
    static std::string write(const Colour& value) { return value == Colour::Red ? "red" : "green"; }
};

namespace {

// The target most rows are bound to. Its defaults double as expected values: a refused command
// must leave them in place, and several tests compute their results from them.
struct Settings {
    bool on = false;
    // Not zero, so a refused command that stored an empty slot's 0 would be told apart from one
    // that left the field alone.
    int count = 7;
    std::uint32_t id = 0;
    std::uint8_t small = 0;
    float ratio = 0;
    double precise = 0;
    std::string name;
    Vec2 spot;
    Vec3 pos;
    Vec4 colour;
    BaseVector2<std::uint32_t> cells;
    Colour paint = Colour::Red;
    // Bit 0 starts set, which lets the flag test see that changing another bit leaves this one
    // alone.
    unsigned flags = 1;
    // Counts writes through setFlags; a binding that changed flags directly would leave it at 0.
    int setterCalls = 0;

    unsigned getFlags() const { return flags; }
    void setFlags(unsigned f)
    {
        flags = f;
        ++setterCalls;
    }
    int getCount() const { return count; }
    void setCount(int c) { count = c; }
    // The fraction of extra is dropped before the sum: with count 7, by 3 and extra 2.5 this is 21
    // + 2 = 23.
    int scaled(int by, float extra) const { return count * by + static_cast<int>(extra); }
};

float g_gravity = 9.5f;

// Null stands for no target, which makes the commands bound to onSettings inactive.
Settings* g_settings = nullptr;
Settings* currentSettings() { return g_settings; }
// Holds the function rather than a pointer to a Settings, so the same command follows g_settings
// when a test points it elsewhere between two runs. The text is what getTargetName reports.
const Target<Settings> onSettings{"settings", &currentSettings};

// Takes the texts by value so that execute gets a modifiable array that lives until the call is
// over. Leaving args out passes a count of 0, which is how a property is read; one text writes it.
std::string run(ConsoleObject* command, std::vector<std::string> args = {})
{
    return command->execute(args.data(), static_cast<int>(args.size()));
}

// Returns the first command whose function name matches exactly, case included, or null. The list
// keeps ownership, so the pointer is good only while the list lives.
ConsoleObject* find(CommandList& list, const std::string& name)
{
    for (ConsoleObject* object : list.list())
        if (object->getFunctionName() == name)
            return object;
    return nullptr;
}

} // namespace

// The texts are checked against the bound types when a row compiles.
static_assert(cmd::detail::textNames<std::uint32_t, "unsigned int">());
// One type may go by several texts: besides this one, rows below also use "Vec3" and "Math::Vec3"
// for the same type.
static_assert(cmd::detail::textNames<Vec3, "kelv::sarn::Pos3">());
static_assert(!cmd::detail::textNames<int, "uint">());
static_assert(!cmd::detail::textNames<float, "Vec3">());
static_assert(!cmd::detail::textNames<std::vector<int>, "int">()); // no codec at all
static_assert(cmd::detail::argTextsMatch<std::tuple<int, std::string>, "int", "std::string">());
// The number of texts has to match too, not just the types of those that are given.
static_assert(!cmd::detail::argTextsMatch<std::tuple<int, std::string>, "int">());

TEST(ConsoleCommandTable, RowsGiveTheDescriptorFields)
{
    // A group row adds no command; it sets the object name and access of the rows after it, until
    // the next group row.
    CommandList list{
        group("ControlMap", fullAccess),
        property<"int">("count", Dynamic, onSettings, field(&Settings::count)),
        readOnly<"std::string">("name", Static, onSettings, [](Settings& s) { return s.name; }),
        method<"bool", "int", "std::string">("bind", Dynamic, always, [](int, const std::string&) { return true; }),
        group("Game", endUserAccess),
        method<"void", "std::string", "int", "Vec3">("open", Static, onSettings,
                                                       [](Settings&, std::string, int, Vec3) {}, defaults(4711, Vec3())),
    };
    struct Row {
        const char* name;
        // A Dynamic row takes the group's name with its first letter in lower case, a Static row
        // takes it unchanged. Thus count is found on "controlMap" and name on "ControlMap", though
        // both stand in the same group.
        const char* object;
        int kind;
        unsigned access;
        // A property takes none (read) or one (write), a readOnly takes none. Defaults lower only
        // the minimum: open has three parameters and two defaults, giving 3 - 2 = 1 to 3.
        int min, max;
        const char* ret;
        std::vector<std::string> args;
        bool dynamic;
        const char* target;
    } rows[] = {
        {"count", "controlMap", c_COTProperty, fullAccess, 0, 1, "int", {"int"}, true, "settings"},
        {"name", "ControlMap", c_COTReadOnlyProperty, fullAccess, 0, 0, "std::string", {}, false, "settings"},
        {"bind", "controlMap", c_COTMethod, fullAccess, 2, 2, "bool", {"int", "std::string"}, true, "always"},
        {"open", "Game", c_COTMethod, endUserAccess, 1, 3, "void", {"std::string", "int", "Vec3"}, false, "settings"},
    };
    // Six rows give four commands. This has to stop the test on a mismatch, because the loop below
    // advances the list iterator once per expected row without checking for the end.
    ASSERT_EQ(list.list().size(), std::size(rows));
    auto it = list.list().begin();
    for (const Row& row : rows) {
        // The cast is unchecked; it holds because the entries of this list were all created by
        // typed rows.
        auto* d = static_cast<cmd::detail::CommandDescriptorBase*>(*it++);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(d->getFunctionName(), row.name);
        EXPECT_EQ(d->getObjectName(), row.object);
        EXPECT_EQ(d->getType(), row.kind);
        EXPECT_EQ(d->getAccess(), row.access);
        EXPECT_EQ(d->getMinNoArgs(), row.min);
        EXPECT_EQ(d->getMaxNoArgs(), row.max);
        EXPECT_EQ(d->getReturnType(), row.ret);
        // Goes over every position, not just the used ones: past the last argument the type text
        // must be empty.
        for (int i = 0; i < c_maxConsoleArgs; ++i)
            EXPECT_EQ(d->getArgType(i), i < static_cast<int>(row.args.size()) ? row.args[static_cast<std::size_t>(i)] : "");
        EXPECT_EQ(d->isDynamic(), row.dynamic);
        EXPECT_EQ(d->getTargetName(), row.target);
        // Nothing has been run yet, so there is no result to report.
        EXPECT_FALSE(d->hasReturnValue());
        EXPECT_FALSE(d->hasRange());
        EXPECT_EQ(d->getObject(), nullptr);
    }
}

// Each command is run against two targets in turn, since a slot left over from the first is what a
// failed conversion could leak into the second.
TEST(ConsoleCommandTable, ConversionPerTypeBothWays)
{
    vhtest::DebugRecorder recorder;
    Settings first;
    Settings second;
    first.pos = Vec3(4, 5, 6);
    first.colour = Vec4(1, 2, 3, 4);
    CommandList list{
        group("Test", fullAccess),
        property<"bool">("on", Static, onSettings, field(&Settings::on)),
        property<"int">("count", Static, onSettings, accessors(&Settings::getCount, &Settings::setCount)),
        property<"U32">("id", Static, onSettings, field(&Settings::id)),
        property<"U8">("small", Static, onSettings, field(&Settings::small)),
        property<"float">("ratio", Static, onSettings, field(&Settings::ratio)),
        property<"double">("precise", Static, onSettings, field(&Settings::precise)),
        property<"std::string">("name", Static, onSettings, field(&Settings::name)),
        property<"Vec2">("spot", Static, onSettings, field(&Settings::spot)),
        property<"Math::Vec3">("pos", Static, onSettings, field(&Settings::pos)),
        property<"Vec4">("colour", Static, onSettings, field(&Settings::colour)),
        property<"BaseVector2<uint>">("cells", Static, onSettings, field(&Settings::cells)),
        property<"Colour">("paint", Static, onSettings, field(&Settings::paint)),
    };
    // Each case gives the first target `before`, then the second `input`, and
    // reads the second back: a text that does not convert is refused with one
    // warning and the second keeps its own value, never the first one's.
    struct Case {
        const char* command;
        const char* before;
        // Integers differ in how they treat values out of range: "-1" wraps to 4294967295 in the
        // 32-bit unsigned field, while "256" is refused for the 8-bit one, whose largest value is
        // 255.
        const char* input;
        // The text read back, so it also fixes the output format: 1234567 comes back as
        // 1.23457e+06, with six significant digits.
        const char* expected;
        bool refused;
    } cases[] = {
        {"on", "1", "true", "0", true},
        {"on", "1", "2", "0", true},
        {"on", "1", "0", "0", false},
        {"on", "0", "01", "1", false},
        {"count", "120", "abc", "7", true},
        {"count", "0", "-12", "-12", false},
        // A number is the whole text, blanks around it aside; an integer's
        // fraction is dropped.
        {"count", "0", " 7abc", "7", true},
        {"count", "5", "0x10", "7", true},
        {"count", "5", "12 34", "7", true},
        {"count", "5", "2.5e3", "7", true},
        {"count", "0", " 12 ", "12", false},
        {"count", "0", "+5", "5", false},
        {"count", "0", "-2.5", "-2", false},
        {"count", "5", "99999999999", "7", true},
        {"on", "1", "1abc", "0", true},
        {"id", "3", "12abc", "0", true},
        {"small", "1", "7x", "0", true},
        {"ratio", "3", "1.5f", "0", true},
        {"ratio", "0", "\t1.5\r", "1.5", false},
        {"id", "3", "-1", "4294967295", false},
        {"id", "3", "x", "0", true},
        {"small", "1", "255", "255", false},
        {"small", "1", "256", "0", true},
        {"small", "1", "71", "71", false},
        {"ratio", "0", ".5", "0.5", false},
        {"ratio", "0", "-2e3", "-2000", false},
        {"ratio", "0", "10000", "10000", false},
        {"ratio", "0", "0.0001", "0.0001", false},
        {"ratio", "0", "1234567", "1.23457e+06", false},
        {"ratio", "3", "nan", "0", true},
        {"ratio", "3", "1e999", "0", true},
        {"ratio", "3", "", "0", true},
        {"precise", "0", "0.25", "0.25", false},
        {"name", "", "two words ", "two words ", false},
        {"spot", "0/0", "10/20", "10/20", false},
        {"pos", "0/0/0", "1/0.5/-2", "1/0.5/-2", false},
        {"pos", "0/0/0", "1,2,3", "1/2/3", false},
        // A part that does not read is 0 from this call's own text.
        {"pos", "0/0/9", "1 2 3", "1/3/0", false},
        {"pos", "4/5/6", "7/x/8", "7/0/0", false},
        {"pos", "4/5/6", "x/1/2", "0/0/0", true},
        {"pos", "4/5/6", "", "0/0/0", true},
        {"colour", "1/2/3/4", "9", "9/0/0/0", false},
        {"cells", "0/0", "3/4", "3/4", false},
        {"paint", "green", "blue", "red", true},
        {"paint", "red", "green", "green", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.input);
        ConsoleObject* command = find(list, c.command);
        ASSERT_NE(command, nullptr);
        // A copy for each case keeps the defaults intact, so a refused count is expected to read 7
        // whatever earlier cases wrote.
        Settings fresh = second;
        g_settings = &first;
        // Fills the command's slot with a value from the first target, which must not show up in
        // the second.
        EXPECT_EQ(run(command, {c.before}), "");
        g_settings = &fresh;
        // Drops whatever the first run recorded, so that the comparison below counts the second
        // run's warnings alone.
        recorder.clear();
        // A write gives an empty result whether it was accepted or refused; the warnings and the
        // value read back tell the two apart.
        EXPECT_EQ(run(command, {c.input}), "");
        EXPECT_FALSE(command->hasReturnValue());
        const std::vector<std::string> warnings = recorder.texts(c_DTWarning);
        // The whole list is compared, so a second warning or a different wording fails as well.
        if (c.refused)
            EXPECT_EQ(warnings, std::vector<std::string>{"Test." + std::string(c.command) + ": \"" + c.input +
                                                         "\" does not convert to " + command->getArgType(0) +
                                                         "; the command is refused"});
        else
            EXPECT_TRUE(warnings.empty());
        // Without arguments the same command reads the target that is still set, here fresh.
        EXPECT_EQ(run(command), c.expected);
        EXPECT_TRUE(command->hasReturnValue());
    }
    g_settings = nullptr;
}

TEST(ConsoleCommandTable, BindingsReachTheirTargets)
{
    Settings settings;
    g_settings = &settings;
    // Covers the ways to bind: a member function, a global that needs no target, a reference
    // returned by a lambda, and a getter and setter pair that converts units.
    CommandList list{
        method<"int", "int", "float">("scaled", Static, onSettings, &Settings::scaled),
        property<"float">("gravity", Static, always, field(&g_gravity)),
        property<"float">("posY", Static, onSettings, field([](Settings& s) -> float& { return s.pos.y; })),
        property<"int">("seconds", Static, onSettings,
                        accessors([](const Settings& s) { return s.count / 30; },
                                  [](Settings& s, int v) { s.count = v * 30; })),
    };
    // With count at its default 7 this is 7 * 3 + 2 = 23, and the const member function is called
    // on the current target.
    EXPECT_EQ(run(find(list, "scaled"), {"3", "2.5"}), "23");
    EXPECT_EQ(run(find(list, "gravity")), "9.5");
    run(find(list, "gravity"), {"1"});
    EXPECT_EQ(g_gravity, 1.0f);
    // The lambda returns a reference into pos, so the write lands in y and leaves x and z at 0.
    run(find(list, "posY"), {"4"});
    EXPECT_EQ(settings.pos, Vec3(0, 4, 0));
    // The setter stores 2 * 30 = 60 in count, and the getter below divides it back to 2.
    run(find(list, "seconds"), {"2"});
    EXPECT_EQ(settings.count, 60);
    EXPECT_EQ(run(find(list, "seconds")), "2");
    g_settings = nullptr;
}

TEST(ConsoleCommandTable, ArgumentsOfMixedTypesKeepSlotsOfTheirOwn)
{
    // Ten arguments of every size and alignment, bound through lambdas that
    // carry state of their own.
    const std::string tag = "#";
    const std::string greeting = "hello";
    CommandList list{
        method<"std::string", "U8", "double", "Vec3", "std::string", "bool", "int", "float", "U32", "Vec2", "int">(
            "join", Static, always,
            [tag](std::uint8_t a, double b, Vec3 c, const std::string& d, bool e, int f, float g, std::uint32_t h,
                  Vec2 i, int j) {
                // Writes every argument back in order, so a slot that overlapped its neighbour or
                // was misaligned would change the text.
                return tag + ConsoleCodec<std::uint8_t>::write(a) + " " + ConsoleCodec<double>::write(b) + " " +
                       ConsoleCodec<Vec3>::write(c) + " " + d + " " + ConsoleCodec<bool>::write(e) + " " +
                       std::to_string(f) + " " + ConsoleCodec<float>::write(g) + " " + std::to_string(h) + " " +
                       ConsoleCodec<Vec2>::write(i) + " " + std::to_string(j);
            }),
        readOnly<"std::string">("greeting", Static, always, [greeting] { return greeting + " there"; }),
    };
    ConsoleObject* join = list.list().front();
    EXPECT_EQ(join->getMaxNoArgs(), 10);
    EXPECT_EQ(run(join, {"200", "0.25", "1/2/3", "a b", "1", "-7", "1.5", "9", "4/5", "11"}),
              "#200 0.25 1/2/3 a b 1 -7 1.5 9 4/5 11");
    // A vector part that does not read is 0 from the call's own text; each
    // argument that does not convert refuses the call, whichever it is.
    EXPECT_EQ(run(join, {"7", "0.5", "7/x/8", "", "0", "1", "2", "3", "4", "12"}), "#7 0.5 7/0/0  0 1 2 3 4/0 12");
    // Spoils one position at a time while the other nine stay valid, which shows that no position
    // is left unchecked.
    for (int i = 0; i < 10; ++i) {
        // Built anew on each pass; otherwise the "x" of an earlier pass would stay and hide which
        // argument caused the refusal.
        std::vector<std::string> args{"7", "0.5", "7/x/8", "", "0", "1", "2", "3", "4", "12"};
        if (i == 3)
            continue; // the text argument takes any text
        // Even the vector argument refuses this: a vector needs its first part to read, while a
        // bad later part, as in "7/x/8", just becomes 0.
        args[static_cast<std::size_t>(i)] = "x";
        EXPECT_EQ(run(join, args), "") << i;
        // The good call before the loop left a result, so a refusal has to clear it and not merely
        // skip the method.
        EXPECT_FALSE(join->hasReturnValue()) << i;
    }
    EXPECT_EQ(run(find(list, "greeting")), "hello there");
}

TEST(ConsoleCommandTable, ARefusedCallRunsNothingAndKeepsTheTargetsValue)
{
    // A first call that does not convert neither writes the slot's zero nor
    // runs the method.
    vhtest::DebugRecorder recorder;
    Settings settings;
    g_settings = &settings;
    int calls = 0;
    // The lambda captures nothing and reaches the local counter through this static pointer, which
    // is therefore set again on every run of the test.
    static int* s_calls;
    s_calls = &calls;
    CommandList list{property<"int">("count", Static, onSettings, field(&Settings::count)),
                     method<"int", "int">("bump", Static, always, [](int by) { return *s_calls += by; })};
    ConsoleObject* count = list.list().front();
    ConsoleObject* bump = list.list().back();
    EXPECT_EQ(run(count), "7");
    run(count, {"abc"});
    EXPECT_EQ(settings.count, 7);
    EXPECT_EQ(run(bump, {"2"}), "2");
    // The refusal also wipes the "2" that the previous call left as the result.
    EXPECT_EQ(run(bump, {"two"}), "");
    EXPECT_FALSE(bump->hasReturnValue());
    // Only the call with "2" got through, 0 + 2; the refused one added nothing.
    EXPECT_EQ(calls, 2);
    // One warning for "abc" and one for "two"; the reads and the good call give none.
    EXPECT_EQ(recorder.texts(c_DTWarning).size(), 2u);
    g_settings = nullptr;
}

TEST(ConsoleCommandTable, FlagBitGoesThroughTheOwnersSetter)
{
    Settings settings;
    g_settings = &settings;
    // The command shows a single bit of flags as a bool: a read tests the mask 4, a write sets or
    // clears it and hands the whole new value to the setter.
    CommandList list{property<"bool">("hidden", Static, onSettings,
                                      flagBit(&Settings::getFlags, &Settings::setFlags, 4u))};
    ConsoleObject* command = list.list().front();
    EXPECT_EQ(run(command), "0");
    run(command, {"1"});
    // 1 | 4 = 5: the bit that was already set survives, and clearing the mask again below returns
    // to 1.
    EXPECT_EQ(settings.flags, 5u);
    EXPECT_EQ(run(command), "1");
    run(command, {"0"});
    EXPECT_EQ(settings.flags, 1u);
    // One setter call for each of the two writes; the reads in between add none.
    EXPECT_EQ(settings.setterCalls, 2);
    g_settings = nullptr;
}

TEST(ConsoleCommandTable, ResultTextFollowsTheLastCall)
{
    Settings settings;
    g_settings = &settings;
    int calls = 0;
    static int* s_calls;
    s_calls = &calls;
    // The last two rows throw a value away in different ways: disconnect has a bool type text but
    // is marked noResult, and dropped declares void over a lambda that returns 5.
    CommandList list{
        property<"int">("count", Static, onSettings, field(&Settings::count)),
        method<"int", "int", "int">("add", Static, always, [](int a, int b) { return ++*s_calls, a + b; }),
        method<"void">("nothing", Static, always, [] { ++*s_calls; }),
        method<"bool">("disconnect", Static, always, [] { return true; }, noResult),
        method<"void">("dropped", Static, always, [] { return 5; }),
    };
    ConsoleObject* count = find(list, "count");
    EXPECT_EQ(run(count), "7");
    // The write clears the "7" that the read before it left behind.
    EXPECT_EQ(run(count, {"8"}), "");
    EXPECT_FALSE(count->hasReturnValue());

    ConsoleObject* add = find(list, "add");
    EXPECT_EQ(run(add, {"1", "2"}), "3");
    EXPECT_TRUE(add->hasReturnValue());
    // A count the command does not handle runs nothing and keeps the result.
    EXPECT_EQ(run(add, {"5"}), "3");
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(run(find(list, "nothing")), "");
    EXPECT_EQ(calls, 2);
    ConsoleObject* disconnect = find(list, "disconnect");
    EXPECT_EQ(run(disconnect), "");
    EXPECT_FALSE(disconnect->hasReturnValue());
    EXPECT_EQ(run(find(list, "dropped")), "");
    g_settings = nullptr;
}

TEST(ConsoleCommandTable, NestedCallOfTheSameCommandKeepsItsOwnArguments)
{
    // The lambda has to call the command that holds it, which does not exist until the list is
    // built. It goes through this static pointer, which must be set before the first run.
    static ConsoleObject* s_self;
    static std::string s_inner;
    CommandList list{method<"std::string", "std::string", "int">(
        "run", Static, always, [](const std::string& script, int level) {
            // Recurses for the one text "outer", so the nesting ends after a single inner call.
            if (script == "outer")
                s_inner = run(s_self, {"inner", "2"});
            // Uses both arguments after the inner call has returned. Were they kept in slots
            // shared by both calls, the outer one would now give "inner:2" or "outer:2".
            return script + ":" + std::to_string(level);
        })};
    s_self = list.list().front();
    EXPECT_EQ(run(s_self, {"outer", "1"}), "outer:1");
    EXPECT_EQ(s_inner, "inner:2");
    // A reading that fails refuses the call rather than fall back on the
    // inner call's 2.
    EXPECT_EQ(run(s_self, {"again", "x"}), "");
}

TEST(ConsoleCommandTable, TextArgumentsNeverOutliveTheirCall)
{
    // A text argument points at the caller's text during its call only: a
    // later call that hands over no texts falls back on the slot.
    CommandList list{method<"std::string", "std::string">("echo", Static, always,
                                                          [](const std::string& text) { return "<" + text + ">"; })};
    ConsoleObject* echo = list.list().front();
    // 64 characters do not fit the short-string storage of the common standard libraries, so a
    // pointer kept after this call would lead to freed memory.
    EXPECT_EQ(run(echo, {std::string(64, 'x')}), "<" + std::string(64, 'x') + ">");
    // The count of 1 passes the argument check but there is no text to point at, so the lambda
    // gets the command's own slot, which is still empty.
    EXPECT_EQ(echo->execute(nullptr, 1), "<>");
}

TEST(ConsoleCommandTable, RowsWithoutAGroupAndARowListedTwice)
{
    vhtest::DebugRecorder recorder;
    // Both lists below are given this one row and with it the same descriptor, which is what makes
    // the second use a duplicate.
    const CommandRow row = method<"int">("answer", Dynamic, always, [] { return 42; });
    // The group comes after the row and does not reach back to it.
    CommandList first{row, group("Late", fullAccess)};
    CommandList second{group("Game", fullAccess), row};
    ASSERT_EQ(first.list().size(), 1u);
    // Before any group row: no names and no access, whatever a list built before set.
    EXPECT_EQ(first.list().front()->getObjectName(), "");
    EXPECT_EQ(first.list().front()->getAccess(), 0u);
    // The second list may not own the descriptor as well.
    EXPECT_TRUE(second.list().empty());
    EXPECT_TRUE(recorder.contains(c_DTWarning, "\"answer\" is already in a command list"));
}

TEST(ConsoleCommandTable, DefaultsFillOptionalTrailingArguments)
{
    Settings settings;
    g_settings = &settings;
    // Static so that the lambda among the defaults can read it without a capture.
    static int s_port = 4711;
    // Defaults belong to the last parameters, in order. They may be plain values, functions
    // without parameters or functions that take the target; connect uses the latter two for port
    // and count.
    CommandList list{
        method<"std::string", "std::string", "int", "int">(
            "connect", Static, onSettings,
            [](Settings&, const std::string& host, int port, int count) {
                return host + ":" + std::to_string(port) + "/" + std::to_string(count);
            },
            defaults([] { return s_port; }, [](Settings& s) { return s.count; })),
        method<"std::string", "std::string">("listVariables", Static, always,
                                             [](const std::string& filter) { return filter; }, defaults("v_")),
    };
    ConsoleObject* connect = find(list, "connect");
    EXPECT_EQ(connect->getMinNoArgs(), 1);
    // The port comes from s_port and the 7 from count of the current target.
    EXPECT_EQ(run(connect, {"host"}), "host:4711/7");
    s_port = 80;
    settings.count = 3;
    EXPECT_EQ(run(connect, {"host"}), "host:80/3"); // read at call time
    EXPECT_EQ(run(connect, {"host", "1", "2"}), "host:1/2");
    EXPECT_EQ(run(find(list, "listVariables")), "v_");
    EXPECT_EQ(run(find(list, "listVariables"), {"c_"}), "c_");
    g_settings = nullptr;
}

TEST(ConsoleCommandTable, CustomHandlerPicksTheOperationByCount)
{
    // The 1 is the smallest count accepted, and the largest is the number of argument types, here
    // 2. The handler gets the actual count ahead of the converted arguments.
    CommandList list{custom<"int", "int", "int">("ban", Static, always, 1,
                                                 [](int count, int minutes, int round) -> std::optional<int> {
                                                     // Has to come before round is looked at, since with
                                                     // one argument the caller gave no value for it.
                                                     if (count == 1)
                                                         return minutes;
                                                     // An empty optional gives a call that ran but has no
                                                     // result: the text is empty and hasReturnValue is
                                                     // false.
                                                     if (round < 0)
                                                         return std::nullopt;
                                                     return minutes + round;
                                                 })};
    ConsoleObject* ban = list.list().front();
    EXPECT_EQ(ban->getMinNoArgs(), 1);
    EXPECT_EQ(ban->getMaxNoArgs(), 2);
    EXPECT_EQ(run(ban, {"5"}), "5");
    EXPECT_EQ(run(ban, {"5", "2"}), "7");
    EXPECT_EQ(run(ban, {"5", "-1"}), "");
    EXPECT_FALSE(ban->hasReturnValue());
}

TEST(ConsoleCommandTable, ActivityFollowsTheTargetAndLookupSkipsInactive)
{
    static bool s_gameRunning = false;
    // A target without an object: the function just says whether the command is active, and it is
    // asked again whenever that matters.
    const Target<void> whileRunning{"gameRunning", [] { return s_gameRunning; }};
    // One row is looked up as "game.count" and the other as "Game.count". Lookup ignores case, so
    // they share a key and activity decides between them, with list order settling a tie.
    CommandList list{
        group("Game", fullAccess),
        property<"int">("count", Dynamic, onSettings, field(&Settings::count)),
        method<"int">("count", Static, whileRunning, [] { return 99; }),
    };
    ConsoleObjects registry;
    // The registry gets pointers to commands the list owns. The list is declared first and so is
    // destroyed after the registry.
    registry.registerConsoleObjects(list.list());
    g_settings = nullptr;
    ConsoleObject* found = registry.getConsoleObject("game", "count");
    EXPECT_EQ(found, nullptr);
    // Run directly without its target, a command does nothing.
    EXPECT_EQ(run(list.list().front()), "");
    EXPECT_EQ(run(list.list().front(), {"4"}), "");

    s_gameRunning = true;
    // The first active one is a method, which the get fallback refuses.
    EXPECT_EQ(registry.getConsoleObject("game", "getCount"), nullptr);
    found = registry.getConsoleObject("GAME", "count");
    ASSERT_EQ(found, list.list().back());
    EXPECT_EQ(run(found), "99");

    Settings settings;
    g_settings = &settings;
    // Both are active now, so the one registered first wins, and being a property it also serves
    // the get form below.
    EXPECT_EQ(registry.getConsoleObject("game", "count"), list.list().front());
    EXPECT_EQ(registry.getConsoleObject("game", "getCount"), list.list().front());
    g_settings = nullptr;
}
