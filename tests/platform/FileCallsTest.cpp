/*
 * Tests the layer's file calls against real files in a TempFolder: CreateFileA and CreateFileW,
 * ReadFile, WriteFile, FlushFileBuffers, GetFileSize, SetFilePointer and CloseHandle, plus
 * GetModuleFileNameA and GetModuleFileNameW. Names are passed as Windows paths on drive Z built by
 * TempFolder::WindowsPath, while the results are checked on the folder's Linux side. Four suites
 * are table driven: each row of a Case struct names a gtest instance and gives the inputs and the
 * expected handle, last error and file contents. The other tests cover refused opens, access
 * checks, dead handles, offsets above 32 bits, path conversion and the program's own file name.
 */
#include "win32/win32.h"
#include "win32/layer.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

using testsupport::TempFolder;

HANDLE Open(const std::string& name, DWORD access, DWORD share, DWORD creation)
{
    // Passes no security attributes and no template file; the caller chooses access, sharing and
    // creation mode.
    return CreateFileA(name.c_str(), access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string ReadAll(HANDLE file)
{
    char buffer[256];
    DWORD got = 0;
    std::string all;
    // The loop ends when a read fails or delivers 0 bytes, which is how the end of the file shows.
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        all.append(buffer, got);
    }
    return all;
}

struct CreationCase {
    const char* name;
    DWORD creation;
    bool exists;  // the file holds "hello" before the call
    bool opens;
    DWORD lastError;
    const char* after;  // the file's bytes after the call; null: no file
};

class Creation : public ::testing::TestWithParam<CreationCase> {};

TEST_P(Creation, OpensCreatesOrEmptiesAsAsked)
{
    const CreationCase& c = GetParam();
    TempFolder folder;
    if (c.exists) {
        folder.WriteFile("f", "hello");
    }
    const HANDLE file = Open(folder.WindowsPath("f"), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, c.creation);
    // Checked on every row: an open that succeeds on a missing file expects ERROR_SUCCESS. When
    // CREATE_ALWAYS or OPEN_ALWAYS find an existing file, the open succeeds but reports
    // ERROR_ALREADY_EXISTS.
    EXPECT_EQ(GetLastError(), c.lastError);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    if (file != INVALID_HANDLE_VALUE) {
        EXPECT_TRUE(CloseHandle(file));
    }
    if (c.after == nullptr) {
        EXPECT_FALSE(folder.Exists("f"));
    } else {
        EXPECT_EQ(folder.ReadFile("f"), c.after);
    }
}

// The last two rows use creation values outside CREATE_NEW through TRUNCATE_EXISTING (1 to 5).
// They are refused with ERROR_INVALID_PARAMETER, and an existing file keeps its bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, Creation,
    ::testing::Values(CreationCase{"newOnMissing", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
                      CreationCase{"newOnExisting", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "hello"},
                      CreationCase{"alwaysOnMissing", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
                      CreationCase{"alwaysOnExisting", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
                      CreationCase{"existingOnMissing", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
                      CreationCase{"existingOnExisting", OPEN_EXISTING, true, true, ERROR_SUCCESS, "hello"},
                      CreationCase{"openAlwaysOnMissing", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
                      CreationCase{"openAlwaysOnExisting", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "hello"},
                      CreationCase{"truncateOnMissing", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
                      CreationCase{"truncateOnExisting", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
                      CreationCase{"zero", 0, true, false, ERROR_INVALID_PARAMETER, "hello"},
                      CreationCase{"six", 6, false, false, ERROR_INVALID_PARAMETER, nullptr}),
    [](const ::testing::TestParamInfo<CreationCase>& caseInfo) { return std::string(caseInfo.param.name); });

struct SharingCase {
    const char* name;
    DWORD firstAccess, firstShare;
    DWORD secondAccess, secondShare;
    bool secondOpens;
};

class Sharing : public ::testing::TestWithParam<SharingCase> {};

// The second open succeeds only when the first handle's sharing covers the second's access and the
// second's sharing covers the first's access. Otherwise it fails with ERROR_SHARING_VIOLATION.
TEST_P(Sharing, SecondHandleNeedsTheFirstOnesSharing)
{
    const SharingCase& c = GetParam();
    TempFolder folder;
    folder.WriteFile("f", "data");
    const std::string name = folder.WindowsPath("f");
    const HANDLE first = Open(name, c.firstAccess, c.firstShare, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    const HANDLE second = Open(name, c.secondAccess, c.secondShare, OPEN_EXISTING);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens);
    if (second == INVALID_HANDLE_VALUE) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    } else {
        CloseHandle(second);
    }
    CloseHandle(first);
}

constexpr DWORD kRead = GENERIC_READ;
constexpr DWORD kWrite = GENERIC_WRITE;
constexpr DWORD kBoth = FILE_SHARE_READ | FILE_SHARE_WRITE;

// For example, in readerBesideWriter the second handle shares only reading, which does not allow
// the first handle's writing, so it is refused. A first handle opened with no access blocks
// nobody, even when it shares nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Sharing,
    ::testing::Values(SharingCase{"twoReaders", kRead, FILE_SHARE_READ, kRead, FILE_SHARE_READ, true},
                      SharingCase{"readerBesideWriter", kWrite, FILE_SHARE_READ, kRead, FILE_SHARE_READ, false},
                      SharingCase{"sharingReaderBesideWriter", kWrite, FILE_SHARE_READ, kRead, kBoth, true},
                      SharingCase{"writerBesideReader", kRead, FILE_SHARE_READ, kWrite, FILE_SHARE_READ, false},
                      SharingCase{"writerBesideSharingReader", kRead, kBoth, kWrite, FILE_SHARE_READ, true},
                      SharingCase{"nothingShared", kRead, 0, kRead, kBoth, false},
                      SharingCase{"noAccessNeedsNoSharing", 0, 0, kRead, FILE_SHARE_READ, true}),
    [](const ::testing::TestParamInfo<SharingCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FileCalls, RefusedOpenLeavesTheFileWholeAndClosingFreesIt)
{
    TempFolder folder;
    folder.WriteFile("f", "keep");
    const std::string name = folder.WindowsPath("f");
    const HANDLE reader = Open(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // The sharing check has to come before CREATE_ALWAYS empties the file; the next line proves
    // the content survives.
    EXPECT_EQ(Open(name, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(folder.ReadFile("f"), "keep");
    ASSERT_TRUE(CloseHandle(reader));
    // The same open succeeds once the reader is closed, and this time it empties the file.
    const HANDLE writer = Open(name, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    CloseHandle(writer);
    EXPECT_EQ(folder.ReadFile("f"), "");
}

TEST(FileCalls, ReadsAndWritesNeedTheirAccess)
{
    TempFolder folder;
    folder.WriteFile("f", "abc");
    // Both handles share reading and writing, so both open on the same file.
    const HANDLE reader = Open(folder.WindowsPath("f"), GENERIC_READ, kBoth, OPEN_EXISTING);
    const HANDLE writer = Open(folder.WindowsPath("f"), GENERIC_WRITE, kBoth, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    char byte = 0;
    DWORD count = 99;
    EXPECT_FALSE(WriteFile(reader, "x", 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // A refused write still sets the byte count to 0, which overwrites the 99 stored before the
    // call.
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(FlushFileBuffers(reader));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    count = 99;
    EXPECT_FALSE(ReadFile(writer, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(count, 0u);

    // The writer's pointer starts at 0, so two bytes over "abc" give "XYc"; the reader, still at
    // 0, then reads all of it.
    EXPECT_TRUE(WriteFile(writer, "XY", 2, &count, nullptr));
    EXPECT_EQ(count, 2u);
    EXPECT_TRUE(FlushFileBuffers(writer));
    EXPECT_EQ(ReadAll(reader), "XYc");
    // At the end a read succeeds and delivers nothing.
    EXPECT_TRUE(ReadFile(reader, &byte, 1, &count, nullptr));
    EXPECT_EQ(count, 0u);
    CloseHandle(reader);
    CloseHandle(writer);
}

TEST(FileCalls, ClosedAndMadeUpHandlesAreRefused)
{
    TempFolder folder;
    const HANDLE file = Open(folder.WindowsPath("f"), GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(CloseHandle(file));
    // A handle that was closed, INVALID_HANDLE_VALUE and null must each be refused. The last error
    // is cleared before each call so that ERROR_INVALID_HANDLE has to come from that call.
    for (HANDLE handle : {file, INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr)}) {
        char byte = 0;
        DWORD count = 0;
        SetLastError(0);
        EXPECT_FALSE(ReadFile(handle, &byte, 1, &count, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        SetLastError(0);
        EXPECT_FALSE(WriteFile(handle, &byte, 1, &count, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        SetLastError(0);
        EXPECT_EQ(GetFileSize(handle, nullptr), INVALID_FILE_SIZE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        // Only the return value is checked here, not the error code.
        EXPECT_EQ(SetFilePointer(handle, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
        EXPECT_FALSE(CloseHandle(handle));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
}

struct SeekCase {
    const char* name;
    LONG distance;
    DWORD method;
    DWORD result;  // INVALID_SET_FILE_POINTER: refused
    DWORD lastError;
};

class Seeking : public ::testing::TestWithParam<SeekCase> {};

// On a 10-byte file whose pointer stands at 4.
TEST_P(Seeking, MovesFromTheGivenOrigin)
{
    const SeekCase& c = GetParam();
    TempFolder folder;
    folder.WriteFile("f", "0123456789");
    const HANDLE file = Open(folder.WindowsPath("f"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Every row starts from position 4.
    ASSERT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    EXPECT_EQ(SetFilePointer(file, c.distance, nullptr, c.method), c.result);
    EXPECT_EQ(GetLastError(), c.lastError);
    // A refused seek must leave the pointer where it stood, at 4.
    const DWORD expectedPointer = c.result == INVALID_SET_FILE_POINTER ? 4 : c.result;
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), expectedPointer);
    CloseHandle(file);
}

// From position 4 on the 10-byte file: current -3 gives 1, end -2 gives 8, and end +5 gives 15,
// since seeking past the end is allowed. Current -5 would give -1 and is refused, and method 3
// lies outside FILE_BEGIN through FILE_END (0 to 2).
INSTANTIATE_TEST_SUITE_P(
    Table, Seeking,
    ::testing::Values(SeekCase{"begin", 7, FILE_BEGIN, 7, ERROR_SUCCESS},
                      SeekCase{"current", -3, FILE_CURRENT, 1, ERROR_SUCCESS},
                      SeekCase{"end", -2, FILE_END, 8, ERROR_SUCCESS},
                      SeekCase{"pastTheEnd", 5, FILE_END, 15, ERROR_SUCCESS},
                      SeekCase{"beforeTheStart", -5, FILE_CURRENT, INVALID_SET_FILE_POINTER, ERROR_NEGATIVE_SEEK},
                      SeekCase{"negativeFromStart", -1, FILE_BEGIN, INVALID_SET_FILE_POINTER, ERROR_NEGATIVE_SEEK},
                      SeekCase{"unknownMethod", 0, 3, INVALID_SET_FILE_POINTER, ERROR_INVALID_PARAMETER}),
    [](const ::testing::TestParamInfo<SeekCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FileCalls, PositionsAndSizesBeyondFourGigabytesUseTheHighPart)
{
    TempFolder folder;
    folder.WriteFile("big", "");
    // 5 GiB is 0x140000000 bytes, so the size splits into a high part of 1 and a low part of
    // 0x40000000.
    const uint64_t fiveGiB = 5ull << 30;
    // truncate extends the empty file without writing data, so the large size costs no disk space.
    ASSERT_EQ(truncate(folder.LinuxPath("big").c_str(), static_cast<off_t>(fiveGiB)), 0);  // sparse
    const HANDLE file = Open(folder.WindowsPath("big"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD high = 0;
    EXPECT_EQ(GetFileSize(file, &high), static_cast<DWORD>(fiveGiB));
    EXPECT_EQ(high, 1u);
    LONG moveHigh = -1;  // with a high part the distance is 64 bits: -16
    // The 64-bit target is 0x13FFFFFF0. Its low part comes back as the result and its high part,
    // 1, is written to moveHigh.
    EXPECT_EQ(SetFilePointer(file, -16, &moveHigh, FILE_END), static_cast<DWORD>(fiveGiB - 16));
    EXPECT_EQ(moveHigh, 1);
    // Without a high part the new position must fit in 32 bits.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    CloseHandle(file);
}

struct NameCase {
    const char* name;
    // The leading "@" is replaced by the folder path, which ends in a separator, so "@sub" becomes
    // the sub folder.
    const char* windowsName;  // "@" stands for the folder as "Z:\..."
    DWORD lastError;
};

class Names : public ::testing::TestWithParam<NameCase> {};

TEST_P(Names, MissingAndUnusableNamesGiveTheirErrors)
{
    TempFolder folder;
    folder.MakeFolder("sub");
    std::string name = GetParam().windowsName;
    // For the empty name, name[0] is the string's terminating null character, so the empty row is
    // passed through unchanged.
    if (name[0] == '@') {
        name = folder.WindowsPath("") + name.substr(1);
    }
    EXPECT_EQ(Open(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), GetParam().lastError);
}

// Opening a folder as a file is refused with ERROR_ACCESS_DENIED. A name on drive C, a server
// share name and the empty name are reported as paths not found.
INSTANTIATE_TEST_SUITE_P(Table, Names,
                         ::testing::Values(NameCase{"missingFile", "@missing.txt", ERROR_FILE_NOT_FOUND},
                                           NameCase{"missingFolder", "@nofolder\\file.txt", ERROR_PATH_NOT_FOUND},
                                           NameCase{"folder", "@sub", ERROR_ACCESS_DENIED},
                                           NameCase{"otherDrive", "C:\\autoexec.bat", ERROR_PATH_NOT_FOUND},
                                           NameCase{"server", "\\\\server\\share\\f", ERROR_PATH_NOT_FOUND},
                                           NameCase{"empty", "", ERROR_PATH_NOT_FOUND}),
                         [](const ::testing::TestParamInfo<NameCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(FileCalls, NamesGoThroughThePathConversion)
{
    TempFolder folder;
    folder.MakeFolder("Data");
    folder.WriteFile("Data/Level1.TXT", "level");
    // Other letter case, forward slashes, Latin-1.
    const HANDLE level = Open(folder.WindowsPath("") + "DATA/level1.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(level, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadAll(level), "level");
    CloseHandle(level);
    // The name holds a Latin-1 byte, and the check below expects the file on disk to carry the
    // same character in its UTF-8 form.
    const HANDLE created = Open(folder.WindowsPath("") + "M\xFCller.txt", GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    EXPECT_TRUE(folder.Exists("M\xC3\xBCller.txt"));

    // A relative name is relative to the current folder.
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    const HANDLE relative = Open("data\\LEVEL1.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    // The old folder is restored before asserting on the open, so a failed assertion does not
    // leave the process in the temporary folder.
    ASSERT_EQ(chdir(previous), 0);
    ASSERT_NE(relative, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadAll(relative), "level");
    CloseHandle(relative);
}

TEST(FileCalls, WideNamesOutsideLatin1AreRefused)
{
    TempFolder folder;
    folder.WriteFile("\xC3\xBC.txt", "u");
    // Latin1ToUtf16 widens the Latin-1 folder path so it can be joined with the wide names.
    const std::u16string base = win32layer::Latin1ToUtf16(folder.WindowsPath(""));
    const HANDLE latin = CreateFileW((base + u"\u00FC.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(latin, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadAll(latin), "u");
    CloseHandle(latin);
    // The name holds a character with no Latin-1 form, so CreateFileW refuses it with
    // ERROR_INVALID_NAME instead of creating a file.
    EXPECT_EQ(CreateFileW((base + u"\u20AC.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                          nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

std::string ProgramAsWindowsPath()
{
    char path[PATH_MAX];
    // readlink gives the running program's Linux path without a terminator, so the string is built
    // from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return win32layer::ToWindowsPath(std::string(path, static_cast<size_t>(length)));
}

TEST(ModuleFileName, GivesTheProgramFileOnDriveZ)
{
    const std::string expected = ProgramAsWindowsPath();
    ASSERT_EQ(expected.substr(0, 3), "Z:\\");
    char name[PATH_MAX];
    // Both forms return the name's length without the terminator and must match the converted
    // program path.
    EXPECT_EQ(GetModuleFileNameA(nullptr, name, sizeof name), expected.size());
    EXPECT_EQ(std::string(name), expected);
    char16_t wide[PATH_MAX];
    EXPECT_EQ(GetModuleFileNameW(nullptr, wide, PATH_MAX), expected.size());
    EXPECT_EQ(std::u16string(wide), win32layer::Latin1ToUtf16(expected));
}

TEST(ModuleFileName, ShortBufferGetsTheNameCut)
{
    const std::string expected = ProgramAsWindowsPath();
    char name[8];
    std::fill(std::begin(name), std::end(name), 'x');
    // With room for 6 bytes, 5 characters and a terminator are written and the buffer size is
    // returned with ERROR_INSUFFICIENT_BUFFER. The byte after that room must stay untouched.
    EXPECT_EQ(GetModuleFileNameA(nullptr, name, 6), 6u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(name), expected.substr(0, 5));
    EXPECT_EQ(name[6], 'x');
    // A buffer size of 0 gives 0.
    EXPECT_EQ(GetModuleFileNameA(nullptr, name, 0), 0u);
}

TEST(ModuleFileName, OtherModulesAreUnknown)
{
    char name[64];
    // Only the null module handle is known; any other handle fails with ERROR_MOD_NOT_FOUND.
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(0x1234), name, sizeof name), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
