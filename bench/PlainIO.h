#pragma once

// Plain file I/O of the same bytes as the data files, the yardstick of their save and load.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace luneta {

// A temporary file, fsync, rename: the same durability as the save of the data files.
inline void writeDurably(const std::string& path, const void* data, size_t size) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size) || ::fsync(fd) != 0 ||
        ::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0)
        std::abort();
}

inline void readWhole(const std::string& path, void* into, size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::read(fd, into, size) != static_cast<ssize_t>(size) || ::close(fd) != 0)
        std::abort();
}

} // namespace luneta
