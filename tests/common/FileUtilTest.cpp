/*
 * These tests check the Win::Util file helpers on a real temporary folder through the win32 layer:
 * wildcard matching, existence checks, nested folder creation, listing, copy, move, rename,
 * delete, whole-file reads and writes, and creation times. The FolderTest fixture writes and
 * inspects files by Linux-relative path and builds the matching Windows paths. The helpers here
 * confirm results with POSIX stat, getcwd and the C time functions. Relative paths resolve against
 * the fixture folder, which CreateSubDirWorksOnRelativePaths confirms as the current folder. The
 * creation-time test switches TZ to a fixed zone and restores it at the end.
 */
#include "Common/io/FileUtil.h"

#include "Common/text/Convert.h"

#include "CopyDataSink.h"
#include "FolderTest.h"

#include "win32/layer.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace Win::Util;

struct MatchCase {
    const char* pattern;
    const char* text;
    bool matches;
};

class Wildcards : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Wildcards, MatchAsGiven)
{
    EXPECT_EQ(WildcardMatch(GetParam().pattern, GetParam().text), GetParam().matches)
        << GetParam().pattern << " on " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, Wildcards,
                         ::testing::Values(MatchCase{"*.txt", "a.txt", true}, MatchCase{"*.txt", ".txt", true},
                                           MatchCase{"*.txt", "a.txt1", false}, MatchCase{"*.txt", "A.TXT", false},
                                           MatchCase{"a?c", "abc", true}, MatchCase{"a?c", "ac", false},
                                           MatchCase{"*", "", true}, MatchCase{"", "", true}, MatchCase{"", "a", false},
                                           MatchCase{"a*", "", false}, MatchCase{"a*b*c", "aXbYbZc", true},
                                           MatchCase{"a*b", "aXbYc", false}, MatchCase{"**a", "ba", true},
                                           MatchCase{"*a*", "xyz", false}, MatchCase{"ab", "abc", false},
                                           MatchCase{"a*c?", "abcd", true}));

TEST(Wildcards, NullTextsDoNotMatch)
{
    // A null pattern or a null text never matches, even against "*".
    EXPECT_FALSE(WildcardMatch(nullptr, "a"));
    EXPECT_FALSE(WildcardMatch("*", nullptr));
}

