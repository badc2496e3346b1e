/*
 * Points the game's global managers at objects owned by one test, builds a server on them and
 * takes it all down again in reverse dependence. GameTest sets the globals before it initialises
 * TestServer, so two fixtures cannot be alive at once. The fakes turn calls into short strings in
 * call order, and tests compare those lists. TestServer replaces most frame steps by such records
 * but leaves a way to run some of the real ones. Connections belong to the server, while cameras
 * belong to the shelf and outlive it.
 */
#pragma once
// A session of its own per test: player, template and replication managers,
// a free camera template whose cameras log what reaches them, a start-up
// fake with an event log, and client connections that record their events.
#include <map>
#include <memory>
#include <string>
#include <list>
#include <vector>

#include <gtest/gtest.h>

#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "game/GameClasses.h"
#include "game/GameServer.h"
#include "multiplayer/IConnectionGhosts.h"
#include "game/IEventLogger.h"
#include "game/IGameServer.h"
#include "game/VHPlayer.h"
#include "multiplayer/GameEvent.h"
#include "net/NetServer.h"
#include "net/NetworkableDescriptor.h"
#include "net/NetworkManager.h"
#include "net/SocketManager.h"
#include "server/SimulationStages.h"
#include "game/ISetup.h"
#include "support/DebugRecorder.h"
#include "support/FakeClock.h"
#include "support/WorldStubs.h"
#include "world/WorldFixture.h"
#include "world/ICameraObject.h"
#include "world/camera/NullCameraObject.h"
#include "world/IPlayerControlObject.h"
#include "world/NullPlayerControlObject.h"
#include "world/player/PlayerManager.h"
#include "world/templ/ObjectTemplateManager.h"

namespace vhtest::game {

using namespace kelv::sarn;
using namespace kelv::vh;
using Log = std::vector<std::string>;

// A free camera: controllable, its own camera, logging what it is sent.
class FakeCamera : public StubObject, public world::NullPlayerControlObject, public world::NullCameraObject {
public:
    // The log is held by reference and must outlive the camera. The camera list holds the object
    // itself, converted to the interface that getCameras hands out.
    explicit FakeCamera(Log& log) : m_log(log), m_cameras{static_cast<world::ICameraObject*>(this)} {}

    // References are not counted, because the shelf owns the camera; releasing it never deletes
    // it.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    // The object has several base interfaces, each possibly at its own address, so every id needs
    // the cast to its own interface before the result becomes an IBase. An unknown id gives null.
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IBase || iid == world::IID_IObject)
            return static_cast<world::IObject*>(this);
        if (iid == world::IID_IPlayerControlObject)
            return static_cast<world::IPlayerControlObject*>(this);
        if (iid == world::IID_ICameraObject)
            return static_cast<world::ICameraObject*>(this);
        return nullptr;
    }
    int getPcoId() override { return 0; }
    const std::list<world::ICameraObject*>& getCameras() override { return m_cameras; }
    void enter(world::IPlayer*, bool) override { m_log.push_back(getName() + " enter"); }
    bool getToggleMouseLook() override { return toggleMouseLook; }
    void handleMessage(world::TemplateMessage message, world::IPlayer*) override
    {
        m_log.push_back(getName() + " message " + std::to_string(static_cast<int>(message)));
    }
    // Inputs are kept whole in their own list and leave no line in the log.
    void handlePlayerInput(world::IPlayer*, const io::PlayerInput& input, float) override
    {
        inputs.push_back(input);
    }
    // Sets just the flag, so a test can still look at the camera after the game has destroyed it.
    void destroy() override { destroyed = true; }
    // Without a view it reports failure and leaves the caller's matrix as it was.
    bool getTransformation(float, Mat4& m) override
    {
        if (!hasView)
            return false;
        m = view;
        return true;
    }

    std::vector<io::PlayerInput> inputs;
    bool hasView = false;
    Mat4 view;
    bool toggleMouseLook = false;
    bool destroyed = false;

