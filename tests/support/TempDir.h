#pragma once
// A fresh folder under the system's temporary folder, removed with its contents.
#include <string>

namespace vhtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // Path of a name inside the folder (no separator needed).
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    // Writes a file, creating its folders; returns false on failure.
    bool write(const std::string& relative, const std::string& contents) const;
    std::string read(const std::string& relative) const;

private:
    std::string m_path;
};

} // namespace vhtest
