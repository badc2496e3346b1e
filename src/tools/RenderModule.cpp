/*
 * Hooks the render side into the module system: one module registers and unregisters its console
 * objects, the other hands over the id, name and factory of each class, so that instances can be
 * made without naming the C++ type.
 */
#include "tools/RenderModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleObjects.h"
#include "tools/RenderBlocks.h"
#include "tools/RenderView.h"

namespace kelv::sarn::rend {

bool Module::init()
{
    mainConsoleObjects.registerConsoleObjects(m_consoleObjects);
    return true;
}

bool Module::close()
{
    mainConsoleObjects.unregisterConsoleObjects(m_consoleObjects);
    return true;
}

void MiscModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_RenderView, "kelv.sarn.rend.RenderView.Standard", &ClassFactory<RenderView>::create});
    list.push_back({CID_MemIndexBlock, "kelv.sarn.rend.IndexBlock.Memory", &ClassFactory<MemIndexBlock>::create});
    list.push_back({CID_MemVertexBlock, "kelv.sarn.rend.VertexBlock.Memory", &ClassFactory<MemVertexBlock>::create});
}

} // namespace kelv::sarn::rend
