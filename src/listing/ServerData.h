#pragma once
// The listing keys of one server as texts, in five sections. The game's
// callbacks write them and the listing services read them in the store's
// order: by index, then by key byte for byte.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace kelv::matchmaking {

enum keyType { KT_BASIC = 0, KT_INFO = 1, KT_PLAYERS = 2, KT_TEAMS = 3, KT_RULES = 4 };

class ServerData {
public:
    // std::string compares with char_traits<char>, which orders as unsigned
    // bytes with a prefix first.
    using Key = std::pair<std::int32_t, std::string>;
    using Section = std::map<Key, std::string>;

    void addData(int type, std::int32_t index, const std::string& key, const std::string& value);
    void addData(int type, const std::string& key, const std::string& value) { addData(type, 0, key, value); }
    std::string getStringData(int type, std::int32_t index, const std::string& key) const;
    std::string getStringData(int type, const std::string& key) const { return getStringData(type, 0, key); }
    // The text read as a base-10 number as strtol reads it, 0 when it starts with none.
    std::int32_t getIntData(int type, std::int32_t index, const std::string& key) const;
    std::int32_t getIntData(int type, const std::string& key) const { return getIntData(type, 0, key); }
    // A type outside 1 to 4 is the basic section.
    const Section& getMapFromKey(int type) const;
    Section& getMapFromKey(int type);

private:
    Section m_sections[5];
};

} // namespace kelv::matchmaking
