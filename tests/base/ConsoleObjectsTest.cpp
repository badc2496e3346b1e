/*
 * Checks the command registry and the base class of commands with small hand-made commands instead
 * of typed rows. The lookup tests register lists of fakes and ask for them by object and function
 * name, in mixed case, with get and set forms and while the table grows. The registry hands back
 * the very pointers it was given, so the fakes must stay alive and in place while lookups run. The
 * remaining tests drive execute and joinGroup directly and follow what they store and in which
 * order they call the virtual methods.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/ConsoleObjects.h"
#include "support/DebugRecorder.h"

using namespace kelv::sarn;

namespace {

// Sets just what a lookup depends on: the two names, the kind and the activity. m_active is public
// so that a test can switch a command on or off after it has been registered.
struct FakeCommand : ConsoleObjectBaseImpl {
    FakeCommand(const char* object, const char* function, int kind, bool active = true) : m_active(active)
    {
        m_objectName = object;
        m_functionName = function;
        m_type = kind;
    }
    bool isObjectActive() override { return m_active; }
    bool m_active;
};

} // namespace

TEST(ConsoleObjects, LookupTable)
{
    FakeCommand serverName("Game", "serverName", c_COTProperty);
    // Has the same key as listOn, as case is ignored, and comes first in the list, so a lookup
    // that stopped at the first match would return nothing usable.
    FakeCommand listOff("game", "listPlayers", c_COTMethod, false);
    FakeCommand listOn("Game", "listPlayers", c_COTMethod);
    FakeCommand pos("Obj", "pos", c_COTReadOnlyProperty);
    FakeCommand mass("Obj", "mass", c_COTWriteOnlyProperty);
    FakeCommand run("Obj", "run", c_COTMethod);
    FakeCommand getName("Obj", "getName", c_COTMethod);
    FakeCommand name("Obj", "name", c_COTProperty);
    FakeCommand hidden("Obj", "hidden", c_COTProperty, false);
    FakeCommand first("Game", "x", c_COTMethod);
    FakeCommand second("GAME", "X", c_COTMethod);
    std::list<ConsoleObject*> list{&serverName, &listOff, &listOn, &pos, &mass, &run, &getName,
                                   &name, &hidden, &first, &second};
    ConsoleObjects registry;
    EXPECT_TRUE(registry.registerConsoleObjects(list));

    struct Case {
        const char* object;
        // A name without an active direct hit is tried again without its "get" or "set". The get
        // form accepts properties and read-only ones, the set form properties and write-only ones,
        // and neither accepts a method.
        const char* function;
        ConsoleObject* expected;
    } cases[] = {
        {"GAME", "SERVERNAME", &serverName},
        {"game", "getServerName", &serverName},
        {"Game", "SetServerName", &serverName},
        {"Gam", "eserverName", &serverName}, // the key is the two names joined
        {"Game", "listPlayers", &listOn},    // an inactive first entry is passed over
        {"Obj", "getPos", &pos},
        {"Obj", "setPos", nullptr},
        {"Obj", "setMass", &mass},
        {"Obj", "getMass", nullptr},
        {"Obj", "getRun", nullptr},
        {"Obj", "setRun", nullptr},
        {"Obj", "getName", &getName}, // a direct hit comes before the fallback
        {"Obj", "setName", &name},
        {"Obj", "hidden", nullptr},
        {"Obj", "getHidden", nullptr},
        {"Game", "x", &first}, // equal keys keep their order
        {"Game", "get", nullptr},
        {"Game", "set", nullptr},
        {"Nothing", "here", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registry.getConsoleObject(c.object, c.function), c.expected) << c.object << "." << c.function;
        // The same from views into a longer text, as a script line gives them.
        const std::string line = std::string(c.object) + "." + c.function + " arguments";
        const std::string_view view = line;
        const size_t point = view.find('.');
        // The function name runs from after the point to the first space. In "Obj.getPos
        // arguments" these are at 3 and 10, so the length is 10 - 3 - 1 = 6. Neither view ends in
        // a null character, so the lookup has to go by length.
        EXPECT_EQ(registry.findConsoleObject(view.substr(0, point), view.substr(point + 1, view.find(' ') - point - 1)),
                  c.expected)
            << c.object << "." << c.function;
    }

    // Keys longer than the lookup's hash block, split anywhere and in any case.
    const std::string longObject = "Long" + std::string(70, 'o');
    const std::string longFunction = "Function" + std::string(61, 'n');
    FakeCommand longOne(longObject.c_str(), longFunction.c_str(), c_COTMethod);
    std::list<ConsoleObject*> more{&longOne};
    registry.registerConsoleObjects(more);
    const std::string upper = "LONG" + std::string(70, 'O') + "FUNCTION" + std::string(61, 'N');
    // The joined key has 74 + 69 = 143 characters. 74 is the real border between the names, and
    // the first and last splits leave one name empty; all must give the same key.
    for (size_t split : {size_t(0), size_t(30), size_t(64), size_t(74), upper.size()}) {
        EXPECT_EQ(registry.findConsoleObject(std::string_view(upper).substr(0, split),
                                             std::string_view(upper).substr(split)),
                  &longOne)
            << split;
    }
    // One character more than the registered key: matching the beginning is not enough.
    EXPECT_EQ(registry.findConsoleObject(longObject, longFunction + "n"), nullptr);

    hidden.m_active = true;
    // The same lookup gave null in the table above; no new registration is needed once the command
    // is active.
    EXPECT_EQ(registry.getConsoleObject("obj", "GETHIDDEN"), &hidden);
    // Activity is asked anew on every lookup.
    first.m_active = false;
    EXPECT_EQ(registry.getConsoleObject("Game", "x"), &second);
}

TEST(ConsoleObjects, ListKeepsRegistrationOrderAndUnregisterChangesNothing)
{
    // c repeats the key of a, so it shows both that duplicates stay in the list and that the
    // earlier one is found.
    FakeCommand a("A", "one", c_COTMethod), b("B", "two", c_COTMethod), c("A", "one", c_COTMethod);
    std::list<ConsoleObject*> first{&a, &b}, second{&c}, empty;
    ConsoleObjects registry;
    EXPECT_TRUE(registry.registerConsoleObjects(empty));
    registry.registerConsoleObjects(first);
    registry.registerConsoleObjects(second);
    // Returns false and removes nothing, so commands must outlive the registry's use of them even
    // after this call.
    EXPECT_FALSE(registry.unregisterConsoleObjects(first));
    std::vector<ConsoleObject*> all(registry.getConsoleObjects().begin(), registry.getConsoleObjects().end());
    EXPECT_EQ(all, (std::vector<ConsoleObject*>{&a, &b, &c}));
    EXPECT_EQ(registry.getConsoleObject("a", "one"), &a);
}

TEST(ConsoleObjects, EveryKeyStaysFoundAsTheTableGrows)
{
    // The registry keeps raw pointers, so the commands are held one by one on the heap; stored
    // directly in the vector they would move when it grows.
    std::vector<std::unique_ptr<FakeCommand>> commands;
    std::vector<std::string> names;
    ConsoleObjects registry;
    for (int i = 0; i < 500; ++i) {
        names.push_back("command" + std::to_string(i));
        commands.push_back(std::make_unique<FakeCommand>("Group", names.back().c_str(), c_COTMethod));
        // One command per registration, so the table has to grow between calls with entries
        // already in it.
        std::list<ConsoleObject*> one{commands.back().get()};
        registry.registerConsoleObjects(one);
    }
    // Starts after the last insertion, so the earliest commands have been through every growth
    // step by the time they are looked up.
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(registry.findConsoleObject("group", names[i]), commands[i].get()) << i;
    // Shares its beginning with registered names such as "command50", yet must not be taken for
    // one of them.
    EXPECT_EQ(registry.findConsoleObject("Group", "command500"), nullptr);
}

TEST(ConsoleObjects, TypeConversionFirstNameWinsAndMatchesExactly)
{
    ConsoleObjects registry;
    EXPECT_TRUE(registry.registerTypeConversion("Vec3", "vec3"));
    // The second name is turned down and the first stays in force, as the next line shows.
    EXPECT_FALSE(registry.registerTypeConversion("Vec3", "other"));
    EXPECT_EQ(registry.typeAsString("Vec3"), "vec3");
    EXPECT_EQ(registry.typeAsString("vec3"), "vec3"); // unregistered: the text itself
    // Unlike command lookup, type names are compared with their case.
    EXPECT_EQ(registry.typeAsString("VEC3"), "VEC3");
    EXPECT_EQ(registry.typeAsString("std::string"), "std::string");
}

namespace {

// Records the order in which execute drives a descriptor.
struct RecordingCommand : ConsoleObjectBaseImpl {
    RecordingCommand()
    {
        // Marks the first and third arguments as ones to convert from text. The others are handed
        // over as pointers to the caller's strings.
        m_argFromString[0] = -1;
        m_argFromString[2] = -1;
    }
    bool checkObjectRange(bool) override
    {
        // Reads the member instead of a parameter, which proves that execute stores the count
        // before it checks the range.
        calls.push_back("range " + std::to_string(m_noArgs));
        return false;
    }
    // position counts from 1, whereas the arrays m_argFromString and m_args count from 0: index 2
    // above arrives here as 3.
    bool setArgFromString(int position, const std::string& text) override
    {
        calls.push_back("arg " + std::to_string(position) + " " + text);
        return true;
    }
    void* executeObjectMethod() override
    {
        calls.push_back("run");
        // Null does not stop the result: execute still asks getReturnValueAsString for the text.
        return nullptr;
    }
    std::string getReturnValueAsString() override { return "result"; }
    const void* arg(int i) const { return m_args[i]; }
    std::vector<std::string> calls;
};

} // namespace

TEST(ConsoleObjectBaseImpl, ExecuteStoresCountConvertsOrPointsThenRuns)
{
    RecordingCommand command;
    std::string args[] = {"1", "some text", "3/4"};
    EXPECT_EQ(command.execute(args, 3), "result");
    EXPECT_EQ(command.calls, (std::vector<std::string>{"range 3", "arg 1 1", "arg 3 3/4", "run"}));
    // The second argument is not marked for conversion, so its position holds the address of the
    // caller's own string and not of a copy.
    EXPECT_EQ(command.arg(1), &args[1]);

    // A count past the ten positions, or no texts, never reads beyond them.
    std::vector<std::string> many(12, "x");
    command.calls.clear();
    command.execute(many.data(), 12);
    // The range check sees the true count of 12, although only ten positions can be filled.
    EXPECT_EQ(command.calls.front(), "range 12");
    // One range check, two conversions for the marked positions and one run: the surplus arguments
    // add nothing.
    EXPECT_EQ(command.calls.size(), 4u);
    command.calls.clear();
    command.execute(nullptr, 2);
    // The first position is marked for conversion, but without texts there is nothing to convert,
    // and the command still runs.
    EXPECT_EQ(command.calls, (std::vector<std::string>{"range 2", "run"}));
}

TEST(ConsoleGroup, NamesAndAccessOfARun)
{
    vhtest::DebugRecorder recorder;
    const ConsoleGroup group("ControlMap", fullAccess);
    EXPECT_EQ(group.staticName, "ControlMap");
    EXPECT_EQ(group.dynamicName, "controlMap");
    EXPECT_EQ(group.access, static_cast<unsigned>(fullAccess));
    ConsoleObjectBaseImpl command;
    EXPECT_EQ(command.getObjectName(), "");
    EXPECT_EQ(command.getAccess(), 0u);
    // Until now the command had no name and no access. It is not marked dynamic, so it takes the
    // group's static name.
    command.joinGroup(group);
    EXPECT_EQ(command.getObjectName(), "ControlMap");
    EXPECT_EQ(command.getAccess(), static_cast<unsigned>(fullAccess));
    EXPECT_FALSE(command.hasReturnValue());
    // Positions just outside 0 to 9 give an empty text instead of reading beyond the array.
    EXPECT_EQ(command.getArgType(-1), "");
    EXPECT_EQ(command.getArgType(10), "");

    const std::string longName(40, 'A');
    const ConsoleGroup cut(longName.c_str(), endUserAccess);
    EXPECT_EQ(cut.staticName, longName);
    // The dynamic name is cut to 31 characters, the lowered first letter and 30 more, while the
    // static name keeps its 40. The cut is reported by a warning.
    EXPECT_EQ(cut.dynamicName, "a" + std::string(30, 'A'));
    EXPECT_TRUE(recorder.contains(c_DTWarning, "longer than 31"));
}
