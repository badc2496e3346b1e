/*
 * Writes small mesh files into a temporary folder and checks what the template and its instances
 * make of them. The template reads its file when an instance is asked for, so each test writes the
 * file first and then calls instance(), which gives null when the file is missing or broken. The
 * collision level belongs to the template and is shared by its instances, while scale, intensity
 * and transformation are set on the single mesh. Tests that need a game or a terrain put a local
 * fake into a global pointer and clear it before the fake goes out of scope.
 */
#include "geometry/StandardMeshTemplate.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/MemoryPool.h"
#include "geometry/GeometryBaseModule.h"
#include "geometry/ScaledQuery.h"
#include "geometry/StandardMesh.h"
#include "io/MemStream.h"
#include "support/BoxMesh.h"
#include "support/CollisionClasses.h"
#include "support/DebugRecorder.h"
#include "support/FakeGame.h"
#include "support/FakeTerrain.h"
#include "support/TempFileManager.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::StandardMesh;
using geom::StandardMeshTemplate;

// Half sizes of 2, 2 and 3 give the unscaled box a radius of sqrt(4 + 4 + 9), the sqrt(17)
// expected below.
const float c_lo[3] = {-2, -2, -3};
const float c_hi[3] = {2, 2, 3};

// Builds a file whose collision level 0 is empty and whose level 1 holds the box, so a query
// misses until level 1 is chosen. The lods argument sets how many default lod entries the file
// gets.
std::string boxFile(std::size_t lods = 0)
{
    MeshFileContent content;
    std::copy_n(c_lo, 3, content.boxMin);
    std::copy_n(c_hi, 3, content.boxMax);
    content.collision = {std::nullopt,
                      CollisionEntry{geom::CID_SimpleCollisionMesh, writeSimpleMeshBlock(boxMeshBlock(c_lo, c_hi))}};
    content.lods.resize(lods);
    return writeMeshFile(content);
}

class StandardMeshTemplateTest : public ::testing::Test {
protected:
    StandardMeshTemplateTest()
    {
        module->init();
        // The name has to match the path in write(); no file exists yet at this point.
        box->init("fixture/box");
    }
    ~StandardMeshTemplateTest() override { module->close(); }

    SmartPtr<StandardMesh> instance()
    {
        // A null from createGeometry stays null through the cast, so callers can compare the
        // result with nullptr.
        return SmartPtr<StandardMesh>::adopt(static_cast<StandardMesh*>(box->createGeometry()));
    }

    bool write(const std::string& bytes) { return files.folder().write("standardmesh/fixture/box.sm", bytes); }

    DebugRecorder debug;
    SmartPtr<geom::GeometryBaseModule> module = SmartPtr<geom::GeometryBaseModule>::adopt(new geom::GeometryBaseModule);
    TempFileManager files;
    CollisionClasses registry;
    // Declared after registry because it is built from registry.classes(), which also means it is
    // destroyed first.
    SmartPtr<StandardMeshTemplate> box = SmartPtr<StandardMeshTemplate>::adopt(new StandardMeshTemplate(registry.classes()));
};

TEST_F(StandardMeshTemplateTest, AMissingFileGivesNoInstanceUntilItAppears)
{
    EXPECT_EQ(box->getPath(), "StandardMesh/");
    EXPECT_EQ(box->getTextureFadeMaxDist(), 200.0f);
    EXPECT_EQ(box->getCullFactor(), 0.03f);
    EXPECT_EQ(box->getScale(), Vec3(1, 1, 1));
    EXPECT_EQ(box->getLodDistance(3), 0.0f);
    EXPECT_EQ(box->getAlphaLodDistance(), 100.0f);
    EXPECT_EQ(box->getAlphaTestValue(), 0.0f);
    EXPECT_EQ(box->getTriangleSortLodDistance(), 10.0f);
    EXPECT_FALSE(box->getHasDynamicShadow());
    EXPECT_EQ(box->getShadowAmbient(), Vec3(0, 0, 0));
    EXPECT_EQ(box->getuseCluster(), "");
    box->setTextureFadeMaxDist(50);
    // The value is one over the square of the distance: 1 / (50 * 50) = 0.0004.
    EXPECT_FLOAT_EQ(box->getTextureFadeInverseSquare(), 0.0004f);

    EXPECT_EQ(instance(), nullptr);
    // Asking twice shows that a missing file is not remembered as a failure: once it is written,
    // the next call loads it without a reload.
    EXPECT_EQ(instance(), nullptr);
    EXPECT_TRUE(debug.records().empty());
    ASSERT_TRUE(write(boxFile(4)));
    auto mesh = instance();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getTemplate(), box.get());
    EXPECT_EQ(box->getLodCount(), 4u);
    EXPECT_EQ(box->getLodDistance(2), 300.0f);
    // The four levels have indices 0 to 3, so index 4 is past the end and gives 0, as index 3 did
    // before the file was loaded.
    EXPECT_EQ(box->getLodDistance(4), 0.0f);
}

