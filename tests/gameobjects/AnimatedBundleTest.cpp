// Animated bundles from templates with a written skeleton and animation:
// states play, bound parts follow their bones, generated bones follow their
// parts, the occupying soldier's bones are pulled to the bundle, and broken
// content is refused with a warning once the level has loaded.
#include <algorithm>
#include <array>
#include <cmath>

#include "GameObjectsFixture.h"
#include "animation/AnimationStateMachine.h"
#include "gameobjects/AnimatedBundle.h"
#include "gameobjects/VHSoldier.h"
#include "support/AnimationFileWriter.h"
#include "physics/PhysicsIds.h"
#include "support/FakeEngine.h"
#include "support/FakeVHSoldier.h"
#include "support/SkeletonFileWriter.h"
#include "support/StubPlayer.h"

namespace vhtest::gameobjects {
namespace {

using kelv::anim::AnimationStateMachine;
using kelv::vh::gameobjects::AnimatedBundle;
using kelv::vh::gameobjects::rotateToSarnAxis;

// Sine and cosine of 45 degrees. A quaternion holds half the angle, so {0, c_half, 0, c_half} in
// x, y, z, w order is a turn of 90 degrees about y.
constexpr float c_half = 0.70710678f;

// Two frames of one bone held at a quarter turn about y and a position.
std::string heldAnimation(const std::string& bone, const std::array<float, 3>& at)
{
    // Both frames are alike, so the pose does not depend on which moment of the animation is
    // sampled. The tests can then expect exact numbers without knowing the play position.
    const std::vector<std::array<float, 4>> rotations(2, {0, c_half, 0, c_half});
    const std::vector<std::array<float, 3>> positions(2, at);
    return vhtest::animationFile(2, 15, {vhtest::keyTrack(bone, rotations, positions, 15)});
}

// Row 3 of the matrix holds the translation. The tolerance absorbs the rounding of quaternion and
// matrix products.
void expectTranslation(const Mat4& m, float x, float y, float z)
{
    EXPECT_NEAR(m[3].x, x, 1e-4f);
    EXPECT_NEAR(m[3].y, y, 1e-4f);
    EXPECT_NEAR(m[3].z, z, 1e-4f);
}

// Looks at the upper three by three part only, so a matrix with another translation may serve as
// the expected one.
void expectRotation(const Mat4& m, const Mat4& expected)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m[r][c], expected[r][c], 1e-4f) << "row " << r << " column " << c;
}

// Shares one small world among the tests: a skeleton file with a root and a hand bone, a state
// "Raise" whose animation moves only the hand, and two plain part templates. The resting hand is
// at 0.1, 0.2, 0.3 and the animated hand at 0.25, 0.5, -0.75, so a translation tells which of the
// two was used.
class AnimatedBundleTest : public GameObjectsTest {
protected:
    AnimatedBundleTest()
    {
        // 0xFFFF stands for no parent. The hand names bone 0 as its parent, and that root sits at
        // the origin, so the hand's own place is also its place in the skeleton.
        writeFile("skel/gun.ske", vhtest::skeletonFile(2, {vhtest::placedBone("Bip01", 0xFFFF, 0, 0, 0),
                                                           vhtest::placedBone("Bip01 R Hand", 0, 0.1f, 0.2f, 0.3f)}));
        // The track spells the bone in lower case while the skeleton file has capitals. The poses
        // below appear only if the two names are matched without regard to case.
        writeFile("anims/raise.baf", heldAnimation("bip01 r hand", {0.25f, 0.5f, -0.75f}));
        AnimationStateMachine::init();
        AnimationStateMachine& machine = *AnimationStateMachine::getActiveAnimationStateMachine();
        machine.createState("Idle");
        kelv::anim::AnimationState* raise = machine.createState("Raise");
        // With this factor the tests read the animation's exact numbers right after the state is
        // set, with no trace of the resting pose mixed in.
        raise->setMorphFactor(2000.0f);
        raise->addAnimation("anims/raise.baf", 1.0f, true);
        // The index is looked up rather than assumed, because it depends on the states made before
        // it.
        m_raise = machine.findState("Raise");
        // The bundles name their parts by template, so these must exist before an object is built
        // from one.
        m_templates->createTemplate("SimpleObject", "stock");
        m_templates->createTemplate("SimpleObject", "grip");
    }

