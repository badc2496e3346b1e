#pragma once
// Open modes and the file record that every file system fills.
#include <cstdint>
#include <string>
#include <vector>

namespace kelv::sarn::io {

enum FileMode : std::int32_t {
    FMCreate = 0,       // create, emptying an existing file; missing folders are created
    FMCreateNew = 1,    // create, failing when the file exists; missing folders are created
    FMOpen = 2,         // open an existing file (the read mode)
    FMOpenOrCreate = 3  // open, creating the file when missing; folders are not created
};

enum FileAccess : std::int32_t {
    FARead = 0,
    FAReadWrite = 1,
    FAWrite = 2
};

struct FileInfo {
    std::string name;
    bool isDirectory = false;
    std::uint32_t size = 0;
    std::int64_t createTime = 0; // status-change time, seconds
    std::int64_t accessTime = 0;
    std::int64_t writeTime = 0;
};

using FileInfoList = std::vector<FileInfo>;

} // namespace kelv::sarn::io
