// Names in the file system: attributes and times, deleting, moving, copying,
// folders and the current folder.
#include "FileInfo.h"
#include "FileObject.h"
#include "SystemError.h"

#include "win32/kernel32.h"
#include "win32/layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using win32layer::WindowsErrorForPath;

// The only flags MoveFileExA accepts; any other bit fails with ERROR_INVALID_PARAMETER before
// anything is touched.
constexpr DWORD kKnownMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH;

// Sets the last error and hands back the given value, so each failure path ends in one return
// statement.
template <typename Result>
Result Fail(DWORD error, Result result)
{
    SetLastError(error);
    return result;
}

// The Linux path of a Windows name; false (with the last error set) for a
// null or empty name and for names outside drive Z.
bool LinuxName(LPCSTR name, std::string& path)
{
    path = name != nullptr ? win32layer::ToLinuxPath(name) : std::string();
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    return true;
}

bool WideToNarrow(LPCWSTR name, std::string& latin1)
{
    // When Utf16ToLatin1 reports failure the name is refused with ERROR_INVALID_NAME instead of
    // being passed on altered.
    if (name == nullptr || !win32layer::Utf16ToLatin1(name, latin1)) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    return true;
}

// Equal device and inode mean one file, even when it is reached through two names or hard links.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool WriteAll(int fd, const char* data, size_t size)
{
    // write may store fewer bytes than asked, so this loops until everything is written, retrying
    // a call interrupted by a signal; any other error returns false with errno set.
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool CopyBytes(int from, int to)
{
    // Copies through a 64 KiB buffer until read returns 0 at end of file; an interrupted read is
    // retried, and a failed read or write returns false with errno still set.
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t count = read(from, buffer.data(), buffer.size());
        if (count == 0) {
            return true;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (!WriteAll(to, buffer.data(), static_cast<size_t>(count))) {
            return false;
        }
    }
}

// Flushes the folder that holds `path`, so that a rename reaches the disk.
void SyncFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    // For example "/a/b" syncs "/a", "/b" syncs "/", and a bare "b" syncs the current folder.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is skipped without error, since the rename has already
    // succeeded.
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// A copy with the source's permissions and times, as CopyFile makes it. A
// target that was started and could not be finished is removed again.
bool CopyContents(const std::string& from, const std::string& to, bool failIfExists, bool writeThrough)
{
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return Fail(WindowsErrorForPath(errno, from), false);
    }
    struct stat source;
    // A folder source is refused, as are sources that fstat cannot examine.
    if (fstat(in, &source) != 0 || S_ISDIR(source.st_mode)) {
        close(in);
        return Fail(ERROR_ACCESS_DENIED, false);
    }
    struct stat target;
    if (stat(to.c_str(), &target) == 0) {
        DWORD error = ERROR_SUCCESS;
        // The copy onto itself is tested first, so it is refused even when replacing is allowed;
        // the folder test is reached only when failIfExists is false, since otherwise any existing
        // target has already failed.
        if (SameFile(source, target)) {
            error = ERROR_SHARING_VIOLATION;  // copying a file onto itself would empty it
        } else if (failIfExists) {
            error = ERROR_FILE_EXISTS;
        } else if (S_ISDIR(target.st_mode)) {
            error = ERROR_ACCESS_DENIED;
        }
        if (error != ERROR_SUCCESS) {
            close(in);
            return Fail(error, false);
        }
    }
    // O_EXCL repeats the failIfExists test at creation, so a target that appears after the stat is
    // still not overwritten; O_TRUNC empties a target that is replaced.
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
    // The mode given here applies only to a newly created file, which is why fchmod sets it again
    // after the copy.
    const int out = open(to.c_str(), flags, source.st_mode & 0777);
    if (out < 0) {
        const int error = errno;
        close(in);
        return Fail(error == EEXIST ? static_cast<DWORD>(ERROR_FILE_EXISTS) : WindowsErrorForPath(error, to), false);
    }
    bool copied = CopyBytes(in, out);
    // errno is saved right away because the calls after the copy may change it before it is
    // translated.
    int error = errno;
    if (copied) {
        fchmod(out, source.st_mode & 0777);
        const struct timespec times[2] = {source.st_atim, source.st_mtim};
        futimens(out, times);
        copied = !writeThrough || fsync(out) == 0;
        error = errno;
    }
    // close is checked too, since a write error can first show up there; after any failure the
    // target is removed so no partial copy remains.
    copied = close(out) == 0 && copied;
    close(in);
    if (!copied) {
        unlink(to.c_str());
        return Fail(WindowsErrorForPath(error, to), false);
    }
    return true;
}

}  // namespace

