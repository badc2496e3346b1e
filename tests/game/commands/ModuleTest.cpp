// The game module object: its interfaces, the player class it names, and the
// replacement of the game object.
#include <gtest/gtest.h>

#include "base/ClassManager.h"
#include "base/SmartPtr.h"
#include "world/IGame.h"
#include "game/IGameServer.h"
#include "game/commands/Module.h"
#include "support/FakeGame.h"
#include "world/player/PlayerManager.h"

using namespace kelv;

namespace {

int g_released = 0;

class CountedGame : public vhtest::FakeGame {
public:
    // Deletes the object on the first call without looking at a reference count, so g_released
    // counts destroyed games and each game may be released only once.
    sarn::u32 release() override
    {
        ++g_released;
        delete this;
        return 0;
    }
};

// Factory handed to the registry. It refuses to build inside an outer object, and a game that does
// not answer the asked interface is released here, which also counts in g_released.
sarn::IBase* createGame(sarn::u32 iid, sarn::IBase* outer)
{
    if (outer)
        return nullptr;
    auto* made = new CountedGame;
    sarn::IBase* face = made->queryInterface(iid);
    if (!face)
        made->release();
    return face;
}

constexpr sarn::u32 c_testGameClass = 121990;

} // namespace

TEST(GameModule, AnswersItsModuleInterfacesOnly)
{
    auto* module = new vh::Module;
    EXPECT_EQ(module->queryInterface(sarn::IID_IClassServer), static_cast<sarn::IClassServer*>(module));
    EXPECT_EQ(module->queryInterface(sarn::IID_IModule), static_cast<sarn::IModule*>(module));
    EXPECT_EQ(module->queryInterface(vh::IID_IGame), nullptr);
    // The two successful queries above add no reference of their own, or this single release would
    // not bring the answer down to 0.
    EXPECT_EQ(module->release(), 0u);
}

TEST(GameModule, InitNamesThePlayerClass)
{
    auto players = sarn::SmartPtr<sarn::world::PlayerManager>::adopt(new sarn::world::PlayerManager);
    sarn::world::IPlayerManager* previous = sarn::world::playerManager;
    // The global only borrows the manager that the local smart pointer owns, so the old pointer
    // must be back in place before this scope ends.
    sarn::world::playerManager = players.get();
    auto* module = new vh::Module;
    EXPECT_TRUE(module->init());
    sarn::world::PlayerClassList classes;
    players->getPlayerClasses(classes);
    EXPECT_EQ(classes, (sarn::world::PlayerClassList{{vh::CID_VHPlayer, "VHPlayer"}}));
    EXPECT_TRUE(module->close());
    module->release();
    sarn::world::playerManager = previous;
}

TEST(GameModule, SetGameReleasesTheOldGameFirst)
{
    sarn::ClassManager registry;
    ASSERT_TRUE(registry.registerClass({c_testGameClass, "test.game", &createGame}));
    g_released = 0;
    vh::setGame(c_testGameClass, registry);
    ASSERT_NE(vh::game, nullptr);
    EXPECT_NE(vh::game->queryInterface(vh::IID_IGame), nullptr);
    vh::setGame(c_testGameClass, registry);
    // The first setGame had no counted game to release, so the 1 comes from the second call, which
    // replaces the game even though the class is the same.
    EXPECT_EQ(g_released, 1);
    EXPECT_NE(vh::game, nullptr);
    // A class the registry does not know leaves no game.
    vh::setGame(c_testGameClass + 1, registry);
    EXPECT_EQ(g_released, 2);
    EXPECT_EQ(vh::game, nullptr);
}
