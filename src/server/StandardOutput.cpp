/*
 * Filters text down to printable bytes and line feeds, then writes it to standard output.
 */
#include "server/StandardOutput.h"

#include <cstdio>

namespace kelv::vh {

std::string stripControlCharacters(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where plain char is signed, bytes from 128 up would be negative and fail the test below;
        // unsigned, they are kept.
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\n' || (u >= 32 && u != 127))
            out += c;
    }
    return out;
}

void writeToStandardOutput(const std::string& text)
{
    std::string clean = stripControlCharacters(text);
    std::fwrite(clean.data(), 1, clean.size(), stdout);
    std::fflush(stdout);
}

} // namespace kelv::vh
