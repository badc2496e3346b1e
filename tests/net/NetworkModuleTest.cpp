/*
 * Checks two modules through their public calls. The first test walks the path a loader would
 * take: query interfaces, list the classes, create a server from the listed entry, then init,
 * close and release. The second checks that init() sets up a static memory pool.
 */
#include "net/NetworkModule.h"
#include "net/ProtocolModule.h"

#include <gtest/gtest.h>

#include "net/INetServer.h"
#include "net/NetworkableStateMask.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

TEST(NetworkModules, ProtocolModuleRegistersTheNetworkServer)
{
    ProtocolModule* module = new ProtocolModule;
    EXPECT_EQ(module->queryInterface(IID_IModule), static_cast<IModule*>(module));
    EXPECT_NE(module->queryInterface(IID_IClassServer), nullptr);
    EXPECT_EQ(module->queryInterface(IID_INetServer), nullptr);
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].classId, 1760332030u);
    EXPECT_EQ(classes[0].name, "kelv.sarn.io.NetServer.Standard");
    IBase* server = classes[0].create(IID_INetServer, nullptr);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->queryInterface(IID_IBase), server);
    EXPECT_EQ(server->release(), 0u);
    EXPECT_EQ(classes[0].create(IID_INetServer, module), nullptr); // no aggregation
    EXPECT_EQ(classes[0].create(12345, nullptr), nullptr);
    EXPECT_TRUE(module->init());
    EXPECT_TRUE(module->close());
    // Two successful queryInterface() calls came before this, yet one release() brings the count
    // to zero, so a query hands out its pointer without adding a reference.
    EXPECT_EQ(module->release(), 0u);
}

TEST(NetworkModules, NetworkModuleMakesTheStateMaskPool)
{
    NetworkModule* module = new NetworkModule;
    ASSERT_TRUE(module->init());
    ASSERT_NE(NetworkableStateMask::mMemoryPool, nullptr);
    EXPECT_EQ(NetworkableStateMask::mMemoryPool->getElementSize(), 52u);
    EXPECT_EQ(NetworkableStateMask::mMemoryPool->getElementsPerBlock(), 1024u);
    module->release();
}
