#pragma once
// Presents a console object to the command registry as a descriptor.
#include <string>

#include "base/ConsoleObject.h"
#include "console/objects/Manager.h"
#include "console/objects/Object.h"

namespace kelv::sarn::console {

class Wrapper : public ConsoleObject {
public:
    // Takes ownership of the console object, whose active object comes from
    // the property objects of the manager given.
    explicit Wrapper(Object* object, Manager& objects = *manager);
    ~Wrapper() override;
    Wrapper(const Wrapper&) = delete;
    Wrapper& operator=(const Wrapper&) = delete;

    Object* getObject() const override { return m_object; }
    const std::string& getObjectName() const override { return m_objectName; }
    const std::string& getFunctionName() const override { return m_functionName; }
    int getType() const override;
    unsigned int getAccess() const override { return 0; }
    const std::string& getReturnType() const override;
    const std::string& getArgType(int i) const override;
    int getMinNoArgs() const override;
    int getMaxNoArgs() const override;
    bool isActive() override;
    bool hasRange() override { return false; }
    std::pair<float, float> getRange() override { return {0.0f, 0.0f}; }
    std::pair<std::string, std::string> getRangeAsString() override { return {}; }
    bool hasReturnValue() const override;
    bool isDynamic() const override { return false; }
    std::string execute(std::string* args, int count) override;

    // The object a method object acts on, from the property object of its
    // object name; null for other objects or when none is registered.
    void* getActiveObject() const;

    // How the live interpreter runs a descriptor that presents a console object.
    static int runBound(ConsoleObject* descriptor, std::string* args, int count, std::string& result);

private:
    Object* m_object;
    Manager& m_manager;
    std::string m_objectName;
    std::string m_functionName;
    // Answers of getReturnType (0) and getArgType (i + 1), refreshed per call.
    mutable std::string m_typeTexts[c_maxConsoleArgs + 1];
};

// The display name of a type text when one is registered, else the text.
std::string displayTypeName(const char* typeName);

} // namespace kelv::sarn::console
