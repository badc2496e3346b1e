/*
 * Creates players through the player manager and checks the rules they keep for their id, team,
 * name, vehicle, input and script. Each test pairs made() with release(), so no player stays
 * registered under a name that a later step wants. The cameras used as vehicles write the messages
 * they get to shelf.log, where their order can be compared.
 */
#include <string>

#include "game/GameFixture.h"
#include "io/MemStream.h"

namespace vhtest::game {
namespace {

using VHPlayerTest = GameTest;

VHPlayer* made(world::PlayerManager& players, const std::string& name, int id)
{
    return getVHPlayer(players.createPlayer(CID_VHPlayer, name, id));
}

// The manager lets go first, while the pointer is still valid, and only then is the test's own
// reference given up.
void release(world::PlayerManager& players, VHPlayer* player)
{
    players.removePlayer(player);
    player->release();
}

TEST_F(VHPlayerTest, IdTeamAndTimerRules)
{
    VHPlayer* p = made(players, "Ann", 7);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getId(), 7);
    // The id given at creation stays: a later setId is ignored.
    p->setId(9);
    EXPECT_EQ(p->getId(), 7);
    EXPECT_EQ(p->getBasePriority(), -1.0f);
    EXPECT_EQ(p->queryInterface(io::IID_INetworkable), static_cast<io::INetworkable*>(p));
    EXPECT_EQ(p->queryInterface(io::IID_IConsoleSaveable), nullptr);

    p->setTeam(1);
    // Setting the same team again keeps group 4, and only the real change to team 2 puts it back
    // to 0.
    p->m_spawnGroup = 4;
    p->setTeam(1);
    EXPECT_EQ(p->m_spawnGroup, 4);
    p->setTeam(2);
    EXPECT_EQ(p->m_spawnGroup, 0);

    // 0.3 less 0.5 would be below zero; the timer stops at 0.
    p->m_specialEventTimer = 0.3f;
    p->update(0.5f);
    EXPECT_EQ(p->m_specialEventTimer, 0.0f);
    release(players, p);
}

TEST_F(VHPlayerTest, RenamingFollowsThePlayerManagerWithoutRegardToCase)
{
    VHPlayer* ann = made(players, "Ann", 1);
    VHPlayer* bob = made(players, "Bob", 2);
    // The manager already finds a player under this name, Ann herself, so even a change of case
    // alone is refused, as is Bob's name in small letters.
    ann->setName("ANN");
    EXPECT_EQ(ann->getName(), "Ann");
    ann->setName("bob");
    EXPECT_EQ(ann->getName(), "Ann");
    ann->setName("Cleo");
    EXPECT_EQ(ann->getName(), "Cleo");
    EXPECT_EQ(players.getPlayerFromName("cleo"), ann);
    EXPECT_EQ(players.getPlayerFromName("Ann"), nullptr);
    EXPECT_EQ(players.getPlayerFromName("Bob"), bob);
    release(players, ann);
    release(players, bob);
}

TEST_F(VHPlayerTest, VehicleSwitchTellsOldAndNewVehicleOnce)
{
    VHPlayer* p = made(players, "Ann", 1);
    FakeCamera first(shelf.log), second(shelf.log);
    first.setName("first");
    second.setName("second");

    EXPECT_TRUE(p->setVehicle(&first, -1));
    EXPECT_TRUE(p->setVehicle(&first, -1));
    EXPECT_EQ(p->getCamera(), static_cast<world::ICameraObject*>(&first));
    EXPECT_TRUE(p->setVehicle(&second, 2));
    EXPECT_EQ(p->getInputId(), 2);
    // The second call with the same vehicle adds nothing. On the switch the old vehicle gets 5 and
    // 3 before the new one gets 2 and 4.
    EXPECT_EQ(shelf.log, (Log{"first message 2", "first message 4", "first message 5", "first message 3",
                              "second message 2", "second message 4"}));

    shelf.log.clear();
    // Going to no vehicle succeeds, yet the one left behind is told nothing, unlike in a switch.
    EXPECT_TRUE(p->setVehicle(nullptr, -1));
    EXPECT_EQ(p->getVehicle(), nullptr);
    EXPECT_EQ(p->getCamera(), nullptr);
    EXPECT_TRUE(shelf.log.empty());

    // Nothing in it to look through: neither vehicle nor camera.
    struct Blind : FakeCamera {
        using FakeCamera::FakeCamera;
        const std::list<world::ICameraObject*>& getCameras() override { return none; }
        std::list<world::ICameraObject*> none;
    } blind(shelf.log);
    // The call still returns true, so success alone does not mean that the player is in the
    // vehicle it asked for.
    EXPECT_TRUE(p->setVehicle(&blind, -1));
    EXPECT_EQ(p->getVehicle(), nullptr);
    release(players, p);
}

TEST_F(VHPlayerTest, MouseLookFiltersTheAxesThatReachTheVehicle)
{
    using namespace io;
    // Mouse look counts as held only above 0.5. At 0.6 the mouse axes pass and yaw and pitch are
    // zeroed; at exactly 0.5 it is the other way round.
    const struct {
        float mouseLook;
        bool yawKept;
        bool mouseXKept;
    } cases[] = {{0.6f, false, true}, {0.5f, true, false}};
    for (const auto& c : cases) {
        VHPlayer* p = made(players, "Ann", 1);
        FakeCamera defaultCamera(shelf.log), vehicle(shelf.log);
        vehicle.toggleMouseLook = true;
        p->setDefaultVehicle(&defaultCamera);
        p->setVehicle(&vehicle, -1);
        PlayerInput input;
        for (PlayerInputMap ch : {PIYaw, PIPitch, PIRoll, PIMouseLookX, PIMouseLookY, PIMouseLook}) {
            input.setInputIsMapped(ch, true);
            input.values[ch] = 1.0f;
        }
        input.values[PIMouseLook] = c.mouseLook;
        p->handleInput(input, 0.1f);
        ASSERT_EQ(vehicle.inputs.size(), 1u);
        const PlayerInput& got = vehicle.inputs[0];
        EXPECT_EQ(got.values[PIYaw], c.yawKept ? 1.0f : 0.0f) << c.mouseLook;
        EXPECT_EQ(got.values[PIPitch], c.yawKept ? 1.0f : 0.0f);
        EXPECT_EQ(got.values[PIMouseLookX], c.mouseXKept ? 1.0f : 0.0f);
        // Filtering zeroes values but leaves the mask alone, so a filtered channel still reads as
        // mapped.
        EXPECT_EQ(got.mappedMask, input.mappedMask);
        release(players, p);
    }
}

TEST_F(VHPlayerTest, ScriptNamesTheClassAndTheFlags)
{
    VHPlayer* p = made(players, "Ann", 1);
    p->setFlags(world::PFIsAi);
    p->setFlags(world::PFIsNetwork);
    auto* stream = new io::MemStream;
    ASSERT_TRUE(p->makeScript(static_cast<io::IMemStream*>(stream)));
    std::string text(stream->getSize(), '\0');
    // Writing has left the stream at its end, so it goes back to the start before it is read.
    stream->seek(io::SOBegin, 0);
    stream->read(text.data(), static_cast<u32>(text.size()));
    stream->release();
    EXPECT_EQ(text, "VHPlayer.create VHPlayer Ann\nVHPlayer.isAi 1\nVHPlayer.isNetwork 1\n");
    EXPECT_FALSE(p->testFlags(world::PlayerFlag(1, 2)));
    release(players, p);
}

} // namespace
} // namespace vhtest::game
