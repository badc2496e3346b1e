#pragma once
// Makes a folder the working folder for a scope, so that relative paths
// (which the file system lower-cases) land inside a temporary folder whose own
// absolute path may hold upper-case letters.
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace vhtest {

class CurrentDir {
public:
    explicit CurrentDir(const std::string& path)
    {
        char buffer[4096];
        if (!getcwd(buffer, sizeof(buffer)))
            throw std::runtime_error("getcwd failed");
        m_previous = buffer;
        if (chdir(path.c_str()) != 0)
            throw std::runtime_error("chdir failed");
    }
    ~CurrentDir() { (void)!chdir(m_previous.c_str()); }
    CurrentDir(const CurrentDir&) = delete;
    CurrentDir& operator=(const CurrentDir&) = delete;

private:
    std::string m_previous;
};

} // namespace vhtest
