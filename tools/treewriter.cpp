// Writes the demo mod's tree file from code.
// Usage: vh_treewriter <folder>   (the folder of the mod's "treemesh" archive)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/DemoTree.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vh_treewriter <folder>\n");
        return 2;
    }
    const std::filesystem::path path = std::filesystem::path(argv[1]) / "demo_oak.tm";
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::string bytes = vhtest::writeTreeFile(vhtest::demoOak());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "vh_treewriter: cannot write %s\n", path.string().c_str());
        return 1;
    }
    return 0;
}
