#pragma once
// The key lookup: the identifier string of a player, for key bans. Without
// a key service no player has a key, and key bans match nobody.
#include <string>

namespace kelv::vh {

class IPlayerKeys {
public:
    virtual ~IPlayerKeys() = default;
    // False when the player has no key.
    virtual bool getPlayerKey(int playerId, std::string& key) const = 0;
};

inline IPlayerKeys* playerKeys = nullptr;

// The player's key, or the empty text.
inline std::string playerKeyOf(int playerId)
{
    std::string key;
    if (playerKeys == nullptr || !playerKeys->getPlayerKey(playerId, key))
        key.clear();
    return key;
}

} // namespace kelv::vh
