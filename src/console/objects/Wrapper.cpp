/*
 * Answers descriptor queries from the flags, type names and argument limits of the wrapped console
 * object, and runs it. The two names are copied at construction, while the rest is read from the
 * object on each call. A method object also needs a target, which the manager supplies from a
 * property object of the same object name. The live interpreter comes in through runBound, which
 * hands the object to that manager.
 */
#include "console/objects/Wrapper.h"

#include "base/TypeNames.h"
#include "console/objects/Manager.h"

namespace kelv::sarn::console {

std::string displayTypeName(const char* typeName)
{
    // A std::string must not be built from null, so a missing type becomes empty text.
    if (typeName == nullptr)
        return std::string();
    const char* display = getNameForType(typeName);
    return display ? display : typeName;
}

Wrapper::Wrapper(Object* object, Manager& objects)
    : m_object(object),
      m_manager(objects),
      m_objectName(object && object->getObjectName() ? object->getObjectName() : ""),
      m_functionName(object && object->getFunctionName() ? object->getFunctionName() : "")
{
}

Wrapper::~Wrapper()
{
    delete m_object;
}

int Wrapper::getType() const
{
    // Without an object the flags are 0, which falls through to c_COTMethod.
    const std::uint32_t flags = m_object ? m_object->getFlags() : 0;
    const bool readable = (flags & Object::FlagReadable) != 0;
    const bool writable = (flags & Object::FlagWritable) != 0;
    if (readable && writable)
        return c_COTProperty;
    if (readable)
        return c_COTReadOnlyProperty;
    if (writable)
        return c_COTWriteOnlyProperty;
    return c_COTMethod;
}

const std::string& Wrapper::getReturnType() const
{
    m_typeTexts[0] = m_object ? displayTypeName(m_object->getArgTypeName(0)) : std::string();
    return m_typeTexts[0];
}

const std::string& Wrapper::getArgType(int i) const
{
    static const std::string none;
    // Slot 0 belongs to the return type; the bound on i keeps i + 1 inside the array.
    if (m_object == nullptr || i < 0 || i >= c_maxConsoleArgs)
        return none;
    m_typeTexts[i + 1] = displayTypeName(m_object->getArgTypeName(i + 1));
    return m_typeTexts[i + 1];
}

int Wrapper::getMinNoArgs() const
{
    return m_object ? m_object->getMinNumArgs() : 0;
}

int Wrapper::getMaxNoArgs() const
{
    return m_object ? m_object->getMaxNumArgs() : 0;
}

bool Wrapper::hasReturnValue() const
{
    return m_object && (m_object->getFlags() & Object::FlagNoReturnValue) == 0;
}

void* Wrapper::getActiveObject() const
{
    if (m_object == nullptr || (m_object->getFlags() & Object::FlagMethodObject) == 0)
        return nullptr;
    Object* property = m_manager.getObjectProperty(m_objectName);
    // A method object found under the name is refused, as the target has to come from a property.
    if (property == nullptr || (property->getFlags() & Object::FlagMethodObject) != 0)
        return nullptr;
    return property->getReturnObjectPtr(nullptr);
}

bool Wrapper::isActive()
{
    if (m_object == nullptr)
        return false;
    if ((m_object->getFlags() & Object::FlagMethodObject) == 0)
        return true;
    void* active = getActiveObject();
    // The converter is consulted even for a null target, so its answer alone can make the method
    // active.
    return m_object->applyConverter(active) != nullptr || active != nullptr;
}

int Wrapper::runBound(ConsoleObject* descriptor, std::string* args, int count, std::string& result)
{
    auto* wrapper = dynamic_cast<Wrapper*>(descriptor);
    // The cast also gives null for a null descriptor, so that case ends as outcome 2 too.
    if (wrapper == nullptr || wrapper->m_object == nullptr) {
        result = "Unknown object or method!";
        return 2;
    }
    return wrapper->m_manager.runObject(wrapper->m_object, args, count, result);
}

std::string Wrapper::execute(std::string* args, int count)
{
    return m_object ? m_object->execute(args, count, nullptr) : std::string();
}

} // namespace kelv::sarn::console
