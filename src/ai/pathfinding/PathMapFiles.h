#pragma once
// Path-map files through the file layer. A reader learns from a file's head
// how long the whole may be, and reads no more than that: a damaged or
// foreign file costs its head, never its length. Writers put a file below the
// mod's (or overlay's) folder, at the path it is read from, through a
// temporary file beside the old one that is renamed over it (mode 0600).
#include <cstdint>
#include <functional>
#include <string>

namespace kelv::vh::ai {

// Judges a file's head: true with the least and most bytes the whole file
// may have, or false with why it is refused.
using PathMapLength =
    std::function<bool(const std::string& head, std::uint64_t& least, std::uint64_t& most, std::string& why)>;

// Reads headBytes, asks lengthOf, checks the length the file system reports
// and then reads exactly that. False after one Warning naming the file,
// also when it is missing (unless a MissingPathMapsExpected lives).
bool readPathMapFile(const std::string& path, std::uint64_t headBytes, const PathMapLength& lengthOf,
                     std::string& bytes);
// A file without a head, of exactly this length.
bool readPathMapFile(const std::string& path, std::uint64_t length, std::string& bytes);
// Any file of at most maxBytes, read whole; false, without a word, when it
// cannot be opened, is larger or reads short.
bool readBoundedFile(const std::string& path, std::string& bytes, std::uint64_t maxBytes);
// Below the mod's folder: "vh6620/levels/x/Pathfinding/a.raw" lands in
// "mods/<mod>/vh6620/levels/x/pathfinding/a.raw". False after a Warning when
// the path is not relative or climbs, or the write fails.
bool writePathMapFile(const std::string& path, const std::string& bytes);

// Held while a build reads the maps it is about to replace: the first build
// of a level finds none, and that is no fault.
class MissingPathMapsExpected {
public:
    MissingPathMapsExpected() { ++s_holders; }
    ~MissingPathMapsExpected() { --s_holders; }
    MissingPathMapsExpected(const MissingPathMapsExpected&) = delete;
    MissingPathMapsExpected& operator=(const MissingPathMapsExpected&) = delete;
    static bool active() { return s_holders > 0; }

private:
    static int s_holders;
};

// Little-endian fields of the map files.
void putU32(std::string& out, std::uint32_t v);
inline void putI32(std::string& out, std::int32_t v) { putU32(out, static_cast<std::uint32_t>(v)); }
void putF32(std::string& out, float v);

// Reads fields from a byte string, never past its end.
class FieldReader {
public:
    explicit FieldReader(const std::string& bytes) : m_bytes(bytes) {}
    bool u32(std::uint32_t& v);
    bool i32(std::int32_t& v);
    bool f32(float& v);
    bool bytes(void* out, std::uint64_t n);
    std::uint64_t left() const { return m_bytes.size() - m_at; }
    std::uint64_t position() const { return m_at; }

private:
    const std::string& m_bytes;
    std::uint64_t m_at = 0;
};

} // namespace kelv::vh::ai
