#pragma once
// An ordered list of asynchronous reads and writes on one stream, run one
// after the other once started.
#include <vector>

#include "base/Component.h"
#include "base/SmartPtr.h"
#include "io/IStream.h"

namespace kelv::sarn::io {

class AsyncMultiStream
    : public kelv::sarn::Component<kelv::sarn::Bases<IAsyncMultiStream>,
                                   kelv::sarn::Answers<kelv::sarn::Itf<IAsyncMultiStream, IID_IAsyncResult>,
                                                       kelv::sarn::Itf<IAsyncMultiStream, IID_IAsyncMultiStream>>> {
public:
    struct Entry {
        kelv::sarn::SmartPtr<IAsyncResult> result;
        void* buffer = nullptr;
        u32 offset = 0;
        u32 size = 0;
        u32 bytesTransferred = 0;
        bool isRead = true;
    };

    explicit AsyncMultiStream(IAsyncStream* stream) : m_stream(stream) {}
    AsyncMultiStream(const AsyncMultiStream&) = delete;
    AsyncMultiStream& operator=(const AsyncMultiStream&) = delete;

    // After the last entry ended, or after one failed to begin.
    bool isCompleted() override { return m_started && m_current == -1; }
    bool wait(i32 milliseconds) override
    {
        (void)milliseconds;
        return false;
    }
    // False without entries; otherwise true, also when the first fails to begin.
    bool start() override;
    // -1 once started.
    i32 addRead(void* buffer, u32 offset, u32 size) override;
    i32 addWrite(const void* data, u32 offset, u32 size) override;
    i32 getNumOps() override { return static_cast<i32>(m_operations.size()); }
    bool isOpCompleted(i32 index) override;
    u32 getBytesTransferred(i32 index) override;

    bool start(i32 index);
    // Ends the running entry when its result is complete and begins the next.
    void update();

protected:
    ~AsyncMultiStream() override = default;

private:
    i32 add(void* buffer, u32 offset, u32 size, bool isRead);
    bool begin(i32 index);

    std::vector<Entry> m_operations;
    kelv::sarn::SmartPtr<IAsyncStream> m_stream;
    bool m_started = false;
    i32 m_current = -1;
};

} // namespace kelv::sarn::io
