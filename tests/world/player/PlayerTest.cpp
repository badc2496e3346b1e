#include <gtest/gtest.h>

#include "PlayerFakes.h"
#include "support/DebugRecorder.h"
#include "world/player/PlayerManager.h"
#include "world/WorldFixture.h"

namespace vhtest::world {
namespace {

struct SecondFamily;

TEST(PlayerFlagTest, FlagsApplyAndTestThroughTheirMasks)
{
    Player p;
    EXPECT_EQ(p.getId(), -1);
    EXPECT_EQ(p.getInputId(), -1);
    p.setId(7);
    p.setId(9);
    EXPECT_EQ(p.getId(), 7);

    EXPECT_EQ(PFIsAi.getSetMask(), 1u);
    EXPECT_EQ(PFIsNetwork.getSetMask(), 2u);
    EXPECT_EQ(PFHasUpdate.getSetMask(), 4u);
    EXPECT_FALSE(p.testFlags(PFIsAi));
    p.setFlags(PFIsAi);
    EXPECT_TRUE(p.testFlags(PFIsAi));
    EXPECT_FALSE(p.testFlags(PFIsNetwork));
    p.setFlags(PFIsNetwork);
    // A value with a clear mask takes its bit away and tests true only while clear.
    const PlayerFlag notAi(0, PFIsAi.getSetMask());
    EXPECT_FALSE(p.testFlags(notAi));
    p.setFlags(notAi);
    EXPECT_TRUE(p.testFlags(notAi));
    EXPECT_FALSE(p.testFlags(PFIsAi));
    EXPECT_TRUE(p.testFlags(PFIsNetwork));
}

TEST(PlayerFlagTest, ABitIsTakenByOneFlagOnly)
{
    DebugRecorder debug;
    using Flag = Flag32Bits<SecondFamily>;
    const Flag first = Flag::fromBit(4);
    EXPECT_EQ(first.getSetMask(), 16u);
    const Flag again = Flag::fromBit(4);
    const Flag outside = Flag::fromBit(32);
    EXPECT_EQ(again.getSetMask(), 0u);
    EXPECT_EQ(outside.getSetMask(), 0u);
    EXPECT_EQ(debug.texts(c_DTError).size(), 2u);
    EXPECT_EQ(Flag::usedFlags(), 16u);
    // Families keep their own bits.
    EXPECT_EQ(PlayerFlag::usedFlags(), 7u);
}

TEST(PlayerTest, AnswersItsInterfacesWithoutAddingReferences)
{
    auto* p = new Player;
    EXPECT_EQ(p->queryInterface(IID_IBase), static_cast<IBase*>(static_cast<IPlayer*>(p)));
    EXPECT_EQ(p->queryInterface(IID_IPlayer), static_cast<IBase*>(static_cast<IPlayer*>(p)));
    IBase* saveable = p->queryInterface(io::IID_IConsoleSaveable);
    EXPECT_EQ(saveable, static_cast<IBase*>(static_cast<io::IConsoleSaveable*>(p)));
    EXPECT_NE(saveable, p->queryInterface(IID_IBase));
    EXPECT_EQ(p->queryInterface(IID_IPersist), nullptr);
    EXPECT_EQ(p->queryInterface(IID_IPlayerManager), nullptr);
    EXPECT_EQ(p->getClassID(), 50151u);
    EXPECT_EQ(p->addRef(), 2u);
    EXPECT_EQ(p->release(), 1u);
    EXPECT_EQ(p->release(), 0u);
}

// Takes at most `room` bytes.
class ShortStream : public SimpleComponent<io::IStream, io::IID_IStream> {
public:
    explicit ShortStream(u32 room) : m_room(room) {}
    u32 read(void*, u32) override { return 0; }
    u32 write(const void*, u32 size) override
    {
        ++writes;
        return size < m_room ? size : m_room;
    }
    bool skip(u32) override { return false; }
    u32 getAvailableBytes() override { return 0; }
    io::IStream* clone() override { return nullptr; }
    bool canRead() override { return false; }
    bool canWrite() override { return true; }
    int writes = 0;

private:
    u32 m_room;
};

using PlayerScriptTest = WorldTest;

TEST_F(PlayerScriptTest, ScriptRecreatesThePlayer)
{
    Player p;
    p.setName("Big \"Al\"\x07 Jones");
    EXPECT_EQ(p.getName(), "Big Al Jones");
    EXPECT_EQ(scriptOf(&p), "Player.create UnknownPlayerClass \"Big Al Jones\"\n");

    PlayerManager manager;
    playerManager = &manager;
    manager.registerPlayerClass(CID_Player, "Player");
    p.setName("Al");
    p.setFlags(PFIsNetwork);
    EXPECT_EQ(scriptOf(&p), "Player.create Player Al\nPlayer.isNetwork 1\n");
    p.setFlags(PFIsAi);
    const std::string whole = "Player.create Player Al\nPlayer.isAi 1\nPlayer.isNetwork 1\n";
    EXPECT_EQ(scriptOf(&p), whole);
    playerManager = nullptr;

    // One write of the whole text, true only when the stream took all of it.
    ShortStream shortOne(static_cast<u32>(whole.size()) - 1);
    ShortStream enough(1000);
    EXPECT_FALSE(p.makeScript(&shortOne));
    EXPECT_TRUE(p.makeScript(&enough));
    EXPECT_EQ(enough.writes, 1);
    EXPECT_FALSE(p.makeScript(nullptr));
}

// A vehicle with a seat (input id 0) and its camera, and a second vehicle
// with a seat (input id 1) and a camera for another input id.
class SetVehicleTest : public WorldTest {
protected:
    SetVehicleTest()
    {
        seat.isEntry = true;
        camera.isCamera = true;
        jeep.attach(body);
        body.attach(seat);
        jeep.attach(camera);
        seat2.isEntry = true;
        camera2.isCamera = true;
        tank.attach(seat2);
        tank.attach(camera2);
    }
    void expectBound(IEntryPointObject* entry, IObject* vehicle, ICameraObject* cam)
    {
        EXPECT_EQ(player.getEntryPoint(), entry);
        EXPECT_EQ(player.getVehicle(), vehicle);
        EXPECT_EQ(player.getCamera(), cam);
    }

