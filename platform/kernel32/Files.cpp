// The CreateFile family over POSIX descriptors.
#include "FileObject.h"
#include "SystemError.h"

#include "win32/kernel32.h"
#include "win32/layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

using win32layer::FileObject;
using win32layer::HandleTable;

namespace {

// Null for a closed handle or one that is not a file, with ERROR_INVALID_HANDLE already set, so
// callers just return.
std::shared_ptr<FileObject> FindFile(HANDLE handle)
{
    auto file = std::dynamic_pointer_cast<FileObject>(HandleTable::Instance().Find(handle));
    if (file == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return file;
}

// Every CreateFile failure returns INVALID_HANDLE_VALUE, not null.
HANDLE Fail(DWORD error)
{
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

HANDLE OpenFile(const std::string& windowsName, DWORD access, DWORD shareMode, DWORD creation, DWORD flags)
{
    const std::string path = win32layer::ToLinuxPath(windowsName);
    if (path.empty()) {
        return Fail(ERROR_PATH_NOT_FOUND);
    }
    // GENERIC_ALL counts as both, the same bits FileObject uses for its sharing test and for
    // CanRead and CanWrite.
    const bool reads = (access & (GENERIC_READ | GENERIC_ALL)) != 0;
    const bool writes = (access & (GENERIC_WRITE | GENERIC_ALL)) != 0;
    bool mayCreate = false;
    bool truncate = false;
    // CREATE_NEW and OPEN_ALWAYS may create; CREATE_ALWAYS may create and empties an existing
    // file; TRUNCATE_EXISTING empties too and so needs write access; OPEN_EXISTING only opens; any
    // other value fails.
    switch (creation) {
    case CREATE_NEW:
    case OPEN_ALWAYS: mayCreate = true; break;
    case CREATE_ALWAYS: mayCreate = truncate = true; break;
    case OPEN_EXISTING: break;
    case TRUNCATE_EXISTING:
        if (!writes) {
            return Fail(ERROR_INVALID_PARAMETER);
        }
        truncate = true;
        break;
    default: return Fail(ERROR_INVALID_PARAMETER);
    }

    // Access with neither read nor write still opens read-only, so a descriptor exists for
    // queries; FileObject then leaves such a handle out of the sharing test.
    const int openFlags = O_CLOEXEC | (reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY);
    int fd = -1;
    bool existed = true;
    if (mayCreate) {
        // Creating exclusively first tells a new file from an existing one.
        fd = open(path.c_str(), openFlags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            existed = false;
        } else if (errno != EEXIST || creation == CREATE_NEW) {
            return Fail(win32layer::WindowsErrorForPath(errno, path));
        }
    }
    if (fd < 0) {
        // This is the only open for OPEN_EXISTING and TRUNCATE_EXISTING, where a missing file
        // fails.
        fd = open(path.c_str(), openFlags);
        if (fd < 0) {
            return Fail(win32layer::WindowsErrorForPath(errno, path));
        }
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return Fail(ERROR_ACCESS_DENIED);  // a folder is not opened as a file
    }

    // Open closes the descriptor itself when it refuses, so no close is needed on this path.
    std::shared_ptr<FileObject> file = FileObject::Open(fd, access, shareMode);
    if (file == nullptr) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    // Emptied only now: a refused open must leave the other handle's file whole.
    if (truncate && existed && ftruncate(fd, 0) != 0) {
        // The FileObject goes out of scope on this return, which unregisters it and closes the
        // descriptor, so no handle is made.
        return Fail(win32layer::WindowsErrorFromErrno(errno));
    }
    // The hints are advice only and their results are ignored; with both flags set, sequential
    // wins.
    if ((flags & FILE_FLAG_SEQUENTIAL_SCAN) != 0) {
        posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    } else if ((flags & FILE_FLAG_RANDOM_ACCESS) != 0) {
        posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    }
    const HANDLE handle = HandleTable::Instance().Add(std::move(file));
    // Only CREATE_ALWAYS and OPEN_ALWAYS report a found file through ERROR_ALREADY_EXISTS while
    // still succeeding; every other success clears the last error.
    const bool reportsExisting = creation == CREATE_ALWAYS || creation == OPEN_ALWAYS;
    SetLastError(existed && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

}  // namespace

extern "C" {

HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                          DWORD creation, DWORD flagsAndAttributes, HANDLE templateFile)
{
    if (fileName == nullptr) {
        return Fail(ERROR_PATH_NOT_FOUND);
    }
    return OpenFile(fileName, access, shareMode, creation, flagsAndAttributes);
}

HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                          DWORD creation, DWORD flagsAndAttributes, HANDLE templateFile)
{
    if (fileName == nullptr) {
        return Fail(ERROR_PATH_NOT_FOUND);
    }
    // The layer's file names are Latin-1; a name outside it cannot be meant
    // as any file the system made, and is refused rather than altered.
    std::string name;
    if (!win32layer::Utf16ToLatin1(fileName, name)) {
        return Fail(ERROR_INVALID_NAME);
    }
    return OpenFile(name, access, shareMode, creation, flagsAndAttributes);
}

BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped)
{
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    const std::shared_ptr<FileObject> object = FindFile(file);
    if (object == nullptr) {
        return FALSE;
    }
    // Overlapped reads are refused, and a null buffer is allowed only for a zero-byte read.
    if (overlapped != nullptr || (buffer == nullptr && bytesToRead > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!object->CanRead()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A regular file delivers less than asked only at its end.
    DWORD total = 0;
    // read may return fewer bytes than asked, so this loops; a return of 0 ends the loop as
    // success with a short count. Asking 100 bytes of a file with 30 left gives TRUE and 30.
    while (total < bytesToRead) {
        const ssize_t got = read(object->Descriptor(), static_cast<char*>(buffer) + total, bytesToRead - total);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // Bytes already read are still reported through bytesRead although the call fails.
            SetLastError(win32layer::WindowsErrorFromErrno(errno));
            if (bytesRead != nullptr) {
                *bytesRead = total;
            }
            return FALSE;
        }
        if (got == 0) {
            break;
        }
        total += static_cast<DWORD>(got);
    }
    if (bytesRead != nullptr) {
        *bytesRead = total;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped)
{
    if (bytesWritten != nullptr) {
        *bytesWritten = 0;
    }
    const std::shared_ptr<FileObject> object = FindFile(file);
    if (object == nullptr) {
        return FALSE;
    }
    if (overlapped != nullptr || (buffer == nullptr && bytesToWrite > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!object->CanWrite()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    DWORD total = 0;
    while (total < bytesToWrite) {
        const ssize_t put = write(object->Descriptor(), static_cast<const char*>(buffer) + total, bytesToWrite - total);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A write that stores nothing without an error is taken as a full disk, which also keeps
        // the loop from spinning.
        if (put <= 0) {
            SetLastError(put < 0 ? win32layer::WindowsErrorFromErrno(errno) : ERROR_DISK_FULL);
            if (bytesWritten != nullptr) {
                *bytesWritten = total;
            }
            return FALSE;
        }
        total += static_cast<DWORD>(put);
    }
    if (bytesWritten != nullptr) {
        *bytesWritten = total;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LPLONG distanceHigh, DWORD moveMethod)
{
    const std::shared_ptr<FileObject> object = FindFile(file);
    if (object == nullptr) {
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the distance is a signed 32-bit value.
    const int64_t move =
        distanceHigh == nullptr
            ? static_cast<int64_t>(distance)
            : static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                   static_cast<uint32_t>(distance));
    // With a high part, distance supplies the low 32 bits taken unsigned: high 0 and low -1 move
    // forward by 4294967295, while -1 without a high part moves back one byte.
    const int fd = object->Descriptor();
    int64_t base = 0;
    // FILE_CURRENT reads the position with lseek and FILE_END takes the size from fstat; a failure
    // leaves base at -1 with errno set for the test below. FILE_BEGIN keeps base at 0.
    if (moveMethod == FILE_CURRENT) {
        base = lseek(fd, 0, SEEK_CUR);
    } else if (moveMethod == FILE_END) {
        struct stat info;
        base = fstat(fd, &info) == 0 ? info.st_size : -1;
    } else if (moveMethod != FILE_BEGIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (base < 0) {
        SetLastError(win32layer::WindowsErrorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    int64_t target = 0;
    // An overflowing 64-bit sum is refused instead of wrapping.
    if (__builtin_add_overflow(base, move, &target)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);  // the file pointer stays where it was
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the new position must fit in the DWORD result.
    if (distanceHigh == nullptr && target > static_cast<int64_t>(UINT32_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);  // the result would not fit in 32 bits
        return INVALID_SET_FILE_POINTER;
    }
    // The pointer moves only after every test has passed, so a refused call leaves it where it
    // was.
    if (lseek(fd, target, SEEK_SET) < 0) {
        SetLastError(win32layer::WindowsErrorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    // The return value is only the low half: position 4294967301 puts 1 in distanceHigh and
    // returns 5.
    if (distanceHigh != nullptr) {
        *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(target);
}

DWORD WINAPI GetFileSize(HANDLE file, LPDWORD fileSizeHigh)
{
    const std::shared_ptr<FileObject> object = FindFile(file);
    if (object == nullptr) {
        return INVALID_FILE_SIZE;
    }
    struct stat info;
    if (fstat(object->Descriptor(), &info) != 0) {
        SetLastError(win32layer::WindowsErrorFromErrno(errno));
        return INVALID_FILE_SIZE;
    }
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    // Without fileSizeHigh a size of 4 GiB or more comes back as its low 32 bits only.
    if (fileSizeHigh != nullptr) {
        *fileSizeHigh = static_cast<DWORD>(size >> 32);
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}

BOOL WINAPI FlushFileBuffers(HANDLE file)
{
    const std::shared_ptr<FileObject> object = FindFile(file);
    if (object == nullptr) {
        return FALSE;
    }
    // Only a handle opened for writing may flush.
    if (!object->CanWrite()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (fsync(object->Descriptor()) != 0) {
        SetLastError(win32layer::WindowsErrorFromErrno(errno));
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

}  // extern "C"