    // A gun whose second part is bound to the hand bone.
    AnimatedBundleTemplate* gun(const std::string& name = "gun")
    {
        // The order matters: the skeleton comes first because the binding is stored as a bone
        // index, and the binding applies to the child added last. Here that gives child 1, "grip",
        // on bone 1. The underscores in the bone name stand for the blanks in the file.
        AnimatedBundleTemplate* t = animated(name);
        t->createSkeleton("skel/gun.ske");
        t->addTemplate("stock");
        t->addTemplate("grip");
        t->bindToSkeletonPart("Bip01_R_Hand");
        return t;
    }

    // The cast is unchecked, so pass only templates whose objects are animated bundles.
    AnimatedBundle* make(IObjectTemplate* t) { return static_cast<AnimatedBundle*>(create(t)); }

    int m_raise = -1;
};

// Follows one bundle through its life: built at rest, posed when a state is set, posed again by a
// frame update, and left alone where a part, a name or the skeleton does not allow it.
TEST_F(AnimatedBundleTest, BoundPartFollowsItsBoneTurnedIntoThePartsAxes)
{
    AnimatedBundle* bundle = make(gun());
    ASSERT_NE(bundle->getSkeleton(), nullptr);
    EXPECT_NE(bundle->getSkeleton(), gun("other")->getSkeleton()) << "each object poses a copy of its own";
    EXPECT_TRUE(bundle->m_flags & OFVisualUpdate);
    const std::vector<IObject*> parts = childrenOf(bundle);
    ASSERT_EQ(parts.size(), 2u);
    // Only "grip" was bound; "stock" is a child without a bone and has no entry.
    ASSERT_EQ(bundle->getChildToSkeleton().size(), 1u);
    EXPECT_EQ(bundle->getChildToSkeleton()[0].object, parts[1]);
    // An animation instance comes into being with the first state, not with the object.
    EXPECT_EQ(bundle->getAnimationInstance(), nullptr);

    // Setting a new state poses the bundle at once.
    auto* face = static_cast<kelv::vh::gameobjects::IAnimatedBundle*>(
        bundle->queryInterface(kelv::vh::gameobjects::IID_IAnimatedBundle));
    ASSERT_NE(face, nullptr);
    // The state was created as "Raise", so the lookup by name ignores case.
    face->setAnimationState("RAISE");
    ASSERT_NE(bundle->getAnimationInstance(), nullptr);
    EXPECT_EQ(bundle->getAnimationInstance()->getCurrentState(), m_raise);
    // A reference to the live bone, not a copy.
    const Mat4& hand = bundle->getSkeleton()->m_bones[1].m_relative;
    expectTranslation(hand, 0.25f, 0.5f, -0.75f);
    // The half turn on both sides negates x and z and keeps a turn about y.
    expectTranslation(parts[1]->getRelativeTransformation(), -0.25f, 0.5f, 0.75f);
    expectRotation(parts[1]->getRelativeTransformation(), hand);
    // The part's matrix is the bone's with the half turn applied before and after. On its own this
    // leaves a turn about y as it was, which is why the part's rotation above can be compared with
    // the bone's directly.
    expectRotation(rotateToSarnAxis * (hand * rotateToSarnAxis), hand);
    // The unbound part stays where its template put it.
    expectTranslation(parts[0]->getRelativeTransformation(), 0, 0, 0);

    // The same state again changes nothing, so nothing is posed until the next frame.
    parts[1]->setRelativeTransformation(Mat4());
    // The part was just moved to the origin by hand. Had this call posed the bundle, the part
    // would be back at -0.25, 0.5, 0.75.
    face->setAnimationState(m_raise);
    expectTranslation(parts[1]->getRelativeTransformation(), 0, 0, 0);
    bundle->handleVisualUpdate(0.1f, 10.0f);
    expectTranslation(parts[1]->getRelativeTransformation(), -0.25f, 0.5f, 0.75f);

    // A hidden or disabled part is left where it is.
    for (u32 flagsOff : {u32(OFVisible), u32(0)}) {
        // The part is put back to the origin in each round, so that a pose written in spite of the
        // flags would show.
        parts[1]->setRelativeTransformation(Mat4());
        // The first argument sets flags and the second clears them. Round one clears OFVisible and
        // sets nothing; round two sets OFDisabled and leaves the part visible, so each reason is
        // tried alone.
        parts[1]->updateFlags(flagsOff == 0 ? u32(OFDisabled) : 0u, flagsOff);
        bundle->handleVisualUpdate(0.1f, 10.0f);
        expectTranslation(parts[1]->getRelativeTransformation(), 0, 0, 0);
        // Restores both flags, so the second round does not inherit the hidden part of the first.
        parts[1]->updateFlags(OFVisible, OFDisabled);
    }

    // Unknown names and a bundle without a skeleton change nothing.
    face->setAnimationState("NoSuchState");
    EXPECT_EQ(bundle->getAnimationInstance()->getCurrentState(), m_raise);
    // The skeleton has bones 0 and 1 only, so index 7 has to be ignored.
    face->setRelativeBoneTransform(7, Mat4());
    AnimatedBundleTemplate* plain = animated("plain");
    // A file that does not load leaves the template without a skeleton but keeps the name it was
    // given.
    plain->createSkeleton("skel/missing.ske");
    EXPECT_EQ(plain->getSkeleton(), nullptr);
    EXPECT_EQ(plain->getSkeletonFileName(), "skel/missing.ske");
    AnimatedBundle* rigid = make(plain);
    // With nothing to pose, the object does not ask for visual updates.
    EXPECT_FALSE(rigid->m_flags & OFVisualUpdate);
    // Both calls must return without touching the skeleton pointer, which is null here.
    rigid->setRelativeBoneTransform(0, Mat4());
    rigid->handleVisualUpdate(0.1f, 1.0f);
}

