// The demo level's strategic areas in the real program: they answer the
// area queries as its script made them, their saved script run on a fresh
// server makes the same areas, and a name that would not read back as one
// word of a script is refused at create, so it never reaches the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "io/FlatArchiveWriter.h"
#include "server/ServerProcess.h"

using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

// Each area's corner, side-1 position and basic temperature, and the names.
std::string areaQueries()
{
    std::string lines = "var v_list\nAIStrategicArea.list -> v_list\necho list v_list\n";
    for (const char* area : {"hill", "north_base", "south_base"}) {
        // echo joins its words without blanks: "|" parts them.
        const std::string a = area;
        const std::string c = "v_c_" + a, p = "v_p_" + a, t = "v_t_" + a;
        lines += "AIStrategicArea.setActive " + a + "\nvar " + c + "\nAIStrategicArea.getTopLeftCorner -> " + c +
                 "\nvar " + p + "\nAIStrategicArea.getPosition -> " + p + "\nvar " + t +
                 "\nAIStrategicArea.getBasicTemperature -> " + t + "\necho area " + a + " | " + c + " | " + p +
                 " | " + t + "\n";
    }
    return lines;
}

// The lines of the output that the queries echoed.
std::string echoed(const std::string& out)
{
    const std::size_t at = out.find("Echo: list");
    const std::size_t end = out.find("Echo: areasouth_base", at == std::string::npos ? 0 : at);
    return at == std::string::npos || end == std::string::npos ? std::string()
                                                               : out.substr(at, out.find('\n', end) - at);
}

} // namespace

TEST(AIAreasProgram, TheDemoAreasAnswerAsMadeAndTheirSavedScriptMakesThemAgain)
{
    ServerProcess demo;
    ASSERT_TRUE(demo.installDemoMod());
    demo.dir().write("mods/vh6620/settings/banlist.con",
                     areaQueries() +
                         "AIStrategicArea.setActive hill\nvar v_n\nAIStrategicArea.getNeighbours -> v_n\n"
                         "echo neighbours v_n\nvar v_o\nAIStrategicArea.listOrderPositions -> v_o\necho orders v_o\n"
                         "var v_bad\nAIStrategicArea.create \"bad;name\" 0/0 1/1 1 -> v_bad\necho bad v_bad\n"
                         "var v_gap\nAIStrategicArea.create \"two words\" 0/0 1/1 1 -> v_gap\necho gap v_gap\n"
                         "var v_s\naiStrategy.listStrategies -> v_s\necho strategies v_s\n"
                         "var v_saved\nAIStrategicArea.saveAll -> v_saved\necho saved v_saved\nquit\n");
    ASSERT_TRUE(demo.start({}));
    EXPECT_EQ(demo.wait(c_limit), 1) << demo.standardError() << demo.debugLog();
    const std::string out = demo.standardOutput();
    const std::string areas = echoed(out);
    for (const char* line : {"Echo: listhill\nnorth_base\nsouth_base\n", "Echo: areahill|125/125|128/128|80",
                             "Echo: areanorth_base|100/180|128/200|40", "Echo: areasouth_base|100/36|128/56|40"})
        EXPECT_NE(areas.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_NE(out.find("Echo: neighboursnorth_base\nsouth_base\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Echo: orders0 Infantry 128/128\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Echo: bad0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Echo: gap0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Echo: strategiesholdTheHill\nretakeTheHill\ntakeTheHill\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Echo: saved1\n"), std::string::npos) << out;
    // The two refused names are the only warnings.
    int warnings = 0;
    for (std::size_t at = out.find("Warning"); at != std::string::npos; at = out.find("Warning", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 2) << out;

    // The saved script, found wherever the level's folder lies.
    std::string saved;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(demo.dir().path()))
        if (entry.is_regular_file() && entry.path().filename() == "strategicareas.con")
            saved = demo.dir().read(std::filesystem::relative(entry.path(), demo.dir().path()).string());
    ASSERT_NE(saved, "") << "no saved areas";
    EXPECT_EQ(saved.find("bad"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("two"), std::string::npos) << saved;

    ServerProcess fresh;
    fresh.installDefault("");
    kelv::sarn::io::FlatArchiveWriter(kelv::sarn::io::FACLZO)
        .add("vh6620/levels/testlevel/init.con",
             "aiSettings.setNVehiclesTypes 2\naiSettings.setVehicle 0 Infantry\naiSettings.setVehicle 1 Car\n" + saved)
        .write(std::filesystem::path(fresh.dir().path()) / "mods/vh6620/archives/vh6620/levels/testlevel.sar");
    fresh.dir().write("mods/vh6620/settings/banlist.con", areaQueries() + "quit\n");
    ASSERT_TRUE(fresh.start({}));
    EXPECT_EQ(fresh.wait(c_limit), 1) << fresh.standardError() << fresh.debugLog();
    EXPECT_EQ(echoed(fresh.standardOutput()), areas) << fresh.standardOutput();
}
