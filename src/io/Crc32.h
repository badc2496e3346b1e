#pragma once
// CRC-32 in the BZIP2 form: polynomial 04C11DB7, most significant bit first,
// register starting at FFFFFFFF, result inverted. The value of no data is 0.
#include <cstdint>
#include <string>

namespace kelv::sarn::io {

class Crc32 {
public:
    Crc32() = delete;

    // Continues *crc over the bytes (start from 0), stores and returns it;
    // a length of 0 or less changes nothing.
    static std::uint32_t crc32(std::uint32_t* crc, const std::uint8_t* data, std::int32_t length);
    // The checksum of first then second, each as 4 little-endian bytes.
    static std::uint32_t crc32merge(std::uint32_t first, std::uint32_t second);
    // The checksum of length bytes from start (to the end when length is 0)
    // of a file opened through the file manager; false, *crc untouched, when
    // it cannot be opened or holds 4 GiB or more (a Warning).
    static bool calcFileCheckSum(const std::string& name, std::uint32_t* crc, std::uint16_t start,
                                 std::uint16_t length);
    // The table is built at compile time; kept for callers that prepare it.
    static void initCrc32() {}
    static std::uint32_t tableEntry(std::uint8_t index);
};

} // namespace kelv::sarn::io