// An initial state belongs to the template and takes effect while the object is built: no update
// runs before the pose is read.
TEST_F(AnimatedBundleTest, InitialStateAndGeometrySwitch)
{
    AnimatedBundleTemplate* t = gun();
    t->setInitialAnimationState("raise");
    AnimatedBundle* bundle = make(t);
    ASSERT_NE(bundle->getAnimationInstance(), nullptr);
    expectTranslation(childrenOf(bundle)[1]->getRelativeTransformation(), -0.25f, 0.5f, 0.75f);

    // An empty name disables the bundle. Any other name enables it again, even one that matches no
    // geometry, as the next call shows.
    bundle->setGeometry("");
    EXPECT_TRUE(bundle->m_flags & OFDisabled);
    bundle->setGeometry("NoSuchMesh");
    EXPECT_FALSE(bundle->m_flags & OFDisabled);
}

// Bindings are refused in two places: in the template, when a child is bound twice, and in the
// object, when the bound child could not be built.
TEST_F(AnimatedBundleTest, BindingFaultsAreRefusedAfterTheLevelLoaded)
{
    AnimatedBundleTemplate* t = gun();
    // The child added last is still "grip", which already follows the hand, so this second binding
    // is turned down.
    t->bindToSkeletonPart("Bip01");
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "bound already"));
    t->bindToSkeletonPart("NoSuchBone");
    // Neither refused call may add or change an entry: child 1 on bone 1 is all that remains.
    ASSERT_EQ(t->getChildToSkeleton().size(), 1u);
    EXPECT_EQ(t->getChildToSkeleton()[0].childIndex, 1);
    EXPECT_EQ(t->getChildToSkeleton()[0].boneIndex, 1);

    // A bound child whose template is gone: the object is built without it.
    m_debug.clear();
    AnimatedBundleTemplate* lost = animated("lost");
    lost->createSkeleton("skel/gun.ske");
    // No template named "ghost" exists. The template can still store the binding, since that needs
    // only a child index and a bone; the gap shows when an object is built.
    lost->addTemplate("ghost");
    lost->bindToSkeletonPart("bip01_r_hand");
    AnimatedBundle* bundle = make(lost);
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->getChildToSkeleton().empty());
    // The two numbers are the bindings the object resolved and those its template lists: none of
    // one.
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "animatedBundle() bindToSkeleton, all parts not found. sz=0 != 1"));
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
    // Setting a state and updating must both cope with an empty binding list.
    bundle->setAnimationState(m_raise);
    bundle->handleVisualUpdate(0.1f, 1.0f);
}

