#pragma once
// Keeps the multi-operation transfers that are running and drives them.
#include <vector>

#include "base/ClassFactory.h"
#include "base/Component.h"
#include "io/AsyncMultiStream.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class AsyncMultiStreamer : public kelv::sarn::SimpleComponent<IAsyncMultiStreamer, IID_IAsyncMultiStreamer> {
public:
    static IBase* create(u32 iid, IBase* outer) { return kelv::sarn::ClassFactory<AsyncMultiStreamer>::create(iid, outer); }

    // A new transfer owned by the caller, listed here until endMultiStream
    // (the list holds no reference: end it before releasing it).
    IAsyncMultiStream* beginMultiStream(IAsyncStream* stream) override;
    i32 endMultiStream(IAsyncMultiStream* multiStream) override;
    void update() override;

private:
    std::vector<AsyncMultiStream*> m_multiStreams;
};

extern IAsyncMultiStreamer* asyncMultiStreamer;

} // namespace kelv::sarn::io
