// An open file behind a kernel handle: its descriptor, the access it was
// opened with and the sharing it grants the other handles of the process.
#pragma once

#include "HandleTable.h"

#include <sys/types.h>

#include <memory>

namespace win32layer {

class FileObject : public KernelObject {
public:
    // Takes `fd` over. Refused (null, the descriptor closed) when the access
    // asked for and the sharing granted do not agree with those of the
    // handles already open on the same file.
    static std::shared_ptr<FileObject> Open(int fd, DWORD access, DWORD shareMode);
    ~FileObject() override;
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    int Descriptor() const { return fd_; }
    bool CanRead() const { return reads_; }
    bool CanWrite() const { return writes_; }

private:
    FileObject(int fd, dev_t device, ino_t inode, DWORD access, DWORD shareMode);
    bool ConflictsWith(const FileObject& other) const;

    int fd_;
    dev_t device_;
    ino_t inode_;
    bool reads_;
    bool writes_;
    DWORD shareMode_;
};

}  // namespace win32layer
