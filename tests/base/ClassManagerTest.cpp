/*
 * Exercises the class registry and the reference-counted pointers that hold what it creates. Test
 * modules list classes and singletons; ClassManager registers them, creates objects by class and
 * interface id, fills the singleton pointers and runs module init and close. The objects count
 * themselves in g_live, so each test can show that the references balance. Modules are local
 * objects holding their own first reference, and must outlive the manager they are registered
 * with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "base/Component.h"
#include "base/IModule.h"
#include "base/MemoryPool.h"
#include "base/SmartPtr.h"
#include "support/DebugRecorder.h"

using namespace kelv::sarn;

namespace {

constexpr u32 IID_IWidget = 70001;
constexpr u32 IID_IGadget = 70002;
constexpr u32 CID_Widget = 71001;
constexpr u32 CID_OtherWidget = 71002;
constexpr u32 CID_Gadget = 71003;

int g_live = 0; // objects alive, to see that nothing leaks

class IWidget : public IBase {
public:
    virtual int kind() const = 0;
};
class IGadget : public IBase {
public:
    virtual int gadget() const = 0;
};

// Kind decides both the answer of kind() and the class id, so a test can tell which registered
// class an object came from: 1 gives CID_Widget, any other value CID_OtherWidget.
template <int Kind>
class Widget : public Component<Bases<IWidget, IPersist>, Answers<Itf<IWidget, IID_IWidget>, Itf<IPersist, IID_IPersist>>> {
public:
    Widget() { ++g_live; }
    ~Widget() override { --g_live; }
    int kind() const override { return Kind; }
    u32 getClassID() const override { return Kind == 1 ? CID_Widget : CID_OtherWidget; }
};

// Two interfaces at once: both answer the same object.
class Gadget : public Component<Bases<IWidget, IGadget>, Answers<Itf<IWidget, IID_IWidget>, Itf<IGadget, IID_IGadget>>> {
public:
    Gadget() { ++g_live; }
    ~Gadget() override { --g_live; }
    int kind() const override { return 3; }
    int gadget() const override { return 33; }
};

// The manager writes the created singleton here through the address passed to
// makeSingletonRegInfo, and sets it back to null on release. Tests share it, so each must leave it
// released.
IWidget* g_widgetSingleton = nullptr;

// A module whose lists are fixed at construction. It keeps a bare pointer to the log, so the log
// is declared before the module in each test.
class TestModule : public ModuleComponent {
public:
    TestModule(std::string name, std::vector<std::string>* log, std::vector<ClassRegInfo> classes,
               std::vector<SingletonRegInfo> singletons = {})
        : m_name(std::move(name)), m_log(log), m_classes(std::move(classes)), m_singletons(std::move(singletons))
    {
    }
    void getClassList(std::vector<ClassRegInfo>& list) override { list.insert(list.end(), m_classes.begin(), m_classes.end()); }
    void getSingletonList(std::vector<SingletonRegInfo>& list) override
    {
        list.insert(list.end(), m_singletons.begin(), m_singletons.end());
    }
    bool init() override
    {
        m_log->push_back("init " + m_name);
        return true;
    }
    bool close() override
    {
        m_log->push_back("close " + m_name);
        // The name doubles as a switch: a module called "failing" reports a failed close, after
        // logging it.
        return m_name != "failing";
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
    std::vector<ClassRegInfo> m_classes;
    std::vector<SingletonRegInfo> m_singletons;
};

const ClassRegInfo c_widget{CID_Widget, "kelv.test.widget", &ClassFactory<Widget<1>>::create};
const ClassRegInfo c_otherWidget{CID_OtherWidget, "kelv.test.otherWidget", &ClassFactory<Widget<2>>::create};
const ClassRegInfo c_gadget{CID_Gadget, "kelv.test.gadget", &ClassFactory<Gadget>::create};

} // namespace

TEST(ClassManager, CreateInstanceByIdAndInterface)
{
    std::vector<std::string> log;
    TestModule module("widgets", &log, {c_widget, c_gadget});
    {
        ClassManager cm;
        ASSERT_TRUE(cm.registerModule(&module));
        EXPECT_EQ(module.getRefCount(), 2u) << "the registry holds the module";

        // The caller owns the one reference the new object comes with. The addRef below answers 2
        // for that reason, and two releases are needed to destroy it.
        IBase* w = cm.createInstance(CID_Widget, IID_IWidget, nullptr);
        ASSERT_NE(w, nullptr);
        // The pointer comes back typed as IBase but was asked for as IID_IWidget. The cast is
        // valid for that interface and would be wrong for another one.
        auto* widget = static_cast<IWidget*>(w);
        EXPECT_EQ(widget->kind(), 1);
        EXPECT_EQ(widget->queryInterface(IID_IBase), widget->queryInterface(IID_IBase));
        // queryInterface adds no reference, so persist is not released and must not be used once
        // widget is gone.
        auto* persist = static_cast<IPersist*>(widget->queryInterface(IID_IPersist));
        ASSERT_NE(persist, nullptr);
        EXPECT_EQ(persist->getClassID(), CID_Widget);
        EXPECT_EQ(widget->queryInterface(IID_IGadget), nullptr);
        EXPECT_EQ(widget->addRef(), 2u) << "queryInterface added no reference";
        EXPECT_EQ(widget->release(), 1u);
        EXPECT_EQ(widget->release(), 0u);
        EXPECT_EQ(g_live, 0);

        auto* gadgetItf = static_cast<IGadget*>(cm.createInstance(CID_Gadget, IID_IGadget, nullptr));
        ASSERT_NE(gadgetItf, nullptr);
        EXPECT_EQ(gadgetItf->gadget(), 33);
        auto* asWidget = static_cast<IWidget*>(gadgetItf->queryInterface(IID_IWidget));
        ASSERT_NE(asWidget, nullptr);
        EXPECT_EQ(asWidget->kind(), 3);
        asWidget->release(); // the same object whichever interface releases it
        EXPECT_EQ(g_live, 0);

        // Failures: each answers null and leaves no object behind.
        EXPECT_EQ(cm.createInstance(CID_Widget, IID_IGadget, nullptr), nullptr);
        EXPECT_EQ(cm.createInstance(999, IID_IWidget, nullptr), nullptr);
        // A non-null outer object is refused for this class. The caller's reference to outer is
        // untouched, so it still has to be released here.
        Widget<1>* outer = new Widget<1>();
        EXPECT_EQ(cm.createInstance(CID_Widget, IID_IWidget, outer->asBase()), nullptr);
        outer->release();
        EXPECT_EQ(g_live, 0);

        u32 id = 0;
        // Class names are compared without case but in full; a name one letter short finds
        // nothing.
        EXPECT_TRUE(cm.getClassID("KELV.Test.Gadget", id));
        EXPECT_EQ(id, CID_Gadget);
        EXPECT_FALSE(cm.getClassID("kelv.test.gadge", id));

        // Without a default class set for the interface, nothing is created. Gadget can serve as
        // the default for IWidget because it answers that interface too.
        EXPECT_EQ(cm.createDefaultInstance(IID_IWidget), nullptr);
        cm.setDefaultClass(IID_IWidget, CID_Gadget);
        EXPECT_EQ(cm.getDefaultClass(IID_IWidget), CID_Gadget);
        // adopt takes over the creation reference without adding one. The pointer is declared
        // after the manager, so it lets go of the gadget before the manager is destroyed.
        SmartPtr<IWidget> byDefault = SmartPtr<IWidget>::adopt(static_cast<IWidget*>(cm.createDefaultInstance(IID_IWidget)));
        ASSERT_TRUE(byDefault);
        EXPECT_EQ(byDefault->kind(), 3);
    }
    EXPECT_EQ(g_live, 0);
    EXPECT_EQ(module.getRefCount(), 1u) << "the registry let go of the module";
}

TEST(ClassManager, DuplicatesAreReportedAndSkipped)
{
    vhtest::DebugRecorder rec;
    std::vector<std::string> log;
    // One entry clashes by id and the other by name, which differs in case alone. Each is reported
    // once and skipped.
    const ClassRegInfo sameId{CID_Widget, "kelv.test.impostor", &ClassFactory<Widget<2>>::create};
    const ClassRegInfo sameName{CID_OtherWidget, "KELV.TEST.WIDGET", &ClassFactory<Widget<2>>::create};
    TestModule first("first", &log, {c_widget});
    TestModule second("second", &log, {sameId, sameName, c_gadget});

    ClassManager cm;
    EXPECT_TRUE(cm.registerModule(&first));
    // False means that some entry was refused, not that the module was: its gadget class can still
    // be found below.
    EXPECT_FALSE(cm.registerModule(&second));
    EXPECT_TRUE(rec.contains(c_DTError, "duplicate class id 71001"));
    EXPECT_TRUE(rec.contains(c_DTError, "duplicate class name KELV.TEST.WIDGET"));
    EXPECT_EQ(rec.texts(c_DTError).size(), 2u);

    // The first registration stands; the rest of the second module is kept.
    SmartItf<IWidget, IID_IWidget> w = SmartItf<IWidget, IID_IWidget>::adopt(
        static_cast<IWidget*>(cm.createInstance(CID_Widget, IID_IWidget, nullptr)));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->kind(), 1);
    // A clash of names drops the entry even though its id was free.
    EXPECT_EQ(cm.findClass(CID_OtherWidget), nullptr);
    EXPECT_NE(cm.findClass(CID_Gadget), nullptr);
}

TEST(ClassManager, ReleasedModulesTakeTheirClassesAndSingletonsButNotTheOthers)
{
    vhtest::DebugRecorder rec;
    std::vector<std::string> log;
    TestModule widgets("widgets", &log, {c_widget},
                       {makeSingletonRegInfo("WidgetSingleton", &g_widgetSingleton, IID_IWidget, CID_Widget)});
    ClassManager cm;
    ASSERT_TRUE(cm.registerClass(c_gadget));
    // The second round registers the same module again. Any class or singleton entry left over
    // from the first would be reported as a duplicate, and the check for no errors after the loop
    // would fail.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(cm.registerModule(&widgets)) << "round " << round;
        ASSERT_TRUE(cm.initSingletons());
        ASSERT_NE(g_widgetSingleton, nullptr);
        // releaseModules also drops the singleton entries, as the refused setSingletonClass shows,
        // so the singleton objects are released before it.
        cm.releaseSingletons();
        cm.releaseModules();
        EXPECT_EQ(cm.findClass(CID_Widget), nullptr);
        EXPECT_FALSE(cm.setSingletonClass("WidgetSingleton", CID_Widget));
        ASSERT_NE(cm.findClass(CID_Gadget), nullptr) << "registered by hand, not by a module";
        EXPECT_EQ(cm.findClass(CID_Gadget)->classId, CID_Gadget);
    }
    EXPECT_TRUE(rec.texts(c_DTError).empty());
    EXPECT_EQ(g_live, 0);
}

TEST(ClassManager, SingletonsAndModuleOrder)
{
    vhtest::DebugRecorder rec;
    std::vector<std::string> log;
    IGadget* missing = nullptr;
    TestModule a("a", &log, {c_widget, c_otherWidget},
                 {makeSingletonRegInfo("WidgetSingleton", &g_widgetSingleton, IID_IWidget, CID_Widget)});
    // This entry asks CID_Widget for IGadget, which widgets do not answer. The class is
    // registered, so its creation fails with an error instead of being skipped.
    TestModule b("failing", &log, {}, {makeSingletonRegInfo("Missing", &missing, IID_IGadget, CID_Widget)});
    TestModule c("c", &log, {c_gadget});
    TestModule again("again", &log, {}, {makeSingletonRegInfo("WIDGETSINGLETON", &g_widgetSingleton, IID_IWidget, CID_Gadget)});
    {
        ClassManager cm; // after the modules: it lets go of them first
        cm.registerModule(&a);
        cm.registerModule(&b);
        cm.registerModule(&c);

        EXPECT_TRUE(cm.setSingletonClass("widgetsingleton", CID_OtherWidget)) << "before creation: only recorded";
        EXPECT_FALSE(cm.setSingletonClass("nothing", CID_Widget));
        EXPECT_EQ(g_widgetSingleton, nullptr);

        // One singleton that cannot be made turns the result to false but does not stop the
        // others: the widget singleton exists afterwards, with the class chosen above.
        EXPECT_FALSE(cm.initSingletons()) << "Missing cannot be made (widgets lack IGadget)";
        EXPECT_TRUE(rec.contains(c_DTError, "could not create singleton Missing"));
        EXPECT_EQ(missing, nullptr);
        ASSERT_NE(g_widgetSingleton, nullptr);
        EXPECT_EQ(g_widgetSingleton->kind(), 2);
        EXPECT_EQ(g_live, 1);

        // Once the singletons exist, a change of class makes a new one at once.
        EXPECT_TRUE(cm.setSingletonClass("WidgetSingleton", CID_Widget));
        ASSERT_NE(g_widgetSingleton, nullptr);
        EXPECT_EQ(g_widgetSingleton->kind(), 1);
        EXPECT_EQ(g_live, 1) << "the old singleton was released";
        // A singleton that failed at first can be given a fitting class later, and is then created
        // at once.
        EXPECT_TRUE(cm.setSingletonClass("Missing", CID_Gadget));
        ASSERT_NE(missing, nullptr);
        EXPECT_EQ(missing->gadget(), 33);

        EXPECT_TRUE(cm.initModules());
        EXPECT_FALSE(cm.closeModules()) << "one close failed, all were still called";
        // Modules start in the order they were registered and close in reverse, so a module can
        // rely on earlier ones while it closes.
        EXPECT_EQ(log, (std::vector<std::string>{"init a", "init failing", "init c", "close c", "close failing", "close a"}));

        // A second registration of the name is an error, not a replacement.
        EXPECT_FALSE(cm.registerModule(&again));
        EXPECT_TRUE(rec.contains(c_DTError, "duplicate singleton name WIDGETSINGLETON"));
        EXPECT_EQ(g_widgetSingleton->kind(), 1);

        cm.releaseSingletons();
        EXPECT_EQ(g_widgetSingleton, nullptr);
        EXPECT_EQ(missing, nullptr);
    }
    EXPECT_EQ(g_live, 0);
}

TEST(ClassManager, SingletonOfAnUnregisteredClassStaysOff)
{
    vhtest::DebugRecorder rec;
    std::vector<std::string> log;
    IWidget* off = nullptr;
    TestModule m("m", &log, {c_widget}, {makeSingletonRegInfo("Off", &off, IID_IWidget, CID_Widget)});
    {
        ClassManager cm;
        cm.registerModule(&m);
        // An id that no module registers switches the singleton off. initSingletons then skips it
        // and still succeeds, with no error reported, unlike a registered class that lacks the
        // interface.
        EXPECT_TRUE(cm.setSingletonClass("Off", 79999));
        EXPECT_TRUE(cm.initSingletons());
        EXPECT_EQ(off, nullptr);
        EXPECT_TRUE(rec.texts(c_DTError).empty());
        EXPECT_EQ(g_live, 0);

        // Switched on and off again once the singletons exist.
        EXPECT_TRUE(cm.setSingletonClass("Off", CID_Widget));
        ASSERT_NE(off, nullptr);
        // Going back to the unregistered id releases the live object and clears the pointer.
        EXPECT_TRUE(cm.setSingletonClass("Off", 79999));
        EXPECT_EQ(off, nullptr);
        EXPECT_EQ(g_live, 0);
    }
}

TEST(SmartPtr, ReferencesFollowTheHolders)
{
    Widget<1>* raw = new Widget<1>(); // count 1: the construction reference
    {
        // adopt leaves the count at 1. The copy into b raises it to 2, and the move into c keeps
        // it there and leaves b empty.
        SmartPtr<Widget<1>> a = SmartPtr<Widget<1>>::adopt(raw);
        EXPECT_EQ(raw->getRefCount(), 1u);
        SmartPtr<Widget<1>> b = a;
        EXPECT_EQ(raw->getRefCount(), 2u);
        SmartPtr<Widget<1>> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(raw->getRefCount(), 2u);
        auto& same = c;
        c = same; // self-assignment keeps the object
        EXPECT_EQ(raw->getRefCount(), 2u);
        c = nullptr;
        EXPECT_EQ(raw->getRefCount(), 1u);

        SmartItf<IPersist, IID_IPersist> persist;
        // setFrom asks the object for the interface and, unlike a bare queryInterface, takes a
        // reference: a and persist make 2. An object without the interface leaves the holder
        // empty.
        persist.setFrom(a->asBase());
        ASSERT_TRUE(persist);
        EXPECT_EQ(persist->getClassID(), CID_Widget);
        EXPECT_EQ(raw->getRefCount(), 2u);
        SmartItf<IGadget, IID_IGadget> none;
        none.setFrom(a->asBase());
        EXPECT_FALSE(none);
    }
    EXPECT_EQ(g_live, 0);
}

TEST(SmartPtr, SmartItfCreatesThroughTheGlobalRegistry)
{
    // No manager is set up here: create goes to the global registry, where the memory pool class
    // has to be registered already.
    SmartItf<IMemoryPool, IID_IMemoryPool> pool;
    ASSERT_TRUE(pool.create(CID_MemoryPool));
    IMemoryPool* first = pool.get();
    ASSERT_TRUE(pool->init(16, 64, false));
    // Another create releases what it held first (ASan sees a leak otherwise).
    ASSERT_TRUE(pool.create(CID_MemoryPool));
    // The first pool was set up with elements of 16, so a size of 0 shows that this is a new
    // object.
    EXPECT_EQ(pool->getElementSize(), 0u) << "a fresh pool";
    (void)first;
    // A failed create leaves the holder empty; it does not keep the pool it had before.
    EXPECT_FALSE(pool.create(0xDEAD));
    EXPECT_FALSE(pool);
}
