// Class and interface ids live in one table per subsystem: no id is defined
// outside the tables, no name twice, and no value under two names unless one
// is declared as the other.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vhtest {
namespace {

namespace fs = std::filesystem;

struct IdDefinition {
    std::string name;
    std::string value; // a number, or the name of the id it repeats
    std::string where;
};

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    // Strips spaces but not tabs. Text of spaces alone gives an empty string, caught first because
    // substr throws on a start of npos.
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isIdChar(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// "constexpr u32 CID_X = value;" and the like: the name and the value text.
bool parseDefinition(const std::string& line, std::string& name, std::string& value)
{
    if (line.find("const") == std::string::npos)
        return false;
    for (std::size_t at = line.find("ID_"); at != std::string::npos; at = line.find("ID_", at + 1)) {
        // Searching for ID_ finds both CID_ and IID_ names. The letter before it must be C or I,
        // and that letter must start the identifier: in XCID_A the X rules it out.
        if (at == 0 || (line[at - 1] != 'C' && line[at - 1] != 'I') || (at >= 2 && isIdChar(line[at - 2])))
            continue;
        std::size_t end = at;
        while (end < line.size() && isIdChar(line[end]))
            ++end;
        const std::size_t equals = line.find_first_not_of(' ', end);
        const std::size_t semicolon = line.find(';', end);
        // The first id on the line decides. It must be followed by a single = and a semicolon on
        // the same line, so a comparison or a mere use such as "const u32 x = CID_A;" is no
        // definition.
        if (equals == std::string::npos || line[equals] != '=' || line.compare(equals, 2, "==") == 0 ||
            semicolon == std::string::npos)
            return false;
        name = line.substr(at - 1, end - at + 1);
        value = trimmed(line.substr(equals + 1, semicolon - equals - 1));
        return true;
    }
    return false;
}

std::vector<IdDefinition> definitionsIn(const fs::path& file, const fs::path& root)
{
    std::vector<IdDefinition> found;
    std::ifstream in(file);
    std::string line;
    // Counts from 1, as editors do, so that the reported place can be looked up directly.
    for (int number = 1; std::getline(in, line); ++number) {
        std::string name, value;
        if (parseDefinition(line, name, value))
            found.push_back({name, value, fs::relative(file, root).string() + ":" + std::to_string(number)});
    }
    return found;
}

bool isTable(const fs::path& file)
{
    const std::string name = file.filename().string();
    // The length check keeps out a file called just Ids.h, which has no subsystem name in front.
    return name.size() > 5 && name.ends_with("Ids.h");
}

// Numbers in any spelling the tables use: decimal or hex, with or without u.
bool asNumber(const std::string& text, unsigned long long& value)
{
    std::string digits = text;
    while (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U'))
        digits.pop_back();
    if (digits.empty())
        return false;
    std::size_t used = 0;
    try {
        // Base 0 lets the prefix choose the base, so 0x10 gives 16. A name such as IID_IA makes
        // stoull throw, as does a number too large for the type, and both count as no number.
        value = std::stoull(digits, &used, 0);
    } catch (...) {
        return false;
    }
    // stoull stops at the first character it can't use. For "16+1" it reads 16 and uses two of
    // four characters, so the text is refused.
    return used == digits.size();
}

struct Scan {
    std::vector<IdDefinition> tables;
    std::vector<IdDefinition> elsewhere;
    std::size_t tableFiles = 0;
};

Scan scanSources(const fs::path& root)
{
    Scan scan;
    // The order of the files is unspecified, so which of two clashing definitions is called the
    // first can differ between systems.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp"))
            continue;
        std::vector<IdDefinition> found = definitionsIn(file, root);
        std::vector<IdDefinition>& into = isTable(file) ? scan.tables : scan.elsewhere;
        into.insert(into.end(), found.begin(), found.end());
        if (isTable(file))
            ++scan.tableFiles;
    }
    return scan;
}

// What the tables break: names defined twice, values given two names.
std::vector<std::string> clashes(const std::vector<IdDefinition>& ids)
{
    std::vector<std::string> problems;
    std::map<std::string, std::string> byName;
    std::map<unsigned long long, std::string> byValue;
    for (const IdDefinition& id : ids) {
        // emplace keeps the first entry, so later repeats are reported against the first place. A
        // repeated name still goes on to the value check, and one definition can therefore give
        // two problems.
        if (const auto [it, fresh] = byName.emplace(id.name, id.where); !fresh)
            problems.push_back(id.name + " is defined at " + it->second + " and " + id.where);
        unsigned long long value = 0;
        if (!asNumber(id.value, value))
            continue; // repeats another id by name
        if (const auto [it, fresh] = byValue.emplace(value, id.name + " (" + id.where + ")"); !fresh)
            problems.push_back(id.name + " (" + id.where + ") has the value of " + it->second);
    }
    return problems;
}

TEST(IdTables, EveryIdIsDefinedOnceInItsSubsystemsTableWithAValueOfItsOwn)
{
    const Scan scan = scanSources(fs::path(VH_TESTS_DIR) / ".." / "src");
    // Lower bounds against an empty pass: if the scan read the wrong folder or parseDefinition
    // stopped matching, both lists would be empty and the loops below would report nothing.
    ASSERT_GE(scan.tableFiles, 10u);
    ASSERT_GE(scan.tables.size(), 200u);
    for (const IdDefinition& id : scan.elsewhere)
        ADD_FAILURE() << id.name << " is defined outside the id tables, at " << id.where;
    for (const std::string& problem : clashes(scan.tables))
        ADD_FAILURE() << problem;
}

TEST(IdTables, TheCheckFindsATwiceDefinedNameAndASharedValue)
{
    // 0x10 and 16u are the same value in different spellings, so IID_IHex clashes with CID_C. The
    // second CID_C has the unused value 17 and breaks just the name rule, and IID_IAlias is
    // allowed because it names IID_IA.
    const std::vector<IdDefinition> ids = {
        {"IID_IA", "50393", "a.h:1"},     {"IID_IB", "50393", "b.h:1"},  {"CID_C", "0x10", "c.h:1"},
        {"CID_C", "17", "d.h:1"},         {"IID_IAlias", "IID_IA", "e.h:1"},
        {"IID_IHex", "16u", "f.h:1"},
    };
    const std::vector<std::string> expected = {
        "IID_IB (b.h:1) has the value of IID_IA (a.h:1)",
        "CID_C is defined at c.h:1 and d.h:1",
        "IID_IHex (f.h:1) has the value of CID_C (c.h:1)",
    };
    EXPECT_EQ(clashes(ids), expected);
}

} // namespace
} // namespace vhtest