// Here the direction is reversed: the parts are placed by their template and the bones follow.
// Bones pair with marked children in order, so bone k takes the place of the k-th marked child and
// not of child k.
TEST_F(AnimatedBundleTest, GeneratedBonesTakeTheirPartsPositionsAndAShortListIsReportedOnce)
{
    // All three bones start at the origin, so any other position must have come from a part.
    writeFile("skel/three.ske", vhtest::skeletonFile(2, {vhtest::placedBone("bone0", 0xFFFF, 0, 0, 0),
                                                         vhtest::placedBone("bone1", 0xFFFF, 0, 0, 0),
                                                         vhtest::placedBone("bone2", 0xFFFF, 0, 0, 0)}));
    struct Case {
        std::vector<int> boneChildren; // children marked as bones, of four added
        std::string warning;
    };
    // In the first case the marked children 0, 1 and 2 all survive the removal of child 3. In the
    // second, child 3 is marked and then removed, so two parts face three bones, which is the
    // "2!=3" of the warning.
    const Case cases[] = {{{0, 1, 2}, ""}, {{0, 2, 3}, "updateAnimations:2!=3"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        m_debug.clear();
        // The counter keeps template names apart, so the second case does not pick up the first
        // one's template.
        AnimatedBundleTemplate* t = animated("tracks" + std::to_string(n++));
        t->createSkeleton("skel/three.ske");
        for (int i = 0; i < 4; ++i) {
            t->addTemplate("stock");
            // Each child gets a place of its own, for example 2, 1, 4 for child 2, so a bone
            // paired with the wrong child is noticed.
            t->setPosition(Vec3(float(i), 1.0f, 2.0f * float(i)), i);
            // No child is left unturned, child 0 included, so the identity rotation expected of
            // the bones below proves that only positions are taken over.
            t->setRotation(Vec3(30.0f * float(i + 1), 0.0f, 0.0f), i);
            if (std::find(c.boneChildren.begin(), c.boneChildren.end(), i) != c.boneChildren.end())
                t->useAsBone(Vec3(0, 0, 0));
        }
        // Three children are left: a bone marked on the fourth has no part.
        t->removeTemplate(3);
        AnimatedBundle* bundle = make(t);
        // Two updates run, because a warning given per frame would show up only in the second.
        bundle->handleVisualUpdate(0.1f, 1.0f);
        bundle->handleVisualUpdate(0.1f, 1.0f);
        const kelv::anim::Skeleton& skeleton = *bundle->getSkeleton();
        // With a short list the bones that do have a part are still moved; only the last one is
        // not compared.
        const std::size_t matched = c.warning.empty() ? 3 : 2;
        for (std::size_t k = 0; k < matched; ++k) {
            // In the second case bone 1 maps to child 2 and so is expected at 2, 1, 4.
            const int child = c.boneChildren[k];
            expectTranslation(skeleton.m_bones[k].m_relative, float(child), 1.0f, 2.0f * float(child));
            expectRotation(skeleton.m_bones[k].m_relative, Mat4());
        }
        if (c.warning.empty()) {
            EXPECT_TRUE(m_debug.records().empty());
        } else {
            // One warning after two updates shows that it is not repeated.
            ASSERT_EQ(m_debug.texts(c_DTWarning).size(), 1u);
            EXPECT_EQ(m_debug.texts(c_DTWarning)[0], c.warning);
        }
    }
}

// A bundle with useSkeletonPartAsMain is a carrier: it takes its own place from its bones, keeps
// no animation of its own and hands states two levels down.
TEST_F(AnimatedBundleTest, APartPlacedByItsSkeletonHandsStatesToItsGrandchildOnly)
{
    // rack > holder > mount > gun: the holder sits where its two bones put it and
    // passes states on to the gun, which then poses itself.
    gun();
    bundle("mount", {"gun"});
    AnimatedBundleTemplate* holder = animated("holder");
    holder->createSkeleton("skel/gun.ske");
    holder->useSkeletonPartAsMain("x");
    holder->addTemplate("mount");
    // Placed in the frame of what carries it.
    IObject* rack = create(bundle("rack", {"holder"}));
    auto* h = static_cast<AnimatedBundle*>(rack->getChild());
    ASSERT_NE(h, nullptr);
    IObject* mount = h->getChild();
    ASSERT_NE(mount, nullptr);
    auto* g = static_cast<AnimatedBundle*>(mount->getChild());
    ASSERT_NE(g, nullptr);
    // Until the holder's first update the gun still poses itself.
    EXPECT_TRUE(g->m_flags & OFVisualUpdate);

    // The state skips the mount between them: the holder keeps no instance and the gun gets one.
    h->setAnimationState(m_raise);
    EXPECT_EQ(h->getAnimationInstance(), nullptr);
    ASSERT_NE(g->getAnimationInstance(), nullptr);
    EXPECT_EQ(g->getAnimationInstance()->getCurrentState(), m_raise);

    // This one call places the holder, poses the gun and clears the gun's own update flag, so that
    // the gun is not posed twice in a frame.
    h->handleVisualUpdate(0.1f, 1.0f);
    EXPECT_FALSE(g->m_flags & OFVisualUpdate) << "posed by the holder from now on";
    expectTranslation(childrenOf(g)[1]->getRelativeTransformation(), -0.25f, 0.5f, 0.75f);
    // Bone 1 after bone 0, after the half turn: the place is the hand bone's.
    expectTranslation(h->getRelativeTransformation(), 0.1f, 0.2f, 0.3f);
    expectRotation(h->getRelativeTransformation(), rotateToSarnAxis);

    // A grandchild that is not exactly an animated bundle gets nothing.
    AnimatedBundleTemplate* other = animated("other");
    other->createSkeleton("skel/gun.ske");
    other->useSkeletonPartAsMain("x");
    other->addTemplate("stock");
    // "stock" has no children, so there is no grandchild at all and the call must simply return.
    make(other)->setAnimationState(m_raise);
}

// The texture offset is driven by the engine found above the bundle. The engine here is an object
// and a fake engine in one, so its ratio and speed can be set by hand.
TEST_F(AnimatedBundleTest, TreadTextureScrollsWithTheEngineAboveIt)
{
    class EngineObject : public PlayerObject, public FakeEngine {
    public:
        explicit EngineObject(IObjectTemplate* t) : PlayerObject(t) {}
        // Both bases bring reference counting; sending it to the object's side keeps a single
        // count for the whole.
        u32 addRef() override { return PlayerObject::addRef(); }
        u32 release() override { return PlayerObject::release(); }
        IBase* queryInterface(u32 iid) override
        {
            // The cast picks the engine's base class explicitly, because the object reaches IBase
            // through both of its bases.
            if (iid == kelv::sarn::physics::IID_IEngine)
                return static_cast<FakeEngine*>(this);
            return PlayerObject::queryInterface(iid);
        }
    };
    auto* engineClass = new vhtest::world::TestTemplate<kelv::sarn::physics::CID_EngineTemplate>;
    auto* engine = new EngineObject(engineClass);
    engineClass->release();
    m_roots.push_back(engine);
    auto* node = new FakePhysicsNode;
    engine->setComponent(IID_IPhysicsNode, node);
    node->setCompositeObject(engine);
    // The engine has the node as a component by now, so the test gives up its own reference.
    node->release();
    engine->physicsEngine.ratio = 2.0f;
    engine->physicsEngine.differentialRpm = 3.0f;

    AnimatedBundleTemplate* tread = animated("tread");
    tread->setAnimatedTextureSpeed(Vec2(0.5f, 0.25f));
    // Built by hand instead of with make(), because it is to hang below the engine.
    IObject* moving = tread->createObject();
    moving->init();
    engine->addChild(moving);
    auto* t = static_cast<AnimatedBundle*>(moving);
    for (int i = 0; i < 2; ++i)
        t->handleVisualUpdate(0.5f, 1.0f);
    // Not scaled by the frame time: each update adds speed x ratio x rpm.
    EXPECT_FLOAT_EQ(t->getTextureTransform()[3].x, 6.0f);
    // One update adds 0.25 x 2 x 3 = 1.5 to y and 0.5 x 2 x 3 = 3 to x, so two give 3 and 6.
    // Scaled by the frame time of 0.5 they would be half that.
    EXPECT_FLOAT_EQ(t->getTextureTransform()[3].y, 3.0f);

    // Under a parent that is no engine, or on its own, nothing moves.
    IObject* still = make(tread);
    still->handleVisualUpdate(0.5f, 1.0f);
    EXPECT_EQ(static_cast<AnimatedBundle*>(still)->getTextureTransform()[3].x, 0.0f);
}

// An object that also answers for a soldier, so the bundle can find it as the seat's occupant and
// reach the skeleton the test hands to it.
class SoldierObject : public PlayerObject, public FakeVHSoldier {
public:
    explicit SoldierObject(IObjectTemplate* t) : PlayerObject(t) {}
    u32 addRef() override { return PlayerObject::addRef(); }
    u32 release() override { return PlayerObject::release(); }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IVHSoldier)
            return static_cast<FakeVHSoldier*>(this);
        return PlayerObject::queryInterface(iid);
    }
};

