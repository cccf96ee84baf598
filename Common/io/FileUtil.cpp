/*
 * Thin helpers over the Windows file calls. The Api specializations map each operation to its
 * narrow (A) or wide (W) system call, so FileExistsOf, Enumerate and CreateSubDirOf are written
 * once and instantiated for both string types. Whole-file reads and writes open a FileStream in
 * the write, append or shared-read mode, move the bytes in one block call and close it. FileTime
 * opens the same way and hands the stream to CreationTime, which closes it after reading the
 * handle's time. WildcardMatch uses no file system at all.
 */
#include "Common/io/FileUtil.h"

#include "Common/text/Convert.h"
#include "Common/services/DebugLog.h"
#include "Common/io/FileStream.h"
#include "Common/io/Path.h"

#include "win32/win32.h"

namespace Win::Util {
namespace {

using Osk::IO::FileStream;

// The FileStream modes used here: 2 creates or empties the file, 4 appends and creates a missing
// file, 5 reads while other processes may write.
constexpr int32_t kModeWrite = 2;
constexpr int32_t kModeAppend = 4;
constexpr int32_t kModeSharedRead = 5;

// The system calls in their narrow and wide forms, so that every helper is
// written once over the text type.
template <typename Text>
struct Api;

template <>
struct Api<std::string> {
    using FindData = WIN32_FIND_DATAA;

    static DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }
    static bool Delete(const std::string& path) { return DeleteFileA(path.c_str()) != FALSE; }
    static bool Move(const std::string& from, const std::string& to, DWORD flags)
    {
        return MoveFileExA(from.c_str(), to.c_str(), flags) != FALSE;
    }
    static bool Copy(const std::string& from, const std::string& to, bool failIfExists)
    {
        return CopyFileA(from.c_str(), to.c_str(), failIfExists ? TRUE : FALSE) != FALSE;
    }
    static bool MakeFolder(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != FALSE; }
    static HANDLE FindFirst(const std::string& pattern, FindData& data)
    {
        return FindFirstFileA(pattern.c_str(), &data);
    }
    static bool FindNext(HANDLE search, FindData& data) { return FindNextFileA(search, &data) != FALSE; }
    static std::string CurrentFolder()
    {
        // The first call returns the size the folder needs including its terminator, and the
        // second returns the length without it, so the resize trims the terminator; for "C:\x" the
        // calls give 5, then 4.
        std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
        folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data()));
        return folder;
    }
    // Only used to put a folder name into the log message.
    static std::string Narrow(const std::string& text) { return text; }
};

template <>
struct Api<std::u16string> {
    using FindData = WIN32_FIND_DATAW;

    static DWORD Attributes(const std::u16string& path) { return GetFileAttributesW(path.c_str()); }
    static bool Delete(const std::u16string& path) { return DeleteFileW(path.c_str()) != FALSE; }
    static bool Move(const std::u16string& from, const std::u16string& to, DWORD flags)
    {
        return MoveFileExW(from.c_str(), to.c_str(), flags) != FALSE;
    }
    static bool Copy(const std::u16string& from, const std::u16string& to, bool failIfExists)
    {
        return CopyFileW(from.c_str(), to.c_str(), failIfExists ? TRUE : FALSE) != FALSE;
    }
    static bool MakeFolder(const std::u16string& path) { return CreateDirectoryW(path.c_str(), nullptr) != FALSE; }
    static HANDLE FindFirst(const std::u16string& pattern, FindData& data)
    {
        return FindFirstFileW(pattern.c_str(), &data);
    }
    static bool FindNext(HANDLE search, FindData& data) { return FindNextFileW(search, &data) != FALSE; }
    static std::u16string CurrentFolder()
    {
        std::u16string folder(GetCurrentDirectoryW(0, nullptr), u'\0');
        folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
        return folder;
    }
    // Converted only for the log message, which takes narrow text.
    static std::string Narrow(const std::u16string& text) { return Convert::ToString(text); }
};

