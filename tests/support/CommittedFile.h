#pragma once
// Files committed to the tree that a test writer makes (fuzz seeds, demo
// content): each must equal what the writer makes now. With VH_WRITE_SEEDS
// set the file is written afresh instead.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace vhtest {

// The path is below the source tree's root.
inline void expectCommittedFile(const std::string& relative, const std::string& bytes)
{
    const std::string path = std::string(VH_TESTS_DIR) + "/../" + relative;
    if (std::getenv("VH_WRITE_SEEDS") != nullptr) {
        std::ofstream(path, std::ios::binary) << bytes;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream held;
    held << in.rdbuf();
    EXPECT_EQ(held.str(), bytes) << path;
}

} // namespace vhtest
