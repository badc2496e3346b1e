#pragma once
// Writes a whole .sar archive at once, as the install tool packs a folder:
// the header with its kind identifier, the entries' regions (stored, or LZO1X
// blocks) in the order they were added, and the directory at the end.
#include <string>
#include <vector>

#include "io/FlatArchive.h"
#include "io/SafeStreamUtil.h"

namespace kelv::sarn::io {

class FlatArchiveWriter {
public:
    struct Entry {
        std::string name;
        std::string data;
        u64 time = 0;
    };

    // Offsets inside the last build().
    struct Layout {
        u32 directoryOffset = 0;
        std::vector<u32> entryOffsets; // region of each entry, in add order
    };

    explicit FlatArchiveWriter(FACompression compression = FACNone, u32 identifier = FlatArchive::c_baseArchiveId1)
        : m_compression(compression), m_identifier(identifier)
    {
    }

    FlatArchiveWriter& add(const std::string& name, const std::string& data, u64 time = 0)
    {
        m_entries.push_back({name, data, time});
        return *this;
    }

    // The archive's bytes; empty when they cannot be made (an archive past
    // the 4 GiB its offsets reach, a compressor failure).
    std::string build() const;
    // Writes build() to a file; false on failure.
    bool write(const std::string& path) const;
    const Layout& layout() const { return m_layout; }

private:
    FACompression m_compression;
    u32 m_identifier;
    std::vector<Entry> m_entries;
    mutable Layout m_layout;
};

// The region of an LZO entry: the block count, a table of one record per
// block and the blocks of 32,768 bytes (the last one shorter), each
// compressed with the given row. False when the compressor fails.
bool packLzoRegion(const FlatArchive::LZOAlgorithmInfo& algorithm, const unsigned char* data, u32 size,
                   std::string& region);

} // namespace kelv::sarn::io
