#include "base/ConsoleObjects.h"

#include <algorithm>
#include <cstring>

namespace kelv::sarn {

ConsoleObjects mainConsoleObjects;

namespace {

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Hashes the concatenation of the texts fed to it, eight bytes at a time,
// each byte with bit 5 set: the same for either case of a letter, without a
// branch. Equality still compares exactly.
class KeyHasher {
public:
    void feed(std::string_view text)
    {
        while (!text.empty()) {
            const std::size_t n = std::min(text.size(), sizeof(m_block) - m_used);
            std::memcpy(m_block + m_used, text.data(), n);
            m_used += n;
            m_length += n;
            text.remove_prefix(n);
            if (m_used == sizeof(m_block)) {
                mixWords(m_used);
                m_used = 0;
            }
        }
    }

    std::uint64_t finish()
    {
        const std::size_t whole = m_used / 8 * 8;
        mixWords(whole);
        std::uint64_t tail = 0;
        std::memcpy(&tail, m_block + whole, m_used - whole);
        mix(tail);
        mix(m_length);
        return m_hash ^ (m_hash >> 29);
    }

private:
    void mix(std::uint64_t word)
    {
        m_hash = (m_hash ^ (word | 0x2020202020202020u)) * 0x9E3779B97F4A7C15u;
        m_hash ^= m_hash >> 32;
    }

    void mixWords(std::size_t bytes)
    {
        for (std::size_t at = 0; at < bytes; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, m_block + at, 8);
            mix(word);
        }
    }

    char m_block[64];
    std::size_t m_used = 0;
    std::uint64_t m_length = 0;
    std::uint64_t m_hash = 0x243F6A8885A308D3u;
};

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
    KeyHasher hasher;
    hasher.feed(key.object);
    hasher.feed(key.function);
    return hasher.finish();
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
        const Entry& entry = m_entries[slot.entryPlusOne - 1];
        if (key.object.size() + key.function.size() != entry.keyLength)
            continue;
        const std::string_view registered = registeredKeyOf(entry);
        if (registered.substr(0, key.object.size()) == key.object &&
            registered.substr(key.object.size()) == key.function)
            return i;
        const std::string_view stored = keyOf(entry);
        if (equalLower(key.object, stored) && equalLower(key.function, stored.substr(key.object.size())))
            return i;
    }
}

void ConsoleObjects::grow()
{
    m_slots.assign(std::max<std::size_t>(64, m_slots.size() * 2), Slot());
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        const KeyParts key{keyOf(m_entries[e]), {}};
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
        const std::string registered = object->getObjectName() + object->getFunctionName();
        std::string key = registered;
        for (char& c : key)
            c = lower(c);
        const KeyParts parts{key, {}};
        const std::uint64_t hash = hashOf(parts);
        Slot& slot = m_slots[findSlot(parts, hash)];
        if (slot.entryPlusOne == 0) {
            Entry entry;
            entry.keyOffset = static_cast<std::uint32_t>(m_keyText.size());
            entry.keyLength = static_cast<std::uint32_t>(key.size());
            entry.first = object;
            m_keyText += key;
            m_keyText += registered;
            m_entries.push_back(std::move(entry));
            slot = {static_cast<std::uint32_t>(m_entries.size()), static_cast<std::uint32_t>(hash >> 32)};
        } else {
            // Later descriptors of an equal key come after the earlier ones.
            m_entries[slot.entryPlusOne - 1].later.push_back(object);
        }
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
    ConsoleObject* first = m_entries[found - 1].first;
    if (first->isActive())
        return first;
    // By index: an activity query may register descriptors and move the entries.
    for (std::size_t i = 0; i < m_entries[found - 1].later.size(); ++i) {
        ConsoleObject* object = m_entries[found - 1].later[i];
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
