// The binary stream over a file, through the stand-in layer's file calls.
// Reads go through a small cache (256 bytes unless changed), so the many
// one-byte reads of the line and string readers do not each cost a system
// read; larger reads go straight to the file. The line reader reads ahead
// further (at least 4 KiB a fill): it scans the cached bytes for the line end
// instead of asking for them one at a time.
//
// Modes: 1 read, 2 write (created or emptied), 3 read and write an existing
// file, 4 append (created when missing), 5 read while others may write.
//
// The open file, its cache and the logical position live in a counted object
// that copies of a stream share: copies move one position, and a close
// through any of them closes the file for all. The last copy to go closes it.
#pragma once

#include "Common/io/IIOStream.h"
#include "Common/core/RefPtr.h"

#include "win32/types.h"

#include <cstdint>

namespace Osk {
namespace IO {

class FileStream : public IIOStream {
public:
    FileStream();
    // Opens at once; check IsOpen.
    FileStream(const char* fileName, int32_t mode);
    FileStream(const char16_t* fileName, int32_t mode);
    FileStream(const FileStream& other);
    FileStream& operator=(const FileStream& other);
    ~FileStream() override;

    // Refused while the shared file is open. A failed open keeps the mode
    // asked for and records the system's error in LastError.
    bool Open(const char* fileName, int32_t mode) override;
    virtual bool OpenW(const char16_t* fileName, int32_t mode);
    void Close() override;
    bool Flush() override;
    // Whether the shared file is open, whichever copy opened or closed it.
    bool IsOpen() const override;
    // 0xFFFFFFFF with no file open.
    uint64_t Size() const override;
    uint32_t ReadBlock(void* destination, uint32_t count) override;
    uint32_t WriteBlock(const void* source, uint32_t count) override;
    // The low 32 bits of the new position, or -1 when the system refused the
    // seek; then the position stays. (0, 1) asks for the position cheaply.
    int32_t SetPosition(int64_t offset, int32_t origin) override;
    // All bits set with no file open.
    uint64_t Position() const override;
    virtual HANDLE Handle() const;

    // The bytes one cache fill asks of the file.
    void SetCacheSize(uint32_t size);
    // The system error of the last failed open, failed read, or write.
    uint32_t LastError() const { return lastError_; }

protected:
    std::string_view BufferedBytes() const override;
    void SkipBuffered(uint32_t count) override;
    bool FillBuffer() override;

private:
    class FileStreamImpl;

    bool Readable() const { return open_ && mode_ != 2 && mode_ != 4; }

    bool Attach(HANDLE handle, int32_t mode);
    // One system read at the file pointer; true when all `count` bytes came.
    bool ReadFromHandle(void* destination, uint32_t count, uint32_t& got);
    // Empties the cache and brings the file pointer back to the position.
    bool DropCache();

    uint32_t cacheSize_ = 256;
    uint32_t lastError_ = 0;
    RefPtr<FileStreamImpl> impl_;
};

}  // namespace IO
}  // namespace Osk
