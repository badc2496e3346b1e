// Packs a folder into a .sar archive: every regular file below it, in LZO1X
// blocks, named by its lower-cased path from the folder's own name on
// ("scripts/demo.con"), since an archive mounts at the folder it is named after.
// A prefix puts the names below a mount path of its own ("vh6620/levels" for
// a level's archive, which mounts at the level's folder).
// Usage: vh_sarpack <output.sar> <folder> [prefix]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/FlatArchiveWriter.h"

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vh_sarpack <output.sar> <folder> [prefix]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    fs::path root = fs::path(argv[2]).lexically_normal();
    if (root.filename().empty())
        root = root.parent_path(); // "scripts/" names the folder "scripts"
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "vh_sarpack: %s is not a folder\n", argv[2]);
        return 1;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file())
            files.push_back(it->path());
    if (ec) {
        std::fprintf(stderr, "vh_sarpack: cannot list %s\n", argv[2]);
        return 1;
    }
    std::sort(files.begin(), files.end()); // the same archive on every machine
    kelv::sarn::io::FlatArchiveWriter writer(kelv::sarn::io::FACLZO);
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        if (!in) {
            std::fprintf(stderr, "vh_sarpack: cannot read %s\n", file.c_str());
            return 1;
        }
        std::string name = fs::relative(file, root.parent_path()).generic_string();
        if (argc == 4)
            name = std::string(argv[3]) + "/" + name;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        writer.add(name, data.str());
    }
    if (!writer.write(argv[1])) {
        std::fprintf(stderr, "vh_sarpack: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
