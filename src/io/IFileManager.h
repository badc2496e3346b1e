#pragma once
// The virtual file system's own operations on top of IFileSystem.
#include <string>

#include "io/IArchive.h"
#include "io/IFileSystem.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class IFileManager : public IFileSystem {
public:
    virtual void setBaseSystem(IFileSystem* system) = 0;
    // Without a reference.
    virtual IFileSystem* getBaseSystem() = 0;
    virtual void addArchiveHandler(IArchiveHandler* handler) = 0;
    virtual void removeArchiveHandler(IArchiveHandler* handler) = 0;
    virtual bool addPathOverload(const std::string& from, const std::string& to) = 0;
    virtual bool removePathOverload(const std::string& from, const std::string& to) = 0;
    virtual bool addMergeDirectory(const std::string& base, const std::string& directory, const std::string& filter) = 0;
    virtual bool removeMergeDirectory(const std::string& directory) = 0;
    // Owned by the caller, or null when no handler opens it.
    virtual IArchive* openArchive(const std::string& path, bool create) = 0;
    virtual bool addArchive(const std::string& base, const std::string& file) = 0;
    virtual void clearArchives() = 0;
    virtual void setArchiveOnlyMode(bool archiveOnly) = 0;
    virtual void addPath(const std::string& path) = 0;
    // Reads of names below the directory look first on disk at base + name,
    // before any archive and also in archive-only mode: there lie the files
    // the server wrote for that folder. clearArchives drops it.
    virtual void addDiskOverlay(const std::string& directory, const std::string& base) = 0;
};

} // namespace kelv::sarn::io
