#pragma once
// Lexicon files written here: rows of cells as 16-bit little-endian units
// ending in 0, then a size table that fits the keys and each column exactly
// (less `shortBy` bytes in every entry of a text column).
#include <cstdint>
#include <string>
#include <vector>

namespace vhtest::tools {

using LexiconRows = std::vector<std::vector<std::wstring>>;

inline void putU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string lexiconFile(const LexiconRows& rows, std::uint32_t shortBy = 0)
{
    const std::size_t columns = rows.empty() ? 0 : rows[0].size();
    std::string out;
    putU32(out, static_cast<std::uint32_t>(rows.size()));
    putU32(out, static_cast<std::uint32_t>(columns));
    std::vector<std::uint32_t> sizes(columns, 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            const std::wstring& cell = c < rows[r].size() ? rows[r][c] : std::wstring();
            for (wchar_t ch : cell) {
                out += static_cast<char>(ch & 0xFF);
                out += static_cast<char>((ch >> 8) & 0xFF);
            }
            out += std::string(2, '\0');
            if (r > 0)
                sizes[c] += static_cast<std::uint32_t>((c == 0 ? 1 : 2) * (cell.size() + 1));
        }
    }
    for (std::size_t c = 0; c < columns; ++c)
        putU32(out, c == 0 ? sizes[c] : sizes[c] - shortBy);
    return out;
}

} // namespace vhtest::tools
