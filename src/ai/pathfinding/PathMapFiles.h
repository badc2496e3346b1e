#pragma once
// Whole path-map files through the file layer: read in one piece so that a
// reader can check every byte before it changes anything, and written to a
// temporary file beside the old one, then renamed over it (mode 0600).
#include <cstdint>
#include <string>

namespace kelv::vh::ai {

// False when the file cannot be opened, is larger than maxBytes or reads short.
bool readPathMapFile(const std::string& path, std::string& bytes, std::uint64_t maxBytes);
bool writePathMapFile(const std::string& path, const std::string& bytes);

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