template <typename Text>
bool FileExistsOf(const Text& path)
{
    if (Api<Text>::Attributes(path) != INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    // GetLastError is read right after the failed attribute call, before anything else can
    // overwrite it; any error other than the two not-found codes, such as access denied, counts as
    // existing.
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

template <typename Text>
bool IsDotEntry(const Text& name)
{
    // True for names of one or two characters that are all dots, that is "." and "..".
    return name.size() <= 2 && name.find_first_not_of(typename Text::value_type('.')) == Text::npos;
}

// Appends the pattern's folder (or the current folder) and the name of every
// file (with `files`) and every folder but "." and ".." (with `folders`).
template <typename Text>
void Enumerate(const Text& pattern, std::vector<Text>& list, bool files, bool folders)
{
    using Char = typename Text::value_type;
    // Both kinds of slash count, and the prefix keeps the separator: "Z:\data\*.txt" gives
    // "Z:\data\" before each found name.
    const size_t lastSeparator = pattern.find_last_of(Text{Char('\\'), Char('/')});
    Text prefix;
    if (lastSeparator != Text::npos) {
        prefix = pattern.substr(0, lastSeparator + 1);
    } else {
        prefix = Api<Text>::CurrentFolder();
        // A current folder that is a drive root such as "C:\" already ends in a backslash and gets
        // no second one.
        if (prefix.empty() || prefix.back() != '\\') {
            prefix += '\\';
        }
    }
    typename Api<Text>::FindData data;
    const HANDLE search = Api<Text>::FindFirst(pattern, data);
    // No match, or a pattern the system refuses, leaves the list as it was.
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const Text name = data.cFileName;
        const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // A folder entry is kept only when folders are asked for and it is not a dot entry; any
        // other entry is kept only when files are asked for.
        if (folder ? (folders && !IsDotEntry(name)) : files) {
            list.push_back(prefix + name);
        }
    } while (Api<Text>::FindNext(search, data));
    FindClose(search);
}

// Grows the path one character at a time and tries the prefix as a folder whenever it stands
// before a separator or quote, or at the end. For "C:\a\b\" with separator "\": the drive
// characters are skipped, then "C:\a" and "C:\a\b" are tried, and the final "C:\a\b\" loses its
// separator and is found existing.
template <typename Text>
bool CreateSubDirOf(const Text& path, const Text& separators)
{
    using Char = typename Text::value_type;
    const auto special = [&](Char c) { return c == '"' || Path::IsSeparator(c, separators); };
    // A drive such as C:\ (also after an opening quote) is never tried alone.
    const size_t quote = !path.empty() && path[0] == '"' ? 1 : 0;
    const size_t driveLength = path.size() > quote + 1 && path[quote + 1] == ':' ? 3 : 0;

    Text prefix;
    for (size_t i = 0; i < path.size(); ++i) {
        prefix += path[i];
        if (i < driveLength) {
            continue;
        }
        // Prefixes that end in the middle of a name are never tried.
        if (i + 1 < path.size() && !special(path[i + 1])) {
            continue;
        }
        Text folder = prefix;
        if (!folder.empty() && folder[0] == '"') {
            folder.erase(0, 1);
        }
        // Only one trailing separator or closing quote is dropped, so "C:\a\" and "C:\a" name the
        // same folder.
        if (!folder.empty() && special(folder.back())) {
            folder.pop_back();
        }
        // A path of a lone separator or quote leaves nothing to try.
        if (folder.empty()) {
            continue;
        }
        const DWORD attributes = Api<Text>::Attributes(folder);
        // Existing folders are passed over; an existing file of the same name is not, and its
        // creation then fails.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            continue;
        }
        // The first failure stops the walk; folders already created stay.
        if (!Api<Text>::MakeFolder(folder)) {
            DebugLog("Win::Util::CreateSubDir  Failed to create directory %s (%x)", Api<Text>::Narrow(folder).c_str(),
                     static_cast<unsigned>(GetLastError()));
            return false;
        }
    }
    return true;
}

