/*
 * Makes a uniquely named directory, writes and reads files below it by relative path, and removes
 * the whole tree on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vhtest {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vhtest-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so the real path is known only afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // With an error code, a failed removal is not thrown out of the destructor, which would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

bool TempDir::write(const std::string& relative, const std::string& contents) const
{
    std::filesystem::path p = std::filesystem::path(m_path) / relative;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary);
    out << contents;
    return static_cast<bool>(out);
}

std::string TempDir::read(const std::string& relative) const
{
    // A file that cannot be opened gives an empty string, just like an empty file.
    std::ifstream in(std::filesystem::path(m_path) / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace vhtest
