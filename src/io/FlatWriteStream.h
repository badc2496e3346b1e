/*
 * Provides two entry streams that call themselves writable and discard what they are given. They
 * differ in their answer: FlatWriteStream reports 0 bytes written, while FlatXORWriteStream
 * reports the full size.
 */
#pragma once
// Write streams of a .sar archive entry. Archives are only read here, so both
// keep nothing: they exist for the archive interface's shape.
#include <string>

#include "base/Component.h"
#include "base/SmartPtr.h"
#include "io/MemStream.h"

namespace kelv::sarn::io {

// Declared only, since the streams hold a pointer and never look inside the archive.
class FlatArchive;

class FlatWriteStream
    : public kelv::sarn::Component<kelv::sarn::Bases<INonlinearStream, IAsyncStream>,
                                   kelv::sarn::Answers<kelv::sarn::Itf<INonlinearStream, IID_IStream>,
                                                       kelv::sarn::Itf<INonlinearStream, IID_INonlinearStream>,
                                                       kelv::sarn::Itf<IAsyncStream, IID_IAsyncStream>>> {
public:
    // Takes no stream count on the archive, unlike the read streams.
    FlatWriteStream(FlatArchive* archive, const std::string& name) : m_archive(archive), m_name(name) {}
    FlatWriteStream(const FlatWriteStream&) = delete;
    FlatWriteStream& operator=(const FlatWriteStream&) = delete;

    u32 read(void*, u32) override { return 0; }
    // A caller must take this 0 as final, because canWrite stays true and a retry gets the same
    // answer.
    u32 write(const void*, u32) override { return 0; }
    bool skip(u32) override { return false; }
    u32 getAvailableBytes() override { return 0; }
    IStream* clone() override { return nullptr; }
    bool canRead() override { return false; }
    bool canWrite() override { return true; }
    bool seek(SeekOrigin, i32) override { return false; }
    // The first inner stream's position; 0 without one.
    u32 getPosition() override { return m_inner[0] ? m_inner[0]->getPosition() : 0; }
    u32 getSize() override { return 0; }
    // Null means that no transfer was started, so the caller has no result to release.
    IAsyncResult* beginRead(void*, u32, u32) override { return nullptr; }
    u32 endRead(IAsyncResult*) override { return 0; }
    IAsyncResult* beginWrite(const void*, u32, u32) override { return nullptr; }
    u32 endWrite(IAsyncResult*) override { return 0; }

protected:
    ~FlatWriteStream() override = default;

private:
    // The stream may outlive the archive, so code that begins to use this pointer must first
    // secure a reference.
    [[maybe_unused]] FlatArchive* m_archive; // no reference held
    std::string m_name;
    kelv::sarn::SmartPtr<INonlinearStream> m_inner[2];
};

// Overrides the transfers of MemStream, so written data does not reach its buffer. seek,
// getPosition and getSize are not overridden here and keep the inherited behaviour.
class FlatXORWriteStream : public MemStream {
public:
    FlatXORWriteStream(FlatArchive* archive, const std::string& name) : m_archive(archive), m_name(name) {}

    IBase* queryInterface(u32 iid) override
    {
        // These ids all yield the same pointer, with IMemStream naming the path to IBase. No
        // reference is added here, and other ids get null, although the asynchronous calls are
        // overridden below.
        if (iid == IID_IBase || iid == IID_IStream || iid == IID_INonlinearStream)
            return static_cast<IBase*>(static_cast<IMemStream*>(this));
        return nullptr;
    }
    u32 read(void*, u32) override { return 0; }
    // Writing 512 bytes answers 512, so a caller that checks the count carries on as after a full
    // write.
    u32 write(const void*, u32 size) override { return size; }
    bool skip(u32) override { return false; }
    u32 getAvailableBytes() override { return 0; }
    IStream* clone() override { return nullptr; }
    bool canRead() override { return false; }
    bool canWrite() override { return true; }
    IAsyncResult* beginRead(void*, u32, u32) override { return nullptr; }
    u32 endRead(IAsyncResult*) override { return 0; }
    IAsyncResult* beginWrite(const void*, u32, u32) override { return nullptr; }
    u32 endWrite(IAsyncResult*) override { return 0; }

protected:
    ~FlatXORWriteStream() override = default;

private:
    [[maybe_unused]] FlatArchive* m_archive; // no reference held
    std::string m_name;
};

} // namespace kelv::sarn::io
