// Every template of the demo mod prints its script; that script run into a
// template of a new name prints the same lines again, so what the demo's
// content sets survives being written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/AutoexecRun.h"
#include "server/Diagnostics.h"

namespace {

// By kind: game modes, weapons, the soldier, points and cameras, props, vehicles, effects.
const char* const c_templates[] = {
    "demo_hill", "demo_flag_1", "demo_flag_base_1", "demo_flag_2", "demo_flag_base_2",
    "demo_bullet", "demo_rifle", "demo_kit",
    "Parachute", "soldier_camera", "demo_soldier",
    "north_spawn", "south_spawn", "hill_spawn", "overview_camera", "MultiPlayerFreeCamera",
    "crate", "ammo_crate", "falling_crate", "oak", "cover_wall", "demo_terrain",
    "buggy_spring", "buggy_engine", "buggy_driver_seat", "buggy_door", "buggy_camera", "buggy",
    "cart_wheel", "cart_gun", "cart_mount", "cart_door", "cart",
    "demo_glow_light", "demo_glow",
};

// Prints each template into a variable of its own, so that a print that
// fails shows as nothing rather than as the one before.
std::string printLines(const std::vector<std::string>& names, const std::string& suffix)
{
    std::string lines;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string var = "v_" + std::to_string(i);
        lines += "var " + var + "\nObjectTemplate.printScript " + names[i] + suffix + " -> " + var + "\necho @" +
                 names[i] + "= " + var + "\n";
    }
    return lines + "echo @end\n";
}

std::string printed(const std::string& out, const std::string& name)
{
    return vhtest::echoedText(out, "@" + name);
}

// The script with the template made under the new name; a control point
// also writes its template's name in a line of its own.
std::string renamed(const std::string& script, const std::string& name, const std::string& to)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t eol; (eol = script.find('\n', at)) != std::string::npos; at = eol + 1) {
        const std::string line = script.substr(at, eol - at);
        const bool names = (at == 0 && line.starts_with("ObjectTemplate.create ")) ||
                           line == "ObjectTemplate.setName " + name;
        out += (names && line.ends_with(" " + name) ? line.substr(0, line.size() - name.size()) + to : line) + "\n";
    }
    return out + script.substr(at);
}

} // namespace

TEST(DemoRoundTrip, EveryDemoTemplatesScriptReadsBackToTheSameScript)
{
    const std::vector<std::string> names(std::begin(c_templates), std::end(c_templates));
    const std::string first = vhtest::runAutoexec(printLines(names, ""));
    std::string copies;
    for (const std::string& name : names) {
        const std::string script = printed(first, name);
        ASSERT_TRUE(script.starts_with("ObjectTemplate.create ")) << name << ":\n" << first;
        copies += renamed(script, name, name + "_copy");
    }
    const std::string second = vhtest::runAutoexec(copies + printLines(names, "_copy"));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(printed(second, name), renamed(printed(first, name), name, name + "_copy"));
    }
    // The demo's content loads without a diagnostic, and so do its lines read
    // back, but for the control point's line of its own name: it meets the
    // read-only name property, which answers with an error on the next line.
    int none = 0;
    EXPECT_EQ(vhtest::otherDiagnostics(first, "no diagnostic is expected", none), std::vector<std::string>{});
    int nameLines = 0;
    std::vector<std::string> readBack = vhtest::otherDiagnostics(second, "ObjectTemplate.setName ", nameLines);
    if (!readBack.empty() && readBack.front().ends_with("Unknown object or method!"))
        readBack.erase(readBack.begin());
    EXPECT_EQ(readBack, std::vector<std::string>{});
    EXPECT_NE(printed(first, "demo_bullet").find("ObjectTemplate.timeToLive CRD_NONE/2/0/0\n"), std::string::npos);
}
