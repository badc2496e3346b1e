#pragma once
// Writes one file of a content tool's output, making its folders first.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace vhtools {

inline bool writeFile(const char* tool, const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, path.string().c_str());
        return false;
    }
    return true;
}

} // namespace vhtools
