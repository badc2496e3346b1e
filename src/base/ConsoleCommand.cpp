#include "base/ConsoleCommand.h"

namespace kelv::sarn::cmd::detail {

CommandDescriptorBase::CommandDescriptorBase(int kind, const char* name, ObjectName objectName,
                                             const char* targetName, std::string_view returnType,
                                             std::initializer_list<std::string_view> argTypes, int minArgs,
                                             int maxArgs)
    : m_targetName(targetName ? targetName : "")
{
    m_type = kind;
    if (objectName == Dynamic)
        m_objectName = mDefaultDynamicObjectName;
    m_isDynamic = objectName == Dynamic;
    m_functionName = name ? name : "";
    m_minNoArgs = minArgs;
    m_maxNoArgs = maxArgs;
    m_returnType = std::string(returnType);
    int i = 0;
    for (std::string_view type : argTypes) {
        if (i == c_maxConsoleArgs)
            break;
        m_argTypes[i] = std::string(type);
        m_argFromString[i] = type == "std::string" ? 0 : -1;
        ++i;
    }
}

} // namespace kelv::sarn::cmd::detail
