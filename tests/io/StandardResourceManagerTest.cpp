/*
 * Drives the resource manager with fake resources and a fake clock. A test registers resources,
 * gives them priorities and calls update, which walks them from the highest down, starts loads
 * that fit the memory limit, and unloads lower ones to make room. The shared log records the order
 * of loads and unloads, and the public flags of each fake decide whether it loads, fails, stays
 * pending or refuses to unload. Priorities are used up by an update, so the tests give them again
 * before the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/SmartPtr.h"
#include "io/ResourceManager.h"
#include "io/ICacheManager.h"
#include "io/ResourceModule.h"
#include "support/FakeClock.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// wait ignores its timeout and returns at once, so no test blocks on it. Setting completed from
// outside ends a pending load.
class FakeResult : public SimpleComponent<IAsyncResult, IID_IAsyncResult> {
public:
    bool isCompleted() override { return completed; }
    bool wait(i32) override { return completed; }
    bool completed = true;
};

// A resource whose loads finish at once unless told to stay pending; every
// load and unload is written to a shared log.
class FakeResource : public SimpleComponent<IResource, IID_IResource> {
public:
    FakeResource(std::string name, int size, std::vector<std::string>& log) : m_name(std::move(name)), m_size(size), m_log(log) {}

    IAsyncResult* load() override
    {
        // Logged before the failure check, so an attempt that returns null is in the log as well.
        m_log.push_back("load " + m_name);
        if (failLoad)
            return nullptr;
        auto* result = new FakeResult();
        result->completed = !stayPending;
        // Two references are out: the one from new goes to the caller, and this one stays with
        // lastResult until loadComplete, so a test can still reach the result while the load is
        // pending.
        result->addRef();
        lastResult = result;
        return result;
    }
    void loadComplete(IAsyncResult*) override
    {
        // Set here and not in load, so a resource whose load is pending still reports itself as
        // unloaded.
        loaded = true;
        ++completions;
        if (lastResult)
            lastResult->release();
        lastResult = nullptr;
    }
    bool unload() override
    {
        // A refusal leaves no log entry, so an empty log does not show that unload was not asked
        // for.
        if (!canUnload)
            return false;
        m_log.push_back("unload " + m_name);
        loaded = false;
        return true;
    }
    std::string getName() override { return m_name; }
    int getSize() override { return m_size; }
    bool canLoad() override { return loadable; }
    bool isUnloaded() override { return !loaded; }

    bool loaded = false;
    bool loadable = true;
    bool canUnload = true;
    bool failLoad = false;
    bool stayPending = false;
    int completions = 0;
    FakeResult* lastResult = nullptr; // a reference of its own while a load runs

private:
    std::string m_name;
    int m_size;
    std::vector<std::string>& m_log;
};

class ResourceManagerTest : public ::testing::Test {
protected:
    // The returned reference stays valid when the vector grows, because the vector holds pointers
    // and not the objects.
    FakeResource& add(const std::string& name, int size, ResourceType type = 0)
    {
        resources.push_back(SmartPtr<FakeResource>::adopt(new FakeResource(name, size, log)));
        manager->registerResource(resources.back().get(), type);
        return *resources.back();
    }
    std::vector<std::string> order()
    {
        std::vector<std::string> names;
        for (const auto& info : manager->getResources())
            names.push_back(info.name);
        return names;
    }

    // Members are destroyed in reverse order: the manager first, then the resources, then the log
    // they write to and the clock the manager was given. Keep the declarations in this order.
    vhtest::FakeClock clock;
    std::vector<std::string> log;
    std::vector<SmartPtr<FakeResource>> resources; // outlive the manager
    SmartPtr<ResourceManager> manager = SmartPtr<ResourceManager>::adopt(new ResourceManager(clock));
};

TEST_F(ResourceManagerTest, MemoryLimitIsKeptInBytes)
{
    EXPECT_EQ(manager->getMemoryLimit(), 50000u);
    manager->setMemoryLimit(3);
    EXPECT_EQ(manager->getMemoryLimit(), 3u);
    // 4194304 * 1024 is exactly 2^32, which is 0 in a 32-bit byte count, so the limit is held at
    // one less.
    manager->setMemoryLimit(4194304u); // would wrap the byte count
    EXPECT_EQ(manager->getMemoryLimit(), 4194303u);
    EXPECT_EQ(manager->queryInterface(IID_IResourceStats), static_cast<IResourceStats*>(manager.get()));
    EXPECT_EQ(manager->queryInterface(IID_IResourceManager), static_cast<IResourceManager*>(manager.get()));
    EXPECT_EQ(manager->queryInterface(IID_IResource), nullptr);
}

TEST_F(ResourceManagerTest, PriorityOrder)
{
    using Info = ResourceManager::ResourceInfo;
    // After resource and name, a row gives priority, stamp and type. Between two set priorities
    // the stamp outranks the value: priority 9 with stamp 2 is below priority 1 with stamp 3.
    // Equal records give false, as a sort comparison must.
    struct Case { Info a, b; bool less; };
    const Case cases[] = {
        {{nullptr, "", 9, 9, 0}, {nullptr, "", 0, 0, 1}, true},   // type 0 below type 1 whatever the priority
        {{nullptr, "", 0, 0, 1}, {nullptr, "", 9, 9, 0}, false},
        {{nullptr, "", 5, 3, 0}, {nullptr, "", 0, 9, 0}, true},   // a priority below none
        {{nullptr, "", 0, 2, 0}, {nullptr, "", 0, 3, 0}, true},   // both none: older stamp below
        {{nullptr, "", 0, 3, 0}, {nullptr, "", 0, 3, 0}, false},
        {{nullptr, "", 0, 1, 0}, {nullptr, "", 5, 0, 0}, false},
        {{nullptr, "", 9, 2, 0}, {nullptr, "", 1, 3, 0}, true},   // both set: older stamp below
        {{nullptr, "", 1, 3, 0}, {nullptr, "", 9, 2, 0}, false},
        {{nullptr, "", 1, 3, 0}, {nullptr, "", 2, 3, 0}, true},   // same stamp: lower priority below
        {{nullptr, "", 2, 3, 0}, {nullptr, "", 2, 3, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResourceManager::isLess(c.a, c.b), c.less) << c.a.priority << "/" << c.a.stamp << " vs " << c.b.priority << "/" << c.b.stamp;

    FakeResource& low = add("low", 1);
    add("background", 1, 1);
    FakeResource& high = add("high", 1);
    manager->addPriority(&low, 1.0f);
    manager->addPriority(&high, 2.0f);
    manager->addPriority(&high, 0.5f); // the larger one stays
    manager->tempPrintPriorityList();
    // The list runs from highest to lowest. background leads without a priority because type 1
    // outranks type 0.
    EXPECT_EQ(order(), (std::vector<std::string>{"background", "high", "low"}));
}

TEST_F(ResourceManagerTest, LoadsWithinTheLimitByPriority)
{
    manager->setMemoryLimit(2); // 2048 bytes
    FakeResource& a = add("a", 1024);
    FakeResource& b = add("b", 1024);
    FakeResource& c = add("c", 1024);
    manager->addPriority(&b, 3.0f);
    manager->addPriority(&c, 2.0f);
    manager->addPriority(&a, 1.0f);
    manager->update(10.0f);
    EXPECT_TRUE(b.loaded);
    EXPECT_TRUE(c.loaded);
    EXPECT_FALSE(a.loaded) << "no room, and nothing below it to unload";
    EXPECT_EQ(manager->getNumLoadedResources(), 2);
    EXPECT_EQ(manager->getLoadedResourcesSize(), 2048);

    // a rises above c: c, lowest now, is unloaded for exactly a's size.
    log.clear();
    // Each priority is given anew, since the last update used them up. The order is now a, b, c
    // with 2048 bytes in use, so a needs the 1024 that c holds, and the unload has to come before
    // the load.
    manager->addPriority(&a, 5.0f);
    manager->addPriority(&b, 4.0f);
    manager->addPriority(&c, 1.0f);
    manager->update(10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"unload c", "load a"}));
    EXPECT_EQ(manager->getNumResources(), 3);
    EXPECT_EQ(manager->getResourcesSize(), 3072);
}

TEST_F(ResourceManagerTest, UnloadsWhenOverTheLimitAndStopsWhenNothingGives)
{
    FakeResource& a = add("a", 2048);
    FakeResource& b = add("b", 2048);
    // Set directly, without telling the manager, which learns the state by asking the resources.
    // It finds 4096 bytes against a limit of 2048; a refuses to go, so b is unloaded, and 2048 is
    // exactly at the limit.
    a.loaded = b.loaded = true;
    a.canUnload = false;
    manager->setMemoryLimit(2);
    manager->update(1.0f);
    EXPECT_EQ(manager->getLoadedResourcesSize(), 2048);
    EXPECT_TRUE(a.loaded);
    EXPECT_FALSE(b.loaded);

    // b cannot be loaded: a, which is above it, may not be unloaded for it.
    log.clear();
    manager->update(1.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(ResourceManagerTest, BudgetNullLoadsAndUnloadableResourcesEndOrSkip)
{
    FakeResource& a = add("a", 1);
    FakeResource& b = add("b", 1);
    FakeResource& c = add("c", 1);
    // With a budget of 0.5 seconds, the next clock reading after the start is already past it, so
    // the walk ends after one load.
    clock.setStepPerRead(1.0); // each reading one second later
    manager->update(0.5f);
    EXPECT_EQ(a.loaded + b.loaded + c.loaded, 1) << "budget spent after the first load";

    // From here time stands still and the budget no longer ends the walk; the answers of the
    // resources do.
    clock.setStepPerRead(0.0);
    for (auto& r : resources) {
        r->loaded = false;
        r->failLoad = false;
    }
    b.loadable = false;
    c.failLoad = true;
    manager->addPriority(&c, 3.0f);
    manager->addPriority(&b, 2.0f);
    manager->addPriority(&a, 1.0f);
    log.clear();
    manager->update(10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"load c"})) << "a null load ends the walk";
    c.failLoad = false;
    // c gets no new priority and is still tried first. A resource that cannot load, like b, is
    // passed over, whereas the null load from c ended the walk before a had its turn.
    manager->addPriority(&b, 2.0f);
    manager->addPriority(&a, 1.0f);
    log.clear();
    manager->update(10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"load c", "load a"})) << "c is tried again; b skipped";
}

TEST_F(ResourceManagerTest, PendingLoadIsOnlyPolled)
{
    FakeResource& slow = add("slow", 1);
    FakeResource& next = add("next", 1);
    slow.stayPending = true;
    manager->addPriority(&slow, 2.0f);
    manager->addPriority(&next, 1.0f);
    manager->update(10.0f);
    ASSERT_EQ(log, (std::vector<std::string>{"load slow"}));
    // Taken after the update that started slow, so the equal count below shows that a mere poll is
    // not counted.
    const u32 updates = manager->getUpdateCount();

    manager->addPriority(&next, 4.0f);
    manager->update(10.0f);
    EXPECT_EQ(manager->getUpdateCount(), updates) << "nothing else happens while pending";
    EXPECT_EQ(manager->getResourceInfo(&next)->priority, 4.0f);

    // Completing it lets a single update finish slow, load next and then clear the priorities. The
    // 4.0 given while the load was pending was kept until this update.
    slow.lastResult->completed = true;
    manager->update(10.0f);
    EXPECT_EQ(slow.completions, 1);
    EXPECT_TRUE(next.loaded);
    EXPECT_EQ(manager->getUpdateCount(), updates + 1);
    EXPECT_EQ(manager->getResourceInfo(&next)->priority, 0.0f) << "priorities count for one update";
}

TEST_F(ResourceManagerTest, InstantLoadingAndRegistrationRecords)
{
    manager->setInstantLoading(true);
    EXPECT_TRUE(manager->getInstantLoading());
    FakeResource& a = add("a", 1);
    EXPECT_TRUE(a.loaded);
    manager->setInstantLoading(false);

    // Lookup by pointer now finds the newer record and lookup by name the first. Unregistering
    // removes one record and the pointer entry, so getResourceInfo(&a) is null although one record
    // is left.
    manager->registerResource(&a, 0); // a second record; the index moves to it
    EXPECT_EQ(manager->getNumResources(), 2);
    EXPECT_EQ(manager->getResourceInfo(&a), &manager->getResources().back());
    EXPECT_EQ(manager->getResourceInfo("a"), &manager->getResources().front());
    EXPECT_EQ(manager->getResourceInfo("nothing"), nullptr);
    manager->unregisterResource(&a);
    EXPECT_EQ(manager->getNumResources(), 1);
    EXPECT_EQ(manager->getResourceInfo(&a), nullptr);

    FakeResource& b = add("b", 1);
    b.loaded = true;
    manager->unloadAll();
    EXPECT_FALSE(b.loaded);
}

TEST(ResourceModuleTest, RegistersTheStandardClasses)
{
    auto module = SmartPtr<ResourceModule>::adopt(new ResourceModule());
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0].classId, CID_ResourceManager);
    EXPECT_EQ(classes[0].name, "kelv.sarn.io.ResourceManager.Standard");
    EXPECT_EQ(classes[1].classId, CID_CacheManager);
    EXPECT_EQ(classes[1].name, "kelv.sarn.io.CacheManager.Standard");
    EXPECT_EQ(classes[0].create(IID_IResourceManager, module.get()), nullptr) << "no aggregation";
    // A second interface of the class can be asked for at creation. create hands over a reference,
    // which the caller has to release.
    IBase* made = classes[0].create(IID_IResourceStats, nullptr);
    ASSERT_NE(made, nullptr);
    made->release();
    EXPECT_EQ(classes[1].create(IID_IResourceManager, nullptr), nullptr);
    EXPECT_TRUE(module->init());
    EXPECT_TRUE(module->close());
    EXPECT_NE(module->queryInterface(IID_IClassServer), nullptr);
}

} // namespace
