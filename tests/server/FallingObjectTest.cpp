// An object of a mobile template falls in the real program: a joined client
// sees its ghost's positions fall with the world's gravity, rest when the
// operator's script has switched gravity off, and, when the object has a
// collision mesh, come to rest on the ground: the null terrain's, a level's
// sloped terrain, or the demo level's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/FlatArchiveWriter.h"
#include "server/GhostHeight.h"
#include "server/ServerProcess.h"
#include "server/SessionJoin.h"
#include "support/BoxMesh.h"
#include "support/SessionClient.h"
#include "support/TerrainFileWriter.h"
#include "support/TreeFileWriter.h"

using namespace kelv::vh;
using vhtest::EventPtr;
using vhtest::GhostRecord;
using vhtest::ServerProcess;
using vhtest::SessionClient;

namespace {

constexpr double c_limit = 30.0;
constexpr float c_tick = 1.0f / 30.0f;
constexpr float c_startHeight = 2000.0f;

// The players' replicated camera and a replicated object high above the
// level, whose template gives it a rigid node. The round plays at once, so
// the ghost blocks carry the ticks of the world clock.
const std::string c_fallingAutoexec = std::string("networkableInfo.createNewInfo camera_info\n"
                                                  "ObjectTemplate.create FreeCamera MultiPlayerFreeCamera\n"
                                                  "ObjectTemplate.networkableInfo camera_info\n"
                                                  "networkableInfo.createNewInfo faller_info\n"
                                                  "networkableInfo.setBasePriority -1\n"
                                                  "ObjectTemplate.create SimpleObject faller\n"
                                                  "ObjectTemplate.hasMobilePhysics 1\n"
                                                  "ObjectTemplate.networkableInfo faller_info\n"
                                                  "game.spawnObjectAt faller 5/2000/5 0/0/0\n"
                                                  "game.delayBeforeStartingGame 0\n");

// The crate of the demo mod with a unit box for its shape, dropped from 20
// over the level's ground at 10.
std::string crateAutoexec()
{
    return std::string("networkableInfo.createNewInfo camera_info\n"
                       "ObjectTemplate.create FreeCamera MultiPlayerFreeCamera\n"
                       "ObjectTemplate.networkableInfo camera_info\n"
                       "networkableInfo.createNewInfo crate_info\n"
                       "networkableInfo.setBasePriority -1\n"
                       "ObjectTemplate.create SimpleObject falling_crate\n"
                       "ObjectTemplate.geometry StandardMesh:fixture/crate\n"
                       "ObjectTemplate.hasMobilePhysics 1\n"
                       "ObjectTemplate.hasCollisionPhysics 1\n"
                       "ObjectTemplate.mass 2.5\n"
                       "ObjectTemplate.networkableInfo crate_info\n"
                       "game.spawnObjectAt falling_crate 108/20/100 0/0/0\n"
                       "game.delayBeforeStartingGame 0\n");
}

std::string crateMesh()
{
    const float lo[3] = {-0.5f, -0.5f, -0.5f}, hi[3] = {0.5f, 0.5f, 0.5f};
    vhtest::MeshFileContent content;
    content.collision = {
        vhtest::CollisionEntry{0xeb97c2fau, vhtest::writeSimpleMeshBlock(vhtest::boxMeshBlock(lo, hi))}};
    return vhtest::writeMeshFile(content);
}

// A block 4 wide and 3 high standing on the ground, as a tree (all trunk,
// its collision box its whole shape) and as a standard mesh.
const float c_blockLow[3] = {-2.0f, 0.0f, -2.0f}, c_blockHigh[3] = {2.0f, 3.0f, 2.0f};

std::string stumpTree()
{
    vhtest::TreeFileContent tree;
    std::copy(c_blockLow, c_blockLow + 3, tree.boxMin);
    std::copy(c_blockHigh, c_blockHigh + 3, tree.boxMax);
    tree.collisionClass = 0xeb97c2fau;
    tree.collisionBlock = vhtest::writeSimpleMeshBlock(vhtest::boxMeshBlock(c_blockLow, c_blockHigh));
    return vhtest::writeTreeFile(tree);
}

std::string blockMesh()
{
    vhtest::MeshFileContent content;
    content.collision = {vhtest::CollisionEntry{
        0xeb97c2fau, vhtest::writeSimpleMeshBlock(vhtest::boxMeshBlock(c_blockLow, c_blockHigh))}};
    return vhtest::writeMeshFile(content);
}

// The level's static objects: the block under the falling crate. The level
// loads before the server's autoexec runs and drops every template made
// before it, so the block's templates are made here, in the level's script.
std::string blockStaticObjects(const std::string& geometryLines)
{
    return geometryLines + "ObjectTemplate.create SimpleObject block\n"
                           "ObjectTemplate.geometry block\n"
                           "ObjectTemplate.hasCollisionPhysics 1\n"
                           "Object.create block\n"
                           "Object.absolutePosition 108/10/100\n";
}

// The simple object's update has an 11-bit mask, the position at bit 0x2.
std::optional<float> heightOf(const GhostRecord& r)
{
    return vhtest::ghostHeight(r, 11, 0x2u, 0.0005f);
}

// A level whose terrain rises along x, 1 m in 20, from 10 m at x = 0: under
// the crate's spot (108, 100) the ground stands at 15.4. Its water lies
// below the ground.
constexpr float c_slopeUnderTheCrate = 10.0f + 0.05f * 108.0f;

const char* const c_slopedLevelInit = "GeometryTemplate.create PatchTerrain slope\n"
                                      "GeometryTemplate.file slope\n"
                                      "GeometryTemplate.worldSize 256\n"
                                      "GeometryTemplate.yScale 2.56\n"
                                      "GeometryTemplate.waterLevel 0\n"
                                      "ObjectTemplate.create SimpleObject ground\n"
                                      "ObjectTemplate.geometry slope\n";

std::string slopedHeightMap()
{
    // 4 m per sample, a hundredth of a metre per step.
    return vhtest::heightMapFile(64, [](int i, int) { return 1000 + 20 * i; });
}

struct Sample {
    std::uint32_t tick;
    float y;
};

// The positions the client was sent, in order of their ticks.
std::vector<Sample> samples(const SessionClient& c, std::uint16_t id)
{
    std::vector<Sample> out;
    for (const GhostRecord* r : c.updatesOf(id))
        if (std::optional<float> y = heightOf(*r))
            if (out.empty() || r->tick > out.back().tick)
                out.push_back({r->tick, *y});
    return out;
}

// Three samples k ticks apart (k at least 6, for a difference well above the
// position's float precision); the second difference over (k ticks)^2.
std::optional<float> secondDifferenceRate(const std::vector<Sample>& s)
{
    for (std::size_t i = 0; i < s.size(); ++i)
        for (std::size_t j = i + 1; j < s.size(); ++j) {
            const std::uint32_t k = s[j].tick - s[i].tick;
            if (k < 6)
                continue;
            for (std::size_t l = j + 1; l < s.size(); ++l)
                if (s[l].tick - s[j].tick == k) {
                    const float dt = float(k) * c_tick;
                    return (s[l].y - 2.0f * s[j].y + s[i].y) / (dt * dt);
                }
        }
    return std::nullopt;
}

class FallingObjectTest : public ::testing::Test {
protected:
    // An object the welcome makes, with the x it was placed at (NaN when the
    // event carries none).
    struct Made {
        std::uint16_t id;
        float x;
    };