class FileUtilities : public testsupport::FolderTest {
protected:
    bool IsFolder(const std::string& relative) const
    {
        struct stat info;
        // False both for a missing path and for one that exists but is not a directory.
        return stat(Linux(relative).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    static std::string CurrentFolder()
    {
        // Called with a null buffer and size 0, getcwd allocates the result, which must be
        // released with free. A failure gives an empty string.
        char* current = getcwd(nullptr, 0);
        std::string folder = current != nullptr ? current : "";
        std::free(current);
        return folder;
    }
    // Takes the vector by value so the caller's order is kept while a sorted copy is compared.
    static std::vector<std::string> Sorted(std::vector<std::string> names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FileUtilities, FileExistsIsFalseForMissingFilesAndFolders)
{
    Write("file.txt", "x");
    MakeFolder("sub");
    EXPECT_TRUE(FileExists(Windows("file.txt")));
    // Names are found whatever their case, folders count as existing, and an empty name does not.
    // The wide form resolves relative names from the current folder.
    EXPECT_TRUE(FileExists(Windows("FILE.TXT")));
    EXPECT_TRUE(FileExists(Windows("sub")));
    EXPECT_FALSE(FileExists(Windows("none.txt")));
    EXPECT_FALSE(FileExists(Windows("nofolder\\none.txt")));
    EXPECT_FALSE(FileExists(std::string()));
    EXPECT_TRUE(FileExists(std::u16string(u"file.txt")));
    EXPECT_FALSE(FileExists(std::u16string(u"nofolder\\file.txt")));
}

TEST_F(FileUtilities, CreateSubDirMakesEveryMissingFolderOfAnAbsolutePath)
{
    MakeFolder("a");
    const std::string before = CurrentFolder();
    // Every missing level below the existing "a" is created, and the current folder is the same
    // afterwards.
    EXPECT_TRUE(CreateSubDir(Windows("a\\b\\c"), "\\/"));
    EXPECT_TRUE(IsFolder("a/b/c"));
    EXPECT_EQ(CurrentFolder(), before);

    // Quoted, ending in a separator, with both separators, partly existing.
    EXPECT_TRUE(CreateSubDir("\"" + Windows("a") + "/b/d\\e\\\"", "\\/"));
    EXPECT_TRUE(IsFolder("a/b/d/e"));
    EXPECT_TRUE(CreateSubDir(Windows("a\\b\\c"), "\\/"));
}

TEST_F(FileUtilities, CreateSubDirWorksOnRelativePaths)
{
    EXPECT_TRUE(CreateSubDir("Osk Games\\Tarnwick", "\\/"));
    EXPECT_TRUE(IsFolder("Osk Games/Tarnwick"));
    // Short first folders and short paths are created too.
    EXPECT_TRUE(CreateSubDir("ab\\cd\\ef", "\\/"));
    EXPECT_TRUE(IsFolder("ab/cd/ef"));
    EXPECT_TRUE(CreateSubDir("xyz", "\\/"));
    EXPECT_TRUE(IsFolder("xyz"));
    EXPECT_TRUE(CreateSubDir(u"w1/w2", u"\\/"));
    EXPECT_TRUE(IsFolder("w1/w2"));
    EXPECT_EQ(CurrentFolder(), folder_.Path());
}

TEST_F(FileUtilities, CreateSubDirLogsTheFolderItCannotMake)
{
    Write("blocker", "");
    // The sink receives the trace messages sent while it is alive, so the test can check the text
    // CreateSubDir logs.
    testsupport::CopyDataSink viewer("Tracewell V2");
    // "blocker" is a regular file, so making it a folder fails. Exactly one message names that
    // first level, and nothing below it is created.
    EXPECT_FALSE(CreateSubDir(Windows("blocker\\inner"), "\\/"));
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text,
              "Win::Util::CreateSubDir  Failed to create directory " + Windows("blocker") + " (b7)\n");
    EXPECT_FALSE(Exists("blocker/inner"));

    viewer.Clear();
    EXPECT_FALSE(CreateSubDir("C:\\Games\\x", "\\/"));
    ASSERT_EQ(viewer.Received().size(), 1u);
    // The message names C:\Games, the level where creation failed, not the full path.
    EXPECT_EQ(viewer.Received()[0].text, "Win::Util::CreateSubDir  Failed to create directory C:\\Games (3)\n");
}

TEST_F(FileUtilities, EnumerateFilesPrefixesThePatternsFolder)
{
    Write("a.txt", "");
    Write("b.TXT", "");
    Write("c.dat", "");
    MakeFolder("sub.txt");
    MakeFolder("dir");
    std::vector<std::string> list;
    // The third argument adds matching folders, so sub.txt appears only in the second call, and
    // "dir" never matches. The fourth argument clears the list first. Unlike WildcardMatch,
    // "*.txt" here finds "b.TXT". Each name is prefixed with the pattern's folder part as written.
    EnumerateFiles(Windows("*.txt"), list, false, true);
    EXPECT_EQ(Sorted(list), Sorted({Windows("a.txt"), Windows("b.TXT")}));

    EnumerateFiles(Windows("*.txt"), list, true, true);
    EXPECT_EQ(Sorted(list), Sorted({Windows("a.txt"), Windows("b.TXT"), Windows("sub.txt")}));

    // Without clearing, names are appended; a slash also ends the folder part.
    const std::string slashed = folder_.Path() + "/*.dat";
    EnumerateFiles(slashed, list, false, false);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back(), folder_.Path() + "/c.dat");

    // Without a folder the current folder is the prefix.
    EnumerateFiles("*.dat", list, false, true);
    EXPECT_EQ(list, std::vector<std::string>{Windows("c.dat")});

    // No match with clearing off leaves the one entry; a missing folder with clearing on leaves
    // the list empty.
    EnumerateFiles(Windows("*.none"), list, true, false);
    EXPECT_EQ(list.size(), 1u);
    EnumerateFiles(Windows("missing\\*"), list, true, true);
    EXPECT_TRUE(list.empty());

    std::vector<std::u16string> wide;
    EnumerateFiles(u"*.dat", wide, false, true);
    EXPECT_EQ(wide, std::vector<std::u16string>{Convert::ToUTF16(Windows("c.dat"))});
}

TEST_F(FileUtilities, EnumerateDirectoriesListsFoldersButTheDotEntries)
{
    Write("a.txt", "");
    MakeFolder("one");
    MakeFolder("two");
    std::vector<std::string> list = {"stale"};
    // The list is emptied first, and "stale" is gone even without a flag. Files and the "." and
    // ".." entries are left out, and names get the pattern's folder prefix, or the current
    // folder's when the pattern has none.
    EnumerateDirectories(Windows("*"), list);
    EXPECT_EQ(Sorted(list), Sorted({Windows("one"), Windows("two")}));
    EnumerateDirectories("*", list);
    EXPECT_EQ(Sorted(list), Sorted({Windows("one"), Windows("two")}));
    std::vector<std::u16string> wide;
    EnumerateDirectories(u"o*", wide);
    EXPECT_EQ(wide, std::vector<std::u16string>{Convert::ToUTF16(Windows("one"))});
}

TEST_F(FileUtilities, CopyMoveRenameAndDelete)
{
    Write("a.txt", "A");
    Write("b.txt", "B");
    // With the third argument true, CopyFile refuses to overwrite and the target keeps "A"; with
    // false it replaces the target.
    EXPECT_TRUE(CopyFile(Windows("a.txt"), Windows("c.txt"), true));
    EXPECT_EQ(Read("c.txt"), "A");
    EXPECT_FALSE(CopyFile(Windows("b.txt"), Windows("c.txt"), true));
    EXPECT_EQ(Read("c.txt"), "A");
    EXPECT_TRUE(CopyFile(Windows("b.txt"), Windows("c.txt"), false));
    EXPECT_EQ(Read("c.txt"), "B");

    EXPECT_FALSE(MoveFile(Windows("a.txt"), Windows("b.txt")));  // never replaces
    EXPECT_EQ(Read("b.txt"), "B");
    EXPECT_TRUE(MoveFile(Windows("a.txt"), Windows("moved.txt")));
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(Read("moved.txt"), "A");

    // Without the replace flag, RenameFile refuses an existing target; with it, the source
    // replaces the target and disappears.
    EXPECT_FALSE(RenameFile(Windows("moved.txt"), Windows("b.txt"), false));
    EXPECT_EQ(Read("b.txt"), "B");
    EXPECT_TRUE(RenameFile(Windows("moved.txt"), Windows("b.txt"), true));
    EXPECT_EQ(Read("b.txt"), "A");
    EXPECT_FALSE(Exists("moved.txt"));

    EXPECT_TRUE(DeleteFile(Windows("b.txt")));
    EXPECT_FALSE(Exists("b.txt"));
    // Deleting a file that is gone reports failure.
    EXPECT_FALSE(DeleteFile(Windows("b.txt")));

    // The wide overloads behave the same on names relative to the current folder.
    EXPECT_TRUE(CopyFile(u"c.txt", u"d.txt", true));
    EXPECT_TRUE(MoveFile(u"d.txt", u"e.txt"));
    EXPECT_TRUE(RenameFile(u"e.txt", u"c.txt", true));
    EXPECT_TRUE(DeleteFile(u"c.txt"));
    EXPECT_FALSE(Exists("c.txt"));
}

TEST_F(FileUtilities, ReadWholeFiles)
{
    const std::string bytes("a\0b\xFF\r\n", 6);
    Write("data.bin", bytes);
    Write("empty", "");
    // NUL, 0xFF and CRLF come back byte for byte, with no text translation. The name lookup
    // ignores case, and empty, missing or unreachable files all give an empty result.
    const ByteBuffer buffer = ReadFileToBuffer(Windows("DATA.bin"));
    ASSERT_EQ(buffer.Size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.DataConst()), buffer.Size()), bytes);
    EXPECT_EQ(ReadFileToString("data.bin"), bytes);
    EXPECT_TRUE(ReadFileToBuffer(Windows("empty")).Empty());
    EXPECT_TRUE(ReadFileToBuffer(Windows("missing")).Empty());
    EXPECT_TRUE(ReadFileToBuffer(Windows("nofolder\\missing")).Empty());
    EXPECT_EQ(ReadFileToString(Windows("missing")), "");
}

