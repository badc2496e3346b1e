// Networkable infos by name and id.
#include <gtest/gtest.h>

#include <limits>

#include "replication/NetworkableInfoManager.h"
#include "support/DebugRecorder.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

class InfoManagerTest : public ::testing::Test {
protected:
    // The manager is reference counted, so the fixture drops its one reference with release() and
    // does not delete the pointer.
    ~InfoManagerTest() override { m_manager->release(); }
    NetworkableInfoManager* m_manager = new NetworkableInfoManager;
};

TEST_F(InfoManagerTest, NamesAreUniqueAndExact)
{
    NetworkableInfo* jeep = m_manager->createNewInfo("Jeep");
    ASSERT_NE(jeep, nullptr);
    EXPECT_EQ(m_manager->getActiveNetworkableInfo(), jeep);
    EXPECT_EQ(m_manager->createNewInfo("Jeep"), nullptr);
    // A refused create also clears the active info. Settings that follow a duplicate name
    // therefore reach no info at all, instead of changing the first "Jeep".
    EXPECT_EQ(m_manager->getActiveNetworkableInfo(), nullptr);
    EXPECT_EQ(m_manager->getInfo("jeep"), nullptr);
    EXPECT_EQ(m_manager->getInfo("Jeep"), jeep);
    EXPECT_EQ(m_manager->getInfo(""), nullptr);
    EXPECT_EQ(m_manager->getWorkingFolderAndFile("Jeep"), ""); // made by a typed line
}

TEST_F(InfoManagerTest, IdsCountInCreationOrderAndAreNotReused)
{
    NetworkableInfo* a = m_manager->createNewInfo("a");
    NetworkableInfo* b = m_manager->createNewInfo("b");
    EXPECT_EQ(a->getID(), 0);
    EXPECT_EQ(b->getID(), 1);
    m_manager->deleteInfo("a");
    EXPECT_EQ(m_manager->getInfo("a"), nullptr);
    EXPECT_EQ(m_manager->getInfo(0), nullptr);
    EXPECT_EQ(a->getName(), "a"); // still alive for networkables that hold it
    NetworkableInfo* c = m_manager->createNewInfo("a");
    ASSERT_NE(c, nullptr);
    // Ids come from a running count and not from free slots: "a" took 0 and "b" took 1, so the
    // second "a" gets 2 although 0 was given up.
    EXPECT_EQ(c->getID(), 2);
    EXPECT_EQ(m_manager->getInfo(1), b);
}

TEST_F(InfoManagerTest, UsedListHoldsLookedUpInfosInIdOrder)
{
    m_manager->createNewInfo("x");
    m_manager->createNewInfo("y");
    m_manager->createNewInfo("z");
    EXPECT_TRUE(m_manager->getAllUsedTemplates().empty());
    // Creating an info does not mark it as used; a lookup by name or by id does. Here "z" (id 2)
    // is looked up before id 0, and "x" still comes first in the list.
    m_manager->getInfo("z");
    m_manager->getInfo(0);
    const auto& used = m_manager->getAllUsedTemplates();
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0]->getName(), "x");
    EXPECT_EQ(used[1]->getName(), "z");
}

TEST_F(InfoManagerTest, BasePriorityIsCappedAndNaNRefused)
{
    vhtest::DebugRecorder debug;
    NetworkableInfo* info = m_manager->createNewInfo("tank");
    EXPECT_EQ(info->getBasePriority(), 1.0f);
    info->setBasePriority(300.0f);
    EXPECT_EQ(info->getBasePriority(), 255.0f);
    info->setBasePriority(-5.0f);
    EXPECT_EQ(info->getBasePriority(), -5.0f);
    // Only the upper end is limited: 300 becomes 255, while -5 is kept. The NaN leaves the -5 in
    // place and gives the single warning counted below, so neither the cap nor the negative value
    // warns.
    info->setBasePriority(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(info->getBasePriority(), -5.0f);
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 1u);
}

} // namespace
