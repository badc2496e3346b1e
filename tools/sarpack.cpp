// Packs a folder into a .sar archive (see PackFolder.h for the names it gives).
// Usage: vh_sarpack <output.sar> <folder> [prefix]
#include <cstdio>
#include <string>

#include "PackFolder.h"

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vh_sarpack <output.sar> <folder> [prefix]\n");
        return 2;
    }
    const std::string problem = vhtools::packFolder(argv[1], argv[2], argc == 4 ? argv[3] : "");
    if (!problem.empty()) {
        std::fprintf(stderr, "vh_sarpack: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
