/*
 * Streams a Win32 file through a ref-counted FileStreamImpl that the stream and its copies share,
 * holding the handle, a read-ahead cache and the logical position. ReadBlock serves bytes from the
 * cache and refills it with cacheSize_ bytes, except that larger requests bypass the cache.
 * BufferedBytes, SkipBuffered and FillBuffer let a line reader scan the cache directly.
 * WriteBlock, SetPosition and SetCacheSize first drop the cache and move the system pointer back
 * to the logical position. Modes 1 to 5 select CreateFile values, and mode 4 starts at the end of
 * the file.
 */
#include "Common/io/FileStream.h"

#include "Common/io/ByteBuffer.h"
#include "Common/core/RefCountObject.h"

#include "win32/win32.h"

#include <cstring>

namespace Osk {
namespace IO {

// The open file shared by a stream and its copies. While cached bytes are
// undelivered, the system's file pointer stands after the cache fill, ahead
// of `position`; whatever needs the two to agree empties the cache first.
class FileStream::FileStreamImpl : public CRefCountObject {
public:
    explicit FileStreamImpl(HANDLE file) : handle(file) {}
    ~FileStreamImpl() override { Close(); }

    void Close()
    {
        // The guard makes Close idempotent, and both the explicit Close and the destructor reach
        // it.
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
            handle = INVALID_HANDLE_VALUE;
        }
        cache.Clear();
        cachePos = 0;
        position = 0;
    }

    // cachePos never passes the cache size, so the difference fits 32 bits.
    uint32_t CachedBytesLeft() const { return cache.Size() - static_cast<uint32_t>(cachePos); }

