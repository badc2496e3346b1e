#pragma once
// The bit packer of every game message. Stream bit k is bit (k mod 8) of byte
// (k div 8); values go least significant bit first, so the format does not
// depend on the host's byte order. Reads never pass the written size, writes
// never pass the capacity or the limit; a failure sets a sticky error that the
// caller tests after a group of fields.
//
// The integer forms are inline: a read is one 64-bit load of the buffer, and
// writes gather in a register that goes to the buffer 32 bits at a time. Bytes
// of the buffer not wholly inside an aligned 32-bit word, at its end, go byte
// by byte, so no access leaves it.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/math/Vector.h"
#include "base/math/BaseQuaternion.h"
#include "io/IStream.h"

namespace kelv::sarn::io {

// Number of bits of the ranged form for a range of r values: the smallest
// k >= 1 with 2^k - 1 >= r (0 for r = 0).
constexpr unsigned int rangeBitLength(std::uint32_t r) { return static_cast<unsigned int>(std::bit_width(r)); }

enum BSMode : std::uint32_t { BSWrite = 0, BSRead = 1 };

struct BSPosition {
    std::uint32_t bitPosition = 0;
    BSMode mode = BSWrite;
};

class BitStream {
public:
    // Error codes of the last failure.
    static constexpr std::uint32_t c_errWritePastEnd = 1;
    static constexpr std::uint32_t c_errReadPastEnd = 2;
    static constexpr std::uint32_t c_errOutOfRange = 4;

    explicit BitStream(unsigned int capacity);
    BitStream(unsigned char* buffer, unsigned int capacity);
    ~BitStream();
    BitStream(const BitStream&) = delete;
    BitStream& operator=(const BitStream&) = delete;

    void init(unsigned char* buffer, unsigned int capacity);
    void clear();
    bool set(const unsigned char* data, unsigned int n);
    void setByteSize(unsigned int n);
    unsigned int getByteSize() const { return (bitSize() + 7) / 8; }
    unsigned int getBitSize() const { return bitSize(); }
    void setByteSizeLimit(unsigned int n);
    unsigned int getByteSizeLimit() const { return m_byteSizeLimit; }
    unsigned int getCapacity() const { return m_capacity; }
    // The buffer holds every written bit once it is asked for (and whenever
    // the stream reads); a buffer handed in at construction is read through
    // getBuffer, or after the stream is gone.
    const unsigned char* getBuffer() const
    {
        storeWord();
        return m_buffer;
    }
    // Whoever may write into the buffer makes the stream read its words anew.
    unsigned char* getBuffer()
    {
        closeWord();
        m_dirtyBytes = m_capacity;
        return m_buffer;
    }

    bool writeBits(const void* src, unsigned int n);
    bool readBits(void* dst, unsigned int n);

    bool writeUnsigned(unsigned int value, unsigned int bits)
    {
        if (bits - 1u < 32u && gather(value, bits)) [[likely]]
            return true;
        return writeSlowly(value, bits);
    }
    unsigned int readUnsigned(unsigned int bits)
    {
        if (bits - 1u >= 32u) {
            refuseWidth(bits, true);
            return 0;
        }
        return canRead(bits) ? take(bits) : 0u;
    }
    bool writeUnsigned(unsigned int value, unsigned int min, unsigned int max)
    {
        if ((value < min) | (value > max)) {
            fail(c_errOutOfRange);
            return false;
        }
        return writeUnsigned(value - min, rangeBitLength(max - min + 1));
    }
    unsigned int readUnsigned(unsigned int min, unsigned int max)
    {
        const unsigned int v = readUnsigned(rangeBitLength(max - min + 1)) + min;
        // A peer can send a code past the range; hand out an in-range value.
        if (v > max || v < min) {
            fail(c_errOutOfRange);
            return min;
        }
        return v;
    }
    bool writeBool(bool b)
    {
        writeUnsigned(b ? 1u : 0u, 1);
        return b;
    }
    bool readBool() { return readUnsigned(1) == 1; }
    // The sign is the first bit, so sign and magnitude go as one field.
    bool writeSigned(int value, unsigned int bits)
    {
        if (bits - 1u >= 32u) {
            refuseWidth(bits, false);
            return false;
        }
        const unsigned int magnitude =
            value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
        return writeUnsigned((value < 0 ? 1u : 0u) | magnitude << 1, bits);
    }
    int readSigned(unsigned int bits)
    {
        if (bits - 1u >= 32u) {
            refuseWidth(bits, false);
            return 0;
        }
        if (!canRead(bits))
            return 0;
        const std::uint32_t v = take(bits);
        const int magnitude = static_cast<int>(v >> 1);
        return v & 1u ? -magnitude : magnitude;
    }