TEST_F(StandardMeshTemplateTest, ACorruptFileIsReportedOnceAndNeverGivesAnInstance)
{
    std::string bytes = boxFile();
    bytes.resize(bytes.size() - 5);
    ASSERT_TRUE(write(bytes));
    EXPECT_EQ(instance(), nullptr);
    // The failure is remembered, so the second request adds no second warning.
    EXPECT_EQ(instance(), nullptr);
    ASSERT_EQ(debug.texts(c_DTWarning).size(), 1u);
    EXPECT_NE(debug.texts(c_DTWarning)[0].find("fixture/box"), std::string::npos);
}

TEST_F(StandardMeshTemplateTest, AnInstanceCollidesAtItsScaleOnTheSharedLevelAndWritesItsScale)
{
    ASSERT_TRUE(write(boxFile()));
    box->setScale(Vec3(2, 1, 1));
    auto mesh = instance();
    ASSERT_NE(mesh, nullptr);
    auto earlier = SmartPtr<StandardMesh>::adopt(static_cast<StandardMesh*>(box->createGeometry()));
    // Instances come from the module's pool, many to a block.
    auto* pool = static_cast<MemoryPool*>(StandardMesh::memoryPool());
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->owns(mesh.get()));
    EXPECT_TRUE(pool->owns(earlier.get()));
    EXPECT_EQ(pool->getElementsPerBlock(), 4096u);
    // The template's scale applies to queries; the box stays unscaled.
    EXPECT_FLOAT_EQ(mesh->getRadius(), std::sqrt(17.0f));
    EXPECT_TRUE(mesh->isScaled());
    EXPECT_EQ(mesh->getNumCollisionLods(), 2u);

    Vec3 normal, point;
    float a = 0, b = 0, c = 0;
    const Vec3 start(10, 0, 0), along(-20, 0, 0);
    EXPECT_FALSE(mesh->getDistanceToGeometry(false, Mat4(), start, along, normal, point, a, b, c, nullptr));
    // The level is set through one mesh and read back through the other, since both use the
    // template's.
    mesh->setCollisionLod(1);
    EXPECT_EQ(earlier->getCollisionLod(), 1u);
    ASSERT_TRUE(mesh->getDistanceToGeometry(false, Mat4(), start, along, normal, point, a, b, c, nullptr));
    // The box side at x = 2 is met at x = 4 because of the x scale of 2.
    EXPECT_EQ(point, Vec3(4, 0, 0));
    // This flag is global, so a query on a scaled mesh has to leave it cleared or it would still
    // be set for the next query.
    EXPECT_FALSE(geom::g_scaled);

    mesh->setCollisionLod(2);
    EXPECT_TRUE(debug.contains(c_DTWarning, "Cannot set lod 2 that exceeds the total number of lods 2"));
    EXPECT_EQ(mesh->getCollisionLod(), 1u);

    mesh->setScale(Vec3(4, 1, 2));
    // The box grows by new scale over old, (4, 1, 2) / (2, 1, 1) = (2, 1, 2), which takes its
    // corner from (2, 2, 3) to (4, 2, 6).
    EXPECT_EQ(mesh->getBoundingBox().m_max, Vec3(4, 2, 6));
    EXPECT_FLOAT_EQ(mesh->getRadius(), std::sqrt(16.0f + 4.0f + 36.0f));
    mesh->setScale(Vec3(0, 1, 1));
    mesh->setScale(Vec3(1, NAN, 1));
    // One warning came from the refused lod and one from each refused scale; zero and NaN both
    // leave the earlier scale in place.
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 3u);
    EXPECT_EQ(mesh->getScale(), Vec3(4, 1, 2));

    auto script = SmartPtr<io::MemStream>::adopt(new io::MemStream);
    EXPECT_TRUE(mesh->makeScript(static_cast<io::IMemStream*>(script.get())));
    EXPECT_EQ(std::string(static_cast<const char*>(script->getPtr()), script->getSize()),
              "Object.geometry.scale 4/1/2\n");
    mesh->setScale(Vec3(1, 1, 1));
    EXPECT_FALSE(mesh->isScaled());
    // The box went with the ratios from (2, 1, 1), at which it was unscaled.
    EXPECT_EQ(mesh->getBoundingBox().m_max, Vec3(1, 2, 3));
    EXPECT_EQ(mesh->getPortalCount(), 0);
}

