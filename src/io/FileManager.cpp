/*
 * Finds files by trying several places for one name. open and fileExists walk the list made by
 * candidates and ask overlayOf and findMount about each entry before they turn to the base system.
 * The calls that write, copy, move and delete go straight to the base system with the name as
 * given. Archives come in through addArchive and stay in m_mounts, grouped by mount name, until
 * clearArchives releases them. The handlers, and the base system that is passed to them, have to
 * be in place before archives are added.
 */
#include "io/FileManager.h"

#include <cctype>
#include <set>
#include <strings.h>

#include "base/Debug.h"
#include "base/LoadStat.h"
#include "base/StringUtil.h"
#include "io/Services.h"

namespace kelv::sarn::io {

bool FileManager::mOpenArchive = false;
// A second name for the slot in Services::s_process, so assigning through either one changes both.
// constinit demands constant initialisation, so the reference is bound before any initialiser of a
// global that runs code.
constinit IFileManager*& fileManager = Services::s_process.fileManager;

namespace {

// Backslashes to slashes and one trailing slash; an empty text stays empty.
std::string folderOf(const std::string& base) { return getFixPath(base, '/'); }

// The folder of a name with its trailing slash, empty when it has none.
std::string directoryOf(const std::string& name) { return getFixPath(extractFilePath(name, '/'), '/'); }

// The size test comes first, so only a text at least as long as the prefix is compared. An empty
// prefix matches any text.
bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// Looks for ".." as a whole segment at the start, in the middle or at the end, so a name such as
// "a..b" does not count. It is meant for paths that goUpInPath has already folded.
bool climbs(const std::string& path)
{
    return path == ".." || path.rfind("../", 0) == 0 || path.find("/../") != std::string::npos ||
           (path.size() >= 3 && path.compare(path.size() - 3, 3, "/..") == 0);
}

} // namespace

void removeDoubleSlashes(std::string& path)
{
    std::string out;
    out.reserve(path.size());
    for (char c : path)
        if (c != '/' || out.empty() || out.back() != '/')
            out += c;
    path.swap(out);
}

void goUpInPath(std::string& path)
{
    for (;;) {
        removeDoubleSlashes(path);
        // Also needed after a fold: "a/../b" becomes "/b" and loses its slash here in the next
        // pass.
        if (!path.empty() && path[0] == '/')
            path.erase(0, 1);
        const std::string::size_type p = path.find("/../");
        if (p == std::string::npos)
            return;
        // For "a/b/../c" p is 3 and slash is 1, so five characters from index 1 are erased and
        // "a/c" is left. Without an earlier slash the cut starts at 0. A closing "/.." is not
        // matched, because the search wants a slash behind it, so "a/.." stays as it is.
        const std::string::size_type slash = p == 0 ? std::string::npos : path.rfind('/', p - 1);
        const std::string::size_type from = slash == std::string::npos ? 0 : slash;
        path.erase(from, p + 3 - from);
    }
}

FileManager::~FileManager() { clearArchives(); }

std::vector<std::string> FileManager::candidates(const std::string& name) const
{
    std::vector<std::string> list;
    list.reserve(m_paths.size() + 1);
    // The plain name comes first and so wins over the search paths. An empty name gives an empty
    // first candidate, at which open and fileExists give up.
    list.push_back(name);
    for (const std::string& path : m_paths)
        list.push_back(path + "/" + name);
    return list;
}

std::string FileManager::overlayOf(const std::string& candidate) const
{
    if (m_diskOverlays.empty())
        return {};
    // Folded before the comparison, so "ui/x/../a.png" meets an overlay on "ui/".
    std::string name = getFixPathDelimiters(candidate, '/');
    goUpInPath(name);
    if (climbs(name))
        return {};
    // The first matching overlay in the order of adding wins. The folder stays in the result: with
    // "/mods/" laid over "ui/", the name "ui/a.png" becomes "/mods/ui/a.png".
    for (const auto& [directory, base] : m_diskOverlays)
        if (startsWithNoCase(name, directory))
            return base + name;
    return {};
}

void FileManager::addDiskOverlay(const std::string& directory, const std::string& base)
{
    // The trailing slash makes the prefix test in overlayOf stop at a folder boundary, so "ui/"
    // does not match "uix/a.png". A folder that folds to nothing is ignored, as it would otherwise
    // cover every name.
    std::string folder = folderOf(directory);
    goUpInPath(folder);
    if (folder.empty() || climbs(folder))
        return;
    m_diskOverlays.emplace_back(folder, folderOf(base));
}

const std::vector<IArchive*>* FileManager::findMount(const std::string& directory) const
{
    if (directory.empty())
        return nullptr;
    std::string s = directory;
    goUpInPath(s);
    if (s.empty())
        return nullptr;
    // Drops the trailing slash without looking, so callers must pass a folder that ends in one;
    // mount names are stored without it. "texture/wall/red/" is looked up as "texture/wall/red",
    // then "texture/wall", then "texture".
    s.pop_back();
    for (;;) {
        auto it = m_mounts.find(s);
        if (it != m_mounts.end()) {
            if (it->second.empty())
                Debug(c_DTError) << "archives empty";
            // Points into m_mounts, so it holds only until clearArchives empties the map.
            return &it->second;
        }
        const std::string::size_type slash = s.rfind('/');
        if (slash == std::string::npos)
            return nullptr;
        s.erase(slash);
    }
}

std::vector<std::string> FileManager::getMountNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, archives] : m_mounts)
        names.push_back(name);
    return names;
}

