// Checks that no source file includes a header of a layer above its own.
// The folders under src/ are layers, bottom to top, in the order below; a file
// may include its own folder and the folders beneath it. Static linking hides
// an upward include until the two libraries grow into each other, so the
// check runs with the tests. A header of src/ is included in quotes, by its
// path from src/ or beside the including file, never with ".."; every file
// lies in a layer; the AI reaches the game only through the faces in
// game/ai/, and the game's objects, rules, world and physics only through
// their faces (I*.h), id and enumeration headers.
// Usage: vh_layercheck <src folder> [known list]   (exit 0 clean, 1 with findings, 2 misuse)
// The known list names upward includes that are still to be undone, one
// "<file> <include>" a line ("src/world/Bundle.cpp rules/IArmor.h"); they are
// reported but pass, so the list can only shrink.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom first.
const std::vector<std::string> kLayers = {
    "base", "io", "console", "net", "iocommands", "world", "geometry", "collision",
    "animation", "physics", "gameobjects", "rules", "effects", "tools", "replication",
    "multiplayer", "game", "listing", "ai", "server",
};

// Layers whose folders are layers again, bottom first: a folder of src/ai
// includes its own and those before it.
const std::map<std::string, std::vector<std::string>> kInnerLayers = {
    {"ai", {"core", "pathfinding", "knowledge", "plan", "bot", "behaviour", "plangen", "interpreter", "strategy",
            "framework", "commands"}},
};

// The inner layer of a path in a layer that has them ("ai/bot/Bot.h" is bot
// of ai), its index, or -1 when the path lies in none of them.
int innerIndex(const std::string& rel, std::string* name = nullptr)
{
    const auto slash = rel.find('/');
    if (slash == std::string::npos)
        return -1;
    const auto inner = kInnerLayers.find(rel.substr(0, slash));
    if (inner == kInnerLayers.end())
        return -1;
    const auto next = rel.find('/', slash + 1);
    if (next == std::string::npos)
        return -1;
    const std::string folder = rel.substr(slash + 1, next - slash - 1);
    if (name)
        *name = folder;
    for (std::size_t i = 0; i < inner->second.size(); ++i)
        if (inner->second[i] == folder)
            return static_cast<int>(i);
    return -1;
}

int layerIndex(const std::string& layer)
{
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == layer)
            return static_cast<int>(i);
    return -1;
}

// The layer of a path relative to src/ ("world/commands/X.h"), or "" when the
// path lies in no layer (a file directly in src/).
std::string layerOf(const std::string& rel)
{
    const auto slash = rel.find('/');
    return slash == std::string::npos ? std::string() : rel.substr(0, slash);
}

