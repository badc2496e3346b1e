/*
 * Checks how the manager files the objects it is given and how two adapters join them to the
 * command registry. Registering a batch numbers its objects, enters them in the object or property
 * table and offers the plain and method objects to the registry through a Wrapper. A Wrapper makes
 * an Object look like a registry descriptor and works out at each call whether a method object has
 * something to act on; ObjectWrapper goes the other way and runs a descriptor as an Object. Tests
 * either look things up through the fixture's world or build an adapter directly.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "base/ConsoleObjects.h"
#include "console/objects/Manager.h"
#include "console/objects/Module.h"
#include "console/objects/ObjectWrapper.h"
#include "console/objects/Wrapper.h"
#include "console/objects/ConsoleObjectFakes.h"

using namespace kelv::sarn;
using namespace kelv::sarn::console;
using vhtest::FakeDescriptor;
using vhtest::FakeObject;

namespace {

// Each test registers into a manager and a registry of its own.
class ConsoleManagerTest : public ::testing::Test {
protected:
    Manager::ObjectVec& registerBatch(std::initializer_list<Object*> batch) { return world.registerBatch(batch); }

    // Gives null both when the registry finds nothing under these names and when it finds a
    // descriptor that is not a Wrapper. The registry's lookup passes over inactive descriptors, so
    // null does not prove that none was registered.
    Wrapper* wrapperOf(const char* object, const char* function)
    {
        return dynamic_cast<Wrapper*>(world.registry.getConsoleObject(object, function));
    }

    vhtest::ObjectWorld world;
    Manager& objects = world.manager;
};

TEST_F(ConsoleManagerTest, TypeNamesReplaceWithoutRegardToCase)
{
    EXPECT_EQ(objects.getNameForType("MgrTestType"), nullptr);
    objects.registerNameForType("MgrTestType", "first");
    // Same name in another case: the later text takes the place of the first, and a lookup in yet
    // another case finds the entry.
    objects.registerNameForType("mgrtesttype", "second");
    ASSERT_NE(objects.getNameForType("MGRTESTTYPE"), nullptr);
    EXPECT_STREQ(objects.getNameForType("MgrTestType"), "second");
}

TEST_F(ConsoleManagerTest, ModuleRegistersTheStringDisplayName)
{
    Module* module = new Module();
    // A known interface id gives a pointer to the module, an unknown one gives null.
    EXPECT_EQ(module->queryInterface(IID_IModule), static_cast<IBase*>(module));
    EXPECT_NE(module->queryInterface(IID_IClassServer), nullptr);
    EXPECT_EQ(module->queryInterface(12345), nullptr);
    EXPECT_TRUE(module->init());
    // The key is taken from typeid because the text of a type's name differs between compilers.
    // The module is handed no manager, yet its entry is visible through the fixture's.
    EXPECT_STREQ(objects.getNameForType(typeid(std::string).name()), "string");
    EXPECT_TRUE(module->close());
    // One release brings the count to zero, although two queries succeeded before it, so nothing
    // has to be given back for those.
    EXPECT_EQ(module->release(), 0u);
}

TEST_F(ConsoleManagerTest, BatchesNumberTheirObjectsAndIdsFindThem)
{
    registerBatch({new FakeObject("a", "idTestOne")});
    auto* third = new FakeObject("c", "idTestTwo");
    registerBatch({new FakeObject("a", "idTestTwo"), new FakeObject("b", "idTestTwo"), third});
    EXPECT_EQ(objects.getBatchCount(), 2u);
    // An id is the batch number times 65536 plus the position, both counted from zero: 1 * 65536 +
    // 2 = 65538.
    EXPECT_EQ(third->getId(), 65538u) << "batch 1, position 2";
    EXPECT_EQ(objects.getObjectOfId(65538), third);
    // Position 3 of batch 1 and, below, 131072 = 2 * 65536, the start of batch 2, are both one
    // past the end. Such ids answer null.
    EXPECT_EQ(objects.getObjectOfId(65539), nullptr) << "past the batch's end";
    EXPECT_EQ(objects.getObjectOfId(131072), nullptr) << "no such batch";
}

TEST_F(ConsoleManagerTest, LookupsIgnoreCaseAndTakeTheFirstRegistered)
{
    // These two differ in case alone, so they compete for one name. Lookups return the first, but
    // the object's list keeps both and has two entries.
    auto* first = new FakeObject("run", "lookupTest");
    auto* second = new FakeObject("Run", "LookupTest");
    auto* loose = new FakeObject("lookupLoose", nullptr);
    registerBatch({first, second, loose});
    EXPECT_EQ(objects.getObject("RUN", "LOOKUPTEST"), first);
    EXPECT_EQ(objects.getObject("walk", "lookupTest"), nullptr);
    EXPECT_EQ(objects.getObject("run", "nothingHere"), nullptr);
    ASSERT_NE(objects.getObjects("lookuptest"), nullptr);
    EXPECT_EQ(objects.getObjects("lookuptest")->size(), 2u);
    // An object without an object name is found by passing null, and not under some other object's
    // name.
    EXPECT_EQ(objects.getObject("lookupLoose", nullptr), loose);
    EXPECT_EQ(objects.getObject("lookupLoose", "lookupTest"), nullptr);

    // Each plain object also reaches the command registry through a wrapper.
    Wrapper* wrapper = wrapperOf("lookupTest", "run");
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->getObject(), first);
}

TEST_F(ConsoleManagerTest, PropertyObjectsGoToThePropertyTable)
{
    // Just the addresses of these two matter; they serve as the active objects handed out.
    int target = 0, other = 0;
    // A property object is filed under the name it supplies for, here "propTarget", and not under
    // its own object name.
    auto* property = new FakeObject("current", "propTest", Object::FlagObjectProperty);
    property->suppliesFor = "propTarget";
    property->supplies = &target;
    // The method flag outweighs the property flag when the object is registered: it goes to the
    // object table, and "propBoth" finds nothing.
    auto* both = new FakeObject("both", "propTest", Object::FlagObjectProperty | Object::FlagMethodObject);
    both->suppliesFor = "propBoth";
    registerBatch({property, both});
    EXPECT_EQ(objects.getObjectProperty("PROPTARGET"), property);
    EXPECT_EQ(objects.getFunctionObjectProperty("propTarget"), property);
    EXPECT_EQ(objects.getObjectProperty("propBoth"), nullptr);
    EXPECT_EQ(objects.getObject("both", "propTest"), both) << "both flags: object table only";
    // Neither object can be reached as a command through the registry.
    EXPECT_EQ(wrapperOf("propTest", "current"), nullptr);
    EXPECT_EQ(wrapperOf("propTest", "both"), nullptr);

    // Registering another supplier for the same name, in any case, replaces the earlier one in the
    // table. The world still owns the earlier object and frees it.
    auto* replacement = new FakeObject("current2", "propTest", Object::FlagObjectProperty);
    replacement->suppliesFor = "PropTarget";
    replacement->supplies = &other;
    registerBatch({replacement});
    EXPECT_EQ(objects.getObjectProperty("propTarget"), replacement);
}

TEST_F(ConsoleManagerTest, ExecuteChecksCountsAndBlockSize)
{
    // Takes one or two arguments. It is a local that is not registered, so the world does not free
    // it.
    FakeObject object("exec", "execTest", 0, 1, 2);
    const std::string args[3] = {"x", "y", "z"};
    EXPECT_EQ(object.execute(args, 3, nullptr), "ERROR, To many args");
    EXPECT_EQ(object.execute(args, 0, nullptr), "ERROR, To few args");
    // Counts are checked before anything is packed, so the two refused calls above never reached
    // compile.
    EXPECT_EQ(object.compiles, 0);
    object.reply = "ok";
    int active = 0;
    EXPECT_EQ(object.execute(args, 2, &active), "ok[x][y]");
    EXPECT_EQ(object.activeSeen, &active);

    FakeObject noArgs("none", "execTest", 0, 0, 0);
    noArgs.reply = "ran";
    // With a count of zero the argument pointer is not followed and may be null.
    EXPECT_EQ(noArgs.execute(nullptr, 0, nullptr), "ran");

    // The two texts come to 300 characters, and 302 with their terminators, which is more than the
    // block holds. The call is refused before compile could write past the end, so the count stays
    // at 1 from the run with two arguments.
    const std::string huge[2] = {std::string(200, 'a'), std::string(100, 'b')};
    EXPECT_EQ(object.execute(huge, 2, nullptr), "ERROR, Arguments too long");
    EXPECT_EQ(object.compiles, 1);
}

TEST_F(ConsoleManagerTest, WrapperPresentsTheObject)
{
    // The type comes from the flags: no property flag means a method, and for a property the
    // readable and writable flags decide between full, read-only and write-only. Whether there is
    // a result follows its own flag, set in the last row.
    struct Case { std::uint32_t flags; int type; bool hasResult; };
    const Case cases[] = {
        {0, c_COTMethod, true},
        {Object::FlagProperty | Object::FlagReadable | Object::FlagWritable, c_COTProperty, true},
        {Object::FlagProperty | Object::FlagReadable, c_COTReadOnlyProperty, true},
        {Object::FlagProperty | Object::FlagWritable | Object::FlagNoReturnValue, c_COTWriteOnlyProperty, false},
    };
    for (const Case& c : cases) {
        auto* object = new FakeObject("show", "wrapTest", c.flags, 1, 2);
        object->types = {"MgrWrapType", "float"};
        // The wrapper owns the object and deletes it at the end of each pass, so the test must
        // not.
        Wrapper wrapper(object, objects);
        EXPECT_EQ(wrapper.getType(), c.type) << c.flags;
        EXPECT_EQ(wrapper.hasReturnValue(), c.hasResult) << c.flags;
        EXPECT_EQ(wrapper.getAccess(), 0u);
        EXPECT_FALSE(wrapper.hasRange());
        EXPECT_EQ(wrapper.getRange(), std::make_pair(0.0f, 0.0f));
        EXPECT_EQ(wrapper.getRangeAsString(), std::make_pair(std::string(), std::string()));
        EXPECT_FALSE(wrapper.isDynamic());
        EXPECT_EQ(wrapper.getObjectName(), "wrapTest");
        EXPECT_EQ(wrapper.getFunctionName(), "show");
        EXPECT_EQ(wrapper.getMinNoArgs(), 1);
        EXPECT_EQ(wrapper.getMaxNoArgs(), 2);
        // The object's list starts with the return type, so argument 0 is entry 1, "float".
        // Argument 5 lies past the list and gives an empty name.
        EXPECT_EQ(wrapper.getArgType(0), "float");
        EXPECT_EQ(wrapper.getArgType(5), "");
        std::string args[1] = {"q"};
        // The reply text is empty here, so the result is just the echoed argument.
        EXPECT_EQ(wrapper.execute(args, 1), "[q]");
    }
}

TEST_F(ConsoleManagerTest, WrapperShowsDisplayNamesOfTypes)
{
    auto* object = new FakeObject("show", "wrapTest");
    object->types = {"MgrWrapType", "MgrWrapArg"};
    Wrapper wrapper(object, objects);
    EXPECT_EQ(wrapper.getReturnType(), "MgrWrapType") << "no display name: the raw type name";
    objects.registerNameForType("MgrWrapType", "wrapped");
    objects.registerNameForType("MgrWrapArg", "arg");
    // Both references are held before either is compared. If the two calls shared one buffer, the
    // second would overwrite the first and "wrapped" would read "arg".
    const std::string& returned = wrapper.getReturnType();
    const std::string& argument = wrapper.getArgType(0);
    EXPECT_EQ(returned, "wrapped");
    EXPECT_EQ(argument, "arg");
}

TEST_F(ConsoleManagerTest, WrapperActivityFollowsThePropertyObject)
{
    auto* plain = new FakeObject("plain", "activeTest");
    auto* method = new FakeObject("method", "activeTest", Object::FlagMethodObject);
    registerBatch({plain, method});
    Wrapper* plainWrapper = wrapperOf("activeTest", "plain");
    Wrapper* methodWrapper = wrapperOf("activeTest", "method");
    ASSERT_NE(plainWrapper, nullptr);
    EXPECT_EQ(methodWrapper, nullptr) << "inactive without a property object";
    EXPECT_TRUE(plainWrapper->isActive());

    // Found through the full list, as the lookup skips inactive descriptors.
    Wrapper* found = nullptr;
    // Compares the object behind each descriptor, as its names alone would not lead to it while it
    // is inactive.
    for (ConsoleObject* d : world.registry.getConsoleObjects()) {
        if (d->getObject() == method)
            found = dynamic_cast<Wrapper*>(d);
    }
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(found->isActive());
    EXPECT_EQ(found->getActiveObject(), nullptr);

    // Activity depends on what the converter returns, so a converter that turns null into
    // something usable makes the method active with no property object at all.
    method->acceptNull = true; // a converter that makes do without an object
    EXPECT_TRUE(found->isActive());
    method->acceptNull = false;

    int target = 0;
    auto* property = new FakeObject("current", "activeProps", Object::FlagObjectProperty);
    property->suppliesFor = "activeTest";
    property->supplies = &target;
    // The wrapper existed before this property object was registered and still finds it, because
    // the supplier is looked up when asked and not stored at registration.
    registerBatch({property});
    EXPECT_TRUE(found->isActive());
    EXPECT_EQ(found->getActiveObject(), &target);
    // An object without the method flag is active but has no active object, whatever is
    // registered.
    EXPECT_EQ(plainWrapper->getActiveObject(), nullptr);

    // The flag is changed on an object already in the property table, and the next call reacts to
    // it.
    property->flags |= Object::FlagMethodObject; // a method property is not followed
    EXPECT_EQ(found->getActiveObject(), nullptr);
    EXPECT_FALSE(found->isActive());
}

TEST_F(ConsoleManagerTest, ObjectWrapperAdaptsADescriptor)
{
    // A missing result adds 0x20, as the two method rows show: 0x40 becomes 0x60. The kind 7
    // matches none of the known ones and gets the same flags as a method.
    struct Case { int kind; bool hasResult; std::uint32_t flags; };
    const Case cases[] = {
        {c_COTMethod, true, 0x40}, {c_COTMethod, false, 0x60}, {c_COTProperty, true, 0x5a},
        {c_COTReadOnlyProperty, true, 0x4a}, {c_COTWriteOnlyProperty, false, 0x72}, {7, true, 0x40},
    };
    for (const Case& c : cases) {
        // Takes over the new descriptor, which the test does not delete.
        ObjectWrapper wrapped(new FakeDescriptor("Game", "speed", c.kind, c.hasResult, 0, 2));
        EXPECT_EQ(wrapped.getFlags(), c.flags) << c.kind << " " << c.hasResult;
    }

    ObjectWrapper wrapped(new FakeDescriptor("Game", "speed", c_COTMethod, true, 1, 2));
    EXPECT_STREQ(wrapped.getObjectName(), "Game");
    EXPECT_STREQ(wrapped.getFunctionName(), "speed");
    EXPECT_EQ(wrapped.getMinNumArgs(), 1);
    EXPECT_EQ(wrapped.getMaxNumArgs(), 2);
    // Index 0 names the return type and index 1 the first argument, the order Objects use, while
    // the descriptor itself counts its arguments from 0.
    EXPECT_STREQ(wrapped.getArgTypeName(0), "float");
    EXPECT_STREQ(wrapped.getArgTypeName(1), "std::string");
    EXPECT_EQ(wrapped.getReturnObjectPtr(nullptr), nullptr);

    const std::string args[2] = {"one", ""};
    EXPECT_EQ(wrapped.execute(args, 2, nullptr), "2:<one><>");
    EXPECT_EQ(wrapped.execute(args, 3, nullptr), "ERROR, To many args");

    char block[Object::c_blockSize];
    // "one" takes four bytes with its terminator and the empty argument takes one, which makes 5.
    // executeBinary reads the same 5 back, so the empty argument survives.
    EXPECT_EQ(wrapped.compile(args, 2, block), 5);
    std::string result;
    EXPECT_EQ(wrapped.executeBinary(block, 2, result, nullptr), 5);
    EXPECT_EQ(result, "2:<one><>");
    // With more than ten arguments nothing is read from the block, and 0 is returned.
    EXPECT_EQ(wrapped.executeBinary(block, 11, result, nullptr), 0) << "a descriptor takes at most 10";
}

TEST_F(ConsoleManagerTest, LiveInterpreterRunsWrappedCommandsByTheObjectRules)
{
    auto* plain = new FakeObject("say", "liveTest");
    plain->reply = "said";
    auto* method = new FakeObject("act", "liveTest", Object::FlagMethodObject);
    registerBatch({plain, method});

    std::string args[1] = {"x"};
    std::string result;
    // The answer 0 means that the command ran and 2 that it was refused, with the reason left in
    // the result.
    EXPECT_EQ(Wrapper::runBound(wrapperOf("liveTest", "say"), args, 1, result), 0);
    EXPECT_EQ(result, "said[x]");

    // Built directly because the registry's lookup would skip the inactive method. It has an
    // object of its own, apart from the one registered above.
    Wrapper methodWrapper(new FakeObject("act", "liveTest", Object::FlagMethodObject), objects);
    EXPECT_EQ(Wrapper::runBound(&methodWrapper, args, 1, result), 2);
    EXPECT_EQ(result, "Method is not active (2)!");

    // This descriptor is no Wrapper and has no object, so there is nothing to run by the object
    // rules.
    FakeDescriptor plainDescriptor("liveTest", "none", c_COTMethod, true, 0, 1);
    EXPECT_EQ(Wrapper::runBound(&plainDescriptor, args, 1, result), 2);
    EXPECT_EQ(result, "Unknown object or method!");
}

} // namespace
