#include "base/ConsoleObject.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "base/Debug.h"

namespace kelv::sarn {

namespace {
constexpr std::size_t c_maxDynamicNameLength = 31;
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
    // Texts pointed at by an earlier call are gone: what this call does not
    // give falls back on the slots.
    std::fill(std::begin(m_args), std::end(m_args), nullptr);
    const int given = args ? (count < c_maxConsoleArgs ? count : c_maxConsoleArgs) : 0;
    for (int i = 0; i < given; ++i) {
        if (m_argFromString[i] == 0) {
            m_args[i] = &args[i];
        } else if (!setArgFromString(i + 1, args[i])) {
            Debug(c_DTWarning) << (m_groupName.empty() ? m_objectName : m_groupName) << "." << m_functionName << ": \"" << args[i] << "\" does not convert to "
                               << m_argTypes[i] << "; the command is refused";
            std::fill(std::begin(m_args), std::end(m_args), nullptr);
            m_hasReturnValue = false;
            return std::string();
        }
    }
    executeObjectMethod();
    return getReturnValueAsString();
}

void ConsoleObjectBaseImpl::joinGroup(const ConsoleGroup& group)
{
    m_objectName = m_isDynamic ? group.dynamicName : group.staticName;
    m_groupName = group.staticName;
    m_access = group.access;
}

ConsoleGroup::ConsoleGroup(const char* name, unsigned int groupAccess)
    : staticName(name ? name : ""), dynamicName(staticName.substr(0, c_maxDynamicNameLength)), access(groupAccess)
{
    if (staticName.size() > c_maxDynamicNameLength)
        Debug(c_DTWarning, __FILE__, __LINE__, "name.size() <= 31")
            << "Console group name \"" << staticName << "\" is longer than 31 characters; its dynamic name is cut";
    if (!dynamicName.empty())
        dynamicName[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(dynamicName[0])));
}

} // namespace kelv::sarn
