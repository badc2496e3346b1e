/*
 * Drives NetworkManager through registration and state transfer over hand-made trees. Adding a
 * networkable, player or object yields a 16-bit id, or 0 on refusal, and a descriptor whose
 * properties group the networkables found. The tests follow that id through the manager's tables,
 * the ghost listener's log and the recorded error texts, then use the descriptor to write, read
 * and baseline state. Each test starts with a fresh manager whose first counted id is 513, and
 * table-driven tests build one per row where the counter must start over.
 */
#include "net/NetworkManager.h"

#include <gtest/gtest.h>

#include "NetworkManagerFakes.h"
#include "net/NetworkableStateMask.h"
#include "support/DebugRecorder.h"

using namespace vhtest::net;
using kelv::sarn::c_DTError;
using kelv::sarn::io::CID_ProjectileTemplate;
using kelv::sarn::io::CID_RotationalBundleTemplate;

namespace {

// Used for objects that should get neither the projectile nor the rotational bundle treatment.
constexpr kelv::sarn::u32 c_plainClass = 37999;

class NetworkManagerTest : public ::testing::Test {
protected:
    // Managers find the ghost listener through this, as they would the game's.
    NetworkManager::GhostListenerLookup ghosts()
    {
        // Captures the fixture rather than the pointer's value, so setting `listener` to null in
        // the middle of a test also affects a manager that already exists.
        return [this] { return listener; };
    }

    std::vector<std::uint16_t> descriptorIds()
    {
        std::vector<std::uint16_t> ids;
        // Ids come out in the map's own order, and the expectations list them ascending.
        for (const auto& [id, d] : manager.getDescriptorMap())
            ids.push_back(id);
        return ids;
    }

