// Free helpers over the Windows file system: existence, deleting, moving,
// copying and renaming files; listing files and folders by a wildcard
// pattern; creating every missing folder of a path; the creation time of a
// file; whole-file reads and writes; and a wildcard matcher for texts. Most
// exist for 8-bit and 16-bit (UTF-16) names; each reports failure by its
// result and logs nothing, except CreateSubDir.
#pragma once

#include "Common/io/ByteBuffer.h"
#include "Common/text/DateTime.h"

#include <string>
#include <vector>

namespace Win::Util {

// False only when the name or a folder on its way does not exist; true when
// it exists or cannot be examined (no access).
bool FileExists(const std::string& path);
bool FileExists(const std::u16string& path);

bool DeleteFile(const std::string& path);
bool DeleteFile(const std::u16string& path);

// A move on the same volume that replaces nothing, written through to disk.
bool MoveFile(const std::string& from, const std::string& to);
bool MoveFile(const std::u16string& from, const std::u16string& to);

bool CopyFile(const std::string& from, const std::string& to, bool failIfExists);
bool CopyFile(const std::u16string& from, const std::u16string& to, bool failIfExists);

// A move that may copy across volumes; an existing target is replaced only
// with `replace`.
bool RenameFile(const std::string& from, const std::string& to, bool replace);
bool RenameFile(const std::u16string& from, const std::u16string& to, bool replace);

// Appends the full names of the files matching `pattern` ("Z:\data\*.txt"),
// and of the folders but "." and ".." when `includeFolders` is set. Names
// are prefixed with the pattern's folder, or with the current folder when
// the pattern names none.
void EnumerateFiles(const std::string& pattern, std::vector<std::string>& list, bool includeFolders, bool clearFirst);
void EnumerateFiles(const std::u16string& pattern, std::vector<std::u16string>& list, bool includeFolders,
                    bool clearFirst);
// The same for folders only; the list is emptied first.
void EnumerateDirectories(const std::string& pattern, std::vector<std::string>& list);
void EnumerateDirectories(const std::u16string& pattern, std::vector<std::u16string>& list);

// Creates every missing folder of `path`, whose separators are the
// characters of `separators`; the path may be in double quotes and end in a
// separator. A failure is logged and gives false.
bool CreateSubDir(const std::string& path, const std::string& separators);
bool CreateSubDir(const std::u16string& path, const std::u16string& separators);

// The file's creation time, as local time or, when `time` holds UTC, as UTC.
// Only the calendar fields of `time` change; false (and `time` unchanged)
// when the file cannot be opened or its time read.
bool FileTime(const std::string& path, DateTime& time);
bool FileTime(const std::u16string& path, DateTime& time);

// The whole file; empty when it cannot be opened (or holds 4 GiB or more).
ByteBuffer ReadFileToBuffer(const std::string& path);
std::string ReadFileToString(const std::string& path);
// Create or empty the file and write the bytes; true when all were written.
bool WriteFileFromString(const std::string& path, const std::string& text);
bool WriteFileFromBuffer(const std::string& path, const ByteBuffer& buffer);
// Append the bytes, creating the file when it is missing.
bool AppendFileFromString(const std::string& path, const std::string& text);
bool AppendFileFromBuffer(const std::string& path, const ByteBuffer& buffer);

// "*" matches any run of characters, "?" one character, everything else
// itself (letter case counts).
bool WildcardMatch(const char* pattern, const char* text);

}  // namespace Win::Util
