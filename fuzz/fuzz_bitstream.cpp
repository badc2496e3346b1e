// Reads every bit-stream form from arbitrary bytes. The first bytes are the
// program (one form per byte), the rest is the stream. Reads must stay inside
// the data, ranged reads inside their range, and an unsigned value written
// back must give the bits it was read from.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "net/BitStream.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

// The input splits into a count byte, the program and the stream data. One stream object then runs
// the program bytes in turn, so its position and error state carry over from one form to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::size_t ops = data[0] % 48 + 1;
    // Keeps the unsigned subtraction for n from wrapping below zero; a one-byte input ends up with
    // no forms and an empty stream.
    if (ops > size - 1)
        ops = size - 1;
    const std::uint8_t* program = data + 1;
    const std::uint8_t* bytes = data + 1 + ops;
    const std::size_t n = size - 1 - ops;
    if (n > 1472)
        return 0;
    BitStream s(1472);
    s.setByteSizeLimit(0);
    if (!s.set(bytes, static_cast<unsigned>(n)))
        std::abort();
    s.seekBits(SOBegin);
    s.setMode(BSRead);
    for (std::size_t i = 0; i < ops; ++i) {
        const std::uint8_t op = program[i];
        // The low four bits pick the form and the high four the width: 0x52 runs case 2 with width
        // 5 * 2 + 1 = 11.
        const unsigned width = (op >> 4) * 2 + 1; // 1..31
        const unsigned before = s.getBitPosition();
        switch (op & 15) {
        case 0: {
            const unsigned v = s.readUnsigned(width);
            if (!s.hasError()) {
                BitStream check(8);
                check.writeUnsigned(v, width);
                unsigned char raw[4] = {0, 0, 0, 0};
                // Going back to the start and reading the same width again also leaves the stream
                // where the first read ended, so the next form carries on from there.
                BSPosition p{before, BSRead};
                s.setPosition(p);
                if (!s.readBits(raw, width) || std::memcmp(raw, check.getBuffer(), 4) != 0)
                    std::abort();
            }
            break;
        }
        case 1: s.readSigned(width); break;
        case 2: {
            const unsigned min = op * 3u, max = min + width * 5u;
            const unsigned v = s.readUnsigned(min, max);
            // Checked without asking hasError, so even a failed read must give a value in range.
            // For op 0x52 the range is 246 to 301.
            if (v < min || v > max)
                std::abort();
            break;
        }
        case 3: s.readBool(); break;
        case 4: s.readUnsignedFloat(width, 10.0f); break;
        case 5: {
            const float f = s.readSignedFloat(width);
            // Written as a negated range test so that a NaN, which fails both comparisons, aborts
            // too.
            if (!(f >= -1.0f && f <= 1.0f))
                std::abort();
            break;
        }
        case 6: s.readNormalVector(width % 16 + 1); break;
        case 7: s.readUnitQuaternion(width % 16 + 1); break;
        case 8: {
            const Vec3 v = s.readFullVector();
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                std::abort();
            break;
        }
        case 9: s.readCompressedVector(Vec3(1, 2, 3), 0.01f); break;
        case 10: s.readHighCompressedVector(Vec3(0, 0, 0), 0.5f); break;
        case 11: s.skipBits(width * 7); break;
        case 12: {
            BSPosition p{static_cast<std::uint32_t>(op) * 13u, BSRead};
            s.setPosition(p);
            break;
        }
        case 13: s.seekBits(op & 16 ? SOEnd : SOBegin); break;
        case 14: {
            // The largest request is 31 * 16 = 496 bits, or 62 bytes, so it fits.
            unsigned char out[64];
            s.readBits(out, width * 16);
            break;
        }
        default: s.clearError(); break;
        }
        if (s.getBitPosition() > s.getBitSize())
            std::abort();
    }
    return 0;
}
