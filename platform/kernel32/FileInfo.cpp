/*
 * Turns a statx query of a name or open descriptor into what Windows reports of it: directory,
 * normal or read-only attributes, the size, and three times as FILETIME ticks counted from 1601.
 * QueryFileInfo fills a FileInfo, and each timestamp goes through ToFileTime, which shifts Unix
 * seconds by the 1601-to-1970 gap and scales them to 100-nanosecond ticks.
 */
#include "FileInfo.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace win32layer {
namespace {

constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
constexpr uint64_t kTicksPerSecond = 10000000ULL;

FILETIME StampToFileTime(const struct statx_timestamp& stamp) { return ToFileTime(stamp.tv_sec, stamp.tv_nsec); }

bool Earlier(const struct statx_timestamp& a, const struct statx_timestamp& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

FILETIME ToFileTime(int64_t seconds, uint32_t nanoseconds)
{
    FILETIME time{};
    // A time before 1601 has no FILETIME, so it comes back as zero rather than wrapping when cast
    // to unsigned.
    if (seconds < -kSecondsFrom1601To1970) {
        return time;
    }
    // For example 0 seconds and 999 ns give 11644473600 * 10000000 + 9 ticks; nanoseconds below a
    // whole tick are dropped.
    const uint64_t ticks =
        static_cast<uint64_t>(seconds + kSecondsFrom1601To1970) * kTicksPerSecond + nanoseconds / 100;
    time.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

bool QueryFileInfo(int folderFd, const char* path, int flags, FileInfo& info)
{
    struct statx status;
    if (statx(folderFd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) {
        return false;
    }
    info = FileInfo{};
    if (S_ISDIR(status.stx_mode)) {
        info.attributes = FILE_ATTRIBUTE_DIRECTORY;
    } else {
        info.size = status.stx_size;
        // What Windows calls read-only: the owner may not write the file.
        info.attributes = (status.stx_mode & S_IWUSR) != 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
    }
    info.lastAccess = StampToFileTime(status.stx_atime);
    info.lastWrite = StampToFileTime(status.stx_mtime);
    // Without a birth time the earliest time the file system keeps stands in.
    struct statx_timestamp created = Earlier(status.stx_ctime, status.stx_mtime) ? status.stx_ctime : status.stx_mtime;
    // statx can leave out a field that was asked for, so stx_btime is used only when the
    // STATX_BTIME bit is set.
    if ((status.stx_mask & STATX_BTIME) != 0) {
        created = status.stx_btime;
    }
    info.creation = StampToFileTime(created);
    return true;
}

}  // namespace win32layer
