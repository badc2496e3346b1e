/*
 * Reads and writes archives whose entries are stored raw or LZO-compressed, with a header at the
 * front that leads to a directory of entries. FlatArchiveHandler::open hands out an archive only
 * after loadFileList has checked that directory. Later look-ups work on m_files in memory and go
 * back to the file just for data. Reads and writes here share the one m_stream, so each seeks
 * first, and the stream count puts off its closing while entry streams are in use. writeFile and
 * deleteFile end by saving the changed list.
 */
#include "io/FlatArchive.h"

#include <cctype>
#include <cstring>
#include <set>
#include <strings.h>

#include <lzo/lzo1x.h>

#include "base/Debug.h"
#include "base/StringUtil.h"
#include "io/BufferedStream.h"
#include "io/FileManager.h"
#include "io/FlatArchiveWriter.h"
#include "io/FlatLZOReadStream.h"
#include "io/FlatReadStream.h"
#include "io/SafeStreamUtil.h"

namespace kelv::sarn::io {

FlatArchive::KindCheck FlatArchive::s_expansionCheck = nullptr;
std::vector<unsigned char> FlatArchive::m_workMemory;

namespace {

FlatArchive::File decodeRecord(const unsigned char* p)
{
    FlatArchive::File f;
    f.storedSize = FlatArchive::getLe32(p);
    f.uncompressedSize = FlatArchive::getLe32(p + 4);
    f.offset = FlatArchive::getLe32(p + 8);
    // Stored as two 32-bit halves, the low one first. The cast has to come before the shift, as a
    // 32-bit value cannot be shifted by 32.
    f.time = static_cast<u64>(FlatArchive::getLe32(p + 12)) | static_cast<u64>(FlatArchive::getLe32(p + 16)) << 32;
    f.reserved = FlatArchive::getLe32(p + 20);
    return f;
}

bool readRecord(IStream* stream, FlatArchive::File& file)
{
    unsigned char raw[FlatArchive::c_recordSize];
    // The raw bytes are read whole first, so file is untouched when the read falls short.
    if (!safeRead(stream, raw, sizeof(raw)))
        return false;
    file = decodeRecord(raw);
    return true;
}

// Everything up to and including the last slash or backslash.
std::string folderPart(const std::string& name)
{
    const std::string::size_type slash = name.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// Written with a subtraction so that a large offset and size cannot wrap: offset 90 and size 20 in
// 100 bytes fail because only 10 are left. The first test keeps the subtraction from going below
// zero.
bool fitsIn(u64 offset, u64 size, u64 total) { return offset <= total && size <= total - offset; }

} // namespace

bool FlatArchive::isAcceptedKind(u32 identifier)
{
    if (identifier == c_baseArchiveId1 || identifier == c_baseArchiveId2)
        return true;
    // While no expansion check is installed, only the two base kinds are accepted.
    return s_expansionCheck != nullptr && s_expansionCheck(identifier);
}

u32 FlatArchive::calcIdentifier(const unsigned char* header)
{
    u32 sum = 0;
    for (u32 i = 0; i < c_identBytesCount; ++i)
        sum += header[c_identBytesOffset + i];
    // The stored word is the identifier plus the sum of a run of header bytes, so taking the sum
    // off gives it back: a word of 1000 and a sum of 300 mean 700. Unsigned arithmetic wraps,
    // which keeps the result right when the addition overflowed.
    return getLe32(header + c_identWordOffset) - sum;
}

void FlatArchive::growWorkMemory(u32 size)
{
    // The buffer is static and so shared by all archives. Growing may move it, so no pointer into
    // it may be kept across this call.
    if (m_workMemory.size() < size)
        m_workMemory.resize(size);
}

FlatArchive::FlatArchive(FlatArchiveHandler* handler) : m_handler(handler) {}

FlatArchive::~FlatArchive() = default;

IArchiveHandler* FlatArchive::getHandler() { return m_handler.get(); }

void FlatArchive::report(const std::string& text) const
{
    // With a handler, its firstReport decides whether the text is logged; without one each report
    // is logged.
    if (!m_handler || m_handler->firstReport(text))
        Debug(c_DTWarning) << text;
}

// The result is false in every case, so callers can log and fail in one statement.
bool FlatArchive::refuse(const std::string& why) const
{
    report("Archive \"" + m_fileName + "\" refused: " + why);
    return false;
}

void FlatArchive::refuseEntry(const std::string& name, const std::string& why) const
{
    report("Archive \"" + m_fileName + "\" entry \"" + name + "\" refused: " + why);
}

bool FlatArchive::isSound(const std::string& name, const File& file) const
{
    // Raw entries are read byte for byte, so both sizes must agree: 80 bytes stored and 100 listed
    // is refused. Compressed entries may differ and pass.
    if (m_compression != FACNone || file.storedSize == file.uncompressedSize)
        return true;
    refuseEntry(name, formatString("it is stored in %u bytes but lists %u", file.storedSize, file.uncompressedSize));
    return false;
}

bool FlatArchive::open(const std::string& path, IFileSystem* fileSystem, bool create)
{
    m_fileName = getFixPathDelimiters(path, '/');

    // "/game/Archives/ui/texture_001.sar" becomes "/game/Archives/ui/texture_001", then
    // "ui/texture_001" once all up to "Archives/" is cut, then "ui/texture" and at last
    // "ui/texture/". Without an "Archives/" part the whole folder path stays in front.
    m_mountPath = extractFilePath(m_fileName, '/') + extractFileNameWithoutExt(extractFileName(m_fileName));
    const std::string::size_type archives = m_mountPath.find("Archives/");
    if (archives != std::string::npos)
        m_mountPath.erase(0, archives + 9);
    const std::string::size_type underscore = m_mountPath.rfind('_');
    if (underscore != std::string::npos && underscore + 1 < m_mountPath.size() &&
        std::isdigit(static_cast<unsigned char>(m_mountPath[underscore + 1])))
        m_mountPath.erase(underscore);
    m_mountPath += "/";

    m_fileSystem = fileSystem;
    m_compression = FACNone;
    m_createMode = create;
    if (create)
        return false;
    if (!openStream())
        return refuse("it cannot be opened");
    // loadFileList has logged its own reason by now, so no second refusal is reported.
    if (!loadFileList())
        return false;

    unsigned char header[c_headerSize];
    if (!readAt(0, header, sizeof(header)))
        return false;
    // The cast relies on loadFileList, which lets only FACNone and FACLZO through.
    m_compression = static_cast<FACompression>(getLe32(header + 4));
    return true;
}

bool FlatArchive::openStream()
{
    if (m_createMode) {
        Debug(c_DTError) << "";
        return false;
    }
    m_stream.reset();
    if (!m_fileSystem)
        return false;
    // adopt takes over the reference that open returned without adding another.
    m_stream = SmartPtr<INonlinearStream>::adopt(m_fileSystem->open(m_fileName, FMOpen, FARead, 2));
    return m_stream.get() != nullptr;
}

bool FlatArchive::readAt(u32 offset, void* buffer, u32 size)
{
    if (!m_stream || !seekAbsolute(m_stream.get(), offset))
        return false;
    // A short read counts as a failure, so callers do not go on with a half-filled buffer. A size
    // of 0 succeeds after the seek alone.
    return size == 0 || m_stream->read(buffer, size) == size;
}

bool FlatArchive::loadFileList()
{
    m_files.clear();
    m_freedFiles.clear();
    if (!m_stream)
        return false;
    const u32 fileSize = m_stream->getSize();

    unsigned char header[c_headerSize];
    if (!readAt(0, header, sizeof(header)))
        return refuse("header cut short");
    const u32 identifier = calcIdentifier(header);
    if (!isAcceptedKind(identifier))
        return refuse(formatString("unknown archive kind 0x%08X", identifier));
    // The compression is the whole archive's: with another value no entry could be read.
    const u32 compression = getLe32(header + 4);
    if (compression != FACNone && compression != FACLZO)
        return refuse(formatString("unknown compression %u", compression));

    const u32 directoryOffset = getLe32(header);
    // There must be room for at least the 4-byte entry count, and the directory may not start
    // inside the header.
    if (!fitsIn(directoryOffset, 4, fileSize) || directoryOffset < c_headerSize)
        return refuse("directory offset lies outside the file");

    // The directory is parsed through a read-ahead buffer; every count is
    // checked against the bytes that are left before anything is sized by it.
    auto* buffered = new BufferedStream;
    SmartPtr<INonlinearStream> directory = SmartPtr<INonlinearStream>::adopt(buffered);
    buffered->setStream(m_stream.get());
    if (!seekAbsolute(directory.get(), directoryOffset))
        return refuse("directory offset lies outside the file");
    auto left = [&]() -> u64 { return fileSize - static_cast<u64>(directory->getPosition()); };

    u32 count = 0;
    if (!safeRead(directory.get(), count))
        return refuse("directory cut short");
    // The smallest entry, one with an empty name, takes 4 length bytes and a record. Dividing the
    // bytes left, rather than multiplying count, keeps the test free of overflow.
    if (count > left() / (4 + c_recordSize))
        return refuse(formatString("entry count %u exceeds the file", count));
    for (u32 i = 0; i < count; ++i) {
        i32 length = 0;
        if (!safeRead(directory.get(), length))
            return refuse("directory cut short");
        // The negative case is tested first, because the casts that follow would turn it into a
        // huge value. The last test also makes sure that the record behind the name fits.
        if (length < 0 || static_cast<u32>(length) > c_maxSafeStringLength ||
            static_cast<u64>(length) + c_recordSize > left())
            return refuse("entry name length out of range");
        std::string name(static_cast<u32>(length), '\0');
        File file;
        if (!safeRead(directory.get(), name.data(), static_cast<u32>(length)) || !readRecord(directory.get(), file))
            return refuse("directory cut short");
        if (const char* fault = entryNameFault(name))
            return refuse("entry \"" + name + "\" " + fault);
        // Checked here for each entry, so readFile can use offset and storedSize without comparing
        // them with the file again.
        if (!fitsIn(file.offset, file.storedSize, fileSize) || file.offset < c_headerSize)
            return refuse("entry \"" + name + "\" lies outside the file");
        // A name met twice keeps its first spelling and the later record.
        auto it = m_files.find(name);
        if (it != m_files.end())
            it->second = file;
        else
            m_files.emplace(std::move(name), file);
    }

    u32 freed = 0;
    if (!safeRead(directory.get(), freed))
        return refuse("directory cut short");
    if (freed > left() / c_recordSize)
        return refuse(formatString("freed record count %u exceeds the file", freed));
    for (u32 i = 0; i < freed; ++i) {
        File file;
        if (!readRecord(directory.get(), file))
            return refuse("directory cut short");
        m_freedFiles.push_back(file);
    }

    // FileManager reaches an archive only through the mount of an entry's folder, so an entry
    // outside the mount path could not be found there. With "ui/texture/" the entry
    // "ui/texture/wall/a.dds" passes, while "sound/a.wav" makes the whole archive refused. The
    // comparison ignores case.
    for (const auto& [name, file] : m_files) {
        const std::string folder = folderPart(name);
        if (folder.size() < m_mountPath.size() ||
            strncasecmp(folder.c_str(), m_mountPath.c_str(), m_mountPath.size()) != 0)
            return refuse("entry \"" + name + "\" lies outside the mount path \"" + m_mountPath + "\"");
    }
    return true;
}

// Inside the class this name hides the free getFixPath used elsewhere. This one folds "x/../" away
// and adds no trailing slash, so its result can serve as a file name.
std::string FlatArchive::getFixPath(const std::string& name)
{
    std::string fixed = getFixPathDelimiters(name, '/');
    goUpInPath(fixed);
    return fixed;
}

FlatArchive::File* FlatArchive::getFile(const std::string& name)
{
    auto it = m_files.find(getFixPath(name));
    // Points into m_files, so it must not be used after the entry is deleted or the list is loaded
    // again.
    return it == m_files.end() ? nullptr : &it->second;
}

INonlinearStream* FlatArchive::open(const std::string& name, FileMode mode, FileAccess access, u32)
{
    const std::string fixed = getFixPath(name);
    if (m_compression != FACNone && m_compression != FACLZO)
        return nullptr;
    if (mode == FMCreate) {
        Debug(c_DTError) << "";
        return nullptr;
    }
    if (mode != FMOpen)
        return nullptr;
    auto it = m_files.find(fixed);
    if (it == m_files.end())
        return nullptr;

    if (m_compression == FACLZO) {
        if (access == FAReadWrite) {
            Debug(c_DTError) << "Not supported";
            return nullptr;
        }
        return FlatLZOReadStream::create(*this, it->second, it->first);
    }
    if (!isSound(it->first, it->second))
        return nullptr;

    SmartPtr<IStream> entry = SmartPtr<IStream>::adopt(new FlatReadStream(*this, it->second, it->first));
    SmartItf<IBufferedStream, IID_IBufferedStream> buffered;
    if (!buffered.create(CID_BufferedStream))
        return nullptr;
    buffered->setStream(entry.get());
    auto* nonlinear = static_cast<INonlinearStream*>(buffered->queryInterface(IID_INonlinearStream));
    if (!nonlinear)
        return nullptr;
    // The smart pointer drops its own reference on return, so the caller is given a separate one
    // and has to release it.
    nonlinear->addRef();
    return nonlinear;
}

bool FlatArchive::fileExists(const std::string& name) { return getFile(name) != nullptr; }

bool FlatArchive::deleteFile(const std::string& name)
{
    auto it = m_files.find(getFixPath(name));
    if (it == m_files.end())
        return false;
    // Only the record moves to the freed list; this method leaves the entry's data alone. The copy
    // has to be made before erase destroys the record.
    m_freedFiles.push_back(it->second);
    m_files.erase(it);
    return saveFileList();
}

bool FlatArchive::readFile(const std::string& name, void* buffer, u32 size, u32& bytesRead)
{
    auto it = m_files.find(getFixPath(name));
    if (it == m_files.end())
        return false;
    const File& file = it->second;
    if (!isSound(it->first, file))
        return false;
    if (m_compression == FACNone) {
        // Clipped to the entry, so a 4096-byte request on a 100-byte entry reads 100 bytes and
        // does not run into what follows.
        const u32 n = size < file.storedSize ? size : file.storedSize;
        bytesRead = 0;
        if (m_stream && seekAbsolute(m_stream.get(), file.offset))
            bytesRead = m_stream->read(buffer, n);
    } else if (m_compression == FACLZO) {
        bytesRead = 0;
        // Unpacking is left to a temporary stream that belongs to this call and is released after
        // the read.
        INonlinearStream* stream = FlatLZOReadStream::create(*this, file, it->first);
        if (stream) {
            bytesRead = stream->read(buffer, size);
            stream->release();
        }
    }
    return bytesRead != 0;
}

int FlatArchive::findFiles(const std::string& prefix, bool recursive, FileInfoList& out)
{
    out.clear();
    // Folders already listed, so a directory of many folders lists in
    // n log n rather than scanning the list for each entry.
    std::set<std::string> folders;
    for (const auto& [name, file] : m_files) {
        if (name.size() < prefix.size() || strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) != 0)
            continue;
        FileInfo info;
        info.name = name.substr(prefix.size());
        info.size = listedSize(file);
        info.createTime = info.accessTime = info.writeTime = static_cast<std::int64_t>(file.time);
        // With the prefix "ui/", the entries "ui/a.png", "ui/icons/b.png" and "ui/icons/c.png"
        // list as "a.png" and one folder "icons" here, and as three files when recursive. The
        // prefix needs its trailing slash, which FileManager::findFiles adds. A folder carries the
        // size and times of its first entry.
        if (!recursive) {
            const std::string::size_type slash = info.name.find('/');
            if (slash != std::string::npos) {
                info.name.erase(slash);
                info.isDirectory = true;
                if (!folders.insert(info.name).second)
                    continue;
            }
        }
        out.push_back(std::move(info));
    }
    return static_cast<int>(out.size());
}

bool FlatArchive::getFileInfo(const std::string& name, FileInfo& info)
{
    const File* file = getFile(name);
    if (!file)
        return false;
    info.name = name;
    info.isDirectory = false;
    info.size = listedSize(*file);
    info.createTime = static_cast<std::int64_t>(file->time);
    info.accessTime = 0;
    info.writeTime = static_cast<std::int64_t>(file->time);
    return true;
}

u32 FlatArchive::getCompressedSize(const std::string& name)
{
    const File* file = getFile(name);
    // 0 means either that the entry is missing or that the archive is uncompressed.
    return file && m_compression != FACNone ? file->storedSize : 0;
}

u32 FlatArchive::getEntriesOffset() const
{
    // Starts at the end of the header, so an archive without entries gets its first data right
    // behind it. Each sum is made in 64 bits and the result is clamped, since offset plus size can
    // pass the 32-bit range.
    u64 end = c_headerSize;
    for (const auto& [name, file] : m_files)
        if (static_cast<u64>(file.offset) + file.storedSize > end)
            end = static_cast<u64>(file.offset) + file.storedSize;
    return end > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<u32>(end);
}

bool FlatArchive::writeFile(const std::string& name, const void* data, u32 size, bool)
{
    if (m_compression != FACNone && m_compression != FACLZO) {
        // The compression comes from the archive's header.
        Debug(c_DTWarning) << "Unsupported compression: " << static_cast<u32>(m_compression);
        return false;
    }
    if (!m_stream)
        return false;
    u32 end = getEntriesOffset();
    if (m_alignment != 0) {
        // The mask works for powers of two. With an alignment of 16 and an end at 100, pad is 4,
        // so 12 filler bytes are written and the entry starts at 112.
        const u32 pad = end & (m_alignment - 1);
        if (pad > 0) {
            const std::vector<unsigned char> fill(m_alignment - pad, 0xDE);
            if (!seekAbsolute(m_stream.get(), end) ||
                m_stream->write(fill.data(), static_cast<u32>(fill.size())) != fill.size())
                return false;
            end += static_cast<u32>(fill.size());
        }
    }
    File file;
    file.offset = end;
    if (!seekAbsolute(m_stream.get(), end))
        return false;

    if (m_compression == FACNone) {
        // Both sizes are set because isSound refuses a raw entry whose sizes differ.
        file.storedSize = file.uncompressedSize = size;
        if (m_stream->write(data, size) != size)
            return false;
    } else {
        // Each block is compressed into room for the compressor's worst
        // case, so data that does not compress cannot overrun it.
        std::string region;
        const auto* bytes = static_cast<const unsigned char*>(data);
        // The conditions run in order: pack the data, make sure the end of the region still fits
        // in 32 bits, and only then write.
        if (!packLzoRegion(m_lzoAlgorithmInfo[m_lzoAlgorithm], bytes, size, region) ||
            region.size() > 0xFFFFFFFFu - end ||
            m_stream->write(region.data(), static_cast<u32>(region.size())) != region.size())
            return false;
        file.uncompressedSize = size;
        file.storedSize = static_cast<u32>(region.size());
    }
    // Reached only after the data is written, so a failed write leaves an earlier record of this
    // name in place.
    m_files[getFixPath(name)] = file;
    return saveFileList();
}

bool FlatArchive::setFileTime(const std::string& name, u64 time)
{
    auto it = m_files.find(getFixPathDelimiters(name, '/'));
    if (it == m_files.end())
        return false;
    // Changes the record in memory; unlike writeFile and deleteFile, this method does not save the
    // list.
    it->second.time = time;
    return true;
}

void FlatArchive::setAlignment(u32 alignment)
{
    // 0 switches the alignment off. Values from 0x80000000 on are kept as they are, because in the
    // loop below power would wrap to 0 and never pass them.
    if (alignment == 0 || alignment >= 0x80000000u) {
        m_alignment = alignment;
        return;
    }
    u32 power = 1;
    // Ends at the first power of two above the value, so 10 gives 16.
    while (power <= alignment)
        power <<= 1;
    m_alignment = power;
}

void FlatArchive::setCompression(FACompression compression)
{
    m_compression = compression;
    // LZO has to be initialised before its other functions are used.
    if (compression == FACLZO)
        lzo_init();
}

void FlatArchive::incStreamCount()
{
    // A file that closeFile has closed is opened again for the new stream. The count rises even if
    // that fails, so each call needs its matching decStreamCount.
    if (!m_stream)
        openStream();
    ++m_openStreams;
}

void FlatArchive::decStreamCount()
{
    if (--m_openStreams == 0 && m_closePending) {
        m_stream.reset();
        m_closePending = false;
    }
}

void FlatArchive::closeFile()
{
    // Closing now would take the file from under the open streams, so the wish is only noted, and
    // decStreamCount carries it out when the count reaches 0.
    if (m_openStreams != 0) {
        m_closePending = true;
        return;
    }
    m_stream.reset();
    m_closePending = false;
}

IArchive* FlatArchiveHandler::open(const std::string& path, IFileSystem* fileSystem, bool create)
{
    // The new archive starts with one reference: on failure release gives it up, and on success it
    // passes to the caller.
    FlatArchive* archive = new FlatArchive(this);
    if (!archive->open(path, fileSystem, create)) {
        archive->release();
        return nullptr;
    }
    return archive;
}

std::string FlatArchiveHandler::getExtensions()
{
    static const std::string extensions = "SAR";
    return extensions;
}

} // namespace kelv::sarn::io
