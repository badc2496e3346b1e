/*
 * Interprets script lines one at a time. handleCommand first settles comments, skipped code,
 * return and exit, then splits the arguments and lets dispatch choose the handler for loops,
 * branches, variables or console objects. Variables, comment depth and the return flag belong to
 * the current level and last between calls, so lines must arrive in script order. run opens a
 * level of its own for a file, feeds its lines through handleCommand and closes the level again.
 */
#include "console/objects/Parser.h"

#include <strings.h>

#include "console/ConsoleUtils.h"
#include "io/File.h"

namespace kelv::sarn::console {

Parser* currentParser = nullptr;

namespace {

// LocalConsole casts these numbers to its own result type, and c_error must equal the 2 that
// Manager::runObject answers.
enum Outcome : int { c_result = 0, c_done = 1, c_error = 2, c_echo = 3 };

// Accepts any char value, negative ones included, and does not depend on the locale, unlike the
// library's isspace.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is(const std::string& word, const char* keyword)
{
    return strcasecmp(word.c_str(), keyword) == 0;
}

bool hasPrefix(const std::string& word, const char* prefix)
{
    // Compares two characters only, so it suits prefixes of that length. Letter case does not
    // matter: "V_x" is a variable name too.
    return strncasecmp(word.c_str(), prefix, 2) == 0;
}

// The first word of a line and the rest after it.
std::string firstWord(const std::string& line, std::string& rest)
{
    std::size_t start = 0;
    while (start < line.size() && isSpace(line[start]))
        ++start;
    std::size_t end = start;
    while (end < line.size() && !isSpace(line[end]))
        ++end;
    // "  echo a b" gives "echo" and the rest " a b". The line is read again after this write, so
    // rest must not be the same string as line.
    rest = line.substr(end);
    return line.substr(start, end - start);
}

} // namespace

Parser::Parser(Manager& objects) : m_manager(objects) {}

bool Parser::addVariable(const std::string& name, const std::string& value)
{
    // An existing name keeps its old value and the answer is false.
    return m_currentLevel->m_variables.emplace(name, value).second;
}

bool Parser::addConstant(const std::string& name, const std::string& value)
{
    return m_currentLevel->m_constants.emplace(name, value).second;
}

std::string Parser::listVariables(const std::string& prefix) const
{
    return listNames(prefix, false);
}

std::string Parser::listConstants(const std::string& prefix) const
{
    return listNames(prefix, true);
}

// Splits rest into arguments, each stored as written in raw and with variables and constants
// replaced in substituted. Answers the count, or -1 with a message in error. It stops at maxArgs
// and leaves further text unread. The first keepAsWritten arguments are not replaced.
int Parser::getArgs(const std::string& rest, std::string substituted[], std::string raw[], int maxArgs,
                    std::string& error, int keepAsWritten)
{
    int count = 0;
    std::size_t pos = 0;
    bool arrowSeen = false;
    while (count < maxArgs) {
        // The name after the first "->" is a target, not a value: it may not
        // exist yet.
        const bool afterArrow = count > 0 && !arrowSeen && raw[count - 1] == "->";
        arrowSeen = arrowSeen || afterArrow;
        while (pos < rest.size() && isSpace(rest[pos]))
            ++pos;
        if (pos >= rest.size())
            return count;
        raw[count].clear();
        // A quote opens a text only at the start of an argument, and the text may hold blanks: "a
        // b" in quotes is one argument. Whatever follows the closing quote starts the next one,
        // even without a blank.
        if (rest[pos] == '"') {
            const std::size_t close = rest.find('"', pos + 1);
            if (close == std::string::npos) {
                error = "no closing '\"'!";
                return -1;
            }
            if (count < keepAsWritten) {
                error = "'\"' not allowed in arg " + std::to_string(count) + "!";
                return -1;
            }
            // A quoted argument is taken as written, never substituted.
            raw[count] = rest.substr(pos + 1, close - pos - 1);
            substituted[count] = raw[count];
            pos = close + 1;
        } else {
            const std::size_t start = pos;
            while (pos < rest.size() && !isSpace(rest[pos]))
                ++pos;
            raw[count] = rest.substr(start, pos - start);
            substituted[count] = raw[count];
            if (count >= keepAsWritten && !afterArrow &&
                !exchangeVarsAndConsts(raw[count], substituted[count], error))
                return -1;
        }
        ++count;
    }
    return count;
}

int Parser::handleCommand(const std::string& line, std::string& result, AccessType)
{
    // Stays set after the call, so it points to the parser that last started a line.
    currentParser = this;
    std::string rest;
    Statement st;
    st.word = firstWord(line, rest);
    if (st.word.empty())
        return c_done;
    Level& level = *m_currentLevel;
    // After a return the other lines of this level do nothing, block endings included, and count
    // as done.
    if (level.m_returned)
        return c_done;

    // Comments.
    if (is(st.word, "rem"))
        return c_done;
    // Comment blocks are counted before skipped code is tested, so beginRem and endRem stay paired
    // inside a branch that does not run.
    if (is(st.word, "beginRem")) {
        if (m_depth == 0) {
            result = "\"beginRem\" not allowed on the highest level!";
            return c_error;
        }
        if (level.m_remDepth >= c_maxBlockDepth) {
            result = "\"beginRem\" max depth has been reached!";
            return c_error;
        }
        ++level.m_remDepth;
        return c_done;
    }
    if (is(st.word, "endRem")) {
        if (level.m_remDepth <= 0) {
            result = "Can not have a \"endRem\" without a \"beginRem\"!";
            return c_error;
        }
        --level.m_remDepth;
        return c_done;
    }
    if (level.m_remDepth > 0)
        return c_done;

    // Comes before return, exit and the arguments: a line passed over here triggers neither, and
    // unknown names in it raise no error.
    if (passesOver(st.word, line))
        return c_done;

    if (is(st.word, "return")) {
        // Nothing in this function clears the flag, so on the highest level it would silence every
        // later line.
        if (m_depth == 0) {
            result = "\"return\" not allowed on the highest level!";
            return c_error;
        }
        level.m_returned = true;
        return c_done;
    }
    if (is(st.word, "quit") || is(st.word, "exit")) {
        // The callback is optional; the message is given either way.
        if (m_exitCallBack)
            m_exitCallBack();
        result = "*** Game will exit! ***";
        return c_result;
    }

    // The name after var or const stays as written, because it is being defined and may have no
    // value yet: in "var v_x = v_y" only v_y is replaced. While a loop is recorded, ten more
    // arguments are kept.
    int keepAsWritten = (is(st.word, "var") || is(st.word, "const")) ? 1 : 0;
    if (level.m_recordingWhile)
        keepAsWritten += 10;
    std::string error;
    st.count = getArgs(rest, st.sub, st.raw, c_maxArgs, error, keepAsWritten);
    if (st.count < 0) {
        result = error;
        return c_error;
    }
    return dispatch(st, result);
}

int Parser::dispatch(Statement& st, std::string& result)
{
    // The loop condition is handed over as written, so it still holds names rather than present
    // values; if and elseIf get the replaced values.
    if (is(st.word, "while"))
        return openWhile(st.count, st.raw, result) ? c_done : c_error;
    if (is(st.word, "endWhile")) {
        // Loop lines go back through handleCommand, so nested blocks work as usual. Their texts
        // and outcomes are dropped.
        const auto runLine = [this](const std::string& line) {
            std::string ignored;
            handleCommand(line, ignored, fullAccess);
        };
        return closeWhile(st.count, false, runLine, result) ? c_done : c_error;
    }
    if (is(st.word, "var"))
        return handleVar(st, result);
    if (is(st.word, "const"))
        return handleConst(st, result);
    if (is(st.word, "if"))
        return openIf(st.count, st.sub, result) ? c_done : c_error;
    if (is(st.word, "endIf"))
        return closeIf(st.count, result) ? c_done : c_error;
    if (is(st.word, "else"))
        return openElse(st.count, result) ? c_done : c_error;
    if (is(st.word, "elseIf"))
        return nextElseIf(st.count, st.sub, result) ? c_done : c_error;
    if (hasPrefix(st.word, "v_"))
        return handleVariableWord(st, result);
    if (hasPrefix(st.word, "c_"))
        return handleConstantWord(st, result);
    return handleCommandCall(st, result);
}

bool Parser::takeResultVariable(Statement& st, std::string& result) const
{
    return io::takeResultVariable(st.raw, st.count, st.hasResultVariable, st.resultVariable, result);
}

void Parser::storeResultVariable(const Statement& st, const std::string& value)
{
    // An existing variable is changed; only if that fails is a new one made on the current level.
    if (!setVariable(st.resultVariable, value))
        addVariable(st.resultVariable, value);
}

int Parser::handleCommandCall(Statement& st, std::string& result)
{
    // Must come first: handleEcho and the code below depend on st.hasResultVariable.
    if (!takeResultVariable(st, result))
        return c_error;
    if (is(st.word, "echo"))
        return handleEcho(st, result);

    // Splits at the first point, so "a.b.c" means function "b.c" of object "a". A word without a
    // point looks among the objects registered with a null object name.
    const std::size_t point = st.word.find('.');
    std::string objectName, functionName = st.word;
    if (point != std::string::npos) {
        objectName = st.word.substr(0, point);
        functionName = st.word.substr(point + 1);
    }
    Object* object =
        m_manager.getObject(functionName.c_str(), point == std::string::npos ? nullptr : objectName.c_str());
    if (object != nullptr && m_manager.runObject(object, st.sub, st.count, result) == c_error)
        return c_error;
    // Without a matching object nothing runs and the caller's text stays.
    if (st.hasResultVariable)
        storeResultVariable(st, result);
    return c_result;
}

int Parser::handleEcho(Statement& st, std::string& result)
{
    std::string text;
    // Arguments are joined without blanks: echo a b gives "ab". Quotes keep blanks inside an
    // argument.
    for (int i = 0; i < st.count; ++i)
        text += st.sub[i];
    if (st.hasResultVariable) {
        storeResultVariable(st, text);
        return c_result;
    }
    result = text;
    return c_echo;
}

int Parser::handleVar(Statement& st, std::string& result)
{
    // The "=" must be an argument of its own, so "v_x=5" without blanks is not an assignment.
    // Without a start value the variable begins empty.
    if (!(st.count == 1 || (st.count == 3 && st.raw[1] == "="))) {
        result = "\"var\" syntax: (variableName [= initValue])!";
        return c_error;
    }
    if (!hasPrefix(st.raw[0], "v_")) {
        result = "The variable name must begin with \"v_\"!";
        return c_error;
    }
    if (!addVariable(st.raw[0], st.count == 3 ? st.sub[2] : std::string())) {
        result = "Variable redefinition \"" + st.raw[0] + "\"!";
        return c_error;
    }
    return c_done;
}

int Parser::handleConst(Statement& st, std::string& result)
{
    if (!(st.count == 3 && st.raw[1] == "=")) {
        result = "\"const\" syntax: (constName = value)!";
        return c_error;
    }
    if (!hasPrefix(st.raw[0], "c_")) {
        result = "The constant name must begin with \"c_\"!";
        return c_error;
    }
    // The value is stored already replaced, so a constant made from a variable does not follow its
    // later changes.
    if (!addConstant(st.raw[0], st.sub[2])) {
        result = "Constant redefinition \"" + st.raw[0] + "\"!";
        return c_error;
    }
    return c_done;
}

int Parser::handleVariableWord(Statement& st, std::string& result)
{
    std::string value, error;
    // The lookup comes first, so assigning to an unknown variable is an error and does not create
    // it. A word alone answers its value.
    if (!exchangeVarsAndConsts(st.word, value, error)) {
        result = error;
        return c_error;
    }
    if (st.count == 0 || st.sub[0].empty()) {
        result = value;
        return c_result;
    }
    if (st.count == 2 && st.sub[0] == "=") {
        setVariable(st.word, st.sub[1]);
        return c_done;
    }
    result = "Wrong syntax!";
    return c_error;
}

int Parser::handleConstantWord(Statement& st, std::string& result)
{
    // Any argument is refused, which leaves no way to assign to a constant.
    if (st.count > 0) {
        result = "Wrong syntax!";
        return c_error;
    }
    std::string value, error;
    if (!exchangeVarsAndConsts(st.word, value, error)) {
        result = error;
        return c_error;
    }
    result = value;
    return c_result;
}

bool Parser::run(const std::string& fileName, const std::string& a1, const std::string& a2, const std::string& a3,
                 const std::string& a4, const std::string& a5, const std::string& a6, const std::string& a7,
                 const std::string& a8, std::string& result)
{
    std::string name = fileName;
    // "start" becomes "start.con"; a name with a point is used unchanged.
    if (name.find('.') == std::string::npos)
        name += ".con";
    io::File file;
    if (!file.open(name, io::FMOpen, io::FARead, 0)) {
        result = "Could not open file: " + name + "!";
        return false;
    }
    const u32 size = file.getSize();
    // An empty file counts as success and leaves result untouched.
    if (size == 0)
        return true;
    std::string contents(size, '\0');
    if (file.read(contents.data(), size) < size) {
        result = "Could not read file: " + name + "!";
        return false;
    }
    // Closed before any line runs, so nested scripts do not pile up open files.
    file.close();

    // The loop at the end returns to this depth even if the script leaves blocks open.
    const int depth = m_depth;
    incDepth();
    // Scripts can start other scripts, so the caller's file and line are kept here and put back
    // afterwards.
    const std::string savedFile = m_currentFile;
    const int savedLine = m_currentLine;
    m_currentFile = name;
    m_currentLine = 0;

    const std::string* args[8] = {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8};
    int lastGiven = 0;
    for (int i = 0; i < 8; ++i) {
        // Counts up to the last argument that is not empty: with only a1 and a3 given, v_noArg is
        // 3. All eight v_arg variables are made, so a script can read the ones not given.
        if (!args[i]->empty())
            lastGiven = i + 1;
    }
    addVariable("v_noArg", std::to_string(lastGiven));
    for (int i = 0; i < 8; ++i)
        addVariable("v_arg" + std::to_string(i + 1), *args[i]);
    addVariable("v_result", "");

    // Only lines that end with a line end run. A line longer than the line
    // buffer is skipped whole rather than run in fragments.
    std::size_t pos = 0;
    while (pos < contents.size()) {
        const std::size_t end = contents.find('\n', pos);
        if (end == std::string::npos)
            break;
        if (end - pos < static_cast<std::size_t>(c_lineBuffer)) {
            std::string ignored;
            // The outcome is not looked at: a failing line does not stop the script, and run still
            // answers true. A carriage return before the line end counts towards the length and
            // acts as a blank outside quotes.
            handleCommand(contents.substr(pos, end - pos), ignored, fullAccess);
        }
        pos = end + 1;
    }

    std::string value;
    // Read before the levels are closed, while the script's own v_result can still be found.
    if (exchangeVariable("v_result", value))
        result = value;
    m_currentFile = savedFile;
    m_currentLine = savedLine;
    while (m_depth > depth)
        decDepth();
    return true;
}

} // namespace kelv::sarn::console
