#include "io/commands/Module.h"

#include "base/ClassFactory.h"
#include "base/ConsoleObjects.h"
#include "io/AsyncMultiStreamer.h"
#include "io/ControlMap.h"
#include "io/ControlMapManager.h"
#include "io/FileChangeManager.h"
#include "io/FileManager.h"
#include "io/NullCacheManager.h"
#include "io/NullInputDeviceManager.h"
#include "io/NullResourceManager.h"
#include "io/System.h"

namespace kelv::sarn::io {

void Module::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_ControlMap, "kelv.sarn.io.ControlMap.Standard", &ClassFactory<ControlMap>::create});
    list.push_back({CID_NullInputDeviceManager, "kelv.sarn.io.InputDeviceManager.Null",
                    &ClassFactory<NullInputDeviceManager>::create});
    list.push_back({CID_NullResourceManager, "kelv.sarn.io.ResourceManager.Null",
                    &ClassFactory<NullResourceManager>::create});
    list.push_back({CID_NullCacheManager, "kelv.sarn.io.CacheManager.Null", &ClassFactory<NullCacheManager>::create});
    list.push_back({CID_ControlMapManager, "kelv.sarn.io.ControlMapManager.Standard",
                    &ClassFactory<ControlMapManager>::create});
}

void Module::getSingletonList(std::vector<SingletonRegInfo>& list)
{
    // The file manager, watcher and streamer classes come from the file module.
    list.push_back(makeSingletonRegInfo("FileManager", &fileManager, IID_IFileManager, CID_FileManager));
    list.push_back(
        makeSingletonRegInfo("FileChangeManager", &fileChangeManager, IID_IFileChangeManager, CID_FileChangeManager));
    list.push_back(
        makeSingletonRegInfo("ResourceManager", &resourceManager, IID_IResourceManager, CID_NullResourceManager));
    list.push_back(makeSingletonRegInfo("CacheManager", &cacheManager, IID_ICacheManager, CID_NullCacheManager));
    list.push_back(makeSingletonRegInfo("AsyncMultiStreamer", &asyncMultiStreamer, IID_IAsyncMultiStreamer,
                                        CID_AsyncMultiStreamer));
    list.push_back(makeSingletonRegInfo("InputDeviceManager", &inputDeviceManager, IID_IInputDeviceManager,
                                        CID_NullInputDeviceManager));
    list.push_back(makeSingletonRegInfo("ControlMapManager", &controlMapManager, IID_IControlMapManager,
                                        CID_ControlMapManager));
}

bool Module::init()
{
    mainConsoleObjects.registerConsoleObjects(m_consoleObjects);
    mainConsoleObjects.registerTypeConversion("std::string", "string");
    System::resetExactTime();
    return true;
}

bool Module::close()
{
    mainConsoleObjects.unregisterConsoleObjects(m_consoleObjects);
    return true;
}

} // namespace kelv::sarn::io
