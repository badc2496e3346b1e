// A script line whose argument does not convert is refused by the real
// program: nothing runs, one Warning names the command and the text, and the
// second of two templates keeps its own value, never the first one's.
#include <gtest/gtest.h>

#include <string>

#include "server/ServerProcess.h"

using vhtest::ServerProcess;

namespace {
constexpr double c_limit = 30.0;

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}
} // namespace

TEST(ArgumentRefusal, ABadArgumentRefusesTheLineAcrossTheFamilies)
{
    struct Case {
        const char* label;
        const char* create;   // makes a template of the kind, given a name
        const char* good;     // the first template's value
        const char* bad;      // the line given to the second
        const char* read;     // reads the active template's value
        const char* expected; // what the second reads; null: what a fresh one reads
        const char* warning;  // null where the family gives a value of its own
    } cases[] = {
        {"float", "ObjectTemplate.create Engine", "ObjectTemplate.torque 80", "ObjectTemplate.torque nan",
         "ObjectTemplate.torque", nullptr, "ObjectTemplate.torque: \"nan\" does not convert to float"},
        {"int", "ObjectTemplate.create Engine", "ObjectTemplate.numberOfGears 5", "ObjectTemplate.numberOfGears many",
         "ObjectTemplate.numberOfGears", nullptr, "ObjectTemplate.numberOfGears: \"many\" does not convert to int"},
        {"bool", "ObjectTemplate.create Engine", "ObjectTemplate.inverseHeatBar 1",
         "ObjectTemplate.inverseHeatBar true", "ObjectTemplate.inverseHeatBar", "0",
         "ObjectTemplate.inverseHeatBar: \"true\" does not convert to bool"},
        {"vector", "ObjectTemplate.create FireArms", "ObjectTemplate.projectilePosition 1/2/3",
         "ObjectTemplate.projectilePosition x/4/5", "ObjectTemplate.projectilePosition", "0/0/0",
         "ObjectTemplate.projectilePosition: \"x/4/5\" does not convert to Math::Vec3"},
        // A part that does not read is 0 from the call's own text, never the first template's 2 and 3.
        {"vectorpart", "ObjectTemplate.create FireArms", "ObjectTemplate.projectilePosition 1/2/3",
         "ObjectTemplate.projectilePosition 7/x/8", "ObjectTemplate.projectilePosition", "7/0/0", nullptr},
        {"word", "ObjectTemplate.create PlayerControlObject", "ObjectTemplate.vehicleCameraShake CstHitShake",
         "ObjectTemplate.vehicleCameraShake shaky", "ObjectTemplate.vehicleCameraShake", nullptr,
         "ObjectTemplate.vehicleCameraShake: \"shaky\" does not convert to CameraShakeTriggers"},
        {"emptyword", "ObjectTemplate.create FireArms", "ObjectTemplate.inputFire 3",
         "ObjectTemplate.inputFire \"\"", "ObjectTemplate.inputFire", nullptr,
         "ObjectTemplate.inputFire: \"\" does not convert to int"},
        // A whole argument converts or the line is refused: no number from the start of the text.
        {"trailing", "ObjectTemplate.create Engine", "ObjectTemplate.torque 80", "ObjectTemplate.torque 12abc",
         "ObjectTemplate.torque", nullptr, "ObjectTemplate.torque: \"12abc\" does not convert to float"},
        {"suffix", "ObjectTemplate.create Engine", "ObjectTemplate.torque 80", "ObjectTemplate.torque 1.5f",
         "ObjectTemplate.torque", nullptr, "ObjectTemplate.torque: \"1.5f\" does not convert to float"},
        {"hex", "ObjectTemplate.create Engine", "ObjectTemplate.numberOfGears 5", "ObjectTemplate.numberOfGears 0x10",
         "ObjectTemplate.numberOfGears", nullptr, "ObjectTemplate.numberOfGears: \"0x10\" does not convert to int"},
        {"booltrailing", "ObjectTemplate.create Engine", "ObjectTemplate.inverseHeatBar 1",
         "ObjectTemplate.inverseHeatBar 1abc", "ObjectTemplate.inverseHeatBar", "0",
         "ObjectTemplate.inverseHeatBar: \"1abc\" does not convert to bool"},
        // Blanks around a number, a plus sign and an integer's fraction are still a number.
        {"blanks", "ObjectTemplate.create Engine", "ObjectTemplate.torque 80", "ObjectTemplate.torque \" 12 \"",
         "ObjectTemplate.torque", "12", nullptr},
        {"plus", "ObjectTemplate.create Engine", "ObjectTemplate.numberOfGears 5", "ObjectTemplate.numberOfGears +3",
         "ObjectTemplate.numberOfGears", "3", nullptr},
        {"fraction", "ObjectTemplate.create Engine", "ObjectTemplate.numberOfGears 5", "ObjectTemplate.numberOfGears 4.7",
         "ObjectTemplate.numberOfGears", "4", nullptr},
        // An unknown kit word gives no kit: a value of its own.
        {"fallback", "ObjectTemplate.create Kit", "ObjectTemplate.type KTMedic", "ObjectTemplate.type Wizard",
         "ObjectTemplate.type", nullptr, nullptr},
    };
    std::string autoexec;
    int n = 0;
    for (const Case& c : cases) {
        const std::string id = std::to_string(n++);
        autoexec += std::string(c.create) + " first" + id + "\n" + c.good + "\n" + c.create + " second" + id + "\n" +
                    c.bad + "\nvar v_s" + id + "\n" + c.read + " -> v_s" + id + "\necho " + c.label + "= v_s" + id +
                    "\n" + c.create + " fresh" + id + "\nvar v_f" + id + "\n" + c.read + " -> v_f" + id + "\necho " +
                    c.label + "fresh= v_f" + id + "\n";
    }
    ServerProcess server;
    server.installDefault("");
    server.dir().write("mods/vh6620/settings/serverautoexec.con", autoexec + "quit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
    const std::string out = server.standardOutput();
    const auto echoed = [&out](const std::string& label) {
        const std::string echo = "Echo: " + label + "=";
        const std::size_t at = out.find(echo);
        if (at == std::string::npos)
            return std::string("<none>");
        const std::size_t from = at + echo.size();
        return out.substr(from, out.find('\n', from) - from);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string second = echoed(c.label);
        EXPECT_EQ(second, c.expected ? std::string(c.expected) : echoed(std::string(c.label) + "fresh")) << out;
        EXPECT_NE(second, "<none>") << out;
        // The one warning; a family with a value of its own gives none.
        const std::string bad = c.bad;
        const std::string argument = bad.substr(bad.find(' ') + 1) + "\" does not convert";
        EXPECT_EQ(countOf(out, c.warning ? std::string(c.warning) : argument), c.warning ? 1u : 0u) << out;
    }
}
