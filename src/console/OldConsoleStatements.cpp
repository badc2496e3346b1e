// Reading a line and dispatching its statement; commands, "echo", variables
// and constants.
#include <algorithm>
#include <array>

#include "base/ConsoleObjects.h"
#include "base/Debug.h"
#include "console/ConsoleUtils.h"
#include "console/OldConsole.h"

namespace kelv::sarn::io {

namespace {

using Keyword = OldConsole::Keyword;

// Line ends count as blanks, so a line passed with its "\n" yields the same first word as one
// without.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// An entry with an empty name marks a free slot of the table.
struct KeywordEntry {
    std::string_view name;
    Keyword keyword = Keyword::none;
};

constexpr KeywordEntry c_keywords[] = {
    {"rem", Keyword::rem},
    {"beginRem", Keyword::beginRem},
    {"endRem", Keyword::endRem},
    {"beginNoExecution", Keyword::beginNoExecution},
    {"endNoExecution", Keyword::endNoExecution},
    {"return", Keyword::returnStatement},
    {"quit", Keyword::quit},
    {"exit", Keyword::exit},
    {"var", Keyword::var},
    {"const", Keyword::constant},
    {"while", Keyword::whileLoop},
    {"endWhile", Keyword::endWhile},
    {"if", Keyword::ifBlock},
    {"endIf", Keyword::endIf},
    {"else", Keyword::elseBranch},
    {"elseIf", Keyword::elseIf},
    {"alias", Keyword::alias},
    {"listalias", Keyword::listAlias},
    {"unalias", Keyword::unalias},
    {"run", Keyword::run},
    {"include", Keyword::include},
    {"echo", Keyword::echo},
};

// Every keyword has a slot of its own, so a word is compared with one
// keyword at most.
constexpr std::size_t c_keywordSlots = 64;

// The slot depends on the length and on the first and last letters without their case. For "if" it
// is (6 + 105 + 102 * 11) % 64 = 17, and the same for "IF". The word must not be empty, as front
// and back are read.
constexpr std::size_t keywordSlot(std::string_view word)
{
    const auto first = static_cast<unsigned char>(lowerAscii(word.front()));
    const auto last = static_cast<unsigned char>(lowerAscii(word.back()));
    return (word.size() * 3 + first + last * 11u) % c_keywordSlots;
}

// If two keywords fell on one slot, the later would overwrite the earlier; eachKeywordHasItsSlot
// turns that into a failed build.
constexpr std::array<KeywordEntry, c_keywordSlots> makeKeywordTable()
{
    std::array<KeywordEntry, c_keywordSlots> table{};
    for (const KeywordEntry& entry : c_keywords)
        table[keywordSlot(entry.name)] = entry;
    return table;
}

constexpr std::array<KeywordEntry, c_keywordSlots> c_keywordTable = makeKeywordTable();

constexpr bool eachKeywordHasItsSlot()
{
    for (const KeywordEntry& entry : c_keywords)
        if (c_keywordTable[keywordSlot(entry.name)].keyword != entry.keyword)
            return false;
    return true;
}
static_assert(eachKeywordHasItsSlot(), "two keywords share a slot: change keywordSlot");

// Many words share a slot, since the middle letters do not count, so the whole word is compared
// before the keyword is believed. A word that lands on a free slot yields none.
Keyword keywordOf(std::string_view word)
{
    const KeywordEntry& entry = c_keywordTable[keywordSlot(word)];
    return equalsNoCase(word, entry.name) ? entry.keyword : Keyword::none;
}

} // namespace

// Fills both arrays in step, and each must have room for maxArgs entries. With v_a holding 5, the
// rest v_a "x y" -> v_b gives the raw texts v_a, x y, -> and v_b; substituted, the first becomes 5
// and v_b stays a name. Reading stops at maxArgs without looking at what is left.
int OldConsole::getArgs(std::string_view rest, std::string substituted[], std::string raw[], int maxArgs,
                        std::string& error, int keepAsWritten)
{
    int count = 0;
    size_t pos = 0;
    const size_t end = rest.size();
    if (pos >= end || maxArgs <= 0)
        return 0;
    bool arrowSeen = false;
    for (;;) {
        while (pos < end && isBlank(rest[pos]))
            ++pos;
        std::string& arg = raw[count];
        arg.clear();
        bool quoted = false;
        bool closed = false;
        // An unquoted part up to a blank, a tab or a quote; a quote opens a
        // part that ends the argument at its closing quote.
        while (pos < end) {
            if (quoted) {
                // Without a closing quote find answers npos, which min turns into the end of the
                // text; closed then stays false and the argument is refused below.
                const size_t close = std::min(rest.find('"', pos), end);
                arg.append(rest.substr(pos, close - pos));
                closed = close < end;
                pos = closed ? close + 1 : end;
                break;
            }
            size_t stop = pos;
            while (stop < end && rest[stop] != ' ' && rest[stop] != '\t' && rest[stop] != '"')
                ++stop;
            arg.append(rest.substr(pos, stop - pos));
            pos = stop;
            if (pos >= end)
                break;
            // The blank or quote that ended the part is consumed either way. A quote leads to
            // another round, so ab"c d" becomes the single argument abc d.
            quoted = rest[pos] == '"';
            ++pos;
            if (!quoted)
                break;
        }
        // Trailing blanks lead to an empty unquoted argument, which ends the list. A quoted "" is
        // a real, empty argument and is counted.
        if (!quoted && arg.empty())
            return count;
        if (quoted && !closed) {
            error = "no closing '\"'!";
            return -1;
        }
        std::string& out = substituted[count];
        // The first keepAsWritten arguments are names or texts to be looked up later, so they are
        // neither exchanged nor allowed to be quoted.
        if (count < keepAsWritten) {
            if (quoted) {
                error = "'\"' not allowed in arg " + std::to_string(count) + "!";
                return -1;
            }
            out = arg;
        } else if (arrowSeen || !(startsWithNoCase(arg, "v_") || startsWithNoCase(arg, "c_"))) {
            // What follows the first "->" names a target, not a value: it may
            // not exist yet, and a second name is refused as such later.
            out = arg;
        } else if (!exchangeVarsAndConsts(arg, out, error)) {
            return -1;
        }
        // Set after the argument has been handled, so it takes effect from the argument behind the
        // arrow.
        arrowSeen = arrowSeen || isResultArrow(arg);
        ++count;
        if (pos >= end || count >= maxArgs)
            return count;
    }
}

// The order of the tests is the rule of the language: aliases first, then "return", comment
// blocks, no-execution words and passed-over lines, and last the statements that need arguments.
// Arguments are read late, so an unknown variable in a skipped line raises no error.
int OldConsole::handleCommand(const std::string& line, std::string& result, AccessType access)
{
    size_t pos = 0;
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    size_t wordEnd = pos;
    while (wordEnd < line.size() && !isBlank(line[wordEnd]))
        ++wordEnd;
    if (wordEnd == pos)
        return c_CODone;
    const std::string_view word(line.data() + pos, wordEnd - pos);

    // The size test spares building a string for the lookup on every line while no alias is
    // defined. A replaced line starts over in a nested call and meets the tests below there.
    if (!m_aliases.empty()) {
        auto alias = m_aliases.find(std::string(word));
        if (alias != m_aliases.end())
            return replaceAlias(alias->second, line, wordEnd, result, access);
    }

    Level& level = *m_currentLevel;
    // Once "return" has run, everything on this level is ignored, the comment words included.
    if (level.m_returned)
        return c_CODone;
    const Keyword keyword = keywordOf(word);
    // The comment words are handled before the depth test below, otherwise "endRem" would be
    // skipped by the very block it closes. Blocks nest by count: two "beginRem" need two "endRem".
    switch (keyword) {
    case Keyword::rem:
        return c_CODone;
    case Keyword::beginRem:
        return openBlock(level.m_remDepth, "beginRem", result);
    case Keyword::endRem:
        return closeBlock(level.m_remDepth, "endRem", "beginRem", result);
    default:
        break;
    }
    if (level.m_remDepth > 0)
        return c_CODone;
    // These words follow the comment test, so one inside a comment block does not change the
    // no-execution depth.
    if (keyword == Keyword::beginNoExecution)
        return openBlock(level.m_noExecutionDepth, "beginNoExecution", result);
    if (keyword == Keyword::endNoExecution)
        return closeBlock(level.m_noExecutionDepth, "endNoExecution", "beginNoExecution", result);

    // A line that passesOver takes ends here, before "return" and "exit", so neither has an effect
    // in it.
    if (passesOver(word, line))
        return c_CODone;

    if (keyword == Keyword::returnStatement) {
        if (m_depth == 0) {
            result = "\"return\" not allowed on the highest level!";
            return c_COError;
        }
        // This only marks the level. The level is closed by whatever opened it, as runScript does
        // when its lines are through.
        level.m_returned = true;
        return c_CODone;
    }
    if (keyword == Keyword::quit || keyword == Keyword::exit) {
        // The callback is optional; the message is shown with or without it.
        if (m_exitCallBack)
            m_exitCallBack();
        result = "*** Game will exit! ***";
        return c_COResult;
    }

    // Statements are kept per nesting depth and reused, so their texts keep
    // their capacity from line to line.
    if (m_statementsInUse == m_statements.size())
        m_statements.push_back(std::make_unique<Statement>());
    // A command may call handleCommand again and make m_statements grow. This reference stays
    // valid then, because the vector holds pointers and the statements themselves do not move.
    Statement& st = *m_statements[m_statementsInUse++];
    // Gives the statement back on each way out below. Until then nested calls take the next one,
    // so the arguments here are not overwritten.
    struct Release {
        size_t& inUse;
        ~Release() { --inUse; }
    } release{m_statementsInUse};
    st.word = word;
    st.keyword = keyword;
    st.access = access;
    st.hasResultVariable = false;

    // The first argument of "var" and "const" is the name being defined. If it were exchanged,
    // "var v_x" would fail for an unknown name or use the value of an existing v_x as the name.
    int keepAsWritten = (keyword == Keyword::var || keyword == Keyword::constant) ? 1 : 0;
    // While a loop is recorded, names keep their written form: the first 10 arguments, or 11 for
    // "var" and "const".
    if (level.m_recordingWhile)
        keepAsWritten += 10;
    std::string& error = st.error;
    error.clear();
    st.count = getArgs(std::string_view(line).substr(wordEnd), st.sub, st.raw, c_maxArgs, error, keepAsWritten);
    if (st.count < 0) {
        st.filled = c_maxArgs; // some were read before the failure
        if (level.m_recordingWhile && keyword == Keyword::endWhile)
            level.m_whileBody.pop_back(); // a refused closing line is no body line
        result = error;
        return c_COError;
    }
    // What an earlier line left past the count reads as missing.
    for (int i = st.count; i < st.filled; ++i) {
        // Handlers read missing arguments as empty texts and depend on this. After a line with 4
        // arguments, a line with 1 clears the slots 1 to 3.
        st.raw[i].clear();
        st.sub[i].clear();
    }
    // Taken before a handler splits off a result variable, so the texts behind the lowered count
    // are still cleared for the next line.
    st.filled = st.count;
    return handleStatement(st, result);
}

// The depth is a counter of the current level, passed by reference. A refusal leaves it unchanged,
// so the block in c_maxBlockDepth + 1 is not counted and its closing word closes the one around
// it.
int OldConsole::openBlock(int& depth, const char* keyword, std::string& result) const
{
    if (m_depth == 0) {
        result = std::string("\"") + keyword + "\" not allowed on the highest level!";
        return c_COError;
    }
    if (depth >= c_maxBlockDepth) {
        result = std::string("\"") + keyword + "\" max depth has been reached!";
        return c_COError;
    }
    ++depth;
    return c_CODone;
}

// Refusing the unmatched word keeps the counter from falling below zero.
int OldConsole::closeBlock(int& depth, const char* keyword, const char* opener, std::string& result)
{
    if (depth <= 0) {
        result = std::string("Can not have a \"") + keyword + "\" without a \"" + opener + "\"!";
        return c_COError;
    }
    --depth;
    return c_CODone;
}

int OldConsole::handleStatement(Statement& st, std::string& result)
{
    switch (st.keyword) {
    case Keyword::whileLoop:
        // "while" gets the raw texts, so its variable names arrive unexchanged; "if" and "elseIf"
        // below get the values.
        return openWhile(st.count, st.raw, result) ? c_CODone : c_COError;
    case Keyword::endWhile: {
        const auto runLine = [this](const std::string& line) {
            executeLine(line, ignoredString_, false, false, false, false, false);
        };
        if (closeWhile(st.count, true, runLine, result))
            return c_CODone;
        // m_loopRefused tells the two kinds of failure apart: without it the error belongs to this
        // line and is reported as usual.
        if (!m_loopRefused)
            return c_COError;
        // Not an error of this line alone: the whole script stops here.
        Debug(c_DTWarning, __FILE__, __LINE__, "")
            << m_currentFile << " (" << m_currentLine << "): " << result;
        // The message has gone to the debug log, so the outcome is c_CODone. runScript clears the
        // flag after its script, and the calling script goes on.
        m_stopScript = true;
        return c_CODone;
    }
    case Keyword::var:
        return handleVar(st, result);
    case Keyword::constant:
        return handleConst(st, result);
    case Keyword::ifBlock:
        return openIf(st.count, st.sub, result) ? c_CODone : c_COError;
    case Keyword::endIf:
        return closeIf(st.count, result) ? c_CODone : c_COError;
    case Keyword::elseBranch:
        return openElse(st.count, result) ? c_CODone : c_COError;
    case Keyword::elseIf:
        return nextElseIf(st.count, st.sub, result) ? c_CODone : c_COError;
    case Keyword::alias:
        return handleAliasStatement(st, result);
    case Keyword::listAlias:
        return handleListAlias(st, result);
    case Keyword::unalias:
        return handleUnalias(st, result);
    case Keyword::run:
        return handleScriptCall(st, result, false);
    case Keyword::include:
        return handleScriptCall(st, result, true);
    case Keyword::echo:
        return handleEcho(st, result);
    default:
        break;
    }
    // No keyword begins with either prefix, so testing them after the
    // keywords keeps the order of the statement table.
    if (startsWithNoCase(st.word, "v_"))
        return handleVariableWord(st, result);
    if (startsWithNoCase(st.word, "c_"))
        return handleConstantWord(st, result);
    if (st.word.find('.') != std::string_view::npos)
        return handleCommandCall(st, result);
    result = "Wrong syntax!";
    return c_COError;
}

// Uses the raw texts because the target is needed by name and not by value. The io:: prefix is
// required: without it the name would find this member instead of the free function.
bool OldConsole::takeResultVariable(Statement& st, std::string& result)
{
    return io::takeResultVariable(st.raw, st.count, st.hasResultVariable, st.resultVariable, result);
}

// An existing variable is set; one is added when there is none to set, so a target need not be
// declared with "var".
void OldConsole::storeResultVariable(const Statement& st, const std::string& value)
{
    if (!setVariable(st.resultVariable, value))
        addVariable(st.resultVariable, value);
}

int OldConsole::handleEcho(Statement& st, std::string& result)
{
    if (m_currentLevel->m_noExecutionDepth > 0)
        return c_CODone;
    if (!takeResultVariable(st, result))
        return c_COError;
    std::string text;
    // The parts are joined without a separator: echo a b gives "ab", while a blank has to be
    // quoted, as in echo a " b".
    for (int i = 0; i < st.count; ++i)
        text += st.sub[i];
    result = text;
    // With a target the text is reported as a result and not as an echo.
    if (st.hasResultVariable) {
        storeResultVariable(st, text);
        return c_COResult;
    }
    return c_COEcho;
}

// Without full access the statement does nothing and gives no message. Otherwise the result
// variable is split off, the script runs, and its result is stored.
int OldConsole::handleScriptCall(Statement& st, std::string& result, bool isInclude)
{
    // Both read files that may hold any command, so both need full access.
    if (!(st.access & fullAccess))
        return c_CODone;
    if (m_currentLevel->m_noExecutionDepth > 0)
        return c_CODone;
    if (!takeResultVariable(st, result))
        return c_COError;
    if (st.count < 1) {
        result = "\"run/include\" requires atleast 1 argument (filename [arg1 arg2 arg3 arg4])!";
        return c_COError;
    }
    // Nine is the file name and the eight arguments that run and include take.
    if (st.count > 9)
        return c_COError;
    // "->" and its variable are no script arguments.
    for (int i = st.count; i < 9; ++i)
        st.sub[i].clear();
    // The texts are passed by reference and stay intact while the script runs, since its lines use
    // statements of their own.
    const std::string* a = st.sub;
    const bool ok = isInclude ? include(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], result)
                              : run(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], result);
    if (!ok)
        return c_COError;
    // Stored after the script has ended, so for "run" the script's own level is already closed and
    // the variable belongs to the caller.
    if (st.hasResultVariable)
        storeResultVariable(st, result);
    return c_COResult;
}

