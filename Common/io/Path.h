// Text operations on file paths: splitting into folder, name and extension,
// joining, separators, parent and last component, resolving "." and "..",
// the relative path between two places, and checks. Nothing here touches the
// file system.
//
// Most operations take the set of separator characters; callers pass
// backslash and slash ("\\/"), and an operation that inserts a separator
// inserts the set's first character. Every operation exists for 8-bit and
// for 16-bit (UTF-16) text with the same behaviour.
#pragma once

#include <cstdint>
#include <string>

namespace Path {

bool IsSeparator(char c, const std::string& separators);
bool IsSeparator(char16_t c, const std::u16string& separators);

// The first index at or after `start` that holds a separator; -1 when none.
int32_t FindSeparator(const std::string& path, int32_t start, const std::string& separators);
int32_t FindSeparator(const std::u16string& path, int32_t start, const std::u16string& separators);

// The text before the last separator; the whole path when it has none.
std::string RemoveFileSpec(const std::string& path, const std::string& separators);
std::u16string RemoveFileSpec(const std::u16string& path, const std::u16string& separators);

// The text after the last separator; the whole path when it has none.
std::string FileName(const std::string& path, const std::string& separators);
std::u16string FileName(const std::u16string& path, const std::u16string& separators);
std::string NamePart(const std::string& path, const std::string& separators);
std::u16string NamePart(const std::u16string& path, const std::u16string& separators);

// The folder, a separator unless the folder is empty or ends in one, and the
// name without one leading separator.
std::string Append(const std::string& folder, const std::string& name, const std::string& separators);
std::u16string Append(const std::u16string& folder, const std::u16string& name, const std::u16string& separators);

// The path ending in a separator (the separator alone for an empty path), or
// without one trailing separator.
std::string AddSeparator(const std::string& path, const std::string& separators);
std::u16string AddSeparator(const std::u16string& path, const std::u16string& separators);
std::string RemoveSeparator(const std::string& path, const std::string& separators);
std::u16string RemoveSeparator(const std::u16string& path, const std::u16string& separators);

// After dropping one trailing separator: the text before, or after, the last
// separator. Without a separator, that text when it is longer than two
// characters, else the path as given (C:\ stays C:\). Empty for an empty path.
std::string ParentDir(const std::string& path, const std::string& separators);
std::u16string ParentDir(const std::u16string& path, const std::u16string& separators);
std::string LastComponent(const std::string& path, const std::string& separators);
std::u16string LastComponent(const std::u16string& path, const std::u16string& separators);

// The extension is what follows the last "." of the file name, the part
// after the last backslash or slash; a dot in a folder name does not count.
std::string RemoveExtension(const std::string& path);
std::u16string RemoveExtension(const std::u16string& path);
// Empty when the name has no dot or ends in one.
std::string Extension(const std::string& path);
std::u16string Extension(const std::u16string& path);
std::string RenameExtension(const std::string& path, const std::string& extension);
std::u16string RenameExtension(const std::u16string& path, const std::u16string& extension);
std::string FileNameWithoutExtension(const std::string& path, const std::string& separators);
std::u16string FileNameWithoutExtension(const std::u16string& path, const std::u16string& separators);

// The path with its file name replaced; a bare name is replaced whole.
std::string RenameFile(const std::string& path, const std::string& newName, const std::string& separators);
std::u16string RenameFile(const std::u16string& path, const std::u16string& newName, const std::u16string& separators);

// False for a network path (two leading separators) and for a drive ("C:..."),
// true otherwise.
bool IsRelative(const std::string& path, const std::string& separators);
bool IsRelative(const std::u16string& path, const std::u16string& separators);

// Not empty and free of / " : * ? (a backslash is allowed).
bool IsValidFileName(const std::string& name);
bool IsValidFileName(const std::u16string& name);

bool StartsWith(const std::string& text, const std::string& prefix);
bool StartsWith(const std::u16string& text, const std::u16string& prefix);

// Equal when letter case (ASCII and Latin-1 letters) is ignored.
bool CompareNoCase(const std::string& a, const std::string& b);

// The leading folders both paths share, compared without regard to case
// (and, in 8-bit text, to which separator is used); one trailing separator
// is dropped unless that leaves a drive root such as C:\.
std::string CommonPrefix(const std::string& a, const std::string& b, const std::string& separators);
std::u16string CommonPrefix(const std::u16string& a, const std::u16string& b, const std::u16string& separators);

// Resolves "." and ".." and drops empty components; the head (a drive such
// as C:, or \\server) is kept unless more ".." than folders remain. Without
// isFolder the last component is a file name and kept as it is.
std::string Normalize(const std::string& path, bool isFolder, const std::string& separators);
std::u16string Normalize(const std::u16string& path, bool isFolder, const std::u16string& separators);

// The path that leads from `from` to `to` ("..\c\d.txt"); `to` unchanged
// when either is empty or they lie on different drives.
std::string RelativePath(const std::string& from, bool fromIsFolder, const std::string& to, bool toIsFolder,
                         const std::string& separators);
std::u16string RelativePath(const std::u16string& from, bool fromIsFolder, const std::u16string& to, bool toIsFolder,
                            const std::u16string& separators);

}  // namespace Path
