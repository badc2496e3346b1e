#pragma once
// Console command descriptors: one object per command that the interpreter
// finds by group and name in mainConsoleObjects.
#include <string>
#include <utility>

namespace kelv::sarn {

namespace console { class Object; } // the console object a wrapper descriptor presents; none for generated ones

enum AccessType : unsigned int {
    endUserAccess = 1,
    fullAccess = 2,
    fullArchiveAccess = 4
};

enum ConsoleObjectType : int {
    c_COTMethod = 0,
    c_COTProperty = 1,        // read with no argument, set with one
    c_COTReadOnlyProperty = 2,
    c_COTWriteOnlyProperty = 3
};

constexpr int c_maxConsoleArgs = 10;

class ConsoleObject {
public:
    virtual ~ConsoleObject() = default;
    virtual console::Object* getObject() const = 0;
    virtual const std::string& getObjectName() const = 0;
    virtual const std::string& getFunctionName() const = 0;
    virtual int getType() const = 0;
    virtual unsigned int getAccess() const = 0;
    virtual const std::string& getReturnType() const = 0;
    virtual const std::string& getArgType(int i) const = 0;
    virtual int getMinNoArgs() const = 0;
    virtual int getMaxNoArgs() const = 0;
    virtual bool isActive() = 0;
    virtual bool hasRange() = 0;
    virtual std::pair<float, float> getRange() = 0;
    virtual std::pair<std::string, std::string> getRangeAsString() = 0;
    virtual bool hasReturnValue() const = 0;
    virtual bool isDynamic() const = 0;
    virtual std::string execute(std::string* args, int count) = 0;
};

// The names and access of a run of commands: the static name as written, the
// dynamic name with its first letter lowered (at most 31 characters).
struct ConsoleGroup {
    ConsoleGroup() = default;
    ConsoleGroup(const char* name, unsigned int access);

    std::string staticName;
    std::string dynamicName;
    unsigned int access = 0;
};

class ConsoleObjectBaseImpl : public ConsoleObject {
public:
    console::Object* getObject() const override { return nullptr; }
    const std::string& getObjectName() const override { return m_objectName; }
    // The group's name as written, whichever name the command goes by.
    const std::string& getGroupName() const { return m_groupName; }
    const std::string& getFunctionName() const override { return m_functionName; }
    int getType() const override { return m_type; }
    unsigned int getAccess() const override { return m_access; }
    const std::string& getReturnType() const override { return m_returnType; }
    const std::string& getArgType(int i) const override;
    int getMinNoArgs() const override { return m_minNoArgs; }
    int getMaxNoArgs() const override { return m_maxNoArgs; }
    bool isActive() override { return isObjectActive(); }
    bool hasRange() override { return objectHasRange(); }
    std::pair<float, float> getRange() override { return getObjectRange(); }
    std::pair<std::string, std::string> getRangeAsString() override { return getObjectRangeAsString(); }
    bool hasReturnValue() const override { return m_hasReturnValue; }
    bool isDynamic() const override { return m_isDynamic; }
    // Stores the count, checks the range (answer ignored), converts or points at
    // each argument, runs the operation and answers its result text. An
    // argument that does not convert refuses the call: nothing runs, one
    // warning names the command and the text, and the answer is "".
    std::string execute(std::string* args, int count) override;

    // Takes the group's access and, as the dynamic flag says, one of its names.
    void joinGroup(const ConsoleGroup& group);

    virtual bool isObjectActive() { return false; }
    virtual void* executeObjectMethod() { return nullptr; }
    virtual std::string getReturnValueAsString() { return std::string(); }
    // False when the text does not convert to the argument's type.
    virtual bool setArgFromString(int position, const std::string& text)
    {
        (void)position;
        (void)text;
        return true;
    }
    virtual bool objectHasRange() { return false; }
    virtual std::pair<float, float> getObjectRange() { return {0.0f, 0.0f}; }
    virtual std::pair<std::string, std::string> getObjectRangeAsString() { return {}; }
    virtual bool checkObjectRange(bool) { return false; }

protected:
    int m_type = c_COTMethod;
    std::string m_objectName;
    std::string m_groupName; // the group's name as written, for diagnostics
    std::string m_functionName;
    unsigned int m_access = 0;
    int m_minNoArgs = 0;
    int m_maxNoArgs = 0;
    int m_noArgs = 0;
    const void* m_args[c_maxConsoleArgs] = {};
    std::string m_returnType;
    std::string m_argTypes[c_maxConsoleArgs];
    int m_argFromString[c_maxConsoleArgs] = {}; // -1 converted from text, 0 the text itself
    bool m_hasReturnValue = false;
    bool m_isDynamic = false;
};

} // namespace kelv::sarn
