/*
 * Turns the errno of a failed Linux call on a path into a Windows error code, and narrows a wide
 * name to Latin-1.
 */
#include "PathErrors.h"

#include "win32/kernel32.h"
#include "win32/kernel32/filesystem.h"

#include <sys/stat.h>

#include <cerrno>

namespace win32layer {

DWORD ErrorForPath(int error, const std::string& linuxPath)
{
    switch (error) {
    // The folder is the text before the last slash, so "/a/b/c" stats "/a/b" and "/c" stats "/"; a
    // name with no slash at all counts as found-folder.
    case ENOENT: {
        const size_t slash = linuxPath.find_last_of('/');
        if (slash == std::string::npos) {
            return ERROR_FILE_NOT_FOUND;
        }
        const std::string folder = slash == 0 ? "/" : linuxPath.substr(0, slash);
        struct stat info;
        return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? ERROR_FILE_NOT_FOUND
                                                                          : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case ENOTEMPTY:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
        return 206L;  // ERROR_FILENAME_EXCED_RANGE
    case ENOSPC:
        return 112L;  // ERROR_DISK_FULL
    // Any errno not listed here becomes ERROR_INVALID_PARAMETER.
    default:
        return ERROR_INVALID_PARAMETER;
    }
}

bool NarrowName(LPCWSTR name, std::string& latin1)
{
    // Cleared first, so a null name leaves it empty; a name refused midway leaves the units read
    // before the refused one.
    latin1.clear();
    if (name == nullptr) {
        return false;
    }
    for (; *name != 0; ++name) {
        if (*name > 0xFF) {
            return false;
        }
        latin1 += static_cast<char>(*name);
    }
    return true;
}

}  // namespace win32layer
