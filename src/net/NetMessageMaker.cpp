/*
 * Reads a type of at most eight bits from a stream and lets the maker registered under it build
 * the message; writeMessageType must run with the same mMessageTypeBits as the reader.
 */
#include "net/NetMessageMaker.h"

namespace kelv::sarn::io {

std::map<std::uint8_t, NetMessageMaker*> NetMessageMaker::mRegistry;
unsigned int NetMessageMaker::mMessageTypeBits = 0;
unsigned int NetMessageMaker::mHighestRegistredMessageType = 0;

NetMessage* NetMessageMaker::constructMessage(IBitStream* stream)
{
    if (!stream)
        return nullptr;
    unsigned char type = 0;
    // The type is held in one byte, so a wider setting counts as 8.
    const unsigned int bits = mMessageTypeBits > 8 ? 8 : mMessageTypeBits;
    if (stream->readBits(&type, bits) < bits)
        return nullptr;
    auto it = mRegistry.find(type);
    if (it == mRegistry.end() || !it->second)
        return nullptr;
    return it->second->makeMessage(stream);
}

bool NetMessageMaker::writeMessageType(IBitStream* stream, unsigned char type)
{
    const unsigned int bits = mMessageTypeBits > 8 ? 8 : mMessageTypeBits;
    return stream && stream->writeBits(&type, bits) == bits;
}

} // namespace kelv::sarn::io
