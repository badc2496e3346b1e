// Runs command lines of the game-object module's five groups against one
// template of each of its 23 kinds, each active in turn. The input is cut
// into lines; in each line the first byte picks the group, the second a
// command name of that group (or, with its top bit, the bytes up to the first
// blank as the name) and the rest are the arguments. Any crash or sanitizer
// report is a fault: scripts of a mod are outside input. buildSkeleton and
// buildSkin are left out: they write their files below the working folder,
// as they must, and a fuzz run writes nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Debug.h"
#include "base/SmartPtr.h"
#include "base/StringUtil.h"
#include "console/OldConsole.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "io/FileManager.h"
#include "support/GameObjectScriptWorld.h"
#include "support/MemFiles.h"
#include "world/templ/ObjectTemplateManager.h"

using namespace kelv::sarn;
namespace go = kelv::vh::gameobjects;

namespace {

using Kind = go::ObjTemplVHModule::TypeWord;
const std::span<const Kind> c_kinds = go::ObjTemplVHModule::typeWords();

const char* const c_groups[] = {"Object", "ObjectTemplate", "objectiveManager", "Admin", "Soldier"};

void quiet(const DebugRecord&) {}

struct Harness {
    SmartPtr<io::FileManager> files = SmartPtr<io::FileManager>::adopt(new io::FileManager);
    SmartPtr<vhtest::MemDisk> disk = SmartPtr<vhtest::MemDisk>::adopt(new vhtest::MemDisk(vhtest::MemFileTable{
        {"part.ske", "not a skeleton"},
    }));
    vhtest::GameObjectScriptWorld scene;
    world::ObjectTemplateManager* templates = scene.templates;
    io::OldConsole console{true, scene.registry};
    // The command names of each group, in table order.
    std::vector<std::string> names[std::size(c_groups)];

    Harness()
    {
        Debug::setHookForAll(&quiet);
        files->setBaseSystem(disk.get());
        io::fileManager = files.get();
        for (ConsoleObject* c : go::ObjTemplVHModule::commands())
            for (std::size_t g = 0; g < std::size(c_groups); ++g)
                if (getLowerCase(c->getObjectName()) == getLowerCase(c_groups[g]))
                    names[g].push_back(c->getFunctionName());
    }

    // The kind's template; a line may have deleted it.
    world::IObjectTemplate* templateOf(const Kind& kind)
    {
        const std::string name = std::string("fuzz") + kind.word;
        world::IObjectTemplate* t = templates->getTemplate(name);
        return t ? t : templates->createTemplate(kind.word, name);
    }

    std::string lineOf(const std::string& raw) const
    {
        if (raw.size() < 2)
            return std::string();
        const std::size_t g = static_cast<unsigned char>(raw[0]) % std::size(c_groups);
        const unsigned char pick = static_cast<unsigned char>(raw[1]);
        std::string rest = raw.substr(2);
        std::string name;
        if ((pick & 0x80) == 0 && !names[g].empty()) {
            name = names[g][pick % names[g].size()];
        } else {
            const std::size_t blank = rest.find(' ');
            name = rest.substr(0, blank);
            rest = blank == std::string::npos ? std::string() : rest.substr(blank);
        }
        const std::string line =
            std::string(c_groups[g]) + "." + name + (rest.empty() || rest[0] == ' ' ? "" : " ") + rest;
        return getLowerCase(line).find("build") == std::string::npos ? line : std::string();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness h;
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t stop = std::min(text.find('\n', start), text.size());
        lines.push_back(h.lineOf(text.substr(start, stop - start)));
        start = stop + 1;
    }
    // Every kind in turn, from the one the first byte names.
    std::string result;
    for (std::size_t k = 0; k < c_kinds.size(); ++k) {
        const Kind& kind = c_kinds[(data[0] + k) % c_kinds.size()];
        for (const std::string& line : lines) {
            h.templates->setActiveObjectTemplate(h.templateOf(kind));
            h.console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
        }
    }
    return 0;
}
