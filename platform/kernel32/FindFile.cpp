// Searching a folder by a wildcard pattern. A search reads the matching
// entries of the folder when it starts and hands them out one at a time. Find
// handles are no kernel handles (FindClose closes them, not CloseHandle), so
// they live in a table of their own, keyed by the search's address; a handle
// is only ever looked up, never followed.
#include "FileInfo.h"
#include "SystemError.h"

#include "win32/kernel32.h"
#include "win32/layer.h"

#include <dirent.h>
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The longest name a folder entry can have.
constexpr size_t kMaxNameLength = 255;

struct FoundEntry {
    std::string name;  // Latin-1
    win32layer::FileInfo info;
};

struct Search {
    std::vector<FoundEntry> entries;
    size_t next = 0;
};

class SearchTable {
public:
    static SearchTable& Instance()
    {
        static SearchTable table;
        return table;
    }

    HANDLE Add(std::unique_ptr<Search> search)
    {
        const HANDLE handle = search.get();
        const std::lock_guard<std::mutex> lock(mutex_);
        searches_[handle] = std::move(search);
        return handle;
    }

    // The next entry of the search, or false at its end or for an unknown
    // handle (the last error tells which).
    bool Next(HANDLE handle, FoundEntry& entry)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = searches_.find(handle);
        if (found == searches_.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        Search& search = *found->second;
        if (search.next >= search.entries.size()) {
            SetLastError(ERROR_NO_MORE_FILES);
            return false;
        }
        entry = search.entries[search.next++];
        return true;
    }

    bool Remove(HANDLE handle)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return searches_.erase(handle) == 1;
    }

private:
    SearchTable() = default;

    std::mutex mutex_;
    std::map<HANDLE, std::unique_ptr<Search>> searches_;
};

// Orders names as Windows lists them: by their letters without regard to case.
bool ListedBefore(const FoundEntry& a, const FoundEntry& b)
{
    const size_t length = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < length; ++i) {
        const unsigned char x = static_cast<unsigned char>(win32layer::FoldCase(a.name[i]));
        const unsigned char y = static_cast<unsigned char>(win32layer::FoldCase(b.name[i]));
        if (x != y) {
            return x < y;
        }
    }
    return a.name.size() < b.name.size();
}

// Reads the entries of the folder that match; false with the last error set
// when the folder cannot be read or nothing matches.
bool ReadMatches(const std::string& pattern, std::vector<FoundEntry>& entries)
{
    size_t nameStart = pattern.find_last_of("\\/");
    nameStart = nameStart != std::string::npos ? nameStart + 1 : (pattern.size() >= 2 && pattern[1] == ':' ? 2 : 0);
    const std::string namePattern = pattern.substr(nameStart);
    if (namePattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    if (namePattern.size() > kMaxNameLength) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    const std::string folderName = pattern.substr(0, nameStart);
    const std::string folder = folderName.empty() ? "." : win32layer::ToLinuxPath(folderName);
    if (folder.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        const int error = errno;
        SetLastError(error == ENOENT ? static_cast<DWORD>(ERROR_PATH_NOT_FOUND)
                                     : win32layer::WindowsErrorForPath(error, folder));
        return false;
    }
    const bool root = folder == "/";
    while (const dirent* entry = readdir(dir)) {
        const std::string utf8 = entry->d_name;
        FoundEntry found;
        found.name = win32layer::Utf8ToLatin1(utf8);
        // A name without a Latin-1 form could not be opened again by the program.
        if (win32layer::Latin1ToUtf8(found.name) != utf8) {
            continue;
        }
        if (root && (found.name == "." || found.name == "..")) {
            continue;
        }
        if (!win32layer::MatchesFindPattern(namePattern, found.name)) {
            continue;
        }
        // A dangling symbolic link is listed as what it is.
        if (!win32layer::QueryFileInfo(dirfd(dir), entry->d_name, 0, found.info) &&
            !win32layer::QueryFileInfo(dirfd(dir), entry->d_name, AT_SYMLINK_NOFOLLOW, found.info)) {
            continue;
        }
        entries.push_back(std::move(found));
    }
    closedir(dir);
    if (entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    std::sort(entries.begin(), entries.end(), ListedBefore);
    return true;
}

template <typename FindData>
void FillCommon(const FoundEntry& entry, FindData& data)
{
    std::memset(&data, 0, sizeof data);
    data.dwFileAttributes = entry.info.attributes;
    data.ftCreationTime = entry.info.creation;
    data.ftLastAccessTime = entry.info.lastAccess;
    data.ftLastWriteTime = entry.info.lastWrite;
    data.nFileSizeHigh = static_cast<DWORD>(entry.info.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(entry.info.size & 0xFFFFFFFFu);
}

void Fill(const FoundEntry& entry, WIN32_FIND_DATAA& data)
{
    FillCommon(entry, data);
    std::memcpy(data.cFileName, entry.name.c_str(), std::min(entry.name.size(), size_t{MAX_PATH - 1}));
}

void Fill(const FoundEntry& entry, WIN32_FIND_DATAW& data)
{
    FillCommon(entry, data);
    const size_t length = std::min(entry.name.size(), size_t{MAX_PATH - 1});
    for (size_t i = 0; i < length; ++i) {
        data.cFileName[i] = static_cast<unsigned char>(entry.name[i]);
    }
}

template <typename FindData>
HANDLE StartSearch(const std::string& pattern, FindData* found)
{
    if (found == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<Search>();
    if (!ReadMatches(pattern, search->entries)) {
        return INVALID_HANDLE_VALUE;
    }
    Fill(search->entries[0], *found);
    search->next = 1;
    return SearchTable::Instance().Add(std::move(search));
}

template <typename FindData>
BOOL ContinueSearch(HANDLE handle, FindData* found)
{
    if (found == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    FoundEntry entry;
    if (!SearchTable::Instance().Next(handle, entry)) {
        return FALSE;
    }
    Fill(entry, *found);
    return TRUE;
}

}  // namespace

extern "C" {

HANDLE WINAPI FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA found)
{
    if (pattern == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return StartSearch(pattern, found);
}

HANDLE WINAPI FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW found)
{
    std::string narrow;
    if (pattern == nullptr || !win32layer::Utf16ToLatin1(pattern, narrow)) {
        SetLastError(ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    return StartSearch(narrow, found);
}

BOOL WINAPI FindNextFileA(HANDLE search, LPWIN32_FIND_DATAA found) { return ContinueSearch(search, found); }

BOOL WINAPI FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW found) { return ContinueSearch(search, found); }

BOOL WINAPI FindClose(HANDLE search)
{
    if (!SearchTable::Instance().Remove(search)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
