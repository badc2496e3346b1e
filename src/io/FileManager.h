#pragma once
// The virtual file system: a base file system on disk, archives mounted under
// folder names, and search paths tried after the name itself. A read-mode open
// tries, for each candidate name in turn, its disk overlay, the archives of its
// folder's mount and then the disk; every other mode works on disk only.
#include <map>
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/NoCaseStringCompare.h"
#include "base/SmartPtr.h"
#include "io/IFileManager.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class FileManager
    : public kelv::sarn::Component<kelv::sarn::Bases<IFileManager>,
                                   kelv::sarn::Answers<kelv::sarn::Itf<IFileManager, IID_IFileSystem>,
                                                       kelv::sarn::Itf<IFileManager, IID_IFileManager>>> {
public:
    struct MergeDirectory {
        std::string name;
        std::vector<IArchive*> archives;
    };

    FileManager() = default;
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    INonlinearStream* open(const std::string& name, FileMode mode, FileAccess access, u32 flags) override;
    // A folder with a mount answers from its archives alone.
    bool fileExists(const std::string& name) override;
    bool deleteFile(const std::string& name) override;
    bool moveFile(const std::string& from, const std::string& to) override;
    bool copyFile(const std::string& from, const std::string& to, bool failIfExists) override;
    bool readFile(const std::string& name, void* buffer, u32 size, u32& bytesRead) override;
    bool writeFile(const std::string& name, const void* data, u32 size, bool truncate) override;
    // From the archives of every mount covering the folder, each name once;
    // from the disk only when no mount does.
    int findFiles(const std::string& directory, bool recursive, FileInfoList& out) override;
    // Archived files only; the name is the one asked for.
    bool getFileInfo(const std::string& name, FileInfo& info) override;
    bool getFullFileName(std::string& name) override;
    void update() override;

    void setBaseSystem(IFileSystem* system) override { m_baseSystem = system; }
    IFileSystem* getBaseSystem() override { return m_baseSystem.get(); }
    void addArchiveHandler(IArchiveHandler* handler) override;
    void removeArchiveHandler(IArchiveHandler* handler) override;
    bool addPathOverload(const std::string& from, const std::string& to) override;
    bool removePathOverload(const std::string& from, const std::string& to) override;
    bool addMergeDirectory(const std::string& base, const std::string& directory, const std::string& filter) override;
    bool removeMergeDirectory(const std::string& directory) override;
    IArchive* openArchive(const std::string& path, bool create) override;
    // "texture_001.sar" and "texture.sar" both mount as "texture".
    bool addArchive(const std::string& base, const std::string& file) override;
    void clearArchives() override;
    void setArchiveOnlyMode(bool archiveOnly) override { m_archiveOnlyMode = archiveOnly; }
    void addPath(const std::string& path) override { m_paths.push_back(path); }
    void addDiskOverlay(const std::string& directory, const std::string& base) override;

    void setModPaths(const std::vector<std::string>& paths) { m_paths = paths; }
    bool getArchiveOnlyMode() const { return m_archiveOnlyMode; }
    const std::vector<std::string>& getPaths() const { return m_paths; }
    const std::string& getArchiveExtensions() const { return m_archiveExtensions; }
    // The archives serving files of a folder (with trailing slash): the mount
    // of the folder or of its nearest ancestor; null when there is none.
    const std::vector<IArchive*>* findMount(const std::string& directory) const;
    std::vector<std::string> getMountNames() const;

    // Set by open when a mounted archive served it; read right after an open.
    static bool mOpenArchive;

protected:
    ~FileManager() override;

private:
    using Mounts = std::map<std::string, std::vector<IArchive*>, kelv::sarn::NoCaseStringCompare>;

    std::vector<std::string> candidates(const std::string& name) const;
    // The disk name that shadows a candidate, or empty.
    std::string overlayOf(const std::string& candidate) const;
    void rebuildExtensions();

    Mounts m_mounts;
    // Folder (normalised, trailing slash) and the disk folder laid over it.
    std::vector<std::pair<std::string, std::string>> m_diskOverlays;
    kelv::sarn::SmartPtr<IFileSystem> m_baseSystem;
    std::vector<kelv::sarn::SmartPtr<IArchiveHandler>> m_archiveHandlers;
    std::vector<MergeDirectory> m_mergeDirectories;
    std::multimap<std::string, std::string, kelv::sarn::NoCaseStringCompare> m_pathOverloads;
    std::string m_archiveExtensions;
    std::vector<std::string> m_paths;
    bool m_archiveOnlyMode = false;
};

// Every run of slashes becomes one slash.
void removeDoubleSlashes(std::string& path);
// Folds "x/../" segments away and drops one leading slash: "a/b/../c" gives "a/c".
void goUpInPath(std::string& path);

// The process-wide file system; filled at start-up.
extern IFileManager*& fileManager;

} // namespace kelv::sarn::io