INonlinearStream* FileManager::open(const std::string& name, FileMode mode, FileAccess access, u32 flags)
{
    for (const std::string& candidate : candidates(name)) {
        // Cleared for each candidate, so a failed open, or one served from disk, does not keep the
        // flag of an earlier call.
        mOpenArchive = false;
        if (candidate.empty())
            return nullptr;
        kelv::sarn::loadStat.setCurrentFile(candidate);
        if (mode == FMOpen) {
            const std::string overlay = overlayOf(candidate);
            if (!overlay.empty() && m_baseSystem)
                if (INonlinearStream* stream = m_baseSystem->open(overlay, mode, access, flags))
                    return stream;
            if (const auto* archives = findMount(directoryOf(candidate))) {
                // The archives are asked in the order they were added. When none has the file, the
                // search goes on to the disk unless archive-only mode is on; fileExists does not
                // go on like this.
                for (IArchive* archive : *archives) {
                    if (INonlinearStream* stream = archive->open(candidate, mode, access, flags)) {
                        mOpenArchive = true;
                        return stream;
                    }
                }
            }
            // Ends the search for this candidate only; the next one still gets its overlay and its
            // mount. Modes other than FMOpen never come here and still reach the disk.
            if (m_archiveOnlyMode)
                continue;
        }
        if (m_baseSystem)
            if (INonlinearStream* stream = m_baseSystem->open(candidate, mode, access, flags))
                return stream;
    }
    return nullptr;
}

bool FileManager::fileExists(const std::string& name)
{
    for (const std::string& candidate : candidates(name)) {
        if (candidate.empty())
            return false;
        kelv::sarn::loadStat.setCurrentFile(candidate);
        kelv::sarn::loadStat.addLookup();
        const std::string overlay = overlayOf(candidate);
        if (!overlay.empty() && m_baseSystem && m_baseSystem->fileExists(overlay))
            return true;
        bool found = false;
        if (const auto* archives = findMount(directoryOf(candidate))) {
            for (IArchive* archive : *archives)
                found = found || archive->fileExists(candidate);
        } else {
            found = m_baseSystem && m_baseSystem->fileExists(candidate);
        }
        if (found)
            return true;
    }
    return false;
}

bool FileManager::getFileInfo(const std::string& name, FileInfo& info)
{
    kelv::sarn::loadStat.setCurrentFile(name);
    if (const auto* archives = findMount(directoryOf(name))) {
        for (IArchive* archive : *archives) {
            if (archive->getFileInfo(name, info)) {
                info.name = name;
                return true;
            }
        }
    }
    return false;
}

