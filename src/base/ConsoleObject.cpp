#include "base/ConsoleObject.h"

#include <cctype>

#include "base/Debug.h"

namespace kelv::sarn {

// Constant-initialised, so a module's descriptors built during static
// initialisation never meet these texts before they exist.
constinit std::string ConsoleObject::mDefaultStaticObjectName;
constinit std::string ConsoleObject::mDefaultDynamicObjectName;
constinit unsigned int ConsoleObject::mDefaultAccess = 0;

namespace {
constexpr std::size_t c_maxDynamicNameLength = 31;
}

ConsoleObjectBaseImpl::ConsoleObjectBaseImpl()
    : m_objectName(mDefaultStaticObjectName), m_access(mDefaultAccess)
{
}

const std::string& ConsoleObjectBaseImpl::getArgType(int i) const
{
    static const std::string none;
    if (i < 0 || i >= c_maxConsoleArgs)
        return none;
    return m_argTypes[i];
}

std::string ConsoleObjectBaseImpl::execute(std::string* args, int count)
{
    m_noArgs = count;
    checkObjectRange(true);
    const int given = args ? (count < c_maxConsoleArgs ? count : c_maxConsoleArgs) : 0;
    for (int i = 0; i < given; ++i) {
        if (m_argFromString[i] != 0)
            setArgFromString(i + 1, args[i]);
        else
            m_args[i] = &args[i];
    }
    executeObjectMethod();
    return getReturnValueAsString();
}

SetConsoleClassDefaults::SetConsoleClassDefaults(const char* group, unsigned int access)
{
    const std::string name = group ? group : "";
    std::string dynamicName = name.substr(0, c_maxDynamicNameLength);
    if (name.size() > c_maxDynamicNameLength)
        Debug(c_DTWarning, __FILE__, __LINE__, "name.size() <= 31")
            << "Console group name \"" << name << "\" is longer than 31 characters; its dynamic name is cut";
    if (!dynamicName.empty())
        dynamicName[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(dynamicName[0])));
    ConsoleObject::mDefaultStaticObjectName = name;
    ConsoleObject::mDefaultDynamicObjectName = dynamicName;
    ConsoleObject::mDefaultAccess = access;
}

} // namespace kelv::sarn
