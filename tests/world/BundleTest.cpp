/*
 * Checks how a bundle template's entry list turns into a tree of objects and how that tree behaves
 * later. An entry's index becomes the child id of the object made from it, and through this id the
 * input ids and the bundle transformation are found in the parent's template. Tests set values by
 * entry index, create the root and read the children back. The level-loading flag decides whether
 * a bad entry is logged as a warning or an error.
 */
#include <cmath>

#include "base/math/MatrixFunctions.h"
#include "world/BundleFixture.h"

namespace vhtest::world {
namespace {

std::string templateOf(IObject* o)
{
    return o->m_template ? o->m_template->getName() : std::string();
}

TEST_F(BundleTest, ChildrenAreMadeInListOrderWithTheirEntryIndexAsChildId)
{
    for (const char* name : {"wheel", "gun1", "gun2", "gun3", "seat"})
        m_templates->createTemplate("SimpleObject", name);
    // "gun" has no template of its own: with three variants set on entry 2, the names gun1 to gun3
    // are used instead. "missing" has none at all, so entry 1 makes no child.
    BundleTemplate* tank = bundle("tank", {"wheel", "missing", "gun", "seat"});
    tank->setRandomGeometries(3, 2);
    tank->setRandomGeometries(0, 3);
    tank->setPosition(Vec3(1.0f, 2.0f, 3.0f), 0);

    std::vector<std::string> guns;
    // The counter starts at 1 in the fixture and the variant moves on by one per object, so four
    // objects give gun2, gun3, gun1 and again gun2.
    for (int i = 0; i < 4; ++i) {
        IObject* o = create(tank);
        ASSERT_NE(o, nullptr);
        const std::vector<IObject*> children = childrenOf(o);
        ASSERT_EQ(children.size(), 3u);
        // The missing entry still takes its index.
        EXPECT_EQ(children[0]->getChildId(), 0);
        EXPECT_EQ(children[1]->getChildId(), 2);
        EXPECT_EQ(children[2]->getChildId(), 3);
        EXPECT_EQ(templateOf(children[0]), "wheel");
        EXPECT_EQ(templateOf(children[2]), "seat");
        EXPECT_EQ(children[0]->getRelativePosition(), Vec3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(children[0]->getAbsolutePosition(), Vec3(1.0f, 2.0f, 3.0f));
        guns.push_back(templateOf(children[1]));
    }
    EXPECT_EQ(guns, (std::vector<std::string>{"gun2", "gun3", "gun1", "gun2"}));
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 4u);
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "tank addBundleChilds() template not found:missing"));
    for (const std::string& e : m_debug.texts(c_DTError)) ADD_FAILURE() << e;

    // Content that the level brings must be whole.
    BundleTemplate::setLevelLoading(true);
    create(tank);
    EXPECT_TRUE(m_debug.contains(c_DTError, "tank addBundleChilds() template not found:missing"));
}