    // Holds bytes read ahead from the file; cachePos indexes the next undelivered one, and
    // position is the logical offset the user sees.
    ByteBuffer cache;
    uint64_t cachePos = 0;
    uint64_t position = 0;
    HANDLE handle;
};

namespace {

struct ModeValues {
    DWORD access;
    DWORD sharing;
    DWORD creation;
};

// The CreateFile values of modes 1 to 5.
const ModeValues kModes[] = {
    {GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING},
    {GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS},
    {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING},
    {GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS},
    {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING},
};

// An unknown mode gives null, and Open then fails without calling CreateFile.
const ModeValues* ValuesOf(int32_t mode) { return mode >= 1 && mode <= 5 ? &kModes[mode - 1] : nullptr; }

// The sequential-scan flag tells the system to optimise read-ahead for front-to-back access.
constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN;

// The least one read-ahead of the line reader asks of the file.
constexpr uint32_t kLineReadAhead = 4096;

// One SetFilePointer with the whole 64-bit distance; false when refused,
// else `newPosition` is where the system put the pointer.
bool MoveFilePointer(HANDLE file, int64_t distance, DWORD method, uint64_t& newPosition)
{
    // The 64-bit distance is split into high and low halves; a negative distance sign-extends into
    // the high half.
    LONG high = static_cast<LONG>(static_cast<uint64_t>(distance) >> 32);
    const DWORD low = SetFilePointer(file, static_cast<LONG>(static_cast<uint32_t>(distance)), &high, method);
    // INVALID_SET_FILE_POINTER can also be the genuine low half of a large position, so only
    // GetLastError separates failure from success.
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) {
        return false;
    }
    newPosition = (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | low;
    return true;
}

}  // namespace

// Even a closed stream has an impl, so members can dereference impl_ once IsOpen holds.
FileStream::FileStream() : impl_(new FileStreamImpl(INVALID_HANDLE_VALUE)) {}

FileStream::FileStream(const char* fileName, int32_t mode) : FileStream() { Open(fileName, mode); }

FileStream::FileStream(const char16_t* fileName, int32_t mode) : FileStream() { OpenW(fileName, mode); }

FileStream::FileStream(const FileStream& other) = default;
FileStream& FileStream::operator=(const FileStream& other) = default;
FileStream::~FileStream() = default;

bool FileStream::Open(const char* fileName, int32_t mode)
{
    if (IsOpen()) {
        return false;
    }
    mode_ = mode;
    const ModeValues* values = ValuesOf(mode);
    if (values == nullptr) {
        return false;
    }
    const HANDLE file =
        CreateFileA(fileName, values->access, values->sharing, nullptr, values->creation, kFlags, nullptr);
    return Attach(file, mode);
}

bool FileStream::OpenW(const char16_t* fileName, int32_t mode)
{
    if (IsOpen()) {
        return false;
    }
    mode_ = mode;
    const ModeValues* values = ValuesOf(mode);
    if (values == nullptr) {
        return false;
    }
    const HANDLE file =
        CreateFileW(fileName, values->access, values->sharing, nullptr, values->creation, kFlags, nullptr);
    return Attach(file, mode);
}

bool FileStream::Attach(HANDLE file, int32_t mode)
{
    if (file == INVALID_HANDLE_VALUE) {
        // A failed CreateFile is recorded in lastError_, and the stream stays closed.
        lastError_ = GetLastError();
        open_ = false;
        return false;
    }
    // Copies that shared the old file keep it.
    impl_ = RefPtr<FileStreamImpl>(new FileStreamImpl(file));
    open_ = true;
    if (mode == 4) {
        // Origin 2 is passed straight through as FILE_END, so mode 4 appends.
        SetPosition(0, 2);
    }
    return true;
}

void FileStream::Close()
{
    if (impl_.Get() != nullptr) {
        // Closing the shared impl closes the file for every copy as well.
        impl_->Close();
    }
    open_ = false;
    mode_ = 0;
}

bool FileStream::Flush() { return IsOpen() && FlushFileBuffers(impl_->handle) != FALSE; }

bool FileStream::IsOpen() const { return impl_.Get() != nullptr && impl_->handle != INVALID_HANDLE_VALUE; }

uint64_t FileStream::Size() const
{
    if (!IsOpen()) {
        // Failure is reported as INVALID_FILE_SIZE widened to 64 bits.
        return INVALID_FILE_SIZE;
    }
    DWORD high = 0;
    const DWORD low = GetFileSize(impl_->handle, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) {
        return INVALID_FILE_SIZE;
    }
    return (static_cast<uint64_t>(high) << 32) | low;
}

// This is the logical position, which can trail the system pointer while cached bytes are
// undelivered.
uint64_t FileStream::Position() const { return IsOpen() ? impl_->position : UINT64_MAX; }

HANDLE FileStream::Handle() const { return impl_.Get() != nullptr ? impl_->handle : INVALID_HANDLE_VALUE; }

void FileStream::SetCacheSize(uint32_t size)
{
    cacheSize_ = size;
    if (impl_.Get() != nullptr) {
        // The system pointer moves back to the logical position, so bytes read ahead are not lost
        // and the new size applies to the next fill.
        DropCache();
    }
}

bool FileStream::ReadFromHandle(void* destination, uint32_t count, uint32_t& got)
{
    DWORD delivered = 0;
    const BOOL ok = ReadFile(impl_->handle, destination, count, &delivered, nullptr);
    if (!ok) {
        lastError_ = GetLastError();
    }
    got = delivered;
    // `got` reports partial reads; true only when every requested byte arrived.
    return ok && delivered == count;
}

bool FileStream::DropCache()
{
    FileStreamImpl& file = *impl_;
    file.cache.Resize(0);
    file.cachePos = 0;
    if (file.handle == INVALID_HANDLE_VALUE) {
        return true;
    }
    uint64_t ignored = 0;
    // The system pointer is set back to the logical byte, so the next ReadFile or WriteFile starts
    // where the user expects.
    if (!MoveFilePointer(file.handle, static_cast<int64_t>(file.position), FILE_BEGIN, ignored)) {
        lastError_ = GetLastError();
        return false;
    }
    return true;
}

uint32_t FileStream::ReadBlock(void* destination, uint32_t count)
{
    if (!Readable()) {
        failed_ = true;
        return 0;
    }
    failed_ = false;
    FileStreamImpl& file = *impl_;
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint32_t wanted = count;
    uint32_t delivered = 0;

    // Example: cacheSize_ 4096, 10 bytes cached and 100 wanted. The 10 are copied, then 4096 are
    // read into the cache, 90 of them are taken and cachePos becomes 90.
    const uint32_t cached = file.CachedBytesLeft();
    if (cached >= wanted) {
        if (wanted > 0) {
            std::memcpy(out, file.cache.DataConst() + file.cachePos, wanted);
        }
        file.cachePos += wanted;
        file.position += wanted;
        return wanted;
    }
    if (cached > 0) {
        std::memcpy(out, file.cache.DataConst() + file.cachePos, cached);
        delivered = cached;
        wanted -= cached;
        file.position += cached;
    }
    // Once the cache is used up, the system pointer equals position, so reading straight from the
    // handle continues at the right byte.
    file.cache.Resize(0);
    file.cachePos = 0;

    // Requests larger than the cache go straight into the caller's memory without a copy.
    if (wanted > cacheSize_) {
        uint32_t got = 0;
        ReadFromHandle(out + delivered, wanted, got);
        file.position += got;
        delivered += got;
        failed_ = delivered < count;
        return delivered;
    }

    file.cache.Resize(cacheSize_);
    uint32_t got = 0;
    ReadFromHandle(file.cache.Data(), cacheSize_, got);
    // The cache shrinks to what arrived, which is fewer bytes at the end of the file.
    file.cache.Resize(got);
    const uint32_t taken = got < wanted ? got : wanted;
    if (taken > 0) {
        std::memcpy(out + delivered, file.cache.DataConst(), taken);
    }
    // With got < wanted, every byte that arrived has been delivered, so nothing remains cached.
    if (got < wanted) {
        file.cache.Resize(0);
    } else {
        file.cachePos = taken;
    }
    file.position += taken;
    delivered += taken;
    failed_ = delivered < count;
    return delivered;
}

std::string_view FileStream::BufferedBytes() const
{
    if (!Readable()) {
        return {};
    }
    const FileStreamImpl& file = *impl_;
    // The view points into the cache and lasts only until the next read, fill or seek.
    return std::string_view(reinterpret_cast<const char*>(file.cache.DataConst()) + file.cachePos,
                            file.CachedBytesLeft());
}

void FileStream::SkipBuffered(uint32_t count)
{
    FileStreamImpl& file = *impl_;
    // The caller must stay within BufferedBytes; nothing here checks the count.
    file.cachePos += count;
    file.position += count;
    failed_ = false;
}

bool FileStream::FillBuffer()
{
    if (!Readable() || !IsOpen()) {
        return false;
    }
    FileStreamImpl& file = *impl_;
    if (file.CachedBytesLeft() > 0) {
        return true;
    }
    // Each fill asks for at least 4096 bytes, even when the cache size is smaller.
    const uint32_t size = cacheSize_ > kLineReadAhead ? cacheSize_ : kLineReadAhead;
    file.cache.Resize(size);
    file.cachePos = 0;
    uint32_t got = 0;
    ReadFromHandle(file.cache.Data(), size, got);
    file.cache.Resize(got);
    // False at the end of the file or when the read fails.
    return got > 0;
}

uint32_t FileStream::WriteBlock(const void* source, uint32_t count)
{
    // Mode 1 opens for reading only.
    if (!IsOpen() || mode_ == 1) {
        return 0;
    }
    // The bytes belong at the logical position, not after the cached read-ahead.
    if (!impl_->cache.Empty() && !DropCache()) {
        return 0;
    }
    DWORD written = 0;
    WriteFile(impl_->handle, source, count, &written, nullptr);
    // The error is recorded after every write, whether or not it succeeded.
    lastError_ = GetLastError();
    impl_->position += written;
    return written;
}

int32_t FileStream::SetPosition(int64_t offset, int32_t origin)
{
    if (!IsOpen()) {
        return -1;
    }
    FileStreamImpl& file = *impl_;
    // Asking for the current position touches neither the system nor the cache.
    if (origin == 1 && offset == 0) {
        // Only the low 32 bits are returned, so positions of 4 GiB and beyond wrap here.
        return static_cast<int32_t>(static_cast<uint32_t>(file.position));
    }
    int64_t distance = offset;
    DWORD method = static_cast<DWORD>(origin);
    if (origin == 1) {
        // From the start: the system's pointer may stand ahead, after the cache.
        if (__builtin_add_overflow(static_cast<int64_t>(file.position), offset, &distance)) {
            // An overflowing target is refused before the file is touched.
            return -1;
        }
        method = FILE_BEGIN;
    }
    uint64_t newPosition = 0;
    if (!MoveFilePointer(file.handle, distance, method, newPosition)) {
        return -1;  // pointer, position and cache stay as they were
    }
    // The cached bytes no longer follow the new position, so they are dropped.
    file.cache.Resize(0);
    file.cachePos = 0;
    file.position = newPosition;
    return static_cast<int32_t>(static_cast<uint32_t>(newPosition));
}

}  // namespace IO
}  // namespace Osk