// Finds the descriptor, then checks activity, access, the kind of property and the number of
// arguments, in that order, before anything is executed. The first failed check supplies the
// message.
int OldConsole::handleCommandCall(Statement& st, std::string& result)
{
    if (!takeResultVariable(st, result))
        return c_COError;
    // The split is at the first point: "a.b.c" is looked up as object "a" and function "b.c".
    const size_t point = st.word.find('.');
    ConsoleObject* command = m_registry->findConsoleObject(st.word.substr(0, point), st.word.substr(point + 1));
    if (!command) {
        result = "Unknown object or method!";
        return c_COError;
    }
    if (!command->isActive()) {
        result = "Method is not active!";
        return c_COError;
    }
    const unsigned int commandAccess = command->getAccess();
    // A command marked fullArchiveAccess needs both a script from the archive and a caller with
    // full access. For the others, one access bit shared with the caller is enough.
    const bool authorised = (commandAccess & fullArchiveAccess)
                                ? (m_scriptFromArchive && (st.access & fullAccess))
                                : (st.access & commandAccess) != 0;
    if (!authorised) {
        result = "Unauthorised method!";
        return c_COError;
    }
    const int kind = command->getType();
    // For a property the count decides the direction: no argument reads it, one argument sets it.
    if (kind == c_COTReadOnlyProperty && st.count >= 1) {
        result = "Property is only readable!";
        return c_COError;
    }
    if (kind == c_COTWriteOnlyProperty && st.count == 0) {
        result = "Property is only setable!";
        return c_COError;
    }
    if ((kind == c_COTProperty || kind == c_COTWriteOnlyProperty) && st.count > 1) {
        result = "Properties only takes one argument!";
        return c_COError;
    }
    if (st.count < command->getMinNoArgs()) {
        result = "Too few arguments, the min no of arguments is " + std::to_string(command->getMinNoArgs()) + "!";
        return c_COError;
    }
    if (st.count > command->getMaxNoArgs()) {
        result = "Too many arguments, the max no of arguments is " + std::to_string(command->getMaxNoArgs()) + "!";
        return c_COError;
    }
    // Validated, but content in a no-execution block has no effect.
    if (m_currentLevel->m_noExecutionDepth > 0)
        return c_CODone;

    // A descriptor with an object goes through the registered runner, which answers an outcome;
    // one without executes itself and answers its text. If no runner is set, the command is
    // reported as unknown.
    if (command->getObject()) {
        if (!s_boundCommandRunner) {
            result = "Unknown object or method!";
            return c_COError;
        }
        activeMethodConsole = this;
        const int outcome = s_boundCommandRunner(command, st.sub, st.count, result);
        // Returning here keeps an error message out of the result variable.
        if (outcome == c_COError)
            return outcome;
    } else {
        activeMethodConsole = this;
        result = command->execute(st.sub, st.count);
    }
    if (st.hasResultVariable)
        storeResultVariable(st, result);
    return c_COResult;
}