    // Members are destroyed in reverse order, so the manager goes first, while the world, the
    // listener and the recorder it may use still exist.
    vhtest::DebugRecorder recorder;
    FakeGhostListener ghostListener;
    IGhostListener* listener = &ghostListener;
    World world;
    NetworkManager manager{ghosts()};
};

// Asking for 700 moves the counter past it, so the next counted id is 701. Asking for 600 lies
// behind the counter, so counting goes on at 702.
TEST_F(NetworkManagerTest, IdsComeFromTheCounterOrTheRequest)
{
    EXPECT_EQ(manager.addNetworkable(&world.makePlain()), 513);
    EXPECT_EQ(manager.addNetworkable(&world.makePlain()), 514);
    FakeNetworkable& requested = world.makePlain();
    EXPECT_EQ(manager.addNetworkable(&requested, 700), 700);
    EXPECT_EQ(requested.id, 700);
    EXPECT_EQ(manager.addNetworkable(&world.makePlain()), 701);
    // A free id below the counter is taken without moving it.
    EXPECT_EQ(manager.addNetworkable(&world.makePlain(), 600), 600);
    EXPECT_EQ(manager.addNetworkable(&world.makePlain()), 702);

    FakeNetworkable& duplicate = world.makePlain();
    EXPECT_EQ(manager.addNetworkable(&duplicate, 700), 0);
    EXPECT_TRUE(recorder.contains(c_DTError, "Duplicate descriptor detected error 700"));
    EXPECT_TRUE(recorder.contains(c_DTError, "Failed to assign networkID"));
    // A refused networkable keeps id 0, the same value the call returns for failure, so 0 cannot
    // be a usable id.
    EXPECT_EQ(duplicate.id, 0);
    EXPECT_EQ(manager.getDescriptor(700)->getFirstNetworkable(), &requested);
    // The six are 513, 514, 700, 701, 600 and 702. The duplicate left no entry, and the line above
    // shows that 700 still belongs to its first holder.
    EXPECT_EQ(manager.getDescriptorMap().size(), 6u);
}

// Player 3 gets 7, which is 2 * 3 + 1. That is below the counted range, so the next counted id is
// still 513.
TEST_F(NetworkManagerTest, PlayersTakeOddIds)
{
    FakeNetworkable& n = world.makePlain();
    FakePlayer player;
    player.id = 3;
    player.networkable = &n;
    EXPECT_EQ(manager.addPlayerNetworkable(&player), 7);
    EXPECT_EQ(n.id, 7);
    EXPECT_EQ(manager.addNetworkable(&world.makePlain()), 513);

    FakePlayer withoutNetworkable;
    EXPECT_EQ(manager.addPlayerNetworkable(&withoutNetworkable), 0);
    // Two entries, 7 and 513: the player without a networkable was answered with 0 and added
    // nothing.
    EXPECT_EQ(manager.getDescriptorMap().size(), 2u);
}

// regressNetworkableIds returns the highest id in use and lets counting resume right after it, but
// not below 512. With 300 as the highest the next id is therefore 512, not 301. An empty manager
// returns 0xFFFFFFFF and also goes on at 512.
TEST_F(NetworkManagerTest, ClearAndRegressRestartTheCounter)
{
    struct Case {
        std::vector<std::uint16_t> inUse;
        std::uint32_t highest;
        std::uint16_t next;
    };
    const Case cases[] = {
        {{900}, 900, 901},
        {{300}, 300, 512},
        {{}, 0xFFFFFFFFu, 512},
        {{520, 4000, 77}, 4000, 4001},
    };
    for (const Case& c : cases) {
        NetworkManager m{ghosts()};
        for (std::uint16_t id : c.inUse)
            m.addNetworkable(&world.makePlain(), id);
        EXPECT_EQ(m.regressNetworkableIds(), c.highest);
        EXPECT_EQ(m.addNetworkable(&world.makePlain()), c.next);
    }

    manager.addNetworkable(&world.makePlain(), 900);
    manager.clear();
    EXPECT_TRUE(manager.getDescriptorMap().empty());
    EXPECT_TRUE(manager.getStaticDescriptors().empty());
    // After clear() counting starts at 513, as in a new manager, while regressing an empty one
    // gives 512. The two restarts differ by one.
    EXPECT_EQ(manager.addNetworkable(&world.makePlain()), 513);
}

// 65535 is the largest value 16 bits can hold. A wrap would lead to 0, the failure value, and then
// into ids such as those of players, so the counter must stay exhausted.
TEST_F(NetworkManagerTest, CounterStopsAfterTheLastIdInsteadOfWrapping)
{
    EXPECT_EQ(manager.addNetworkable(&world.makePlain(), 65535), 65535);
    EXPECT_EQ(manager.addNetworkable(&world.makePlain()), 0);
    // The second attempt shows that the refusal lasts and that the first one did not push the
    // counter round to a low id.
    EXPECT_EQ(manager.addNetworkable(&world.makePlain()), 0);
    EXPECT_TRUE(recorder.contains(c_DTError, "Failed to assign networkID"));
    EXPECT_EQ(descriptorIds(), std::vector<std::uint16_t>{65535});
    // A requested id is still served.
    EXPECT_EQ(manager.addNetworkable(&world.makePlain(), 1000), 1000);
    manager.clear();
    EXPECT_EQ(manager.addNetworkable(&world.makePlain()), 513);
}

// A negative priority puts the descriptor among the static ones, zero or more among the scopable
// ones. The listener hears of a static or a positive one, but zero fills the scopable table in
// silence.
TEST_F(NetworkManagerTest, BasePriorityChoosesTheTableAndTheGhost)
{
    struct Case {
        float priority;
        bool isStatic;
        const char* call; // what the ghost listener hears, empty for nothing
    };
    const Case cases[] = {{-1.0f, true, "static 513"}, {0.0f, false, ""}, {5.0f, false, "scopable 513"}};
    const FakeTemplate& t = world.makeTemplate(c_plainClass, 1, "Crate");
    for (const Case& c : cases) {
        // A manager of its own lets each row expect id 513, and the log is cleared because the
        // listener is shared by the rows.
        NetworkManager m{ghosts()};
        ghostListener.calls.clear();
        FakeInfo& info = world.makeInfo();
        info.priority = c.priority;
        FakeObject& o = world.makeObject(&t, &info);
        EXPECT_EQ(m.addObject(&o), 513);
        EXPECT_EQ(m.getStaticDescriptors().count(513), c.isStatic ? 1u : 0u) << c.priority;
        EXPECT_EQ(m.getScopableDescriptors().count(513), c.isStatic ? 0u : 1u) << c.priority;
        // An empty text means no call at all, so it must become an empty list and not a list
        // holding one empty string.
        EXPECT_EQ(ghostListener.calls, std::string(c.call).empty() ? std::vector<std::string>{}
                                                                 : std::vector<std::string>{c.call});
        EXPECT_EQ(m.getObject(513), &o);
        EXPECT_EQ(m.getDescriptor(513)->getPcoId(), -1);
        EXPECT_TRUE(m.getDescriptor(513)->getIsRoot());
    }

    // A plain networkable is static whatever its priority, and has no object.
    ghostListener.calls.clear();
    FakeNetworkable& plain = world.makePlain();
    plain.priority = 5.0f;
    EXPECT_EQ(manager.addNetworkable(&plain), 513);
    EXPECT_EQ(manager.getStaticDescriptors().count(513), 1u);
    // The plain networkable has no owner, so there is no object to enter for its id.
    EXPECT_EQ(manager.getObject(513), nullptr);
    EXPECT_TRUE(manager.getDescriptor(513)->getIsRoot());
    manager.removeObject(513);
    EXPECT_EQ(ghostListener.calls, (std::vector<std::string>{"static 513", "remove 513"}));
    EXPECT_TRUE(manager.getStaticDescriptors().empty());

    // Without a game server nothing is told, and the tables still fill.
    listener = nullptr;
    // The id is 514 although 513 was just removed: removal does not hand an id back to the
    // counter.
    EXPECT_EQ(manager.addNetworkable(&world.makePlain()), 514);
    manager.removeObject(514);
    EXPECT_TRUE(manager.getDescriptorMap().empty());
}

// The tree is jeep (control object 4), body, seat (control object 9) and hatch, each below the one
// before. The walk starts a new descriptor at the seat, so the four networkables split into jeep
// with body and seat with hatch.
TEST_F(NetworkManagerTest, VehicleGivesOneDescriptorPerControlObject)
{
    const FakeTemplate& jeepT = world.makeTemplate(c_plainClass, 10, "Jeep");
    const FakeTemplate& partT = world.makeTemplate(c_plainClass, 11, "Part");
    const FakeTemplate& seatT = world.makeTemplate(c_plainClass, 12, "Seat");
    const FakeInfo& info = world.makeInfo();
    FakeObject& jeep = world.makeObject(&jeepT, &info, nullptr, 4);
    FakeObject& body = world.makeObject(&partT, &info, &jeep);
    FakeObject& seat = world.makeObject(&seatT, &info, &body, 9);
    FakeObject& hatch = world.makeObject(&partT, &info, &seat);
    world.makeObject(&partT, nullptr, &jeep); // not replicated

    EXPECT_EQ(manager.addObject(&jeep, 700), 700);
    // The requested 700 moved the counter, so the seat's descriptor takes 701 from it. The
    // unreplicated part below the jeep adds neither a property nor an id.
    EXPECT_EQ(descriptorIds(), (std::vector<std::uint16_t>{700, 701}));
    NetworkableDescriptor* outer = manager.getDescriptor(700);
    NetworkableDescriptor* inner = manager.getDescriptor(701);
    EXPECT_TRUE(outer->getIsRoot());
    EXPECT_EQ(outer->getPcoId(), 4);
    // The seat and the hatch below it belong to the seat's own descriptor.
    ASSERT_EQ(outer->getPropertyCount(), 2u);
    // The root's networkable comes first and the parts follow in tree order. State masks and
    // streams rely on this index.
    EXPECT_EQ(outer->getProperties()[0], UniqueNetProperty{jeep.m_networkable});
    EXPECT_EQ(outer->getProperties()[1], UniqueNetProperty{body.m_networkable});
    EXPECT_FALSE(inner->getIsRoot());
    EXPECT_EQ(inner->getPcoId(), 9);
    ASSERT_EQ(inner->getPropertyCount(), 2u);
    EXPECT_EQ(inner->getProperties()[1], UniqueNetProperty{hatch.m_networkable});
    // The seat's networkable carries the inner descriptor's id, and the object table leads from
    // that id to the seat, not to the jeep.
    EXPECT_EQ(World::networkableOf(seat).id, 701);
    EXPECT_EQ(manager.getObject(701), &seat);
    // One entry, keyed by the jeep's template id 10. The seat's template, 12, gets none, though it
    // has a descriptor.
    EXPECT_EQ(manager.getPreCacheMap(), (NetworkManager::PreCacheMap{{10, true}}));

    // Removing by the root's id drops both descriptors.
    ghostListener.calls.clear();
    manager.removeObject(700);
    EXPECT_TRUE(manager.getDescriptorMap().empty());
    EXPECT_TRUE(manager.getObjectMap().empty());
    EXPECT_TRUE(manager.getScopableDescriptors().empty());
    // The outer descriptor is reported first, then the one nested in its tree.
    EXPECT_EQ(ghostListener.calls, (std::vector<std::string>{"remove 700", "remove 701"}));
}

// Two bundles share a property when they have one template or equal settings, and neither is
// unique. The root always takes one property, so a count of 2 means the bundles were merged and 3
// means they were kept apart.
TEST_F(NetworkManagerTest, EqualRotationalBundlesShareOneProperty)
{
    struct Case {
        const char* name;
        bool sameTemplate;
        bool secondUnique;
        float secondMaxSpeed;
        int secondInputToYaw;
        std::size_t properties; // root + bundles
    };
    const Case cases[] = {
        {"one template", true, false, 1.0f, 0, 2},
        {"equal settings", false, false, 1.0f, 0, 2},
        {"other max speed", false, false, 2.0f, 0, 3},
        {"other input", false, false, 1.0f, 3, 3},
        {"unique", false, true, 1.0f, 0, 3},
        {"unique, one template", true, true, 1.0f, 0, 3},
    };
    // Ids run on across the rows, so the two bundle templates of a row differ in id and in name.
    // In the "equal settings" row only the settings can cause the merge.
    std::uint32_t templateId = 100;
    for (const Case& c : cases) {
        NetworkManager m{ghosts()};
        const FakeTemplate& rootT = world.makeTemplate(c_plainClass, templateId++, "Tank");
        FakeTemplate& first = world.makeTemplate(CID_RotationalBundleTemplate, templateId++, "Turret");
        first.setInputs(0, 1, 55);
        FakeTemplate& other = world.makeTemplate(CID_RotationalBundleTemplate, templateId++, "Turret2");
        // A yaw input of 0 repeats the first template's (0, 1, 55), while 3 gives (3, 1, 55) and
        // must split the pair.
        other.setInputs(c.secondInputToYaw, 1, 55);
        // The first template keeps its default speed, so the "equal settings" row depends on that
        // default being {1, 1, 1}.
        other.m_maxSpeed = {c.secondMaxSpeed, 1.0f, 1.0f};
        const FakeInfo& plain = world.makeInfo();
        FakeInfo& unique = world.makeInfo();
        unique.unique = true;

        FakeObject& root = world.makeObject(&rootT, &plain);
        FakeObject& a = world.makeObject(&first, &plain, &root);
        // Only the second bundle can be unique. One unique member is enough to prevent sharing,
        // even when both have the same template.
        FakeObject& b = world.makeObject(c.sameTemplate ? &first : &other, c.secondUnique ? &unique : &plain, &root);
        ASSERT_EQ(m.addObject(&root), 513) << c.name;
        const NetworkableDescriptor* d = m.getDescriptor(513);
        // Fatal on a mismatch, because the check below indexes the second property.
        ASSERT_EQ(d->getPropertyCount(), c.properties) << c.name;
        if (c.properties == 2) {
            EXPECT_EQ(d->getProperties()[1], (UniqueNetProperty{a.m_networkable, b.m_networkable})) << c.name;
        }
    }
}

// The shell is skipped for its template class and the kit for its forced id, which leaves the root
// as the only property. The root's info forces an id too, so the flag excludes an object only when
// it is met below the root.
TEST_F(NetworkManagerTest, ProjectilesAndForcedIdsBelowTheRootAreLeftOut)
{
    const FakeTemplate& rootT = world.makeTemplate(c_plainClass, 1, "Soldier");
    const FakeTemplate& shellT = world.makeTemplate(CID_ProjectileTemplate, 2, "Shell");
    const FakeTemplate& kitT = world.makeTemplate(c_plainClass, 3, "Kit");
    const FakeInfo& plain = world.makeInfo();
    FakeInfo& forced = world.makeInfo();
    forced.forceId = true;
    FakeObject& root = world.makeObject(&rootT, &forced);
    world.makeObject(&shellT, &plain, &root);
    FakeObject& kit = world.makeObject(&kitT, &forced, &root);

    EXPECT_EQ(manager.addObject(&root), 513);
    EXPECT_EQ(manager.getDescriptor(513)->getPropertyCount(), 1u);
    // The forced child is registered on its own, though it has a parent.
    EXPECT_EQ(manager.addObject(&kit), 514);
    // Its own descriptor is no control object's, so the forced id alone is what allows a non-root
    // object to be registered here.
    EXPECT_EQ(manager.getDescriptor(514)->getPcoId(), -1);
    EXPECT_EQ(manager.getDescriptor(514)->getPropertyCount(), 1u);
}

// The wheel has a parent, is no player-control object and has no forced id, so it may not carry a
// descriptor. The refusal must come without leaving a table entry, a listener call or an id on the
// networkable, or the jeep could not be added cleanly afterwards.
TEST_F(NetworkManagerTest, ObjectInsideATreeIsRefusedWithoutATrace)
{
    const FakeTemplate& jeepT = world.makeTemplate(c_plainClass, 1, "Jeep");
    const FakeTemplate& wheelT = world.makeTemplate(c_plainClass, 2, "Wheel");
    const FakeInfo& info = world.makeInfo();
    FakeObject& jeep = world.makeObject(&jeepT, &info);
    FakeObject& wheel = world.makeObject(&wheelT, &info, &jeep);

    EXPECT_EQ(manager.addObject(&wheel, 800), 0);
    EXPECT_TRUE(recorder.contains(
        c_DTError, "Descriptors can only be assigned to PCO:s or RootObjects. RootObject = Jeep Object = Wheel"));
    EXPECT_TRUE(manager.getDescriptorMap().empty());
    EXPECT_TRUE(manager.getObjectMap().empty());
    EXPECT_TRUE(ghostListener.calls.empty());
    EXPECT_EQ(World::networkableOf(wheel).id, 0);
    // The refused request did not take the id.
    EXPECT_EQ(manager.addObject(&jeep, 800), 800);
}

// The grouping worked out for a template is reused for later objects of that template, but their
// trees may differ. Here the first tank has two parts and a seat, the second only one part, so
// each cached entry has to be checked against the tree at hand.
TEST_F(NetworkManagerTest, LaterObjectOfATemplateReusesItsGroupingSafely)
{
    const FakeTemplate& tankT = world.makeTemplate(c_plainClass, 1, "Tank");
    const FakeTemplate& partT = world.makeTemplate(c_plainClass, 2, "Part");
    const FakeTemplate& seatT = world.makeTemplate(c_plainClass, 3, "Seat");
    const FakeInfo& info = world.makeInfo();
    FakeObject& first = world.makeObject(&tankT, &info, nullptr, 1);
    world.makeObject(&partT, &info, &first);
    world.makeObject(&partT, &info, &first);
    world.makeObject(&seatT, &info, &first, 2);
    ASSERT_EQ(manager.addObject(&first), 513);
    // Root plus one property: both parts have the same template and a non-unique info, so they
    // share it. The seat is a control object and went to descriptor 514.
    EXPECT_EQ(manager.getDescriptor(513)->getPropertyCount(), 2u);

    // A second tank that has lost a part and its seat: the cached grouping
    // refers to entries it no longer has.
    FakeObject& second = world.makeObject(&tankT, &info, nullptr, 5);
    world.makeObject(&partT, &info, &second);
    // The id is 515 because 514 belongs to the first tank's seat. The second tank has no seat, so
    // no further descriptor follows.
    EXPECT_EQ(manager.addObject(&second), 515);
    EXPECT_EQ(descriptorIds(), (std::vector<std::uint16_t>{513, 514, 515}));
    const NetworkableDescriptor* d = manager.getDescriptor(515);
    ASSERT_EQ(d->getPropertyCount(), 2u);
    // The shared property shrinks to the one part that exists, where the first tank's would hold
    // two.
    EXPECT_EQ(d->getProperties()[1].size(), 1u);
}

// Two properties: a root and one part below it.
class NetworkManagerStateTest : public NetworkManagerTest {
protected:
    // Builds the tree before each test. A failed assertion here keeps the test body from running,
    // so the tests may use `descriptor` without a null check.
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        const FakeTemplate& rootT = world.makeTemplate(c_plainClass, 1, "Tank");
        const FakeTemplate& partT = world.makeTemplate(c_plainClass, 2, "Part");
        const FakeInfo& info = world.makeInfo();
        FakeObject& root = world.makeObject(&rootT, &info);
        FakeObject& part = world.makeObject(&partT, &info, &root);
        first = &World::networkableOf(root);
        second = &World::networkableOf(part);
        // Four different values, so a swapped property or a swapped field shows up in what is read
        // back.
        first->value[0] = 0x11;
        first->value[1] = 0x22;
        second->value[0] = 0x33;
        second->value[1] = 0x44;
        // The minimums add up to the 4 bits that the short stream test falls just below.
        first->minimumBits = 2;
        second->minimumBits = 2;
        ASSERT_EQ(manager.addObject(&root), 513);
        descriptor = manager.getDescriptor(513);
    }