private:
    Log& m_log;
    std::list<world::ICameraObject*> m_cameras;
};

// Cameras are kept here until the test ends.
struct CameraShelf {
    Log log;
    // Declared after log and so destroyed before it, since the cameras refer to that log.
    std::vector<std::unique_ptr<FakeCamera>> made;
    // Returns a reference to the one pointer, so that GameTest can assign through the call. It is
    // null outside a test, and keeping it in a function lets the header define it without a source
    // file.
    static CameraShelf*& current()
    {
        static CameraShelf* shelf = nullptr;
        return shelf;
    }
};

// The class manager and the template manager are both given this id, and the two registrations
// must agree for createTemplate to arrive at CameraTemplate.
constexpr u32 c_cameraTemplateClass = 38060;

// Its objects are fake free cameras kept on the current shelf.
class CameraTemplate : public vhtest::world::TestTemplate<c_cameraTemplateClass> {
public:
    // The caller gets a borrowed pointer; the shelf keeps ownership. With no shelf set, no object
    // is made.
    world::IObject* createObject() override
    {
        CameraShelf* shelf = CameraShelf::current();
        if (shelf == nullptr)
            return nullptr;
        shelf->made.push_back(std::make_unique<FakeCamera>(shelf->log));
        shelf->made.back()->m_template = this;
        return shelf->made.back().get();
    }
};

// Builds one line per event: beginEvent starts it and each parameter is added to the last line, as
// in "chat Ann text=hi". A parameter therefore needs an event before it.
class FakeEventLogger : public IEventLogger {
public:
    void beginEvent(const std::string& name, world::IPlayer* player) override
    {
        events.push_back(name + " " + (player ? player->getName() : "-"));
    }
    void addEventParam(const std::string& name, int value) override
    {
        events.back() += " " + name + "=" + std::to_string(value);
    }
    void addEventParam(const std::string& name, const std::string& value) override
    {
        events.back() += " " + name + "=" + value;
    }
    void addEventParam(const std::string& name, const Vec3& value) override
    {
        // std::to_string writes six decimals, so a coordinate of 1.5 reads "1.500000" in the
        // expected text.
        events.back() += " " + name + "=" + std::to_string(value.x) + "/" + std::to_string(value.y) + "/" +
                         std::to_string(value.z);
    }
    // Ending an event and beginning a round leave no line, so lists of expected events do not
    // mention them.
    void endEvent() override {}
    void logRoundStats(world::IPlayerManager*) override { events.push_back("roundStats"); }
    void beginRound() override {}
    void endRound() override { events.push_back("endRound"); }
    Log events;
};

// Answers the game's questions from plain public fields, which a test sets before the call that
// reads them. The two load calls are recorded in calls.
class FakeSetup : public IGameSetup {
public:
    void loadAdminSettings() override { calls.push_back("adminSettings"); }
    void loadArchives(const std::string& mapId) override { calls.push_back("archives " + mapId); }
    std::string getMapId() const override { return "island"; }
    VHGameMode getGameMode() const override { return static_cast<VHGameMode>(gameMode); }
    std::string getValidLoadSettingsDir(const std::string& file) const override { return "mods/test/" + file; }
    bool usePriorityDaemon() const override { return false; }
    void requestPlayPriority() const override {}
    // Returns references to the members, so a changed position is seen by callers that kept one.
    // Team 1 and below get the first position, all others the second.
    const Pos3& getBeforeSpawnCameraPosition(int team) const override { return team <= 1 ? axis : allies; }
    // The getter is const but a logger has to be written to, hence the cast. Logging is off unless
    // a test turns it on.
    IEventLogger* getEventLogger() const override { return logging ? const_cast<FakeEventLogger*>(&log) : nullptr; }
    std::vector<MapListEntry> getMapListEntries() const override { return mapList; }
    int getServerWelcomeMessageCount() const override { return static_cast<int>(welcome.size()); }
    // at() throws for a line out of range, so a wrong index fails the test at once.
    std::string getServerWelcomeMessage(int line) const override { return welcome.at(static_cast<std::size_t>(line)); }
    bool getServerCrossHairCenterPoint() const override { return crossHair; }
    float getViewDistance() const override { return viewDistance; }
    std::string getServerName() const override { return "fixture server"; }
    int getServerContentCheck() const override { return contentCheck; }
    std::vector<std::uint32_t> getCurrentContentCrc32() const override { return contentCrcs; }
    std::string getGameId() const override { return {}; }
    std::string getModId() const override { return {}; }
    std::string getXpackString() const override { return {}; }
    int getXpackProdId() const override { return -1; }