// The UTC creation time of the open file, broken down into `time`'s zone.
bool CreationTime(FileStream& stream, DateTime& time)
{
    FILETIME created;
    // The stream is closed right after the time is read, whether it was read or not; since copies
    // share the file, the caller's stream is closed too.
    const bool known = GetFileTime(stream.Handle(), &created, nullptr, nullptr) != FALSE;
    stream.Close();
    SYSTEMTIME utc;
    // Years before 1900 give false, as does a time the system cannot convert.
    if (!known || !FileTimeToSystemTime(&created, &utc) || utc.wYear < 1900) {
        return false;
    }
    // The UTC fields go through a time_t so that ToLocal can shift them; milliseconds are dropped.
    // Only when the caller's value is not UTC is the moment turned to local time, and then its
    // calendar fields are copied into `time`.
    const DateTime fields(utc.wDay, utc.wMonth, utc.wYear, utc.wHour, utc.wMinute, utc.wSecond, 0, true);
    DateTime moment(true);
    if (!moment.SetFromTimeUTC(fields.ToTimeT()) || (!time.IsUTC() && !moment.ToLocal())) {
        return false;
    }
    time.SetFromTm(moment.GetTm());
    return true;
}

bool WriteWhole(const std::string& path, int32_t mode, const void* bytes, size_t size)
{
    // WriteBlock takes a 32-bit count, so larger data is refused before the file is opened or
    // emptied.
    if (size > UINT32_MAX) {
        return false;
    }
    FileStream stream(path.c_str(), mode);
    if (!stream.IsOpen()) {
        return false;
    }
    const uint32_t count = static_cast<uint32_t>(size);
    // With no bytes nothing is written, yet the file was still created, emptied or opened for
    // append, and the result is true.
    const uint32_t written = count == 0 ? 0 : stream.WriteBlock(bytes, count);
    stream.Close();
    return written == count;
}

}  // namespace

bool FileExists(const std::string& path) { return FileExistsOf(path); }

bool FileExists(const std::u16string& path) { return FileExistsOf(path); }

bool DeleteFile(const std::string& path) { return Api<std::string>::Delete(path); }

bool DeleteFile(const std::u16string& path) { return Api<std::u16string>::Delete(path); }

bool MoveFile(const std::string& from, const std::string& to)
{
    return Api<std::string>::Move(from, to, MOVEFILE_WRITE_THROUGH);
}

bool MoveFile(const std::u16string& from, const std::u16string& to)
{
    return Api<std::u16string>::Move(from, to, MOVEFILE_WRITE_THROUGH);
}

bool CopyFile(const std::string& from, const std::string& to, bool failIfExists)
{
    return Api<std::string>::Copy(from, to, failIfExists);
}

bool CopyFile(const std::u16string& from, const std::u16string& to, bool failIfExists)
{
    return Api<std::u16string>::Copy(from, to, failIfExists);
}

bool RenameFile(const std::string& from, const std::string& to, bool replace)
{
    return Api<std::string>::Move(from, to, MOVEFILE_COPY_ALLOWED | (replace ? MOVEFILE_REPLACE_EXISTING : 0));
}

bool RenameFile(const std::u16string& from, const std::u16string& to, bool replace)
{
    return Api<std::u16string>::Move(from, to, MOVEFILE_COPY_ALLOWED | (replace ? MOVEFILE_REPLACE_EXISTING : 0));
}

// Files are always listed; with `clearFirst` false the names are added behind what the list holds.
void EnumerateFiles(const std::string& pattern, std::vector<std::string>& list, bool includeFolders, bool clearFirst)
{
    if (clearFirst) {
        list.clear();
    }
    Enumerate(pattern, list, true, includeFolders);
}

void EnumerateFiles(const std::u16string& pattern, std::vector<std::u16string>& list, bool includeFolders,
                    bool clearFirst)
{
    if (clearFirst) {
        list.clear();
    }
    Enumerate(pattern, list, true, includeFolders);
}

// Folders only, so the list always starts empty.
void EnumerateDirectories(const std::string& pattern, std::vector<std::string>& list)
{
    list.clear();
    Enumerate(pattern, list, false, true);
}

void EnumerateDirectories(const std::u16string& pattern, std::vector<std::u16string>& list)
{
    list.clear();
    Enumerate(pattern, list, false, true);
}

