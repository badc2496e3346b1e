/*
 * Keeps the listing texts in one sorted map per section. Reads and writes alike find their map
 * through getMapFromKey, so an odd type can't index past the array.
 */
#include "listing/ServerData.h"

#include <cstdint>
#include <cstdlib>

namespace kelv::matchmaking {

const ServerData::Section& ServerData::getMapFromKey(int type) const
{
    return m_sections[type >= 1 && type <= 4 ? type : 0];
}

ServerData::Section& ServerData::getMapFromKey(int type)
{
    return m_sections[type >= 1 && type <= 4 ? type : 0];
}

void ServerData::addData(int type, std::int32_t index, const std::string& key, const std::string& value)
{
    // A pair that exists gets the new text, so repeated writes do not pile up.
    getMapFromKey(type).insert_or_assign(Key{index, key}, value);
}

std::string ServerData::getStringData(int type, std::int32_t index, const std::string& key) const
{
    const Section& section = getMapFromKey(type);
    auto it = section.find(Key{index, key});
    // A missing pair and an empty text look the same to the caller, and getIntData turns both into
    // 0.
    return it == section.end() ? std::string() : it->second;
}

std::int32_t ServerData::getIntData(int type, std::int32_t index, const std::string& key) const
{
    const std::string text = getStringData(type, index, key);
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // A number past 32 bits saturates rather than wrapping.
    if (value > INT32_MAX)
        return INT32_MAX;
    // "-3000000000" gives -2147483648. Where long has 32 bits, strtol has already clamped the
    // value.
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

} // namespace kelv::matchmaking
