// The soldier networkable: the exact bits of a ghost record, the size a
// write needs, fields at and beyond their ranges, what is recorded, what a
// received update applies, baselines and prediction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multiplayer/GameObjectFakes.h"
#include "net/BaseLineData.h"
#include "net/BitStream.h"
#include "net/NetworkManager.h"
#include "replication/NetworkableTesting.h"
#include "replication/SoldierNetworkable.h"
#include "support/FakeArmor.h"
#include "support/FakePhysicsNode.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;
using Net = VHSoldierNetworkable;
using Log = std::vector<std::string>;

// Fourteen bits, one for each field a soldier update can name.
constexpr unsigned c_allBits = 0x3FFF;

// A soldier with a moving physics node, armour of 100 and one kit part.
struct Trooper {
    // The soldier is given the address of the kitPart member, so a Trooper must stay where it was
    // built: a copy's soldier would still point at the first one's part. Components are attached
    // before the networkable is initialised.
    Trooper()
    {
        node->mobile = true;
        soldier->setComponent(IID_IPhysicsNode, node);
        node->release();
        armor->maxHitPoints = 100;
        armor->hitPoints = 100.0f;
        soldier->setComponent(kelv::vh::rules::IID_IArmor, armor);
        armor->release();
        soldier->kitParts.push_back(&kitPart);
        networkable = vhtest::makeNetworkable<Net>();
        EXPECT_TRUE(networkable->init(soldier));
    }
    // The members are destroyed only after this body, so the kit part outlives the soldier that
    // points to it.
    ~Trooper()
    {
        networkable->release();
        soldier->release();
    }
    unsigned changes() { return vhtest::changesOf(networkable); }
    // Records the soldier's present state first, so that the update carries what the test has just
    // set. Returns what getNetUpdate returns, false when nothing could be written.
    bool write(io::BitStream& s, unsigned mask, bool full = false)
    {
        changes();
        return networkable->getNetUpdate(s, nullptr, mask, io::StatePrecisionGhost, full);
    }
    // Carries one update from this soldier to another through a stream of its own, without a
    // baseline. A failed assertion here leaves only this function, so the calling test goes on and
    // its later checks may fail as well.
    void sendTo(Trooper& to, float time, unsigned mask = c_allBits, bool reset = false)
    {
        io::BitStream s(256);
        ASSERT_TRUE(write(s, mask));
        s.setMode(io::BSRead);
        EXPECT_TRUE(to.networkable->setNetUpdate(s, time, reset, nullptr, false));
    }
    Vec3 at() const { return soldier->getAbsolutePosition(); }

    vhtest::FakeSoldier* soldier = new vhtest::FakeSoldier;
    vhtest::FakePhysicsNode* node = new vhtest::FakePhysicsNode;
    vhtest::FakeArmor* armor = new vhtest::FakeArmor;
    vhtest::FakeKitPart kitPart;
    Net* networkable = nullptr;
};

class SoldierNetworkableTest : public vhtest::NetworkableTest {
protected:
    // Eight states, which limits the body layer states that can be coded to 0 to 7.
    vhtest::FakeStateMachine m_states{8};
};

