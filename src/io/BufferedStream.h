#pragma once
// Reads another stream ahead in blocks of 65,536 bytes, so the many small
// reads of the loaders cost few calls on the inner stream; small writes are
// queued the same way.
#include <memory>

#include "base/Component.h"
#include "base/SmartPtr.h"
#include "io/IStream.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class BufferedStream
    : public kelv::sarn::Component<
          kelv::sarn::Bases<IBufferedStream, INonlinearStream, IAsyncStream>,
          kelv::sarn::Answers<kelv::sarn::Itf<IBufferedStream, IID_IStream>,
                              kelv::sarn::Itf<IBufferedStream, IID_IBufferedStream>,
                              kelv::sarn::Itf<INonlinearStream, IID_INonlinearStream>,
                              kelv::sarn::Itf<IAsyncStream, IID_IAsyncStream>>> {
public:
    static constexpr u32 c_bufferBytes = 65536;

    struct Buffer {
        u32 size = c_bufferBytes;
        u32 fill = 0;
        u32 position = 0;
        std::unique_ptr<unsigned char[]> data{new unsigned char[c_bufferBytes]};
    };

    BufferedStream() = default;
    BufferedStream(const BufferedStream&) = delete;
    BufferedStream& operator=(const BufferedStream&) = delete;

    u32 read(void* buffer, u32 size) override;
    u32 write(const void* data, u32 size) override;
    bool skip(u32 count) override;
    u32 getAvailableBytes() override;
    IStream* clone() override;
    bool canRead() override;
    bool canWrite() override;

    void setStream(IStream* stream) override;
    IStream* getStream() override { return m_innerStream.get(); }
    // The refill size; the array holds 65,536 bytes, so larger sizes are held to that.
    void setBufferSize(u32 size) override;
    u32 getBufferSize() override { return m_readBuffer.size; }

    bool seek(SeekOrigin origin, i32 offset) override;
    u32 getPosition() override;
    u32 getSize() override;

    IAsyncResult* beginRead(void* buffer, u32 offset, u32 size) override;
    u32 endRead(IAsyncResult* result) override;
    IAsyncResult* beginWrite(const void* data, u32 offset, u32 size) override;
    u32 endWrite(IAsyncResult* result) override;

    // Hands the queued bytes to the inner stream.
    void flushWrite();

protected:
    ~BufferedStream() override;

private:
    void emptyReadBuffer()
    {
        m_readBuffer.fill = 0;
        m_readBuffer.position = 0;
    }

    kelv::sarn::SmartPtr<IStream> m_innerStream;
    kelv::sarn::SmartPtr<INonlinearStream> m_nonlinearStream;
    kelv::sarn::SmartPtr<IAsyncStream> m_asyncStream;
    Buffer m_readBuffer;
    Buffer m_writeBuffer;
};

} // namespace kelv::sarn::io