    // The writers truncate u * (2^n - 1); the readers give code / (2^n - 1).
    bool writeUnsignedFloat(float u, unsigned int n)
    {
        if (!(u >= 0.0f && u <= 1.0f)) {
            fail(c_errOutOfRange);
            return false;
        }
        return writeUnitCode(u, n);
    }
    float readUnsignedFloat(unsigned int n)
    {
        if (n - 1u >= 32u) {
            fail(c_errOutOfRange);
            return 0.0f;
        }
        return static_cast<float>(readUnsigned(n) / maxCode(n));
    }
    bool writeUnsignedFloat(float f, unsigned int n, float range);
    float readUnsignedFloat(unsigned int n, float range);
    bool writeSignedFloat(float f, unsigned int n)
    {
        // |f| <= 1 (and not NaN) on the bits, which takes fewer steps.
        if ((std::bit_cast<std::uint32_t>(f) & 0x7FFFFFFFu) > std::bit_cast<std::uint32_t>(1.0f)) {
            fail(c_errOutOfRange);
            return false;
        }
        return writeUnitCode((f + 1.0f) * 0.5f, n);
    }
    float readSignedFloat(unsigned int n) { return static_cast<float>(2.0 * readUnsignedFloat(n) - 1.0); }
    bool writeSignedFloat(float f, unsigned int n, float range);
    float readSignedFloat(unsigned int n, float range);
    float shrinkUnsignedFloat(float u, unsigned int n);
    float shrinkSignedFloat(float f, unsigned int n);

    bool writeNormalVector(const Vec3& v, unsigned int n);
    Vec3 readNormalVector(unsigned int n);
    Vec3 shrinkNormalVector(const Vec3& v, unsigned int n);
    bool writeUnitQuaternion(const Quat& q, unsigned int n);
    Quat readUnitQuaternion(unsigned int n);
    bool writeFullVector(const Vec3& v);
    Vec3 readFullVector();
    bool writeCompressedVector(const Vec3& v, const Vec3& ref, float scale);
    Vec3 readCompressedVector(const Vec3& ref, float scale);
    bool writeHighCompressedVector(const Vec3& v, const Vec3& ref, float scale);
    Vec3 readHighCompressedVector(const Vec3& ref, float scale);
    bool writeCompressedVector(const Vec3& v, float scale);
    Vec3 readCompressedVector(float scale);
    void setCompressionVector(const Vec3& v);
    void resetCompressionVector();

    void setMode(BSMode mode) { m_mode = mode; }
    BSMode getMode() const { return m_mode; }
    unsigned int getBitPosition() const { return m_mode == BSRead ? m_readPos : writePos(); }
    unsigned int getAvailableBits() const;
    bool getPosition(BSPosition& p) const;
    bool setPosition(const BSPosition& p);
    bool seekBits(SeekOrigin origin);
    bool skipBits(unsigned int n);
    bool setWritePosition(const BSPosition& p);
    bool resetWritePosition();
    // The same bits as setWritePosition(p), writeUnsigned(value, bits) and
    // resetWritePosition(), for a field that lies wholly before the write
    // position: it is written in place, and the gathered word stays as it is.
    bool patchUnsigned(const BSPosition& p, unsigned int value, unsigned int bits);

    bool beginWrite();
    bool endWrite();
    bool cancelWrite();

    bool hasError() const { return m_error; }
    std::uint32_t getErrorCode() const { return m_errorCode; }
    void clearError()
    {
        m_error = false;
        m_errorCode = 0;
    }

