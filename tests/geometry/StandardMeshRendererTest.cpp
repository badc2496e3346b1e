/*
 * Checks the list of live meshes that the renderer keeps, along with its default settings, clock
 * and lightmap flag. Meshes find the renderer through the global standardMeshRenderer: one made
 * while it is set adds itself and takes itself off when destroyed. A test that wants to control
 * the list by hand leaves the global unset and calls addMesh and removeMesh directly.
 */
#include "geometry/StandardMeshRenderer.h"

#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "geometry/GeometryBaseModule.h"
#include "geometry/StandardMesh.h"
#include "geometry/StandardMeshTemplate.h"
#include "support/DebugRecorder.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::StandardMeshRenderer;

class StandardMeshRendererTest : public ::testing::Test {
protected:
    StandardMeshRendererTest() { module->init(); }
    ~StandardMeshRendererTest() override
    {
        // The global outlives the fixture, so it is cleared here, before the renderer member it
        // may point to is released.
        geom::standardMeshRenderer = nullptr;
        module->close();
    }

    SmartPtr<geom::StandardMesh> mesh()
    {
        return SmartPtr<geom::StandardMesh>::adopt(new geom::StandardMesh(tree.get()));
    }

    DebugRecorder debug;
    SmartPtr<geom::GeometryBaseModule> module = SmartPtr<geom::GeometryBaseModule>::adopt(new geom::GeometryBaseModule);
    SmartPtr<StandardMeshRenderer> renderer = SmartPtr<StandardMeshRenderer>::adopt(new StandardMeshRenderer);
    SmartPtr<geom::StandardMeshTemplate> tree = SmartPtr<geom::StandardMeshTemplate>::adopt(new geom::StandardMeshTemplate);
};

TEST_F(StandardMeshRendererTest, MeshesListThemselvesWhileTheyLive)
{
    auto before = mesh(); // made while no renderer was installed
    geom::standardMeshRenderer = renderer.get();
    auto first = mesh();
    auto second = mesh();
    ASSERT_EQ(renderer->getMeshes().size(), 2u);
    EXPECT_EQ(renderer->getMeshes().front(), static_cast<geom::IStandardMesh*>(first.get()));
    first = nullptr;
    // This mesh was not listed, yet its end must log no error, as the last check shows; only an
    // explicit removeMesh of an unlisted mesh does that.
    before = nullptr;
    ASSERT_EQ(renderer->getMeshes().size(), 1u);
    EXPECT_EQ(renderer->getMeshes().front(), static_cast<geom::IStandardMesh*>(second.get()));
    second = nullptr;
    EXPECT_TRUE(renderer->getMeshes().empty());
    EXPECT_TRUE(debug.texts(c_DTError).empty());
}

TEST_F(StandardMeshRendererTest, RemovingTakesOneEntryAndAnUnlistedMeshIsAnError)
{
    // No renderer is installed here, so the mesh doesn't list itself and the entries are just the
    // two added below.
    auto m = mesh();
    renderer->addMesh(m.get());
    renderer->addMesh(m.get());
    renderer->removeMesh(m.get());
    EXPECT_EQ(renderer->getMeshes().size(), 1u);
    EXPECT_TRUE(debug.texts(c_DTError).empty());
    renderer->removeMesh(m.get());
    renderer->removeMesh(m.get());
    EXPECT_TRUE(renderer->getMeshes().empty());
    EXPECT_EQ(debug.texts(c_DTError), std::vector<std::string>{"Couldn't find StandardMesh in list"});
}

TEST_F(StandardMeshRendererTest, KeepsItsSettingsClockAndLightmapFlag)
{
    EXPECT_TRUE(renderer->getEnable());
    EXPECT_EQ(renderer->getFogRange(), Vec2(8000, 10000));
    EXPECT_EQ(renderer->getSwayLodDistance(), 40.0f);
    // The steps add up: 0.25 and 0.5 give 0.75.
    renderer->update(0.25f);
    renderer->update(0.5f);
    EXPECT_FLOAT_EQ(renderer->getTime(), 0.75f);

    renderer->reloadLightmaps();
    EXPECT_TRUE(renderer->getLightmapsLoaded());
    renderer->unloadLightmaps();
    EXPECT_FALSE(renderer->getLightmapsLoaded());
    EXPECT_NE(renderer->queryInterface(io::IID_IFileChangeListener), nullptr);
}

} // namespace
} // namespace vhtest
