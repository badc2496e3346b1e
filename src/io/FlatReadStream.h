#pragma once
// The stream of one stored entry of a .sar archive, and its position-keyed
// scrambled variant. Every read seeks the archive's shared file stream first,
// so streams of one archive may be read in any interleaving.
#include <string>

#include "base/Component.h"
#include "base/SmartPtr.h"
#include "io/FlatArchive.h"

namespace kelv::sarn::io {

class FlatReadStream
    : public kelv::sarn::Component<kelv::sarn::Bases<INonlinearStream>,
                                   kelv::sarn::Answers<kelv::sarn::Itf<INonlinearStream, IID_IStream>,
                                                       kelv::sarn::Itf<INonlinearStream, IID_INonlinearStream>>> {
public:
    // The record is copied: a later change to the directory does not move
    // the stream's window in the file.
    FlatReadStream(FlatArchive& archive, const FlatArchive::File& file, const std::string& name);
    FlatReadStream(const FlatReadStream&) = delete;
    FlatReadStream& operator=(const FlatReadStream&) = delete;

    u32 read(void* buffer, u32 size) override;
    u32 write(const void* data, u32 size) override;
    bool skip(u32 count) override;
    u32 getAvailableBytes() override { return m_file.storedSize - m_position; }
    IStream* clone() override;
    bool canRead() override { return true; }
    bool canWrite() override { return false; }
    bool seek(SeekOrigin origin, i32 offset) override;
    u32 getPosition() override { return m_position; }
    u32 getSize() override { return m_file.storedSize; }

protected:
    ~FlatReadStream() override;

    // Clamps the request to the entry and seeks the file there; 0 when
    // nothing can be transferred.
    u32 prepare(u32 size);

    kelv::sarn::SmartPtr<FlatArchive> m_archive;
    FlatArchive::File m_file;
    std::string m_name;
    u32 m_position = 0;
};

// Each byte is XORed with the low byte of its offset in the archive file, so
// the same operation scrambles and unscrambles.
class FlatXORReadStream : public FlatReadStream {
public:
    using FlatReadStream::FlatReadStream;

    u32 read(void* buffer, u32 size) override;
    u32 write(const void* data, u32 size) override;

protected:
    ~FlatXORReadStream() override = default;
};

// The "Seek failed" warning of the entry streams; answers false.
bool refuseEntrySeek(const FlatArchive& archive, const std::string& name, SeekOrigin origin, i32 offset);

} // namespace kelv::sarn::io
