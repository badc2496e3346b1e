#include "base/ConsoleObjects.h"

#include <algorithm>

namespace kelv::sarn {

ConsoleObjects mainConsoleObjects;

namespace {

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// FNV-1a over the bytes with bit 5 set: the same for either case of a
// letter, without a branch. Equality still compares exactly.
std::uint64_t hashLower(std::uint64_t hash, std::string_view text)
{
    for (char c : text)
        hash = (hash ^ (static_cast<unsigned char>(c) | 0x20u)) * 1099511628211u;
    return hash;
}

constexpr std::uint64_t c_hashSeed = 14695981039346656037u;

bool equalLower(std::string_view text, std::string_view lowered)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != lowered[i])
            return false;
    return true;
}

} // namespace

std::uint64_t ConsoleObjects::hashOf(const KeyParts& key)
{
    return hashLower(hashLower(c_hashSeed, key.object), key.function);
}

std::size_t ConsoleObjects::findSlot(const KeyParts& key, std::uint64_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.entryPlusOne == 0)
            return i;
        if (slot.tag != tag)
            continue;
        const std::string_view stored = m_entries[slot.entryPlusOne - 1].key;
        if (key.object.size() + key.function.size() == stored.size() && equalLower(key.object, stored) &&
            equalLower(key.function, stored.substr(key.object.size())))
            return i;
    }
}

void ConsoleObjects::grow()
{
    m_slots.assign(std::max<std::size_t>(64, m_slots.size() * 2), Slot());
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        const KeyParts key{m_entries[e].key, {}};
        const std::uint64_t hash = hashOf(key);
        m_slots[findSlot(key, hash)] = {static_cast<std::uint32_t>(e + 1), static_cast<std::uint32_t>(hash >> 32)};
    }
}

bool ConsoleObjects::registerConsoleObjects(std::list<ConsoleObject*>& list)
{
    for (ConsoleObject* object : list) {
        if (!object)
            continue;
        if (2 * (m_entries.size() + 1) > m_slots.size())
            grow();
        std::string key = object->getObjectName() + object->getFunctionName();
        for (char& c : key)
            c = lower(c);
        const KeyParts parts{key, {}};
        const std::uint64_t hash = hashOf(parts);
        Slot& slot = m_slots[findSlot(parts, hash)];
        if (slot.entryPlusOne == 0) {
            m_entries.push_back({std::move(key), {}});
            slot = {static_cast<std::uint32_t>(m_entries.size()), static_cast<std::uint32_t>(hash >> 32)};
        }
        // Later descriptors of an equal key come after the earlier ones.
        m_entries[slot.entryPlusOne - 1].descriptors.push_back(object);
        m_all.push_back(object);
    }
    return true;
}

bool ConsoleObjects::unregisterConsoleObjects(std::list<ConsoleObject*>&)
{
    return false;
}

ConsoleObject* ConsoleObjects::findActive(const KeyParts& key) const
{
    if (m_slots.empty())
        return nullptr;
    const std::uint32_t found = m_slots[findSlot(key, hashOf(key))].entryPlusOne;
    if (found == 0)
        return nullptr;
    // By index: an activity query may register descriptors and move the entries.
    for (std::size_t i = 0; i < m_entries[found - 1].descriptors.size(); ++i) {
        ConsoleObject* object = m_entries[found - 1].descriptors[i];
        if (object->isActive())
            return object;
    }
    return nullptr;
}

ConsoleObject* ConsoleObjects::getConsoleObject(const std::string& objectName, const std::string& functionName) const
{
    return findConsoleObject(objectName, functionName);
}

ConsoleObject* ConsoleObjects::findConsoleObject(std::string_view objectName, std::string_view functionName) const
{
    if (ConsoleObject* found = findActive({objectName, functionName}))
        return found;
    if (functionName.size() <= 3)
        return nullptr;
    const bool isGet = equalLower(functionName.substr(0, 3), "get");
    const bool isSet = equalLower(functionName.substr(0, 3), "set");
    if (!isGet && !isSet)
        return nullptr;
    ConsoleObject* found = findActive({objectName, functionName.substr(3)});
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