TEST_F(FileUtilities, WriteAndAppendWholeFiles)
{
    EXPECT_TRUE(WriteFileFromString(Windows("out.txt"), "first"));
    EXPECT_EQ(Read("out.txt"), "first");
    EXPECT_TRUE(WriteFileFromString(Windows("out.txt"), "2nd"));
    EXPECT_EQ(Read("out.txt"), "2nd");
    // Writing an empty string still creates or truncates the file, so it exists and is empty.
    EXPECT_TRUE(WriteFileFromString(Windows("out.txt"), ""));
    EXPECT_TRUE(Exists("out.txt"));
    EXPECT_EQ(Read("out.txt"), "");

    EXPECT_TRUE(AppendFileFromString(Windows("log.txt"), "a\r\n"));
    // Each append adds to the end; the log ends up holding both lines in order.
    EXPECT_TRUE(AppendFileFromString(Windows("log.txt"), "b\r\n"));
    EXPECT_EQ(Read("log.txt"), "a\r\nb\r\n");

    const uint8_t raw[] = {0, 1, 2, 0xFF};
    const ByteBuffer buffer(raw, 4);
    EXPECT_TRUE(WriteFileFromBuffer(Windows("raw.bin"), buffer));
    EXPECT_TRUE(AppendFileFromBuffer(Windows("raw.bin"), buffer));
    EXPECT_EQ(Read("raw.bin"), std::string("\0\1\2\xFF\0\1\2\xFF", 8));

    // A missing parent folder makes both calls fail, and neither creates the folder.
    EXPECT_FALSE(WriteFileFromString(Windows("nofolder\\out.txt"), "x"));
    EXPECT_FALSE(AppendFileFromBuffer(Windows("nofolder\\out.txt"), buffer));
    EXPECT_FALSE(Exists("nofolder"));
}