int FileManager::findFiles(const std::string& directory, bool recursive, FileInfoList& out)
{
    if (directory.empty())
        return 0;
    out.clear();
    const std::string listed = folderOf(directory);
    kelv::sarn::loadStat.addLookup();

    std::vector<const std::vector<IArchive*>*> collected;
    // The first pass takes mounts that contain the folder, the second takes mounts below it. For
    // "data/" a mount "data" comes from the first and "data/ui" from the second.
    for (const auto& [mount, archives] : m_mounts)
        if (startsWithNoCase(directory, mount))
            collected.push_back(&archives);
    for (const auto& [mount, archives] : m_mounts)
        if (startsWithNoCase(mount, directory))
            collected.push_back(&archives);

    if (collected.empty()) {
        if (m_baseSystem)
            m_baseSystem->findFiles(listed, recursive, out);
        return static_cast<int>(out.size());
    }
    // A mount spelled exactly like the folder is collected by both passes, and archives of one
    // mount may repeat names. The first listing of a name wins.
    std::set<std::string> seen;
    for (const auto* archives : collected) {
        for (IArchive* archive : *archives) {
            // Each archive gets a list of its own, since FlatArchive::findFiles clears the list it
            // is given.
            FileInfoList scratch;
            archive->findFiles(listed, recursive, scratch);
            for (FileInfo& info : scratch)
                if (seen.insert(info.name).second)
                    out.push_back(std::move(info));
        }
    }
    return static_cast<int>(out.size());
}

bool FileManager::deleteFile(const std::string& name) { return m_baseSystem && m_baseSystem->deleteFile(name); }

bool FileManager::moveFile(const std::string& from, const std::string& to)
{
    return m_baseSystem && m_baseSystem->moveFile(from, to);
}

bool FileManager::copyFile(const std::string& from, const std::string& to, bool failIfExists)
{
    return m_baseSystem && m_baseSystem->copyFile(from, to, failIfExists);
}

bool FileManager::readFile(const std::string& name, void* buffer, u32 size, u32& bytesRead)
{
    if (!m_baseSystem) {
        bytesRead = 0;
        return false;
    }
    return m_baseSystem->readFile(name, buffer, size, bytesRead);
}

bool FileManager::writeFile(const std::string& name, const void* data, u32 size, bool truncate)
{
    return m_baseSystem && m_baseSystem->writeFile(name, data, size, truncate);
}

bool FileManager::getFullFileName(std::string& name) { return m_baseSystem && m_baseSystem->getFullFileName(name); }

void FileManager::update()
{
    if (m_baseSystem)
        m_baseSystem->update();
}

void FileManager::rebuildExtensions()
{
    std::string extensions;
    for (const auto& handler : m_archiveHandlers)
        extensions += handler->getExtensions() + " ";
    // Kept in upper case because addArchive searches it for an upper-cased extension.
    m_archiveExtensions = getUpperCase(extensions);
}

void FileManager::addArchiveHandler(IArchiveHandler* handler)
{
    if (!handler)
        return;
    m_archiveHandlers.emplace_back(handler);
    rebuildExtensions();
}

void FileManager::removeArchiveHandler(IArchiveHandler* handler)
{
    for (auto it = m_archiveHandlers.begin(); it != m_archiveHandlers.end(); ++it) {
        if (it->get() == handler) {
            m_archiveHandlers.erase(it);
            break;
        }
    }
    rebuildExtensions();
}

IArchive* FileManager::openArchive(const std::string& path, bool create)
{
    const std::string extension = getUpperCase(extractFileExt(path));
    // An empty extension would be found in any text and so match the first handler.
    if (extension.empty())
        return nullptr;
    for (const auto& handler : m_archiveHandlers) {
        if (getUpperCase(handler->getExtensions()).find(extension) == std::string::npos)
            continue;
        if (IArchive* archive = handler->open(path, m_baseSystem.get(), create))
            return archive;
    }
    return nullptr;
}

