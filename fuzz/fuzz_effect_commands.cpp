// Runs command lines of the effects module with arbitrary arguments while a
// template of each of its six type names is active in turn, then has each
// template write its script and make, run and end an object; after that the
// curve and blend-mode readers get the input's text. The input's first byte
// picks the kind to start from; each line's first byte picks a command of
// the module's list (or a bundle member line), the rest of the line is its
// arguments. Any crash, hang or sanitizer report is a fault: scripts of a
// mod are outside input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/BlendMode.h"
#include "base/Debug.h"
#include "base/OverTimeDistribution.h"
#include "base/OverTimeVec4Distribution.h"
#include "base/SmartPtr.h"
#include "console/OldConsole.h"
#include "io/IConsoleSaveable.h"
#include "io/MemStream.h"
#include "support/EffectScriptWorld.h"
#include "world/BundleTemplate.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"

using namespace kelv::sarn;

namespace {

constexpr int c_maxLines = 32;
constexpr int c_steps = 4;

void quiet(const DebugRecord&) {}

struct Harness {
    vhtest::EffectScriptWorld scene;
    io::OldConsole console{true, scene.registry};
    // Every row of the module's list, as "group.name", plus the member lines
    // that give bundles something to start and stop.
    std::vector<std::string> commands{"ObjectTemplate.addTemplate", "ObjectTemplate.setActiveTemplate"};

    Harness()
    {
        Debug::setHookForAll(&quiet);
        for (ConsoleObject* c : world::fxModuleCommands())
            commands.push_back(c->getObjectName() + "." + c->getFunctionName());
    }

    std::string run(const std::string& line)
    {
        std::string result;
        console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
        return result;
    }

    // Writes the template's script, then makes an object of it, runs it a few
    // steps with each message and ends it.
    static void exercise(world::IObjectTemplate* t)
    {
        if (auto* saveable = static_cast<io::IConsoleSaveable*>(t->queryInterface(io::IID_IConsoleSaveable))) {
            auto stream = SmartPtr<io::MemStream>::adopt(new io::MemStream);
            saveable->makeScript(static_cast<io::IMemStream*>(stream.get()));
        }
        world::IObject* object = t->createObject();
        if (object == nullptr)
            return;
        object->init();
        for (int step = 0; step < c_steps; ++step) {
            object->handleMessage(world::TemplateMessage(step + 2), nullptr);
            object->handleUpdate(0.25f, 0);
        }
        // A bundle whose lifetime ran out has already handed itself over.
        object->destroy();
        world::objectManager->destroyObjects();
    }
};

void readCurves(const std::string& text)
{
    OverTimeDistribution curve(0.0f);
    ConsoleCodec<OverTimeDistribution>::read(text, curve);
    float sum = 0.0f;
    for (int i = 0; i < OverTimeDistribution::c_sampleCount; ++i)
        sum += curve.getSample(i);
    for (float t : {-1.0f, 0.0f, 0.005f, 0.5f, 0.999f, 1.0f, 2.0f})
        sum += curve.sample(t);
    (void)ConsoleCodec<OverTimeDistribution>::write(curve);
    OverTimeVec4Distribution curves(Vec4(0.0f, 0.0f, 0.0f, 0.0f));
    ConsoleCodec<OverTimeVec4Distribution>::read(text, curves);
    (void)ConsoleCodec<OverTimeVec4Distribution>::write(curves);
    rend::BlendMode mode{};
    ConsoleCodec<rend::BlendMode>::read(text, mode);
    (void)ConsoleCodec<rend::BlendMode>::write(mode);
    (void)sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness h;
    if (size == 0)
        return 0;
    h.scene.templates->deleteAll();
    world::BundleTemplate::mActiveMemberId = 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size() && lines.size() < c_maxLines;) {
        const std::size_t stop = std::min(text.find('\n', start), text.size());
        const std::string raw = text.substr(start, stop - start);
        start = stop + 1;
        if (!raw.empty())
            lines.push_back(h.commands[static_cast<unsigned char>(raw[0]) % h.commands.size()] + " " +
                            raw.substr(1));
    }
    constexpr std::size_t kinds = std::size(vhtest::EffectScriptWorld::c_typeNames);
    for (std::size_t k = 0; k < kinds; ++k) {
        const char* type = vhtest::EffectScriptWorld::c_typeNames[(data[0] + k) % kinds].name;
        h.run(std::string("ObjectTemplate.create ") + type + " fuzz" + type);
        for (const std::string& line : lines)
            h.run(line);
    }
    for (world::IObjectTemplate* t : h.scene.templates->getTemplateList())
        Harness::exercise(t);
    readCurves(text);
    return 0;
}
