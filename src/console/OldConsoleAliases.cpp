// Aliases: a stored text that replaces the first word of a line.
#include <string>

#include "base/StringUtil.h"
#include "console/OldConsole.h"

namespace kelv::sarn::io {

namespace {

// Capitals are refused here, which works because addAlias passes the name already turned to lower
// case.
bool isAliasCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The keyword an alias may not hide, as the refusal names it; null when the name is free.
const char* reservedWord(const std::string& name)
{
    // The second text is the one the refusal shows: "quit" is reported as "exit" and "listalias"
    // as "unalias". The comparison is exact, so the name must arrive in lower case.
    static const char* const c_reserved[][2] = {
        {"exit", "exit"},       {"quit", "exit"},           {"run", "run"},         {"include", "include"},
        {"alias", "alias"},     {"unalias", "unalias"},     {"listalias", "unalias"},
    };
    for (const auto& entry : c_reserved)
        if (name == entry[0])
            return entry[1];
    return nullptr;
}

std::string describe(const std::string& name, const std::string& value)
{
    return "Alias: " + name + " = \"" + value + "\"";
}

} // namespace

int OldConsole::addAlias(const std::string& name, const std::string& value, std::string& result)
{
    const std::string lower = kelv::sarn::getLowerCase(name);
    if (const char* word = reservedWord(lower)) {
        result = std::string("Wrong syntax!: \"") + word + "\" not allowed as alias.";
        return c_COError;
    }
    // The loop alone would let an empty name through, so that is tested first.
    bool valid = !lower.empty();
    for (char c : lower)
        valid = valid && isAliasCharacter(c);
    if (!valid) {
        result = "Wrong syntax!: \"" + lower + "\" not allowed as alias.";
        return c_COError;
    }
    // An existing alias keeps its value until it is removed.
    m_aliases.try_emplace(lower, value);
    return c_CODone;
}

int OldConsole::handleAliasStatement(Statement& st, std::string& result)
{
    if (st.count == 2)
        return addAlias(st.sub[0], st.sub[1], result);
    if (st.count == 1) {
        // The map compares without regard to case, so the argument needs no lowering. An unknown
        // name is no error and shows nothing.
        auto it = m_aliases.find(st.sub[0]);
        if (it == m_aliases.end())
            return c_CODone;
        result = describe(it->first, it->second);
        return c_COResult;
    }
    result = "Wrong syntax!: most have 2 arg.";
    return c_COError;
}

int OldConsole::handleListAlias(Statement& st, std::string& result)
{
    if (st.count != 0) {
        result = "Wrong syntax!";
        return c_COError;
    }
    // The lines go straight to the output, since result carries one text per statement.
    for (const auto& [name, value] : m_aliases)
        output(describe(name, value));
    return c_CODone;
}

int OldConsole::handleUnalias(Statement& st, std::string& result)
{
    if (st.count != 1) {
        result = "Wrong syntax!: most have 1 arg.";
        return c_COError;
    }
    m_aliases.erase(st.sub[0]);
    return c_CODone;
}

int OldConsole::replaceAlias(std::string value, const std::string& line, size_t wordEnd, std::string& result,
                             AccessType access)
{
    // The line is itself an alias's replacement: an alias cannot call another.
    if (m_aliasDepth != 0) {
        result = "Alias Error: Max alias depth has been reached!";
        m_aliasDepth = 0;
        return c_COError;
    }
    std::string replaced = std::move(value);
    // The blank at wordEnd becomes one space, and at most c_maxAliasTail characters follow it.
    // With the value "obj.set" and the line "g 5", wordEnd is 1 and the replaced line is "obj.set
    // 5".
    if (wordEnd + 1 < line.size()) {
        replaced += ' ';
        replaced.append(line, wordEnd + 1, c_maxAliasTail);
    }
    // handleCommand looks for aliases again, so the depth is raised before the call; a replacement
    // that begins with another alias comes back here and is refused.
    m_aliasDepth = 1;
    output(replaced);
    const int outcome = handleCommand(replaced, result, access);
    m_aliasDepth = 0;
    return outcome;
}

} // namespace kelv::sarn::io
