/*
 * Maps errno values from failed Linux calls to Windows error codes, for callers that set the last
 * error. WindowsErrorFromErrno is a fixed table. WindowsErrorForPath uses that table for every
 * errno except ENOENT; for ENOENT it checks whether the parent folder exists.
 */
#include "SystemError.h"

#include "win32/kernel32.h"

#include <sys/stat.h>

#include <cerrno>

namespace win32layer {

DWORD WindowsErrorFromErrno(int error)
{
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL:
    case EFBIG: return ERROR_INVALID_PARAMETER;
    // Any errno not listed above, such as EIO, becomes ERROR_GEN_FAILURE.
    default: return ERROR_GEN_FAILURE;
    }
}

DWORD WindowsErrorForPath(int error, const std::string& linuxPath)
{
    if (error != ENOENT) {
        return WindowsErrorFromErrno(error);
    }
    const size_t slash = linuxPath.find_last_of('/');
    if (slash == std::string::npos) {
        return ERROR_FILE_NOT_FOUND;  // a name in the current folder
    }
    // For "/a/b/c" the folder is "/a/b"; for "/c" the slash is at index 0, so the folder is "/".
    const std::string folder = slash == 0 ? "/" : linuxPath.substr(0, slash);
    struct stat info;
    // stat follows links, so a link to a folder counts as a folder.
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return ERROR_FILE_NOT_FOUND;
    }
    return ERROR_PATH_NOT_FOUND;
}

}  // namespace win32layer
