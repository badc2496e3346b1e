#pragma once
// The stream of one LZO1X-compressed entry of a .sar archive: a block table,
// then the compressed blocks. One block is held decompressed at a time, so
// sequential reads decompress every block once and random access costs one
// block per jump.
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/SmartPtr.h"
#include "io/FlatArchive.h"

namespace kelv::sarn::io {

class FlatLZOReadStream
    : public kelv::sarn::Component<kelv::sarn::Bases<INonlinearStream>,
                                   kelv::sarn::Answers<kelv::sarn::Itf<INonlinearStream, IID_IStream>,
                                                       kelv::sarn::Itf<INonlinearStream, IID_INonlinearStream>>> {
public:
    static constexpr u32 c_blockBufferSize = 32772;

    // A stream with one reference for the caller, or null (with a "Warning"
    // naming the archive) when the entry's block table does not fit its
    // region or does not add up to the entry's size.
    static FlatLZOReadStream* create(FlatArchive& archive, const FlatArchive::File& file, const std::string& name);

    FlatLZOReadStream(const FlatLZOReadStream&) = delete;
    FlatLZOReadStream& operator=(const FlatLZOReadStream&) = delete;

    // Stops short, with a "Warning", at a block that is cut short or does
    // not decompress to its stated length.
    u32 read(void* buffer, u32 size) override;
    u32 write(const void*, u32) override { return 0; }
    bool skip(u32 count) override;
    u32 getAvailableBytes() override { return m_file.uncompressedSize - m_position; }
    IStream* clone() override { return create(*m_archive, m_file, m_name); }
    bool canRead() override { return true; }
    bool canWrite() override { return false; }
    bool seek(SeekOrigin origin, i32 offset) override;
    u32 getPosition() override { return m_position; }
    u32 getSize() override { return m_file.uncompressedSize; }

protected:
    ~FlatLZOReadStream() override;

private:
    FlatLZOReadStream(FlatArchive& archive, const FlatArchive::File& file, const std::string& name);
    bool loadBlockTable();
    bool loadBlock(u32 index);
    void warn(const std::string& why) const;

    std::vector<FlatArchive::LZOBlockEntry> m_blocks;
    std::vector<u32> m_blockStarts;
    int m_currentBlock = -1;
    std::vector<unsigned char> m_blockBuffer;
    std::vector<unsigned char> m_compressedBuffer;
    kelv::sarn::SmartPtr<FlatArchive> m_archive;
    FlatArchive::File m_file;
    std::string m_name;
    u32 m_position = 0;
};

} // namespace kelv::sarn::io
