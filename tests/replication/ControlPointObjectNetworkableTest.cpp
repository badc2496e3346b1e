// The control point's networkable over real points: the sender's owner and
// enabled state travel, and the receiving point takes them through its own
// rules, a locked template keeping its team.
#include <gtest/gtest.h>

#include "base/ClassFactory.h"
#include "gameobjects/ControlPoint.h"
#include "gameobjects/ControlPointTemplate.h"
#include "replication/ControlPointNetworkable.h"
#include "replication/NetworkableOwnerTest.h"

namespace vhtest::net {
namespace {

using go::ControlPoint;
using go::ControlPointTemplate;
using world::ControlPointNetworkable;

// Teardown follows the bindings backwards: the networkables are released first because init tied
// them to points, then the points are destroyed, then the templates that created them are
// released. bound() lists whatever it creates, so a test that stops at a failed assertion still
// cleans up.
class ControlPointObjectNetworkableTest : public NetworkableOwnerTest {
protected:
    ~ControlPointObjectNetworkableTest() override
    {
        for (ControlPointNetworkable* n : m_nets)
            n->release();
        for (world::IObject* o : m_points)
            o->immediateDestroy();
        for (ControlPointTemplate* t : m_templates)
            t->release();
    }
    // A point of a template owned by the team, with its networkable bound.
    ControlPointNetworkable* bound(int team, bool locked, ControlPoint*& point)
    {
        // The template goes into the list before anything else happens, so teardown releases it
        // even if a later step fails.
        auto* t = m_templates.emplace_back(new ControlPointTemplate);
        t->settings.team = team;
        t->settings.unableToChangeTeam = locked;
        point = dynamic_cast<ControlPoint*>(t->createObject());
        m_points.push_back(point);
        auto* n = static_cast<ControlPointNetworkable*>(
            static_cast<io::INetworkable*>(ClassFactory<ControlPointNetworkable>::create(io::IID_INetworkable, nullptr)));
        m_nets.push_back(n);
        // A refused init gives null, which the tests assert on. The point and the networkable stay
        // listed, so the caller must not free them.
        return n->init(static_cast<world::IObject*>(point)) ? n : nullptr;
    }

    std::vector<ControlPointTemplate*> m_templates;
    std::vector<world::IObject*> m_points;
    std::vector<ControlPointNetworkable*> m_nets;
};

TEST_F(ControlPointObjectNetworkableTest, ACaptureTravelsAndTheReceivingPointAppliesItByItsOwnRules)
{
    ControlPoint* sender = nullptr;
    ControlPointNetworkable* out = bound(0, false, sender);
    ASSERT_NE(out, nullptr);
    unsigned mask = 0;
    out->updateStateMask(&mask);
    // init has already recorded the point's state, so an untouched point has nothing to send.
    EXPECT_EQ(mask, 0u);
    ASSERT_TRUE(sender->gotControl(2));
    out->updateStateMask(&mask);
    // Capturing changes both fields at once: the team goes from 0 to 2 and the point becomes
    // enabled.
    EXPECT_EQ(mask, 3u);
    const std::string wire = updateOf(*out, mask);
    EXPECT_EQ(wire, "11" "0010" "1");

    ControlPoint* unlocked = nullptr;
    ControlPoint* locked = nullptr;
    // The receivers start at teams 0 and 1, so team 2 from the wire differs from both and a
    // refusal is visible.
    ControlPointNetworkable* intoFree = bound(0, false, unlocked);
    ControlPointNetworkable* intoLocked = bound(1, true, locked);
    ASSERT_NE(intoFree, nullptr);
    ASSERT_NE(intoLocked, nullptr);
    receive(*intoFree, wire);
    receive(*intoLocked, wire);
    EXPECT_EQ(unlocked->getTeam(), 2);
    EXPECT_TRUE(unlocked->getIsEnabled());
    EXPECT_EQ(unlocked->getStatus(), ControlPoint::Neutral) << "only the two fields travel";
    EXPECT_EQ(locked->getTeam(), 1);
    // The lock holds back the team but not the enabled state that came in the same update.
    EXPECT_TRUE(locked->getIsEnabled());
}

} // namespace
} // namespace vhtest::net