    FakeNetworkable* first = nullptr;
    FakeNetworkable* second = nullptr;
    NetworkableDescriptor* descriptor = nullptr;
};

// A mask word belongs to the property with the same index. A ghost update also filters it by the
// networkable's ghost mask: 0x1 & 0x2 gives 0x0 for the root, 0x3 & 0xFFFFFFFF gives 0x3 for the
// part. Without masks a ghost update sends the ghost mask itself and any other sends all bits.
// Every row asks for ghost precision, but the non-ghost rows are raised to full, except the plain
// write with masks.
TEST_F(NetworkManagerStateTest, MasksAndPrecisionReachTheWriters)
{
    NetworkableStateMask mask;
    mask.masks[0] = 0x1;
    mask.masks[1] = 0x3;
    first->ghostMask = 0x2;
    struct Case {
        const char* name;
        bool withMask;
        bool ghost;
        bool delta;
        unsigned int firstMask;
        unsigned int secondMask;
        int precision;
        bool fullPrecision;
    };
    const Case cases[] = {
        {"ghost with masks", true, true, false, 0x0, 0x3, StatePrecisionGhost, false},
        {"masks", true, false, false, 0x1, 0x3, StatePrecisionGhost, true},
        {"ghost", false, true, false, 0x2, 0xFFFFFFFFu, StatePrecisionGhost, false},
        {"full", false, false, false, 0xFFFFFFFFu, 0xFFFFFFFFu, StatePrecisionFull, true},
        {"delta with masks", true, false, true, 0x1, 0x3, StatePrecisionFull, true},
        {"delta ghost with masks", true, true, true, 0x0, 0x3, StatePrecisionGhost, false},
    };
    for (const Case& c : cases) {
        // Both networkables serve all rows, so their logs must be emptied for index 0 to be this
        // row's call.
        first->writes.clear();
        second->writes.clear();
        BitStream stream(64);
        BaseLineData baseline;
        NetworkableStateMask* m = c.withMask ? &mask : nullptr;
        const bool ok = c.delta ? manager.getNetUpdateDelta(stream, 513, baseline, m, StatePrecisionGhost, c.ghost)
                                : manager.getNetUpdate(stream, 513, m, StatePrecisionGhost, c.ghost);
        ASSERT_TRUE(ok) << c.name;
        // Even a mask of 0 reaches the writer. It has to, because the reader expects a mask for
        // each property and would otherwise lose its place.
        ASSERT_EQ(first->writes.size(), 1u) << c.name;
        ASSERT_EQ(second->writes.size(), 1u) << c.name;
        EXPECT_EQ(first->writes[0].mask, c.firstMask) << c.name;
        EXPECT_EQ(second->writes[0].mask, c.secondMask) << c.name;
        EXPECT_EQ(first->writes[0].precision, c.precision) << c.name;
        EXPECT_EQ(second->writes[0].fullPrecision, c.fullPrecision) << c.name;
        EXPECT_EQ(first->writes[0].withBaseline, c.delta) << c.name;
    }
}

