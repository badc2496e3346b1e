#pragma once
// One mod's description, gathered by running its "init.con" during the mod scan.
#include <cstdint>
#include <list>
#include <string>

namespace kelv::vh {

struct CustomGame {
    std::string id; // the mod's folder name
    std::string name;
    std::string icon; // server-info image
    std::string version;
    std::string url;
    std::string info;
    std::list<std::string> modPaths;
    std::uint32_t checksum = 0; // CRC-32 of the scripts the scan ran
};

} // namespace kelv::vh
