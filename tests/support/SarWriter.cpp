/*
 * Builds an archive in memory as header, entry regions and directory, and saves it. build()
 * appends each region first and notes its offset, because the directory that lists them follows,
 * and the directory's own offset is patched into the header last. Numbers are written as 32-bit
 * words, least significant byte first; m_layout is refilled on every build, so layout() describes
 * the latest one.
 */
#include "support/SarWriter.h"

#include <algorithm>
#include <fstream>

#include <lzo/lzo1x.h>

namespace vhtest {

namespace {

void put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(v >> (8 * i));
}

void set32(std::string& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>(v >> (8 * i));
}

// Region layout: the block count, then 12 bytes per block (packed length, plain length, offset
// counted from the end of the table), then the packed blocks. 40,000 bytes make blocks of 32,768
// and 7,232; empty data makes a count of zero alone.
std::string compressBlocks(const std::string& data)
{
    static std::vector<unsigned char> work(LZO1X_999_MEM_COMPRESS);
    lzo_init();
    std::string table;
    std::string area;
    std::uint32_t blocks = 0;
    for (std::size_t start = 0; start < data.size(); start += 32768, ++blocks) {
        const std::size_t length = std::min<std::size_t>(32768, data.size() - start);
        // LZO can grow data that does not compress; this is its documented worst case.
        std::vector<unsigned char> out(length + length / 16 + 64 + 3);
        lzo_uint outLength = out.size();
        lzo1x_999_compress(reinterpret_cast<const unsigned char*>(data.data()) + start, length, out.data(),
                           &outLength, work.data());
        put32(table, static_cast<std::uint32_t>(outLength));
        put32(table, static_cast<std::uint32_t>(length));
        put32(table, static_cast<std::uint32_t>(area.size()));
        area.append(reinterpret_cast<const char*>(out.data()), outLength);
    }
    std::string region;
    put32(region, blocks);
    return region + table + area;
}

} // namespace

std::string SarWriter::build() const
{
    std::string out(156, '\0');
    std::uint32_t sum = 0;
    // Fills bytes 8 to 150; their sum is added to the identifier stored at 152, so changing one of
    // them alone breaks the match.
    for (int i = 0; i < 143; ++i) {
        const unsigned char b = static_cast<unsigned char>(i * 7 + 3);
        out[8 + i] = static_cast<char>(b);
        sum += b;
    }
    set32(out, 4, m_compression);
    set32(out, 152, m_identifier + sum);

    m_layout = Layout();
    std::string directory;
    put32(directory, static_cast<std::uint32_t>(m_entries.size()));
    for (const Entry& e : m_entries) {
        const std::string region = m_compression == 1 ? compressBlocks(e.data) : e.data;
        const auto offset = static_cast<std::uint32_t>(out.size());
        m_layout.entryOffsets.push_back(offset);
        out += region;
        put32(directory, static_cast<std::uint32_t>(e.name.size()));
        directory += e.name;
        put32(directory, static_cast<std::uint32_t>(region.size()));
        put32(directory, static_cast<std::uint32_t>(e.data.size()));
        put32(directory, offset);
        put32(directory, static_cast<std::uint32_t>(e.time));
        put32(directory, static_cast<std::uint32_t>(e.time >> 32));
        put32(directory, 0);
    }
    put32(directory, 0); // no freed records
    m_layout.directoryOffset = static_cast<std::uint32_t>(out.size());
    set32(out, 0, m_layout.directoryOffset);
    return out + directory;
}

bool SarWriter::write(const std::string& path) const
{
    const std::string bytes = build();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::string patternedBytes(std::size_t size, std::uint32_t seed)
{
    std::string out(size, '\0');
    // The added 1 makes seed 0 start at 1: a xorshift state of zero would stay zero.
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Half the bytes follow the position, so the data also compresses.
        out[i] = static_cast<char>((i & 1) ? (x & 0xFF) : (i / 2) & 0xFF);
    }
    return out;
}

} // namespace vhtest