    int gameMode = 0;
    bool logging = false;
    int contentCheck = 0;
    std::vector<std::uint32_t> contentCrcs;
    Pos3 axis{1.0f, 2.0f, 3.0f};
    Pos3 allies{4.0f, 5.0f, 6.0f};
    FakeEventLogger log;
    Log calls;
    std::vector<MapListEntry> mapList;
    std::vector<std::string> welcome;
    bool crossHair = false;
    float viewDistance = 100.0f;
};

// A ghost manager that records what scoping tells it.
class FakeGhosts : public IConnectionGhosts {
public:
    // keepHigher is written down but not applied: priorities holds the latest value given for an
    // id, even if an earlier one was higher.
    void ghostObject(io::NetworkableDescriptor* d, float priority, bool keepHigher) override
    {
        priorities[d->getId()] = priority;
        calls.push_back("ghost " + std::to_string(d->getId()) + (keepHigher ? " keep" : ""));
    }
    void removeGhostObject(io::NetworkableDescriptor* d) override
    {
        calls.push_back("remove " + std::to_string(d->getId()));
    }
    void resetGhostStates() override { calls.push_back("reset"); }
    void updateStateMasks(const std::vector<StateMaskRecord>& records) override { masks.push_back(records); }
    bool updatePlayerControlObject(VHPlayer*, int tick) override
    {
        calls.push_back("control " + std::to_string(tick));
        return true;
    }
    // Additions and removals share one list so that their order can be checked: adding 7 and then
    // removing it reads 7, -7.
    void addGhostable(std::uint16_t id) override { ghostable.push_back(static_cast<int>(id)); }
    void removeGhostable(std::uint16_t id) override { ghostable.push_back(-static_cast<int>(id)); }
    void update(std::uint32_t, float) override {}
    void setHitIndication() override { ++hitIndications; }
    void reset() override { calls.push_back("resetAll"); }

    Log calls;
    std::map<int, float> priorities;
    std::vector<std::vector<StateMaskRecord>> masks;
    std::vector<int> ghostable;
    int hitIndications = 0;
};

// What FakeConnection::sent holds for these events.
inline Log types(std::initializer_list<GameEventType> list)
{
    Log out;
    // Gives the event types as the decimal strings that addEvent stores, so a test can compare
    // sent with a list of named types.
    for (GameEventType t : list)
        out.push_back(std::to_string(t));
    return out;
}

// One chat message a connection was handed.
struct QueuedChat {
    std::string text;
    int target = 0;
    int sender = 0;
    bool first = false;
    bool second = false;
};

// A client connection that records the events queued on it.
class FakeConnection : public IClientConnection, public IGameEventQueue {
public:
    explicit FakeConnection(int id) : m_id(id) {}

