/*
 * Implements a file stream whose position is the descriptor's own kernel offset, so no second copy
 * has to be kept in step. open turns mode and access into POSIX flags and lists the descriptor in
 * the shared set; close takes it out again. seek and skip check their target against the current
 * size before moveTo applies it. The asynchronous calls do their work at once through transferAt,
 * which uses the ordinary read and write. On a closed stream transfers, sizes and positions come
 * back as 0.
 */
#include "io/UnixFileStream.h"

#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "base/LoadStat.h"
#include "base/StringUtil.h"

namespace kelv::sarn::io {

namespace {

// Runs one transfer at an absolute offset and puts the position back.
template <class Transfer>
IAsyncResult* transferAt(int descriptor, u32 offset, Transfer transfer)
{
    if (descriptor < 0)
        return nullptr;
    // Transfers move the one kernel offset, so the caller's position is noted before it is
    // changed.
    const off_t back = lseek(descriptor, 0, SEEK_CUR);
    if (back < 0 || lseek(descriptor, static_cast<off_t>(offset), SEEK_SET) < 0)
        return nullptr;
    if (transfer() == 0)
        return nullptr;
    if (lseek(descriptor, back, SEEK_SET) < 0)
        return nullptr;
    return new UnixFileAsyncResult;
}

} // namespace

std::set<int> UnixFileStream::fileDescriptors;

UnixFileStream::UnixFileStream(UnixFileSystem* fileSystem) : m_fileSystem(fileSystem) {}

// Leaves m_descriptor at -1: two streams owning one descriptor would both close it. clone gives
// the copy a descriptor of its own.
UnixFileStream::UnixFileStream(const UnixFileStream& other)
    : Component(other), m_fileSystem(other.m_fileSystem), m_fileName(other.m_fileName), m_flags(other.m_flags),
      m_access(other.m_access)
{
}

UnixFileStream::~UnixFileStream() { close(); }

bool UnixFileStream::open(const std::string& name, FileMode mode, FileAccess access, u32 flags)
{
    const std::string fixed = UnixFileSystem::fixFileName(name);
    // A reused stream gives up its old descriptor first; overwriting m_descriptor would lose it.
    close();
    kelv::sarn::loadStat.addOpenedFile();
    kelv::sarn::loadStat.setCurrentFile(fixed);
    m_fileName = fixed;
    m_access = access;
    m_flags = flags;

    // The descriptor does not survive an exec.
    int posixFlags = O_CLOEXEC;
    switch (mode) {
    case FMCreate:
        posixFlags |= O_CREAT | O_TRUNC;
        break;
    case FMCreateNew:
        // O_EXCL makes the open fail when the name already exists.
        posixFlags |= O_CREAT | O_EXCL;
        break;
    case FMOpen:
        break;
    case FMOpenOrCreate:
        // Existing contents are kept, since nothing truncates them.
        posixFlags |= O_CREAT;
        break;
    default:
        return false;
    }
    switch (access) {
    case FARead:
        posixFlags |= O_RDONLY;
        break;
    case FAReadWrite:
        posixFlags |= O_RDWR;
        break;
    case FAWrite:
        posixFlags |= O_WRONLY;
        break;
    default:
        return false;
    }
    // Only these two modes create the directory; FMOpenOrCreate needs it to exist. A failure here
    // is not checked, because the open below then fails.
    if (mode == FMCreate || mode == FMCreateNew)
        UnixFileSystem::createDirectory(extractFilePath(fixed, '/'));

    const int descriptor = UnixFileSystem::openRegularFile(fixed, posixFlags);
    if (descriptor < 0)
        return false;
    m_descriptor = descriptor;
    fileDescriptors.insert(descriptor);
    return true;
}

void UnixFileStream::close()
{
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor);
    fileDescriptors.erase(m_descriptor);
    // Makes a second close do nothing. The system may already have given the same number to
    // another file.
    m_descriptor = -1;
}

