/*
 * Backs the file-system interface with POSIX calls: crash-tolerant rewrites, cleanup after
 * interrupted ones, guarded opens, copies and folder listings. Most names are folded by
 * fixFileName or fixPath before a system call sees them, while copyFile, openRegularFile and
 * readWholeFile use theirs as given. openRegularFile is the shared gate under readWholeFile,
 * copyFile and writeFile, whereas open and readFile go through a UnixFileStream. replaceFile and
 * removeStaleTemporaries depend on one naming scheme, so the mark, the six-character suffix and
 * the lower-case rule must change together.
 */
#include "io/UnixFileSystem.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <map>
#include <string_view>
#include <unistd.h>

#include "base/Debug.h"
#include "base/LoadStat.h"
#include "base/NoCaseStringCompare.h"
#include "base/SmartPtr.h"
#include "base/StringUtil.h"
#include "io/BufferedStream.h"
#include "io/UnixFileStream.h"

namespace kelv::sarn::io {

namespace {

// Between a rewritten file's name and the six characters mkostemp picks: what
// tells the program's temporaries from any file an operator keeps beside it.
constexpr const char* c_rewriteMark = ".rewrite-";

// Writes all of size bytes, going on after short writes; false when a write fails.
bool writeAll(int descriptor, const unsigned char* data, std::size_t size)
{
    // A size of 0 gives true without a system call, which is how replaceFile can write an empty
    // text.
    while (size > 0) {
        // The system may take fewer bytes than offered: if 4,096 of 10,000 go out, data moves on
        // by 4,096 and the next pass offers the remaining 5,904.
        const ssize_t n = ::write(descriptor, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as failure too, since retrying without progress could loop for
        // good.
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes the folder entry of a rename to disk.
bool syncFolder(const std::string& folder)
{
    // An empty path would make open fail, so a name without a folder part is mapped to the working
    // folder.
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    // close comes first in the expression so that the descriptor is released even when the flush
    // failed.
    return ::close(descriptor) == 0 && synced;
}

// The program's rewrite temporaries: what replaceFile names them, the
// rewritten file's name (lower case, as every path the program writes), the
// mark and six letters or digits as mkostemp makes them.
bool isRewriteTemporary(std::string_view name)
{
    const std::string_view mark = c_rewriteMark;
    constexpr std::size_t suffix = 6;
    // At least one character must stand before the mark. The mark has 9 characters and the suffix
    // 6, so 15 is refused and "a.rewrite-Ab12Cd" with 16 is the shortest match. The test also
    // keeps the subtraction below from wrapping.
    if (name.size() <= mark.size() + suffix)
        return false;
    // Counted from the end: for "a.rewrite-Ab12Cd" this is 16 - 6 - 9 = 1. Upper case is ruled out
    // only before this point, because mkostemp may pick capitals for the suffix.
    const std::size_t at = name.size() - suffix - mark.size();
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto isLetterOrDigit = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    return name.substr(at, mark.size()) == mark && std::none_of(name.begin(), name.begin() + at, isUpper) &&
           std::all_of(name.end() - suffix, name.end(), isLetterOrDigit);
}

// Supplies the wording for the Warning. Regular files have been ruled out by the time this is
// called, so the last answer covers the types not tested here.
const char* kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "of another kind";
}

// Returns -1 so that openRegularFile can hand the refusal on as its own failed result.
int refuseNonRegular(const std::string& path, mode_t mode)
{
    // Reading a FIFO would wait for a writer for good.
    Debug(c_DTWarning) << "\"" << path << "\" is " << kindOf(mode) << ", not a regular file; it is not opened";
    return -1;
}

// The error comes in as a value because cleanup between the failure and this message may change
// errno. The message holds only up to the rename, so a failed folder flush afterwards has a
// Warning of its own.
bool replaceFailed(const std::string& name, const char* step, int error)
{
    Debug(c_DTWarning) << "couldn't write \"" << name << "\" (" << step << ": " << std::strerror(error)
                       << "); the old file stays";
    return false;
}

} // namespace

// The order carries the guarantee: write, set the mode, flush, close, rename, flush the folder.
// The first failure is recorded in step and blocks the rename, so the final name only ever
// receives a complete, flushed file.
bool UnixFileSystem::replaceFile(const std::string& name, const std::string& text, ReplaceMode mode)
{
    const std::string path = fixFileName(name);
    const std::string folder = extractFilePath(path, '/');
    createDirectory(folder);
    mode_t fileMode = 0600;
    struct stat old;
    if (::stat(path.c_str(), &old) == 0) {
        // A rename would put the file in place of a folder or a device.
        if (!S_ISREG(old.st_mode))
            return replaceFailed(name, "not a file", EINVAL);
        // Masking drops the file type and keeps the permission, setuid, setgid and sticky bits:
        // 0100644 becomes 0644.
        if (mode == KeepMode)
            fileMode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        // ENOENT simply means a new file, which keeps 0600. After another error it is unknown what
        // the rename would replace, so nothing is written.
        return replaceFailed(name, "stat", errno);
    }

    // The temporary lies beside the target because rename works only within one file system.
    // mkostemp overwrites the six X in place, so the string must stay modifiable.
    std::string temporary = path + c_rewriteMark + "XXXXXX";
    // mkostemp creates the file with mode 0600, so the text is not readable by other users before
    // fchmod sets the final mode.
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return replaceFailed(name, "temporary file", errno);
    const char* step = nullptr;
    if (!writeAll(descriptor, reinterpret_cast<const unsigned char*>(text.data()), text.size()))
        step = "write";
    else if (::fchmod(descriptor, fileMode) != 0)
        step = "mode";
    else if (::fsync(descriptor) != 0)
        step = "flush";
    // Saved before close can overwrite errno; the value matters only if step is set.
    int error = errno;
    // The descriptor is closed in either case, but a close error is kept only if nothing failed
    // earlier, so the Warning names the first cause.
    if (::close(descriptor) != 0 && !step) {
        step = "close";
        error = errno;
    }
    // rename swaps the name in one step: whoever opens the path gets either the old file or the
    // complete new one.
    if (!step && ::rename(temporary.c_str(), path.c_str()) != 0) {
        step = "rename";
        error = errno;
    }
    if (step) {
        ::unlink(temporary.c_str());
        return replaceFailed(name, step, error);
    }
    // The new text is already in place here, so false means only that the rename might not survive
    // a crash.
    if (!syncFolder(folder)) {
        Debug(c_DTWarning) << "\"" << name << "\" was rewritten, but its folder could not be flushed ("
                           << std::strerror(errno) << ")";
        return false;
    }
    return true;
}

int UnixFileSystem::removeStaleTemporaries(const std::vector<std::string>& folders)
{
    // Depth first without recursion; a folder met twice (the folders given
    // may lie inside one another) is looked at once.
    std::vector<std::pair<std::string, bool>> pending; // a folder, and whether it was given
    // Folders are taken from the back of the vector, so pushing them in reverse handles them in
    // the order given.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        std::string folder = fixFileName(*it);
        // "logs//" becomes "logs", which gives children plain paths such as "logs/old"; the size
        // test keeps "/" itself intact.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        pending.emplace_back(folder.empty() ? std::string(".") : folder, true);
    }
    std::vector<FolderId> seen;
    int removed = 0;
    while (!pending.empty()) {
        // This must be a copy, since pop_back destroys the element on the next line.
        const auto [folder, given] = pending.back();
        pending.pop_back();
        // A subfolder was listed as a real folder, but its name may have become a link since;
        // O_NOFOLLOW then makes the open fail and the folder is skipped.
        const int descriptor =
            ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (given ? 0 : O_NOFOLLOW));
        if (descriptor < 0)
            continue;
        struct stat self;
        DIR* dir = nullptr;
        // Device and inode identify a folder whatever path led to it. fdopendir has to come last:
        // once it succeeds, the descriptor belongs to dir and closedir closes it, while the close
        // in this branch covers the cases where it was not taken over.
        if (::fstat(descriptor, &self) != 0 ||
            std::any_of(seen.begin(), seen.end(),
                        [&](const FolderId& id) { return id.device == self.st_dev && id.inode == self.st_ino; }) ||
            (dir = ::fdopendir(descriptor)) == nullptr) {
            ::close(descriptor);
            continue;
        }
        seen.push_back({self.st_dev, self.st_ino});
        // Names are collected first and removed after the listing, so the folder does not change
        // under readdir.
        std::vector<std::string> stale;
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            unsigned char type = entry->d_type;
            struct stat info;
            // Some file systems do not report a type. Links are not followed here, so a link stays
            // DT_UNKNOWN and is neither entered nor removed.
            if (type == DT_UNKNOWN && ::fstatat(descriptor, name, &info, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
            if (type == DT_DIR)
                pending.emplace_back(folder + "/" + name, false);
            else if (type == DT_REG && isRewriteTemporary(name))
                stale.emplace_back(name);
        }
        // Both calls work relative to the open descriptor, so they act on the folder that was
        // listed even if its path has been renamed meanwhile.
        for (const std::string& name : stale) {
            struct stat info;
            // Looked at again just before: only a file, never a link or a folder.
            if (::fstatat(descriptor, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
                ::unlinkat(descriptor, name.c_str(), 0) == 0)
                ++removed;
        }
        ::closedir(dir);
    }
    return removed;
}

int UnixFileSystem::openRegularFile(const std::string& path, int flags, mode_t mode)
{
    // Looked at before the open, so that no FIFO or device is opened at all,
    // and once open, in case the name was changed in between.
    struct stat status;
    // A failing stat is no refusal, because the file may not exist yet and O_CREAT may be about to
    // make it; open reports other errors.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return refuseNonRegular(path, status.st_mode);
    // O_NONBLOCK keeps this from waiting if a FIFO took the name after the check above. The fstat
    // below then judges the object actually opened.
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (descriptor < 0) {
        // A FIFO without a reader, opened for writing.
        if (errno == ENXIO)
            return refuseNonRegular(path, S_IFIFO);
        return -1;
    }
    const bool known = ::fstat(descriptor, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return known ? refuseNonRegular(path, status.st_mode) : -1;
    }
    // The flag was needed only for the open, so it is taken off unless the caller asked for it.
    // The current flags are read first so that others, such as the O_APPEND from writeFile,
    // survive.
    if ((flags & O_NONBLOCK) == 0) {
        const int fileFlags = ::fcntl(descriptor, F_GETFL);
        if (fileFlags < 0 || ::fcntl(descriptor, F_SETFL, fileFlags & ~O_NONBLOCK) != 0) {
            ::close(descriptor);
            return -1;
        }
    }
    return descriptor;
}

// If the open fails, text keeps its old content; if a read fails, it holds what arrived before the
// failure.
bool UnixFileSystem::readWholeFile(const std::string& path, std::string& text)
{
    const int descriptor = openRegularFile(path, O_RDONLY);
    if (descriptor < 0)
        return false;
    text.clear();
    char chunk[4096];
    bool complete = true;
    for (;;) {
        const ssize_t n = ::read(descriptor, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // 0 is the end of the file and a complete read; a negative count is an error.
            complete = n == 0;
            break;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(descriptor);
    return complete;
}

std::string UnixFileSystem::fixFileName(const std::string& path)
{
    std::string fixed = path;
    for (char& c : fixed) {
        // Works byte by byte, so the length stays the same. The cast matters because tolower is
        // undefined for negative char values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '\\')
            c = '/';
    }
    return fixed;
}

std::string UnixFileSystem::fixPath(const std::string& path)
{
    std::string fixed = fixFileName(path);
    if (fixed.empty() || fixed.back() != '/')
        fixed += '/';
    return fixed;
}

FileInfo UnixFileSystem::convertInfo(const char* name, const struct stat* status)
{
    FileInfo info;
    // The letter case is kept, unlike in fixFileName, so listings show names as they are on disk.
    info.name = name;
    for (char& c : info.name)
        if (c == '\\')
            c = '/';
    info.isDirectory = S_ISDIR(status->st_mode);
    // Like a stream's size, a file of 4 GiB or more reads as the largest
    // 32-bit size rather than as what is left after 4 GiB.
    constexpr off_t largest = std::numeric_limits<u32>::max();
    // A 5 GiB file reports 4,294,967,295, where a bare cast would give 1,073,741,824.
    info.size = static_cast<u32>(status->st_size > largest ? largest : status->st_size);
    // On Unix st_ctime is the last change of the inode, such as a chmod or rename, not the moment
    // of creation.
    info.createTime = static_cast<std::int64_t>(status->st_ctime);
    info.accessTime = static_cast<std::int64_t>(status->st_atime);
    info.writeTime = static_cast<std::int64_t>(status->st_mtime);
    return info;
}

void UnixFileSystem::createDirectory(const std::string& path)
{
    const std::string fixed = fixPath(path);
    // Each slash ends one prefix to create: "a/b/c" is fixed to "a/b/c/" and yields "a", "a/b" and
    // "a/b/c". The slash fixPath adds is what includes the last folder.
    for (std::string::size_type slash = fixed.find('/'); slash != std::string::npos;
         slash = fixed.find('/', slash + 1)) {
        // A leading slash has an empty prefix and is passed over. Results of mkdir are ignored, so
        // a real failure shows when the caller opens a file there.
        if (slash > 0)
            mkdir(fixed.substr(0, slash).c_str(), 0700);
    }
}

INonlinearStream* UnixFileSystem::open(const std::string& name, FileMode mode, FileAccess access, u32 flags)
{
    // The smart pointer owns the new stream, so a failed open releases it on return.
    auto stream = kelv::sarn::SmartPtr<UnixFileStream>::adopt(new UnixFileStream(this));
    if (!stream->open(fixFileName(name), mode, access, flags))
        return nullptr;
    // Only bits 0 and 1 turn the buffer off: flags of 4 still gives a buffered stream, flags of 1
    // does not.
    if (mode == FMOpen && access == FARead && (flags & 3u) == 0) {
        BufferedStream* buffered = new BufferedStream;
        buffered->setStream(static_cast<INonlinearStream*>(stream.get()));
        return buffered; // the buffered stream now holds the only file-stream reference
    }
    return stream.detach();
}

bool UnixFileSystem::fileExists(const std::string& name)
{
    kelv::sarn::loadStat.setCurrentFile(name);
    // F_OK tests for existence alone, so a folder also gives true.
    return access(fixFileName(name).c_str(), F_OK) == 0;
}

bool UnixFileSystem::deleteFile(const std::string& name) { return unlink(fixFileName(name).c_str()) == 0; }

bool UnixFileSystem::moveFile(const std::string& from, const std::string& to)
{
    // An existing destination file is replaced. Between two file systems rename fails, and there
    // is no fallback to copying.
    return rename(fixFileName(from).c_str(), fixFileName(to).c_str()) == 0;
}

bool UnixFileSystem::copyFile(const std::string& from, const std::string& to, bool failIfExists)
{
    const int source = openRegularFile(from, O_RDONLY);
    if (source < 0)
        return false;
    struct stat status;
    if (fstat(source, &status) != 0) {
        ::close(source);
        return false;
    }
    // With O_EXCL the system itself refuses an existing name, so there is no gap between check and
    // creation. That failure returns before the unlink at the end, which leaves the existing file
    // alone.
    const int destination = openRegularFile(to, O_WRONLY | O_CREAT | (failIfExists ? O_EXCL : O_TRUNC));
    if (destination < 0) {
        ::close(source);
        return false;
    }
    // The size is fixed before copying. If a 5,000-byte source grows to 9,000 meanwhile, two
    // chunks of 4,096 bring written to 8,192, which differs from 5,000, and the copy fails.
    const off_t size = status.st_size;
    off_t written = 0;
    int idleReads = 0;
    unsigned char chunk[4096];
    // Five empty reads in a row end the loop, so a source that shrank cannot hold it for good.
    while (size != 0 && written < size && idleReads < 5) {
        const ssize_t n = ::read(source, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        if (n == 0) {
            ++idleReads;
            continue;
        }
        idleReads = 0;
        if (writeAll(destination, chunk, static_cast<std::size_t>(n)))
            written += n;
    }
    ::close(source);
    // Delayed write errors can surface at close, so its result counts towards success.
    const bool closed = ::close(destination) == 0;
    if (closed && written == size)
        return true;
    unlink(to.c_str());
    return false;
}

bool UnixFileSystem::readFile(const std::string& name, void* buffer, u32 size, u32& bytesRead)
{
    auto stream = kelv::sarn::SmartPtr<UnixFileStream>::adopt(new UnixFileStream(this));
    bytesRead = 0;
    if (!stream->open(name, FMOpen, FARead, 0))
        return false;
    const u32 fileSize = stream->getSize();
    // Takes the smaller size: a 100-byte buffer and a 250-byte file give the first 100 bytes and
    // true. A short read is true as well, so callers must look at bytesRead.
    bytesRead = stream->read(buffer, size < fileSize ? size : fileSize);
    return true;
}

bool UnixFileSystem::writeFile(const std::string& name, const void* data, u32 size, bool truncate)
{
    const std::string lowered = getLowerCase(name);
    createDirectory(extractFilePath(lowered, '/'));
    // Without truncate, O_APPEND puts the data at the file's current end.
    const int descriptor = openRegularFile(lowered, O_WRONLY | O_CREAT | (truncate ? O_TRUNC : O_APPEND));
    if (descriptor < 0)
        return false;
    // With a size of 0 the result is false, yet the open above has already created or emptied the
    // file.
    const bool complete = size > 0 && writeAll(descriptor, static_cast<const unsigned char*>(data), size);
    const bool closed = ::close(descriptor) == 0;
    return complete && closed;
}

int UnixFileSystem::findFiles(const std::string& directory, bool recursive, FileInfoList& out)
{
    // Holds the folders on the way down to the current one; each search starts with none.
    std::vector<FolderId> open;
    return listFolder(directory, recursive, out, open);
}

// Appends to out and returns its total size, entries already there included; a folder that cannot
// be opened gives 0.
int UnixFileSystem::listFolder(const std::string& directory, bool recursive, FileInfoList& out,
                               std::vector<FolderId>& open)
{
    // asked stays as the caller's path for building subfolder paths, while folder becomes absolute
    // for the system calls. The inner call folds its path again, so subfolders need lower-case
    // names on disk to be entered.
    const std::string asked = fixPath(directory);
    std::string folder = asked;
    if (folder.empty() || folder[0] != '/') {
        char cwd[4096];
        if (!getcwd(cwd, sizeof(cwd)))
            return 0;
        folder = std::string(cwd) + "/" + folder;
    }
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 0;

    struct stat self;
    // If fstat fails, nothing is pushed, and the pop at the end must be skipped too or it would
    // remove the parent's entry.
    const bool tracked = fstat(dirfd(dir), &self) == 0;
    if (tracked)
        open.push_back({self.st_dev, self.st_ino});

    // The map sorts and also merges: of two names differing only in case, the first one met stays.
    std::map<std::string, FileInfo, kelv::sarn::NoCaseStringCompare> table;
    while (struct dirent* entry = readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName == "." || entryName == "..")
            continue;
        struct stat status;
        // stat follows links, so a link is listed with its target's data and a dangling one is
        // left out.
        if (stat((folder + "/" + entryName).c_str(), &status) != 0)
            continue;
        table.emplace(entryName, convertInfo(entryName.c_str(), &status));
        if (!recursive || !S_ISDIR(status.st_mode))
            continue;
        // Compares with the folders currently open above this entry. A link "a/loop" to "a" still
        // gets its own entry, added above, but is not entered.
        bool onPath = false;
        for (const FolderId& id : open)
            onPath = onPath || (id.device == status.st_dev && id.inode == status.st_ino);
        if (onPath)
            continue; // a link back up the tree would never end
        FileInfoList inner;
        listFolder(asked + entryName + "/", true, inner, open);
        for (FileInfo& info : inner) {
            // Inner names are relative to the subfolder, so "x.txt" found in "b" becomes
            // "b/x.txt"; each level adds its own part.
            info.name = entryName + "/" + info.name;
            table.emplace(info.name, info);
        }
    }
    // The folder stays open while its subfolders are listed, so every level of depth holds one
    // more descriptor.
    closedir(dir);
    if (tracked)
        open.pop_back();

    for (auto& [key, info] : table)
        out.push_back(std::move(info));
    return static_cast<int>(out.size());
}

bool UnixFileSystem::getFileInfo(const std::string& name, FileInfo& info)
{
    const std::string fixed = fixFileName(name);
    struct stat status;
    if (stat(fixed.c_str(), &status) != 0) {
        info.name.clear();
        info.isDirectory = false;
        info.createTime = info.accessTime = info.writeTime = 0;
        return false;
    }
    // The name returned is the whole folded path, not just its last part.
    info = convertInfo(fixed.c_str(), &status);
    return true;
}

bool UnixFileSystem::addListener(IDirectoryChangeListener* listener, const std::string& directory, bool recursive,
                                 u32 value)
{
    (void)listener;
    (void)directory;
    (void)recursive;
    (void)value;
    // True although nothing is stored, so callers must not take it as a promise of notifications.
    return true;
}

} // namespace kelv::sarn::io
