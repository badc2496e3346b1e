// The two interpreters read arguments each their own way; this table pins
// where their quoting and separators differ, so neither drifts unnoticed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/OldConsole.h"
#include "console/objects/Parser.h"

namespace vhtest {
namespace {

using Split = std::vector<std::string>; // the substituted arguments, or {"error: " + message}

template <class Interpreter>
Split split(Interpreter& interpreter, const std::string& rest, int keepAsWritten)
{
    std::string sub[13], raw[13], error;
    const int count = interpreter.getArgs(rest, sub, raw, 13, error, keepAsWritten);
    if (count < 0)
        return {"error: " + error};
    return Split(sub, sub + count);
}

TEST(ArgumentSplitters, WhereTheTwoInterpretersAgreeAndDiffer)
{
    struct Row {
        const char* rest;
        int keepAsWritten;
        Split main;   // the script console's interpreter
        Split second; // the console objects' interpreter
    };
    const Split noClosing{"error: no closing '\"'!"};
    const Row rows[] = {
        // Agreeing.
        {" a b", 0, {"a", "b"}, {"a", "b"}},
        {" \"a b\" c", 0, {"a b", "c"}, {"a b", "c"}},
        {" \"a\"b", 0, {"a", "b"}, {"a", "b"}},
        {" \"\"", 0, {""}, {""}},
        {" a  \t ", 0, {"a"}, {"a"}},
        {" v_x", 0, {"X"}, {"X"}},
        {" \"a b", 0, noClosing, noClosing},
        {" \"v_x\"", 1, {"error: '\"' not allowed in arg 0!"}, {"error: '\"' not allowed in arg 0!"}},
        // A quote inside a word opens a quoted part for the first only.
        {" x\"a b\"", 0, {"xa b"}, {"x\"a", "b\""}},
        {" a\"b", 0, noClosing, {"a\"b"}},
        // Only blank and tab separate for the first; every white space for the second.
        {" a\vb\fc", 0, {"a\vb\fc"}, {"a", "b", "c"}},
        // A quoted name is substituted by the first only.
        {" \"v_x\"", 0, {"X"}, {"v_x"}},
    };
    kelv::sarn::io::OldConsole first(true);
    kelv::sarn::console::Parser second;
    first.addVariable("v_x", "X");
    second.addVariable("v_x", "X");
    for (const Row& r : rows) {
        EXPECT_EQ(split(first, r.rest, r.keepAsWritten), r.main) << '[' << r.rest << ']';
        EXPECT_EQ(split(second, r.rest, r.keepAsWritten), r.second) << '[' << r.rest << ']';
    }
}

} // namespace
} // namespace vhtest