extern "C" {

DWORD WINAPI GetFileAttributesA(LPCSTR fileName)
{
    std::string path;
    if (!LinuxName(fileName, path)) {
        return INVALID_FILE_ATTRIBUTES;
    }
    win32layer::FileInfo info;
    // Flags 0 follows symbolic links, so a link reports the attributes of what it points to.
    if (!win32layer::QueryFileInfo(AT_FDCWD, path.c_str(), 0, info)) {
        return Fail(WindowsErrorForPath(errno, path), INVALID_FILE_ATTRIBUTES);
    }
    return info.attributes;
}

DWORD WINAPI GetFileAttributesW(LPCWSTR fileName)
{
    std::string name;
    return WideToNarrow(fileName, name) ? GetFileAttributesA(name.c_str()) : INVALID_FILE_ATTRIBUTES;
}

BOOL WINAPI DeleteFileA(LPCSTR fileName)
{
    std::string path;
    if (!LinuxName(fileName, path)) {
        return FALSE;
    }
    struct stat info;
    // lstat examines a symbolic link itself; only regular files are tested for the owner write
    // bit, so a link is deleted whatever its mode.
    if (lstat(path.c_str(), &info) != 0) {
        return Fail(WindowsErrorForPath(errno, path), FALSE);
    }
    // Windows deletes neither folders nor read-only files.
    if (S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0)) {
        return Fail(ERROR_ACCESS_DENIED, FALSE);
    }
    if (unlink(path.c_str()) != 0) {
        return Fail(WindowsErrorForPath(errno, path), FALSE);
    }
    return TRUE;
}

BOOL WINAPI DeleteFileW(LPCWSTR fileName)
{
    std::string name;
    return WideToNarrow(fileName, name) ? DeleteFileA(name.c_str()) : FALSE;
}

BOOL WINAPI MoveFileExA(LPCSTR existingName, LPCSTR newName, DWORD flags)
{
    // A null newName is rejected here as a bad parameter, before LinuxName would report it as a
    // missing path.
    if ((flags & ~kKnownMoveFlags) != 0 || newName == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER, FALSE);
    }
    std::string from;
    std::string to;
    if (!LinuxName(existingName, from) || !LinuxName(newName, to)) {
        return FALSE;
    }
    struct stat source;
    if (lstat(from.c_str(), &source) != 0) {
        return Fail(WindowsErrorForPath(errno, from), FALSE);
    }
    struct stat target;
    // A target that is the same file as the source, under the same name or another, skips these
    // checks and goes straight to rename.
    if (lstat(to.c_str(), &target) == 0 && !SameFile(source, target)) {
        if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
            return Fail(ERROR_ALREADY_EXISTS, FALSE);
        }
        // Even with MOVEFILE_REPLACE_EXISTING no folder is replaced, and no folder replaces an
        // existing name.
        if (S_ISDIR(target.st_mode) || S_ISDIR(source.st_mode)) {
            return Fail(ERROR_ACCESS_DENIED, FALSE);
        }
    }
    const bool writeThrough = (flags & MOVEFILE_WRITE_THROUGH) != 0;
    if (rename(from.c_str(), to.c_str()) == 0) {
        if (writeThrough) {
            // Syncing the target's folder puts the new name on disk before the call returns.
            SyncFolderOf(to);
        }
        return TRUE;
    }
    // Only a move across file systems (EXDEV) falls back to copying; any other rename error is
    // final.
    if (errno != EXDEV) {
        return Fail(WindowsErrorForPath(errno, from), FALSE);
    }
    if ((flags & MOVEFILE_COPY_ALLOWED) == 0 || S_ISDIR(source.st_mode)) {
        return Fail(ERROR_NOT_SAME_DEVICE, FALSE);
    }
    // Without MOVEFILE_REPLACE_EXISTING the copy refuses an existing target. The source is
    // unlinked only after the copy fully succeeded, so a failed copy leaves the original in place.
    if (!CopyContents(from, to, (flags & MOVEFILE_REPLACE_EXISTING) == 0, writeThrough)) {
        return FALSE;
    }
    // When this fails, both the copy and the source remain.
    if (unlink(from.c_str()) != 0) {
        return Fail(WindowsErrorForPath(errno, from), FALSE);
    }
    return TRUE;
}

BOOL WINAPI MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags)
{
    std::string from;
    std::string to;
    if (!WideToNarrow(existingName, from) || !WideToNarrow(newName, to)) {
        return FALSE;
    }
    return MoveFileExA(from.c_str(), to.c_str(), flags);
}

BOOL WINAPI CopyFileA(LPCSTR existingName, LPCSTR newName, BOOL failIfExists)
{
    std::string from;
    std::string to;
    if (!LinuxName(existingName, from) || !LinuxName(newName, to)) {
        return FALSE;
    }
    return CopyContents(from, to, failIfExists != FALSE, false) ? TRUE : FALSE;
}

