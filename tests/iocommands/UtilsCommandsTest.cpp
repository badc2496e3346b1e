// The Utils calculators and the text conversions of their argument types.
#include <climits>

#include "iocommands/IoCommandFixture.h"

namespace vhtest {
namespace {

using kelv::sarn::io::appendUtilsCommands;

TEST(UtilsCommandsTest, ConversionsOfNumbersAndVectors)
{
    IoCommandFixture utils(&appendUtilsCommands);
    // An argument that does not read gives an empty answer, while an operator the type does not
    // support gives zero: 0 for a number, 0/0/0 for a vector. In 1/2 + 3/4 the slashes separate
    // parts, so the sum is 4/6 and no division takes place. Floating-point answers keep six
    // significant digits, which turns 1234567 into 1.23457e+06.
    expectAnswers(utils, {
        {"Utils.mathExprI 7abc + 0", ""},       // a number is the whole word
        {"Utils.mathExprI 0x10 + 1", ""},
        {"Utils.mathExprI +7 + 0", "7"},
        {"Utils.mathExprI -5 * 3", "-15"},
        {"Utils.mathExprF 1 / 4", "0.25"},
        {"Utils.mathExprF .5 + 0", "0.5"},
        {"Utils.mathExprF -2e3 + 0", "-2000"},
        {"Utils.mathExprF 10000 + 0", "10000"},
        {"Utils.mathExprF 0.0001 + 0", "0.0001"},
        {"Utils.mathExprF 1234567 + 0", "1.23457e+06"},
        {"Utils.setV3Y 1/2/3 9", "1/9/3"},
        {"Utils.setV3X 1,2,3 0.5", "0.5/2/3"},   // any one separator
        {"Utils.getV3Z 1/2/3", "3"},
        {"Utils.mathExprV2 1/2 + 3/4", "4/6"},
        {"Utils.mathExprV3 1/2/3 sub 1/1/1", "0/1/2"},
        {"Utils.mathExprV3 1/2/3 mul 1/1/1", "0/0/0"},
        {"Utils.mathExprV4 1/2/3/4 pow 1/1/1/1", "0/0/0/0"},
        {"Utils.mathExprI 7 pow 2", "0"},
    });
}

TEST(UtilsCommandsTest, IntegerDivisionNeverTraps)
{
    IoCommandFixture utils(&appendUtilsCommands);
    const std::string min = std::to_string(INT_MIN);
    // The remainder takes the sign of the dividend: -7 is -2 * 3 - 1, which gives -1. A zero
    // divisor answers 0.
    expectAnswers(utils, {
        {"Utils.modI 7 3", "1"},
        {"Utils.modI -7 3", "-1"},
        {"Utils.modI 7 -3", "1"},
        {"Utils.modI 7 0", "0"},
        {"Utils.mathExprI 7 / 2", "3"},
        {"Utils.mathExprI -7 div 2", "-3"},
        {"Utils.mathExprI 7 / 0", "0"},
    });
    EXPECT_EQ(utils.run("Utils.modI " + min + " -1"), "0");
    // The true quotient, 2147483648, is one more than an int can hold, so the command answers the
    // dividend.
    EXPECT_EQ(utils.run("Utils.mathExprI " + min + " / -1"), min);
}

TEST(UtilsCommandsTest, ExpressionsAnswerOneOrZero)
{
    IoCommandFixture utils(&appendUtilsCommands);
    // 10 > 9.5 holds as numbers, though not as text, while 1.0 == 1 fails although the numbers are
    // equal. A missing operand or an unknown operator gives 0.
    expectAnswers(utils, {
        {"Utils.expr 2", "1"},
        {"Utils.expr 0", "0"},
        {"Utils.expr abc", "0"},
        {"Utils.expr not 0", "1"},
        {"Utils.expr 5 >", "0"},
        {"Utils.expr 10 > 9.5", "1"},
        {"Utils.expr 1.0 == 1", "0"},
        {"Utils.expr 1 and 0", "0"},
        {"Utils.expr 1 nope 0", "0"},
    });
}

TEST(UtilsCommandsTest, AnArgumentThatDoesNotReadRefusesTheCall)
{
    IoCommandFixture utils(&appendUtilsCommands);
    // One fixture runs all the lines because they test what earlier calls leave in the slots: 120
    // must not come back for abc, nor the 3 of 1/2/3 for 4/5.
    expectAnswers(utils, {
        {"Utils.mathExprI abc + 1", ""},     // refused: no slot's zero stands in
        {"Utils.mathExprI 120 + 0", "120"},
        {"Utils.mathExprI abc + 0", ""},     // nor the last call's 120
        {"Utils.mathExprI 5 + abc", ""},     // whichever position it is
        {"Utils.modI abc 7", ""},
        {"Utils.setV3Z 1/2/3 abc", ""},
        {"Utils.getV3Z 1/2/3", "3"},
        {"Utils.getV3Z 4/5", "0"},           // a missing part is 0, not the last call's 3
    });
}

} // namespace
} // namespace vhtest
