// The lexicon reader over good and damaged files, and the locale that asks
// the lexicons it loaded.
#include <gtest/gtest.h>

#include <string>

#include "base/ClassManager.h"
#include "base/Locale.h"
#include "support/DebugRecorder.h"
#include "support/TempDir.h"
#include "tools/ExcelLexicon.h"
#include "tools/LexiconFile.h"
#include "tools/ToolModule.h"

namespace vhtest::tools {
namespace {

using namespace kelv::sarn;
using tool::ExcelLexicon;

// Feeds the lexicon reader byte images that are built in memory and written to a temporary file,
// then looks up keys to see what was kept. The fixture's one lexicon is loaded repeatedly within
// some tests, so a later load also shows whether the earlier contents were dropped. The last test
// registers the tool module's class and lets a locale load lexicons by path. The shared table
// repeats one key in another case, and its last texts are short enough to count a cut in bytes.
const LexiconRows c_table = {
    {L"Keys", L"English", L"German"},
    {L"HUD_Ammo", L"Ammo", L"Munition"},
    {L"hud_ammo", L"second", L"zweite"},
    {L"Quit", L"ba", L"ab"},
};

class Lexicon : public ::testing::Test {
protected:
    bool load(const std::string& bytes, const std::string& language = "English")
    {
        EXPECT_TRUE(dir.write("lexicon.dat", bytes));
        return lexicon.load(dir / "lexicon.dat", language);
    }
    std::wstring wide(const std::string& key)
    {
        // A failed lookup leaves the text alone, so this marker tells a missing key from an empty
        // text.
        std::wstring text = L"<none>";
        lexicon.getString(key, text);
        return text;
    }