// The responses and the AI read the shared level's records as the file has
// them: unscaled, in the mesh's frame, and none where the level is empty.
TEST_F(StandardMeshTemplateTest, VerticesAndFacesAreTheSharedLevelsUnscaled)
{
    ASSERT_TRUE(write(boxFile()));
    box->setScale(Vec3(2, 1, 1));
    auto mesh = instance();
    auto other = instance();
    ASSERT_NE(mesh, nullptr);
    collision::ICollisionMesh* view = mesh.get();
    EXPECT_EQ(view->getVertexCount(), 0u);
    EXPECT_EQ(view->getVertices(), nullptr);
    EXPECT_EQ(view->getFaceCount(), 0u);
    EXPECT_EQ(view->getFaces(), nullptr);

    // Setting the level on the other instance fills the view of this one too.
    other->setCollisionLod(1);
    ASSERT_EQ(view->getVertexCount(), 8u);
    ASSERT_EQ(view->getFaceCount(), 12u);
    const geom::CollisionVertex* vertices = view->getVertices();
    const geom::CollisionFace* faces = view->getFaces();
    ASSERT_NE(vertices, nullptr);
    ASSERT_NE(faces, nullptr);
    // With an x scale of 2 a scaled corner would be at x = 4; the record still says 2.
    EXPECT_EQ(vertices[7].position, Vec3(2, 2, 3));
    EXPECT_EQ(vertices[0].position, Vec3(-2, -2, -3));
    // The +x side, as the box block lists it second.
    EXPECT_EQ(faces[2].material, 1u);
    EXPECT_EQ(vertices[faces[2].v0].position.x, 2.0f);

    // Starts with three entries to show that getPortal empties the list it is given.
    std::vector<Vec3> corners(3);
    mesh->getPortal(0, corners);
    EXPECT_TRUE(corners.empty());
    EXPECT_EQ(mesh->getPortalVertexCount(0), 0u);
}

TEST_F(StandardMeshTemplateTest, LightSamplingFollowsTheFileAndNamesTheLightmapByPlace)
{
    MeshFileContent content;
    content.version = 10;
    content.lightSampling = true;
    ASSERT_TRUE(write(writeMeshFile(content)));
    box->setName("bunker");
    auto mesh = instance();
    ASSERT_NE(mesh, nullptr);
    geom::ILightSampleable2* sampleable =
        static_cast<geom::ILightSampleable2*>(mesh->queryInterface(geom::IID_ILightSampleable2));
    ASSERT_NE(sampleable, nullptr);
    EXPECT_TRUE(sampleable->isActive());
    EXPECT_EQ(sampleable->begin(), nullptr);

    // Lives on the stack, so release only counts down and deletes nothing. The count starts at 1
    // for the reference that end() has to give back, which is why it must be 0 afterwards.
    struct Sampling : geom::ILightSampling2 {
        u32 addRef() override { return ++refs; }
        u32 release() override { return --refs; }
        IBase* queryInterface(u32) override { return nullptr; }
        u32 refs = 1;
    } sampling;
    EXPECT_TRUE(sampleable->end(&sampling));
    EXPECT_EQ(sampling.refs, 0u);

    FakeGame game;
    game.levelPath = "mods/vh6620/levels/hill/";
    kelv::vh::game = static_cast<kelv::vh::IGame*>(&game);
    Mat4 placed;
    placed.setTranslation(Vec3(100.7f, 20.2f, -35.9f));
    mesh->setTransformation(placed);
    // Coordinates are cut toward zero, so -35.9 becomes -35, and its minus sign follows the
    // separating dash.
    EXPECT_EQ(mesh->getLightmapName(), "mods/vh6620/levels/hill/ObjectLightmaps/bunker_100-20--35.tga");
    // The mesh is not told of this change, yet its name follows, so it reads the caller's matrix,
    // which has to stay alive. The cases are -0.5 cut to 0, 3e10 held at the largest 32-bit
    // integer, and NaN taken as 0.
    placed.setTranslation(Vec3(-0.5f, 3e10f, NAN));
    EXPECT_EQ(mesh->getLightmapName(), "mods/vh6620/levels/hill/ObjectLightmaps/bunker_0-2147483647-0.tga");
    kelv::vh::game = nullptr;

    // A file without the flag takes no part.
    content.version = 9;
    // lightSampling is still true in the content; the lower version alone turns sampling off. The
    // interface obtained earlier sees the change after the reload.
    ASSERT_TRUE(write(writeMeshFile(content)));
    ASSERT_TRUE(box->reload());
    EXPECT_FALSE(sampleable->isActive());
}

TEST_F(StandardMeshTemplateTest, TheIntensityMovesOverTheTerrainsFadeTime)
{
    ASSERT_TRUE(write(boxFile()));
    auto mesh = instance();
    ASSERT_NE(mesh, nullptr);
    FakeTerrain terrain;
    terrain.fadeTime = 2.0f;
    collision::terrainBase = &terrain;
    struct Step {
        float target, time, expected;
    };
    // Half the fade time goes half way; a longer time or -1 reaches the target.
    for (const Step& step : {Step{100, 1, 177.5f}, Step{0, 5, 0}, Step{50, -1, 50}, Step{150, 0.5f, 75}}) {
        mesh->setIntensity(step.target, step.time);
        EXPECT_FLOAT_EQ(mesh->getIntensity(), step.expected) << step.target << " " << step.time;
    }
    // Without a fade time there is nothing to fade over.
    terrain.fadeTime = 0.0f;
    mesh->setIntensity(10, 1);
    EXPECT_FLOAT_EQ(mesh->getIntensity(), 10.0f);
    collision::terrainBase = nullptr;
}

} // namespace
} // namespace vhtest
