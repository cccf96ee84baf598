#include "FileObject.h"

#include "win32/kernel32.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace win32layer {
namespace {

// Every open file of the process, for the sharing test.
struct OpenFiles {
    std::mutex mutex;
    std::vector<const FileObject*> files;
};

OpenFiles& Registry()
{
    static OpenFiles* registry = new OpenFiles;  // leaked, like the handle table
    return *registry;
}

}  // namespace

FileObject::FileObject(int fd, dev_t device, ino_t inode, DWORD access, DWORD shareMode)
    : fd_(fd), device_(device), inode_(inode), reads_((access & (GENERIC_READ | GENERIC_ALL)) != 0),
      writes_((access & (GENERIC_WRITE | GENERIC_ALL)) != 0), shareMode_(shareMode)
{}

std::shared_ptr<FileObject> FileObject::Open(int fd, DWORD access, DWORD shareMode)
{
    struct stat info;
    if (fstat(fd, &info) != 0) {
        close(fd);
        return nullptr;
    }
    std::shared_ptr<FileObject> file(new FileObject(fd, info.st_dev, info.st_ino, access, shareMode));
    OpenFiles& registry = Registry();
    {
        const std::lock_guard<std::mutex> lock(registry.mutex);
        const bool refused = std::any_of(registry.files.begin(), registry.files.end(),
                                         [&](const FileObject* other) { return file->ConflictsWith(*other); });
        if (!refused) {
            registry.files.push_back(file.get());
            return file;
        }
    }
    return nullptr;  // the unregistered object closes the descriptor
}

FileObject::~FileObject()
{
    {
        OpenFiles& registry = Registry();
        const std::lock_guard<std::mutex> lock(registry.mutex);
        registry.files.erase(std::remove(registry.files.begin(), registry.files.end(), this), registry.files.end());
    }
    close(fd_);
}

// As Windows decides it: each side's access must be granted by the other
// side's sharing. A handle without data access takes no part.
bool FileObject::ConflictsWith(const FileObject& other) const
{
    if (device_ != other.device_ || inode_ != other.inode_ || !(reads_ || writes_) ||
        !(other.reads_ || other.writes_)) {
        return false;
    }
    return (reads_ && (other.shareMode_ & FILE_SHARE_READ) == 0) ||
           (writes_ && (other.shareMode_ & FILE_SHARE_WRITE) == 0) ||
           (other.reads_ && (shareMode_ & FILE_SHARE_READ) == 0) ||
           (other.writes_ && (shareMode_ & FILE_SHARE_WRITE) == 0);
}

}  // namespace win32layer