    EventLog log;
    Node jeep{"jeep", log}, body{"body", log}, seat{"seat", log, 0}, camera{"camera", log, 0};
    Node tank{"tank", log}, seat2{"seat2", log, 1}, camera2{"camera2", log, 0};
    Player player;
};

TEST_F(SetVehicleTest, EntersLeavesAndMovesInOrder)
{
    player.handleInput(io::PlayerInput{}, 0.5f); // no vehicle: nothing happens
    ASSERT_TRUE(player.setVehicle(&jeep, 0));
    expectBound(&seat, &jeep, &camera);
    EXPECT_EQ(player.getInputId(), 0); // set by the seat
    player.handleInput(io::PlayerInput{}, 0.5f);
    EXPECT_EQ(log, (EventLog{"seat enter", "jeep message 2", "jeep message 4", "jeep input 0.500000"}));

    // Into the tank: the seat lets go, the jeep hears 5 then 3, the tank 2 then 4;
    // the tank has no camera for input id 1.
    log.clear();
    ASSERT_TRUE(player.setVehicle(&tank, 1));
    expectBound(&seat2, &tank, nullptr);
    EXPECT_EQ(log, (EventLog{"seat exit", "jeep message 5", "jeep message 3", "seat2 enter", "tank message 2",
                             "tank message 4"}));

    log.clear();
    ASSERT_TRUE(player.setVehicle(nullptr, -1));
    expectBound(nullptr, nullptr, nullptr);
    EXPECT_EQ(log, (EventLog{"seat2 exit", "tank message 5", "tank message 3"}));
    log.clear();
    EXPECT_TRUE(player.setVehicle(nullptr, -1)); // already out: nothing to tell
    EXPECT_TRUE(log.empty());
}

TEST_F(SetVehicleTest, RefusalsKeepTheBindings)
{
    ASSERT_TRUE(player.setVehicle(&jeep, 0));
    log.clear();

    // No entry point of that input id (nor one out of the id range).
    EXPECT_FALSE(player.setVehicle(&tank, 0));
    EXPECT_FALSE(player.setVehicle(&tank, 257));
    EXPECT_TRUE(log.empty());

    // The old seat keeps the player: nothing changes and nobody is told.
    seat.exitAnswer = false;
    EXPECT_FALSE(player.setVehicle(&tank, 1));
    EXPECT_FALSE(player.setVehicle(nullptr, -1));
    EXPECT_EQ(log, (EventLog{"seat exit", "seat exit"}));
    expectBound(&seat, &jeep, &camera);

    // The new seat refuses: the jeep has been told the player left, the
    // bindings stay.
    log.clear();
    seat.exitAnswer = true;
    seat2.enterAnswer = false;
    EXPECT_FALSE(player.setVehicle(&tank, 1));
    EXPECT_EQ(log, (EventLog{"seat exit", "jeep message 5", "jeep message 3", "seat2 enter"}));
    expectBound(&seat, &jeep, &camera);
}

TEST_F(SetVehicleTest, AnEmptySeatIsNotAskedToLetGo)
{
    seat.givesInputId = false;
    ASSERT_TRUE(player.setVehicle(&jeep, 0));
    // The input id stayed -1, so the camera of input id 0 is not the player's.
    expectBound(&seat, &jeep, nullptr);
    seat.occupant = nullptr;
    log.clear();
    ASSERT_TRUE(player.setVehicle(&tank, 1));
    EXPECT_EQ(log, (EventLog{"jeep message 5", "jeep message 3", "seat2 enter", "tank message 2", "tank message 4"}));
}

} // namespace
} // namespace vhtest::world