TEST_F(SoldierNetworkableTest, GhostRecordHasFixedBits)
{
    Trooper t;
    t.soldier->setAbsolutePosition(Pos3(1.0f, 2.0f, 3.0f));
    t.soldier->turnAngle = 45.0f;   // over 90
    t.soldier->pointAngle = -40.0f; // over 80
    t.soldier->lower.state = 3;
    t.soldier->upper.state = 7;
    t.soldier->movementInput[0] = 1;
    t.soldier->movementInput[1] = -1;
    t.armor->hitPoints = 79.5f; // rounded up
    t.soldier->activeItem = 2;
    t.soldier->stateBits = 0x8001; // bit 15 is not carried
    t.kitPart.activated = true;
    t.soldier->support = t.soldier; // a ghost record never says so
    io::BitStream s(256);
    ASSERT_TRUE(t.write(s, Net::c_ghostMask));
    // The 273 bits fill 34 bytes and one bit of a 35th, hence the 70 hex digits. A change in the
    // order, width or rounding of the fields shows up in this comparison, so it means that old and
    // new peers no longer understand each other.
    EXPECT_EQ(s.getBitPosition(), 273u);
    EXPECT_EQ(vhtest::hexOf(s), "fd390000007f0000008000008080fcfffdfffdfffdfffeffcc05fc4305000000020001");

    Trooper there;
    there.networkable->setOwnsState(false);
    s.setMode(io::BSRead);
    EXPECT_TRUE(there.networkable->setNetUpdate(s, 1000.0f, false, nullptr, false));
    EXPECT_EQ(there.at(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(there.soldier->turnAngle, 45.0f, 0.01f);
    EXPECT_NEAR(there.soldier->pointAngle, -40.0f, 0.01f);
    EXPECT_EQ(there.soldier->movementInput[1], -1);
    // Only the lower 15 bits of the state word travel, so 0x8001 arrives as 0x0001.
    EXPECT_EQ(there.soldier->stateBits, 0x0001);
    EXPECT_EQ(there.armor->hitPoints, 80.0f);
    // An activated part is put into state 0 on the receiving side. An update without the kit bit
    // puts it into state 1, as a later test shows.
    EXPECT_EQ(there.kitPart.state, 0);
    // The receiver's hit points are not simply overwritten: 79.5 is sent as 80, and the drop from
    // 100 reaches the soldier as damage of 20. A ghost record also forces the upper body, which a
    // full control-object state does not.
    EXPECT_EQ(there.soldier->log, (Log{"force 0 3", "force 1 7", "damage 20.000000", "item 2"}));
    EXPECT_EQ(t.networkable->getMinimumBitSize(), 40u);
}

TEST_F(SoldierNetworkableTest, WriteNeedsItsSizeEstimateFree)
{
    // The estimate for a mask: 14 bits when no field is named, and one more for the kit part,
    // which makes 15.
    struct Case {
        unsigned mask, needed;
    };
    const Case cases[] = {{Net::BKitPartActive, 15}, {c_allBits, 375}, {0, 14}};
    for (const Case& c : cases) {
        EXPECT_EQ(Net::sizeEstimate(c.mask), c.needed) << c.mask;
        // One bit less than the estimate writes nothing; the support flag
        // comes on top of it.
        for (const unsigned room : {c.needed - 1, c.needed + 1}) {
            Trooper t;
            io::BitStream s(256);
            // Makes the free space exactly room bits although the limit can only be set in whole
            // bytes. For room 14 the prefix is 2 bits, the limit (2 + 14 + 7) / 8 = 2 bytes, and
            // 16 - 2 = 14 bits remain. For room 16 the prefix would be 0, so 8 bits are written
            // instead, which leaves the end on a byte boundary as well.
            const unsigned prefix = (8 - room % 8) % 8;
            s.writeUnsigned(0, prefix ? prefix : 8);
            s.setByteSizeLimit((s.getBitPosition() + room + 7) / 8);
            ASSERT_EQ(s.getAvailableBits(), room);
            const unsigned before = s.getBitPosition();
            const bool written = t.write(s, c.mask);
            if (room < c.needed) {
                EXPECT_FALSE(written) << c.mask;
                // A refused write must leave the stream where it was, so that the caller can still
                // use it for something else.
                EXPECT_EQ(s.getBitPosition(), before) << c.mask;
            } else if (c.mask != c_allBits) { // full vectors may outgrow the estimate
                EXPECT_TRUE(written) << c.mask;
            }
        }
    }
}

TEST_F(SoldierNetworkableTest, RangedFieldsAtTheirEdgesAndBeyondAreSentClamped)
{
    // First the values set on the sender, then those expected on the receiver.
    struct Case {
        const char* what;
        float turn, point;
        int lower, upper;
        float hitPoints;
        float turnRead, pointRead;
        int lowerRead, upperRead;
        float hitPointsRead;
    };
    // Ranges: turn 90, point 80, states 0 to 7, hit points 0 to 100.
    const Case cases[] = {
        {"upper edges", 90, 80, 7, 7, 100, 90, 80, 7, 7, 100},
        {"lower edges", -90, -80, 0, 0, 0, -90, -80, 0, 0, 0},
        {"beyond the top", 200, 100, 9, 1000, 150, 90, 80, 7, 7, 100},
        {"beyond the bottom", -200, -100, -1, -5, -5, -90, -80, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Trooper sender, receiver;
        // The receiver does not own its state and has no history yet, so this one update is
        // applied to its soldier in full.
        receiver.networkable->setOwnsState(false);
        sender.soldier->turnAngle = c.turn;
        sender.soldier->pointAngle = c.point;
        sender.soldier->lower.state = c.lower;
        sender.soldier->upper.state = c.upper;
        sender.armor->hitPoints = c.hitPoints;
        sender.sendTo(receiver, 1000.0f, Net::c_ghostMask);
        EXPECT_NEAR(receiver.soldier->turnAngle, c.turnRead, 0.01f) << c.what;
        EXPECT_NEAR(receiver.soldier->pointAngle, c.pointRead, 0.01f) << c.what;
        // The layer states are looked up in the newest recorded entry, as the soldier only logs
        // that a state was forced on it.
        EXPECT_EQ(receiver.networkable->newest().lowerBodyState, c.lowerRead) << c.what;
        EXPECT_EQ(receiver.networkable->newest().upperBodyState, c.upperRead) << c.what;
        EXPECT_EQ(receiver.armor->hitPoints, c.hitPointsRead) << c.what;
        // The two cases that arrive with 0 hit points must also have killed the receiving soldier,
        // and the other two must not.
        EXPECT_EQ(receiver.soldier->dead, c.hitPointsRead <= 0.0f) << c.what;
    }

    // Without a state machine the layer states cannot be coded.
    Trooper t;
    {
        // A state machine without states takes the place of the fixture's one for the length of
        // this block.
        vhtest::FakeStateMachine none(0);
        io::BitStream s(256);
        // The write is refused before it does harm: it returns false, but the stream carries no
        // error.
        EXPECT_FALSE(t.write(s, Net::BLowerBodyState));
        EXPECT_FALSE(s.hasError());
    }
    // Exactly one warning in the whole test, so the clamped values above were sent without any.
    EXPECT_EQ(m_debug.texts(c_DTWarning), Log{"No animstatemachine found"});
}

TEST_F(SoldierNetworkableTest, RecordingSetsTheBitsOfWhatChanged)
{
    // One soldier goes through all the cases, and each is compared with the state the case before
    // it left behind, so their order matters. Hit points are recorded rounded up: 99.5 still
    // counts as 100 and sets no bit, while the following 98.5 counts as 99 and does.
    Trooper t;
    EXPECT_EQ(t.changes(), 0u);
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to a plain function pointer and get the
        // soldier as an argument.
        void (*change)(Trooper&);
        unsigned bits;
    };
    const Case cases[] = {
        {"position", [](Trooper& x) { x.soldier->setAbsolutePosition(Pos3(0.0f, 1e-4f, 0.0f)); }, Net::BPosition},
        {"motion", [](Trooper& x) { x.node->positionalFriction = Vec3(1.0f, 0.0f, 0.0f); }, Net::BPositionalFriction},
        {"aim", [](Trooper& x) { x.soldier->pointAngle = 1.0f; }, Net::BPointAngle},
        {"one movement byte", [](Trooper& x) { x.soldier->movementInput[1] = 1; }, Net::BMovementInput},
        {"layers", [](Trooper& x) { x.soldier->upper.state = 2; }, Net::BUpperBodyState},
        {"hit points within one whole point", [](Trooper& x) { x.armor->hitPoints = 99.5f; }, 0},
        {"hit points", [](Trooper& x) { x.armor->hitPoints = 98.5f; }, Net::BHitPoints},
        {"state word and item", [](Trooper& x) { x.soldier->stateBits = 4, x.soldier->activeItem = 1; },
         Net::BStateBits | Net::BActiveItem},
        {"kit part activated", [](Trooper& x) { x.kitPart.activated = true; }, Net::BKitPartActive},
        {"support has no bit of its own", [](Trooper& x) { x.soldier->support = x.soldier; }, 0},
    };
    for (const Case& c : cases) {
        c.change(t);
        EXPECT_EQ(t.changes(), c.bits) << c.what;
    }

    // In a vehicle the pose is neither recorded nor ever set from outside.
    Trooper seat, rider;
    seat.soldier->addChild(rider.soldier);
    // Records once after the attaching and drops the result, so that the check below sees only the
    // changes made after it.
    rider.changes();
    rider.soldier->setRelativePosition(Vec3(5.0f, 0.0f, 0.0f));
    rider.node->positionalSpeed = Vec3(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(rider.changes(), 0u);
    // This is the rider's first update and names every field, which would move a soldier on foot.
    // The rider keeps its place in the seat.
    t.sendTo(rider, 1000.0f);
    EXPECT_EQ(rider.soldier->getRelativePosition(), Vec3(5.0f, 0.0f, 0.0f));
    // Detached before the end of the scope, where the rider is destroyed first and the seat after
    // it.
    seat.soldier->removeChild(rider.soldier);

    // A disabled soldier records nothing and its ring stands still.
    const std::uint32_t newest = t.networkable->getNewestIndex();
    t.soldier->updateFlags(OFDisabled, 0);
    t.soldier->pointAngle = 7.0f;
    EXPECT_EQ(t.changes(), 0u);
    EXPECT_EQ(t.networkable->getNewestIndex(), newest);
}

TEST_F(SoldierNetworkableTest, ReceivedUpdatesApplyOnResetOrOnASupport)
{
    Trooper sender, receiver;
    receiver.networkable->setOwnsState(false);
    sender.soldier->setAbsolutePosition(Pos3(10.0f, 0.0f, 0.0f));
    sender.node->positionalSpeed = Vec3(0.0f, 3.0f, 0.0f);
    sender.kitPart.activated = true;
    sender.soldier->upper.state = 5;
    sender.sendTo(receiver, 1000.0f); // a full state: the first update resets
    EXPECT_EQ(receiver.at(), Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_NEAR(receiver.node->positionalSpeed.y, 3.0f, 0.002f);
    EXPECT_EQ(receiver.kitPart.state, 0);
    // A full control-object state never forces the upper body.
    EXPECT_EQ(receiver.soldier->log, (Log{"force 0 0", "item 0"}));

    // Later: nothing positional; an update without the kit bit sets it passive.
    sender.soldier->setAbsolutePosition(Pos3(20.0f, 0.0f, 0.0f));
    // Outside a reset and without a support, the position is entered into the history but not
    // applied to the soldier. The history grows to 2 entries while the soldier stays at 10.
    sender.sendTo(receiver, 1100.0f, Net::BPosition);
    EXPECT_EQ(receiver.at(), Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(receiver.kitPart.state, 1);
    EXPECT_EQ(receiver.networkable->getHistoryCount(), 2u);

    // On a support every update applies, and the history goes on.
    sender.soldier->support = sender.soldier;
    sender.soldier->setAbsolutePosition(Pos3(30.0f, 0.0f, 0.0f));
    // The reset argument is true here, but the history is not started over: it grows from 2
    // entries to 3.
    sender.sendTo(receiver, 1200.0f, c_allBits, true);
    EXPECT_EQ(receiver.at(), Vec3(30.0f, 0.0f, 0.0f));
    EXPECT_EQ(receiver.networkable->getHistoryCount(), 3u);

    // Hit points falling to 0 kill the soldier.
    receiver.soldier->log.clear();
    sender.armor->hitPoints = 0.0f;
    sender.sendTo(receiver, 1300.0f, Net::BHitPoints);
    // From 100 to 0 hit points, again delivered as damage of the whole difference.
    EXPECT_EQ(receiver.soldier->log, Log{"damage 100.000000"});
    EXPECT_TRUE(receiver.soldier->dead);

    // A cut update is a warning and applies nothing.
    receiver.kitPart.state = 0;
    io::BitStream cut(8);
    // The mask announces a position and a single further bit follows, but the position itself is
    // missing.
    cut.writeUnsigned(Net::BPosition, Net::c_maskBits);
    cut.writeBool(false);
    cut.setMode(io::BSRead);
    EXPECT_FALSE(receiver.networkable->setNetUpdate(cut, 1400.0f, true, nullptr, false));
    EXPECT_EQ(m_debug.texts(c_DTWarning), Log{"error reading data"});
    EXPECT_EQ(receiver.kitPart.state, 0);
}

TEST_F(SoldierNetworkableTest, BaselineHoldsSevenSoldiersAndDeltasReadBack)
{
    Trooper t;
    io::BaseLineData baseline;
    int blocks = 0;
    // Each soldier takes 72, so seven end at 504 and an eighth would need 576. The loop ends when
    // the baseline refuses it.
    while (t.networkable->getBaseLine(baseline))
        ++blocks;
    EXPECT_EQ(blocks, 7);
    EXPECT_EQ(baseline.m_position, 504);

    Trooper there;
    // Set back to 0 before the writing and again before the reading, as both advance it by one
    // block of 72 and have to work from the same one. The block holds the soldier as it stood at
    // the origin.
    baseline.m_position = 0;
    t.soldier->setAbsolutePosition(Pos3(1000.0f, 50.0f, -1000.0f));
    t.node->positionalAcceleration = Vec3(0.5f, 0.0f, 0.0f);
    t.changes();
    io::BitStream s(256);
    ASSERT_TRUE(t.networkable->getNetUpdate(s, &baseline, c_allBits, io::StatePrecisionFull, true));
    EXPECT_EQ(baseline.m_position, 72);
    baseline.m_position = 0;
    s.setMode(io::BSRead);
    there.networkable->setNetUpdate(s, 10.0f, true, &baseline, true);
    EXPECT_EQ(baseline.m_position, 72);
    EXPECT_NEAR(there.at().z, -1000.0f, 0.002f);
    EXPECT_NEAR(there.node->positionalAcceleration.x, 0.5f, 0.001f);
}

TEST_F(SoldierNetworkableTest, PredictionByMode)
{
    struct Entry {
        float time, x, speed;
    };
    // The member at is the time passed to predict and x the position expected. The state shown
    // lies 100 ms behind that time: 1250 stands for 1150 and extrapolates from 10 to 15, 1150
    // stands for 1050 and gives 5, and 1100.5 falls between entries at 1000 and 1001. In the cubic
    // case with a single entry the result is 6, half of the stored speed of 12, although 1600 is
    // 600 ms past the entry and the elapsed time would give 7.2.
    struct Case {
        const char* what;
        io::PredictionMode mode, global;
        std::vector<Entry> received;
        float at, x;
    };
    const Case cases[] = {
        {"linear extrapolates", io::PMLinear, io::PMLinear, {{1000, 0, 0}, {1100, 10, 0}}, 1250, 15},
        {"linear snaps past the extrapolation time", io::PMLinear, io::PMLinear, {{1000, 0, 0}, {1100, 10, 0}}, 2500,
         10},
        {"linear interpolates", io::PMLinear, io::PMLinear, {{1000, 0, 0}, {1100, 10, 0}}, 1150, 5},
        {"linear snaps across a long gap", io::PMLinear, io::PMLinear, {{1000, 0, 0}, {1600, 10, 0}}, 1400, 10},
        {"entries at most 1 ms apart give the later", io::PMLinear, io::PMLinear, {{1000, 0, 0}, {1001, 10, 0}}, 1100.5f,
         10},
        {"none sets the newest", io::PMNone, io::PMLinear, {{1000, 0, 0}, {1100, 10, 0}}, 1150, 10},
        {"cubic scales the stored speed by the extrapolation time", io::PMCubic, io::PMLinear, {{1000, 0, 12}}, 1700,
         6},
        {"linear turns cubic under a cubic global mode", io::PMLinear, io::PMCubic, {{1000, 0, 12}}, 1700, 6},
        {"cubic on a steady line", io::PMCubic, io::PMLinear, {{0, 0, 0}, {100, 10, 0}, {200, 20, 0}, {300, 30, 0}},
         250, 15},
        {"cubic with too few entries snaps", io::PMCubic, io::PMLinear, {{0, 0, 0}, {100, 10, 0}}, 150, 10},
        {"physics predicts nothing", io::PMUsePhysics, io::PMLinear, {{1000, 0, 0}, {1100, 10, 0}}, 1150, 0},
    };
    io::NetworkManager network{{}};
    // The global points at a local of this test, so it has to be cleared before the test ends.
    io::networkManager = &network;
    for (const Case& c : cases) {
        network.setGlobalPredictionMode(c.global);
        // New soldiers for each case, so that no history is carried over into the next.
        Trooper sender, receiver;
        receiver.networkable->setNetworkableInfo(info(c.mode));
        for (const Entry& e : c.received) {
            sender.soldier->setAbsolutePosition(Pos3(e.x, 0.0f, 0.0f));
            sender.node->positionalSpeed = Vec3(e.speed, 0.0f, 0.0f);
            // The speed is asked for on top of the ghost mask, because the cases with a single
            // entry move by the stored speed.
            sender.sendTo(receiver, e.time, Net::c_ghostMask | Net::BPositionalSpeed);
        }
        // Takes back what the received updates did to the position, so that the result can only
        // come from predict. The physics case relies on this: it expects the soldier to stay at 0.
        receiver.soldier->setAbsolutePosition(Pos3(0.0f, 0.0f, 0.0f));
        receiver.networkable->predict(c.at);
        EXPECT_NEAR(receiver.at().x, c.x, 0.02f) << c.what;
    }

    // On a support only the position moves.
    network.setGlobalPredictionMode(io::PMLinear);
    Trooper sender, receiver;
    // The mode is none, yet the position is extrapolated to 15: on a support it follows the last
    // two entries whatever the soldier's own mode says.
    receiver.networkable->setNetworkableInfo(info(io::PMNone));
    sender.soldier->support = sender.soldier;
    sender.sendTo(receiver, 1000.0f);
    sender.soldier->setAbsolutePosition(Pos3(10.0f, 0.0f, 0.0f));
    sender.sendTo(receiver, 1100.0f);
    // The recorded angle is 0, so a prediction that also set the aim would overwrite the 33.
    receiver.soldier->pointAngle = 33.0f;
    receiver.networkable->predict(1250.0f);
    EXPECT_NEAR(receiver.at().x, 15.0f, 0.02f);
    EXPECT_EQ(receiver.soldier->pointAngle, 33.0f);
    io::networkManager = nullptr;
}

} // namespace
