#pragma once
// The world module's commands, freshly built (so their argument slots start
// empty), in a registry of their own and run through a real interpreter,
// over a world of the test's own: object and template managers, a player
// manager and a physics system that keeps what it is given.
#include <string>
#include <vector>

#include "../WorldFixture.h"
#include "../player/PlayerFakes.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "support/FakePhysicsSystem.h"
#include "world/commands/WorldCommands.h"
#include "world/player/PlayerManager.h"

namespace vhtest::world {

constexpr u32 c_simpleBundleClass = 38013;
constexpr u32 c_botPlayerClass = c_gamePlayerClass;

inline void registerCommandTestClasses()
{
    static const bool once = [] {
        classManager.registerClass({c_simpleBundleClass, "test.Template.SimpleBundle",
                                    &ClassFactory<TestTemplate<c_simpleBundleClass>>::create});
        return true;
    }();
    (void)once;
}

class WorldCommandsTest : public WorldTest {
protected:
    WorldCommandsTest() : m_list(rows())
    {
        registerPlayerClasses();
        registerCommandTestClasses();
        m_templates->registerTemplateClass(c_simpleBundleClass, "SimpleBundle");
        m_players.registerPlayerClass(CID_Player, "Player");
        m_players.registerPlayerClass(c_botPlayerClass, "PlayerBot");
        playerManager = &m_players;
        m_registry.registerConsoleObjects(m_list.list());
        m_templates->setActiveObjectTemplate(nullptr);
    }
    ~WorldCommandsTest() override
    {
        // Players made by scripts belong to nobody else.
        const PlayerList players = m_players.getPlayers();
        for (IPlayer* p : players) {
            m_players.removePlayer(p);
            p->release();
        }
        playerManager = nullptr;
        if (physics::basicPhysicsSystem == &m_physicsSystem)
            physics::basicPhysicsSystem = nullptr;
    }

    // The answer of one statement, or the console's refusal.
    std::string run(const std::string& line)
    {
        std::string result;
        m_console.handleCommand(line, result, fullAccess);
        return result;
    }

    struct Case {
        std::string line;
        std::string answer;
    };
    // Runs each line in order, so a case may lean on what the ones before it did.
    void expectAnswers(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(run(c.line), c.answer) << c.line;
    }

    // A new grid object made active, as Object.create leaves it.
    IObject* activate(u32 extraFlags = OFCollision)
    {
        IObject* o = make(extraFlags);
        m_manager->setActiveObject(o);
        return o;
    }

    PlayerManager m_players;
    FakePhysicsSystem m_physicsSystem;

private:
    static std::vector<cmd::CommandRow> rows()
    {
        std::vector<cmd::CommandRow> rows;
        appendObjectCommands(rows);
        appendPlayerCommands(rows);
        appendObjectGridCommands(rows);
        return rows;
    }

    cmd::CommandList m_list;
    ConsoleObjects m_registry;
    io::OldConsole m_console{true, m_registry};
};

inline const std::string c_unknown = "Unknown object or method!";

} // namespace vhtest::world
