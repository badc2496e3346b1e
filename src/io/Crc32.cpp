#include "io/Crc32.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "base/Debug.h"
#include "io/File.h"

namespace kelv::sarn::io {

namespace {

constexpr std::uint32_t c_polynomial = 0x04C11DB7u;

// Sixteen tables: row k gives a byte's effect on the register when k more
// bytes follow it, so sixteen bytes fold in one step.
using Tables = std::array<std::array<std::uint32_t, 256>, 16>;

constexpr Tables makeTables()
{
    Tables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int step = 0; step < 8; ++step)
            r = (r & 0x80000000u) ? (r << 1) ^ c_polynomial : r << 1;
        t[0][i] = r;
    }
    for (std::size_t k = 1; k < t.size(); ++k)
        for (std::uint32_t i = 0; i < 256; ++i)
            t[k][i] = t[k - 1][i] << 8 ^ t[0][t[k - 1][i] >> 24];
    return t;
}

constexpr Tables m_crc32Tables = makeTables();
constexpr const std::array<std::uint32_t, 256>& m_crc32Table = m_crc32Tables[0];

inline std::uint32_t loadBigEndian(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The register (not inverted) over the bytes, sixteen at a time.
std::uint32_t foldTables(std::uint32_t r, const std::uint8_t* data, std::size_t length)
{
    const auto& t = m_crc32Tables;
    for (; length >= 16; data += 16, length -= 16) {
        r ^= loadBigEndian(data);
        r = t[15][r >> 24] ^ t[14][r >> 16 & 0xFF] ^ t[13][r >> 8 & 0xFF] ^ t[12][r & 0xFF] ^ t[11][data[4]] ^
            t[10][data[5]] ^ t[9][data[6]] ^ t[8][data[7]] ^ t[7][data[8]] ^ t[6][data[9]] ^ t[5][data[10]] ^
            t[4][data[11]] ^ t[3][data[12]] ^ t[2][data[13]] ^ t[1][data[14]] ^ t[0][data[15]];
    }
    for (; length > 0; ++data, --length)
        r = r << 8 ^ m_crc32Table[(r >> 24 ^ *data) & 0xFF];
    return r;
}

#if defined(__x86_64__)
// x^n mod P, the constants that carry a block n bits further.
constexpr std::uint64_t xPowerModP(unsigned n)
{
    std::uint64_t r = 1;
    for (unsigned i = 0; i < n; ++i) {
        r <<= 1;
        if (r & 0x100000000ull)
            r ^= 0x100000000ull | c_polynomial;
    }
    return r;
}

#define VH_CARRYLESS __attribute__((target("pclmul,ssse3")))

// A block of 16 bytes with its first byte the highest.
VH_CARRYLESS inline __m128i loadBlock(const std::uint8_t* p)
{
    const __m128i swap = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), swap);
}

// x times the power of x whose remainders k holds (high half: 64 bits more).
VH_CARRYLESS inline __m128i carry(__m128i x, __m128i k)
{
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00));
}

// Carry-less multiplication folds 64-byte groups in four lanes: a lane's 128
// bits are carried 512 bits on by multiplying each half by its power of x mod
// P and adding the next block. The lanes then fold into one, and the tables
// reduce its 16 bytes to the register. Returns the register after the first
// (length & ~15) bytes; length is at least 64.
VH_CARRYLESS std::uint32_t foldCarryless(std::uint32_t r, const std::uint8_t* data, std::size_t length)
{
    constexpr std::uint64_t k576 = xPowerModP(512 + 64), k512 = xPowerModP(512);
    constexpr std::uint64_t k192 = xPowerModP(128 + 64), k128 = xPowerModP(128);
    const __m128i by512 = _mm_set_epi64x(static_cast<long long>(k576), static_cast<long long>(k512));
    const __m128i by128 = _mm_set_epi64x(static_cast<long long>(k192), static_cast<long long>(k128));
    __m128i x0 = _mm_xor_si128(loadBlock(data), _mm_set_epi32(static_cast<int>(r), 0, 0, 0));
    __m128i x1 = loadBlock(data + 16);
    __m128i x2 = loadBlock(data + 32);
    __m128i x3 = loadBlock(data + 48);
    data += 64;
    length -= 64;
    for (; length >= 64; data += 64, length -= 64) {
        x0 = _mm_xor_si128(carry(x0, by512), loadBlock(data));
        x1 = _mm_xor_si128(carry(x1, by512), loadBlock(data + 16));
        x2 = _mm_xor_si128(carry(x2, by512), loadBlock(data + 32));
        x3 = _mm_xor_si128(carry(x3, by512), loadBlock(data + 48));
    }
    x0 = _mm_xor_si128(carry(x0, by128), x1);
    x0 = _mm_xor_si128(carry(x0, by128), x2);
    x0 = _mm_xor_si128(carry(x0, by128), x3);
    for (; length >= 16; data += 16, length -= 16)
        x0 = _mm_xor_si128(carry(x0, by128), loadBlock(data));
    const __m128i swap = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    alignas(16) std::uint8_t rest[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(rest), _mm_shuffle_epi8(x0, swap));
    return foldTables(0, rest, sizeof(rest));
}

#undef VH_CARRYLESS

const bool m_carryless = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
#endif

// The checksum continued over the bytes: the register holds it inverted.
std::uint32_t fold(std::uint32_t crc, const std::uint8_t* data, std::size_t length)
{
    std::uint32_t r = ~crc;
#if defined(__x86_64__)
    if (m_carryless && length >= 64) {
        r = foldCarryless(r, data, length);
        data += length & ~std::size_t(15);
        length &= 15;
    }
#endif
    return ~foldTables(r, data, length);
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