// The template states a hand point relative to one of its parts. On update it goes from the part's
// space to the world and from there into the soldier's space, where it becomes a handle on the
// soldier's skeleton.
TEST_F(AnimatedBundleTest, IkPullsTheOccupantsBoneToThePointInItsOwnSpace)
{
    AnimatedBundleTemplate* t = gun();
    // These values are replaced by the next call for the same bone, so none of the nines may turn
    // up later.
    t->addSkeletonIK("Bip01_R_Hand", Vec3(9, 9, 9), Vec3(0, 0, 0));
    t->addSkeletonIK("Bip01_R_Hand", Vec3(0, 0.5f, 1), Vec3(90, 0, 0));
    // The template accepts a name it cannot check, since the bone belongs to the soldier's
    // skeleton and not to the gun's. It counts as the second entry.
    t->addSkeletonIK("NoSuchBoneAnywhere", Vec3(0, 0, 0), Vec3(0, 0, 0));
    auto& infos = t->getIkInfos();
    ASSERT_EQ(infos.size(), 2u) << "a second entry for a bone overwrites the first";
    EXPECT_EQ(infos[0].childIndex, 1);
    EXPECT_EQ(infos[0].position, Vec3(0, 0.5f, 1));

    bool ok = false;
    // The soldier is given only a pointer to this local skeleton, so the skeleton has to outlive
    // the soldier, which is destroyed at the end of the test.
    kelv::anim::Skeleton soldierSkeleton("skel/gun.ske", &ok);
    ASSERT_TRUE(ok);
    auto* soldierTemplate = new vhtest::world::TestTemplate<kelv::sarn::world::CID_VHSoldierTemplate>;
    auto* soldier = new SoldierObject(soldierTemplate);
    soldierTemplate->release();
    soldier->skeleton = &soldierSkeleton;
    Mat4 stance;
    // The soldier is both turned and moved, so that world space and its own space differ and a
    // skipped conversion would show.
    setRotation(stance, Vec3(90, 0, 0));
    stance.setTranslation(Vec3(10, 0, 5));
    soldier->setAbsoluteTransformation(stance);

    auto* seat = new SeatObject;
    m_roots.push_back(seat);
    seat->setAbsolutePosition(Vec3(10, 0, 0));
    IObject* bundle = t->createObject();
    bundle->init();
    seat->addChild(bundle);
    IObject* grip = childrenOf(bundle)[1];
    seat->occupant = soldier;
    // An occupant alone is not enough; the seat must also have a player before a handle is set.
    bundle->handleVisualUpdate(0.1f, 1.0f);
    EXPECT_TRUE(soldierSkeleton.m_ikHandles.empty()) << "no player occupies the seat";

    vhtest::StubPlayer player;
    seat->player = &player;
    const Mat4 carrier = grip->getAbsoluteTransformation();
    bundle->handleVisualUpdate(0.1f, 1.0f);
    ASSERT_EQ(soldierSkeleton.m_ikHandles.size(), 1u);
    const auto& handle = soldierSkeleton.m_ikHandles[0];
    EXPECT_EQ(handle.m_bone, 1);
    const Vec3 world = carrier.transformPoint(Vec3(0, 0.5f, 1));
    // Carrying the handle back through the soldier's stance must land on the same world point that
    // the grip gives.
    const Vec3 back = stance.transformPoint(handle.m_position);
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
    EXPECT_NEAR(back.z, world.z, 1e-4f);
    // The same round trip for the rotation: the handle's orientation followed by the stance equals
    // the entry's rotation followed by the grip's.
    expectRotation(handle.m_orientation * stance, infos[0].rotation * carrier);
    // Bone indices are filled in against the soldier's skeleton during the update. A name not
    // found there is marked as such and gets no handle.
    EXPECT_EQ(infos[0].boneIndex, 1);
    EXPECT_EQ(infos[1].boneIndex, AnimatedBundleTemplate::c_ikBoneMissing);
    soldier->immediateDestroy();
}

} // namespace
} // namespace vhtest::gameobjects
