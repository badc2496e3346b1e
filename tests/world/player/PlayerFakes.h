/*
 * Lets tests build a world for players without the real objects. Nodes are linked by hand, show
 * themselves as entry points or cameras according to public flags, and write inputs, messages,
 * entries and exits into a log shared with the test. Game players carry their standing in public
 * fields that a test sets directly. They are made by class id, so the player classes must be
 * registered before the first one is created.
 */
#pragma once
// Stand-ins for what players meet: hierarchy nodes that may be entry points
// and cameras and log what happens to them, and a game-side player with a
// standing (team, score ...) for the player manager to read.
#include <functional>
#include <string>
#include <vector>

#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "support/WorldStubs.h"
#include "world/ICameraObject.h"
#include "world/camera/NullCameraObject.h"
#include "world/IEntryPointObject.h"
#include "world/player/IPlayerStanding.h"
#include "world/player/Player.h"

namespace vhtest::world {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

using EventLog = std::vector<std::string>;

// A node of a hand-made hierarchy, owned by the test.
class Node : public StubObject, public IEntryPointObject, public NullCameraObject {
public:
    // The log is kept by reference and must outlive the node.
    Node(std::string name, EventLog& log, signed char inputId = -1) : m_log(log), m_inputId(inputId)
    {
        setName(std::move(name));
    }

    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    // The flags are read at every query, so a test can turn a node into an entry point or camera
    // at any time. The casts matter because the bases lie at different addresses within the node.
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IBase || iid == IID_IObject)
            return static_cast<IObject*>(this);
        if (iid == IID_IEntryPointObject && isEntry)
            return static_cast<IEntryPointObject*>(this);
        if (iid == IID_ICameraObject && isCamera)
            return static_cast<ICameraObject*>(this);
        return nullptr;
    }

    // Walks to the end of the sibling list, so children keep the order in which they were
    // attached. Attach a child only once: a second time would close the list into a ring.
    void attach(Node& child)
    {
        child.m_parent = this;
        IObject** link = &m_firstChild;
        while (*link)
            link = &(*link)->m_nextSibling;
        *link = &child;
    }
    ICompositeObject* getChild() override { return m_firstChild; }
    signed char getInputId() const override { return m_inputId; }

    // The step is written with six decimals, so 0.5 is logged as "0.500000".
    void handlePlayerInput(IPlayer*, const io::PlayerInput&, float step) override
    {
        m_log.push_back(getName() + " input " + std::to_string(step));
    }
    void handleMessage(TemplateMessage message, IPlayer*) override
    {
        m_log.push_back(getName() + " message " + std::to_string(static_cast<int>(message)));
    }

    // Logs before it answers, so refused attempts are in the log too. The occupant and the
    // caller's input id change only when the entry succeeds.
    bool enter(IPlayer* player, int& inputId) override
    {
        m_log.push_back(getName() + " enter");
        if (!enterAnswer)
            return false;
        if (givesInputId)
            inputId = m_inputId;
        occupant = player;
        return true;
    }
    // A refused exit leaves the occupant in place.
    bool exit(IPlayer*) override
    {
        m_log.push_back(getName() + " exit");
        if (!exitAnswer)
            return false;
        occupant = nullptr;
        return true;
    }
    IPlayer* getPlayer() override { return occupant; }

    bool isEntry = false;
    bool isCamera = false;
    bool enterAnswer = true;
    bool exitAnswer = true;
    bool givesInputId = true;
    IPlayer* occupant = nullptr;

private:
    EventLog& m_log;
    signed char m_inputId;
    IObject* m_firstChild = nullptr;
};

constexpr u32 c_gamePlayerClass = 50154;

// The game's kind of player: a standard player with a standing and its own
// remote and AI state.
class GamePlayer : public Player, public IPlayerStanding {
public:
    // Forwarded to Player, so that references taken through either base share one count.
    u32 addRef() override { return Player::addRef(); }
    u32 release() override { return Player::release(); }
    // This is how a holder of the player reaches its standing; other ids are left to Player.
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IPlayerStanding)
            return static_cast<IPlayerStanding*>(this);
        return Player::queryInterface(iid);
    }
    u32 getClassID() const override { return c_gamePlayerClass; }

    int getTeam() const override { return team; }
    int getScore() const override { return score; }
    int getKills() const override { return kills; }
    int getDeaths() const override { return deaths; }
    bool getIsConnected() const override { return connected; }
    double getConnectTime() const override { return connectTime; }
    bool getIsRemote() const override { return remote; }
    bool getIsAIPlayer() const override { return ai; }
    // Hands the player itself to the test's callback. The check is needed because calling an empty
    // std::function throws.
    void handleUpdate(float, u32) override
    {
        if (onUpdate)
            onUpdate(this);
    }

    int team = 0, score = 0, kills = 0, deaths = 0;
    bool connected = false, remote = false, ai = false;
    double connectTime = 0.0;
    std::function<void(GamePlayer*)> onUpdate;
};

inline void registerPlayerClasses()
{
    // The static's initialiser runs once per program, so every fixture may call this without
    // registering the classes twice.
    static const bool once = [] {
        classManager.registerClass({CID_Player, "test.Player.Standard", &ClassFactory<Player>::create});
        classManager.registerClass({c_gamePlayerClass, "test.Player.Game", &ClassFactory<GamePlayer>::create});
        return true;
    }();
    (void)once;
}

} // namespace vhtest::world