    void SetUp() override { GameEvent::initEvents(); }

    // Starts the program with the autoexec, joins a client and answers the
    // falling object's network id, or 0.
    // The level's archive holds its init script, its static objects and the
    // extra files, all under the level's folder.
    std::uint16_t join(const std::string& autoexec, const std::string& staticObjects = "",
                       const std::string& init = "rem an empty level\n",
                       const std::vector<std::pair<std::string, std::string>>& levelFiles = {})
    {
        server.installDefault("");
        server.dir().write("standardmesh/fixture/crate.sm", crateMesh());
        server.dir().write("treemesh/fixture/stump.tm", stumpTree());
        server.dir().write("standardmesh/fixture/block.sm", blockMesh());
        if (!staticObjects.empty()) {
            kelv::sarn::io::FlatArchiveWriter level(kelv::sarn::io::FACLZO);
            level.add("vh6620/levels/testlevel/init.con", init)
                .add("vh6620/levels/testlevel/staticobjects.con", staticObjects);
            for (const auto& [name, bytes] : levelFiles)
                level.add("vh6620/levels/testlevel/" + name, bytes);
            level.write(server.dir() / "mods/vh6620/archives/vh6620/levels/testlevel.sar");
        }
        server.dir().write("mods/vh6620/settings/serverautoexec.con", vhtest::c_roundTickets + autoexec);
        return server.startServing(c_limit) ? joinedOne() : 0;
    }
    // The demo mod as it is shipped, its round playing at once; the id of
    // the object placed at x.
    std::uint16_t joinDemo(float x)
    {
        if (!server.installDemoMod())
            return 0;
        server.dir().write("mods/vh6620/settings/serverautoexec.con",
                           std::string(vhtest::c_roundTickets) + "game.delayBeforeStartingGame 0\n");
        if (!server.start({}) || !server.waitForLog("serving demo on port", c_limit))
            return 0;
        for (const Made& m : joined())
            if (std::fabs(m.x - x) < 1.0f)
                return m.id;
        return 0;
    }
    std::uint16_t joinedOne()
    {
        const std::vector<Made> made = joined();
        return made.size() == 1 ? made.front().id : 0;
    }
    // The objects the welcome makes, the player's camera left out; none when
    // the client does not get ready.
    std::vector<Made> joined()
    {
        client = std::make_unique<SessionClient>(1);
        client->transport().setServerPort(server.gamePort());
        std::uint16_t camera = 0;
        std::vector<Made> objects;
        for (const EventPtr& e : vhtest::welcomed(*client, "watcher")) {
            if (e->getType() == GECreateObject) {
                const auto* made = static_cast<CreateObjectEvent*>(e.get());
                objects.push_back({made->objectId, made->hasTransform ? made->position.x : NAN});
            }
            if (e->getType() == GECreateMultipleObjects)
                objects.push_back({static_cast<CreateMultipleObjectsEvent*>(e.get())->firstObjectId, NAN});
            if (e->getType() == GECreatePlayer)
                camera = static_cast<CreatePlayerEvent*>(e.get())->defaultCameraId;
        }
        if (!vhtest::ready(*client))
            return {};
        std::erase_if(objects, [camera](const Made& m) { return m.id == camera; });
        return objects;
    }
    void TearDown() override
    {
        EXPECT_EQ(server.stop(c_limit), 1);
        EXPECT_EQ(server.standardError(), "");
    }