// The sender has one networkable per property, the receiver three behind the second one. The
// stream holds each property once, so all three must be fed from the same stretch of bits.
TEST_F(NetworkManagerStateTest, StateReadsBackOnAPeerWithSharedProperties)
{
    NetworkableStateMask mask;
    mask.masks[0] = 0x2;
    mask.masks[1] = 0x3;
    BitStream stream(64);
    ASSERT_TRUE(manager.getNetUpdate(stream, descriptor, &mask, StatePrecisionGhost, false));
    // 2 + 8 bits for the root, 2 + 16 for the part.
    EXPECT_EQ(stream.getBitSize(), 28u);

    // The receiving peer: a plain descriptor whose second property is shared
    // by three networkables; each must read the same bits.
    FakeNetworkable& rootPeer = world.makePlain();
    FakeNetworkable* shared[3] = {&world.makePlain(), &world.makePlain(), &world.makePlain()};
    // Never registered with the manager: the descriptor overloads work on what they are given,
    // without a lookup by id.
    NetworkableDescriptor peer;
    peer.addProperty({&rootPeer});
    peer.addProperty({shared[0], shared[1], shared[2]});

    // Reading has to begin where writing began, so the stream is rewound and switched to read mode
    // first.
    stream.seekBits(kelv::sarn::io::SOBegin);
    stream.setMode(BSRead);
    ASSERT_TRUE(manager.setNetUpdate(stream, &peer, 2.5f, false, true));
    // The root was sent with mask 0x2, so only its second value arrives and the first keeps its
    // initial 0.
    EXPECT_EQ(rootPeer.received[0], 0u);
    EXPECT_EQ(rootPeer.received[1], 0x22u);
    for (FakeNetworkable* n : shared) {
        EXPECT_EQ(n->reads, 1);
        EXPECT_EQ(n->lastTime, 2.5f);
        EXPECT_EQ(n->received[0], 0x33u);
        EXPECT_EQ(n->received[1], 0x44u);
    }
    // The end is at 28, so the part's 18 bits were counted once. Reading them one after another
    // for three networkables would have ended at 10 + 3 * 18 = 64.
    EXPECT_EQ(stream.getBitPosition(), 28u);
    EXPECT_FALSE(manager.setNetUpdate(stream, static_cast<std::uint16_t>(999), 0.0f, false, true));
}

