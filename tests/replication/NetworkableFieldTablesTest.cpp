// The field table of every networkable: a state at both ends of each field's
// range goes through the table's writer and reader unchanged (within the
// field's step), a stream cut one bit short is refused, and no two fields of
// a table claim one member.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "io/Input.h"
#include "multiplayer/GameObjectFakes.h"
#include "multiplayer/NetworkableOwnerFakes.h"
#include "replication/ControlPointNetworkable.h"
#include "replication/EngineNetworkable.h"
#include "replication/FieldCodec.h"
#include "replication/FireArmsNetworkable.h"
#include "replication/FreeCameraNetworkable.h"
#include "replication/ItemNetworkable.h"
#include "replication/KitNetworkable.h"
#include "replication/NetworkableOwnerTest.h"
#include "replication/NetworkableTesting.h"
#include "replication/ObjectiveNetworkable.h"
#include "replication/ProjectileNetworkable.h"
#include "replication/RotationalBundleNetworkable.h"
#include "replication/SimpleObjectNetworkable.h"
#include "replication/SoldierNetworkable.h"
#include "replication/SpringNetworkable.h"
#include "support/FakeArmor.h"
#include "support/FakePhysicsNode.h"
#include "world/RotationalBundle.h"
#include "world/RotationalBundleTemplate.h"
#include "world/camera/FreeCamera.h"
#include "world/camera/FreeCameraTemplate.h"