bool CreateSubDir(const std::string& path, const std::string& separators) { return CreateSubDirOf(path, separators); }

bool CreateSubDir(const std::u16string& path, const std::u16string& separators)
{
    return CreateSubDirOf(path, separators);
}

bool FileTime(const std::string& path, DateTime& time)
{
    // The shared-read mode lets the time be read from a file another process is writing.
    FileStream stream(path.c_str(), kModeSharedRead);
    return stream.IsOpen() && CreationTime(stream, time);
}

bool FileTime(const std::u16string& path, DateTime& time)
{
    FileStream stream(path.c_str(), kModeSharedRead);
    return stream.IsOpen() && CreationTime(stream, time);
}

ByteBuffer ReadFileToBuffer(const std::string& path)
{
    FileStream stream(path.c_str(), kModeSharedRead);
    if (!stream.IsOpen()) {
        return ByteBuffer();
    }
    const uint64_t size = stream.Size();
    // An empty file gives the same empty buffer as a failure; the upper bound also catches
    // 0xFFFFFFFF, which Size reports when no file is open.
    if (size == 0 || size >= UINT32_MAX) {
        return ByteBuffer();
    }
    ByteBuffer buffer(static_cast<uint32_t>(size));
    // A file that shrank meanwhile gives what it still holds, no zero tail.
    buffer.Resize(stream.ReadBlock(buffer.Data(), buffer.Size()));
    stream.Close();
    return buffer;
}

std::string ReadFileToString(const std::string& path)
{
    const ByteBuffer buffer = ReadFileToBuffer(path);
    // The bytes are copied as they are, zero bytes included; no text conversion takes place.
    if (buffer.Empty()) {
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(buffer.DataConst()), buffer.Size());
}

bool WriteFileFromString(const std::string& path, const std::string& text)
{
    return WriteWhole(path, kModeWrite, text.data(), text.size());
}

bool WriteFileFromBuffer(const std::string& path, const ByteBuffer& buffer)
{
    return WriteWhole(path, kModeWrite, buffer.DataConst(), buffer.Size());
}

// The text is added at the end of the existing file without any separator or line end.
bool AppendFileFromString(const std::string& path, const std::string& text)
{
    return WriteWhole(path, kModeAppend, text.data(), text.size());
}

bool AppendFileFromBuffer(const std::string& path, const ByteBuffer& buffer)
{
    return WriteWhole(path, kModeAppend, buffer.DataConst(), buffer.Size());
}

// Matches literally up to the first star; from there it backtracks one text character at a time.
// For "a*c" against "abc": "a" matches, the star first tries the empty run, "c" fails against "b",
// the text restarts at "c" and matches.
bool WildcardMatch(const char* pattern, const char* text)
{
    if (pattern == nullptr || text == nullptr) {
        return false;
    }
    size_t p = 0;
    size_t t = 0;
    // When the pattern ends before the text, its zero cannot equal a text character and the match
    // fails here.
    while (text[t] != '\0' && pattern[p] != '*') {
        if (pattern[p] != text[t] && pattern[p] != '?') {
            return false;
        }
        ++p;
        ++t;
    }
    // After a "*": on a mismatch the pattern goes back behind the star and
    // the text one character further than the last try.
    size_t resume = 0;
    size_t retry = 0;
    while (text[t] != '\0') {
        if (pattern[p] == '*') {
            // A star at the end of the pattern matches all remaining text.
            if (pattern[p + 1] == '\0') {
                return true;
            }
            // The star is tried with an empty run first: the text position stays, and `retry`
            // records where the next, one character longer, attempt starts.
            resume = ++p;
            retry = t + 1;
        } else if (pattern[p] == text[t] || pattern[p] == '?') {
            ++p;
            ++t;
        } else {
            // Only the last star is backtracked to; earlier stars keep the run they matched.
            p = resume;
            t = retry++;
        }
    }
    // Text used up: any trailing stars match the empty rest, and the match holds only when the
    // pattern ends there too.
    while (pattern[p] == '*') {
        ++p;
    }
    return pattern[p] == '\0';
}

}  // namespace Win::Util
