#pragma once
// Packs a folder into a .sar archive: every regular file below it, in LZO1X
// blocks, named by its lower-cased path from the folder's own name on
// ("scripts/demo.con"), since an archive mounts at the folder it is named after.
// A prefix puts the names below a mount path of its own ("vh6620/levels" for
// a level's archive, which mounts at the level's folder).
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/FlatArchiveWriter.h"

namespace vhtools {

// Empty on success, else what went wrong.
inline std::string packFolder(const std::filesystem::path& output, const std::filesystem::path& folder,
                              const std::string& prefix = {})
{
    namespace fs = std::filesystem;
    fs::path root = folder.lexically_normal();
    if (root.filename().empty())
        root = root.parent_path(); // "scripts/" names the folder "scripts"
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        return folder.string() + " is not a folder";
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file())
            files.push_back(it->path());
    if (ec)
        return "cannot list " + folder.string();
    std::sort(files.begin(), files.end()); // the same archive on every machine
    kelv::sarn::io::FlatArchiveWriter writer(kelv::sarn::io::FACLZO);
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        if (!in)
            return "cannot read " + file.string();
        std::string name = fs::relative(file, root.parent_path()).generic_string();
        if (!prefix.empty())
            name = prefix + "/" + name;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        writer.add(name, data.str());
    }
    if (!writer.write(output.string()))
        return "cannot write " + output.string();
    return {};
}

} // namespace vhtools