bool FileManager::addArchive(const std::string& base, const std::string& file)
{
    const std::string folder = folderOf(base);
    const std::string extension = getUpperCase(extractFileExt(file));
    // The search is for a plain substring, so the length check keeps out short pieces such as
    // "AR", which "SAR" contains.
    if (extension.size() < 3 || m_archiveExtensions.find(extension) == std::string::npos)
        return false;
    IArchive* archive = openArchive(folder + file, false);
    if (!archive)
        return false;

    // "ui/texture_001.sar" gives "ui/texture_001" here and "ui/texture" after the cut below.
    // FlatArchive::open shortens its mount path by the same digit rule and requires its entries to
    // lie under that path, so the two have to change together.
    std::string mount = getFixPathDelimiters(extractFilePath(file, '/') + extractFileNameWithoutExt(file), '/');
    while (!mount.empty() && mount.back() == '/')
        mount.pop_back();
    // Patch archives ("name_001") join the mount of their base archive.
    const std::string::size_type underscore = mount.rfind('_');
    if (underscore != std::string::npos && underscore + 1 < mount.size() &&
        std::isdigit(static_cast<unsigned char>(mount[underscore + 1])))
        mount.erase(underscore);
    // The mount takes over the reference that openArchive returned, and clearArchives gives it up.
    m_mounts[mount].push_back(archive);
    return true;
}

bool FileManager::addMergeDirectory(const std::string& base, const std::string& directory, const std::string& filter)
{
    if (!m_baseSystem)
        return true;
    const std::string folder = folderOf(base);
    FileInfoList entries;
    m_baseSystem->findFiles(folder + directory, true, entries);
    const std::string lowered = getLowerCase(filter);
    for (const FileInfo& entry : entries) {
        if (!filter.empty()) {
            const std::string name = getLowerCase(entry.name);
            // With the filter "ui", the names "ui.sar" and "ui_001.sar" pass while "ui_010.sar"
            // does not, since two zeros must follow the underscore.
            if (name.rfind(lowered + ".sar", 0) != 0 && name.rfind(lowered + "_00", 0) != 0)
                continue;
        }
        // The name is joined straight to directory, which has to bring its own trailing slash
        // unless it is empty. The result is not looked at, so files that addArchive refuses are
        // simply passed over.
        addArchive(folder, directory + entry.name);
    }
    return true;
}

void FileManager::clearArchives()
{
    for (auto& [mount, archives] : m_mounts)
        for (IArchive* archive : archives)
            archive->release();
    m_mounts.clear();
    m_diskOverlays.clear();
}

namespace {

std::string overloadPath(const std::string& path)
{
    std::string fixed = getFixPath(path, '/');
    return fixed == "/" ? std::string() : fixed;
}

} // namespace

bool FileManager::addPathOverload(const std::string& from, const std::string& to)
{
    m_pathOverloads.emplace(overloadPath(from), getFixPath(to, '/'));
    return true;
}

bool FileManager::removePathOverload(const std::string& from, const std::string& to)
{
    // Normalised as in addPathOverload, so "data" and "data/" name the same source. Since one
    // source may have several targets, the target has to match as well.
    const std::string source = overloadPath(from);
    const std::string target = getFixPath(to, '/');
    for (auto it = m_pathOverloads.begin(); it != m_pathOverloads.end(); ++it) {
        if (equalsIgnoreCase(it->first, source) && equalsIgnoreCase(it->second, target)) {
            m_pathOverloads.erase(it);
            return true;
        }
    }
    return false;
}

bool FileManager::removeMergeDirectory(const std::string& directory)
{
    for (auto it = m_mergeDirectories.begin(); it != m_mergeDirectories.end(); ++it) {
        if (equalsIgnoreCase(it->name, directory)) {
            m_mergeDirectories.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace kelv::sarn::io
