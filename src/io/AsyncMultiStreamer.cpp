/*
 * Creates multi-operation transfers and advances the listed ones, one pass per update() call,
 * until they are taken off the list.
 */
#include "io/AsyncMultiStreamer.h"

#include <algorithm>

namespace kelv::sarn::io {

IAsyncMultiStreamer* asyncMultiStreamer = nullptr;

IAsyncMultiStream* AsyncMultiStreamer::beginMultiStream(IAsyncStream* stream)
{
    AsyncMultiStream* multiStream = new AsyncMultiStream(stream);
    m_multiStreams.push_back(multiStream);
    return multiStream;
}

i32 AsyncMultiStreamer::endMultiStream(IAsyncMultiStream* multiStream)
{
    // The list holds the concrete type, so each entry is cast to the interface before the
    // addresses are compared. An unlisted transfer changes nothing.
    auto it = std::find_if(m_multiStreams.begin(), m_multiStreams.end(),
                           [&](AsyncMultiStream* s) { return static_cast<IAsyncMultiStream*>(s) == multiStream; });
    if (it != m_multiStreams.end())
        m_multiStreams.erase(it);
    return 0;
}

void AsyncMultiStreamer::update()
{
    for (AsyncMultiStream* multiStream : m_multiStreams)
        multiStream->update();
}

} // namespace kelv::sarn::io
