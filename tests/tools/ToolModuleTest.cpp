// The tool module: its class and singleton rows, and the ToolBenchmark
// commands, which stay inactive while no benchmark tool exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ConsoleObjects.h"
#include "base/ILocale.h"
#include "console/OldConsole.h"
#include "support/CommandListing.h"
#include "tools/ExcelLexicon.h"
#include "tools/IToolBenchmark.h"
#include "tools/ToolModule.h"

namespace vhtest::tools {
namespace {

using namespace kelv::sarn;

// Writes calls down as text, so one vector comparison checks order and arguments together.
// setActive and showSpline leave their argument out, and addSplinePoint keeps only y.
class FakeBenchmark : public SimpleComponent<tool::IToolBenchmark, tool::IID_IToolBenchmark> {
public:
    void setActive(bool) override { calls.push_back("setActive"); }
    void addSplinePoint(Vec3 p) override { calls.push_back("addSplinePoint " + std::to_string(p.y)); }
    void clearAllSplinePoints() override { calls.push_back("clearAllSplinePoints"); }
    void save(std::string file) override { calls.push_back("save " + file); }
    void buildSpline() override { calls.push_back("buildSpline"); }
    void start(bool loop) override { calls.push_back(loop ? "start 1" : "start 0"); }
    void stop() override { calls.push_back("stop"); }
    void setSpeed(float speed) override { calls.push_back("setSpeed " + std::to_string(speed)); }
    void showSpline(bool) override { calls.push_back("showSpline"); }

    std::vector<std::string> calls;
};

TEST(ToolModule, ListsTheLexiconClassTheBenchmarkSlotAndItsCommands)
{
    tool::Module module;
    std::vector<ClassRegInfo> classes;
    module.getClassList(classes);
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].classId, 850003u);
    EXPECT_EQ(classes[0].name, "kelv.sarn.tool.Lexicon.Excel");
    // create hands over a reference, which the release below gives back.
    IBase* made = classes[0].create(tool::IID_ILexicon, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->queryInterface(tool::IID_ILexicon), nullptr);
    made->release();
    EXPECT_EQ(classes[0].create(tool::IID_ILexicon, made), nullptr) << "no outer object";

    std::vector<SingletonRegInfo> singletons;
    module.getSingletonList(singletons);
    ASSERT_EQ(singletons.size(), 1u);
    EXPECT_EQ(singletons[0].name, "ToolBenchmark");
    // The row holds the address of the global pointer, not its value, so an assignment made after
    // registration still reaches the commands.
    EXPECT_EQ(singletons[0].target, static_cast<void*>(&tool::toolBenchmark));
    EXPECT_EQ(singletons[0].iid, 850007u);
    EXPECT_EQ(singletons[0].classId, 850008u);

    EXPECT_EQ(describeCommands(tool::toolBenchmarkCommands()), goldenRows("tools/tool_benchmark.golden"));
    EXPECT_TRUE(module.init());
    EXPECT_NE(kelv::sarn::locale, nullptr) << "the start-up's lexicons have somewhere to go";
}

TEST(ToolModule, BenchmarkCommandsRunOnlyWhileATargetExists)
{
    ConsoleObjects registry;
    registry.registerConsoleObjects(tool::toolBenchmarkCommands());
    io::OldConsole console(false, registry);
    // Gives back only the result text; the return value of handleCommand is dropped. An empty
    // string means the command left no message.
    const auto run = [&](const std::string& line) {
        std::string result;
        console.handleCommand(line, result, fullAccess);
        return result;
    };
    // The commands are registered while the pointer is null and are not registered again after it
    // is set below, so the target has to be looked up when a command runs.
    ASSERT_EQ(tool::toolBenchmark, nullptr);
    EXPECT_EQ(run("ToolBenchmark.start 1"), "Unknown object or method!");

    FakeBenchmark fake;
    tool::toolBenchmark = &fake;
    EXPECT_EQ(run("ToolBenchmark.setSpeed 2.5"), "");
    EXPECT_EQ(run("ToolBenchmark.save path.txt"), "");
    EXPECT_EQ(run("ToolBenchmark.addSplinePoint 1/2/3"), "");
    // One argument too many for stop: the text is not checked here, but the list at the end has no
    // "stop", so the call must not reach the object.
    run("ToolBenchmark.stop 1");
    // fake lives on this stack frame while the pointer is global, so it has to be cleared before
    // the test returns.
    tool::toolBenchmark = nullptr;
    EXPECT_EQ(run("ToolBenchmark.stop"), "Unknown object or method!");
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"setSpeed 2.500000", "save path.txt", "addSplinePoint 2.000000"}));
}

} // namespace
} // namespace vhtest::tools
