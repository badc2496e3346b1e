// The firearm's networkable on a real firearm: what a weapon's magazines
// put on the wire and what a receiving weapon of the same template makes of
// it, with the reload and loaded marks the weapon keeps.
#include <gtest/gtest.h>

#include "gameobjects/FireArms.h"
#include "gameobjects/FireArmsTemplate.h"
#include "replication/FireArmsNetworkable.h"
#include "replication/NetworkableOwnerTest.h"

namespace vhtest::net {
namespace {

using kelv::vh::gameobjects::FireArms;
using kelv::vh::gameobjects::FireArmsTemplate;
using world::FireArmsNetworkable;

class FireArmsReplicationTest : public NetworkableOwnerTest {
protected:
    FireArmsReplicationTest()
    {
        m_template->setMagSize(30);
        m_template->setNumOfMag(3);
    }
    ~FireArmsReplicationTest() override
    {
        for (auto& [net, arms] : m_bound) {
            net->release();
            arms->immediateDestroy();
        }
        m_template->release();
    }
    // A weapon of the template and its networkable, bound.
    std::pair<FireArmsNetworkable*, FireArms*> bound()
    {
        auto* arms = dynamic_cast<FireArms*>(m_template->createObject());
        auto* net = static_cast<FireArmsNetworkable*>(static_cast<io::INetworkable*>(
            ClassFactory<FireArmsNetworkable>::create(io::IID_INetworkable, nullptr)));
        EXPECT_TRUE(net->init(static_cast<world::IObject*>(arms)));
        m_bound.push_back({net, arms});
        return {net, arms};
    }

    FireArmsTemplate* m_template = new FireArmsTemplate;
    std::vector<std::pair<FireArmsNetworkable*, FireArms*>> m_bound;
};

TEST_F(FireArmsReplicationTest, TheRoundsAndMagazinesOfAWeaponReachTheOtherSide)
{
    auto [sender, from] = bound();
    auto [receiver, to] = bound();
    from->getMagazines() = {12, 30};
    unsigned mask = 0;
    sender->updateStateMask(&mask);
    EXPECT_EQ(mask, 3u);
    // rounds + 1 over 0 to 31 (6 bits), magazines + 1 over 0 to 4 (3 bits)
    const std::string wire = updateOf(*sender, mask);
    EXPECT_EQ(wire, "11" + bits(13, 6) + bits(3, 3));
    EXPECT_TRUE(from->getClipLoaded());
    receive(*receiver, wire);
    EXPECT_EQ(to->getMagazines(), (std::vector<int>{12, 30}));
    EXPECT_EQ(to->getTotalAmmo(), 42);

    // An empty magazine asks the sender's weapon to reload.
    from->getMagazines() = {0, 30};
    mask = 0;
    sender->updateStateMask(&mask);
    receive(*receiver, updateOf(*sender, mask));
    EXPECT_TRUE(from->getEjectRequested());
    EXPECT_EQ(to->getMagazines().front(), 0);
    EXPECT_TRUE(to->getEjectRequested());
}

} // namespace
} // namespace vhtest::net
