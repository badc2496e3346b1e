/*
 * Builds a complete archive in memory and writes it out in one go. build() lays down a header with
 * a blank directory offset, appends one region per entry while collecting the directory beside it,
 * then fills in the offset and joins the two. With LZO, each region comes from packLzoRegion,
 * which borrows the work memory shared with the archives, so two packs must not run at the same
 * time.
 */
#include "io/FlatArchiveWriter.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include <lzo/lzo1x.h>

namespace kelv::sarn::io {

namespace {

// Appends the lowest byte first on any host: 0x01020304 becomes 04 03 02 01.
void put32(std::string& out, u32 v)
{
    for (u32 i = 0; i < 4; ++i)
        out += static_cast<char>(v >> (8 * i));
}

// Overwrites four bytes already present, so at + 4 must not exceed the string's size.
void set32(std::string& out, std::size_t at, u32 v)
{
    for (u32 i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>(v >> (8 * i));
}

// The most an LZO compressor can make of a block that does not compress.
constexpr u32 worstCase(u32 length) { return length + length / 16 + 64 + 3; }

} // namespace

bool packLzoRegion(const FlatArchive::LZOAlgorithmInfo& algorithm, const unsigned char* data, u32 size,
                   std::string& region)
{
    static const bool ready = lzo_init() == LZO_E_OK;
    if (!ready)
        return false;
    // Must come before m_workMemory.data() is taken below, since growing can move the buffer.
    FlatArchive::growWorkMemory(algorithm.workMemorySize + 3);
    // 32,768 + 2,048 + 67 = 34,883 bytes, reused for each block.
    std::vector<unsigned char> out(worstCase(FlatArchive::c_blockSize));
    std::string table;
    std::string area;
    u32 blocks = 0;
    // Stepping by the clipped length ends exactly at size and cannot wrap a u32 near 4 GiB. A size
    // of 70,000 gives blocks of 32,768, 32,768 and 4,464; a size of 0 gives none, leaving only the
    // zero count.
    for (u32 start = 0; start < size; start += std::min(size - start, FlatArchive::c_blockSize), ++blocks) {
        const u32 length = std::min(size - start, FlatArchive::c_blockSize);
        lzo_uint outLength = out.size();
        if (algorithm.compress(data + start, length, out.data(), &outLength, FlatArchive::m_workMemory.data()) !=
            LZO_E_OK)
            return false;
        put32(table, static_cast<u32>(outLength));
        put32(table, length);
        // Taken before the append, so it is where this block starts within the compressed area.
        put32(table, static_cast<u32>(area.size()));
        area.append(reinterpret_cast<const char*>(out.data()), outLength);
    }
    // Touched only once every block has succeeded; a failure leaves the caller's region as it was.
    region.clear();
    put32(region, blocks);
    region += table;
    region += area;
    return true;
}

std::string FlatArchiveWriter::build() const
{
    std::string out(FlatArchive::c_headerSize, '\0');
    u32 sum = 0;
    for (u32 i = 0; i < FlatArchive::c_identBytesCount; ++i) {
        const auto b = static_cast<unsigned char>(i * 7 + 3);
        out[FlatArchive::c_identBytesOffset + i] = static_cast<char>(b);
        // Adds the byte after its cut to 8 bits, as stored: i = 37 gives 262, which counts as 6.
        sum += b;
    }
    set32(out, 4, m_compression);
    // calcIdentifier subtracts the same sum, which gives m_identifier back even if the addition
    // wraps.
    set32(out, FlatArchive::c_identWordOffset, m_identifier + sum);

    m_layout = Layout();
    constexpr std::size_t reach = std::numeric_limits<u32>::max();
    std::string directory;
    put32(directory, static_cast<u32>(m_entries.size()));
    std::string region;
    for (const Entry& e : m_entries) {
        if (e.data.size() > reach || e.name.size() > c_maxSafeStringLength)
            return std::string();
        const auto* bytes = reinterpret_cast<const unsigned char*>(e.data.data());
        if (m_compression == FACLZO) {
            if (!packLzoRegion(FlatArchive::m_lzoAlgorithmInfo[FlatArchive::c_lzoAlgorithm], bytes,
                               static_cast<u32>(e.data.size()), region))
                return std::string();
        } else {
            region = e.data;
        }
        if (out.size() + region.size() > reach)
            return std::string();
        const auto offset = static_cast<u32>(out.size());
        m_layout.entryOffsets.push_back(offset);
        out += region;
        // After the length-prefixed name come 24 bytes, c_recordSize: two sizes, the offset, the
        // time with its low half first, and a zero word.
        put32(directory, static_cast<u32>(e.name.size()));
        directory += e.name;
        put32(directory, static_cast<u32>(region.size()));
        put32(directory, static_cast<u32>(e.data.size()));
        put32(directory, offset);
        put32(directory, static_cast<u32>(e.time));
        put32(directory, static_cast<u32>(e.time >> 32));
        put32(directory, 0);
    }
    put32(directory, 0); // no freed records
    if (out.size() + directory.size() > reach)
        return std::string();
    m_layout.directoryOffset = static_cast<u32>(out.size());
    // The directory's position is known only now that the last region is in place.
    set32(out, 0, m_layout.directoryOffset);
    return out + directory;
}

bool FlatArchiveWriter::write(const std::string& path) const
{
    const std::string bytes = build();
    // A successful build holds at least the 156-byte header, so empty can only mean failure.
    if (bytes.empty())
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the state
    // returned below.
    file.close();
    return static_cast<bool>(file);
}

} // namespace kelv::sarn::io
