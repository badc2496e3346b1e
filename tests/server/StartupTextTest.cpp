#include <gtest/gtest.h>

#include <sstream>

#include "server/CommandLine.h"
#include "server/Installation.h"
#include "server/MapListText.h"
#include "server/StandardOutput.h"
#include "server/StandardOutputEcho.h"
#include "server/StatusMonitor.h"
#include "server/VHGameMode.h"
#include "server/Vars.h"
#include "server/XpackUtils.h"
#include "support/DebugRecorder.h"

#include <curses.h>

using namespace kelv::vh;

TEST(CommandLine, PairsMissingValuesAndRepeats)
{
    const char* argv[] = {"+game", "MyMod", "+statusMonitor", "+restart", "1", "stray", "+config", "a.con",
                          "+restart", "2", "+"};
    std::string joined = CommandLine::join(11, argv);
    EXPECT_EQ(joined, "+game MyMod +statusMonitor +restart 1 stray +config a.con +restart 2 +");

    CommandLine cl;
    cl.parse(joined + " +last");
    EXPECT_EQ(cl.get("game"), "MyMod");
    EXPECT_TRUE(cl.has("statusmonitor")); // keywords ignore case
    EXPECT_EQ(cl.get("statusMonitor"), "");
    EXPECT_EQ(cl.get("restart"), "2");
    EXPECT_EQ(cl.get("config"), "a.con");
    EXPECT_TRUE(cl.has("last"));
    EXPECT_FALSE(cl.has("stray"));
    EXPECT_FALSE(cl.has(""));
    EXPECT_EQ(cl.get("unknown"), "");
    EXPECT_EQ(cl.keywords(), (std::vector<std::string>{"game", "statusMonitor", "restart", "config", "last"}));
}

TEST(Installation, ModNameOfTheCommandLine)
{
    struct Case {
        const char* line;
        const char* mod;
    } cases[] = {
        {"+restart 1", "vh6620"},
        {"+dedicated 1 +game DesertMod", "desertmod"},
        {"+GAME other", "other"},               // keywords ignore case
        {"+game first +Game Second", "second"}, // the last one counts
        {"+game", ""},
        {"+game +restart 1", ""},               // a keyword is no value
    };
    for (const Case& c : cases) {
        CommandLine cl;
        cl.parse(c.line);
        EXPECT_EQ(modNameOf(cl), c.mod) << c.line;
    }
    EXPECT_EQ(modPathOf("vh6620"), "mods/vh6620");
}

TEST(Installation, LevelAndModNames)
{
    const std::string longest(c_maxNameLength, 'a');
    struct Case {
        std::string name;
        bool ok;
    } cases[] = {{"vh6620", true}, {"My_Mod-2.1", true}, {longest, true},  {longest + "a", false},
                 {"", false},      {".", false},         {"..", false},    {"x..y", false},
                 {"a/b", false},   {"a\\b", false},    {"a b", false},   {"lvl;quit", false},
                 {"caf\xc3\xa9", false}, {"tab\tname", false}, {"nul" + std::string(1, '\0'), false}};
    for (const Case& c : cases)
        EXPECT_EQ(isLevelOrModName(c.name), c.ok) << c.name;
}

TEST(VHGameMode, TextOperators)
{
    struct Case {
        int mode;
        const char* text;
    } cases[] = {{0, "GMSingle"}, {1, "GMClient"}, {2, "GMServer"}, {3, "GMClientServer"}, {4, "GMInvalid"}, {-1, "GMInvalid"}};
    for (const Case& c : cases) {
        std::ostringstream out;
        out << static_cast<VHGameMode>(c.mode);
        EXPECT_EQ(out.str(), c.text);
    }
    for (int m = 0; m < 4; ++m) {
        std::ostringstream out;
        out << static_cast<VHGameMode>(m);
        std::istringstream in(out.str());
        VHGameMode read = GMInvalid;
        in >> read;
        EXPECT_EQ(read, m);
    }
    for (const char* word : {"gmserver", "GMInvalid", "x", ""}) {
        std::istringstream in(word);
        VHGameMode read = GMServer;
        in >> read;
        EXPECT_EQ(read, GMInvalid) << word;
    }
}

