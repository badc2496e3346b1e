// Conditions, arithmetic, and variables across levels.
#include <climits>

#include "console/ConsoleFixture.h"
#include "console/ConsoleUtils.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::io;

TEST(ConsoleExpr, ComparisonTable)
{
    struct Row {
        const char* left;
        const char* op;
        const char* right;
        bool value;
        const char* error;
    };
    const Row rows[] = {
        {"0", "", "", false, ""},
        {"abc", "", "", false, ""},
        {"2", "", "", true, ""},
        {" 3xyz", "", "", true, ""},
        {"not", "0", "", true, ""},
        {"!", "5", "", false, ""},
        {"1", "<", "abc", false, ""},
        {"abc", "==", "ABC", false, ""},
        {"1", "=", "1.0", false, ""},
        {"1", "<=", "1.0", true, ""},
        {"1", "notEquals", "1.0", true, ""},
        {"2.5", "greaterThan", "2", true, ""},
        {"-1e1", ">=", "-10", true, ""},
        {"-3", "lessThan", "-2", true, ""},
        {"nan", "<", "1", false, ""},
        {"nan", ">=", "1", false, ""},
        {"1", "and", "0", false, ""},
        {"1", "&&", "7", true, ""},
        {"0", "or", "0", false, ""},
        {"0", "||", "9", true, ""},
        {"99999999999", "&", "1", true, ""},
        {"", "", "", false, "Error: Syntax error in expression!"},
        {"1", "<", "", false, "Error: Syntax error in expression!"},
        {"1", "EQUALS", "1", false, "Error: Unknown operand in expression \"EQUALS\"!"},
    };
    for (const Row& r : rows) {
        std::string error = "stale";
        EXPECT_EQ(console_expr(r.left, r.op, r.right, error), r.value) << r.left << ' ' << r.op << ' ' << r.right;
        EXPECT_EQ(error, r.error) << r.left << ' ' << r.op << ' ' << r.right;
    }
}

TEST(ConsoleExpr, IntegerArithmeticWrapsAndRefusesBadDivisions)
{
    struct Row {
        int a;
        const char* op;
        int b;
        int value;
        bool failed;
    };
    const Row rows[] = {
        {7, "/", -2, -3, false},  {7, "div", 2, 3, false},    {2, "add", 3, 5, false},
        {2, "-", 3, -1, false},   {4, "mul", -3, -12, false}, {INT_MAX, "+", 1, INT_MIN, false},
        {INT_MIN, "sub", 1, INT_MAX, false}, {65536, "*", 65536, 0, false},
        {1, "/", 0, 0, true},     {INT_MIN, "/", -1, INT_MIN, false}, {INT_MIN, "div", 1, INT_MIN, false},
        {3, "%", 2, 0, false},
    };
    for (const Row& r : rows) {
        bool failed = !r.failed;
        EXPECT_EQ(console_mathExprI(r.a, r.op, r.b, &failed), r.value) << r.a << r.op << r.b;
        EXPECT_EQ(failed, r.failed) << r.a << r.op << r.b;
    }
    EXPECT_EQ(console_mathExprI(5, "/", 0), 0);
}

TEST(ConsoleExpr, QuotientAndRemainderNeverTrap)
{
    struct Row {
        int a, b, quotient, remainder;
    };
    const Row rows[] = {
        {7, 3, 2, 1},           {-7, 3, -2, -1},      {7, -3, -2, 1},       {INT_MIN, -1, INT_MIN, 0},
        {INT_MAX, -1, -INT_MAX, 0}, {INT_MIN, 1, INT_MIN, 0}, {5, 0, 0, 0}, {INT_MIN, 0, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(console_divI(r.a, r.b), r.quotient) << r.a << " / " << r.b;
        EXPECT_EQ(console_modI(r.a, r.b), r.remainder) << r.a << " % " << r.b;
    }
}

TEST(ConsoleExpr, FloatAndVectorArithmetic)
{
    EXPECT_FLOAT_EQ(console_mathExprF(1.5f, "+", 2.0f), 3.5f);
    EXPECT_FLOAT_EQ(console_mathExprF(1.5f, "sub", 2.0f), -0.5f);
    EXPECT_FLOAT_EQ(console_mathExprF(1.5f, "*", 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(console_mathExprF(3.0f, "div", 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(console_mathExprF(3.0f, "pow", 2.0f), 0.0f);

    const Vec3 s = console_mathExprV3(Vec3(1, 2, 3), "add", Vec3(10, 20, 30));
    EXPECT_EQ(std::vector<float>({s.x, s.y, s.z}), std::vector<float>({11, 22, 33}));
    const Vec2 d = console_mathExprV2(Vec2(1, 2), "-", Vec2(3, 5));
    EXPECT_EQ(std::vector<float>({d.x, d.y}), std::vector<float>({-2, -3}));
    const Vec4 w = console_mathExprV4(Vec4(1, 2, 3, 4), "+", Vec4(1, 1, 1, 1));
    EXPECT_EQ(std::vector<float>({w.x, w.y, w.z, w.w}), std::vector<float>({2, 3, 4, 5}));
    for (const char* op : {"*", "/", "mul", "div", "?"}) {
        const Vec4 z = console_mathExprV4(Vec4(1, 2, 3, 4), op, Vec4(1, 1, 1, 1));
        EXPECT_EQ(std::vector<float>({z.x, z.y, z.z, z.w}), std::vector<float>(4, 0.0f)) << op;
        const Vec2 z2 = console_mathExprV2(Vec2(1, 2), op, Vec2(1, 1));
        EXPECT_EQ(z2.x + z2.y, 0.0f) << op;
    }
}

using VariableTest = ConsoleFixture;

TEST_F(VariableTest, InnerVariableHidesOuterAndGoesWithItsLevel)
{
    line("var v_h = outer");
    ASSERT_TRUE(console.incDepth());
    lines({"var v_h = inner", "v_h = changed"});
    EXPECT_EQ(line("v_h").second, "changed");
    ASSERT_TRUE(console.decDepth());
    EXPECT_EQ(line("v_h").second, "outer");
}

TEST_F(VariableTest, AddAndSetAnswers)
{
    EXPECT_TRUE(console.addVariable("v_a", "1"));
    EXPECT_FALSE(console.addVariable("V_A", "2"));
    EXPECT_EQ(variable("v_a"), "2");
    EXPECT_TRUE(console.addConstant("c_a", "1"));
    EXPECT_FALSE(console.addConstant("C_A", "2"));
    EXPECT_FALSE(console.setVariable("v_none", "1"));
    std::string out = "unchanged";
    EXPECT_FALSE(console.exchangeConstant("c_none", out));
    EXPECT_EQ(out, "unchanged");
}

TEST_F(VariableTest, ListingShowsLevelsAboveTheTop)
{
    lines({"var v_a = 1", "const c_x = 9"});
    ASSERT_TRUE(console.incDepth());
    line("var v_b = 2");
    ASSERT_TRUE(console.incDepth());
    lines({"var v_c = 3", "var v_bb = 4"});
    EXPECT_EQ(console.listVariables(""), "v_a 1\nv_b 2 (1)\nv_bb 4 (2)\nv_c 3 (2)\n");
    EXPECT_EQ(console.listVariables("V_B"), "v_b 2 (1)\nv_bb 4 (2)\n");
    EXPECT_EQ(console.listConstants(""), "c_x 9\n");
}

} // namespace
} // namespace vhtest
