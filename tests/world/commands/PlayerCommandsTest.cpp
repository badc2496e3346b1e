// The groups Player and Physics through the interpreter.
#include "WorldCommandFixture.h"
#include "support/TempFileManager.h"

namespace vhtest::world {
namespace {

using PlayerCommandsTest = WorldCommandsTest;

// Class names match by prefix and without regard to case, in the order the fixture registered
// them. "PLAY" fits both Player and PlayerBot, so the first, Player, is taken, while "playerb"
// fits PlayerBot alone.
TEST_F(PlayerCommandsTest, CreateTakesTheFirstClassThatBeginsWithTheNameAndRefusesATakenName)
{
    // The lines build on each other and must stay in this order. An unknown class leaves Bob Two
    // active, but a taken name or an unknown name given to Player.active leaves no player active.
    // Player.name is then refused as unknown, while Player.active still answers "NoPlayer".
    expectAnswers({
        {"Player.name", c_unknown},
        {"Player.active", "NoPlayer"},
        {"Player.create PLAY Alice", "Alice"},
        {"Player.name", "Alice"},
        {"Player.create playerb \"Bob Two\"", "Bob Two"},
        {"Player.active", "Bob Two"},
        {"Player.create Nothing Carol", "NoPlayer"},
        {"Player.name", "Bob Two"}, // no class: nothing changes
        {"Player.create Player ALICE", "NoPlayer"},
        {"Player.name", c_unknown}, // a taken name: no player is active
        {"Player.active alice", ""},
        {"Player.active", "Alice"},
        {"Player.active nobody", ""},
        {"Player.active", "NoPlayer"},
        {"Player.list", "Alice\nBob Two\n"},
        {"Player.listPlayerClasses", "Player\nPlayerBot\n"},
    });
    EXPECT_EQ(m_players.getPlayerFromName("alice")->getClassID(), CID_Player);
    EXPECT_EQ(m_players.getPlayerFromName("bob two")->getClassID(), c_botPlayerClass);
}

TEST_F(PlayerCommandsTest, FlagsAndVehicleOfTheActivePlayer)
{
    run("Player.create Player Alice");
    // The pointer is kept so that the flags can be checked on the player itself as well as through
    // the answers.
    IPlayer* alice = m_players.getActivePlayer();
    // Clearing isAi after isNetwork was set shows that each command changes its own flag and
    // leaves the other alone.
    expectAnswers({
        {"Player.isAi 1", ""},
        {"Player.isAi", "1"},
        {"Player.isNetwork", "0"},
        {"Player.isNetwork 1", ""},
        {"Player.isAi 0", ""},
        {"Player.isAi", "0"},
        {"Player.isNetwork", "1"},
        {"Player.vehicle", "NoObject"},
        {"Player.vehicle nothing", ""},
        {"Player.setVehicleWithInputId nothing 0", "1"}, // no vehicle: the player gets out
    });
    EXPECT_FALSE(alice->testFlags(PFIsAi));
    EXPECT_TRUE(alice->testFlags(PFIsNetwork));
}

TEST_F(PlayerCommandsTest, SaveAllWritesTheLevelsPlayerScriptUnlessToldOtherwise)
{
    TempFileManager files;
    const TempDir& temp = files.folder();
    run("Player.create Player \"Bot One\"");
    run("Player.isAi 1");
    // Without an argument the script goes to level/players.con below the temporary folder. A path
    // that climbs out of the folder answers "0" and accounts for the one warning counted below.
    expectAnswers({
        {"Player.saveAll", "1"},
        {"Player.saveAll other.con", "1"},
        {"Player.saveAll ../outside.con", "0"},
    });
    // The name holds a space, so the script must quote it to be read back as one argument.
    EXPECT_EQ(temp.read("level/players.con"), "Player.create Player \"Bot One\"\nPlayer.isAi 1\n");
    EXPECT_EQ(temp.read("other.con"), temp.read("level/players.con"));
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 1u);
}

TEST_F(PlayerCommandsTest, PhysicsPropertiesActOnThePhysicsSystemWhileItExists)
{
    // With the global pointer null, the command is refused as if it did not exist.
    EXPECT_EQ(run("Physics.gravity"), c_unknown);
    // The fixture's destructor sets this global back to null, so later tests don't see a dead
    // physics system.
    physics::basicPhysicsSystem = &m_physicsSystem;
    expectAnswers({
        {"Physics.gravity -9.81", ""},
        {"Physics.gravity", "-9.81"},
        {"Physics.wind 1/0/2", ""},
        {"Physics.wind", "1/0/2"},
        {"Physics.airDensityZeroAtHeight 100000", ""},
        {"Physics.airDensityZeroAtHeight", "100000"},
        {"Physics.listProperties", "mass:  1.000000\n"},
    });
    EXPECT_FLOAT_EQ(m_physicsSystem.gravity, -9.81f);
}

} // namespace
} // namespace vhtest::world
