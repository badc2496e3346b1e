/*
 * Checks the path, case and hash helpers for strings, the path ones through tables of literal
 * results. Both '/' and '\' separate path parts on input. Case folding touches ASCII letters only,
 * and the hash must agree with it, so that names differing only in case hash alike.
 */
#include <gtest/gtest.h>

#include "base/StringUtil.h"

using namespace kelv::sarn;

TEST(StringUtil, PathHelpers)
{
    const struct {
        const char* path;
        const char* filePath; // with '/'
        const char* fileName;
        const char* withoutExt;
        const char* ext;
    } cases[] = {
        {"mods/vh6620/init.con", "mods/vh6620/", "init.con", "init", "con"},
        {"mods\\vh6620\\Init.CON", "mods\\vh6620/", "Init.CON", "Init", "CON"},
        {"a/b\\c.tar.gz", "a/b/", "c.tar.gz", "c.tar", "gz"},
        {"file", "", "file", "file", ""},
        {"", "", "", "", ""},
        {"dir/", "dir/", "", "", ""},
        {"/", "/", "", "", ""},
        {"my.dir/file", "my.dir/", "file", "file", "dir/file"}, // the extension looks at the whole path
        {".hidden", "", ".hidden", "", "hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Only the separator that ends the path is rewritten: "mods\vh6620\Init.CON" gives
        // "mods\vh6620/", with the inner backslash kept. A bare "file" gives "", not "/".
        EXPECT_EQ(extractFilePath(c.path, '/'), c.filePath);
        EXPECT_EQ(extractFileName(c.path), c.fileName);
        // The name is isolated before its last dot is cut, so "my.dir/file" still gives "file" and
        // "c.tar.gz" gives "c.tar".
        EXPECT_EQ(extractFileNameWithoutExt(c.path), c.withoutExt);
        EXPECT_EQ(extractFileExt(c.path), c.ext);
    }
}

TEST(StringUtil, FixPathAndDelimiters)
{
    const struct {
        const char* path;
        char delimiter;
        const char* delimiters;
        const char* fixed;
    } cases[] = {
        {"a\\b/c", '/', "a/b/c", "a/b/c/"},
        {"a\\b/c", '\\', "a\\b\\c", "a\\b\\c\\"},
        {"dir\\", '/', "dir/", "dir/"},
        {"", '/', "", ""},
        {"x", '/', "x", "x/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(getFixPathDelimiters(c.path, c.delimiter), c.delimiters);
        // An empty path must stay empty: appending the delimiter would turn it into "/", the root.
        // One that already ends in a separator gets no second one.
        EXPECT_EQ(getFixPath(c.path, c.delimiter), c.fixed);
        std::string inPlace = c.path;
        fixPath(inPlace, c.delimiter);
        EXPECT_EQ(inPlace, c.fixed);
    }
}

TEST(StringUtil, CaseFoldingIsAsciiOnly)
{
    // The last two bytes are a letter pair in Latin-1, and must come through both conversions
    // unchanged.
    const std::string mixed = "MixEd_09\xC9\xE9";
    EXPECT_EQ(getLowerCase(mixed), "mixed_09\xC9\xE9");
    EXPECT_EQ(getUpperCase(mixed), "MIXED_09\xC9\xE9");
    std::string s = "AbC";
    setLowerCase(s);
    EXPECT_EQ(s, "abc");
    setUpperCase(s);
    EXPECT_EQ(s, "ABC");

    EXPECT_TRUE(equalsIgnoreCase("ObjectTemplate", "objecttemplate"));
    EXPECT_FALSE(equalsIgnoreCase("abc", "abd"));
    EXPECT_TRUE(equalsIgnoreCase("abcX", "ABCy", 3));
    EXPECT_FALSE(equalsIgnoreCase("abcX", "ABCy", 4));
    // With a count of 0 nothing is compared, so different strings are equal.
    EXPECT_TRUE(equalsIgnoreCase("abc", "xyz", 0));
    EXPECT_EQ(compareIgnoreCase("Alpha", "ALPHA"), 0);
    // Plain byte order would say the opposite, as 'a' (97) sorts after 'B' (66).
    EXPECT_LT(compareIgnoreCase("alpha", "Beta"), 0);
    EXPECT_GT(compareIgnoreCase("gamma", "Beta"), 0);
    EXPECT_EQ(compareIgnoreCase("abcdef", "ABCxyz", 3), 0);
}

TEST(StringUtil, NoCaseHash)
{
    EXPECT_EQ(calcStringHashValueNoCase("abc"), 0x1444u);
    EXPECT_EQ(calcStringHashValueNoCase("ABC"), 0x1444u);
    EXPECT_EQ(calcStringHashValueNoCase("aBc"), 0x1444u);
    EXPECT_EQ(calcStringHashValueNoCase(""), 0u);

    const std::string longName = "kelv.vh.GameServer.someRatherLongTemplateName_0123456789";
    EXPECT_EQ(calcStringHashValueNoCase(longName), calcStringHashValueNoCase(getLowerCase(longName)));
    EXPECT_EQ(calcStringHashValueNoCase(longName), calcStringHashValueNoCase(getUpperCase(longName)));
    // Only a..z fold: "[" and "{" stay apart, and so do different names.
    EXPECT_NE(calcStringHashValueNoCase("a[b"), calcStringHashValueNoCase("a{b"));
    EXPECT_NE(calcStringHashValueNoCase("abd"), calcStringHashValueNoCase("abc"));
    EXPECT_NE(calcStringHashValueNoCase("bac"), calcStringHashValueNoCase("abc"));
}
