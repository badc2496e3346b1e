// Tab completion of group and command names, and the introspection answers
// about registered commands, over a few probe descriptors of their own groups.
#include <algorithm>
#include <memory>

#include "base/ConsoleObjects.h"
#include "console/ConsoleCommandInfo.h"
#include "console/ConsoleUtils.h"
#include "console/OldConsole.h"
#include "console/ConsoleFixture.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::io;

// A descriptor that takes its group, name, access, argument types and activity from the
// constructor, so a test can pose any registered command without running one. Probes puts a set of
// them into a registry. CompletionTest types keys into a console over that registry and reads back
// the edit line and the history, while the introspection test puts the same set into the
// process-wide registry and asks about it by name.
class Probe : public ConsoleObjectBaseImpl {
public:
    Probe(const char* group, const char* name, unsigned access, int minArgs, std::vector<std::string> types,
          const char* returnType = "void", bool active = true)
        : m_active(active)
    {
        m_objectName = group;
        m_functionName = name;
        m_access = access;
        m_minNoArgs = minArgs;
        // The type list sets the upper limit, so whatever lies beyond minArgs is optional. The
        // probe "give" has a minimum of 1 and three types, hence "int [Probe std::string]" in its
        // signature.
        m_maxNoArgs = static_cast<int>(types.size());
        for (size_t i = 0; i < types.size(); ++i)
            m_argTypes[i] = types[i];
        m_returnType = returnType;
    }
    bool isObjectActive() override { return m_active; }
    bool objectHasRange() override { return m_range; }
    // Reaches the signature of "give" as "(0, 10)", since that probe has m_range set.
    std::pair<std::string, std::string> getObjectRangeAsString() override { return {"0", "10"}; }

    bool m_active;
    bool m_range = false;
    void setDynamic() { m_isDynamic = true; }
};

// The probes, registered in the registry given.
class Probes {
public:
    explicit Probes(ConsoleObjects& registry)
    {
        // Signatures print the converted name "Probe", whereas Console_getArgumentTypes still
        // answers the registered "cmplProbeType".
        registry.registerTypeConversion("cmplProbeType", "Probe");
        // The group is in lower case here and mixed case in the other probes. They must still
        // count as one group, and completing this command yields its own spelling, "cmplgroup.give
        // ".
        Probe* give = add(new Probe("cmplgroup", "give", endUserAccess, 1, {"int", "cmplProbeType", "std::string"}, "bool"));
        give->m_range = true;
        give->setDynamic();
        // The order matters to the expectations: "list" comes first and so gives the group its
        // displayed case, and Console_getActiveMethods answers in this order.
        std::list<ConsoleObject*> list{
            add(new Probe("CmplGroup", "list", endUserAccess, 0, {})),
            add(new Probe("CmplGroup", "listAll", endUserAccess, 0, {})),
            give,
            add(new Probe("CmplGroup", "secret", fullAccess, 0, {})),
            add(new Probe("CmplGroup", "gone", endUserAccess, 0, {}, "void", false)),
            add(new Probe("CmplGroupTwo", "run", endUserAccess, 0, {})),
        };
        registry.registerConsoleObjects(list);
    }

private:
    Probe* add(Probe* p)
    {
        // Takes ownership at once and hands back the plain pointer that the registration list
        // needs.
        m_owned.emplace_back(p);
        return p;
    }

    // Registration passes plain pointers, so these owners have to stay alive for as long as the
    // registry is asked about the probes.
    std::vector<std::unique_ptr<Probe>> m_owned;
};

class CompletionTest : public ::testing::Test {
protected:
    // Types the text, presses Tab and answers the lines it printed.
    std::vector<std::string> tab(const std::string& typed = "")
    {
        for (char k : typed)
            console.updateAsciiKey(k);
        // Taken after the typing and before the Tab, so the answer holds just the lines this one
        // Tab added to the history.
        const size_t before = console.getHistory().size();
        console.updateAsciiKey('\t');
        const auto& h = console.getHistory();
        return std::vector<std::string>(h.begin() + static_cast<long>(before), h.end());
    }

    // The declaration order is needed: the probes register into the registry while being built,
    // and the console is constructed over the same registry.
    ConsoleObjects registry;
    Probes probes{registry};
    OldConsole console{true, registry};
};

TEST_F(CompletionTest, CompletesToTheLongestCommonPrefix)
{
    struct Row {
        int access;
        std::string typed;
        std::string line;
    };
    const Row rows[] = {
        {1, "cmplg", "CmplGroup"},                 // two groups; case of the first match
        {1, "cmplgroupt", "CmplGroupTwo."},        // one group: ready for the command
        {1, "cmplgroup.li", "CmplGroup.list"},     // "list" is a prefix of "listAll"
        {1, "cmplgroup.lista", "CmplGroup.listAll "},
        {1, "CmplGroup.g", "cmplgroup.give "},     // the inactive "gone" is not offered
        {1, "CmplGroup.s", "CmplGroup.s"},         // needs full access
        {3, "CmplGroup.s", "CmplGroup.secret "},
        {1, "CmplGroup.list x", "CmplGroup.list x"}, // an argument: left alone
        {1, "zzzq", "zzzq"},
    };
    for (const Row& r : rows) {
        // A fresh console for each row starts with an empty edit line and no earlier Tab counted.
        OldConsole c(true, registry);
        c.setAccess(r.access);
        for (char k : r.typed + "\t")
            c.updateAsciiKey(k);
        // A single match gets a closing mark, a dot after a group and a blank after a command.
        // With several matches the line stops at their common part, so "cmplgroup.li" becomes
        // "CmplGroup.list" without a blank, because "listAll" fits too.
        EXPECT_EQ(c.getEditLine(), r.line) << r.typed;
        EXPECT_TRUE(c.getHistory().empty()) << "the first Tab prints nothing";
    }
}

