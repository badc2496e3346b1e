#include "io/Crc32.h"

#include <array>
#include <cstring>

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// Reverses the bit order within each byte of the word.
inline std::uint64_t reverseBitsOfBytes(std::uint64_t x)
{
    x = (x >> 1 & 0x5555555555555555ull) | (x & 0x5555555555555555ull) << 1;
    x = (x >> 2 & 0x3333333333333333ull) | (x & 0x3333333333333333ull) << 2;
    return (x >> 4 & 0x0F0F0F0F0F0F0F0Full) | (x & 0x0F0F0F0F0F0F0F0Full) << 4;
}

inline std::uint32_t reverseBits(std::uint32_t x)
{
    const auto r = static_cast<std::uint32_t>(reverseBitsOfBytes(x));
    return r >> 24 | (r >> 8 & 0xFF00u) | (r << 8 & 0xFF0000u) | r << 24;
}

using ReverseBytes = void (*)(const std::uint8_t* from, unsigned char* to, std::size_t n);

void reverseBytesPortable(const std::uint8_t* from, unsigned char* to, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, from + i, 8);
        word = reverseBitsOfBytes(word);
        std::memcpy(to + i, &word, 8);
    }
    for (; i < n; ++i)
        to[i] = static_cast<unsigned char>(reverseBitsOfBytes(from[i]));
}

#if defined(__x86_64__)
// Two nibble look-ups per byte, 32 bytes at a time: the reversal then costs a
// small part of what zlib takes for the same bytes.
__attribute__((target("avx2"))) void reverseBytesAvx2(const std::uint8_t* from, unsigned char* to, std::size_t n)
{
    const __m256i low = _mm256_setr_epi8(0x0, 0x8, 0x4, 0xC, 0x2, 0xA, 0x6, 0xE, 0x1, 0x9, 0x5, 0xD, 0x3, 0xB, 0x7, 0xF,
                                         0x0, 0x8, 0x4, 0xC, 0x2, 0xA, 0x6, 0xE, 0x1, 0x9, 0x5, 0xD, 0x3, 0xB, 0x7, 0xF);
    const __m256i high = _mm256_slli_epi16(low, 4);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
        const __m256i a = _mm256_shuffle_epi8(high, _mm256_and_si256(x, nibble));
        const __m256i b = _mm256_shuffle_epi8(low, _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), _mm256_or_si256(a, b));
    }
    _mm256_zeroupper();
    reverseBytesPortable(from + i, to + i, n - i);
}
#endif

ReverseBytes chooseReverseBytes()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2"))
        return reverseBytesAvx2;
#endif
    return reverseBytesPortable;
}

// zlib runs the same polynomial with the bits of every byte and of the
// register in the opposite order. Handed the bytes bit-reversed and the
// checksum bit-reversed, it gives the bit-reversed checksum of this form.
std::uint32_t fold(std::uint32_t crc, const std::uint8_t* data, std::size_t length)
{
    static const ReverseBytes reverseBytes = chooseReverseBytes();
    uLong r = reverseBits(crc);
    alignas(64) unsigned char chunk[32768];
    while (length > 0) {
        const std::size_t n = length < sizeof(chunk) ? length : sizeof(chunk);
        reverseBytes(data, chunk, n);
        r = ::crc32(r, chunk, static_cast<uInt>(n));
        data += n;
        length -= n;
    }
    return reverseBits(static_cast<std::uint32_t>(r));
}

} // namespace

std::uint32_t Crc32::tableEntry(std::uint8_t index) { return m_crc32Table[index]; }

std::uint32_t Crc32::crc32(std::uint32_t* crc, const std::uint8_t* data, std::int32_t length)
{
    if (length > 0)
        *crc = fold(*crc, data, static_cast<std::size_t>(length));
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
        Debug(c_DTWarning) << "No checksum of \"" << name << "\": files of 4 GiB or more are out of range";
        return false;
    }
    std::uint32_t count = length != 0 ? length : file.getSize();
    if (!file.seek(SOBegin, start))
        count = 0; // past the end: nothing to fold
    std::uint32_t r = 0;
    std::uint8_t chunk[65536];
    while (count > 0) {
        const u32 n = file.read(chunk, count < sizeof(chunk) ? count : static_cast<u32>(sizeof(chunk)));
        if (n == 0)
            break;
        r = fold(r, chunk, n);
        count -= n;
    }
    *crc = r;
    return true;
}

} // namespace kelv::sarn::io
