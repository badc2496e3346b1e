#include "iocommands/Module.h"

#include <iterator>
#include <utility>

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "console/Console.h"
#include "console/ConsoleUtils.h"
#include "io/AsyncMultiStreamer.h"
#include "io/ControlMap.h"
#include "io/ControlMapManager.h"
#include "io/FileChangeManager.h"
#include "io/FileManager.h"
#include "io/NullCacheManager.h"
#include "io/NullInputDeviceManager.h"
#include "io/NullResourceManager.h"
#include "io/System.h"
#include "net/INetworkableInfoManager.h"
#include "iocommands/ConsoleCommands.h"
#include "iocommands/IoCommands.h"

namespace kelv::sarn::io {

namespace {

struct NumberConstant {
    const char* name;
    u32 value;
};

// Game inputs, then (after the networking constant) player inputs, in the
// order scripts have always seen them published.
constexpr NumberConstant c_gameInputs[] = {
    {"c_GIMenu", 0},           {"c_GIToggleConsole", 1},   {"c_GIEscape", 2},         {"c_GIUp", 3},
    {"c_GIDown", 4},           {"c_GILeft", 5},            {"c_GIRight", 6},          {"c_GIDelete", 37},
    {"c_GIBack", 38},          {"c_GIScript1", 7},         {"c_GIScript2", 8},        {"c_GIScript3", 9},
    {"c_GIScript4", 10},       {"c_GIScript5", 11},        {"c_GIScript6", 39},       {"c_GIScript7", 40},
    {"c_GIScript8", 41},       {"c_GIScript9", 42},        {"c_GIScript10", 43},      {"c_GIScript11", 44},
    {"c_GIScript12", 45},      {"c_GIPageUp", 12},         {"c_GIPageDown", 13},      {"c_GIRightShift", 14},
    {"c_GILeftShift", 15},     {"c_GILeftCtrl", 16},       {"c_GIRightCtrl", 17},     {"c_GILeftAlt", 18},
    {"c_GIRightAlt", 19},      {"c_GIOk", 20},             {"c_GITab", 34},           {"c_GIEnter", 36},
    {"c_GICancel", 21},        {"c_GIQuit", 33},           {"c_GIMouseLookX", 26},    {"c_GIMouseLookY", 27},
    {"c_GIMouseWheelDown", 32}, {"c_GIMouseWheelUp", 31},  {"c_GIInGameMenu", 28},    {"c_GISayAll", 29},
    {"c_GISayTeam", 30},       {"c_GIToolTip", 24},        {"c_GIScreenShot", 22},    {"c_GITogglePause", 25},
    {"c_GIShowScoreBoard", 35}, {"c_GIShowMapVote", 46},   {"c_GINone", 47},
};

constexpr NumberConstant c_playerInputs[] = {
    {"c_PIShowScoreBoard", 49}, {"c_PIShowMapVote", 52},  {"c_PIVoteYes", 53},       {"c_PIVoteNo", 54},
    {"c_PILie", 28},           {"c_PICrouch", 29},         {"c_PIYaw", 0},            {"c_PIPitch", 1},
    {"c_PIRoll", 2},           {"c_PIThrottle", 3},        {"c_PIMouseLookX", 4},     {"c_PIMouseLookY", 5},
    {"c_PICameraX", 6},        {"c_PICameraY", 7},         {"c_PINumInput", 55},      {"c_PIFire", 8},
    {"c_PIAltFire", 23},       {"c_PIReload", 24},         {"c_PIAction", 9},         {"c_PIUse", 10},
    {"c_PIMouseLook", 11},     {"c_PIDrop", 25},           {"c_PIMap", 50},           {"c_PIZoomMap", 51},
    {"c_PINextItem", 46},      {"c_PIPrevItem", 47},       {"c_PICommunication", 48}, {"c_PIWalk", 12},
    {"c_PIRun", 13},           {"c_PIToggleCameraMode", 26}, {"c_PICameraMode1", 30}, {"c_PICameraMode2", 31},
    {"c_PICameraMode3", 32},   {"c_PICameraMode4", 33},    {"c_PIToggleCamera", 27},  {"c_PINone", 55},
    {"c_PIMenuSelect1", 14},   {"c_PIMenuSelect2", 15},    {"c_PIMenuSelect3", 16},   {"c_PIMenuSelect4", 17},
    {"c_PIMenuSelect5", 18},   {"c_PIMenuSelect6", 19},    {"c_PIMenuSelect7", 20},   {"c_PIMenuSelect8", 21},
    {"c_PIMenuSelect9", 22},   {"c_PIRadio1", 34},         {"c_PIRadio2", 35},        {"c_PIRadio3", 36},
    {"c_PIRadio4", 37},        {"c_PIRadio5", 38},         {"c_PIRadio6", 39},        {"c_PIRadio7", 40},
    {"c_PIRadio8", 41},        {"c_PIScreenShot", 42},     {"c_PIToolTip", 43},       {"c_PISayAll", 44},
    {"c_PISayTeam", 45},
};

void addNumberConstants(const NumberConstant* first, const NumberConstant* last)
{
    for (; first != last; ++first)
        addConstantHelper(first->name, first->value);
}

void publishConstants()
{
    // The server build reports itself as a release build for the Win32 platform,
    // which is what content scripts test for.
    addConstantToAllConsoles("c_Debug", "0");
    addConstantToAllConsoles("c_Release", "1");
    addConstantToAllConsoles("c_Xbox", "0");
    addConstantToAllConsoles("c_Win32", "1");
    addConstantToAllConsoles("c_DTDebug", "0");
    addConstantToAllConsoles("c_DTInfo", "1");
    addConstantToAllConsoles("c_DTWarning", "2");
    addConstantToAllConsoles("c_DTAssert", "3");
    addConstantToAllConsoles("c_DTError", "4");
    addConstantFloatHelper("c_CMMinFallTime", 0.001f);
    addConstantFloatHelper("c_CMNonRepetive", 10000.0f);
    addConstantFloatHelper("c_CMPushAndHold", 0.0f);
    addConstantHelper("c_noAccess", 0);
    addConstantHelper("c_endUserAccess", endUserAccess);
    addConstantHelper("c_fullAccess", fullAccess);
    addConstantHelper("c_totalAccess", 7);
    addNumberConstants(std::begin(c_gameInputs), std::end(c_gameInputs));
    addConstantFloatHelper("c_NIGhostAlways", -1.0f);
    addNumberConstants(std::begin(c_playerInputs), std::end(c_playerInputs));
}

// Built once and kept for the process: descriptors outlive the module.
cmd::CommandList& moduleCommands()
{
    static cmd::CommandList* list = [] {
        std::vector<cmd::CommandRow> rows;
        appendConsoleCommands(rows);
        appendUtilsCommands(rows);
        appendInputCommands(rows);
        appendFileCommands(rows);
        return new cmd::CommandList(rows);
    }();
    return *list;
}

} // namespace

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
    list.push_back(makeSingletonRegInfo("NetworkableInfoManager", &networkableInfoManager,
                                        IID_INetworkableInfoManager, CID_NetworkableInfoManager));
}

bool Module::init()
{
    // A second init (a second module object) must not list the commands twice.
    static bool registered = false;
    if (!std::exchange(registered, true)) {
        m_consoleObjects = moduleCommands().list();
        mainConsoleObjects.registerConsoleObjects(m_consoleObjects);
    }
    mainConsoleObjects.registerTypeConversion("std::string", "string");
    System::resetExactTime();
    publishConstants();
    return true;
}

bool Module::close()
{
    mainConsoleObjects.unregisterConsoleObjects(m_consoleObjects);
    return true;
}

} // namespace kelv::sarn::io
