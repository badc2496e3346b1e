#include "base/ConsoleObjects.h"

#include <strings.h>

namespace kelv::sarn {

ConsoleObjects mainConsoleObjects;

bool ConsoleObjects::registerConsoleObjects(std::list<ConsoleObject*>& list)
{
    for (ConsoleObject* object : list) {
        if (!object)
            continue;
        // A multimap insert places an equal key after the existing ones.
        m_byKey.emplace(object->getObjectName() + object->getFunctionName(), object);
        m_all.push_back(object);
    }
    return true;
}

bool ConsoleObjects::unregisterConsoleObjects(std::list<ConsoleObject*>&)
{
    return false;
}

ConsoleObject* ConsoleObjects::findActive(const std::string& key) const
{
    auto [it, end] = m_byKey.equal_range(key);
    for (; it != end; ++it)
        if (it->second->isActive())
            return it->second;
    return nullptr;
}

ConsoleObject* ConsoleObjects::getConsoleObject(const std::string& objectName, const std::string& functionName) const
{
    std::string key = objectName + functionName;
    if (ConsoleObject* found = findActive(key))
        return found;
    if (functionName.size() <= 3)
        return nullptr;
    const bool isGet = strncasecmp(functionName.c_str(), "get", 3) == 0;
    const bool isSet = strncasecmp(functionName.c_str(), "set", 3) == 0;
    if (!isGet && !isSet)
        return nullptr;
    key.erase(objectName.size(), 3);
    ConsoleObject* found = findActive(key);
    if (!found)
        return nullptr;
    const int kind = found->getType();
    if (isGet && (kind == c_COTProperty || kind == c_COTReadOnlyProperty))
        return found;
    if (isSet && (kind == c_COTProperty || kind == c_COTWriteOnlyProperty))
        return found;
    return nullptr;
}

bool ConsoleObjects::registerTypeConversion(const std::string& typeName, const std::string& consoleName)
{
    return m_typeNames.emplace(typeName, consoleName).second;
}

std::string ConsoleObjects::typeAsString(const std::string& typeName) const
{
    auto it = m_typeNames.find(typeName);
    return it == m_typeNames.end() ? typeName : it->second;
}

} // namespace kelv::sarn