TEST_F(BundleTest, ChildListsThatLeadBackOrNestTooDeepAreRefused)
{
    m_templates->createTemplate("SimpleObject", "leaf");
    bundle("self", {"leaf", "self"});
    bundle("a", {"b"});
    bundle("b", {"leaf", "c"});
    bundle("c", {"a"});
    // A variant that leads back counts like a plain name.
    bundle("v", {"w"})->setRandomGeometries(2, 0);
    // w2 below closes the loop v, w2, v. So v is refused whichever variant is next, while w1 alone
    // can be made.
    bundle("w1", {"leaf"});
    bundle("w2", {"v"});
    // Chains of 33 and 34 bundle templates: 32 levels below the first are the most.
    const auto chain = [this](const std::string& prefix, int length) {
        // Each bundle names the next one and the last names the leaf, so a chain of 33 runs from
        // ok0 to ok32 with a leaf below that.
        for (int i = 0; i < length; ++i)
            bundle(prefix + std::to_string(i), {i + 1 < length ? prefix + std::to_string(i + 1) : "leaf"});
    };
    chain("ok", 33);
    chain("deep", 34);

    struct Case {
        const char* name;
        bool made;
    };
    // deep0 has 33 bundle levels below it and is refused; deep1 starts one link later, has 32 and
    // is made.
    for (const Case& c : {Case{"self", false}, Case{"a", false}, Case{"c", false}, Case{"v", false},
                          Case{"w1", true}, Case{"ok0", true}, Case{"ok1", true}, Case{"deep0", false},
                          Case{"deep1", true}}) {
        m_debug.clear();
        IObject* o = create(m_templates->getTemplate(c.name));
        EXPECT_EQ(o != nullptr, c.made) << c.name;
        // After the level has loaded a typed or remote line only has its object refused.
        EXPECT_EQ(m_debug.texts(c_DTWarning).size(), c.made ? 0u : 1u) << c.name;
        EXPECT_TRUE(m_debug.texts(c_DTError).empty()) << c.name;
    }
    // The whole tree of the accepted chain was built.
    IObject* o = m_roots[1];
    // Refused templates leave nothing in m_roots, so w1 is root 0 and ok0 root 1. From ok0 it is
    // 32 steps to ok32 and one more to the leaf, which makes 33.
    int depth = 0;
    for (; o->getChild(); o = o->getChild())
        ++depth;
    EXPECT_EQ(depth, 33);

    // Content that the level brings must be whole.
    m_debug.clear();
    BundleTemplate::setLevelLoading(true);
    EXPECT_EQ(create(m_templates->getTemplate("self")), nullptr);
    EXPECT_TRUE(m_debug.contains(c_DTError, "self createObject() child templates lead back to a template of their own"));
}

TEST_F(BundleTest, InputIdsFollowTheEntriesAndPassThroughNestedBundles)
{
    m_templates->createTemplate("SimpleObject", "part");
    BundleTemplate* turret = bundle("turret", {"part", "part"});
    turret->setInputId(7, 1);
    BundleTemplate* tank = bundle("tank", {"part", "turret", "part"});
    tank->setInputId(4, 2);
    IObject* o = create(tank);
    IObject* stray = create(m_template);
    o->addChild(stray); // child id -1: no entry
    stray->setInputId(9);

    // The 2 goes to entries 0 and 1, which have no id of their own; entry 2 gets its 4. The turret
    // hands the 2 on to its first part, while its second gets 7. The stray child has no entry and
    // keeps 9.
    o->setInputId(2);
    const std::vector<IObject*> children = childrenOf(o);
    ASSERT_EQ(children.size(), 4u);
    // create() recorded the stray as the last root, but it now belongs to o and would be destroyed
    // twice.
    m_roots.pop_back();
    EXPECT_EQ(o->getInputId(), 2);
    EXPECT_EQ(children[0]->getInputId(), 2);
    EXPECT_EQ(children[1]->getInputId(), 2);
    EXPECT_EQ(children[2]->getInputId(), 4);
    EXPECT_EQ(children[3]->getInputId(), 9);
    const std::vector<IObject*> inner = childrenOf(children[1]);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[0]->getInputId(), 2);
    EXPECT_EQ(inner[1]->getInputId(), 7);
}

// Hung below a door, it keeps the numbers of the messages that get down to it, in order of
// arrival.
class MessageLog : public PlayerObject {
public:
    using PlayerObject::PlayerObject;
    void handleMessage(TemplateMessage message, IPlayer*) override { messages.push_back(static_cast<int>(message)); }
    std::vector<int> messages;
};

