#pragma once
// What every file system of the engine answers: the disk, each archive, and
// the virtual file system that layers them.
#include <string>

#include "base/IBase.h"
#include "io/FileInfo.h"
#include "io/IStream.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class IFileSystem : public IBase {
public:
    // A stream with one reference for the caller, or null.
    virtual INonlinearStream* open(const std::string& name, FileMode mode, FileAccess access, u32 flags) = 0;
    virtual bool fileExists(const std::string& name) = 0;
    virtual bool deleteFile(const std::string& name) = 0;
    virtual bool moveFile(const std::string& from, const std::string& to) = 0;
    virtual bool copyFile(const std::string& from, const std::string& to, bool failIfExists) = 0;
    virtual bool readFile(const std::string& name, void* buffer, u32 size, u32& bytesRead) = 0;
    virtual bool writeFile(const std::string& name, const void* data, u32 size, bool truncate) = 0;
    // Lists a folder (no wildcards); names are relative to it. Returns the
    // number of entries out holds afterwards.
    virtual int findFiles(const std::string& directory, bool recursive, FileInfoList& out) = 0;
    virtual bool getFileInfo(const std::string& name, FileInfo& info) = 0;
    virtual bool getFullFileName(std::string& name) = 0;
    virtual void update() = 0;
};

} // namespace kelv::sarn::io
