#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "io/NullCacheManager.h"
#include "io/NullResourceManager.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

TEST(NullManagerTest, ResourceManagerKeepsOnlyTheLimit)
{
    IBase* made = NullResourceManager::create(IID_IResourceManager, nullptr);
    ASSERT_NE(made, nullptr);
    auto rm = SmartPtr<IResourceManager>::adopt(static_cast<IResourceManager*>(made));
    EXPECT_EQ(rm->getMemoryLimit(), 50000u);
    rm->setMemoryLimit(1234);
    EXPECT_EQ(rm->getMemoryLimit(), 1234u);
    // Accepted but dropped, in contrast to the limit: the getter stays false.
    rm->setInstantLoading(true);
    EXPECT_FALSE(rm->getInstantLoading());
    rm->update(1.0f);
    EXPECT_EQ(rm->queryInterface(IID_IBase), rm.get());
    EXPECT_EQ(rm->queryInterface(IID_IResourceStats), nullptr);

    // create yields null for a non-null outer object as well as for an interface id it does not
    // offer, so test the result before casting it.
    EXPECT_EQ(NullResourceManager::create(IID_IResourceManager, rm.get()), nullptr); // no aggregation
    EXPECT_EQ(NullResourceManager::create(IID_ICacheManager, nullptr), nullptr);
}

TEST(NullManagerTest, CacheManagerCachesNothing)
{
    IBase* made = NullCacheManager::create(IID_ICacheManager, nullptr);
    ASSERT_NE(made, nullptr);
    auto cm = SmartPtr<ICacheManager>::adopt(static_cast<ICacheManager*>(made));
    EXPECT_EQ(cm->create("maps"), nullptr);
    EXPECT_EQ(cm->open("maps"), nullptr);
    EXPECT_FALSE(cm->isCached("maps"));
    cm->invalidate("maps");
    cm->invalidateAll();
    EXPECT_EQ(cm->queryInterface(IID_IResourceManager), nullptr);
}
