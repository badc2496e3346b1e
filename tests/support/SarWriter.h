#pragma once
// Writes small .sar archives for tests, independently of the reader: the
// header with its kind identifier, the entries' regions (stored, or LZO1X-999
// blocks of 32,768 bytes) and the directory at the end.
#include <cstdint>
#include <string>
#include <vector>

namespace vhtest {

class SarWriter {
public:
    static constexpr std::uint32_t c_baseIdentifier = 0x5A3C9E01u;

    struct Entry {
        std::string name;
        std::string data;
        std::uint64_t time = 0;
    };

    // Compression 0 stores entries as they are, 1 as LZO1X blocks.
    explicit SarWriter(std::uint32_t compression = 0, std::uint32_t identifier = c_baseIdentifier)
        : m_compression(compression), m_identifier(identifier)
    {
    }

    SarWriter& add(const std::string& name, const std::string& data, std::uint64_t time = 0)
    {
        m_entries.push_back({name, data, time});
        return *this;
    }

    // The archive's bytes.
    std::string build() const;
    // Writes build() to a file; false on failure.
    bool write(const std::string& path) const;

    // Offsets inside the last build(), for tests that damage an archive.
    struct Layout {
        std::uint32_t directoryOffset = 0;
        std::vector<std::uint32_t> entryOffsets; // region of each entry, in add order
    };
    const Layout& layout() const { return m_layout; }

private:
    std::uint32_t m_compression;
    std::uint32_t m_identifier;
    std::vector<Entry> m_entries;
    mutable Layout m_layout;
};

// Bytes that never repeat in a short span, so LZO blocks stay large and a
// misplaced byte shows; the same seed gives the same bytes.
std::string patternedBytes(std::size_t size, std::uint32_t seed);

} // namespace vhtest