namespace vhtest::net {
namespace {

using namespace kelv::sarn::world;
namespace codec = kelv::sarn::world::fieldcodec;

// Far enough from zero that a relative vector needs its widest form.
constexpr float c_far = 5000.0f;

// Sets the field to the low or the high end of what it holds on this peer.
template <class Net>
void setEnd(const Field<Net>& f, const Net& net, typename Net::UPDATE& e, bool high)
{
    // The ends depend on the networkable as well as on the field, because topOf and rangeOf are
    // asked with both. A new field kind needs a case here and a matching comparison in expectSame.
    switch (f.kind) {
    case FieldKind::Flag:
        codec::setInt(f, e, high ? 1 : 0);
        return;
    case FieldKind::Bits:
        codec::setInt(f, e, high ? codec::lowBits(f.bits) : 0, true);
        return;
    case FieldKind::Capped:
        codec::setInt(f, e, high ? codec::lowBits(f.bits) : 0);
        return;
    case FieldKind::Signed:
        // The ends mirror each other around zero and are built from one bit fewer than the field
        // has, leaving that bit for the sign.
        codec::setInt(f, e, (high ? 1 : -1) * codec::lowBits(f.bits - 1u));
        return;
    case FieldKind::Span:
        // Turns the lowest and highest wire codes back into member values by taking off the bias.
        // With a bias of 1 and a top of 256 the ends are -1 and 255. Widening to a signed 64-bit
        // value first keeps 0 - 1 at -1 where unsigned arithmetic would wrap.
        codec::setInt(f, e, std::int64_t(high ? *codec::topOf(f, net) : 0) - f.bias);
        return;
    case FieldKind::Ranged:
        *codec::floatOf(f, e) = (high ? 1.0f : -1.0f) * codec::rangeOf(f, net);
        return;
    case FieldKind::FullVector:
    case FieldKind::Compressed:
    case FieldKind::HighCompressed:
        // A field that yields no vector is left alone here and caught by the assertion in
        // expectSame. The y component stays small beside the two large ones, so one vector mixes
        // both sizes.
        if (Vec3* v = codec::vectorOf(f, e))
            *v = high ? Vec3(c_far, -0.5f, c_far) : Vec3(-c_far, 0.25f, -c_far);
        return;
    case FieldKind::Rotation:
        // Both values are unit quaternions: the identity, and one whose four components of 0.5 in
        // size square and add up to 1.
        if (Quat* q = codec::rotationOf(f, e))
            *q = high ? Quat(0.0f, 0.0f, 0.0f, 1.0f) : Quat(0.5f, -0.5f, 0.5f, -0.5f);
        return;
    case FieldKind::Hook:
    case FieldKind::BlockEnd:
        // These kinds have no member that could be given an end value, so the entry stays as it
        // is.
        return;
    }
}

template <class Net>
void expectSame(const Field<Net>& f, const Net& net, const typename Net::UPDATE& sent,
                const typename Net::UPDATE& got, const std::string& where)
{
    // The precision asked for follows the kind: integers must match exactly, floats and vectors
    // within a tolerance, rotations by direction.
    switch (f.kind) {
    case FieldKind::Ranged: {
        const float range = codec::rangeOf(f, net);
        // The tolerance grows with the range: a range of 30 allows a difference of 0.0003.
        EXPECT_NEAR(*codec::floatOf(f, got), *codec::floatOf(f, sent), 1e-5f * range) << where;
        return;
    }
    case FieldKind::FullVector:
    case FieldKind::Compressed:
    case FieldKind::HighCompressed:
    {
        const Vec3* a = codec::vectorOf(f, sent);
        const Vec3* b = codec::vectorOf(f, got);
        // A failed assertion leaves only this function, which is enough to protect the
        // dereferences below. The caller goes on with the next field.
        ASSERT_TRUE(a && b) << where;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR((*b)[axis], (*a)[axis], f.scale) << where;
        return;
    }
    case FieldKind::Rotation: {
        const Quat* a = codec::rotationOf(f, sent);
        const Quat* b = codec::rotationOf(f, got);
        ASSERT_TRUE(a && b) << where;
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped. A value of 0.99 allows about 16 degrees between the two.
        EXPECT_GT(std::fabs(a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w), 0.99f) << where;
        return;
    }
    case FieldKind::Hook:
    case FieldKind::BlockEnd:
        return;
    // Flag, Bits, Capped, Signed and Span end up here. Their values are whole numbers, so no
    // rounding is excused.
    default:
        EXPECT_EQ(codec::intOf(f, got), codec::intOf(f, sent)) << where;
        return;
    }
}

// Both ends of every field of the class's table, written with every bit set
// and read back into an empty entry; then the same bits one short.
template <class Net>
void checkTable(const Net& net, const std::string& name)
{
    // The distinct-member check comes first because the round trip relies on it: if two fields
    // shared a member, the second setEnd would overwrite the end chosen by the first.
    const FieldTable<Net> table = Net::fields();
    EXPECT_TRUE(distinctMembers<Net>(table)) << name;
    // The union of the field bits goes to both writer and reader, so no field is skipped for want
    // of its mask bit.
    unsigned all = 0;
    for (const Field<Net>& f : table)
        all |= f.bit;
    for (bool high : {false, true}) {
        // The read goes into a separate entry that starts value-initialised, so what was sent can
        // only arrive through the stream. Running both ends also covers a field whose low end
        // happens to equal that starting value.
        typename Net::UPDATE sent{}, got{};
        for (const Field<Net>& f : table)
            setEnd(f, net, sent, high);
        // Writer and reader get the same default context, as both sides must agree on it to agree
        // on the layout.
        const codec::Context none;
        io::BitStream s(1024);
        ASSERT_TRUE(codec::write(s, net, table, sent, all, none)) << name;
        ASSERT_FALSE(s.hasError()) << name;
        // One character stands for one bit, so the string's length is the bit count used below.
        const std::string bitsWritten = written(s);

        io::BitStream in(1024);
        load(in, bitsWritten);
        ASSERT_TRUE(codec::read(in, net, table, got, all, none)) << name;
        EXPECT_FALSE(in.hasError()) << name;
        // Equal values alone would not show a reader that stops early or runs on. The end position
        // must match the written length exactly, or whatever followed in a real stream would be
        // misread.
        EXPECT_EQ(in.getBitPosition(), bitsWritten.size()) << name;
        for (std::size_t i = 0; i < table.size(); ++i)
            expectSame(table[i], net, sent, got, name + " field " + std::to_string(i) + (high ? " high" : " low"));

        // Dropping the last bit makes the final read cross the end. This needs a table that writes
        // at least one bit. The stream's error flag is what is checked, not the result of read.
        io::BitStream cut(1024);
        load(cut, bitsWritten.substr(0, bitsWritten.size() - 1));
        typename Net::UPDATE partial{};
        codec::read(cut, net, table, partial, all, none);
        EXPECT_TRUE(cut.hasError()) << name << " read past the end";
    }
}

// The table of a networkable bound to a fake owner.
template <class Net, class Owner>
void checkBound(const std::string& name)
{
    // Bound supplies the owner as well, so this suits networkables whose owner works without
    // further setup. The others go through checkOwnedBy.
    Bound<Net, Owner> b;
    ASSERT_TRUE(b.init()) << name;
    checkTable(*b.net, name);
}

// The table of a networkable of the owner, which the caller releases.
template <class Net>
void checkOwnedBy(world::IObject* owner, const std::string& name)
{
    // The networkable is released before returning, so it is gone by the time the caller releases
    // the owner.
    auto* net = vhtest::makeNetworkable<Net>();
    EXPECT_TRUE(net->init(owner)) << name;
    checkTable(*net, name);
    net->release();
}

// A moving node and armour, so that no field is left out.
void equip(world::PlayerObject* o)
{
    // The local reference is dropped once the component is set; from then on the owner keeps it.
    // The same pattern follows for the armour.
    auto* node = new FakePhysicsNode;
    node->mobile = true;
    o->setComponent(IID_IPhysicsNode, node);
    node->release();
    auto* armor = new FakeArmor;
    armor->maxHitPoints = 250;
    o->setComponent(kelv::vh::rules::IID_IArmor, armor);
    armor->release();
}

class NetworkableFieldTablesTest : public NetworkableOwnerTest {
protected:
    // As a fixture member it exists before the test body starts and until after it ends, so it
    // outlasts the owners made inside.
    FakeStateMachine m_states{8};
};

// A networkable added to the game needs a line here, since the checks run only for the types
// named.
TEST_F(NetworkableFieldTablesTest, EveryFieldKeepsBothEndsOfItsRangeAndACutStreamIsRefused)
{
    checkBound<ControlPointNetworkable, ControlPointOwner>("control point");
    checkBound<EngineNetworkable, EngineOwner>("engine");
    checkBound<SpringNetworkable, SpringOwner>("spring");
    checkBound<KitNetworkable, FakeItem>("kit");
    checkBound<ItemNetworkable, FakeItem>("item");
    checkBound<FireArmsNetworkable, FakeFireArms>("firearms");
    checkBound<ObjectiveNetworkable, FakeObjective>("objective");

    // The template is made first and released last, so it is there for as long as the camera built
    // from it. The bundle follows the same order.
    auto* cameraTemplate = new FreeCameraTemplate;
    auto* camera = new FreeCamera(cameraTemplate);
    checkOwnedBy<FreeCameraNetworkable>(camera, "free camera");
    camera->release();
    cameraTemplate->release();

    auto* bundleTemplate = new RotationalBundleTemplate;
    // Set before the bundle is built, with a nonzero and different limit for each axis.
    bundleTemplate->m_maxSpeed = Vec3(10.0f, 20.0f, 30.0f);
    auto* bundle = new RotationalBundle(bundleTemplate);
    checkOwnedBy<RotationalBundleNetworkable>(bundle, "rotational bundle");
    bundle->release();
    bundleTemplate->release();

    auto* shell = new ProjectileObject;
    // The components go on before the networkable is initialised, so init already finds them. The
    // simple object and the soldier are prepared likewise.
    equip(shell);
    checkOwnedBy<ProjectileNetworkable>(shell, "projectile");
    shell->release();

    auto* object = new world::PlayerObject(nullptr);
    equip(object);
    checkOwnedBy<SimpleObjectNetworkable>(object, "simple object");
    object->release();

    auto* soldier = new FakeSoldier;
    equip(soldier);
    checkOwnedBy<VHSoldierNetworkable>(soldier, "soldier");
    soldier->release();
}

// The field bits differ within each table, so a refusal can only come from the members. Axes 0 and
// 1 of angle may coexist.
TEST_F(NetworkableFieldTablesTest, TheMemberCheckFindsTwoFieldsOfOneMemberOrAxis)
{
    using R = Fields<RotationalBundleNetworkable>;
    using E = RotationalBundleUpdate;
    const Field<RotationalBundleNetworkable> axes[] = {R::rangedAxis(1, &E::angle, 0, 16, 1.0f),
                                                       R::rangedAxis(2, &E::angle, 1, 16, 1.0f)};
    // The two fields on angle axis 0 have another field between them, so comparing neighbours
    // alone would miss the clash.
    const Field<RotationalBundleNetworkable> sameAxis[] = {R::rangedAxis(1, &E::angle, 0, 16, 1.0f),
                                                           R::ranged(2, &E::excessInput, 16, 1.0f),
                                                           R::rangedAxis(4, &E::angle, 0, 16, 1.0f)};
    // A field for the whole vector takes in all its axes, so it clashes with the one on speed axis
    // 2.
    const Field<RotationalBundleNetworkable> wholeAndAxis[] = {R::rangedAxis(1, &E::speed, 2, 16, 1.0f),
                                                               R::compressed(2, &E::speed, 0.1f)};
    EXPECT_TRUE(distinctMembers<RotationalBundleNetworkable>(axes));
    EXPECT_FALSE(distinctMembers<RotationalBundleNetworkable>(sameAxis));
    EXPECT_FALSE(distinctMembers<RotationalBundleNetworkable>(wholeAndAxis));
}

} // namespace
} // namespace vhtest::net
