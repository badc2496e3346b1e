// The AI console's saving of the strategic set-up: the script's sections
// and their order, the value formats, and the file it is written to.
#include <gtest/gtest.h>

#include "ai/framework/AIConsole.h"
#include "ai/framework/AILandingZoneManager.h"
#include "ai/framework/AIPathfinding.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "io/File.h"
#include "io/FileManager.h"
#include "support/FakePathMaps.h"
#include "support/TempFileManager.h"
#include "support/WriteFolderScope.h"

#include "AIFixture.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;

namespace {

// Joins the parts that the console's script is put together from: the settings, the one strategic
// object manager, landing zones, pathfinding and the console. The tests fill these directly and
// then compare the whole script as one string, so a blank line or a changed capital letter in a
// command counts as a failure.
class AISavedSetUpTest : public vhtest::AIFixture {
protected:
    AISavedSetUpTest() : areas(*AIStrategicObjectManager::getInstance())
    {
        MapPos::setSizeInBits(8, 32, 8);
        // Set before the pathfinding and the console are built, so the services they are given
        // already name the fake maps.
        services.pathMaps = &maps;
        makeSettings(8);
        pathfinding = std::make_unique<AIPathfinding>(services);
        console = std::make_unique<AIConsole>(services);
    }
    ~AISavedSetUpTest() override
    {
        // The manager is a single shared instance that outlives the test. Areas and categories
        // left in it would turn up in the next test's script, and the map position sizes are
        // shared in the same way.
        areas.reset();
        MapPos::setSizeInBits(0, 0, 0);
    }