    static bool m_relativeCompressionEnabled;
    static const unsigned int m_compressionVectorBitTable[4];
    static const unsigned int m_highCompressionVectorBitTable[4];

private:
    static double maxCode(unsigned int n) { return static_cast<double>((std::uint64_t(1) << n) - 1u); }
    // u, already within 0 to 1, as its n-bit code.
    bool writeUnitCode(float u, unsigned int n)
    {
        if (n - 1u >= 32u) {
            fail(c_errOutOfRange);
            return false;
        }
        return writeUnsigned(static_cast<unsigned int>(static_cast<double>(u) * maxCode(n)), n);
    }
    // An error closes the gathered word, so that writes stop at it.
    void fail(std::uint32_t code)
    {
        m_error = true;
        m_errorCode = code;
        closeWord();
    }
    // A width outside 1 to 32 is out of range, except that the unsigned
    // forms take 0 bits as moving nothing.
    void refuseWidth(unsigned int bits, bool zeroMovesNothing)
    {
        if (bits != 0 || !zeroMovesNothing)
            fail(c_errOutOfRange);
    }
    bool canWrite(std::uint64_t n)
    {
        if (m_error)
            return false;
        if (writePos() + n > m_writeEnd) {
            fail(c_errWritePastEnd);
            return false;
        }
        return true;
    }
    bool canRead(std::uint64_t n)
    {
        if (gathered())
            closeWord();
        if (m_readPos + n > m_bitSize) {
            fail(c_errReadPastEnd);
            return false;
        }
        return true;
    }
    static std::uint64_t loadWord(const unsigned char* p)
    {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if constexpr (std::endian::native == std::endian::big)
            w = __builtin_bswap64(w);
        return w;
    }
    static std::uint32_t loadHalf(const unsigned char* p)
    {
        std::uint32_t w;
        std::memcpy(&w, p, 4);
        if constexpr (std::endian::native == std::endian::big)
            w = __builtin_bswap32(w);
        return w;
    }
    static void storeHalf(unsigned char* p, std::uint32_t w)
    {
        if constexpr (std::endian::native == std::endian::big)
            w = __builtin_bswap32(w);
        std::memcpy(p, &w, 4);
    }
    static void storeLong(unsigned char* p, std::uint64_t w)
    {
        if constexpr (std::endian::native == std::endian::big)
            w = __builtin_bswap64(w);
        std::memcpy(p, &w, 8);
    }
    // The write position is bit m_fill % 32 of the buffer's aligned 32-bit
    // word at m_out. Writes gather in m_word: its low half is that word, of
    // which the first m_fill bits are written. A field has at most 32 bits,
    // so it may run on into the high half; one that fills the low half sends
    // it to the buffer, and the high half takes its place. The word also goes
    // to the buffer before anything reads or hands out the buffer. A word is
    // gathered only when it lies wholly in the buffer and before the write
    // end, so a field that stays in it needs no other test. Moving on to the
    // next word is allowed up to m_lastOut: the last word that may be
    // gathered, or the gathered one when the next may hold set bits. While no
    // word is gathered (and after an error) m_fill has c_notGathered added
    // and m_lastOut is the buffer's start, so that every write takes the slow
    // way, which checks it. A word is gathered only while it holds no set bit
    // from the write position on, so a gathered field is simply added; fields
    // written over earlier ones (or over what a rollback left) take the slow
    // way, which keeps the bits around them.
    static std::uint64_t lowBits(unsigned int n) { return (std::uint64_t(1) << n) - 1u; }
    bool gather(std::uint32_t value, unsigned int n)
    {
        // Read before the tests, so that they stay in registers from one
        // write to the next.
        const std::uint32_t fill = m_fill;
        const std::uint64_t word = m_word | (value & lowBits(n)) << fill;
        const std::uint32_t filled = fill + n;
        if (filled < 32) [[likely]] {
            m_word = word;
            m_fill = filled;
            return true;
        }
        unsigned char* const out = m_out;
        if (out >= m_lastOut)
            return false;
        // The members are set after the store, which may alias them.
        storeHalf(out, static_cast<std::uint32_t>(word));
        m_word = word >> 32;
        m_fill = filled - 32;
        m_out = out + 4;
        return true;
    }
    static constexpr std::uint32_t c_notGathered = 32;
    bool gathered() const { return m_fill < c_notGathered; }
    std::uint32_t writePos() const { return static_cast<std::uint32_t>(m_out - m_buffer) * 8 + m_fill % 32; }
    // Only while no word is gathered.
    void setWritePos(std::uint32_t pos)
    {
        m_out = m_buffer + pos / 32 * 4;
        m_fill = pos % 32 + c_notGathered;
    }
    // The gathered word counts as written: the words gathered one after the
    // other on the fast way are counted when it closes.
    void countWritten()
    {
        const std::uint32_t bytes = static_cast<std::uint32_t>(m_out - m_buffer) + 4;
        if (gathered() && bytes > m_dirtyBytes)
            m_dirtyBytes = bytes;
    }
    // The gathered bits reach the buffer; the word stays gathered.
    void storeWord() const
    {
        if (gathered())
            storeHalf(m_out, static_cast<std::uint32_t>(m_word));
    }
    void closeWord()
    {
        countWritten();
        storeWord();
        m_bitSize = bitSize();
        dropWord();
    }
    void dropWord()
    {
        m_fill |= c_notGathered;
        m_lastOut = m_buffer;
    }
    // While a word is gathered, writes raise the size only here.
    std::uint32_t bitSize() const { return gathered() && writePos() > m_bitSize ? writePos() : m_bitSize; }
    bool writeSlowly(std::uint32_t value, unsigned int n);
    void put(std::uint32_t value, unsigned int n);
    // The n bits at bit position at of the buffer, the bits around them kept.
    void storeField(std::uint32_t at, std::uint32_t value, unsigned int n);
    void gatherAtWritePos();
    // The n (1 to 32) bits at the read position, which holds them (canRead
    // said so, and closed the gathered word); bits past them are masked off,
    // so what lies beyond the size never shows.
    std::uint32_t take(unsigned int n)
    {
        const std::uint32_t pos = m_readPos;
        const std::size_t at = pos >> 3;
        const std::uint64_t w = at + 8 <= m_capacity ? loadWord(m_buffer + at) >> (pos & 7u) : takeBytewise(n);
        m_readPos = pos + n;
        return static_cast<std::uint32_t>(w & ((std::uint64_t(1) << n) - 1u));
    }
    std::uint64_t takeBytewise(unsigned int n) const;
    bool writeRelativeVector(const Vec3& v, const Vec3& ref, float scale, const unsigned int* table);
    Vec3 readRelativeVector(const Vec3& ref, float scale, const unsigned int* table);