BOOL WINAPI CopyFileW(LPCWSTR existingName, LPCWSTR newName, BOOL failIfExists)
{
    std::string from;
    std::string to;
    if (!WideToNarrow(existingName, from) || !WideToNarrow(newName, to)) {
        return FALSE;
    }
    return CopyFileA(from.c_str(), to.c_str(), failIfExists);
}

BOOL WINAPI GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite)
{
    // A closed handle, or one that is not an open file, such as a mapping, is reported as invalid.
    const auto object =
        std::dynamic_pointer_cast<win32layer::FileObject>(win32layer::HandleTable::Instance().Find(file));
    if (object == nullptr) {
        return Fail(ERROR_INVALID_HANDLE, FALSE);
    }
    win32layer::FileInfo info;
    // An empty path with AT_EMPTY_PATH makes statx examine the descriptor itself, so the times are
    // those of the open file even if its name has since been moved or deleted.
    if (!win32layer::QueryFileInfo(object->Descriptor(), "", AT_EMPTY_PATH, info)) {
        return Fail(win32layer::WindowsErrorFromErrno(errno), FALSE);
    }
    // Each output is optional; a null pointer only skips that time.
    if (creation != nullptr) {
        *creation = info.creation;
    }
    if (lastAccess != nullptr) {
        *lastAccess = info.lastAccess;
    }
    if (lastWrite != nullptr) {
        *lastWrite = info.lastWrite;
    }
    return TRUE;
}

BOOL WINAPI CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES security)
{
    std::string path;
    if (!LinuxName(pathName, path)) {
        return FALSE;
    }
    // The security attributes are ignored, and the process umask narrows the 0777 mode.
    if (mkdir(path.c_str(), 0777) != 0) {
        // An existing name, folder or file, reports ERROR_ALREADY_EXISTS.
        return Fail(errno == EEXIST ? static_cast<DWORD>(ERROR_ALREADY_EXISTS) : WindowsErrorForPath(errno, path),
                    FALSE);
    }
    return TRUE;
}

BOOL WINAPI CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES security)
{
    std::string name;
    return WideToNarrow(pathName, name) ? CreateDirectoryA(name.c_str(), security) : FALSE;
}

DWORD WINAPI GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer)
{
    char* current = getcwd(nullptr, 0);
    if (current == nullptr) {
        return Fail(WindowsErrorForPath(errno, "."), DWORD{0});
    }
    const std::string text = win32layer::ToWindowsPath(current);
    std::free(current);
    // A missing or too small buffer gets the needed size including the terminating zero, and
    // nothing is written; success returns the length without it. For a 4-character path a 4-byte
    // buffer gets 5 back, and a 5-byte buffer gets the path and 4.
    if (buffer == nullptr || bufferLength <= text.size()) {
        return static_cast<DWORD>(text.size() + 1);
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

DWORD WINAPI GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer)
{
    // Asks the narrow call for the size first, then reads the path into a buffer of exactly that
    // size.
    const DWORD needed = GetCurrentDirectoryA(0, nullptr);
    if (needed == 0) {
        return 0;
    }
    std::string text(needed, '\0');
    const DWORD length = GetCurrentDirectoryA(needed, text.data());
    if (length == 0 || length >= needed) {
        return length;  // failed, or the folder changed meanwhile
    }
    // Same size rule as the narrow call: a missing or too small buffer gets the count including
    // the terminator.
    if (buffer == nullptr || bufferLength <= length) {
        return length + 1;
    }
    for (DWORD i = 0; i < length; ++i) {
        // The unsigned char cast widens each Latin-1 byte to the UTF-16 unit of the same value; a
        // plain char above 127 would turn negative.
        buffer[i] = static_cast<unsigned char>(text[i]);
    }
    buffer[length] = 0;
    return length;
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR pathName)
{
    std::string path;
    if (!LinuxName(pathName, path)) {
        return FALSE;
    }
    if (chdir(path.c_str()) != 0) {
        const int error = errno;
        struct stat info;
        // chdir also reports ENOTDIR when a folder earlier in the path is a file, so
        // ERROR_DIRECTORY is used only when the name itself exists and is not a folder.
        if (error == ENOTDIR && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
            return Fail(ERROR_DIRECTORY, FALSE);
        }
        return Fail(WindowsErrorForPath(error, path), FALSE);
    }
    return TRUE;
}

BOOL WINAPI SetCurrentDirectoryW(LPCWSTR pathName)
{
    std::string name;
    return WideToNarrow(pathName, name) ? SetCurrentDirectoryA(name.c_str()) : FALSE;
}

}  // extern "C"
