#include "console/ConsoleUtils.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "console/Console.h"

namespace kelv::sarn::io {

namespace {

// The leading number of a text as the C library reads it; 0 when there is none.
double leadingFloat(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

int leadingWhole(const std::string& text)
{
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

enum class ArithOp { add, sub, mul, div, other };

ArithOp arithOp(const std::string& op)
{
    if (op == "+" || op == "add")
        return ArithOp::add;
    if (op == "-" || op == "sub")
        return ArithOp::sub;
    if (op == "*" || op == "mul")
        return ArithOp::mul;
    if (op == "/" || op == "div")
        return ArithOp::div;
    return ArithOp::other;
}

// Component sums and differences; every other operator gives the zero vector.
template <class V, class Combine>
V vectorExpr(const V& a, const std::string& op, const V& b, Combine combine)
{
    const ArithOp kind = arithOp(op);
    if (kind == ArithOp::add)
        return combine(a, b, 1.0f);
    if (kind == ArithOp::sub)
        return combine(a, b, -1.0f);
    return V();
}

} // namespace

bool console_expr(const std::string& left, const std::string& op, const std::string& right, std::string& error)
{
    static const char* const syntaxError = "Error: Syntax error in expression!";
    error.clear();
    if (left.empty()) {
        error = syntaxError;
        return false;
    }
    const double leftFloat = leadingFloat(left);
    const int leftWhole = leadingWhole(left);
    if (op.empty())
        return leftWhole != 0;
    if ((left == "!" || left == "not") && right.empty())
        return leadingWhole(op) == 0;
    if (right.empty()) {
        error = syntaxError;
        return false;
    }
    const double rightFloat = leadingFloat(right);
    const int rightWhole = leadingWhole(right);

    if (op == "=" || op == "==" || op == "equals")
        return left == right;
    if (op == "!=" || op == "notEquals")
        return left != right;
    if (op == ">" || op == "greaterThan")
        return leftFloat > rightFloat;
    if (op == ">=" || op == "greaterOrEqualThan")
        return leftFloat >= rightFloat;
    if (op == "<" || op == "lessThan")
        return leftFloat < rightFloat;
    if (op == "<=" || op == "lessOrEqualThan")
        return leftFloat <= rightFloat;
    if (op == "&" || op == "&&" || op == "and")
        return leftWhole != 0 && rightWhole != 0;
    if (op == "|" || op == "||" || op == "or")
        return leftWhole != 0 || rightWhole != 0;
    error = "Error: Unknown operand in expression \"" + op + "\"!";
    return false;
}

float console_mathExprF(float a, const std::string& op, float b)
{
    switch (arithOp(op)) {
    case ArithOp::add:
        return a + b;
    case ArithOp::sub:
        return a - b;
    case ArithOp::mul:
        return a * b;
    case ArithOp::div:
        return a / b;
    case ArithOp::other:
        break;
    }
    return 0.0f;
}

int console_mathExprI(int a, const std::string& op, int b, bool* failed)
{
    if (failed)
        *failed = false;
    // Unsigned arithmetic wraps without undefined behaviour.
    const std::uint32_t ua = static_cast<std::uint32_t>(a);
    const std::uint32_t ub = static_cast<std::uint32_t>(b);
    switch (arithOp(op)) {
    case ArithOp::add:
        return static_cast<int>(ua + ub);
    case ArithOp::sub:
        return static_cast<int>(ua - ub);
    case ArithOp::mul:
        return static_cast<int>(ua * ub);
    case ArithOp::div:
        if (failed)
            *failed = b == 0;
        return console_divI(a, b);
    case ArithOp::other:
        break;
    }
    return 0;
}

int console_divI(int a, int b)
{
    if (b == 0)
        return 0;
    if (b == -1)
        return static_cast<int>(0u - static_cast<std::uint32_t>(a));
    return a / b;
}

int console_modI(int a, int b)
{
    if (b == 0 || b == -1)
        return 0;
    return a % b;
}

Vec2 console_mathExprV2(const Vec2& a, const std::string& op, const Vec2& b)
{
    return vectorExpr(a, op, b, [](const Vec2& u, const Vec2& v, float s) { return Vec2(u.x + s * v.x, u.y + s * v.y); });
}

Vec3 console_mathExprV3(const Vec3& a, const std::string& op, const Vec3& b)
{
    return vectorExpr(a, op, b, [](const Vec3& u, const Vec3& v, float s) {
        return Vec3(u.x + s * v.x, u.y + s * v.y, u.z + s * v.z);
    });
}

Vec4 console_mathExprV4(const Vec4& a, const std::string& op, const Vec4& b)
{
    return vectorExpr(a, op, b, [](const Vec4& u, const Vec4& v, float s) {
        return Vec4(u.x + s * v.x, u.y + s * v.y, u.z + s * v.z, u.w + s * v.w);
    });
}

void addConstantHelper(const std::string& name, u32 value)
{
    addConstantToAllConsoles(name, std::to_string(value));
}

void addConstantFloatHelper(const std::string& name, float value)
{
    std::ostringstream text;
    text << static_cast<double>(value);
    addConstantToAllConsoles(name, text.str());
}

} // namespace kelv::sarn::io
