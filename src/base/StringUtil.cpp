#include "base/StringUtil.h"

#include <cctype>
#include <strings.h>

namespace kelv::sarn {

namespace {

std::string::size_type lastDelimiter(const std::string& path)
{
    return path.find_last_of("/\\");
}

} // namespace

void fixPathDelimiters(std::string& path, char delimiter)
{
    for (char& c : path) {
        if (c == '/' || c == '\\')
            c = delimiter;
    }
}

std::string getFixPathDelimiters(const std::string& path, char delimiter)
{
    std::string copy(path);
    fixPathDelimiters(copy, delimiter);
    return copy;
}

void fixPath(std::string& path, char delimiter)
{
    if (path.empty())
        return;
    fixPathDelimiters(path, delimiter);
    if (path.back() != delimiter)
        path += delimiter;
}

std::string getFixPath(const std::string& path, char delimiter)
{
    std::string copy(path);
    fixPath(copy, delimiter);
    return copy;
}

std::string extractFilePath(const std::string& path, char delimiter)
{
    const auto pos = lastDelimiter(path);
    if (pos == std::string::npos)
        return std::string();
    return path.substr(0, pos) + delimiter;
}

std::string extractFileName(const std::string& path)
{
    const auto pos = lastDelimiter(path);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string extractFileNameWithoutExt(const std::string& path)
{
    std::string name = extractFileName(path);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string extractFileExt(const std::string& path)
{
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

void setLowerCase(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void setUpperCase(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string getLowerCase(const std::string& text)
{
    std::string copy(text);
    setLowerCase(copy);
    return copy;
}

std::string getUpperCase(const std::string& text)
{
    std::string copy(text);
    setUpperCase(copy);
    return copy;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b, int n)
{
    return compareIgnoreCase(a, b, n) == 0;
}

int compareIgnoreCase(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str());
}

int compareIgnoreCase(const std::string& a, const std::string& b, int n)
{
    if (n <= 0)
        return 0;
    return strncasecmp(a.c_str(), b.c_str(), static_cast<size_t>(n));
}

u32 calcStringHashValueNoCase(const std::string& text)
{
    u32 h = 0;
    u32 a = 0x9BA2;
    u32 b = 0x38462;
    u32 i = 0;
    for (char ch : text) {
        u32 v = static_cast<u32>(static_cast<std::int32_t>(static_cast<signed char>(ch)));
        if (ch >= 'a' && ch <= 'z')
            v -= 32;
        // The shift counts stay within 12..18 and 9..23 (unsigned wrap-around cancels).
        const u32 t = (h << ((a & 3) - (b & 3) + 15)) + (v << ((b & 7) - (a & 7) + 16));
        h += (t >> 14) | i;
        a += 0x57542289u;
        b -= 0x76DCBACCu;
        ++i;
    }
    return h + (h >> 16);
}

std::string cutOnCharacter(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace kelv::sarn