    unsigned char* m_buffer = nullptr;
    std::uint32_t m_capacity = 0;
    bool m_ownsBuffer = false;
    std::uint32_t m_byteSizeLimit = 0;
    std::uint32_t m_bitLimit = 0;
    // Where writes must end: the capacity or the limit, whichever is lower.
    std::uint64_t m_writeEnd = 0;
    std::uint64_t m_word = 0;
    unsigned char* m_out = nullptr;
    unsigned char* m_lastOut = nullptr;
    std::uint32_t m_fill = c_notGathered;
    // The end of the last 32-bit word wholly in the buffer and before the
    // write end.
    std::uint64_t m_wholeWordsEnd = 0;
    std::uint32_t m_readPos = 0;
    std::uint32_t m_bitSize = 0;
    // Bytes from the start of the buffer that may differ from 0 (besides the
    // gathered word, counted when it closes); the buffer past them is all 0.
    std::uint32_t m_dirtyBytes = 0;
    bool m_error = false;
    std::uint32_t m_errorCode = 0;
    BSMode m_mode = BSWrite;
    bool m_transactionOpen = false;
    BSPosition m_transactionPos;
    std::uint32_t m_transactionBitSize = 0;
    bool m_savedWritePosPresent = false;
    BSPosition m_savedWritePos;
    Vec3 m_compressionVector;
    bool m_compressionVectorSet = false;
};

} // namespace kelv::sarn::io
