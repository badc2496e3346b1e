// The administration's table of named layers.
#include <gtest/gtest.h>

#include <string>

#include "tools/ObjectTemplateAdm.h"

namespace vhtest::tools {
namespace {

using kelv::sarn::tool::ObjectTemplateAdm;

// Drives the administration's layer table through creating, hiding, activating, renaming and
// removing layers, and reads the effect back as slot numbers and listing text. The active layer's
// name and number are static members shared by every administration in the process, so the
// constructor resets both before a test starts. A fresh table already holds main in slot 0.
class LayerTable : public ::testing::Test {
protected:
    LayerTable()
    {
        ObjectTemplateAdm::mActiveLayer = "None";
        ObjectTemplateAdm::mActiveLayerId = -1;
    }
    ObjectTemplateAdm adm;
};

TEST_F(LayerTable, ListsSlotZeroAndMarksTheActiveLayer)
{
    EXPECT_EQ(adm.listLayers(), "0 main \n");
    adm.setActiveLayerId(0);
    EXPECT_EQ(adm.listLayers(), "0 main is active\n");
    adm.createNewLayer("bridges");
    adm.createNewLayer("roads");
    adm.hideLayer("bridges");
    EXPECT_EQ(adm.listLayers(), "0 main \n1 bridges is hidden \n2 roads is active\n");
    // Slot 2 is the last one in use, so the step to the next layer wraps round to slot 0.
    adm.activateNextLayer();
    EXPECT_EQ(ObjectTemplateAdm::mActiveLayerId, 0);
    EXPECT_EQ(ObjectTemplateAdm::mActiveLayer, "main");
}

TEST_F(LayerTable, SlotZeroIsNeverRemovedOrRenamedButItsNameCountsAsNew)
{
    adm.removeLayer("main");
    adm.renameLayer("other", "main");
    EXPECT_EQ(adm.getLayerId("main"), 0);
    // The search for an existing name passes over slot 0, so a second main goes into slot 1 and
    // becomes active.
    adm.createNewLayer("main");
    EXPECT_EQ(ObjectTemplateAdm::mActiveLayerId, 1);
    adm.createNewLayer("bridges");
    adm.setActiveLayerId(0);
    adm.createNewLayer("bridges");
    EXPECT_EQ(ObjectTemplateAdm::mActiveLayerId, 0) << "an existing name is not activated";
    EXPECT_EQ(adm.getLayerId(""), 3);
    adm.removeLayer("main"); // finds slot 0 first, so nothing goes
    adm.removeLayer("bridges");
    EXPECT_EQ(adm.getLayerId(""), 2);
}

TEST_F(LayerTable, The128thSlotIsTheLastOne)
{
    // Slot 0 is taken from the start, so 127 creations fill slots 1 to 127 and the number in a
    // name is also its slot.
    for (int i = 1; i < ObjectTemplateAdm::c_layerCount; ++i)
        adm.createNewLayer("layer" + std::to_string(i));
    EXPECT_EQ(adm.getLayerId("layer127"), 127);
    // With the table full the request is dropped, and layer127 stays active.
    adm.createNewLayer("more");
    EXPECT_EQ(adm.getLayerId("more"), -1);
    EXPECT_EQ(ObjectTemplateAdm::mActiveLayerId, 127);
    std::string name;
    EXPECT_FALSE(adm.getLayerName(128, name));
    EXPECT_FALSE(adm.isLayerHidden(-1));
}

} // namespace
} // namespace vhtest::tools
