#pragma once
// Small helpers of the networkable tests: a networkable made by its class
// factory, the bits one recording sets, a written stream as hex text, and a
// fixture with the pools, warnings and infos of each prediction mode.
#include <gtest/gtest.h>

#include <string>

#include "base/ClassFactory.h"
#include "net/BitStream.h"
#include "net/INetworkable.h"
#include "replication/NetworkableBase.h"
#include "replication/NetworkableInfoManager.h"
#include "support/DebugRecorder.h"
#include "world/ObjectMemory.h"

namespace vhtest {

template <class Net>
Net* makeNetworkable()
{
    return static_cast<Net*>(static_cast<kelv::sarn::io::INetworkable*>(
        kelv::sarn::ClassFactory<Net>::create(kelv::sarn::io::IID_INetworkable, nullptr)));
}

// Records the owner once and gives the bits of what changed.
inline unsigned changesOf(kelv::sarn::io::INetworkable* networkable)
{
    unsigned mask = 0;
    networkable->updateStateMask(&mask);
    return mask;
}

// The written bytes, two hex digits each, first byte first.
inline std::string hexOf(const kelv::sarn::io::BitStream& s)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    const unsigned char* b = s.getBuffer();
    for (unsigned i = 0; i < s.getByteSize(); ++i) {
        out += hex[b[i] >> 4];
        out += hex[b[i] & 15];
    }
    return out;
}

class NetworkableTest : public ::testing::Test {
protected:
    NetworkableTest()
    {
        kelv::sarn::world::createObjectPools();
        kelv::sarn::world::NetworkableBase::initMemory();
    }
    ~NetworkableTest() override
    {
        m_infos->release();
        kelv::sarn::world::releaseObjectPools();
    }
    // A new info of that mode.
    kelv::sarn::world::NetworkableInfo* info(kelv::sarn::io::PredictionMode mode)
    {
        kelv::sarn::world::NetworkableInfo* i = m_infos->createNewInfo("mode" + std::to_string(++m_made));
        i->setPredictionMode(mode);
        return i;
    }

    DebugRecorder m_debug;
    kelv::sarn::world::NetworkableInfoManager* m_infos = new kelv::sarn::world::NetworkableInfoManager;
    int m_made = 0;
};

} // namespace vhtest
