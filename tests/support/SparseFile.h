#pragma once
// Files of gigabytes that take no room: the size is set with ftruncate and
// only the given pieces are written.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vhtest {

inline bool writeSparse(const std::string& path, std::uint64_t size,
                        const std::vector<std::pair<std::uint64_t, std::string>>& pieces)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    bool ok = ftruncate(fd, static_cast<off_t>(size)) == 0;
    for (const auto& [at, bytes] : pieces)
        ok = ok && pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)) ==
                       static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && ok;
}

} // namespace vhtest
