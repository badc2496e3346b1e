#pragma once
// The fixture of the tests of the networkables with fake owners: the pools
// of objects and of networkables, for one test.
#include <gtest/gtest.h>

#include "multiplayer/NetworkableOwnerFakes.h"

namespace vhtest::net {

class NetworkableOwnerTest : public ::testing::Test {
protected:
    NetworkableOwnerTest()
    {
        world::createObjectPools();
        world::NetworkableBase::initMemory();
    }
    ~NetworkableOwnerTest() override { world::releaseObjectPools(); }
};

} // namespace vhtest::net
