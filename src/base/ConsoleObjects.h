#pragma once
// The process-wide registry of console command descriptors.
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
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
    // The same lookup without building the key text.
    ConsoleObject* findConsoleObject(std::string_view objectName, std::string_view functionName) const;

    // Display name of an exact type text; false when one is recorded already.
    bool registerTypeConversion(const std::string& typeName, const std::string& consoleName);
    std::string typeAsString(const std::string& typeName) const;

private:
    // A key as its two parts; stored keys are the lower-case concatenation.
    struct KeyParts {
        std::string_view object;
        std::string_view function;
    };
    // The descriptors of one key, in registration order. The key's text is
    // in m_keyText, all keys side by side: in lower case, then as first
    // registered, which most lookups match byte for byte.
    struct Entry {
        std::uint32_t keyOffset = 0;
        std::uint32_t keyLength = 0;
        ConsoleObject* first = nullptr;
        std::vector<ConsoleObject*> later;
    };
    // Open addressing with linear probing over a power-of-two table at most
    // half full; tag holds the high bits of the key's hash.
    struct Slot {
        std::uint32_t entryPlusOne = 0; // 0: empty
        std::uint32_t tag = 0;
    };

    static std::uint64_t hashOf(const KeyParts& key);
    // The slot holding the key, or the empty slot where it would go.
    std::size_t findSlot(const KeyParts& key, std::uint64_t hash) const;
    void grow();
    ConsoleObject* findActive(const KeyParts& key) const;

    std::string_view keyOf(const Entry& entry) const
    {
        return std::string_view(m_keyText).substr(entry.keyOffset, entry.keyLength);
    }
    std::string_view registeredKeyOf(const Entry& entry) const
    {
        return std::string_view(m_keyText).substr(entry.keyOffset + entry.keyLength, entry.keyLength);
    }

    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;
    std::string m_keyText;
    std::list<ConsoleObject*> m_all;
    std::map<std::string, std::string> m_typeNames;
};

extern ConsoleObjects mainConsoleObjects;

} // namespace kelv::sarn