TEST_F(BundleTest, DestroyedMessageFlingsAnExplodingPartAwayFromItsRoot)
{
    m_templates->createTemplate("SimpleObject", "bolt");
    BundleTemplate* part = bundle("door", {"bolt"});
    part->setPosition(Vec3(3.0f, 0.0f, 4.0f), 0);
    BundleTemplate* car = bundle("car", {"door", "door"});
    car->setPosition(Vec3(3.0f, 0.0f, 4.0f), 1);
    IObject* root = create(car);
    FakeArmor* armor = giveArmor(root);
    const std::vector<IObject*> doors = childrenOf(root);
    ASSERT_EQ(doors.size(), 2u);
    auto* log = new MessageLog(nullptr);
    auto* logNode = new FakePhysicsNode;
    log->setComponent(IID_IPhysicsNode, logNode);
    logNode->release();
    doors[1]->addChild(log);
    FakePhysicsNode* node = nodeOf(doors[1]);

    // Without the switch the message only travels down.
    root->handleMessage(static_cast<TemplateMessage>(21), nullptr);
    EXPECT_EQ(log->messages, std::vector<int>{21});
    EXPECT_EQ(doors[1]->m_parent, root);

    // The switch is set on the template after the doors were made and still works on them, so it
    // is read when the message arrives.
    part->setExplodePartAtDestroy(true);
    // Breaking off needs the switch, an armor that is sending and message 21 together. The next
    // steps leave out one at a time: first the sending, then the right message.
    armor->sending = false;
    root->handleMessage(static_cast<TemplateMessage>(21), nullptr);
    EXPECT_EQ(doors[1]->m_parent, root);

    armor->sending = true;
    root->handleMessage(static_cast<TemplateMessage>(20), nullptr);
    EXPECT_EQ(doors[1]->m_parent, root);
    root->handleMessage(static_cast<TemplateMessage>(21), nullptr);
    // The last 21 is logged too, so a door passes the message down even when it breaks off.
    EXPECT_EQ(log->messages, (std::vector<int>{21, 21, 20, 21}));
    EXPECT_EQ(doors[1]->m_parent, nullptr);
    EXPECT_NE(doors[1]->m_flags & OFHasUpdate, 0u);
    m_roots.push_back(doors[1]);
    // The direction is the door's offset from the root with y replaced by twice the root's
    // bounding radius. With a radius of 6, for example, (3, 12, 4) has length 13, and the speed of
    // 10 gives about (2.3, 9.2, 3.1).
    Vec3 expected = Vec3(3.0f, 2.0f * root->getBoundingRadius(), 4.0f);
    expected.normalize();
    EXPECT_NEAR(node->positionalSpeed.x, expected.x * 10.0f, 1e-4f);
    EXPECT_NEAR(node->positionalSpeed.y, expected.y * 10.0f, 1e-4f);
    EXPECT_NEAR(node->positionalSpeed.z, expected.z * 10.0f, 1e-4f);
    EXPECT_EQ(node->rotationalSpeed, Vec3(0.0f, 0.0f, 0.0f));
    // Both doors broke off, though the first one was walked first.
    EXPECT_EQ(doors[0]->m_parent, nullptr);
    m_roots.push_back(doors[0]);
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
}

TEST_F(BundleTest, BundleTransformationComesFromTheParentsEntry)
{
    m_templates->createTemplate("SimpleObject", "leaf");
    BundleTemplate* inner = bundle("inner", {"leaf"});
    BundleTemplate* outer = bundle("outer", {"inner"});
    Mat4 placed;
    setRotation(placed, Vec3(30.0f, 0.0f, 0.0f));
    placed.setTranslation(Vec3(1.0f, 2.0f, 3.0f));
    outer->setTransformation(placed, 0);
    IObject* o = create(outer);
    auto* child = static_cast<Bundle*>(o->getChild());
    EXPECT_TRUE(sameMatrix(child->getBundleTransformation(), placed));
    // A root has no parent entry to ask, and the ids 1 and -3 tried below lie outside the parent's
    // one-entry list; these cases give a default matrix.
    EXPECT_TRUE(sameMatrix(static_cast<Bundle*>(o)->getBundleTransformation(), Mat4()));
    child->setChildId(1);
    EXPECT_TRUE(sameMatrix(child->getBundleTransformation(), Mat4()));
    child->setChildId(-3);
    EXPECT_TRUE(sameMatrix(child->getBundleTransformation(), Mat4()));
    (void)inner;
}

