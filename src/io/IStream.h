#pragma once
// The byte-stream interfaces of the engine: files, archive entries, memory
// buffers and the buffered reader all stand behind these.
#include <cstdint>

#include "base/IBase.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

using kelv::sarn::IBase;
using kelv::sarn::u32;
using i32 = std::int32_t;

enum SeekOrigin : std::int32_t {
    SOBegin = 0,
    SOCurrent = 1,
    SOEnd = 2
};

class IStream : public IBase {
public:
    // At most size bytes from the position; 0 at the end, when the stream
    // cannot read, and for size 0.
    virtual u32 read(void* buffer, u32 size) = 0;
    virtual u32 write(const void* data, u32 size) = 0;
    virtual bool skip(u32 count) = 0;
    virtual u32 getAvailableBytes() = 0;
    // A new independent stream over the same data, owned by the caller, or null.
    virtual IStream* clone() = 0;
    virtual bool canRead() = 0;
    virtual bool canWrite() = 0;
};

class INonlinearStream : public IStream {
public:
    // False leaves the position unchanged.
    virtual bool seek(SeekOrigin origin, i32 offset) = 0;
    virtual u32 getPosition() = 0;
    virtual u32 getSize() = 0;
};

class IAsyncResult : public IBase {
public:
    virtual bool isCompleted() = 0;
    virtual bool wait(i32 milliseconds) = 0;
};

// Transfers at an absolute offset without moving the stream's position. The
// result carries one reference for the caller, released after the end call.
class IAsyncStream : public IStream {
public:
    virtual IAsyncResult* beginRead(void* buffer, u32 offset, u32 size) = 0;
    virtual u32 endRead(IAsyncResult* result) = 0;
    virtual IAsyncResult* beginWrite(const void* data, u32 offset, u32 size) = 0;
    virtual u32 endWrite(IAsyncResult* result) = 0;
};

class IBufferedStream : public IStream {
public:
    virtual void setStream(IStream* stream) = 0;
    // Without a reference.
    virtual IStream* getStream() = 0;
    virtual void setBufferSize(u32 size) = 0;
    virtual u32 getBufferSize() = 0;
};

class IMemMapStream : public INonlinearStream {
public:
    virtual void* getPtr() = 0;
};

class IMemStream : public IMemMapStream {
public:
    virtual void setSize(u32 size) = 0;
    virtual void clear() = 0;
    virtual void setSizeLimit(u32 limit) = 0;
    virtual u32 getSizeLimit() = 0;
};

class IAsyncMultiStream : public IAsyncResult {
public:
    virtual bool start() = 0;
    virtual i32 addRead(void* buffer, u32 offset, u32 size) = 0;
    virtual i32 addWrite(const void* data, u32 offset, u32 size) = 0;
    virtual i32 getNumOps() = 0;
    virtual bool isOpCompleted(i32 index) = 0;
    virtual u32 getBytesTransferred(i32 index) = 0;
};

class IAsyncMultiStreamer : public IBase {
public:
    virtual IAsyncMultiStream* beginMultiStream(IAsyncStream* stream) = 0;
    virtual i32 endMultiStream(IAsyncMultiStream* multiStream) = 0;
    virtual void update() = 0;
};

// New position within a stream of size bytes; false (position unchanged)
// for a place outside 0..size or an unknown origin. A relative seek counts
// from the position in full, so it reaches across 2 GiB.
bool calcSeek(SeekOrigin origin, i32 offset, u32 size, u32& position);
// Places the stream at an absolute position anywhere in its 32-bit range;
// a place beyond the reach of a signed offset is taken from the end.
bool seekAbsolute(INonlinearStream* stream, u32 position);

} // namespace kelv::sarn::io