    TempDir dir;
    DebugRecorder debug;
    ExcelLexicon lexicon;
};

TEST_F(Lexicon, KeepsTheColumnOfTheLanguageAndFindsKeysWithoutRegardToCase)
{
    ASSERT_TRUE(load(lexiconFile(c_table), "german"));
    EXPECT_EQ(lexicon.getLanguage(), "german");
    EXPECT_EQ(wide("HUD_AMMO"), L"Munition") << "the first row of a key wins";
    EXPECT_EQ(wide("quit"), L"ab");
    EXPECT_EQ(wide("missing"), L"<none>");
    std::string narrow;
    EXPECT_TRUE(lexicon.getString("Quit", narrow));
    EXPECT_EQ(narrow, "ab");
    std::wstring used;
    // The first text brings b before a, yet the answer is a, b: repeated characters are dropped,
    // the rest are in order, and a 0 closes the string.
    ASSERT_TRUE(load(lexiconFile({{L"k", L"English"}, {L"a", L"ba"}, {L"b", L"ab"}})));
    lexicon.getUnicodes(used);
    EXPECT_EQ(used, std::wstring(L"ab") + L'\0');
    EXPECT_TRUE(debug.texts(c_DTWarning).empty());
}

TEST_F(Lexicon, EdgeFilesLoadOrFailWithoutAReport)
{
    struct Case {
        const char* what;
        LexiconRows rows;
        std::string language;
        bool loads;
    };
    // An absent language fails when there are data rows to take a column from, while a header
    // alone still loads. Naming the key column also loads, but leaves no text to find.
    const Case cases[] = {
        {"no rows", {}, "English", true},
        {"only the header, language absent", {{L"Keys", L"German"}}, "English", true},
        {"language absent", c_table, "French", false},
        {"the key column", c_table, "keys", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load(lexiconFile(c.rows), c.language), c.loads) << c.what;
        EXPECT_EQ(wide("Quit"), L"<none>") << c.what;
    }
    // A column count far beyond the cells present: the reading ends with the file.
    std::string endless = lexiconFile({{L"Keys"}, {L"Quit"}});
    // Bytes 4 to 7 hold the column count, which becomes 0x7FFFFFFF. The substr then keeps the 8
    // bytes of counts and the 10 bytes of Keys with its terminator, so the file ends inside the
    // header row.
    endless.replace(4, 4, "\xFF\xFF\xFF\x7F");
    EXPECT_FALSE(load(endless.substr(0, 8 + 10)));
    EXPECT_TRUE(debug.texts(c_DTWarning).empty());
    EXPECT_FALSE(lexicon.load(dir / "absent.dat", "English"));
}

TEST_F(Lexicon, AFileThatEndsEarlyKeepsTheEntriesBeforeTheCut)
{
    // The tail dropped below is 12 bytes of size table, 6 bytes for ab with its terminator and 4
    // of the 6 bytes of ba, which leaves just the letter b of the last English text.
    const std::string whole = lexiconFile(c_table);
    // Cut inside the last row's English text.
    const std::string cut = whole.substr(0, whole.size() - 4 * 3 - 2 * 3 - 4);
    ASSERT_TRUE(load(cut));
    EXPECT_EQ(wide("hud_ammo"), L"Ammo");
    EXPECT_EQ(wide("Quit"), L"<none>");
}

TEST_F(Lexicon, DamagedFilesAreRefusedWithAWarningAndLeaveItEmpty)
{
    std::string hugeColumns = lexiconFile(c_table);
    // The column count becomes 0x7FFFFFFF, and a table of four bytes for each of so many columns
    // cannot lie within the file.
    hugeColumns[4] = hugeColumns[5] = hugeColumns[6] = '\xFF';
    hugeColumns[7] = '\x7F';
    std::string badTable = lexiconFile(c_table);
    // The file ends with three 4-byte sizes; this overwrites those of the key and English columns
    // and leaves the German one.
    for (std::size_t i = badTable.size() - 12; i < badTable.size() - 4; ++i)
        badTable[i] = '\xFF';
    // A text of exactly c_cellBufferSize characters is already too long, even before its
    // terminator is counted.
    const std::wstring longText(ExcelLexicon::c_cellBufferSize, L'x');
    struct Case {
        const char* what;
        std::string bytes;
        const char* report;
    };
    // The English column needs (5 + 7 + 3) * 2 = 30 bytes with terminators, and a shortBy of 1
    // makes the table say 29. The explicit length 3 in the second case keeps the zero bytes, which
    // would otherwise end the string early.
    const Case cases[] = {
        {"size table one byte short", lexiconFile(c_table, 1), "Lexicon memory failure"},
        {"no counts", std::string("\x01\x00\x00", 3), "no row and column counts"},
        {"size table outside the file", hugeColumns, "no size table"},
        {"an over-long cell", lexiconFile({{L"k", L"English"}, {L"a", longText}}), "longer than"},
    };
    for (const Case& c : cases) {
        // A good load comes first, so an empty lexicon afterwards proves that the failed load
        // cleared it. Clearing the recorder then ties the warnings to the damaged file.
        ASSERT_TRUE(load(lexiconFile(c_table)));
        debug.clear();
        EXPECT_FALSE(load(c.bytes)) << c.what;
        EXPECT_EQ(wide("Quit"), L"<none>") << c.what;
        EXPECT_EQ(lexicon.getLanguage(), "") << c.what;
        EXPECT_TRUE(debug.contains(c_DTWarning, c.report)) << c.what;
        EXPECT_TRUE(debug.contains(c_DTWarning, "lexicon.dat")) << c.what;
    }
    // Sizes far beyond the file only bound what is stored.
    EXPECT_TRUE(load(badTable));
    EXPECT_EQ(wide("Quit"), L"ba");
}

TEST_F(Lexicon, ANarrowLookupFailsForATextTheLocaleCannotWrite)
{
    ASSERT_TRUE(load(lexiconFile({{L"k", L"English"}, {L"snow", L"\u2744"}})));
    EXPECT_EQ(wide("snow"), L"\u2744");
    // The key is found but its text has no narrow form here, so the call fails and the caller's
    // string keeps its old value.
    std::string narrow = "kept";
    EXPECT_FALSE(lexicon.getString("snow", narrow));
    EXPECT_EQ(narrow, "kept");
}

TEST_F(Lexicon, TheLocaleAsksItsLexiconsInOrderAndFallsBackToTheKey)
{
    // The static runs the registration once per process, even when the test is repeated.
    static const bool registered = [] {
        std::vector<ClassRegInfo> classes;
        tool::Module().getClassList(classes);
        return classManager.registerClass(classes.at(0));
    }();
    ASSERT_TRUE(registered);
    ASSERT_TRUE(dir.write("mod.dat", lexiconFile(c_table)));
    ASSERT_TRUE(dir.write("level.dat", lexiconFile({{L"k", L"english"}, {L"quit", L"Leave"}})));
    Locale texts;
    ASSERT_TRUE(texts.loadLexicon(dir / "mod.dat", false, false));
    EXPECT_EQ(texts.getAnsiLocale("Quit"), "ba");
    // With both flags set the new lexicon is asked before the earlier one and its path is listed.
    // Quit now answers Leave, while hud_ammo, which level.dat lacks, still comes from mod.dat.
    ASSERT_TRUE(texts.loadLexicon(dir / "level.dat", true, true));
    EXPECT_EQ(texts.getAnsiLocale("Quit"), "Leave");
    EXPECT_EQ(texts.getWideLocale("hud_ammo"), L"Ammo");
    EXPECT_EQ(texts.getAnsiLocale("Unknown"), "Unknown");
    EXPECT_EQ(texts.getLexiconPaths(), std::vector<std::string>{dir / "level.dat"});
    // A load that fails adds no path to the list.
    EXPECT_FALSE(texts.loadLexicon(dir / "absent.dat", true, true));
    EXPECT_EQ(texts.getLexiconPaths().size(), 1u);
}

} // namespace
} // namespace vhtest::tools
