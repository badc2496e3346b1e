/*
 * Reads zip files from a seekable stream. Opening an archive finds the end record and walks the
 * central directory into m_entries; lookups, listings and reads then work from that list. readFile
 * reaches the data through the local header and copies or inflates it, while open unpacks a whole
 * entry through readFile into a memory stream. The methods share m_stream and its position, so
 * each seeks before reading, and overlapping reads on one archive would disturb each other. Reads
 * need a successful open of the archive first.
 */
#include "io/ZipArchive.h"

#include <cstring>
#include <strings.h>

#include <zlib.h>

#include "base/Debug.h"
#include "base/StringUtil.h"
#include "io/MemStream.h"

namespace kelv::sarn::io {

namespace {

constexpr u32 c_endRecordSize = 22;
// 22 + 65,535, the largest value the record's 16-bit comment length can hold.
constexpr u32 c_endSearchSpan = 65557; // the end record and the longest comment
// The fixed part only; the name and the extra field follow it and vary in length.
constexpr u32 c_localHeaderSize = 30;
// Deflate cannot expand data by more than about 1032:1.
constexpr u64 c_maxDeflateRatio = 1032;

// Bytes 34 12 (hex) give 0x1234. Callers must have the bytes in range, and the u32 result lets two
// lengths be added without overflow.
u32 get16(const unsigned char* p) { return LittleEndianReader(p, 2).u16(); }
u32 get32(const unsigned char* p) { return LittleEndianReader(p, 4).u32(); }

// Used on stored names and on names asked for, so either kind of slash finds an entry.
std::string slashed(const std::string& name) { return getFixPathDelimiters(name, '/'); }

// Everything up to and including the last slash or backslash.
std::string folderPart(const std::string& name)
{
    // "maps/town/a.txt" gives "maps/town/" and "a.txt" gives "". The slash stays so that the
    // result compares directly with the prefix in findFiles.
    const std::string::size_type slash = name.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

} // namespace

ZipArchive::ZipArchive(ZipArchiveHandler* handler) : m_handler(handler) {}

ZipArchive::~ZipArchive() = default;

IArchiveHandler* ZipArchive::getHandler() { return m_handler.get(); }

// Returns false so that a failed check can log and return in one statement.
bool ZipArchive::refuse(const std::string& why) const
{
    Debug(c_DTWarning) << "Zip file \"" << m_path << "\" refused: " << why;
    return false;
}

bool ZipArchive::seekTo(u32 position)
{
    return seekAbsolute(m_stream.get(), position);
}

bool ZipArchive::open(const std::string& path, IFileSystem* fileSystem, bool)
{
    // Set before anything is read, because refuse names this path in its Warnings.
    m_path = path;
    m_fileSystem = fileSystem;
    if (!m_fileSystem)
        return false;
    SmartPtr<INonlinearStream> opened = SmartPtr<INonlinearStream>::adopt(m_fileSystem->open(path, FMOpen, FARead, 0));
    if (!opened)
        return false;
    m_stream = static_cast<INonlinearStream*>(opened->queryInterface(IID_INonlinearStream));
    if (!m_stream)
        return false;
    return readDirectory();
}

// A file under 22 bytes or without an end record opens as an empty archive with true. Once an end
// record is found, a directory without file entries is refused.
bool ZipArchive::readDirectory()
{
    m_entries.clear();
    const u32 size = m_stream->getSize();
    // A file of 100,000 bytes is searched from 34,443; one of 500 bytes from 0, that is, as a
    // whole.
    const u32 low = size >= c_endSearchSpan ? size - c_endSearchSpan : 0;
    if (size < c_endRecordSize)
        return true;

    // The end record lies in the file's last 65,557 bytes; the last
    // signature found from the end wins.
    std::vector<unsigned char> tail(size - low);
    if (!seekTo(low) || m_stream->read(tail.data(), static_cast<u32>(tail.size())) != tail.size())
        return refuse("end of file unreadable");
    // One past the last candidate, since the loop lowers at before using it. With a tail of 100
    // bytes it starts at 79 and tests 78 first, where exactly 22 bytes remain, so the offset field
    // at 16 can be read for any match.
    std::size_t at = tail.size() - c_endRecordSize + 1;
    bool found = false;
    while (at-- > 0) {
        if (std::memcmp(tail.data() + at, "PK\x05\x06", 4) == 0) {
            found = true;
            break;
        }
    }
    if (!found)
        return true;
    const u32 directory = get32(tail.data() + at + 16);
    // An offset equal to the file size passes here, but no signature can be read there, so it ends
    // as "no file entries".
    if (directory > size || !seekTo(directory))
        return refuse("central directory offset lies outside the file");

    // The walk ends at the first four bytes that are not a central signature, normally the end
    // record; the entry count in that record is not consulted.
    for (;;) {
        unsigned char signature[4];
        if (m_stream->read(signature, 4) != 4 || std::memcmp(signature, "PK\x01\x02", 4) != 0)
            break;
        Entry entry;
        if (m_stream->read(entry.record, sizeof(entry.record)) != sizeof(entry.record))
            return refuse("central record cut short");
        // The record was read without its signature, so offsets are 4 lower than in the zip
        // format: the name length at 28 is found at 24, followed by the lengths of the extra field
        // and the comment.
        const u32 nameLength = get16(entry.record + 24);
        const u32 skipLength = get16(entry.record + 26) + get16(entry.record + 28);
        // Checked before the string of that length is allocated.
        if (nameLength > c_maxNameLength)
            return refuse(formatString("name of %u bytes in the central directory", nameLength));
        std::string name(nameLength, '\0');
        if (m_stream->read(name.data(), nameLength) != nameLength)
            return refuse("central record cut short");
        // Added in 64 bits so that a position near 4 GiB cannot wrap past the size check below.
        const u64 next = static_cast<u64>(m_stream->getPosition()) + skipLength;
        if (next > size || !seekTo(static_cast<u32>(next)))
            return refuse("central record cut short");
        // One unacceptable name refuses the whole archive instead of just dropping that entry.
        if (const char* fault = entryNameFault(name))
            return refuse("entry \"" + name + "\" " + fault);
        if (name.empty() || name.back() == '/' || name.back() == '\\')
            continue; // folders are not entries
        entry.name = slashed(name);
        m_entries.push_back(std::move(entry));
    }
    if (m_entries.empty())
        return refuse("no file entries");
    return true;
}

const ZipArchive::Entry* ZipArchive::findEntry(const std::string& name) const
{
    // The search is linear and ignores case; of duplicate names the first in the directory wins.
    // The pointer returned stays valid until readDirectory fills the list again.
    const std::string wanted = slashed(name);
    for (const Entry& entry : m_entries)
        if (strcasecmp(entry.name.c_str(), wanted.c_str()) == 0)
            return &entry;
    return nullptr;
}

// Expects the stream to stand at the entry's data and out to have room for its uncompressed size;
// readFile sees to both.
bool ZipArchive::inflateEntry(const Entry& entry, unsigned char* out)
{
    z_stream z{};
    // Negative window bits select raw deflate, the form zip entries use, without zlib header or
    // checksum; 15 stands for the 32 KiB window.
    if (inflateInit2(&z, -15) != Z_OK)
        return false;
    z.next_out = out;
    // Caps the output at the claimed size, so inflate cannot write past the buffer however much
    // the data would yield.
    z.avail_out = entry.uncompressedSize();
    unsigned char input[c_inputChunk];
    u32 remaining = entry.compressedSize();
    int result = Z_OK;
    while (remaining > 0) {
        const u32 chunk = remaining < c_inputChunk ? remaining : c_inputChunk;
        if (m_stream->read(input, chunk) != chunk) {
            result = Z_DATA_ERROR;
            break;
        }
        z.next_in = input;
        z.avail_in = chunk;
        // The last chunk is passed with Z_FINISH, as no input follows it.
        result = inflate(&z, chunk == remaining ? Z_FINISH : Z_PARTIAL_FLUSH);
        remaining -= chunk;
        // Z_BUF_ERROR only means no further progress was possible with this input and output, so
        // it does not end the loop; the end of the stream or a real error does.
        if (result != Z_OK && result != Z_BUF_ERROR)
            break;
    }
    const bool whole = z.total_out == entry.uncompressedSize();
    inflateEnd(&z);
    // Besides a proper stream end, this accepts data whose end marker was not reached, provided
    // all input was handed over and the output is exactly full.
    return whole && (result == Z_STREAM_END || (result == Z_BUF_ERROR && remaining == 0 && z.avail_out == 0));
}

bool ZipArchive::checkSizes(const Entry& entry) const
{
    // A coarse bound that needs no data offset, so open can apply it before allocating; readFile
    // makes the exact check with the offset.
    if (entry.compressedSize() > m_stream->getSize())
        return refuse("data of \"" + entry.name + "\" lies outside the file");
    if (entry.method() == 0 && entry.compressedSize() != entry.uncompressedSize())
        return refuse("stored entry \"" + entry.name + "\" has two sizes");
    // Ten compressed bytes may claim up to 10 * 1032 + 64 = 10,384. The product is taken in 64
    // bits because it would overflow 32 from about 4 MiB of input.
    if (entry.method() == 8 &&
        static_cast<u64>(entry.compressedSize()) * c_maxDeflateRatio + 64 < entry.uncompressedSize())
        return refuse("entry \"" + entry.name + "\" claims more than its data can hold");
    return true;
}

bool ZipArchive::readFile(const std::string& name, void* buffer, u32 size, u32& bytesRead)
{
    bytesRead = 0;
    const Entry* entry = findEntry(name);
    // Entries are read whole or not at all: a buffer that is too small gives false with bytesRead
    // at 0.
    if (!entry || entry->uncompressedSize() > size)
        return false;
    const u32 method = entry->method();
    if (method != 0 && method != 8)
        return false;

    // The entry's data must lie inside the file, and a stored entry is
    // exactly its own size.
    const u32 fileSize = m_stream->getSize();
    unsigned char header[c_localHeaderSize];
    // The size test comes first so that the subtraction cannot wrap; in a 100-byte file the
    // largest offset accepted is 70.
    if (fileSize < c_localHeaderSize || entry->localHeaderOffset() > fileSize - c_localHeaderSize ||
        !seekTo(entry->localHeaderOffset()) ||
        m_stream->read(header, sizeof(header)) != sizeof(header))
        return refuse("local header of \"" + entry->name + "\" lies outside the file");
    // The lengths come from the local header, since its extra field may differ from the central
    // one. At offset 0 with a 5-byte name and no extra field, the data starts at 35.
    const u64 dataStart = static_cast<u64>(entry->localHeaderOffset()) + c_localHeaderSize + get16(header + 26) +
                          get16(header + 28);
    if (dataStart + entry->compressedSize() > fileSize || !seekTo(static_cast<u32>(dataStart)))
        return refuse("data of \"" + entry->name + "\" lies outside the file");

    // For a stored entry this proves both sizes equal. The read below uses the compressed size,
    // while the buffer was checked only against the uncompressed one.
    if (!checkSizes(*entry))
        return false;
    if (method == 0) {
        // An empty file is read whole when nothing is read.
        bytesRead = m_stream->read(buffer, entry->compressedSize());
        return bytesRead == entry->compressedSize();
    }
    if (!inflateEntry(*entry, static_cast<unsigned char*>(buffer)))
        return refuse("entry \"" + entry->name + "\" does not inflate");
    bytesRead = entry->uncompressedSize();
    return true;
}

INonlinearStream* ZipArchive::open(const std::string& name, FileMode mode, FileAccess access, u32)
{
    // Archives are read only, so modes that create and access that writes give null.
    if (mode == FMCreate || mode == FMCreateNew || access == FAReadWrite || access == FAWrite)
        return nullptr;
    const Entry* entry = findEntry(name);
    if (!entry)
        return nullptr;
    // Sized from the claimed length only once that length fits the data.
    if ((entry->method() != 0 && entry->method() != 8) || !checkSizes(*entry))
        return nullptr;
    SmartItf<IMemStream, IID_IMemStream> stream;
    if (!stream.create(CID_MemStream))
        return nullptr;
    stream->setSize(entry->uncompressedSize());
    // A null pointer is acceptable only for an empty entry; otherwise the stream has no memory to
    // unpack into.
    if (entry->uncompressedSize() != 0 && !stream->getPtr())
        return nullptr;
    u32 bytesRead = 0;
    if (!readFile(name, stream->getPtr(), entry->uncompressedSize(), bytesRead) ||
        bytesRead != entry->uncompressedSize())
        return nullptr;
    return stream.detach();
}

int ZipArchive::findFiles(const std::string& prefix, bool recursive, FileInfoList& out)
{
    std::string wanted = slashed(prefix);
    // The added slash keeps "maps" from matching "maps2/a.txt". An empty prefix stays empty and
    // stands for the top level.
    if (!wanted.empty() && wanted.back() != '/')
        wanted += '/';
    // Earlier results are dropped here, whereas the listing on disk appends to out.
    out.clear();
    for (const Entry& entry : m_entries) {
        FileInfo info;
        if (recursive) {
            // Compares the start of the name only: "maps/" with "Maps/town/a.txt" leaves
            // "town/a.txt".
            if (strncasecmp(entry.name.c_str(), wanted.c_str(), wanted.size()) != 0)
                continue;
            info.name = entry.name.substr(wanted.size());
        } else {
            // Here the entire folder part must match, so files in deeper folders are left out.
            // Folders are not entries, so subfolders do not show up either.
            const std::string folder = folderPart(entry.name);
            if (strcasecmp(folder.c_str(), wanted.c_str()) != 0)
                continue;
            info.name = entry.name.substr(folder.size());
        }
        info.size = entry.uncompressedSize();
        out.push_back(std::move(info));
    }
    return static_cast<int>(out.size());
}

bool ZipArchive::getFileInfo(const std::string& name, FileInfo& info)
{
    const Entry* entry = findEntry(name);
    if (!entry)
        return false;
    info.name = entry->name;
    info.isDirectory = false;
    info.size = entry->uncompressedSize();
    return true;
}

IArchive* ZipArchiveHandler::open(const std::string& path, IFileSystem* fileSystem, bool create)
{
    ZipArchive* archive = new ZipArchive(this);
    if (!archive->open(path, fileSystem, create)) {
        // Gives up the reference held since new, so a failed archive does not linger.
        archive->release();
        return nullptr;
    }
    return archive;
}

std::string ZipArchiveHandler::getExtensions()
{
    static const std::string extensions = "ZIP PK3";
    return extensions;
}

} // namespace kelv::sarn::io
