/*
 * Turns folder notifications into calls to the listeners of single files. addListener groups its
 * records by folder key and registers a new folder with the base system's notifier.
 * onDirectoryChange then only notes the folder and the time, and a later update hands the folder
 * to processChange, which does the comparing and the calling. Listeners can be added only while
 * the manager is enabled, and update has to be called regularly, since nothing else here hands on
 * the pending changes.
 */
#include "io/FileChangeManager.h"

#include <cmath>

#include "base/Debug.h"
#include "base/StringUtil.h"
#include "io/Clock.h"
#include "io/FileManager.h"

namespace kelv::sarn::io {

IFileChangeManager* fileChangeManager = nullptr;

FileChangeManager::~FileChangeManager() { removeAll(); }

std::string FileChangeManager::folderKey(const std::string& fileName)
{
    // For "data/ui/a.txt" this gives "data/ui/" and then "data/ui". processChange trims its folder
    // the same way, so both sides meet at one key in m_watches.
    std::string key = getFixPath(extractFilePath(fileName, '/'), '/');
    if (!key.empty())
        key.pop_back();
    return key;
}

double FileChangeManager::now() const { return (m_clock ? *m_clock : systemClock()).now(); }

IFileManager* FileChangeManager::files() const { return m_fileManager ? m_fileManager : fileManager; }

bool FileChangeManager::addListener(IFileChangeListener* listener, const std::string& fileName, u32 userValue)
{
    if (!m_enable || !listener)
        return false;
    if (!m_initialised)
        init();
    const std::string key = folderKey(fileName);
    // The folder is registered before the record is made, so a refusal leaves no record behind.
    if (!addPath(key))
        return false;
    File record;
    record.listener = listener;
    record.name = extractFileName(fileName);
    record.userValue = userValue;
    // The time at registration is the base line for processChange. A file that cannot be found
    // starts with 0, so its later appearance counts as a change.
    record.fileTime = getFileTime(fileName);
    m_watches[key].push_back(std::move(record));
    m_listenersChanged = true;
    return true;
}

bool FileChangeManager::addPath(const std::string& directory)
{
    for (const std::string& watched : m_watchedDirectories)
        if (equalsIgnoreCase(watched, directory))
            return true;
    IFileManager* manager = files();
    IFileSystem* base = manager ? manager->getBaseSystem() : nullptr;
    auto* notifier =
        base ? static_cast<IDirectoryChangeNotifier*>(base->queryInterface(IID_IDirectoryChangeNotifier)) : nullptr;
    if (!notifier || !notifier->addListener(this, directory, false, 16))
        return false;
    // Noted only after the notifier has accepted, so a refused folder is tried again by the next
    // addListener.
    m_watchedDirectories.push_back(directory);
    return true;
}

bool FileChangeManager::removeListener(IFileChangeListener* listener, const std::string& fileName)
{
    auto it = m_watches.find(folderKey(fileName));
    if (it == m_watches.end())
        return false;
    const std::string name = extractFileName(fileName);
    bool removed = false;
    std::vector<File>& records = it->second;
    for (auto r = records.begin(); r != records.end();) {
        if (r->listener.get() == listener && (fileName.empty() || equalsIgnoreCase(r->name, name))) {
            r = records.erase(r);
            removed = true;
            m_listenersChanged = true;
        } else {
            ++r;
        }
    }
    return removed;
}

void FileChangeManager::removeAll()
{
    // m_watchedDirectories stays as it is, so a folder added again later is not registered with
    // the notifier twice. The flag makes a processChange that is still running look the folder up
    // afresh.
    m_watches.clear();
    m_listenersChanged = true;
}

void FileChangeManager::onDirectoryChange(const std::string& directory, bool, u32)
{
    if (m_pendingChanges.size() >= c_maxPendingChanges)
        return;
    const double time = now();
    for (DirChange& change : m_pendingChanges) {
        if (equalsIgnoreCase(change.directory, directory)) {
            change.changeTime = time; // the delay starts again
            return;
        }
    }
    m_pendingChanges.push_back({directory, time});
}

void FileChangeManager::setDelayTime(float seconds)
{
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Debug(c_DTWarning) << "FileChangeManager.delayTime: " << seconds << " is not a time of 0 seconds or more";
        return;
    }
    m_delayTime = seconds;
}

void FileChangeManager::update()
{
    if (!m_enable)
        return;
    const double time = now();
    for (auto it = m_pendingChanges.begin(); it != m_pendingChanges.end(); ++it) {
        // A change noted at 10.0 with a delay of 0.1 is handed on by the first update later than
        // 10.1.
        if (time > it->changeTime + m_delayTime) {
            // Copied out because erase destroys the entry. Removing the entry before processChange
            // lets a report that arrives during a listener's call start a new one.
            const std::string directory = it->directory;
            m_pendingChanges.erase(it);
            processChange(directory);
            return;
        }
    }
}

void FileChangeManager::processChange(const std::string& directory)
{
    std::string key = getFixPath(directory, '/');
    if (!key.empty())
        key.pop_back();
    m_listenersChanged = false;
    for (;;) {
        // Looked up anew in each round, because a listener may have added or removed records, or
        // cleared the map, since the last one.
        auto it = m_watches.find(key);
        if (it == m_watches.end())
            return;
        bool restart = false;
        for (std::size_t i = 0; i < it->second.size(); ++i) {
            File& record = it->second[i];
            const std::string path = key + "/" + record.name;
            const u64 time = getFileTime(path);
            if (time == record.fileTime)
                continue;
            // Stored before the call, so a scan that restarts at index 0 skips this record. With
            // records A, B and C, if B's listener removes A, the new round passes over B and still
            // reaches C.
            record.fileTime = time;
            // The call may change the records: hold what it needs first.
            const SmartPtr<IFileChangeListener> listener = record.listener;
            listener->onFileChange(path, record.userValue);
            if (m_listenersChanged) {
                m_listenersChanged = false;
                restart = true;
                break;
            }
        }
        if (!restart)
            return;
    }
}

u64 FileChangeManager::getFileTime(const std::string& path)
{
    IFileManager* manager = files();
    FileInfo info;
    // 0 stands for a file that cannot be found, so a deletion also shows as a changed time.
    if (!manager || !manager->getFileInfo(path, info))
        return 0;
    return static_cast<u64>(info.writeTime);
}

} // namespace kelv::sarn::io
