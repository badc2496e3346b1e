#pragma once
// The growable in-memory stream. Writes grow the block by doubling (or by
// twice the request when that is larger); setSize allocates exactly.
#include "base/Component.h"
#include "io/IStream.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class MemStream
    : public kelv::sarn::Component<
          kelv::sarn::Bases<IMemStream, IAsyncStream>,
          kelv::sarn::Answers<kelv::sarn::Itf<IMemStream, IID_IStream>, kelv::sarn::Itf<IMemStream, IID_INonlinearStream>,
                              kelv::sarn::Itf<IMemStream, IID_IMemMapStream>, kelv::sarn::Itf<IMemStream, IID_IMemStream>,
                              kelv::sarn::Itf<IAsyncStream, IID_IAsyncStream>>> {
public:
    MemStream() = default;
    MemStream(const MemStream&) = delete;
    MemStream& operator=(const MemStream&) = delete;

    u32 read(void* buffer, u32 size) override;
    u32 write(const void* data, u32 size) override;
    bool skip(u32 count) override;
    u32 getAvailableBytes() override { return m_size - m_position; }
    IStream* clone() override { return nullptr; }
    bool canRead() override { return true; }
    bool canWrite() override { return true; }

    bool seek(SeekOrigin origin, i32 offset) override;
    u32 getPosition() override { return m_position; }
    u32 getSize() override { return m_size; }
    void* getPtr() override { return m_data; }
    void setSize(u32 size) override;
    void clear() override;
    void setSizeLimit(u32 limit) override { m_sizeLimit = limit; }
    u32 getSizeLimit() override { return m_sizeLimit; }

    // Requests reaching past the content (reads) or the block (writes) are
    // cut short there; the result holds the bytes actually copied.
    IAsyncResult* beginRead(void* buffer, u32 offset, u32 size) override;
    u32 endRead(IAsyncResult* result) override;
    IAsyncResult* beginWrite(const void* data, u32 offset, u32 size) override;
    u32 endWrite(IAsyncResult* result) override;

    // Resizes the block to exactly capacity bytes; false (nothing changed)
    // when memory cannot be had.
    bool setMaxSize(u32 capacity);
    u32 getMaxSize() const { return m_capacity; }

protected:
    ~MemStream() override;

private:
    unsigned char* m_data = nullptr;
    u32 m_size = 0;
    u32 m_capacity = 0;
    u32 m_position = 0;
    u32 m_sizeLimit = 0;
};

} // namespace kelv::sarn::io
