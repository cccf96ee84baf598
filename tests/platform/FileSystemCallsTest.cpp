/*
 * Checks the layer's Win32 file calls against a folder that the FolderTest fixture prepares. Names
 * go to the layer in Windows form and to POSIX calls such as chmod and utimensat in host form. A
 * table-driven suite first checks the wildcard matcher on its own. The fixture tests then cover
 * attributes, file times, directory searches, delete, copy, move, folder creation and the current
 * folder. Most failure cases change no files and instead compare GetLastError with the code
 * Windows gives. Relative names work because the current folder is the test folder, seen on drive
 * Z.
 */
#include "win32/win32.h"
#include "win32/layer.h"

#include "FolderTest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One row of the matcher table: a pattern, a name and whether the layer must report a match.
struct PatternCase {
    const char* pattern;
    const char* name;
    bool matches;
};

class FindPattern : public ::testing::TestWithParam<PatternCase> {};

// Calls the matcher directly, with no file system involved, and prints the pattern and name on
// failure so a bad row is easy to find.
TEST_P(FindPattern, MatchesAsWindowsDoes)
{
    EXPECT_EQ(win32layer::MatchesFindPattern(GetParam().pattern, GetParam().name), GetParam().matches)
        << GetParam().pattern << " on " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FindPattern,
    ::testing::Values(
        PatternCase{"*", "anything.at.all", true}, PatternCase{"*", "", true}, PatternCase{"*.*", "noext", true},
        PatternCase{"*.*", "a.b", true}, PatternCase{"*.*", ".profile", true}, PatternCase{"*.txt", "a.txt", true},
        PatternCase{"*.txt", "A.TXT", true}, PatternCase{"*.TXT", "a.txt", true}, PatternCase{"*.txt", "a.b.txt", true},
        PatternCase{"*.txt", "a.txt.bak", false}, PatternCase{"*.txt", "a.txt1", false},
        PatternCase{"*.txt", ".txt", true}, PatternCase{"*.", "noext", true}, PatternCase{"*.", "a.b", false},
        PatternCase{"a?c", "abc", true}, PatternCase{"a?c", "ac", false}, PatternCase{"?", "a", true},
        PatternCase{"?", "ab", false}, PatternCase{"file?.txt", "file1.txt", true},
        PatternCase{"file?.txt", "file.txt", true}, PatternCase{"file?.txt", "file12.txt", false},
        PatternCase{"ab??", "ab", true}, PatternCase{"ab??", "abcde", false}, PatternCase{"a*b*c", "aXbYc", true},
        PatternCase{"a*b*c", "aXcYb", false}, PatternCase{"level1.txt", "LEVEL1.txt", true},
        PatternCase{"\xFC*",
                    "\xDC"
                    "ber",
                    true},
        PatternCase{"abc", "ab", false}));

// Adds a search helper to the folder fixture; tests reach files through Windows(...) names for the
// layer and Linux(...) names for direct POSIX calls.
class FileSystemCalls : public testsupport::FolderTest {
protected:
    // Every name a search over `pattern` hands out, in order.
    static std::vector<std::string> FindAll(const std::string& pattern)
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA data;
        // FindFirstFileA already fills data with the first match, which is why the loop below is
        // do-while; an invalid handle means no match or an error, and both give an empty list.
        const HANDLE search = FindFirstFileA(pattern.c_str(), &data);
        if (search == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            names.push_back(data.cFileName);
        } while (FindNextFileA(search, &data));
        // A search that ran to its end leaves ERROR_NO_MORE_FILES; any other code means
        // FindNextFileA stopped on an error.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
        EXPECT_TRUE(FindClose(search));
        return names;
    }
};

