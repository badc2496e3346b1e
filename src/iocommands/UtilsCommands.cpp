// The Utils group: small calculators whose answer is their result.
#include <string>

#include "console/ConsoleUtils.h"
#include "iocommands/IoCommands.h"

namespace kelv::sarn::io {

namespace {

// v is taken by value, so the caller's vector stays as it was and the changed copy is the result:
// (1, 2, 3) with &Vec3::y and 9 gives (1, 9, 3). The member pointer is a template argument, so
// each component has a function of its own for the table to point at.
template <float Vec3::*C>
Vec3 withComponent(Vec3 v, float value)
{
    v.*C = value;
    return v;
}

template <float Vec3::*C>
float component(Vec3 v)
{
    return v.*C;
}

// Hands back only the bool of console_expr; the string passed as its fourth argument is dropped.
bool expression(const std::string& a, const std::string& op, const std::string& b)
{
    std::string ignored;
    return console_expr(a, op, b, ignored);
}

// The integer forms never trap: division by 0 and INT_MIN / -1 have answers.
int mathExprI(int a, const std::string& op, int b) { return console_mathExprI(a, op, b); }

} // namespace

void appendUtilsCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    // The rows go behind those already in the list, the group row ahead of its methods. In a
    // method row the quoted types give the result first and then the arguments, in the order of
    // the function pointed at: setV3X yields a Vec3 from a Vec3 and a float.
    rows.insert(rows.end(), {
        group("Utils", fullAccess),
        method<"int", "int", "int">("modI", Static, always, &console_modI),
        method<"Vec3", "Vec3", "float">("setV3X", Static, always, &withComponent<&Vec3::x>),
        method<"Vec3", "Vec3", "float">("setV3Y", Static, always, &withComponent<&Vec3::y>),
        method<"Vec3", "Vec3", "float">("setV3Z", Static, always, &withComponent<&Vec3::z>),
        method<"float", "Vec3">("getV3X", Static, always, &component<&Vec3::x>),
        method<"float", "Vec3">("getV3Y", Static, always, &component<&Vec3::y>),
        method<"float", "Vec3">("getV3Z", Static, always, &component<&Vec3::z>),
        method<"bool", "std::string", "std::string", "std::string">("expr", Static, always, &expression,
                                                                    defaults("", "")),
        method<"int", "int", "std::string", "int">("mathExprI", Static, always, &mathExprI),
        method<"float", "float", "std::string", "float">("mathExprF", Static, always, &console_mathExprF),
        method<"Vec2", "Vec2", "std::string", "Vec2">("mathExprV2", Static, always, &console_mathExprV2),
        method<"Vec3", "Vec3", "std::string", "Vec3">("mathExprV3", Static, always, &console_mathExprV3),
        method<"Vec4", "Vec4", "std::string", "Vec4">("mathExprV4", Static, always, &console_mathExprV4),
    });
}

} // namespace kelv::sarn::io
