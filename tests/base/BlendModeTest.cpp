/*
 * Checks the text form of BlendMode in both directions: each single-bit value writes as its name,
 * and streamToType reads that name back in lower case. Combined, zero and unknown inputs give an
 * empty name or a failed read.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/BlendMode.h"

using namespace kelv::sarn;
using namespace kelv::sarn::rend;

TEST(BlendMode, NamesRoundTripAndReadWithoutCase)
{
    const char* const names[] = {"BMZero",        "BMOne",          "BMSourceColor", "BMInvSourceColor",
                                 "BMSourceAlpha", "BMInvSourceAlpha", "BMDestColor", "BMInvDestColor",
                                 "BMDestAlpha",   "BMInvDestAlpha", "BMSourceAlphaSaturate"};
    for (int bit = 0; bit < 11; ++bit) {
        const BlendMode mode = static_cast<BlendMode>(1 << bit);
        EXPECT_EQ(ConsoleCodec<BlendMode>::write(mode), names[bit]);
        BlendMode read = BMZero;
        std::string lower = names[bit];
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // The extra word shows that reading stops at the first space.
        std::istringstream in(lower + " rest");
        EXPECT_TRUE(streamToType(in, read)) << lower;
        EXPECT_EQ(read, mode) << lower;
    }

    // No name for a value that is not one of the bits; no value for an unknown name.
    EXPECT_EQ(ConsoleCodec<BlendMode>::write(static_cast<BlendMode>(3)), "");
    EXPECT_EQ(ConsoleCodec<BlendMode>::write(static_cast<BlendMode>(0)), "");
    for (const char* text : {"BMZeroX", "", "2", "BM Zero"}) {
        // Starts from a value that none of the texts names, so a failed read that still wrote its
        // output would be noticed.
        BlendMode mode = BMDestAlpha;
        std::istringstream in(text);
        EXPECT_FALSE(streamToType(in, mode)) << text;
        EXPECT_EQ(mode, BMDestAlpha) << text;
    }
}