    int getConnectionId() const override { return m_id; }
    VHPlayer* getPlayer() const override { return player; }
    bool getInGame() const override { return inGame; }
    bool getReady() const override { return ready; }
    void setConnectionType(ConnectionType t) override { type = t; }
    ConnectionType getConnectionType() const override { return type; }
    int getSendRate() const override { return sendRate; }
    void setSendRate(int rate) override { sendRate = rate; }
    int getPacketSize() const override { return packetSize; }
    void setPacketSize(int size) override { packetSize = size; }
    // The connection is its own event queue, so what the game queues through here arrives in
    // addEvent below.
    IGameEventQueue& getGameEvents() override { return *this; }
    std::uint32_t getChallengeWord() const override { return challengeWord; }

    // The mark " own" is added when other is false.
    void createPlayer(const ISessionPlayer* p, bool other) override
    {
        events.push_back("createPlayer " + p->getAnnouncement().name + (other ? "" : " own"));
    }
    // std::to_string takes the 8-bit id as a number, so 3 is written as "3" and not as a
    // character.
    void destroyPlayer(std::uint8_t id) override { events.push_back("destroyPlayer " + std::to_string(id)); }
    void gameStatus(GameStatus status) override
    {
        events.push_back("gameStatus " + std::to_string(static_cast<int>(status)));
    }
    void updateRate(std::uint8_t rate) override { events.push_back("updateRate " + std::to_string(rate)); }
    void setTeam(std::uint8_t id, std::uint8_t team) override
    {
        events.push_back("setTeam " + std::to_string(id) + " " + std::to_string(team));
    }
    // Stores both the type and an event built by that type's maker. The connection owns the built
    // event, so tests can look into it after the caller's event is gone.
    bool addEvent(const StreamableEvent& event) override
    {
        // The makers have to be registered before one can be looked up, and a test may queue an
        // event before anything else has done so.
        GameEvent::initEvents();
        GameEventMaker* maker = GameEvent::getEventMaker(event.getType());
        // A type without a maker is refused and leaves no record.
        if (maker == nullptr)
            return false;
        sent.push_back(std::to_string(event.getType()));
        queued.emplace_back(maker->createEvent(event));
        // With acceptEvents off the event is reported as refused but is still on record, so a test
        // can see what was attempted.
        return acceptEvents;
    }
    // The n-th queued event of that class.
    template <class T>
    T* queuedEvent(std::size_t n = 0)
    {
        // n goes down only on a match, because the type test comes first. For the second A among
        // A, B, A, n starts at 1, drops to 0 at the first A, skips B and returns the last. The
        // pointer stays owned by queued.
        for (auto& e : queued)
            if (auto* t = dynamic_cast<T*>(e.get()); t && n-- == 0)
                return t;
        return nullptr;
    }
    void setInGame(bool on) override { inGame = on; }
    bool getGhosting() const override { return ghosting; }
    void setGhosting(bool on) override { ghosting = on; }
    bool addStringMsg(const std::string& text, int target, int sender, bool first, bool second) override
    {
        chat.push_back({text, target, sender, first, second});
        return true;
    }
    // Clearing hasGhosts gives a connection without a ghost manager.
    IConnectionGhosts* getGhosts() override { return hasGhosts ? &ghosts : nullptr; }
    ClientConnection* getSession() override { return nullptr; }

    Log sent;
    std::vector<std::unique_ptr<StreamableEvent>> queued;
    bool acceptEvents = true;
    bool ghosting = false;
    std::vector<QueuedChat> chat;
    FakeGhosts ghosts;
    bool hasGhosts = true;

    VHPlayer* player = nullptr;
    bool inGame = true;
    bool ready = true;
    ConnectionType type = CTNumTypes;
    int sendRate = 20;
    int packetSize = 1400;
    std::uint32_t challengeWord = 0;
    Log events;

private:
    int m_id;
};

