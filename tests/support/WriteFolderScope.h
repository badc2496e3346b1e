#pragma once
// Sets the folder below which scripts' and the server's own files are
// written, for a scope, as the start-up sets it to the mod's folder.
#include <string>

#include "io/InstallationPath.h"

namespace vhtest {

class WriteFolderScope {
public:
    explicit WriteFolderScope(const std::string& folder) : m_previous(kelv::sarn::io::getScriptWriteFolder())
    {
        kelv::sarn::io::setScriptWriteFolder(folder);
    }
    ~WriteFolderScope() { kelv::sarn::io::setScriptWriteFolder(m_previous); }
    WriteFolderScope(const WriteFolderScope&) = delete;
    WriteFolderScope& operator=(const WriteFolderScope&) = delete;

private:
    std::string m_previous;
};

} // namespace vhtest
