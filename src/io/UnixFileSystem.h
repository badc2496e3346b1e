#pragma once
// The file system on disk. Paths are lower-cased before they reach the system,
// so every folder and file the server reads is named in lower case on disk.
// Files it creates get mode 0600, folders 0700; descriptors are close-on-exec.
#include <string>
#include <sys/stat.h>
#include <vector>

#include "base/Component.h"
#include "io/IDirectoryChangeNotifier.h"
#include "io/IFileSystem.h"

namespace kelv::sarn::io {


class UnixFileSystem
    : public kelv::sarn::Component<
          kelv::sarn::Bases<IFileSystem, IDirectoryChangeNotifier>,
          kelv::sarn::Answers<kelv::sarn::Itf<IFileSystem, IID_IFileSystem>,
                              kelv::sarn::Itf<IDirectoryChangeNotifier, IID_IDirectoryChangeNotifier>>> {
public:
    UnixFileSystem() = default;
    UnixFileSystem(const UnixFileSystem&) = delete;
    UnixFileSystem& operator=(const UnixFileSystem&) = delete;

    // Reads in the read mode go through a 65,536-byte read-ahead unless flag
    // bit 0 or 1 asks for the descriptor itself.
    INonlinearStream* open(const std::string& name, FileMode mode, FileAccess access, u32 flags) override;
    bool fileExists(const std::string& name) override;
    bool deleteFile(const std::string& name) override;
    bool moveFile(const std::string& from, const std::string& to) override;
    // Paths are taken as given. A failed copy removes the destination it made.
    bool copyFile(const std::string& from, const std::string& to, bool failIfExists) override;
    bool readFile(const std::string& name, void* buffer, u32 size, u32& bytesRead) override;
    // All bytes are written or the result is false; a size of 0 is false.
    bool writeFile(const std::string& name, const void* data, u32 size, bool truncate) override;
    // Entries in case-insensitive order of their relative path, names as on
    // disk; a folder reached again through a link is not listed twice.
    int findFiles(const std::string& directory, bool recursive, FileInfoList& out) override;
    bool getFileInfo(const std::string& name, FileInfo& info) override;
    bool getFullFileName(std::string& name) override
    {
        (void)name;
        return false;
    }
    void update() override {}

    // This file system never reports a change.
    bool addListener(IDirectoryChangeListener* listener, const std::string& directory, bool recursive,
                     u32 value) override;
    void removeListener(IDirectoryChangeListener* listener) override { (void)listener; }

    void setDefaultPath(const std::string& path) { m_defaultPath = path; }
    const std::string& getDefaultPath() const { return m_defaultPath; }
    void setTempPath(const std::string& path) { m_tempPath = path; }
    const std::string& getTempPath() const { return m_tempPath; }
    void setPersistentPath(const std::string& path) { m_persistentPath = path; }
    const std::string& getPersistentPath() const { return m_persistentPath; }

    // Lower case, every "\" and "/" a "/".
    static std::string fixFileName(const std::string& path);
    // fixFileName with one trailing "/" ("" gives "/").
    static std::string fixPath(const std::string& path);
    static FileInfo convertInfo(const char* name, const struct stat* status);
    // Creates every folder along the path, ignoring those that exist.
    static void createDirectory(const std::string& path);

    enum ReplaceMode { KeepMode, Private };
    // Rewrites a whole file so that it is never seen half written: the text
    // goes to a temporary file beside it, is flushed to disk and renamed over
    // the old one. The name is fixed as fixFileName does and missing folders
    // are created. A new file gets mode 0600, a rewritten one keeps its mode
    // (Private: 0600 always). On failure the old file is left as it was, the
    // temporary one is removed, a Warning names the file and the answer is false.
    static bool replaceFile(const std::string& name, const std::string& text, ReplaceMode mode = KeepMode);
    // Removes the temporary files that rewrites left behind when the process
    // was killed in the middle of one, below each folder and its subfolders
    // (a folder given may be a link; links inside are never followed): regular
    // files named as replaceFile names them, a lower-case name, ".rewrite-"
    // and six letters or digits. An empty folder is the working folder. The
    // count removed.
    static int removeStaleTemporaries(const std::vector<std::string>& folders);

    // open(2) of a file the program reads or writes as a file: anything that
    // is not a regular file (a FIFO, a device, a folder) is refused with a
    // Warning naming it, and no open waits for a FIFO's other end. The
    // descriptor, close-on-exec, or -1.
    static int openRegularFile(const std::string& path, int flags, mode_t mode = 0600);
    // The whole of a regular file, through openRegularFile; false when it
    // cannot be opened or read.
    static bool readWholeFile(const std::string& path, std::string& text);

protected:
    ~UnixFileSystem() override = default;

private:
    struct FolderId {
        dev_t device;
        ino_t inode;
    };
    int listFolder(const std::string& directory, bool recursive, FileInfoList& out, std::vector<FolderId>& open);

    std::string m_defaultPath;
    std::string m_tempPath;
    std::string m_persistentPath;
};

} // namespace kelv::sarn::io
