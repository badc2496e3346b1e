// The start-up object in-process: its modules' singletons and one frame's work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ClassManager.h"
#include "console/OldConsole.h"
#include "effects/Emitter.h"
#include "io/AsyncMultiStreamer.h"
#include "io/FileChangeManager.h"
#include "io/FileManager.h"
#include "io/ICacheManager.h"
#include "io/IControlMapManager.h"
#include "io/IResourceManager.h"
#include "io/InputDevice.h"
#include "server/Setup.h"
#include "net/INetworkableInfoManager.h"
#include "support/DebugRecorder.h"
#include "support/FakeClock.h"

namespace io = kelv::sarn::io;
using Startup = kelv::vh::Setup;

namespace {

std::vector<std::string> g_frameLog;

class CountingFileManager : public io::FileManager {
public:
    void update() override
    {
        g_frameLog.push_back("files");
        FileManager::update();
    }
};

// Ends the loop after the first frame's work.
class CountingFileChangeManager : public io::FileChangeManager {
public:
    void update() override
    {
        g_frameLog.push_back("changes");
        if (kelv::vh::setup)
            kelv::vh::setup->requestQuit();
        FileChangeManager::update();
    }
};

} // namespace

TEST(Startup, ModulesMakeTheIOSingletons)
{
    vhtest::DebugRecorder rec;
    // The program's own registry: the world's managers make their parts
    // through it while the singletons are made.
    Startup s;
    ASSERT_TRUE(s.initModules(kelv::sarn::classManager));
    EXPECT_NE(io::fileManager, nullptr);
    EXPECT_NE(io::fileChangeManager, nullptr);
    EXPECT_NE(io::resourceManager, nullptr);
    EXPECT_NE(io::cacheManager, nullptr);
    EXPECT_NE(io::asyncMultiStreamer, nullptr);
    EXPECT_NE(io::controlMapManager, nullptr);
    EXPECT_NE(io::networkableInfoManager, nullptr);
    // The server has no input devices: that singleton is switched off.
    EXPECT_EQ(io::inputDeviceManager, nullptr);
    EXPECT_TRUE(rec.texts(kelv::sarn::c_DTWarning).empty());
    EXPECT_EQ(rec.texts(kelv::sarn::c_DTError), std::vector<std::string>{});

    s.closeModules();
    EXPECT_EQ(io::fileManager, nullptr);
    EXPECT_EQ(io::fileChangeManager, nullptr);
    EXPECT_EQ(io::resourceManager, nullptr);
    EXPECT_EQ(io::controlMapManager, nullptr);
}

TEST(Startup, AFrameRunsTheFileWorkThenTheConsole)
{
    auto files = kelv::sarn::SmartPtr<CountingFileManager>::adopt(new CountingFileManager);
    auto changes = kelv::sarn::SmartPtr<CountingFileChangeManager>::adopt(new CountingFileChangeManager);
    io::fileManager = files.get();
    io::fileChangeManager = changes.get();
    g_frameLog.clear();

    vhtest::FakeClock clock;
    {
        Startup s(clock);
        s.setPendingRemoteLine("typed");
        s.mainLoop();
        EXPECT_EQ(s.getFrameTimer().frameCount(), 1u);
    }
    io::fileManager = nullptr;
    io::fileChangeManager = nullptr;

    EXPECT_EQ(g_frameLog, (std::vector<std::string>{"files", "changes"}));
    auto* remote = static_cast<io::OldConsole*>(io::remoteConsole);
    EXPECT_EQ(remote->getEditLine(), "typed");
    std::string empty;
    remote->setCurrentLine(empty);
}

TEST(Startup, OneSimulationRate)
{
    const float saved = kelv::sarn::g_simulationFps;
    kelv::vh::g_simulationFps = 20.0f;
    EXPECT_EQ(kelv::sarn::g_simulationFps, 20.0f);
    kelv::sarn::g_simulationFps = saved;
}

TEST(Startup, EmittersScaleTheirRateByTheGamesIntensityScale)
{
    {
        Startup s;
        s.getClientOptions().intensityScale = 3.0f;
        ASSERT_NE(kelv::sarn::world::Emitter::m_intensityScale, nullptr);
        EXPECT_EQ(*kelv::sarn::world::Emitter::m_intensityScale, 3.0f);
    }
    EXPECT_EQ(kelv::sarn::world::Emitter::m_intensityScale, nullptr);
}