TEST_F(CompletionTest, RepeatedTabsListGroupsOnce)
{
    tab("cmplg");
    // The second Tab echoes the prompt with the line, then lists the matches. The group appears
    // once although its commands were registered under two spellings.
    EXPECT_EQ(tab(), std::vector<std::string>({"> CmplGroup", "CmplGroup.", "CmplGroupTwo."}));
    EXPECT_TRUE(tab().empty()); // object mode has no signatures
    EXPECT_TRUE(tab().empty());
    EXPECT_EQ(console.getEditLine(), "CmplGroup");

    // An empty line offers every group once, in the case registered first.
    Probe other("Other", "x", endUserAccess, 0, {});
    std::list<ConsoleObject*> more{&other};
    registry.registerConsoleObjects(more);
    // The fixture's console has already used up its Tabs, so a new one is needed to count from the
    // first again. Its "> " line is the echo of the empty edit line.
    OldConsole fresh(true, registry);
    fresh.updateAsciiKey('\t');
    fresh.updateAsciiKey('\t');
    EXPECT_EQ(fresh.getHistory(), std::deque<std::string>({"> ", "CmplGroup.", "CmplGroupTwo.", "Other."}));
}

TEST_F(CompletionTest, ThirdTabPrintsSignatures)
{
    console.setAccess(3);
    EXPECT_TRUE(tab("CmplGroup.gi").empty());
    EXPECT_EQ(tab(), std::vector<std::string>({"> cmplgroup.give ", "cmplgroup.give "}));
    EXPECT_EQ(tab(), std::vector<std::string>(
                         {"> cmplgroup.give ", "cmplgroup.give  int [Probe std::string] -> bool (0, 10)"}));
    EXPECT_TRUE(tab().empty());

    // Typing starts the count again; a line with an argument is echoed too.
    tab("5");
    // This is the second Tab after the "5". An argument has nothing to complete, so the echo
    // stands alone.
    EXPECT_EQ(tab(), std::vector<std::string>({"> cmplgroup.give 5"}));
    EXPECT_EQ(console.getEditLine(), "cmplgroup.give 5");
}

TEST(ConsoleIntrospection, AnswersAboutCommandsOfTheProcessWideRegistry)
{
    // Static, because the process-wide registry outlasts this test and would otherwise be left
    // with pointers to destroyed probes.
    static Probes global(mainConsoleObjects);
    const std::string unknown = "ERROR: Objectname or/and functionname are invalide";
    EXPECT_EQ(Console_getArgumentTypes("CMPLGROUP", "GIVE"), "int cmplProbeType std::string");
    // A known command without arguments answers an empty text, which keeps it apart from the error
    // for an unknown one.
    EXPECT_EQ(Console_getArgumentTypes("CmplGroup", "list"), "");
    EXPECT_EQ(Console_getArgumentTypes("CmplGroup", "nothing"), unknown);
    EXPECT_EQ(Console_getReturnType("cmplgroup", "give"), "bool");
    EXPECT_EQ(Console_getReturnType("NoGroup", "give"), unknown);
    EXPECT_EQ(Console_isDynamic("cmplgroup", "give"), "1");
    EXPECT_EQ(Console_isDynamic("CmplGroup", "list"), "0");
    EXPECT_EQ(Console_isDynamic("CmplGroup", "gone"), unknown); // inactive
    // Access plays no part here: "secret" is listed although it needs full access. Only the
    // inactive "gone" is left out.
    EXPECT_EQ(Console_getActiveMethods("cmplGROUP"), "list\nlistAll\ngive\nsecret\n");
    EXPECT_EQ(Console_getActiveMethods("NoGroup"), "");
}

TEST(ConsoleConstants, NumbersBecomeConstantsOfEveryConsole)
{
    struct Row {
        const char* name;
        bool isFloat;
        // A double holds 4294967295 exactly. A float would round it up to 4294967296, which no
        // longer fits the u32 it is cast to below.
        double value;
        const char* text;
    };
    // Floats are written with six significant digits, so 1234567 becomes 1.23457e+06. Integers
    // keep all their digits.
    const Row rows[] = {
        {"c_cmplMaxU32", false, 4294967295.0, "4294967295"},
        {"c_cmplZero", false, 0, "0"},
        {"c_cmplHalf", true, 0.5, "0.5"},
        {"c_cmplBig", true, 1234567, "1.23457e+06"},
        {"c_cmplSmall", true, 0.001, "0.001"},
        {"c_cmplTiny", true, 0.00001, "1e-05"},
        {"c_cmplMinus", true, -1, "-1"},
    };
    for (const Row& r : rows) {
        if (r.isFloat)
            addConstantFloatHelper(r.name, static_cast<float>(r.value));
        else
            addConstantHelper(r.name, static_cast<u32>(r.value));
        for (Console* c : {mainConsole, remoteConsole}) {
            std::string text;
            ASSERT_TRUE(dynamic_cast<OldConsole*>(c)->exchangeConstant(r.name, text)) << r.name;
            EXPECT_EQ(text, r.text) << r.name;
        }
    }
}

} // namespace
} // namespace vhtest
