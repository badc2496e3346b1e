// Weapon templates in the real program: a script creates firearm, hand-held
// firearm and bundle templates, prints their script lines, sets an input by
// its constant, and has bad sizes and factors refused with a warning while
// the server goes on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "server/AutoexecRun.h"
#include "server/Diagnostics.h"

using vhtest::runAutoexec;

namespace {

// Runs console scripts through the whole server and judges them by the text that comes back. Each
// script stores a command's answer in v_a and echoes it behind a label; the tests then look for
// that label, either as a whole line or, for a printed script, through echoed(). Refusals are read
// from the same output with otherDiagnostics, which hands back the diagnostics that do not match
// and counts those that do. The order inside a script matters, since the ObjectTemplate commands
// act on the template created last.
const char* const c_autoexec = "var v_a\n"
                               "ObjectTemplate.create FireArms test_rifle\n"
                               "ObjectTemplate.printScript test_rifle -> v_a\necho rifle= v_a\n"
                               "ObjectTemplate.setInputFire c_PIAltFire\n"
                               "ObjectTemplate.inputFire -> v_a\necho input= v_a\n"
                               "ObjectTemplate.magSize 5000\n"
                               "ObjectTemplate.magSize -> v_a\necho magSize= v_a\n";

// The text echoed after "name=", as long as the expected text.
std::string echoed(const std::string& out, const std::string& name, std::size_t size)
{
    // The echo command joins its words without a blank, so "echo rifle= v_a" comes out as "Echo:
    // rifle=" followed directly by the value.
    const std::string mark = "Echo: " + name + "=";
    const std::size_t at = out.find(mark);
    // A missing label gives an empty string, which cannot equal a non-empty expected script. The
    // cut to size makes each comparison a prefix check: text printed after the expected part goes
    // unnoticed.
    return at == std::string::npos ? std::string() : out.substr(at + mark.size(), size);
}

// Hand-held firearm, bundle and animated firearm templates; a zero stance
// factor is refused with a warning while the server goes on.
const char* const c_weaponsAutoexec = "var v_a\n"
                                      "ObjectTemplate.create HandFireArms test_pistol\n"
                                      "ObjectTemplate.itemIndex 2\n"
                                      "ObjectTemplate.setSpeedDev 0.5 0.1 0 0.02\n"
                                      "ObjectTemplate.setDevMod 0 1 1\n"
                                      "ObjectTemplate.setDevMod 1 0.5 0.25\n"
                                      "ObjectTemplate.printScript test_pistol -> v_a\necho pistol= v_a\n"
                                      "ObjectTemplate.create FireArmsBundle test_pod\n"
                                      "ObjectTemplate.fireAllAtOnce 1\n"
                                      "ObjectTemplate.roundOfFire 2.5\n"
                                      "ObjectTemplate.printScript test_pod -> v_a\necho pod= v_a\n"
                                      "ObjectTemplate.create FireArms test_turret\n"
                                      "ObjectTemplate.setAnimatedTextureSpeed 1/2\n"
                                      "ObjectTemplate.printScript test_turret -> v_a\necho turret= v_a\n";

} // namespace