// Lack of room is found before the first writer is called, whereas a failing writer is noticed in
// the middle of the walk and ends it. An unknown id also gives false.
TEST_F(NetworkManagerStateTest, ShortStreamOrFailingWriterStopsTheWrite)
{
    BitStream tight(1);
    tight.setByteSizeLimit(1);
    tight.skipBits(5); // 3 bits left, the descriptor needs 4
    EXPECT_FALSE(manager.getNetUpdate(tight, descriptor, nullptr, StatePrecisionFull, false));
    EXPECT_TRUE(first->writes.empty());
    // Still the 5 skipped bits, so the refused write added nothing.
    EXPECT_EQ(tight.getBitSize(), 5u);

    BitStream stream(64);
    first->failWrite = true;
    EXPECT_FALSE(manager.getNetUpdate(stream, descriptor, nullptr, StatePrecisionFull, false));
    // The root comes first, so its failure means the part is never asked.
    EXPECT_TRUE(second->writes.empty());
    EXPECT_FALSE(manager.getNetUpdate(stream, static_cast<std::uint16_t>(999), nullptr, StatePrecisionFull, false));
}

// Each entry point sets the position to 0 before walking the properties, so whatever the caller
// left there, 77 or 40 here, has no effect. Writer and reader must agree on this or a delta would
// be applied to another block.
TEST_F(NetworkManagerStateTest, BaselinesRestartAtTheFirstBlock)
{
    BaseLineData baseline;
    baseline.m_position = 77;
    ASSERT_TRUE(manager.getBaseLine(baseline, 513));
    EXPECT_EQ(first->baselinePositions, std::vector<std::uint16_t>{0});
    // getBaseLine moves the fake by one, so the part starts at 1 and stores its byte at index 2 *
    // 1 = 2.
    EXPECT_EQ(second->baselinePositions, std::vector<std::uint16_t>{1});
    EXPECT_EQ(baseline.m_data[0], 0x11);
    EXPECT_EQ(baseline.m_data[2], 0x33);

    // The delta forms reset the position too, and walk in the same order.
    first->baselinePositions.clear();
    second->baselinePositions.clear();
    baseline.m_position = 40;
    BitStream stream(64);
    ASSERT_TRUE(manager.getNetUpdateDelta(stream, descriptor, baseline, nullptr, StatePrecisionFull, false));
    // Spoiled again so that the read has to reset the position itself instead of profiting from
    // the write.
    baseline.m_position = 40;
    stream.seekBits(kelv::sarn::io::SOBegin);
    stream.setMode(BSRead);
    ASSERT_TRUE(manager.setNetUpdateDelta(stream, descriptor, baseline, 1.0f, false, true));
    // The first entry comes from the write and the second from the read. The pairs match, and the
    // part is at 2 because the update methods move by two.
    EXPECT_EQ(first->baselinePositions, (std::vector<std::uint16_t>{0, 0}));
    EXPECT_EQ(second->baselinePositions, (std::vector<std::uint16_t>{2, 2}));

    first->refuseBaseline = true;
    second->baselinePositions.clear();
    // The refusal of the first networkable ends the walk, so the part's list stays empty.
    EXPECT_FALSE(manager.getBaseLine(baseline, descriptor));
    EXPECT_TRUE(second->baselinePositions.empty());
    EXPECT_FALSE(manager.getBaseLine(baseline, static_cast<std::uint16_t>(999)));
}