TEST_F(FileSystemCalls, AttributesTellFilesFromFoldersAndWhichPartIsMissing)
{
    Write("file.txt", "abc");
    MakeFolder("sub");
    // The name is found whatever its case, and a plain file reports FILE_ATTRIBUTE_NORMAL and no
    // other bit.
    EXPECT_EQ(GetFileAttributesA(Windows("file.txt").c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesA(Windows("FILE.TXT").c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesA(Windows("sub").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA("sub"), FILE_ATTRIBUTE_DIRECTORY);  // relative to the current folder
    // Mode 0400 leaves the owner only read permission, which the layer reports as
    // FILE_ATTRIBUTE_READONLY alone.
    ASSERT_EQ(chmod(Linux("file.txt").c_str(), 0400), 0);
    EXPECT_EQ(GetFileAttributesA(Windows("file.txt").c_str()), FILE_ATTRIBUTE_READONLY);

    // The error depends on which part is missing: a missing last part gives ERROR_FILE_NOT_FOUND
    // and a missing folder before it ERROR_PATH_NOT_FOUND; a path on drive C and an empty name
    // both count as path errors.
    const struct {
        std::string name;
        DWORD error;
    } missing[] = {{Windows("none.txt"), ERROR_FILE_NOT_FOUND},
                   {Windows("nofolder\\none.txt"), ERROR_PATH_NOT_FOUND},
                   {"C:\\Windows", ERROR_PATH_NOT_FOUND},
                   {"", ERROR_PATH_NOT_FOUND}};
    for (const auto& m : missing) {
        // Clearing the error first makes sure a code left by an earlier call cannot pass the
        // check.
        SetLastError(0);
        EXPECT_EQ(GetFileAttributesA(m.name.c_str()), INVALID_FILE_ATTRIBUTES) << m.name;
        EXPECT_EQ(GetLastError(), m.error) << m.name;
    }
    EXPECT_EQ(GetFileAttributesW(u"sub"), FILE_ATTRIBUTE_DIRECTORY);
    // A wide name holding a character above U+00FF is reported as ERROR_INVALID_NAME, not as a
    // missing file.
    EXPECT_EQ(GetFileAttributesW(u"sub\u0141"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

TEST_F(FileSystemCalls, FileTimesOfAnOpenFile)
{
    Write("file.txt", "abc");
    // 2015-08-16 10:34:56.5 UTC as the last write.
    const struct timespec times[2] = {{1439721296, 0}, {1439721296, 500000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, Linux("file.txt").c_str(), times, 0), 0);
    const HANDLE file = CreateFileA(Windows("file.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME creation{};
    FILETIME access{};
    FILETIME write{};
    ASSERT_TRUE(GetFileTime(file, &creation, &access, &write));
    // FILETIME counts 100-nanosecond ticks since 1601, and 11644473600 is the seconds from 1601 to
    // 1970: 1439721296 + 11644473600 = 13084194896 s, times 10000000, plus 5000000 ticks for the
    // half second.
    const uint64_t expected = (1439721296ULL + 11644473600ULL) * 10000000ULL + 5000000ULL;
    EXPECT_EQ((static_cast<uint64_t>(write.dwHighDateTime) << 32) | write.dwLowDateTime, expected);
    // The access time had no fraction, so it is the same value less the 5000000 ticks.
    EXPECT_EQ((static_cast<uint64_t>(access.dwHighDateTime) << 32) | access.dwLowDateTime, expected - 5000000ULL);
    // The test never sets a creation time, so it only checks that one was filled in.
    EXPECT_NE(creation.dwHighDateTime, 0u);
    // All three outputs may be null; the call still succeeds on an open handle.
    EXPECT_TRUE(GetFileTime(file, nullptr, nullptr, nullptr));
    CloseHandle(file);
    // After CloseHandle the same value no longer names a file, so GetFileTime fails with
    // ERROR_INVALID_HANDLE.
    EXPECT_FALSE(GetFileTime(file, &creation, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(FileSystemCalls, FindListsMatchingNamesInOrder)
{
    Write("b.txt", "12345");
    Write("A.TXT", "");
    Write("c.dat", "");
    Write("noext", "");
    Write("\xC3\xBC"
          "ber.txt",
          "");  // a Latin-1 name, stored in UTF-8
    MakeFolder("sub");
    // Results are sorted ignoring case, so "A.TXT" precedes "b.txt". The narrow name of the UTF-8
    // file comes back in its one-byte form, which sorts after the ASCII names.
    EXPECT_EQ(FindAll(Windows("*.txt")), (std::vector<std::string>{"A.TXT", "b.txt",
                                                                   "\xFC"
                                                                   "ber.txt"}));
    // "*" also yields "." and ".." first, then files and folders alike.
    EXPECT_EQ(FindAll(Windows("*")), (std::vector<std::string>{".", "..", "A.TXT", "b.txt", "c.dat", "noext", "sub",
                                                               "\xFC"
                                                               "ber.txt"}));
    // "*." keeps only names with no dot, plus the two dot entries.
    EXPECT_EQ(FindAll(Windows("*.")), (std::vector<std::string>{".", "..", "noext", "sub"}));
    EXPECT_EQ(FindAll("?.dat"), (std::vector<std::string>{"c.dat"}));  // in the current folder
    // A drive letter with no separator is resolved against that drive's current folder, giving the
    // same result as the plain relative pattern.
    EXPECT_EQ(FindAll("Z:?.dat"), (std::vector<std::string>{"c.dat"}));
    // A host-form path with a forward slash is accepted too, and an exact name typed in another
    // case is reported as stored.
    EXPECT_EQ(FindAll(folder_.Path() + "/B.txt"), (std::vector<std::string>{"b.txt"}));

    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(Windows("b.txt").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The first call alone fills in the size (5 bytes were written), the attributes and a nonzero
    // write time.
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    EXPECT_TRUE(FindClose(search));
    // Closing twice fails the second time with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(FindClose(search));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    search = FindFirstFileA(Windows("su?").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    // A pattern with one match ends at once: the next call fails and sets ERROR_NO_MORE_FILES.
    EXPECT_FALSE(FindNextFileA(search, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));

    WIN32_FIND_DATAW wide;
    // The wide search matches the same file and returns its name in UTF-16.
    search = FindFirstFileW(u"\u00FC*", &wide);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::u16string(wide.cFileName), u"\u00FCber.txt");
    EXPECT_TRUE(FindClose(search));
}

TEST_F(FileSystemCalls, FindFailsWithTheReasonWindowsGives)
{
    WIN32_FIND_DATAA data;
    const struct {
        std::string pattern;
        DWORD error;
    } failures[] = {{Windows("*.none"), ERROR_FILE_NOT_FOUND},
                    {Windows("missing\\*"), ERROR_PATH_NOT_FOUND},
                    {Windows(""), ERROR_FILE_NOT_FOUND},  // a folder name ending in a separator
                    {"C:\\*", ERROR_PATH_NOT_FOUND},
                    {std::string(300, 'a'), ERROR_INVALID_NAME}};
    for (const auto& f : failures) {
        SetLastError(0);
        EXPECT_EQ(FindFirstFileA(f.pattern.c_str(), &data), INVALID_HANDLE_VALUE) << f.pattern;
        EXPECT_EQ(GetLastError(), f.error) << f.pattern;
    }
    // A value FindFirstFileA never returned is refused with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(FindNextFileA(reinterpret_cast<HANDLE>(0x1234), &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(FileSystemCalls, RootListsNoDotEntries)
{
    // The drive root must list real entries, with tmp exactly once, but no "." or "..".
    const std::vector<std::string> names = FindAll("Z:\\*");
    EXPECT_FALSE(names.empty());
    EXPECT_EQ(std::count(names.begin(), names.end(), "."), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "tmp"), 1);
}

TEST_F(FileSystemCalls, DeleteRemovesFilesOnly)
{
    Write("file.txt", "x");
    MakeFolder("sub");
    Write("locked.txt", "x");
    ASSERT_EQ(chmod(Linux("locked.txt").c_str(), 0400), 0);
    // Deleting matches the name regardless of case.
    EXPECT_TRUE(DeleteFileA(Windows("FILE.txt").c_str()));
    EXPECT_FALSE(Exists("file.txt"));

    const struct {
        std::string name;
        DWORD error;
    } failures[] = {{Windows("file.txt"), ERROR_FILE_NOT_FOUND},
                    {Windows("sub"), ERROR_ACCESS_DENIED},
                    {Windows("locked.txt"), ERROR_ACCESS_DENIED},
                    {Windows("none\\x"), ERROR_PATH_NOT_FOUND}};
    for (const auto& f : failures) {
        EXPECT_FALSE(DeleteFileA(f.name.c_str())) << f.name;
        EXPECT_EQ(GetLastError(), f.error) << f.name;
    }
    EXPECT_TRUE(Exists("sub"));
    EXPECT_TRUE(Exists("locked.txt"));
}

TEST_F(FileSystemCalls, CopyKeepsTheSourceAndRefusesToEmptyIt)
{
    Write("a.txt", "contents");
    // TRUE as the last argument refuses an existing target; b.txt does not exist yet, so the copy
    // goes ahead.
    ASSERT_TRUE(CopyFileA(Windows("a.txt").c_str(), Windows("b.txt").c_str(), TRUE));
    EXPECT_EQ(Read("b.txt"), "contents");
    EXPECT_EQ(Read("a.txt"), "contents");

    Write("c.txt", "old");
    // With the target present the copy fails with ERROR_FILE_EXISTS and leaves the old contents.
    EXPECT_FALSE(CopyFileA(Windows("a.txt").c_str(), Windows("c.txt").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(Read("c.txt"), "old");
    EXPECT_TRUE(CopyFileA(Windows("a.txt").c_str(), Windows("c.txt").c_str(), FALSE));
    EXPECT_EQ(Read("c.txt"), "contents");

    // The same file under another letter case.
    EXPECT_FALSE(CopyFileA(Windows("a.txt").c_str(), Windows("A.TXT").c_str(), FALSE));
    // Because names match regardless of case, the target is the source itself. The copy is refused
    // with ERROR_SHARING_VIOLATION, and the next check shows that opening it as a target did not
    // empty the source.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(Read("a.txt"), "contents");

    EXPECT_FALSE(CopyFileA(Windows("none.txt").c_str(), Windows("d.txt").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(Exists("d.txt"));
    // Wide relative names resolve against the current folder, which is the test folder.
    EXPECT_TRUE(CopyFileW(u"a.txt", u"e.txt", TRUE));
    EXPECT_EQ(Read("e.txt"), "contents");
}

TEST_F(FileSystemCalls, MoveReplacesOnlyWhenAsked)
{
    Write("a.txt", "A");
    Write("b.txt", "B");
    MakeFolder("sub");
    // Without MOVEFILE_REPLACE_EXISTING a move onto an existing file fails with
    // ERROR_ALREADY_EXISTS and leaves both files as they were.
    EXPECT_FALSE(MoveFileExA(Windows("a.txt").c_str(), Windows("b.txt").c_str(), MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(Read("a.txt"), "A");
    EXPECT_EQ(Read("b.txt"), "B");

    EXPECT_TRUE(MoveFileExA(Windows("a.txt").c_str(), Windows("b.txt").c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED));
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(Read("b.txt"), "A");

    // A move may change folder, and the next move renames a whole folder together with what it
    // holds.
    EXPECT_TRUE(MoveFileExA(Windows("b.txt").c_str(), Windows("sub\\c.txt").c_str(), MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(Read("sub/c.txt"), "A");
    EXPECT_TRUE(MoveFileExA(Windows("sub").c_str(), Windows("moved").c_str(), 0));
    EXPECT_EQ(Read("moved/c.txt"), "A");

    Write("d.txt", "D");
    // Even with MOVEFILE_REPLACE_EXISTING, a file moved onto a folder is refused with
    // ERROR_ACCESS_DENIED.
    EXPECT_FALSE(MoveFileExA(Windows("d.txt").c_str(), Windows("moved").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(MoveFileExA(Windows("none").c_str(), Windows("x").c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // Flag value 4 is refused with ERROR_INVALID_PARAMETER, and d.txt stays where it was, as the
    // wide move below shows.
    EXPECT_FALSE(MoveFileExA(Windows("d.txt").c_str(), Windows("x").c_str(), 4));  // delay until reboot
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(MoveFileExW(u"d.txt", u"e.txt", 0));
    EXPECT_EQ(Read("e.txt"), "D");
}

TEST_F(FileSystemCalls, CreateDirectoryNeedsItsParent)
{
    EXPECT_TRUE(CreateDirectoryA(Windows("new").c_str(), nullptr));
    EXPECT_EQ(GetFileAttributesA(Windows("new").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    // Names match regardless of case, so NEW is the folder just made.
    EXPECT_FALSE(CreateDirectoryA(Windows("NEW").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Only the last part is created; a missing parent gives ERROR_PATH_NOT_FOUND.
    EXPECT_FALSE(CreateDirectoryA(Windows("a\\b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // Relative paths with either separator work, each step needing the one made before.
    EXPECT_TRUE(CreateDirectoryA("new\\inner", nullptr));
    EXPECT_TRUE(CreateDirectoryW(u"new/inner/deep", nullptr));
    EXPECT_TRUE(Exists("new/inner/deep"));
}

TEST_F(FileSystemCalls, CurrentFolderIsSeenOnDriveZ)
{
    MakeFolder("sub");
    Write("file", "");
    // The current folder at the start is the fixture folder in its Windows form.
    const std::string expected = win32layer::ToWindowsPath(folder_.Path());
    char buffer[MAX_PATH];
    // On success the return is the length without the terminating null.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    // A buffer of exactly the length has no room for the null, so the call returns the size it
    // needs, length plus one; a zero size with a null buffer asks for that size the same way.
    EXPECT_EQ(GetCurrentDirectoryA(static_cast<DWORD>(expected.size()), buffer), expected.size() + 1);
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), expected.size() + 1);

    // The folder is found regardless of case but kept as named on disk, so the path ends in
    // "\sub", 4 characters more.
    EXPECT_TRUE(SetCurrentDirectoryA("SUB"));
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), expected.size() + 4);
    EXPECT_EQ(std::string(buffer), expected + "\\sub");
    EXPECT_TRUE(SetCurrentDirectoryA(".."));
    EXPECT_TRUE(SetCurrentDirectoryA("Z:\\"));
    // The drive root "Z:\" is 3 characters long.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 3u);
    EXPECT_EQ(std::string(buffer), "Z:\\");

    EXPECT_TRUE(SetCurrentDirectoryA(expected.c_str()));
    // A file is not a folder, which gives ERROR_DIRECTORY, while a missing name gives
    // ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(SetCurrentDirectoryA("file"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    EXPECT_FALSE(SetCurrentDirectoryA("none"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    WCHAR wide[MAX_PATH];
    ASSERT_TRUE(SetCurrentDirectoryW(u"sub"));
    // The wide call returns the same length as the narrow one, and index expected.size() holds the
    // separator that follows the fixture folder's path.
    EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, wide), expected.size() + 4);
    EXPECT_EQ(wide[0], u'Z');
    EXPECT_EQ(wide[expected.size()], u'\\');
}

}  // namespace