TEST_F(BundleTest, EntryListEditsAndInvalidIndexes)
{
    BundleTemplate* t = bundle("crate", {"a", "b", "c"});
    // Adding an entry makes it the active one, so the third leaves 2.
    EXPECT_EQ(BundleTemplate::mActiveMemberId, 2);
    t->setActiveTemplate(0);
    EXPECT_EQ(BundleTemplate::mActiveMemberId, 0);
    t->setActiveTemplate(3);
    EXPECT_EQ(BundleTemplate::mActiveMemberId, 0);
    t->setPosition(Vec3(1.0f, 2.0f, 3.0f), 1);
    t->setRotation(Vec3(20.0f, 0.0f, 0.0f), 1);
    EXPECT_EQ(t->getPosition(1), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(t->getRotation(1).x, 20.0f, 1e-3f);
    for (int bad : {3, -1}) {
        t->removeTemplate(bad);
        t->setPosition(Vec3(9.0f, 9.0f, 9.0f), bad);
        EXPECT_EQ(t->getTemplate(bad), "");
        EXPECT_TRUE(sameMatrix(t->getTransformation(bad), Mat4()));
        EXPECT_EQ(t->getPosition(bad), Vec3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(t->getRotation(bad), Vec3(0.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(t->listTemplates(), "0 a\n1 b\n2 c\n");
    t->removeTemplate(0);
    EXPECT_EQ(t->listTemplates(), "0 b\n1 c\n");
    // The position set on index 1 moved down with its entry b.
    EXPECT_EQ(t->getPosition(0), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(BundleTemplate::mActiveMemberId, 0);
    t->clearTemplateList();
    EXPECT_EQ(t->listTemplates(), "");
    EXPECT_EQ(t->getNoTemplates(), 0);

    auto* face = static_cast<IBundleTemplate*>(t->queryInterface(IID_IBundleTemplate));
    ASSERT_NE(face, nullptr);
    face->addTemplate("d");
    EXPECT_EQ(t->getTemplate(0), "d");
    EXPECT_EQ(t->queryImplementation(CID_BundleTemplate), t);
    EXPECT_EQ(t->queryImplementation(CID_SimpleObjectTemplate), t);
    EXPECT_EQ(t->queryImplementation(CID_ObjectTemplate), t);
    EXPECT_EQ(t->queryImplementation(CID_RotationalBundleTemplate), nullptr);
}

TEST_F(BundleTest, ScriptListsEachEntryBetweenSeparatorLines)
{
    BundleTemplate* empty = bundle("empty");
    EXPECT_EQ(scriptOf(empty).find("rem"), std::string::npos);

    BundleTemplate* t = bundle("crate", {"lid", "side", "base"});
    // An offset this small counts as none, so no setPosition line is expected for lid. The next
    // one shows rounding to three decimals: 1.23456 becomes 1.235.
    t->setPosition(Vec3(0.00005f, 0.0f, 0.0f), 0);
    t->setPosition(Vec3(1.23456f, -1.2346f, 0.0f), 1);
    t->setInputId(3, 1);
    t->setRotation(Vec3(90.0f, 0.0f, 0.0f), 2);
    const std::string script = scriptOf(t);
    const std::string rem = "rem -------------------------------------\n";
    // One separator stands before the first entry and one after the last, none in between.
    const std::string members = rem + "ObjectTemplate.addTemplate lid\n" + "ObjectTemplate.addTemplate side\n" +
                                "ObjectTemplate.setInputId 3\n" + "ObjectTemplate.setPosition 1.235/-1.235/0\n" +
                                "ObjectTemplate.addTemplate base\n" + "ObjectTemplate.setRotation 90/0/0\n" + rem;
    // Keeps the subtraction below from wrapping round. Only the tail is compared; what the script
    // says before the entries is left open.
    ASSERT_GE(script.size(), members.size());
    EXPECT_EQ(script.substr(script.size() - members.size()), members);
}

} // namespace
} // namespace vhtest::world
