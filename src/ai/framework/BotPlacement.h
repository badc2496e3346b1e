#pragma once
// Bots the level's AI scripts prepare: per side, a queue of placements that
// name a bot, where it stands and how it faces, with two further texts. The
// oldest placement of a side becomes a bot through the content's script
// "ai/spawnBot", run with eight arguments, so that the content decides how a
// placed bot is made.
#include <list>
#include <string>

#include "base/math/Vector.h"

namespace kelv::vh::ai {

class IGameLink;

struct BotPlacement {
    std::string name;
    sarn::Pos3 position;
    sarn::Vec3 rotation;
    std::string extraText1;
    std::string extraText2;
};

class BotPlacementManager {
public:
    explicit BotPlacementManager(IGameLink* game);
    virtual ~BotPlacementManager();
    BotPlacementManager(const BotPlacementManager&) = delete;
    BotPlacementManager& operator=(const BotPlacementManager&) = delete;

    // Refused for a side other than 1 and 2.
    bool addPlacement(const std::string& name, const sarn::Pos3& position, const sarn::Vec3& rotation,
                      const std::string& extraText1, int side, const std::string& extraText2);
    // Runs "ai/spawnBot" for the side's oldest placement, which is used up
    // whatever the script does; true when the script ran and made a bot,
    // which then takes a random name of the side.
    bool spawnBot(int side);
    std::size_t getPlacementCount(int side) const;

    static inline BotPlacementManager* m_instance = nullptr;

private:
    IGameLink* m_game;
    std::list<BotPlacement> m_placements[2];
};

} // namespace kelv::vh::ai
