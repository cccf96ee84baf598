// What the layer's file-system calls report of a name: Windows attributes,
// the three file times and the size, from one statx query.
#pragma once

#include "win32/kernel32/filesystem.h"

#include <cstdint>
#include <string>

namespace win32layer {

struct FileInfo {
    DWORD attributes = 0;
    FILETIME creation{};  // the birth time where the file system keeps one
    FILETIME lastAccess{};
    FILETIME lastWrite{};
    uint64_t size = 0;
};

// statx of `path` relative to `folderFd` (AT_FDCWD for the current folder),
// following symbolic links; `path` "" with AT_EMPTY_PATH in `flags` queries
// the descriptor itself. False with errno set when the query fails.
bool QueryFileInfo(int folderFd, const char* path, int flags, FileInfo& info);

// Seconds and nanoseconds since 1970 as a FILETIME (0 before 1601).
FILETIME ToFileTime(int64_t seconds, uint32_t nanoseconds);

}  // namespace win32layer