TEST(Vars, StoreGetSetList)
{
    EXPECT_EQ(Vars::list(), "");
    EXPECT_EQ(Vars::get("x"), "");
    EXPECT_EQ(Vars::list(), "x \n"); // a read adds the name
    EXPECT_TRUE(Vars::set("b", "two words"));
    EXPECT_TRUE(Vars::set("X", "upper"));
    EXPECT_TRUE(Vars::set("ab", "1"));
    EXPECT_TRUE(Vars::set("b", "again"));
    EXPECT_EQ(Vars::get("b"), "again");
    EXPECT_EQ(Vars::get("x"), "");
    // Byte order: upper case first, a prefix before its longer names.
    EXPECT_EQ(Vars::list(), "X upper\nab 1\nb again\nx \n");
}

TEST(XpackUtils, OnlyTheTwoExpansionIdentifiers)
{
    EXPECT_TRUE(XpackUtils::checkXpackArchive(0x5A3C9F01u));
    EXPECT_TRUE(XpackUtils::checkXpackArchive(0x5A3C9F02u));
    for (std::uint32_t id : {0x5A3C9E01u, 0x5A3C9E02u, 0x5A3C9F00u, 0x5A3C9F03u, 0u})
        EXPECT_FALSE(XpackUtils::checkXpackArchive(id)) << std::hex << id;
}

TEST(MapListText, LastCurrentLevelLineWins)
{
    vhtest::DebugRecorder rec;
    CurrentLevelText entry;
    EXPECT_FALSE(MapListText::readCurrentLevel("game.addLevel a GPM_CQ vh6620\n", entry));
    std::string text = "game.addLevel a GPM_CQ vh6620\n"
                       "  GAME.SETCURRENTLEVEL first GPM_CTF vh6620\r\n"
                       "game.setCurrentLevel second GPM_TDM other\n"
                       "game.setCurrentLevel ../../etc GPM_CQ vh6620\n"
                       "game.setCurrentLevel lvl GPM_CQ a/b\n"
                       "game.setCurrentLevel lvl;quit GPM_CQ vh6620\n"
                       "game.setCurrentLevelX wrong GPM_CQ vh6620\n";
    ASSERT_TRUE(MapListText::readCurrentLevel(text, entry));
    EXPECT_EQ(entry.level, "second");
    EXPECT_EQ(entry.gamePlayMode, "GPM_TDM");
    EXPECT_EQ(entry.mod, "other");
    EXPECT_EQ(rec.texts(kelv::sarn::c_DTWarning).size(), 3u);

    CurrentLevelText missingMod;
    EXPECT_FALSE(MapListText::readCurrentLevel("game.setCurrentLevel onlyLevel\n", missingMod));
    EXPECT_FALSE(MapListText::readCurrentLevelFromFile("/nonexistent/maplist.con", missingMod));
}

TEST(StandardOutput, ControlCharactersStripped)
{
    EXPECT_EQ(stripControlCharacters("a\x1b[2Jb\tc\r\n\x7f\x01z\n"), "a[2Jbc\nz\n");
    EXPECT_EQ(stripControlCharacters("caf\xc3\xa9"), "caf\xc3\xa9"); // bytes above 127 stay
    // The main console marks each line of its copy with "##"; only that mark goes.
    EXPECT_EQ(StandardOutputEcho::unmark("##a\n##b\n"), "a\nb\n");
    EXPECT_EQ(StandardOutputEcho::unmark("###x\n####"), "#x\n##");
}

TEST(StatusMonitor, KeyTranslation)
{
    struct Case {
        int key;
        int console;
    } cases[] = {{KEY_UP, 16},    {KEY_DOWN, 14}, {KEY_PPAGE, 2}, {KEY_NPAGE, 6}, {KEY_BACKSPACE, 8},
                 {8, 8},          {127, 8},       {'\n', 13},     {'\r', 13},     {KEY_ENTER, 13},
                 {KEY_RESIZE, -1}, {ERR, -1},     {KEY_F(1), -1}, {'a', 'a'},     {'\t', 9}};
    for (const Case& c : cases)
        EXPECT_EQ(StatusMonitor::translateKey(c.key), c.console) << c.key;
}