// The script is printed before any setting is made, so it shows a fresh template's own values. The
// magazine size is read back after the refused 5000 and must still be the 30 of that first print.
TEST(FireArmsScript, AFreshFirearmTemplatePrintsItsFourLinesAndRefusesAnOversizedMagazine)
{
    const std::string out = runAutoexec(c_autoexec);
    const std::string script = "ObjectTemplate.create FireArms test_rifle\n"
                               "ObjectTemplate.magSize 30\n"
                               "ObjectTemplate.numOfMag 3\n"
                               "ObjectTemplate.velocity 200\n"
                               "ObjectTemplate.timeToNotAllowChange -1\n";
    EXPECT_EQ(echoed(out, "rifle", script.size()), script) << out;
    // The line end belongs to the search text; without it "magSize=30" would also match 300.
    for (const char* line : {"Echo: input=23\n", "Echo: magSize=30\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;

    // The refused size is the one diagnostic.
    int refused = 0;
    // An empty list means that no diagnostic other than the expected refusal appeared.
    EXPECT_EQ(vhtest::otherDiagnostics(out, "ObjectTemplate.magSize 5000 refused", refused),
              std::vector<std::string>{});
    EXPECT_GE(refused, 1);
}

// The lines come out in the template's own order, not the order of the commands: the bundle gets
// fireAllAtOnce first but prints roundOfFire first.
TEST(FireArmsScript, HandFirearmBundleAndAnimatedFirearmPrintTheirLines)
{
    const std::string out = runAutoexec(c_weaponsAutoexec);

    // Setting only the speed deviation still prints the turn and misc lines with zeros. The one
    // setDevMod line holds the second, accepted command; the refused one with factor 0 leaves no
    // trace.
    const std::string pistol = "ObjectTemplate.create HandFireArms test_pistol\n"
                               "ObjectTemplate.createNotInGrid 1\n"
                               "ObjectTemplate.magSize 30\n"
                               "ObjectTemplate.numOfMag 3\n"
                               "ObjectTemplate.velocity 200\n"
                               "ObjectTemplate.delayToUse 0.5\n"
                               "ObjectTemplate.timeToNotAllowChange -1\n"
                               "ObjectTemplate.itemIndex 2\n"
                               "ObjectTemplate.setTurnDev 0 0 0 0\n"
                               "ObjectTemplate.setSpeedDev 0.5 0.1 0 0.02\n"
                               "ObjectTemplate.setMiscDev 0 0 0\n"
                               "ObjectTemplate.setDevMod 1 0.5 0.25\n";
    const std::string pod = "ObjectTemplate.create FireArmsBundle test_pod\n"
                            "ObjectTemplate.roundOfFire 2.5\n"
                            "ObjectTemplate.fireAllAtOnce 1\n";
    // Only the first three lines are compared; the animation speed stands ahead of the magazine
    // size.
    const std::string turret = "ObjectTemplate.create FireArms test_turret\n"
                               "ObjectTemplate.setAnimatedTextureSpeed 1/2\n"
                               "ObjectTemplate.magSize 30\n";
    EXPECT_EQ(echoed(out, "pistol", pistol.size()), pistol) << out;
    EXPECT_EQ(echoed(out, "pod", pod.size()), pod) << out;
    EXPECT_EQ(echoed(out, "turret", turret.size()), turret) << out;

    int refused = 0;
    // The warning names just the first argument, the 0, and not the whole command.
    EXPECT_EQ(vhtest::otherDiagnostics(out, "ObjectTemplate.setDevMod 0 refused", refused),
              std::vector<std::string>{});
    EXPECT_GE(refused, 1);
}

// Finite values whose products leave the float range, and rates whose time
// between shots is infinite, are refused with a warning each; the weapon
// keeps its own values.
TEST(FireArmsScript, ValuesPastTheRangeOfAShotAreRefused)
{
    // A float ends near 3.4e38. Thus 3e38 still fits but its double does not, and 1 / 1e-39 is
    // 1e39, which becomes infinite.
    const std::string out = runAutoexec("var v_a\n"
                                        "ObjectTemplate.create FireArms test_huge\n"
                                        "ObjectTemplate.setMinDev 1e38\n"
                                        "ObjectTemplate.setFireDev 1 3e38 0\n"
                                        "ObjectTemplate.velocity 3e38\n"
                                        "ObjectTemplate.recoilSize 3e38\n"
                                        "ObjectTemplate.roundOfFire 1e-39\n"
                                        "ObjectTemplate.velocity -> v_a\necho velocity= v_a\n"
                                        "ObjectTemplate.recoilSize -> v_a\necho recoil= v_a\n"
                                        "ObjectTemplate.roundOfFire -> v_a\necho rate= v_a\n"
                                        "ObjectTemplate.printScript test_huge -> v_a\necho huge= v_a\n"
                                        "ObjectTemplate.create FireArmsBundle test_slow\n"
                                        "ObjectTemplate.roundOfFire 1e-39\n"
                                        "ObjectTemplate.roundOfFire -> v_a\necho bundle= v_a\n");
    // These are the values of an untouched template, read back after the refusals. The bundle has
    // its own rate of 10.
    for (const char* line : {"Echo: velocity=200\n", "Echo: recoil=1\n", "Echo: rate=10\n", "Echo: bundle=10\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    // The length is not taken from an expected text here. The five lines of a fresh firearm with
    // this name come to 160 characters, so 200 covers them.
    const std::string script = echoed(out, "huge", 200);
    // Velocity is left out of this list because a fresh firearm prints that line anyway; its value
    // is checked above.
    for (const char* left : {"setMinDev", "setFireDev", "recoilSize", "roundOfFire"})
        EXPECT_EQ(script.find(left), std::string::npos) << left << script;
    // The warnings print numbers in their own form, 1e+38 for the 1e38 of the script. For
    // setFireDev they name the second argument, the one that is too large.
    for (const char* refused : {"ObjectTemplate.setMinDev 1e+38 refused", "ObjectTemplate.setFireDev 3e+38 refused",
                                "ObjectTemplate.velocity 3e+38 refused", "ObjectTemplate.recoilSize 3e+38 refused",
                                "roundOfFire 1e-39 refused"}) {
        int lines = 0;
        // The returned list is ignored on purpose: with several refusals in one run, it would hold
        // the other ones each time.
        vhtest::otherDiagnostics(out, refused, lines);
        // The rate is refused twice, once for test_huge and once for test_slow, and the last
        // search text fits both. Every other value is refused once.
        EXPECT_EQ(lines, std::string(refused).starts_with("roundOfFire") ? 2 : 1) << refused << out;
    }
}
