/*
 * Converts blend modes to their names and back, for streams and for console text. Both directions
 * search the same table, so a mode added there can be written and read alike. The ConsoleCodec
 * functions wrap the text in a string stream and leave the work to the stream functions.
 */
#include "base/BlendMode.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <strings.h>

namespace kelv::sarn::rend {

namespace {

struct NamedMode {
    BlendMode mode;
    const char* name;
};

constexpr NamedMode c_modes[] = {
    {BMZero, "BMZero"},
    {BMOne, "BMOne"},
    {BMSourceColor, "BMSourceColor"},
    {BMInvSourceColor, "BMInvSourceColor"},
    {BMSourceAlpha, "BMSourceAlpha"},
    {BMInvSourceAlpha, "BMInvSourceAlpha"},
    {BMDestColor, "BMDestColor"},
    {BMInvDestColor, "BMInvDestColor"},
    {BMDestAlpha, "BMDestAlpha"},
    {BMInvDestAlpha, "BMInvDestAlpha"},
    {BMSourceAlphaSaturate, "BMSourceAlphaSaturate"},
};

} // namespace

void typeToStream(std::ostream& os, BlendMode mode)
{
    for (const NamedMode& m : c_modes)
        if (m.mode == mode)
            os << m.name;
}

bool streamToType(std::istream& is, BlendMode& mode)
{
    // Blank input leaves the word empty, which matches no name. Text after the first word is not
    // looked at, so "bmone x" gives BMOne.
    std::string word;
    is >> word;
    for (const NamedMode& m : c_modes)
        if (strcasecmp(word.c_str(), m.name) == 0) {
            mode = m.mode;
            return true;
        }
    return false;
}

} // namespace kelv::sarn::rend

namespace kelv::sarn {

bool ConsoleCodec<rend::BlendMode>::read(const std::string& text, rend::BlendMode& slot)
{
    std::istringstream in(text);
    return rend::streamToType(in, slot);
}

std::string ConsoleCodec<rend::BlendMode>::write(const rend::BlendMode& value)
{
    // A value outside the table, such as 3, gives an empty string.
    std::ostringstream out;
    rend::typeToStream(out, value);
    return out.str();
}

} // namespace kelv::sarn