// Takes a name alone, which starts out empty, or a name, "=" and a value. The value was exchanged
// while the arguments were read, so "var v_b = v_a" copies what v_a holds at that moment.
int OldConsole::handleVar(Statement& st, std::string& result)
{
    if (!(st.count == 1 || (st.count == 3 && st.raw[1] == "="))) {
        result = "\"var\" syntax: (variableName [= initValue])!";
        return c_COError;
    }
    const std::string& name = st.raw[0];
    if (!startsWithNoCase(name, "v_")) {
        result = "The variable name must begin with \"v_\"!";
        return c_COError;
    }
    if (!addVariable(name, st.count == 3 ? st.sub[2] : std::string())) {
        result = "Variable redefinition \"" + name + "\"!";
        return c_COError;
    }
    return c_CODone;
}

// Unlike a variable, a constant must be given its value at once, so exactly three arguments are
// accepted.
int OldConsole::handleConst(Statement& st, std::string& result)
{
    if (!(st.count == 3 && st.raw[1] == "=")) {
        result = "\"const\" syntax: (constName = value)!";
        return c_COError;
    }
    const std::string& name = st.raw[0];
    if (!startsWithNoCase(name, "c_")) {
        result = "The constant name must begin with \"c_\"!";
        return c_COError;
    }
    if (!addConstant(name, st.sub[2])) {
        result = "Constant redefinition \"" + name + "\"!";
        return c_COError;
    }
    return c_CODone;
}

int OldConsole::handleVariableWord(Statement& st, std::string& result)
{
    const std::string name(st.word);
    std::string value;
    std::string error;
    // The lookup comes first for reading and assigning alike, so assigning to an unknown name is
    // an error and does not create it.
    if (!exchangeVarsAndConsts(name, value, error)) {
        result = error;
        return c_COError;
    }
    // With no argument the slot is empty, and the line shows the value.
    if (st.sub[0].empty()) {
        result = value;
        return c_COResult;
    }
    // For "v_a = 5" the first argument is "=" and the second is 5.
    if (st.count == 2 && st.sub[0] == "=") {
        setVariable(name, st.sub[1]);
        return c_CODone;
    }
    result = "Wrong syntax!";
    return c_COError;
}

int OldConsole::handleConstantWord(Statement& st, std::string& result)
{
    // Any argument is refused, so "c_x = 5" cannot change a constant; the word alone shows its
    // value.
    if (st.count > 0) {
        result = "Wrong syntax!";
        return c_COError;
    }
    std::string value;
    std::string error;
    if (!exchangeVarsAndConsts(std::string(st.word), value, error)) {
        result = error;
        return c_COError;
    }
    result = value;
    return c_COResult;
}

} // namespace kelv::sarn::io
