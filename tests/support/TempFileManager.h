#pragma once
// A file manager over the real file system, installed as the process-wide one
// for a scope, with a fresh temporary folder as the working folder.
#include "base/SmartPtr.h"
#include "io/FileManager.h"
#include "io/UnixFileSystem.h"
#include "support/CurrentDir.h"
#include "support/TempDir.h"

namespace vhtest {

class TempFileManager {
public:
    TempFileManager() : m_here(m_folder.path()), m_previous(kelv::sarn::io::fileManager)
    {
        using namespace kelv::sarn;
        m_files->setBaseSystem(SmartPtr<io::UnixFileSystem>::adopt(new io::UnixFileSystem).get());
        io::fileManager = m_files.get();
    }
    ~TempFileManager() { kelv::sarn::io::fileManager = m_previous; }
    TempFileManager(const TempFileManager&) = delete;
    TempFileManager& operator=(const TempFileManager&) = delete;

    const TempDir& folder() const { return m_folder; }

private:
    TempDir m_folder;
    CurrentDir m_here;
    kelv::sarn::SmartPtr<kelv::sarn::io::FileManager> m_files =
        kelv::sarn::SmartPtr<kelv::sarn::io::FileManager>::adopt(new kelv::sarn::io::FileManager);
    kelv::sarn::io::IFileManager* m_previous;
};

} // namespace vhtest
