#pragma once
// A stream on one POSIX descriptor. Every open descriptor is listed in
// fileDescriptors, so a restart can close them before it replaces the process.
#include <set>
#include <string>

#include "base/Component.h"
#include "base/SmartPtr.h"
#include "io/FileInfo.h"
#include "io/IStream.h"
#include "io/UnixFileSystem.h"

namespace kelv::sarn::io {

class UnixFileStream
    : public kelv::sarn::Component<
          kelv::sarn::Bases<INonlinearStream, IAsyncStream>,
          kelv::sarn::Answers<kelv::sarn::Itf<INonlinearStream, IID_IStream>,
                              kelv::sarn::Itf<INonlinearStream, IID_INonlinearStream>,
                              kelv::sarn::Itf<IAsyncStream, IID_IAsyncStream>>> {
public:
    explicit UnixFileStream(UnixFileSystem* fileSystem);
    UnixFileStream& operator=(const UnixFileStream&) = delete;

    u32 read(void* buffer, u32 size) override;
    u32 write(const void* data, u32 size) override;
    bool skip(u32 count) override;
    u32 getAvailableBytes() override;
    // Reopens the same name for reading from position 0; returned even when
    // the reopen failed (the clone is then closed).
    IStream* clone() override;
    bool canRead() override { return m_access == FARead || m_access == FAReadWrite; }
    bool canWrite() override { return m_access == FAReadWrite || m_access == FAWrite; }

    // Places the position within 0..size like every other stream.
    bool seek(SeekOrigin origin, i32 offset) override;
    u32 getPosition() override;
    // Files of 4 GiB or more report the largest size the 32-bit field holds.
    u32 getSize() override;

    // Synchronous: the transfer is done when the result comes back.
    IAsyncResult* beginRead(void* buffer, u32 offset, u32 size) override;
    u32 endRead(IAsyncResult* result) override;
    IAsyncResult* beginWrite(const void* data, u32 offset, u32 size) override;
    u32 endWrite(IAsyncResult* result) override;

    bool open(const std::string& name, FileMode mode, FileAccess access, u32 flags);
    void close();
    bool isOpen() const { return m_descriptor >= 0; }
    int getDescriptor() const { return m_descriptor; }

    // Descriptors of every open file stream.
    static std::set<int> fileDescriptors;

protected:
    UnixFileStream(const UnixFileStream& other);
    ~UnixFileStream() override;

private:
    bool moveTo(u32 position);

    kelv::sarn::SmartPtr<UnixFileSystem> m_fileSystem;
    int m_descriptor = -1;
    std::string m_fileName;
    u32 m_flags = 0;
    FileAccess m_access = FAReadWrite;
};

// The result of a file stream's transfer, complete from the start.
class UnixFileAsyncResult : public kelv::sarn::SimpleComponent<IAsyncResult, IID_IAsyncResult> {
public:
    bool isCompleted() override { return true; }
    bool wait(i32 milliseconds) override
    {
        (void)milliseconds;
        return false;
    }
};

} // namespace kelv::sarn::io
