/*
 * Cleans, quotes and writes the text that goes into script lines.
 */
#include "world/ScriptNames.h"

namespace kelv::sarn::world {

std::string cleanName(const std::string& name)
{
    std::string out;
    // Compared as unsigned, since bytes from 0x80 up may be negative as char and would be dropped.
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && c != '"')
            out += c;
    return out;
}

std::string scriptName(const std::string& name)
{
    return name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
}

bool writeAll(io::IStream* out, const std::string& text)
{
    const auto size = static_cast<u32>(text.size());
    return out->write(text.data(), size) == size;
}

} // namespace kelv::sarn::world
