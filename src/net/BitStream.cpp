#include "net/BitStream.h"

#include <cmath>
#include <cstring>

#include "base/Debug.h"

namespace kelv::sarn::io {

bool BitStream::m_relativeCompressionEnabled = true;
const unsigned int BitStream::m_compressionVectorBitTable[4] = {32, 20, 16, 12};
const unsigned int BitStream::m_highCompressionVectorBitTable[4] = {32, 12, 10, 8};

namespace {

constexpr float c_piF = 3.14159274f;

std::uint32_t floatBits(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float bitsFloat(std::uint32_t u)
{
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

} // namespace

BitStream::BitStream(unsigned int capacity)
{
    m_ownsBuffer = true;
    init(new unsigned char[capacity ? capacity : 1], capacity);
}

BitStream::BitStream(unsigned char* buffer, unsigned int capacity) { init(buffer, capacity); }

BitStream::~BitStream()
{
    if (m_ownsBuffer)
        delete[] m_buffer;
    else
        storeWord();
}

void BitStream::init(unsigned char* buffer, unsigned int capacity)
{
    closeWord(); // the bits written so far belong to the previous buffer
    m_buffer = buffer;
    m_lastOut = buffer;
    setWritePos(0);
    m_capacity = capacity;
    m_dirtyBytes = capacity; // whatever the buffer held
    setByteSizeLimit(0);
    clear();
}

void BitStream::clear()
{
    countWritten();
    dropWord(); // what it gathered is cleared as well
    // Only what was written since the last clear: the rest is still 0.
    if (m_buffer && m_dirtyBytes)
        std::memset(m_buffer, 0, m_dirtyBytes);
    m_dirtyBytes = 0;
    m_readPos = m_bitSize = 0;
    setWritePos(0);
    clearError();
    m_mode = BSWrite;
    m_transactionOpen = false;
    m_savedWritePosPresent = false;
    resetCompressionVector();
    // A caller may fill its own buffer before it reads: only an owned one is
    // gathered ahead of the first write.
    if (m_ownsBuffer)
        gatherAtWritePos();
}

bool BitStream::set(const unsigned char* data, unsigned int n)
{
    if (n > m_capacity)
        return false;
    closeWord();
    if (n)
        std::memcpy(m_buffer, data, n);
    if (n > m_dirtyBytes)
        m_dirtyBytes = n;
    m_bitSize = n * 8;
    return true;
}

void BitStream::setByteSize(unsigned int n)
{
    closeWord();
    if (n > m_capacity) {
        Debug(c_DTError) << "Invalid size set";
        return;
    }
    m_bitSize = n * 8;
}

void BitStream::setByteSizeLimit(unsigned int n)
{
    const bool wasGathered = gathered();
    closeWord(); // its end may lie past the new limit
    m_byteSizeLimit = n;
    m_bitLimit = n * 8;
    const std::uint64_t capacityBits = std::uint64_t(m_capacity) * 8;
    const std::uint64_t limitBits = std::uint64_t(n) * 8;
    m_writeEnd = n != 0 && limitBits < capacityBits ? limitBits : capacityBits;
    const std::uint64_t wholeWordBits = std::uint64_t(m_capacity / 4) * 32;
    const std::uint64_t writeEndWords = m_writeEnd / 32 * 32;
    m_wholeWordsEnd = wholeWordBits < writeEndWords ? wholeWordBits : writeEndWords;
    if (wasGathered)
        gatherAtWritePos();
}

bool BitStream::writeSlowly(std::uint32_t value, unsigned int n)
{
    if (n - 1u >= 32u) {
        refuseWidth(n, true);
        return false;
    }
    if (!canWrite(n))
        return false;
    put(value, n);
    return true;
}

void BitStream::gatherAtWritePos()
{
    const std::uint64_t start = std::uint64_t(m_out - m_buffer) * 8;
    if (start + 32 > m_wholeWordsEnd)
        return;
    const std::uint32_t w = loadHalf(m_out);
    // Gathered writes only add bits: the word must hold none from the write
    // position on (so after a rollback, or while writing over earlier
    // fields, writes go the slow way).
    const std::uint32_t fill = m_fill % 32;
    if ((w >> fill) != 0)
        return;
    m_word = w;
    m_fill = fill;
    // Past m_dirtyBytes the buffer is all 0, so writes may go on into the
    // words there; a word before it may hold set bits, and a field that
    // would reach it takes the slow way. Positions stay below 2^32.
    const bool nextClean = start + 32 >= std::uint64_t(m_dirtyBytes) * 8;
    std::uint64_t last = nextClean ? m_wholeWordsEnd - 32 : start;
    if (last > 0xFFFFFFE0u)
        last = 0xFFFFFFE0u;
    m_lastOut = m_buffer + last / 8;
}

void BitStream::storeField(std::uint32_t at, std::uint32_t value, unsigned int n)
{
    // The two 32-bit words the field touches, read and written at once (the
    // bits around the field written back as they were): the word the next
    // write gathers lies within the store and is read straight from it
    // instead of waiting for byte stores to land.
    const std::uint32_t word = at / 32 * 4;
    if (word + 8 <= m_capacity) {
        const unsigned int offset = at % 32;
        const std::uint64_t wide = lowBits(n) << offset;
        const std::uint64_t w = loadWord(m_buffer + word);
        storeLong(m_buffer + word, (w & ~wide) | (std::uint64_t(value) << offset & wide));
        return;
    }
    const std::uint32_t first = at >> 3;
    const unsigned int count = ((at & 7u) + n + 7) / 8;
    const unsigned int shift = at & 7u;
    const std::uint64_t field = lowBits(n) << shift;
    std::uint64_t w = 0;
    for (unsigned int i = 0; i < count; ++i)
        w |= std::uint64_t(m_buffer[first + i]) << (8 * i);
    w = (w & ~field) | (std::uint64_t(value) << shift & field);
    for (unsigned int i = 0; i < count; ++i)
        m_buffer[first + i] = static_cast<unsigned char>(w >> (8 * i));
}

void BitStream::put(std::uint32_t value, unsigned int n)
{
    if (gather(value, n))
        return;
    // The bytes that hold the bits are read and written back; then writes
    // gather again in the word they go on in.
    closeWord();
    const std::uint32_t at = writePos();
    const std::uint32_t first = at >> 3;
    const unsigned int count = ((at & 7u) + n + 7) / 8;
    storeField(at, value, n);
    if (first + count > m_dirtyBytes)
        m_dirtyBytes = first + count;
    setWritePos(at + n);
    if (at + n > m_bitSize)
        m_bitSize = at + n;
    gatherAtWritePos();
}

std::uint64_t BitStream::takeBytewise(unsigned int n) const
{
    const std::uint32_t first = m_readPos >> 3;
    const unsigned int count = ((m_readPos & 7u) + n + 7) / 8;
    std::uint64_t w = 0;
    for (unsigned int i = 0; i < count; ++i)
        w |= std::uint64_t(m_buffer[first + i]) << (8 * i);
    return w >> (m_readPos & 7u);
}

bool BitStream::writeBits(const void* src, unsigned int n)
{
    if (n == 0 || !canWrite(n))
        return false;
    // Up to 32 bits at a time; no source byte past the n bits is read.
    const unsigned char* s = static_cast<const unsigned char*>(src);
    for (unsigned int done = 0; done < n; done += 32) {
        const unsigned int k = n - done < 32 ? n - done : 32;
        std::uint32_t v = 0;
        for (unsigned int b = 0; b < (k + 7) / 8; ++b)
            v |= std::uint32_t(s[done / 8 + b]) << (8 * b);
        put(v, k);
    }
    return true;
}

bool BitStream::readBits(void* dst, unsigned int n)
{
    if (n == 0 || !canRead(n))
        return false;
    // Whole destination bytes, the bits past the n-th cleared.
    unsigned char* d = static_cast<unsigned char*>(dst);
    for (unsigned int done = 0; done < n; done += 32) {
        const unsigned int k = n - done < 32 ? n - done : 32;
        const std::uint32_t v = take(k);
        for (unsigned int b = 0; b < (k + 7) / 8; ++b)
            d[done / 8 + b] = static_cast<unsigned char>(v >> (8 * b));
    }
    return true;
}

bool BitStream::writeUnsignedFloat(float f, unsigned int n, float range)
{
    return writeUnsignedFloat(f / range, n);
}

float BitStream::readUnsignedFloat(unsigned int n, float range) { return readUnsignedFloat(n) * range; }

bool BitStream::writeSignedFloat(float f, unsigned int n, float range) { return writeSignedFloat(f / range, n); }

float BitStream::readSignedFloat(unsigned int n, float range) { return readSignedFloat(n) * range; }

float BitStream::shrinkUnsignedFloat(float u, unsigned int n)
{
    if (!(u >= 0.0f && u <= 1.0f) || n == 0 || n > 32) {
        fail(c_errOutOfRange);
        return 0.0f;
    }
    const double m = maxCode(n);
    const unsigned int q = static_cast<unsigned int>(static_cast<double>(u) * m);
    return static_cast<float>(q / m);
}

float BitStream::shrinkSignedFloat(float f, unsigned int n)
{
    if (!(f >= -1.0f && f <= 1.0f) || n == 0 || n > 32) {
        fail(c_errOutOfRange);
        return 0.0f;
    }
    const float u = shrinkUnsignedFloat((f + 1.0f) * 0.5f, n);
    return static_cast<float>(2.0 * u - 1.0);
}

namespace {

// The two angles of a direction, or false when they are out of range.
bool directionAngles(const Vec3& v, float& azimuth, float& polar)
{
    float z = v.z;
    if (z < -1.0f)
        z = -1.0f;
    if (z > 1.0f)
        z = 1.0f;
    azimuth = std::atan2(v.y, v.x);
    polar = std::acos(z);
    return std::fabs(azimuth) <= c_piF && std::fabs(polar) <= c_piF;
}

Vec3 directionFromAngles(float azimuth, float polar)
{
    const float s = std::sin(polar);
    return Vec3(std::cos(azimuth) * s, std::sin(azimuth) * s, std::cos(polar));
}

} // namespace

bool BitStream::writeNormalVector(const Vec3& v, unsigned int n)
{
    float a, e;
    if (!directionAngles(v, a, e)) {
        fail(c_errOutOfRange);
        return false;
    }
    const bool ok = writeSignedFloat(a / c_piF, n);
    return writeSignedFloat(e / c_piF, n) && ok;
}

Vec3 BitStream::readNormalVector(unsigned int n)
{
    const float a = readSignedFloat(n) * c_piF;
    const float e = readSignedFloat(n) * c_piF;
    return directionFromAngles(a, e);
}

Vec3 BitStream::shrinkNormalVector(const Vec3& v, unsigned int n)
{
    float a, e;
    if (!directionAngles(v, a, e)) {
        fail(c_errOutOfRange);
        return Vec3();
    }
    a = shrinkSignedFloat(a / c_piF, n) * c_piF;
    e = shrinkSignedFloat(e / c_piF, n) * c_piF;
    return directionFromAngles(a, e);
}

bool BitStream::writeUnitQuaternion(const Quat& q, unsigned int n)
{
    float x = q.x, y = q.y, z = q.z;
    if (std::fabs(x) > 1.0f || std::fabs(y) > 1.0f || std::fabs(z) > 1.0f) {
        const float len = std::sqrt(x * x + y * y + z * z + q.w * q.w);
        x /= len;
        y /= len;
        z /= len;
    }
    bool ok = writeUnsigned(q.w < 0.0f ? 1u : 0u, 1);
    ok = writeSignedFloat(x, n) && ok;
    ok = writeSignedFloat(y, n) && ok;
    return writeSignedFloat(z, n) && ok;
}

Quat BitStream::readUnitQuaternion(unsigned int n)
{
    Quat q;
    const bool negative = readUnsigned(1) == 1;
    q.x = readSignedFloat(n);
    q.y = readSignedFloat(n);
    q.z = readSignedFloat(n);
    float s = q.x * q.x + q.y * q.y + q.z * q.z;
    if (s > 1.0f)
        s = 1.0f;
    q.w = std::sqrt(1.0f - s);
    if (negative)
        q.w = -q.w;
    return q;
}

bool BitStream::writeFullVector(const Vec3& v)
{
    bool ok = writeUnsigned(floatBits(v.x), 32);
    ok = writeUnsigned(floatBits(v.y), 32) && ok;
    return writeUnsigned(floatBits(v.z), 32) && ok;
}

Vec3 BitStream::readFullVector()
{
    if (!canRead(96))
        return Vec3();
    Vec3 v;
    for (int i = 0; i < 3; ++i) {
        const float f = bitsFloat(readUnsigned(32));
        // A non-finite value from a peer is taken as 0.
        v[i] = std::isfinite(f) ? f : 0.0f;
    }
    return v;
}

bool BitStream::writeRelativeVector(const Vec3& v, const Vec3& ref, float scale, const unsigned int* table)
{
    const float k = 1.0f / scale;
    const Vec3 d = v - ref;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) * k;
    unsigned int level = 0;
    if (m_relativeCompressionEnabled) {
        for (unsigned int l = 3; l >= 1; --l) {
            if (len < static_cast<float>(1u << (table[l] - 1))) {
                level = l;
                break;
            }
        }
    }
    bool ok = writeUnsigned(level, 2);
    if (level == 0)
        return writeFullVector(v) && ok;
    const float limit = static_cast<float>((1u << (table[level] - 1)) - 1u);
    for (int i = 0; i < 3; ++i) {
        // Rounding (or a negative scale) may put a component past the length;
        // keep it in the width before it becomes an integer.
        float c = d[i] * k;
        if (!(c <= limit))
            c = c > 0 ? limit : 0.0f;
        if (c < -limit)
            c = -limit;
        ok = writeSigned(static_cast<int>(c), table[level]) && ok;
    }
    return ok;
}

Vec3 BitStream::readRelativeVector(const Vec3& ref, float scale, const unsigned int* table)
{
    const unsigned int level = readUnsigned(2);
    if (level == 0)
        return readFullVector();
    Vec3 v;
    for (int i = 0; i < 3; ++i)
        v[i] = static_cast<float>(readSigned(table[level])) * scale + ref[i];
    return v;
}

bool BitStream::writeCompressedVector(const Vec3& v, const Vec3& ref, float scale)
{
    return writeRelativeVector(v, ref, scale, m_compressionVectorBitTable);
}

Vec3 BitStream::readCompressedVector(const Vec3& ref, float scale)
{
    return readRelativeVector(ref, scale, m_compressionVectorBitTable);
}

bool BitStream::writeHighCompressedVector(const Vec3& v, const Vec3& ref, float scale)
{
    return writeRelativeVector(v, ref, scale, m_highCompressionVectorBitTable);
}

Vec3 BitStream::readHighCompressedVector(const Vec3& ref, float scale)
{
    return readRelativeVector(ref, scale, m_highCompressionVectorBitTable);
}

bool BitStream::writeCompressedVector(const Vec3& v, float scale)
{
    if (m_compressionVectorSet)
        return writeCompressedVector(v, m_compressionVector, scale);
    const bool ok = writeUnsigned(0, 2);
    return writeFullVector(v) && ok;
}

Vec3 BitStream::readCompressedVector(float scale) { return readCompressedVector(m_compressionVector, scale); }

void BitStream::setCompressionVector(const Vec3& v)
{
    m_compressionVector = v;
    m_compressionVectorSet = true;
}

void BitStream::resetCompressionVector()
{
    m_compressionVector = Vec3(0.0f, 0.0f, 0.0f);
    m_compressionVectorSet = false;
}

unsigned int BitStream::getAvailableBits() const
{
    if (m_mode == BSRead)
        return m_readPos < bitSize() ? bitSize() - m_readPos : 0;
    const std::uint32_t pos = writePos();
    return pos < m_writeEnd ? static_cast<unsigned int>(m_writeEnd - pos) : 0;
}

bool BitStream::getPosition(BSPosition& p) const
{
    p.bitPosition = getBitPosition();
    p.mode = m_mode;
    return true;
}

bool BitStream::setPosition(const BSPosition& p)
{
    const bool wasGathered = gathered();
    closeWord(); // writes may go on in another word
    if (p.bitPosition > m_bitSize)
        return false;
    if (m_mode == BSRead) {
        m_readPos = p.bitPosition;
    } else {
        setWritePos(p.bitPosition);
        // Writes going on (after a patch of an earlier field, or a rollback)
        // gather at once rather than through one slow write; a handed-in
        // buffer the caller may have filled is left alone.
        if (p.mode == BSWrite && !m_error && (wasGathered || m_ownsBuffer))
            gatherAtWritePos();
    }
    m_mode = p.mode;
    return true;
}

bool BitStream::seekBits(SeekOrigin origin)
{
    closeWord();
    if (origin == SOBegin) {
        m_readPos = 0;
        setWritePos(0);
    } else if (origin == SOEnd) {
        m_readPos = m_bitSize;
        setWritePos(m_bitSize);
    }
    return true;
}

bool BitStream::skipBits(unsigned int n)
{
    if (n == 0)
        return false;
    if (m_mode == BSRead) {
        if (!canRead(n))
            return false;
        m_readPos += n;
        return true;
    }
    // Inside the gathered word (or into the clean one after it) the skipped
    // bits are 0 already: a skip is a write of 0 there.
    if (n <= 32 && gathered() && gather(0, n))
        return true;
    // Unlike a write, a skip is not stopped by an earlier error.
    closeWord();
    const std::uint32_t pos = writePos();
    if (std::uint64_t(pos) + n > m_writeEnd) {
        fail(c_errWritePastEnd);
        return false;
    }
    setWritePos(pos + n);
    if (pos + n > m_bitSize)
        m_bitSize = pos + n;
    return true;
}

bool BitStream::setWritePosition(const BSPosition& p)
{
    m_savedWritePosPresent = true;
    getPosition(m_savedWritePos);
    return setPosition(p);
}

bool BitStream::resetWritePosition()
{
    if (!m_savedWritePosPresent) {
        Debug(c_DTError) << "Call to resetWritePosition without prior call to setPosition";
        return false;
    }
    m_savedWritePosPresent = false;
    return setPosition(m_savedWritePos);
}

bool BitStream::patchUnsigned(const BSPosition& p, unsigned int value, unsigned int n)
{
    const std::uint32_t at = p.bitPosition;
    // Anything else (a read, an error, a field past the position or a
    // pending saved position) takes the general way, with all it does.
    if (m_mode != BSWrite || p.mode != BSWrite || m_error || m_savedWritePosPresent || n - 1u >= 32u ||
        std::uint64_t(at) + n > writePos()) {
        setWritePosition(p);
        const bool ok = writeUnsigned(value, n);
        resetWritePosition();
        return ok;
    }
    // The part of the field in the gathered word goes into the word; the
    // buffer's copy of that word is stale until the word is stored, so a
    // store into the buffer may cover it.
    const std::uint32_t wordStart = gathered() ? static_cast<std::uint32_t>(m_out - m_buffer) * 8 : writePos();
    std::uint32_t pos = at;
    if (pos < wordStart) {
        const unsigned int before = std::min(n, wordStart - pos);
        storeField(pos, value, before);
        if (before == n)
            return true;
        value >>= before;
        n -= before;
        pos = wordStart;
    }
    const std::uint64_t field = lowBits(n) << (pos - wordStart);
    m_word = (m_word & ~field) | (std::uint64_t(value) << (pos - wordStart) & field);
    return true;
}

bool BitStream::beginWrite()
{
    m_transactionOpen = true;
    getPosition(m_transactionPos);
    m_transactionBitSize = bitSize();
    return true;
}

bool BitStream::endWrite()
{
    m_transactionOpen = false;
    return true;
}

bool BitStream::cancelWrite()
{
    setPosition(m_transactionPos);
    m_bitSize = m_transactionBitSize;
    // A word gathered past the size would count as written.
    if (writePos() > m_bitSize)
        dropWord();
    m_transactionOpen = false;
    clearError();
    return true;
}

} // namespace kelv::sarn::io
