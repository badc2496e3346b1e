#pragma once
// The process-wide registry of console command descriptors.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/NoCaseStringCompare.h"

namespace kelv::sarn {

class ConsoleObjects {
public:
    // Files each descriptor under object name + function name (case ignored,
    // equal keys keep registration order) and appends it to the full list.
    bool registerConsoleObjects(std::list<ConsoleObject*>& list);
    // Descriptors live as long as the process: always false, changes nothing.
    bool unregisterConsoleObjects(std::list<ConsoleObject*>& list);

    const std::list<ConsoleObject*>& getConsoleObjects() const { return m_all; }

    // First active descriptor under the key; then the "get" (kind 1 or 2) and
    // "set" (kind 1 or 3) fallback to the property of the rest of the name.
    ConsoleObject* getConsoleObject(const std::string& objectName, const std::string& functionName) const;

    // Display name of an exact type text; false when one is recorded already.
    bool registerTypeConversion(const std::string& typeName, const std::string& consoleName);
    std::string typeAsString(const std::string& typeName) const;

private:
    ConsoleObject* findActive(const std::string& key) const;

    std::multimap<std::string, ConsoleObject*, NoCaseStringCompare> m_byKey;
    std::list<ConsoleObject*> m_all;
    std::map<std::string, std::string> m_typeNames;
};

extern ConsoleObjects mainConsoleObjects;

} // namespace kelv::sarn