// The game server with its frame steps on record and its network server on
// a socket manager of its own.
class TestServer : public GameServer {
public:
    // The simulation's stages as the start-up lists them.
    explicit TestServer(const io::Services& services = io::Services::process()) : GameServer(services)
    {
        addSimulationStages(getStageParts());
    }
    // The receive thread must end before the socket manager below goes.
    ~TestServer() override { disconnect(1); }
    // Puts a client straight into the server's map, with no network involved. The reference is
    // taken before the pointer moves and stays good until drop() or the server's end. Connecting
    // the same id again destroys the earlier connection.
    FakeConnection& connect(int id)
    {
        auto connection = std::make_unique<FakeConnection>(id);
        FakeConnection& ref = *connection;
        m_clients[static_cast<std::uint8_t>(id)] = std::move(connection);
        return ref;
    }
    // Destroys the connection, so a reference from connect() must not be used after this.
    void drop(int id) { m_clients.erase(static_cast<std::uint8_t>(id)); }
    // What the round rules of a tick do with the kick queue.
    void carryOutKicks() { getAdmin().kickPlayers(); }
    // Recorded first and then really run, so "simulate" stands ahead of whatever steps the frame
    // takes.
    bool simulateFrame(float dt) override
    {
        steps.push_back("simulate");
        return GameServer::simulateFrame(dt);
    }
    void killPlayer(VHPlayer* player, bool unused) override
    {
        steps.push_back("kill " + player->getName());
        GameServer::killPlayer(player, unused);
    }

    // The round rules of one tick, which the frame steps above leave out.
    void runRoundRules(float dt) { GameServer::updateGameLogic(dt); }
    // With fakeSpawns a spawn only makes the player alive, and is on record.
    using GameServer::spawnPlayer;
    // Declaring this overload would hide the base's other ones, which is why they are brought in
    // just above.
    bool spawnPlayer(VHPlayer* player) override
    {
        // A real spawn is passed on without a record; "spawn" lines appear with fakeSpawns alone.
        if (!fakeSpawns)
            return GameServer::spawnPlayer(player);
        steps.push_back("spawn " + player->getName());
        player->m_isAlive = true;
        return true;
    }
    bool fakeSpawns = false;

    Log steps;
    std::vector<float> elapsed;
    int objectUpdates = 0;

protected:
    void receivePackets(int ticks) override { steps.push_back("receive " + std::to_string(ticks)); }
    // The elapsed time is kept apart from the step names, so that the order of steps can be
    // compared as plain text.
    void sendPackets(float e) override
    {
        steps.push_back("send");
        elapsed.push_back(e);
    }
    void updateStateMasks() override { steps.push_back("stateMasks"); }
    void updateVoteSystem(float) override { steps.push_back("votes"); }
    // Unlike the votes, the ban list is really updated after being recorded.
    void updateBanList(float dt) override
    {
        steps.push_back("bans");
        GameServer::updateBanList(dt);
    }
    // A frame only notes that it got here. runRoundRules calls the base version by its qualified
    // name and so gets past this override.
    void updateGameLogic(float) override { steps.push_back("gameLogic"); }
    // The three per-object steps record the name of their object and do none of the work; "-"
    // stands for a call without an object.
    void performHandleUpdate(float, world::IPlayerObject* o) override
    {
        steps.push_back("handleUpdate " + (o ? o->getName() : "-"));
    }
    void performMobilePhysicsUpdate(float, world::IPlayerObject* o) override
    {
        steps.push_back("physics " + (o ? o->getName() : "-"));
    }
    void performMobileCollisionUpdate(float, world::IPlayerObject* o) override
    {
        steps.push_back("collision " + (o ? o->getName() : "-"));
    }
    void updateDeathCamera(VHPlayer* player) override { steps.push_back("deathCamera " + player->getName()); }
    // No pointer is kept here, so the server that asks for it has to dispose of it.
    io::NetServer* createNetServer() override
    {
        auto* net = new io::NetServer(netServices);
        // The receive thread looks for the end often, so shutting down is quick.
        net->setReceiveWait(0.02);
        return net;
    }

private:
    // Members of this class are destroyed before the GameServer part, whose network server uses
    // them. That is why the destructor above disconnects first.
    kelv::network::SocketManager sockets;
    // Holds the address of sockets and so has to be declared after it.
    const io::Services netServices{.socketManager = &sockets};
};