    ServerProcess server;
    std::unique_ptr<SessionClient> client;
};

TEST_F(FallingObjectTest, TheGravitySettingsAnswerTheirDefaults)
{
    const std::uint16_t id = join(c_fallingAutoexec + "var v_g\nPhysics.gravity -> v_g\necho v_g\n"
                                                      "var v_w\nPhysics.wind -> v_w\necho v_w\n");
    ASSERT_NE(id, 0) << server.debugLog();
    const std::string out = server.standardOutput();
    EXPECT_NE(out.find("Echo: -14.73\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Echo: 0/0/0\n"), std::string::npos) << out;
}

TEST_F(FallingObjectTest, AClientSeesTheObjectFallWithTheWorldsGravity)
{
    const std::uint16_t id = join(c_fallingAutoexec);
    ASSERT_NE(id, 0) << server.debugLog();
    std::optional<float> rate;
    for (int i = 0; i < 60 && !rate; ++i) {
        client->pump(1);
        rate = secondDifferenceRate(samples(*client, id));
    }
    ASSERT_TRUE(rate.has_value()) << samples(*client, id).size() << " positions\n" << server.debugLog();
    EXPECT_NEAR(*rate, -14.73f, 1.473f);
    EXPECT_LT(samples(*client, id).back().y, c_startHeight);
    EXPECT_EQ(client->unreadableGhostBlocks(), 0);
}

TEST_F(FallingObjectTest, WithoutGravityTheObjectStaysWhereItWasPlaced)
{
    const std::uint16_t id = join(c_fallingAutoexec + "Physics.gravity 0\n");
    ASSERT_NE(id, 0) << server.debugLog();
    ASSERT_TRUE(client->waitForGhost(id));
    // A second of the session: every position the client holds is the
    // starting one, so its second difference is 0.
    for (int i = 0; i < 30; ++i)
        client->pump(1);
    const std::vector<Sample> s = samples(*client, id);
    ASSERT_FALSE(s.empty());
    for (const Sample& sample : s)
        EXPECT_EQ(sample.y, c_startHeight) << sample.tick;
}

// The crate's heights as the client was sent them, watched for 30 pumps
// after it first came near the ground (a resting crate sends no more).
std::vector<Sample> landing(SessionClient& client, std::uint16_t id, int pumps, float near = 11.0f)
{
    std::vector<Sample> s;
    int landedAt = -1;
    for (int i = 0; i < pumps && (landedAt < 0 || i < landedAt + 30); ++i) {
        client.pump(1);
        s = samples(client, id);
        if (landedAt < 0 && !s.empty() && s.back().y < near)
            landedAt = i;
    }
    return s;
}

// The unit crate rests with its centre half a metre over the ground; on a
// slope its lowest corner touches, a little higher.
void expectRestingOnTheGround(const std::vector<Sample>& s, float ground = 10.0f, float tolerance = 0.05f)
{
    ASSERT_FALSE(s.empty());
    float lowest = s.front().y;
    for (const Sample& sample : s)
        lowest = std::min(lowest, sample.y);
    EXPECT_GT(lowest, ground + 0.5f - 0.3f) << "the crate sank into the ground";
    EXPECT_NEAR(s.back().y, ground + 0.5f, tolerance) << s.size() << " positions";
}

TEST_F(FallingObjectTest, ACrateWithACollisionMeshComesToRestOnTheGround)
{
    const std::uint16_t id = join(crateAutoexec());
    ASSERT_NE(id, 0) << server.debugLog();
    // Falling 9.5 takes about 34 ticks.
    const std::vector<Sample> s = landing(*client, id, 240);
    expectRestingOnTheGround(s);
    EXPECT_EQ(client->unreadableGhostBlocks(), 0);
}

TEST_F(FallingObjectTest, ACrateComesToRestOnALevelsSlopedTerrainAtItsSpot)
{
    const std::uint16_t id = join(crateAutoexec(), "Object.create ground\n", c_slopedLevelInit,
                                  {{"slope.raw", slopedHeightMap()}});
    ASSERT_NE(id, 0) << server.debugLog();
    // Falling 4.1 takes about 25 ticks.
    const std::vector<Sample> s = landing(*client, id, 240, c_slopeUnderTheCrate + 1.0f);
    expectRestingOnTheGround(s, c_slopeUnderTheCrate, 0.1f);
    EXPECT_EQ(client->unreadableGhostBlocks(), 0);
    const std::string out = server.standardOutput();
    EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
}

// The demo level's falling crate, with the unit box the mesh tool wrote for
// it, dropped from 32 onto the plateau of the demo terrain.
TEST_F(FallingObjectTest, TheDemoLevelsFallingCrateComesToRestOnTheDemoTerrain)
{
    const std::uint16_t id = joinDemo(108.0f);
    ASSERT_NE(id, 0) << server.debugLog();
    // Falling 19.5 takes about 49 ticks.
    const std::vector<Sample> s = landing(*client, id, 300, vhtest::c_demoPlateauHeight + 1.0f);
    expectRestingOnTheGround(s, vhtest::c_demoPlateauHeight);
    EXPECT_EQ(client->unreadableGhostBlocks(), 0);
}

// The crate falls onto the level's block; lowestTop is the least height the
// block's top can have over the ground.
void expectRestingOnTheBlock(ServerProcess& server, SessionClient& client, std::uint16_t id, float lowestTop)
{
    const std::vector<Sample> s = landing(client, id, 240, 10.0f + lowestTop + 1.0f);
    ASSERT_FALSE(s.empty());
    EXPECT_GT(s.back().y, 10.0f + lowestTop + 0.5f - 0.05f) << "the crate fell through the block";
    EXPECT_LT(s.back().y, 13.5f + 0.05f);
    const std::string out = server.standardOutput();
    EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
}

// A tree is scaled by a random factor in [0.82, 1].
TEST_F(FallingObjectTest, ALevelsTreeStopsAFallingCrate)
{
    const std::uint16_t id = join(
        crateAutoexec(),
        blockStaticObjects("GeometryTemplate.create TreeMesh block\nGeometryTemplate.file fixture/stump\n"));
    ASSERT_NE(id, 0) << server.debugLog();
    expectRestingOnTheBlock(server, *client, id, 3.0f * 0.82f);
}

TEST_F(FallingObjectTest, ALevelsStandardMeshStopsAFallingCrate)
{
    const std::uint16_t id = join(
        crateAutoexec(),
        blockStaticObjects("GeometryTemplate.create StandardMesh block\nGeometryTemplate.file fixture/block\n"));
    ASSERT_NE(id, 0) << server.debugLog();
    expectRestingOnTheBlock(server, *client, id, 3.0f);
}

// The demo level's buggy, placed with its wheels 0.45 over the plateau:
// it lands on its four springs and rests on them, its hull (0.3 down from
// its centre) clear of the ground.
TEST_F(FallingObjectTest, TheDemoLevelsBuggyLandsOnItsSpringsAndRests)
{
    const float ground = vhtest::c_demoPlateauHeight;
    const std::uint16_t id = joinDemo(140.0f);
    ASSERT_NE(id, 0) << server.debugLog();
    const std::vector<Sample> s = landing(*client, id, 300, ground + 1.1f);
    ASSERT_FALSE(s.empty());
    for (const Sample& sample : s)
        EXPECT_GT(sample.y, ground + 0.3f + 0.05f) << "the hull touched the ground at tick " << sample.tick;
    // The springs give way 14.73 / (4 * 1.5 * strength) under the hull.
    EXPECT_NEAR(s.back().y, ground + 0.75f - 14.73f / 60.0f, 0.05f) << s.size() << " positions";
    EXPECT_EQ(client->unreadableGhostBlocks(), 0);
    const std::string out = server.standardOutput();
    EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
}

} // namespace