    // Declared before the pathfinding, so it is destroyed after it; the services point at this
    // object for as long as the pathfinding lives.
    vhtest::FakePathMaps maps;
    AIStrategicObjectManager& areas;
    AILandingZoneManager zones;
    std::unique_ptr<AIPathfinding> pathfinding;
    std::unique_ptr<AIConsole> console;
};

TEST_F(AISavedSetUpTest, TheScriptWritesGroupsCategoriesAreasZonesAndEachAreasSettingsInOrder)
{
    settings->setNVehiclesTypes(2);
    settings->setVehicle(0, "Soldier");
    settings->setVehicle(1, "Boat");
    // Groups take their numbers from the order of creation, so Infantry is 0, Navy 1 and Air 2.
    // The allowed groups 0 and 2 given to Beta below come out as Infantry and Air.
    for (const char* group : {"Infantry", "Navy", "Air"})
        settings->createVehicleGroup(group);
    // Only Boat is put in a group. Soldier is never assigned and still gets a line with Infantry,
    // because a type starts in group 0.
    settings->addVehicleToVehicleGroup(1, "Navy");
    areas.createNewCategory("Coast");
    areas.createNewCategory("Hills");
    // The corners go in as 120/10 and 100.5/-20, and the script writes the lower one first, as
    // 100.5/-20 120/10.
    zones.createLandingZone("shore", Pos2(120, 10), Pos2(100.5f, -20), LZZMax);
    ASSERT_TRUE(pathfinding->addSearchMap("land", false, 0, 0, 1, 0, 0, false, 0, 2));
    // The search type gives each area an order position line. Beta gets the 12/3 set below, while
    // alpha, which is given none, is written with 0/0.
    ASSERT_TRUE(pathfinding->addSearchType("tank", 0, 0));

    // Covers two formats: 1234567 is written with six significant digits as 1.23457e+06, and an
    // empty category leaves nothing after the number.
    ASSERT_TRUE(areas.create("alpha", Pos2(100.5f, -20), Pos2(0, 0), 1234567.0f, ""));
    ASSERT_TRUE(areas.create("Beta", Pos2(0, 0), Pos2(10, 0), 5.0f, "Hills"));
    // A newly created area becomes the active one, so this is Beta. The console's unit calls and
    // the manager's neighbour and order position calls below name no area and land on Beta too.
    AIStrategicArea& beta = *areas.getActiveArea();
    beta.addAllowedVehicleGroup(0);
    beta.addAllowedVehicleGroup(2);
    console->addExpelledUnit("Boat");
    console->addLandingZoneUnit("Soldier");
    beta.attachLandingZone("shore");
    ASSERT_TRUE(areas.addNeighbour("alpha"));
    // Three bits go in, 0, 12 and 21, but the script has a single flag line, Bridge, so two of
    // them leave nothing behind.
    beta.setObjectTypeFlags((1 << 12) | 1 | (1 << 21));
    ASSERT_TRUE(areas.setOrderPosition("tank", Pos2(12, 3)));
    beta.setSide(2);
    beta.setVehicleSearchRadius(10.3f);
    // A side that may not take the area gets a line with 0. Alpha, where nothing was changed, has
    // no such line.
    beta.setTakeable(1, false);
    beta.setTakeable(2, false);

    EXPECT_EQ(console->makeStrategicAreasScript(),
              "rem *** Create vehicle groups ***\n\n"
              "aiSettings.createVehicleGroup Infantry\naiSettings.createVehicleGroup Navy\n"
              "aiSettings.createVehicleGroup Air\n\n"
              "rem * add vehicles to the groups *\n\n"
              "aiSettings.addVehicleToVehicleGroup 0 Infantry\naiSettings.addVehicleToVehicleGroup 1 Navy\n\n\n"
              "rem *** Create categories ***\n\n"
              "aiStrategicArea.createNewCategory Coast\naiStrategicArea.createNewCategory Hills\n\n"
              "rem *** Create strategic areas ***\n"
              "aiStrategicArea.create Beta 0/0 10/0 5 Hills\n\n"
              "aiStrategicArea.create alpha 100.5/-20 0/0 1.23457e+06\n\n"
              "AILandingZone.createLandingZone shore 100.5/-20 120/10 LZZMax\n\n"
              "aiStrategicArea.setActive Beta\n"
              "AIStrategicArea.addAllowedVehicleGroup Infantry\nAIStrategicArea.addAllowedVehicleGroup Air\n"
              "AIStrategicArea.addExpelledUnit Boat\n"
              "AIStrategicArea.addLandingZoneUnit Soldier\n"
              "AIStrategicArea.attachLandingZone shore\n"
              "AIStrategicArea.addNeighbour alpha\n"
              "aiStrategicArea.addObjectTypeFlag Bridge\n"
              "AIStrategicArea.setOrderPosition tank 12/3\n"
              "aiStrategicArea.setSide 2\n"
              "aiStrategicArea.vehicleSearchRadius 10.3\n"
              "aiStrategicArea.setTakeable 1 0\naiStrategicArea.setTakeable 2 0\n\n"
              "aiStrategicArea.setActive alpha\n"
              "AIStrategicArea.setOrderPosition tank 0/0\n"
              "aiStrategicArea.setSide 0\n\n");
}

TEST_F(AISavedSetUpTest, WithoutGroupsOnlyTheAreasAreWrittenAndZonesWithoutTypesServeLandingCraft)
{
    // With no vehicle group the category section is left out too, although Coast exists and is
    // still named in the area's create line.
    areas.createNewCategory("Coast");
    zones.createLandingZone("shore", Pos2(0, 0), Pos2(5, 5), LZUndefined);
    ASSERT_TRUE(areas.create("a", Pos2(0, 0), Pos2(10, 0), 1.0f, "Coast"));
    // No landing zone unit is added to this area, so the script supplies LandingCraft after the
    // attached zone.
    areas.getActiveArea()->attachLandingZone("shore");
    // A radius of 10.2 writes no line, while 10.3 in the test above does.
    areas.getActiveArea()->setVehicleSearchRadius(10.2f);
    EXPECT_EQ(console->makeStrategicAreasScript(),
              "rem *** Create strategic areas ***\n"
              "aiStrategicArea.create a 0/0 10/0 1 Coast\n\n"
              "AILandingZone.createLandingZone shore 0/0 5/5 LZUndefined\n\n"
              "aiStrategicArea.setActive a\n"
              "AIStrategicArea.attachLandingZone shore\n"
              "AIStrategicArea.addLandingZoneUnit LandingCraft\n"
              "aiStrategicArea.setSide 0\n\n");
    // No call goes to the landing zones here, yet the zone's line disappears along with the area
    // it was attached to.
    areas.reset();
    EXPECT_EQ(console->makeStrategicAreasScript(), "rem *** Create strategic areas ***\n");
}

TEST_F(AISavedSetUpTest, NamesThatWouldNotReadBackAreRefusedWhereTheyAreMade)
{
    for (const char* name : {"two words", "quo\"te", "semi;colon", "tab\tbed", ""})
        EXPECT_FALSE(areas.create(name, Pos2(), Pos2(), 1.0f, "")) << name;
    // These setters return nothing, so a refusal shows only in what is read afterwards: no
    // category, no group and an empty vehicle name.
    areas.createNewCategory("new\nline");
    settings->createVehicleGroup("it's");
    settings->setNVehiclesTypes(1);
    settings->setVehicle(0, "big tank");
    EXPECT_EQ(areas.getNumberOfCategories(), 0);
    EXPECT_EQ(settings->getNumberOfVehicleGroups(), 0);
    EXPECT_EQ(settings->getVehicle(0), "");
    EXPECT_EQ(console->makeStrategicAreasScript(), "rem *** Create strategic areas ***\n");
}

// Below the mod's folder at the level's path, where a read of the level's
// file finds it before the installation's copy.
TEST_F(AISavedSetUpTest, TheScriptGoesBelowTheModsFolderWhereTheLevelReadsItAndAFolderThatCannotBeMadeGivesFalse)
{
    vhtest::TempFileManager files;
    const vhtest::WriteFolderScope mod("mods/m/");
    kelv::sarn::io::fileManager->addDiskOverlay("levels/demo/", "mods/m/");
    // A different text at the same level path, so that reading the installation's file by mistake
    // cannot pass for reading the saved one.
    ASSERT_TRUE(files.folder().write("levels/demo/ai/strategicareas.con", "rem the installation's copy\n"));
    ASSERT_TRUE(areas.create("a", Pos2(0, 0), Pos2(1, 1), 2.0f, ""));
    game.levelPath = "levels/demo/";
    ASSERT_TRUE(console->saveAll());
    // The file system keeps its names in lower case.
    EXPECT_EQ(files.folder().read("mods/m/levels/demo/ai/strategicareas.con"), console->makeStrategicAreasScript());
    // Opened by the level's own path and not by the mod's, which shows that the overlay is
    // searched before the installation's folder.
    kelv::sarn::io::File saved("levels/demo/AI/StrategicAreas.con", kelv::sarn::io::FMOpen, kelv::sarn::io::FARead, 0);
    ASSERT_TRUE(saved.isOpen());
    std::string text(saved.getSize(), '\0');
    ASSERT_EQ(saved.read(text.data(), saved.getSize()), text.size());
    EXPECT_EQ(text, console->makeStrategicAreasScript());
    // A plain file takes the name that the ai folder needs, so the folder cannot be made and the
    // save has to report false.
    ASSERT_TRUE(files.folder().write("mods/m/levels/blocked/ai", "a file where the folder would be"));
    game.levelPath = "levels/blocked/";
    EXPECT_FALSE(console->saveAll());
    // A level path that climbs out through its parent folder is refused as well.
    game.levelPath = "../outside/";
    EXPECT_FALSE(console->saveAll());
}

} // namespace
