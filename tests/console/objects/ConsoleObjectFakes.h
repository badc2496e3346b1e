/*
 * Gives tests a command registry and an object manager to fill with objects whose replies and
 * records they can inspect. An ObjectWorld builds the manager on its registry, takes over each
 * batch a test registers and frees it all in its destructor. A FakeObject packs its arguments into
 * a block and unpacks them again when run, so its reply and counters show what made that trip.
 * FakeDescriptor works from the registry's side instead, with no Object behind it, for tests that
 * adapt or refuse such descriptors.
 */
#pragma once
// Console objects and a registry descriptor whose behaviour a test sets up,
// recording what reaches them.
#include <deque>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/ConsoleObjects.h"
#include "console/objects/Manager.h"
#include "console/objects/Object.h"

namespace vhtest {

using kelv::sarn::console::Manager;
using kelv::sarn::console::Object;

// A command registry and a console object manager of the test's own. The
// batches registered through it, and the wrappers the manager made of them,
// are freed with it.
class ObjectWorld {
public:
    ObjectWorld() = default;
    ~ObjectWorld()
    {
        // Objects already freed through their wrapper are remembered here, so that the second pass
        // deletes just the ones no wrapper took and none is deleted twice.
        std::set<Object*> wrapped;
        for (kelv::sarn::ConsoleObject* descriptor : registry.getConsoleObjects()) {
            // The pointer has to be read before the delete, since the descriptor is gone
            // afterwards.
            wrapped.insert(descriptor->getObject());
            delete descriptor; // a wrapper deletes its object
        }
        for (const Manager::ObjectVec& batch : m_batches) {
            for (Object* object : batch) {
                if (wrapped.count(object) == 0)
                    delete object;
            }
        }
    }
    ObjectWorld(const ObjectWorld&) = delete;
    ObjectWorld& operator=(const ObjectWorld&) = delete;

    // The objects are the world's from here on.
    Manager::ObjectVec& registerBatch(std::initializer_list<Object*> objects)
    {
        // Adding at the end of a deque leaves the earlier batches in place, so references returned
        // before stay valid.
        Manager::ObjectVec& batch = m_batches.emplace_back(objects);
        manager.registerObjects(batch, "test", "batch");
        return batch;
    }

    // Declared before the manager, which is built from it and is therefore destroyed first.
    kelv::sarn::ConsoleObjects registry;
    Manager manager{registry};

private:
    std::deque<Manager::ObjectVec> m_batches; // ids index into them for the world's life
};

class FakeObject : public Object {
public:
    FakeObject(const char* function, const char* object, std::uint32_t withFlags = 0, int least = 0, int most = 3)
        : Object(function, object), flags(withFlags), minArgs(least), maxArgs(most)
    {
    }

    // Lays the arguments end to end, each closed by a null: "x" and "y" fill four bytes and 4 is
    // returned. The block's size is not checked here, so the caller must have made sure that the
    // text and terminators fit.
    std::int32_t compile(const std::string* args, int count, char* block) override
    {
        ++compiles;
        std::int32_t offset = 0;
        for (int i = 0; i < count; ++i) {
            args[i].copy(block + offset, args[i].size());
            offset += static_cast<std::int32_t>(args[i].size());
            block[offset++] = '\0';
        }
        return offset;
    }
    // Walks the block in the layout compile wrote, taking one terminated string per argument, and
    // returns the bytes it passed over. With the reply "ok" and the arguments "x" and "y" the
    // result is "ok[x][y]".
    std::int32_t executeBinary(const char* block, int count, std::string& result, void* active) override
    {
        received.clear();
        std::int32_t offset = 0;
        for (int i = 0; i < count; ++i) {
            received.emplace_back(block + offset);
            offset += static_cast<std::int32_t>(received.back().size()) + 1;
        }
        activeSeen = active;
        ++runs;
        result = reply;
        for (const std::string& arg : received)
            result += "[" + arg + "]";
        return offset;
    }
    int getMaxNumArgs() const override { return maxArgs; }
    int getMinNumArgs() const override { return minArgs; }
    std::uint32_t getFlags() const override { return flags; }
    const char* getArgTypeName(int index) const override
    {
        return index >= 0 && index < static_cast<int>(types.size()) ? types[static_cast<std::size_t>(index)].c_str() : "";
    }
    // With acceptNull set, a null active object is turned into this object's own address, which
    // callers see as non-null.
    void* applyConverter(void* object) override { return acceptNull && object == nullptr ? this : object; }
    void* getReturnObjectPtr(void*) override { return supplies; }
    const char* getReturnObjectName() const override { return suppliesFor; }

    std::uint32_t flags;
    int minArgs;
    int maxArgs;
    // Entry 0 is the return type and arguments follow from entry 1; an index outside the list
    // yields an empty name.
    std::vector<std::string> types{"void"};
    std::string reply;
    bool acceptNull = false;     // the converter makes do without an active object
    void* supplies = nullptr;    // property objects: the active object they hand out
    const char* suppliesFor = nullptr;

    int compiles = 0;
    int runs = 0;
    std::vector<std::string> received;
    void* activeSeen = nullptr;
};

// A registry descriptor of a given kind that echoes its arguments.
class FakeDescriptor : public kelv::sarn::ConsoleObject {
public:
    FakeDescriptor(std::string object, std::string function, int type, bool hasResult, int minArgs, int maxArgs)
        : m_object(std::move(object)), m_function(std::move(function)), m_type(type), m_hasResult(hasResult),
          m_min(minArgs), m_max(maxArgs)
    {
    }
    // Null marks a descriptor that wraps no Object.
    kelv::sarn::console::Object* getObject() const override { return nullptr; }
    const std::string& getObjectName() const override { return m_object; }
    const std::string& getFunctionName() const override { return m_function; }
    int getType() const override { return m_type; }
    unsigned int getAccess() const override { return kelv::sarn::fullAccess; }
    const std::string& getReturnType() const override { return m_returnType; }
    // Returned by reference, so the empty name for later arguments has to be a member too.
    const std::string& getArgType(int i) const override { return i == 0 ? m_argType : m_none; }
    int getMinNoArgs() const override { return m_min; }
    int getMaxNoArgs() const override { return m_max; }
    bool isActive() override { return true; }
    bool hasRange() override { return false; }
    std::pair<float, float> getRange() override { return {0.0f, 0.0f}; }
    std::pair<std::string, std::string> getRangeAsString() override { return {}; }
    bool hasReturnValue() const override { return m_hasResult; }
    bool isDynamic() const override { return false; }
    // The leading count and the brackets keep empty arguments visible: "one" and "" give
    // "2:<one><>".
    std::string execute(std::string* args, int count) override
    {
        std::string out = std::to_string(count) + ":";
        for (int i = 0; i < count; ++i)
            out += "<" + args[i] + ">";
        return out;
    }

private:
    std::string m_object, m_function;
    int m_type;
    bool m_hasResult;
    int m_min, m_max;
    std::string m_returnType = "float";
    std::string m_argType = "std::string";
    std::string m_none;
};

} // namespace vhtest