// The include of a line, quoted or angled ('#  include "x"' counts too), or
// "" when the line includes nothing.
std::string includeOf(const std::string& line, bool* angled)
{
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0)
        return {};
    const auto open = line.find_first_not_of(" \t", i + 7);
    if (open == std::string::npos || (line[open] != '"' && line[open] != '<'))
        return {};
    *angled = line[open] == '<';
    const auto close = line.find(*angled ? '>' : '"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

bool climbs(const std::string& target)
{
    for (const auto& part : fs::path(target))
        if (part == "..")
            return true;
    return false;
}

// The one folder of the game that the AI may include: the game's faces for it.
bool isGameAIFace(const std::string& resolved)
{
    return resolved.compare(0, 8, "game/ai/") == 0 && resolved.find('/', 8) == std::string::npos &&
           fs::path(resolved).extension() == ".h";
}

// The folders below the game whose concrete classes the AI does not read.
const std::set<std::string> kAIFaceOnly = {"gameobjects", "rules", "world", "physics"};

// Headers of those folders that the AI reads although they are no I*.h face:
// an enumeration with its command text, interfaces named without the I, and
// the world's walks over the object faces.
const std::set<std::string> kAIReadable = {
    "gameobjects/KitType.h",        "gameobjects/commands/KitTypeCodec.h", "gameobjects/FireArmsCallback.h",
    "world/ObjectPredicator.h", "world/ObjectUtils.h",
};

// The AI's own object class for content scripts is a simple object, so its
// two files, and only they, build on the world's simple object.
const std::set<std::string> kAISimpleObjectFiles = {"ai/framework/DummyObject.h", "ai/framework/DummyObject.cpp"};
const std::set<std::string> kSimpleObjectHeaders = {"world/ObjectMemory.h", "world/templ/SimpleObject.h",
                                                    "world/templ/SimpleObjectTemplate.h"};

// Whether the AI file rel may include resolved, a header of kAIFaceOnly.
bool aiMayRead(const std::string& rel, const std::string& resolved)
{
    const std::string name = fs::path(resolved).filename().string();
    const bool face = name.size() > 3 && name[0] == 'I' && std::isupper(static_cast<unsigned char>(name[1])) != 0;
    const bool ids = name.size() > 5 && name.compare(name.size() - 5, 5, "Ids.h") == 0;
    if (face || ids || kAIReadable.count(resolved) != 0)
        return true;
    return kAISimpleObjectFiles.count(rel) != 0 && kSimpleObjectHeaders.count(resolved) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: vh_layercheck <src folder> [known list]\n");
        return 2;
    }
    std::set<std::string> known;
    if (argc == 3) {
        std::ifstream list(argv[2]);
        if (!list) {
            std::fprintf(stderr, "vh_layercheck: cannot read %s\n", argv[2]);
            return 2;
        }
        std::string line;
        while (std::getline(list, line)) {
            std::istringstream words(line);
            std::string file, target;
            if (words >> file >> target && file[0] != '#')
                known.insert(file + " " + target);
        }
    }
    std::set<std::string> seenKnown;
    const fs::path root = fs::path(argv[1]).lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "vh_layercheck: %s is not a folder\n", argv[1]);
        return 2;
    }
    int findings = 0;
    int files = 0;
    std::map<std::string, int> unknown;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec)
            break;
        const auto ext = it->path().extension().string();
        if (!it->is_regular_file(ec) || (ext != ".h" && ext != ".cpp"))
            continue;
        const std::string rel = it->path().lexically_relative(root).generic_string();
        const std::string own = layerOf(rel);
        const int ownIndex = layerIndex(own);
        if (ownIndex < 0) {
            if (!own.empty()) {
                ++unknown[own];
            } else {
                // A header here could be included from anywhere as "X.h".
                std::printf("src/%s: a file directly in src/ lies in no layer\n", rel.c_str());
                ++findings;
            }
            continue;
        }
        ++files;
        std::string innerName;
        const int ownInner = innerIndex(rel, &innerName);
        if (ownInner < 0 && kInnerLayers.count(own) != 0) {
            ++unknown[own + "/" + innerName];
            continue;
        }
        std::ifstream in(it->path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            bool angled = false;
            const std::string target = includeOf(line, &angled);
            if (target.empty())
                continue;
            // Both would hide a climb from the checks below.
            if (climbs(target)) {
                std::printf("src/%s:%d: includes \"%s\": a path that climbs with \"..\"\n", rel.c_str(), number,
                            target.c_str());
                ++findings;
                continue;
            }
            if (angled) {
                if (fs::is_regular_file(root / target, ec)) {
                    std::printf("src/%s:%d: includes <%s>: a header of src/ is included in quotes\n", rel.c_str(),
                                number, target.c_str());
                    ++findings;
                }
                continue;
            }
            // An include without a folder, or a relative one, names a file beside this one.
            std::string resolved = target;
            if (target.find('/') == std::string::npos || target.compare(0, 1, ".") == 0)
                resolved = (fs::path(rel).parent_path() / target).lexically_normal().generic_string();
            const int targetIndex = layerIndex(layerOf(resolved));
            const bool innerClimb = targetIndex == ownIndex && ownInner >= 0 && innerIndex(resolved) > ownInner;
            if (own == "ai" && layerOf(resolved) == "game" && !isGameAIFace(resolved)) {
                std::printf("src/%s:%d: includes \"%s\": the AI reaches the game only through game/ai/\n",
                            rel.c_str(), number, target.c_str());
                ++findings;
            } else if (own == "ai" && kAIFaceOnly.count(layerOf(resolved)) != 0 && !aiMayRead(rel, resolved)) {
                std::printf("src/%s:%d: includes \"%s\": the AI reaches %s/ only through its faces (I*.h), id and "
                            "enumeration headers\n",
                            rel.c_str(), number, target.c_str(), layerOf(resolved).c_str());
                ++findings;
            } else if (innerClimb) {
                std::printf("src/%s:%d: includes \"%s\": it is above %s in %s\n", rel.c_str(), number,
                            target.c_str(), innerName.c_str(), own.c_str());
                ++findings;
            } else if (targetIndex > ownIndex) {
                const std::string key = "src/" + rel + " " + target;
                if (known.count(key) != 0) {
                    seenKnown.insert(key);
                    continue;
                }
                std::printf("src/%s:%d: includes \"%s\": %s is above %s\n", rel.c_str(), number, target.c_str(),
                            kLayers[static_cast<std::size_t>(targetIndex)].c_str(), own.c_str());
                ++findings;
            }
        }
    }
    for (const auto& [folder, count] : unknown) {
        std::printf("src/%s/: %d file(s) in a folder that is no layer\n", folder.c_str(), count);
        ++findings;
    }
    for (const auto& key : known)
        if (seenKnown.count(key) == 0)
            std::printf("note: known upward include no longer present, drop it from the list: %s\n", key.c_str());
    if (!seenKnown.empty())
        std::printf("%zu known upward include(s) still to undo\n", seenKnown.size());
    if (findings > 0) {
        std::printf("%d upward include(s) or unplaced folder(s) in %d file(s) checked\n", findings, files);
        return 1;
    }
    std::printf("layers hold: %d files checked\n", files);
    return 0;
}
