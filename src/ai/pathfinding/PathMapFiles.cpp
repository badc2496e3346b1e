/*
 * Loads path-map files whose length is judged before the body is read, and codes the fields inside
 * them. A checked read goes from open to size, head, permitted length and body; a failed step
 * returns false. The fixed-length overload takes the same path with an empty head. FieldReader's
 * typed reads all pass through its bytes method, which holds the single bounds check.
 */
#include "ai/pathfinding/PathMapFiles.h"

#include <cstring>

#include "ai/pathfinding/PathfindingDiagnostics.h"
#include "io/File.h"
#include "io/InstallationPath.h"
#include "io/UnixFileSystem.h"

namespace kelv::vh::ai {

// A count rather than a flag, so that holders can nest: the end of an inner one leaves the outer
// in force.
int MissingPathMapsExpected::s_holders = 0;

bool readPathMapFile(const std::string& path, std::uint64_t headBytes, const PathMapLength& lengthOf,
                     std::string& bytes)
{
    const auto refuse = [&path](const std::string& why) {
        warnRefusedFile(path, why);
        return false;
    };
    sarn::io::File file;
    if (!file.open(path, sarn::io::FMOpen, sarn::io::FARead, 0)) {
        // Only the warning is held back; the caller still gets false, and other refusals still
        // warn.
        if (!MissingPathMapsExpected::active())
            warnRefusedFile(path, "it is missing or cannot be opened");
        return false;
    }
    // Sizes below 4 GiB fit the 32-bit counts that the reads below are cast to.
    if (file.exceedsPositionRange())
        return refuse("it is 4 GiB or more");
    const std::uint64_t size = file.getSize();
    if (size < headBytes)
        return refuse("it ends inside its header");
    std::string head(static_cast<std::size_t>(headBytes), '\0');
    if (headBytes != 0 && file.read(head.data(), static_cast<sarn::u32>(headBytes)) != headBytes)
        return refuse("its header cannot be read");
    std::uint64_t least = 0, most = 0;
    std::string why;
    if (!lengthOf(head, least, most, why))
        return refuse(why);
    if (size < least)
        return refuse("it is shorter than its header says");
    if (size > most)
        return refuse("it is longer than its header allows");
    // The caller's string is first touched here, so earlier refusals leave it alone; a short read
    // of the body does not.
    bytes = std::move(head);
    bytes.resize(static_cast<std::size_t>(size));
    const std::uint64_t rest = size - headBytes;
    if (rest != 0 && file.read(bytes.data() + headBytes, static_cast<sarn::u32>(rest)) != rest)
        return refuse("it reads short");
    return true;
}

bool readPathMapFile(const std::string& path, std::uint64_t length, std::string& bytes)
{
    // With a head of 0 bytes the head is not read, and equal bounds demand the exact length.
    return readPathMapFile(
        path, 0,
        [length](const std::string&, std::uint64_t& least, std::uint64_t& most, std::string&) {
            least = most = length;
            return true;
        },
        bytes);
}

bool readBoundedFile(const std::string& path, std::string& bytes, std::uint64_t maxBytes)
{
    sarn::io::File file;
    if (!file.open(path, sarn::io::FMOpen, sarn::io::FARead, 0))
        return false;
    if (file.exceedsPositionRange())
        return false;
    const std::uint64_t size = file.getSize();
    if (size > maxBytes)
        return false;
    bytes.assign(static_cast<std::size_t>(size), '\0');
    // An empty file succeeds without a read.
    return size == 0 || file.read(bytes.data(), static_cast<sarn::u32>(size)) == size;
}

bool writePathMapFile(const std::string& path, const std::string& bytes)
{
    std::string below;
    // The order matters: scriptWritePath has to succeed before the path in below is used.
    return sarn::io::scriptWritePath(path, "path map file", below) &&
           sarn::io::UnixFileSystem::replaceFile(below, bytes, sarn::io::UnixFileSystem::Private);
}

void putU32(std::string& out, std::uint32_t v)
{
    // Shifts fix the byte order whatever the host's is: 0x01020304 is stored as 04 03 02 01.
    const char b[4] = {static_cast<char>(v & 0xffu), static_cast<char>((v >> 8) & 0xffu),
                       static_cast<char>((v >> 16) & 0xffu), static_cast<char>(v >> 24)};
    out.append(b, 4);
}

void putF32(std::string& out, float v)
{
    std::uint32_t bits;
    // Copies the bit pattern without converting the value: 1.0f becomes 0x3f800000.
    std::memcpy(&bits, &v, sizeof bits);
    putU32(out, bits);
}

bool FieldReader::bytes(void* out, std::uint64_t n)
{
    // Comparing with what is left avoids a sum that could overflow. A failed read does not advance
    // the position.
    if (n > left())
        return false;
    if (n != 0)
        std::memcpy(out, m_bytes.data() + m_at, static_cast<std::size_t>(n));
    m_at += n;
    return true;
}

bool FieldReader::u32(std::uint32_t& v)
{
    unsigned char b[4];
    if (!bytes(b, 4))
        return false;
    v = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    return true;
}

bool FieldReader::i32(std::int32_t& v)
{
    std::uint32_t u;
    if (!u32(u))
        return false;
    v = static_cast<std::int32_t>(u);
    return true;
}

bool FieldReader::f32(float& v)
{
    std::uint32_t u;
    if (!u32(u))
        return false;
    std::memcpy(&v, &u, sizeof v);
    return true;
}

} // namespace kelv::vh::ai
