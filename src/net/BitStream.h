#pragma once
// The bit packer of every game message. Stream bit k is bit (k mod 8) of byte
// (k div 8); values go least significant bit first, so the format does not
// depend on the host's byte order. Reads never pass the written size, writes
// never pass the capacity or the limit; a failure sets a sticky error that the
// caller tests after a group of fields.
#include <cstdint>

#include "base/math/Vector.h"
#include "base/math/BaseQuaternion.h"
#include "io/IStream.h"

namespace kelv::sarn::io {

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
    unsigned int getByteSize() const { return (m_bitSize + 7) / 8; }
    unsigned int getBitSize() const { return m_bitSize; }
    void setByteSizeLimit(unsigned int n);
    unsigned int getByteSizeLimit() const { return m_byteSizeLimit; }
    unsigned int getCapacity() const { return m_capacity; }
    const unsigned char* getBuffer() const { return m_buffer; }
    unsigned char* getBuffer() { return m_buffer; }

    bool writeBits(const void* src, unsigned int n);
    bool readBits(void* dst, unsigned int n);

    bool writeUnsigned(unsigned int value, unsigned int bits);
    unsigned int readUnsigned(unsigned int bits);
    bool writeUnsigned(unsigned int value, unsigned int min, unsigned int max);
    unsigned int readUnsigned(unsigned int min, unsigned int max);
    bool writeBool(bool b);
    bool readBool();
    bool writeSigned(int value, unsigned int bits);
    int readSigned(unsigned int bits);

    bool writeUnsignedFloat(float u, unsigned int n);
    float readUnsignedFloat(unsigned int n);
    bool writeUnsignedFloat(float f, unsigned int n, float range);
    float readUnsignedFloat(unsigned int n, float range);
    bool writeSignedFloat(float f, unsigned int n);
    float readSignedFloat(unsigned int n);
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
    unsigned int getBitPosition() const { return m_mode == BSRead ? m_readPos : m_writePos; }
    unsigned int getAvailableBits() const;
    bool getPosition(BSPosition& p) const;
    bool setPosition(const BSPosition& p);
    bool seekBits(SeekOrigin origin);
    bool skipBits(unsigned int n);
    bool setWritePosition(const BSPosition& p);
    bool resetWritePosition();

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
    void fail(std::uint32_t code)
    {
        m_error = true;
        m_errorCode = code;
    }
    bool writeRelativeVector(const Vec3& v, const Vec3& ref, float scale, const unsigned int* table);
    Vec3 readRelativeVector(const Vec3& ref, float scale, const unsigned int* table);

    unsigned char* m_buffer = nullptr;
    std::uint32_t m_capacity = 0;
    bool m_ownsBuffer = false;
    std::uint32_t m_byteSizeLimit = 0;
    std::uint32_t m_bitLimit = 0;
    std::uint32_t m_readPos = 0;
    std::uint32_t m_writePos = 0;
    std::uint32_t m_bitSize = 0;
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

// Number of bits of the ranged form for a range of r values: the smallest
// k >= 1 with 2^k - 1 >= r (0 for r = 0).
unsigned int rangeBitLength(std::uint32_t r);

} // namespace kelv::sarn::io