// The info is unique so that parts of one template do not share a property, which lets the number
// of parts set the number of masks.
TEST_F(NetworkManagerTest, StateMasksPerPropertyAndAtMostTwelve)
{
    const FakeTemplate& rootT = world.makeTemplate(c_plainClass, 1, "Ship");
    const FakeTemplate& partT = world.makeTemplate(c_plainClass, 2, "Gun");
    FakeInfo& unique = world.makeInfo();
    unique.unique = true;
    FakeObject& small = world.makeObject(&rootT, &unique);
    world.makeObject(&partT, &unique, &small);
    World::networkableOf(small).changed = 0x4;
    World::networkableOf(*small.child).changed = 0x10;
    ASSERT_EQ(manager.addObject(&small), 513);

    NetworkableStateMask mask;
    mask.masks[0] = 0x1;
    ASSERT_TRUE(manager.updateStateMask(manager.getDescriptor(513), &mask));
    // Changes are merged into the mask passed in: 0x1 | 0x4 gives 0x5 for the root, and the part's
    // 0x10 goes into the next word. Words beyond the last property stay 0.
    EXPECT_EQ(mask.masks[0], 0x5u);
    EXPECT_EQ(mask.masks[1], 0x10u);
    EXPECT_EQ(mask.masks[2], 0u);

    // Thirteen properties do not fit the twelve mask words.
    const FakeTemplate& bigT = world.makeTemplate(c_plainClass, 3, "Carrier");
    FakeObject& big = world.makeObject(&bigT, &unique);
    for (int i = 0; i < 12; ++i)
        world.makeObject(&partT, &unique, &big);
    ASSERT_EQ(manager.addObject(&big), 514);
    NetworkableDescriptor* d = manager.getDescriptor(514);
    // The root and its twelve parts, one more than the mask has words for.
    ASSERT_EQ(d->getPropertyCount(), 13u);
    NetworkableStateMask untouched;
    EXPECT_FALSE(manager.updateStateMask(d, &untouched));
    EXPECT_TRUE(recorder.contains(c_DTError, "To many statemasks"));
    EXPECT_EQ(untouched.masks[0], 0u);
    // Roomy enough that space cannot cause the refusal: all 13 properties at 18 bits each need 234
    // bits.
    BitStream stream(512);
    EXPECT_FALSE(manager.getNetUpdate(stream, d, &untouched, StatePrecisionGhost, true));
    // The masked write is turned down before the first bit, so the same stream can take the next
    // write from its start.
    EXPECT_EQ(stream.getBitSize(), 0u);
    // Without masks the whole state can still be written.
    EXPECT_TRUE(manager.getNetUpdate(stream, d, nullptr, StatePrecisionFull, false));
}

} // namespace
