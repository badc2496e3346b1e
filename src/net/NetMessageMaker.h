#pragma once
// Registry of message makers by message type. The server registers none, so
// constructMessage always answers null.
#include <cstdint>
#include <map>

#include "base/IBase.h"
#include "net/NetIds.h"

namespace kelv::sarn::io {

class IBitStream : public IBase {
public:
    // Each returns the number of bits moved.
    virtual unsigned int readBits(void* buffer, unsigned int bits) = 0;
    virtual unsigned int writeBits(const void* buffer, unsigned int bits) = 0;
};

class NetMessage;

class NetMessageMaker {
public:
    virtual ~NetMessageMaker() = default;
    virtual std::uint8_t getMessageType() const = 0;
    virtual NetMessage* makeMessage(IBitStream* stream) = 0;

    static NetMessage* constructMessage(IBitStream* stream);
    static bool writeMessageType(IBitStream* stream, unsigned char type);

    static std::map<std::uint8_t, NetMessageMaker*> mRegistry;
    static unsigned int mMessageTypeBits;
    static unsigned int mHighestRegistredMessageType;
};

} // namespace kelv::sarn::io