// The creation time the layer reports for a file, broken down by the C library.
std::tm CreationFields(const std::string& windowsPath, bool utc)
{
    // Reads the creation time through the layer's own CreateFileA and GetFileTime, so the expected
    // value matches the one FileTime sees.
    const HANDLE file = CreateFileA(windowsPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    FILETIME created{};
    EXPECT_TRUE(GetFileTime(file, &created, nullptr, nullptr));
    CloseHandle(file);
    const uint64_t ticks = (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    // FILETIME counts 100-nanosecond ticks from 1601. Dividing by 10^7 gives seconds, and
    // subtracting 11644473600 moves the count to the Unix epoch.
    const time_t seconds = static_cast<time_t>(ticks / 10000000ULL) - 11644473600LL;
    std::tm fields{};
    if (utc) {
        gmtime_r(&seconds, &fields);
    } else {
        localtime_r(&seconds, &fields);
    }
    return fields;
}

TEST_F(FileUtilities, FileTimeGivesTheCreationTimeInTheValuesZone)
{
    const char* previous = std::getenv("TZ");
    const std::string previousZone = previous != nullptr ? previous : "";
    // In POSIX TZ syntax "XYZ-5" is five hours east of UTC, so local and UTC hours differ and a
    // mix-up between them would show. tzset makes localtime_r use the new zone.
    setenv("TZ", "XYZ-5", 1);
    tzset();

    Write("file.txt", "x");
    // The microseconds are set to 77 and the UTC flag to false so the test can check that FileTime
    // keeps both while it fills in the date and time.
    DateTime local(1, 1, 2000, 0, 0, 0, 77, false);
    ASSERT_TRUE(FileTime(Windows("file.txt"), local));
    const std::tm expectedLocal = CreationFields(Windows("file.txt"), false);
    EXPECT_EQ(local.Year(), expectedLocal.tm_year + 1900);
    EXPECT_EQ(local.Month(), expectedLocal.tm_mon + 1);
    EXPECT_EQ(local.Day(), expectedLocal.tm_mday);
    EXPECT_EQ(local.Hour(), expectedLocal.tm_hour);
    EXPECT_EQ(local.Minute(), expectedLocal.tm_min);
    EXPECT_EQ(local.Second(), expectedLocal.tm_sec);
    EXPECT_EQ(local.Microseconds(), 77);
    EXPECT_FALSE(local.IsUTC());

    DateTime utc(true);
    // A value constructed as UTC receives the creation time broken down in UTC.
    ASSERT_TRUE(FileTime(u"file.txt", utc));
    const std::tm expectedUtc = CreationFields(Windows("file.txt"), true);
    EXPECT_EQ(utc.Hour(), expectedUtc.tm_hour);
    EXPECT_EQ(utc.Day(), expectedUtc.tm_mday);
    EXPECT_TRUE(utc.IsUTC());

    const DateTime before = local;
    // When the file is missing, FileTime returns false and leaves the value unchanged.
    EXPECT_FALSE(FileTime(Windows("missing.txt"), local));
    EXPECT_TRUE(local == before);

    // Restores the caller's TZ, or removes it if there was none, and calls tzset again so later
    // tests see the original zone.
    if (previous != nullptr) {
        setenv("TZ", previousZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
