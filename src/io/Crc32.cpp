#include "io/Crc32.h"

#include <array>

#include "base/Debug.h"
#include "io/File.h"

namespace kelv::sarn::io {

namespace {

constexpr std::array<std::uint32_t, 256> makeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int step = 0; step < 8; ++step)
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> m_crc32Table = makeTable();

inline std::uint32_t fold(std::uint32_t r, const std::uint8_t* data, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        r = (r << 8) ^ m_crc32Table[(r >> 24) ^ data[i]];
    return r;
}

} // namespace

std::uint32_t Crc32::tableEntry(std::uint8_t index) { return m_crc32Table[index]; }

std::uint32_t Crc32::crc32(std::uint32_t* crc, const std::uint8_t* data, std::int32_t length)
{
    if (length > 0)
        *crc = ~fold(~*crc, data, static_cast<std::size_t>(length));
    return *crc;
}

std::uint32_t Crc32::crc32merge(std::uint32_t first, std::uint32_t second)
{
    std::uint8_t bytes[8];
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(first >> (8 * i));
        bytes[4 + i] = static_cast<std::uint8_t>(second >> (8 * i));
    }
    std::uint32_t crc = 0;
    return crc32(&crc, bytes, 8);
}

bool Crc32::calcFileCheckSum(const std::string& name, std::uint32_t* crc, std::uint16_t start, std::uint16_t length)
{
    File file;
    if (!file.open(name, FMOpen, FARead, 0))
        return false;
    if (file.exceedsPositionRange()) {
        Debug(c_DTWarning, "", 0, "") << "No checksum of \"" << name << "\": files of 4 GiB or more are out of range";
        return false;
    }
    std::uint32_t count = length != 0 ? length : file.getSize();
    if (!file.seek(SOBegin, start))
        count = 0; // past the end: nothing to fold
    std::uint32_t r = 0xFFFFFFFFu;
    std::uint8_t chunk[65536];
    while (count > 0) {
        const u32 n = file.read(chunk, count < sizeof(chunk) ? count : static_cast<u32>(sizeof(chunk)));
        if (n == 0)
            break;
        r = fold(r, chunk, n);
        count -= n;
    }
    *crc = ~r;
    return true;
}

} // namespace kelv::sarn::io
