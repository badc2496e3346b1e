#pragma once
// The file-change watcher: when the base file system reports a change in a
// watched folder and the change has rested for the delay, the last-write time
// of each registered file there is compared with the one seen before, and the
// listener of every file whose time differs is told. Off at construction.
#include <map>
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/NoCaseStringCompare.h"
#include "base/SmartPtr.h"
#include "io/IDirectoryChangeNotifier.h"
#include "io/IFileChangeManager.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

using u64 = std::uint64_t;

class IClock;
class IFileManager;

class FileChangeManager
    : public kelv::sarn::Component<
          kelv::sarn::Bases<IFileChangeManager, IDirectoryChangeListener>,
          kelv::sarn::Answers<kelv::sarn::Itf<IFileChangeManager, IID_IFileChangeManager>,
                              kelv::sarn::Itf<IDirectoryChangeListener, IID_IDirectoryChangeListener>>> {
public:
    static constexpr std::size_t c_maxPendingChanges = 11;

    struct File {
        kelv::sarn::SmartPtr<IFileChangeListener> listener;
        std::string name;                        // without folder, as registered
        u32 userValue = 0;
        u64 fileTime = 0;
    };

    struct DirChange {
        std::string directory;
        double changeTime = 0.0;
    };

    FileChangeManager() = default;
    FileChangeManager(const FileChangeManager&) = delete;
    FileChangeManager& operator=(const FileChangeManager&) = delete;

    bool addListener(IFileChangeListener* listener, const std::string& fileName, u32 userValue) override;
    bool removeListener(IFileChangeListener* listener, const std::string& fileName) override;
    // Hands on the empty name, so it reaches only files registered without a folder.
    bool removeListener(IFileChangeListener* listener) override { return removeListener(listener, std::string()); }
    void setEnable(bool enable) override { m_enable = enable; }
    bool getEnable() override { return m_enable; }
    // 0 hands a change on at the next frame; a negative or non-finite time is
    // refused with a Warning and the old one stays.
    void setDelayTime(float seconds) override;
    float getDelayTime() override { return m_delayTime; }
    // At most one ripe folder change a frame.
    void update() override;

    // Reports beyond the 11 pending changes are dropped.
    void onDirectoryChange(const std::string& directory, bool recursive, u32 value) override;

    void init() { m_initialised = true; }
    bool addPath(const std::string& directory);
    void processChange(const std::string& directory);
    u64 getFileTime(const std::string& path);
    void removeAll();

    // The clock and the file system default to the exact clock and the
    // global fileManager; tests hand in their own.
    void setClock(IClock* clock) { m_clock = clock; }
    void setFileManager(IFileManager* files) { m_fileManager = files; }
    const std::vector<DirChange>& getPendingChanges() const { return m_pendingChanges; }

protected:
    ~FileChangeManager() override;

private:
    using Watches = std::map<std::string, std::vector<File>, kelv::sarn::NoCaseStringCompare>;

    static std::string folderKey(const std::string& fileName);
    double now() const;
    IFileManager* files() const;

    bool m_initialised = false;
    Watches m_watches;
    std::vector<std::string> m_watchedDirectories;
    bool m_listenersChanged = false;
    std::vector<DirChange> m_pendingChanges;
    float m_delayTime = 0.1f;
    bool m_enable = false;
    IClock* m_clock = nullptr;
    IFileManager* m_fileManager = nullptr;
};

// The process-wide watcher; filled at start-up.
extern IFileChangeManager* fileChangeManager;

} // namespace kelv::sarn::io