// The class manager is shared by the whole process, so the classes are registered by the first
// fixture and later calls do nothing. The static's initialiser runs exactly once, even with
// several threads.
inline void registerGameClasses()
{
    static const bool once = [] {
        std::vector<ClassRegInfo> classes;
        appendGameClasses(classes);
        for (const ClassRegInfo& info : classes)
            classManager.registerClass(info);
        classManager.registerClass(
            {c_cameraTemplateClass, "test.Template.FreeCamera", &ClassFactory<CameraTemplate>::create});
        return true;
    }();
    (void)once;
}

// The constructor works from the bottom up: classes, shelf, setup, players, templates and network
// have to be in place when the server is initialised. A derived fixture may replace a global in
// its own constructor, but has to put it back before this destructor runs.
class GameTest : public ::testing::Test {
protected:
    GameTest()
    {
        registerGameClasses();
        CameraShelf::current() = &shelf;
        gameSetup = &setup;
        world::playerManager = &players;
        players.registerPlayerClass(CID_VHPlayer, "VHPlayer");
        // Created with new and let go through release(), unlike the managers that are plain
        // members.
        templates = new world::ObjectTemplateManager;
        world::objectTemplateManager = templates;
        templates->registerTemplateClass(c_cameraTemplateClass, "FreeCamera");
        // The players' default cameras come from this template, which is what allows cameraOf to
        // treat them as FakeCamera.
        templates->createTemplate("FreeCamera", "MultiPlayerFreeCamera");
        network = std::make_unique<io::NetworkManager>(gameGhostListener);
        io::networkManager = network.get();
        server = new TestServer;
        // Set before init() so that the server never starts on real time.
        server->setClock(clock);
        kelv::vh::game = static_cast<IGame*>(server);
        server->init();
    }
    ~GameTest() override
    {
        kelv::vh::game = nullptr;
        // Takes the first player until none is left, so it relies on destroyPlayer removing that
        // player from the manager. The server, the setup and the network manager are still needed
        // here and go afterwards.
        while (!players.getPlayers().empty())
            server->destroyPlayer(getVHPlayer(players.getPlayers().front()));
        // The server goes while the network manager it was built on still exists.
        server->release();
        io::networkManager = nullptr;
        network.reset();
        world::objectTemplateManager = nullptr;
        // The templates are deleted before the manager itself is released, and after the server
        // that used them.
        templates->deleteAll();
        templates->release();
        world::playerManager = nullptr;
        gameSetup = nullptr;
        // Only the slot is cleared. The cameras live on until the shelf is destroyed as a member.
        CameraShelf::current() = nullptr;
    }

    // Mind the order: this takes the id before the team, while createPlayer takes the team first.
    // The final false asks for a human player.
    VHPlayer* human(const std::string& name, int id, int team = 1)
    {
        return server->createPlayer(name, team, id, Pos3{0.0f, 0.0f, 0.0f}, Vec3{0.0f, 0.0f, 0.0f}, false);
    }
    // The cast is unchecked and holds for cameras made by CameraTemplate.
    FakeCamera* cameraOf(VHPlayer* player) { return static_cast<FakeCamera*>(player->getDefaultCamera()); }

    // The first member, so it is built before the others and destroyed after them, and is there
    // for messages from the whole set-up and clean-up.
    DebugRecorder debug;
    // Time stands at 100 until a test moves it, which makes timestamps in expected texts
    // predictable.
    FakeClock clock{100.0};
    CameraShelf shelf;
    FakeSetup setup;
    world::PlayerManager players;
    world::ObjectTemplateManager* templates = nullptr;
    std::unique_ptr<io::NetworkManager> network;
    TestServer* server = nullptr;
};

} // namespace vhtest::game