u32 UnixFileStream::read(void* buffer, u32 size)
{
    if (size == 0 || m_access == FAWrite || m_descriptor < 0)
        return 0;
    const ssize_t n = ::read(m_descriptor, buffer, size);
    // End of file and an error both come back as 0, and a count below size is passed on without a
    // retry.
    if (n < 1)
        return 0;
    kelv::sarn::loadStat.addBytesRead(static_cast<std::uint64_t>(n));
    return static_cast<u32>(n);
}

u32 UnixFileStream::write(const void* data, u32 size)
{
    if (size == 0 || m_access == FARead || m_descriptor < 0)
        return 0;
    // A partial write is returned as it is, so callers compare the result with size.
    const ssize_t n = ::write(m_descriptor, data, size);
    return n < 1 ? 0 : static_cast<u32>(n);
}

bool UnixFileStream::moveTo(u32 position)
{
    return m_descriptor >= 0 && lseek(m_descriptor, static_cast<off_t>(position), SEEK_SET) != static_cast<off_t>(-1);
}

bool UnixFileStream::seek(SeekOrigin origin, i32 offset)
{
    // Checked like every stream's seek, so the position never passes the
    // end and getAvailableBytes stays meaningful.
    u32 target = getPosition();
    // target enters as the current position, which SOCurrent needs, and leaves as the new one. At
    // 10 of 50, an offset of 45 gives 55 and is refused before the descriptor moves.
    return calcSeek(origin, offset, getSize(), target) && moveTo(target);
}

bool UnixFileStream::skip(u32 count)
{
    // Any count the 32-bit positions hold, which a signed offset cannot reach.
    const std::uint64_t target = static_cast<std::uint64_t>(getPosition()) + count;
    return target <= getSize() && moveTo(static_cast<u32>(target));
}

u32 UnixFileStream::getPosition()
{
    if (m_descriptor < 0)
        return 0;
    // Seeking by 0 from the current place reports the offset without moving it.
    const off_t position = lseek(m_descriptor, 0, SEEK_CUR);
    if (position < 0)
        return 0;
    return position > static_cast<off_t>(std::numeric_limits<u32>::max()) ? std::numeric_limits<u32>::max()
                                                                          : static_cast<u32>(position);
}

u32 UnixFileStream::getSize()
{
    struct stat status;
    // Asked of the system at each call, so growth through writes shows at once.
    if (m_descriptor < 0 || fstat(m_descriptor, &status) != 0)
        return 0;
    return status.st_size > static_cast<off_t>(std::numeric_limits<u32>::max()) ? std::numeric_limits<u32>::max()
                                                                               : static_cast<u32>(status.st_size);
}

u32 UnixFileStream::getAvailableBytes()
{
    const u32 size = getSize();
    const u32 position = getPosition();
    // The file may have shrunk below the position; a plain subtraction would then wrap to a huge
    // count.
    return position < size ? size - position : 0;
}

IStream* UnixFileStream::clone()
{
    UnixFileStream* copy = new UnixFileStream(*this);
    // FMOpen whatever mode made the original, so cloning a freshly created file does not empty it.
    // The access stays the same, and the separate open gives the copy its own position.
    copy->open(m_fileName, FMOpen, m_access, m_flags);
    return static_cast<INonlinearStream*>(copy);
}

IAsyncResult* UnixFileStream::beginRead(void* buffer, u32 offset, u32 size)
{
    if (size == 0 || m_access == FAWrite)
        return nullptr;
    // Capturing by reference is sound because transferAt runs the transfer before it returns.
    return transferAt(m_descriptor, offset, [&] { return read(buffer, size); });
}

IAsyncResult* UnixFileStream::beginWrite(const void* data, u32 offset, u32 size)
{
    // Refused before transferAt, so a call that cannot write does not touch the position.
    if (size == 0 || m_access == FARead)
        return nullptr;
    return transferAt(m_descriptor, offset, [&] { return write(data, size); });
}

u32 UnixFileStream::endRead(IAsyncResult* result)
{
    (void)result;
    return 0;
}

u32 UnixFileStream::endWrite(IAsyncResult* result)
{
    (void)result;
    return 0;
}

} // namespace kelv::sarn::io
