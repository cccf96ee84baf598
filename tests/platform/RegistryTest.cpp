/*
 * Checks the layer's emulated registry through the Win32 Reg* calls, along with environment
 * expansion and COM start-up. Each RegistryFile test owns a fresh ScratchRegistry, and folder_ and
 * root_ come from it. Reload makes the layer read its registry file again, so a test writes,
 * closes its handles, reloads and then checks what came back. Two tests place a file under the
 * scratch folder before reloading to check what loading keeps from it. Parameter tables cover the
 * rules for key paths and the expansion of %name% references.
 */
#include "win32/layer.h"
#include "win32/win32.h"

#include "ScratchRegistry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

// Every test runs on a registry file of its own.
class RegistryFile : public ::testing::Test {
protected:
    // Called after handles are closed, so later opens see what was loaded again rather than what
    // was left in memory; the damaged-file tests show it also picks up a file written straight
    // into the folder.
    static void Reload() { testsupport::ScratchRegistry::Reload(); }

    // Uses EXPECT rather than ASSERT, so a failed create is recorded but the test continues with a
    // null key. The disposition is optional and reports whether the key was new or already
    // existed.
    static HKEY Create(HKEY root, const char* path, DWORD* disposition = nullptr)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                  disposition),
                  ERROR_SUCCESS);
        return key;
    }
    // Reads a value of any type as raw bytes and returns exactly the reported size, so terminators
    // and zero bytes stay in the result. For example, "default" stored with 8 bytes comes back as
    // 8 characters. One byte of the 512 is held back, and any failure, including a value too large
    // for the buffer, gives "<missing>".
    static std::string QueryText(HKEY key, const char* name)
    {
        char buffer[512] = {};
        DWORD size = sizeof buffer - 1;
        DWORD type = 0;
        if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS) {
            return "<missing>";
        }
        return std::string(buffer, size);
    }

    // Members are initialised in declaration order, so scratch_ exists before folder_ and root_
    // are taken from it; moving it below them would read an unconstructed object.
    testsupport::ScratchRegistry scratch_;
    const testsupport::TempFolder& folder_ = scratch_.Folder();
    const std::string root_ = folder_.Path();
};

TEST_F(RegistryFile, ValuesSurviveAReloadAndNamesIgnoreLetterCase)
{
    DWORD disposition = 0;
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Tarnel Test\\Sub", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    // A non-ASCII byte and a percent sign show that stored text is neither converted nor expanded.
    const char text[] = "M\xFCller %x";
    const DWORD number = 0x01020304;
    const BYTE bytes[] = {0, 1, 0xFF, '\n', ' '};
    // sizeof text counts the terminator, so the read back at 61 must match it too.
    ASSERT_EQ(RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    // A value name with a percent sign and a backslash must be stored and found verbatim, ignoring
    // only letter case.
    ASSERT_EQ(RegSetValueExA(key, "odd name %0041\\x", 0, REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
    // A null name writes the key's default value, which the read at 62 reaches with an empty name.
    ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("default"), 8), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    Reload();
    // Opens with different letter case after the reload, so both persistence and case-blind lookup
    // are checked at once.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\tarnel test\\SUB", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(key, "name"), std::string(text, sizeof text));
    EXPECT_EQ(QueryText(key, ""), std::string("default", 8));
    DWORD read = 0;
    DWORD size = sizeof read;
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueExA(key, "COUNT", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(read, number);
    EXPECT_EQ(QueryText(key, "ODD NAME %0041\\X"), std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    RegCloseKey(key);

    // Creating a key that already exists, here written in new letter case, opens it and reports
    // REG_OPENED_EXISTING_KEY.
    EXPECT_EQ(Create(HKEY_CURRENT_USER, "software\\TARNEL TEST", &disposition) != nullptr, true);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
}

TEST_F(RegistryFile, NarrowTextReadsWideAndSizesAreReported)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Wide");
    // Two narrow bytes stored with no terminator; the wide read must not add one.
    const char text[] = "\xE4"
                        "b";  // stored without its terminator
    ASSERT_EQ(RegSetValueExA(key, "T", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(text), 2), ERROR_SUCCESS);

    DWORD size = 0;
    // A size-only query already reports the wide size: 2 narrow characters become 2 UTF-16 units,
    // which is 4 bytes.
    ASSERT_EQ(RegQueryValueExW(key, u"t", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    // The 'x' fillers show what was written: only the first 2 units change, so the third stays
    // 'x'.
    char16_t wide[4] = {u'x', u'x', u'x', u'x'};
    size = sizeof wide;
    ASSERT_EQ(RegQueryValueExW(key, u"T", nullptr, nullptr, reinterpret_cast<BYTE*>(wide), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::u16string(wide, 3), u"\u00E4bx");  // nothing written past the value

    char narrow[1] = {'x'};
    size = sizeof narrow;
    DWORD type = 0;
    // A 1-byte buffer for 2 bytes of data gives ERROR_MORE_DATA, yet the size and type are still
    // filled in and the buffer is left untouched.
    EXPECT_EQ(RegQueryValueExA(key, "T", nullptr, &type, reinterpret_cast<BYTE*>(narrow), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(narrow[0], 'x');
    // A data buffer passed without a size pointer is refused instead of read into.
    EXPECT_EQ(RegQueryValueExA(key, "T", nullptr, nullptr, reinterpret_cast<BYTE*>(narrow), nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExA(key, "missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

// A handle carries only the rights it was opened with. KEY_QUERY_VALUE allows reading but not
// setting or deleting; KEY_SET_VALUE allows setting but not reading or creating sub-keys. A
// refused create leaves its output handle null.
TEST_F(RegistryFile, AccessRightsOfTheHandleAreEnforced)
{
    RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Rights"));
    HKEY readOnly = nullptr;
    HKEY writeOnly = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Rights", 0, KEY_QUERY_VALUE, &readOnly), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Rights", 0, KEY_SET_VALUE, &writeOnly), ERROR_SUCCESS);
    const BYTE one = 1;
    EXPECT_EQ(RegSetValueExA(readOnly, "v", 0, REG_BINARY, &one, 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueA(readOnly, "v"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegSetValueExA(writeOnly, "v", 0, REG_BINARY, &one, 1), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(writeOnly, "v", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegQueryValueExA(readOnly, "v", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    HKEY sub = nullptr;
    EXPECT_EQ(RegCreateKeyExA(writeOnly, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(sub, nullptr);
    RegCloseKey(readOnly);
    RegCloseKey(writeOnly);
}

TEST_F(RegistryFile, DeletingKeysAndValues)
{
    // Creating the two-level path also creates the intermediate Del key.
    HKEY parent = Create(HKEY_CURRENT_USER, "Software\\Del\\Child");
    HKEY child = nullptr;
    // This second handle stays open across the deletion to show how a handle to a deleted key
    // behaves.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Del\\Child", 0, KEY_ALL_ACCESS, &child), ERROR_SUCCESS);
    RegCloseKey(parent);

    // A key that still has a sub-key cannot be deleted, and the call reports ERROR_ACCESS_DENIED.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Del"), ERROR_ACCESS_DENIED);  // has a sub-key
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Del\\CHILD"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Del\\Child"), ERROR_FILE_NOT_FOUND);
    const BYTE one = 1;
    // Writes through a handle whose key was deleted fail with ERROR_KEY_DELETED. The handle can
    // still be closed, but only once.
    EXPECT_EQ(RegSetValueExA(child, "v", 0, REG_BINARY, &one, 1), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(child), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Del"), ERROR_SUCCESS);

    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Values");
    EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_BINARY, &one, 1), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(key, "V"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(key, "v"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    Reload();
    // After the reload the deleted key stays gone, and the failed open writes null to its output.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Del", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
}

TEST_F(RegistryFile, InfoCountsSubKeysAndValues)
{
    // Expected counts: two sub-keys, the longest name "Longer" with 6 characters, one value named
    // "abc" with 3, and 6 bytes of largest data. Every output starts at 9, so an output left
    // unwritten would show.
    HKEY key = Create(HKEY_CLASSES_ROOT, "Info");
    RegCloseKey(Create(key, "A"));
    RegCloseKey(Create(key, "Longer"));
    const BYTE bytes[6] = {};
    RegSetValueExA(key, "abc", 0, REG_BINARY, bytes, sizeof bytes);
    DWORD subKeys = 9;
    DWORD longestSubKey = 9;
    DWORD values = 9;
    DWORD longestName = 9;
    DWORD largest = 9;
    ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, &longestSubKey, nullptr, &values, &longestName,
                               &largest, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 2u);
    EXPECT_EQ(longestSubKey, 6u);
    EXPECT_EQ(values, 1u);
    EXPECT_EQ(longestName, 3u);
    EXPECT_EQ(largest, 6u);
    RegCloseKey(key);
}

struct PathCase {
    const char* subKey;
    LSTATUS expected;
};

// Reuses the RegistryFile fixture, so each row of the table gets its own fresh registry.
class RegistryPaths : public RegistryFile, public ::testing::WithParamInterface<PathCase> {};

// A trailing backslash is accepted, and an empty or null sub-key opens the root itself. A leading
// or doubled backslash gives ERROR_BAD_PATHNAME, and a path that is well formed but absent gives
// ERROR_FILE_NOT_FOUND.
TEST_P(RegistryPaths, OpenFollowsWindowsPathRules)
{
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Software\\Paths"));
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, GetParam().subKey, 0, KEY_READ, &key), GetParam().expected);
    // An output handle is produced only when the open succeeds.
    EXPECT_EQ(key != nullptr, GetParam().expected == ERROR_SUCCESS);
    RegCloseKey(key);
}

INSTANTIATE_TEST_SUITE_P(Table, RegistryPaths,
                         ::testing::Values(PathCase{"Software\\Paths", ERROR_SUCCESS},
                                           PathCase{"Software\\Paths\\", ERROR_SUCCESS}, PathCase{"", ERROR_SUCCESS},
                                           PathCase{nullptr, ERROR_SUCCESS}, PathCase{"\\Software", ERROR_BAD_PATHNAME},
                                           PathCase{"Software\\\\Paths", ERROR_BAD_PATHNAME},
                                           PathCase{"Software\\Missing", ERROR_FILE_NOT_FOUND}));

TEST_F(RegistryFile, UnknownHandlesAreRefused)
{
    HKEY key = nullptr;
    // An arbitrary value that was never handed out as a handle is refused, while closing a
    // predefined root such as HKEY_CURRENT_USER succeeds.
    const HKEY bogus = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x12345));
    EXPECT_EQ(RegOpenKeyExA(bogus, "x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(bogus), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryFile, ShellFoldersMirrorTheLinuxFolders)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                            0, KEY_READ, &key),
              ERROR_SUCCESS);
    // AppData is the Windows form of the data folder under the scratch root, stored with exactly
    // one terminating NUL.
    const std::string appData = win32layer::ToWindowsPath(root_ + "/data");
    EXPECT_EQ(QueryText(key, "AppData"), appData + std::string(1, '\0'));
    struct stat info;
    EXPECT_EQ(stat((root_ + "/data").c_str(), &info), 0);  // the folder exists, as on Windows
    RegCloseKey(key);

    // Another data folder is seen when the registry is read again.
    setenv("XDG_DATA_HOME", (root_ + "/other/").c_str(), 1);
    Reload();
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                            0, KEY_READ, &key),
              ERROR_SUCCESS);
    // XDG_DATA_HOME was set with a trailing slash, yet the value comes back without one.
    EXPECT_EQ(QueryText(key, "AppData"), win32layer::ToWindowsPath(root_ + "/other") + std::string(1, '\0'));
    RegCloseKey(key);
}

TEST_F(RegistryFile, DamagedFileKeepsItsGoodLinesAndACopy)
{
    // Relative to the scratch folder; the first check confirms the layer reads its file from this
    // place.
    const char* file = "config/tarnel-win32/registry";
    EXPECT_EQ(win32layer::RegistryFilePath(), folder_.LinuxPath(file));
    folder_.MakeFolder("config");
    folder_.MakeFolder("config/tarnel-win32");
    // The loader keeps good lines and drops value lines with bad hex, an oversized type or missing
    // fields. A key line with an unknown root or a doubled backslash is dropped together with the
    // values that follow it.
    const std::string damaged = "tarnel-win32 registry 1\n"
                                "key HKEY_CURRENT_USER\\Software\\Good\n"
                                "value :Kept 3 :0aff\n"
                                "value :BadHex 3 :0g\n"
                                "value :OddHex 3 :0\n"
                                "value :HugeType 99999999999 :00\n"
                                "value missing-colons\n"
                                "key HKEY_NOWHERE\\X\n"
                                "key HKEY_CURRENT_USER\\Software\\\\Empty\n"
                                "value :AfterBadKey 3 :01\n"
                                "garbage\n";
    folder_.WriteFile(file, damaged);
    Reload();

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Good", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // The hex field "0aff" comes back as the two bytes 0x0a and 0xff.
    EXPECT_EQ(QueryText(key, "Kept"), "\x0a\xff");
    EXPECT_EQ(QueryText(key, "BadHex"), "<missing>");
    EXPECT_EQ(QueryText(key, "HugeType"), "<missing>");
    EXPECT_EQ(QueryText(key, "AfterBadKey"), "<missing>");
    HKEY empty = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Empty", 0, KEY_READ, &empty), ERROR_FILE_NOT_FOUND);
    // The damaged file is kept unchanged beside the registry file, with ".bad" appended to its
    // name.
    EXPECT_EQ(folder_.ReadFile(std::string(file) + ".bad"), damaged);

    // The next change writes a clean file that reads back without a copy.
    const BYTE one = 1;
    // This change makes the layer write its file again. Removing the copy and then reloading shows
    // that the rewritten file loads without producing a new copy.
    ASSERT_EQ(RegSetValueExA(key, "New", 0, REG_BINARY, &one, 1), ERROR_SUCCESS);
    RegCloseKey(key);
    std::remove(folder_.LinuxPath(std::string(file) + ".bad").c_str());
    Reload();
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Good", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(key, "Kept"), "\x0a\xff");
    EXPECT_EQ(QueryText(key, "New"), "\x01");
    RegCloseKey(key);
    EXPECT_FALSE(folder_.Exists(std::string(file) + ".bad"));
}

TEST_F(RegistryFile, FileOfAnotherKindIsKeptAsACopy)
{
    const char* file = "config/tarnel-win32/registry";
    folder_.MakeFolder("config");
    folder_.MakeFolder("config/tarnel-win32");
    folder_.WriteFile(file, "\x01\x02 not a registry\n");
    Reload();
    HKEY key = nullptr;
    // Even when the file is of another kind, the default keys still exist after loading, and the
    // unreadable file is saved as the ".bad" copy.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(folder_.ReadFile(std::string(file) + ".bad"), "\x01\x02 not a registry\n");
}

struct ExpandCase {
    const char* source;
    const char* expected;
};

// The variable holds UTF-8 while the narrow expansion is Latin-1, so "väl" comes out with the
// single byte 0xE4.
class ExpandEnvironment : public ::testing::TestWithParam<ExpandCase> {
protected:
    void SetUp() override { setenv("TARNEL_EXPAND_TEST", "v\xC3\xA4l", 1); }  // UTF-8 "väl"
    void TearDown() override { unsetenv("TARNEL_EXPAND_TEST"); }
};

TEST_P(ExpandEnvironment, ReplacesKnownNames)
{
    char out[128];
    const std::string expected = GetParam().expected;
    // The count includes the terminator, for example "av" plus 0xE4 plus "lb" is 5 characters, so
    // 6.
    EXPECT_EQ(ExpandEnvironmentStringsA(GetParam().source, out, sizeof out), expected.size() + 1);
    EXPECT_EQ(std::string(out), expected);
}

// Names match in any letter case, and an unknown reference is left with its percent signs. In the
// fourth row the unknown name keeps its opening percent, and its closing percent starts the next
// reference, which then matches. A lone or doubled percent stays as written.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpandEnvironment,
    ::testing::Values(ExpandCase{"a%TARNEL_EXPAND_TEST%b", "av\xE4lb"}, ExpandCase{"%tarnel_expand_test%", "v\xE4l"},
                      ExpandCase{"%TARNEL_UNSET_NAME%", "%TARNEL_UNSET_NAME%"},
                      ExpandCase{"%TARNEL_UNSET_NAME%TARNEL_EXPAND_TEST%", "%TARNEL_UNSET_NAMEv\xE4l"},
                      ExpandCase{"100%", "100%"}, ExpandCase{"%%", "%%"}, ExpandCase{"", ""}));

TEST(ExpandEnvironmentSize, ShortBufferGetsTheSizeAndNothingWritten)
{
    setenv("TARNEL_EXPAND_TEST", "12345", 1);
    char out[4] = {'x', 'x', 'x', 'x'};
    // The result needs 6 characters (5 plus NUL) but the buffer holds 4, so only the needed size
    // comes back and nothing is written.
    EXPECT_EQ(ExpandEnvironmentStringsA("%TARNEL_EXPAND_TEST%", out, sizeof out), 6u);
    EXPECT_EQ(out[0], 'x');
    char16_t wide[8];
    // "<12345>" plus its NUL fills exactly 8 units, so it fits and the call returns 8.
    EXPECT_EQ(ExpandEnvironmentStringsW(u"<%TARNEL_EXPAND_TEST%>", wide, 8), 8u);
    EXPECT_EQ(std::u16string(wide), u"<12345>");
    EXPECT_EQ(ExpandEnvironmentStringsA(nullptr, out, sizeof out), 0u);
    unsetenv("TARNEL_EXPAND_TEST");
}

TEST(Com, ShellLinkCannotBeCreated)
{
    // The second call returns S_FALSE because COM is already initialised, and the two
    // CoUninitialize calls match the two initialisations.
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();
    // Pointing link at itself makes the null check below prove that the failed create wrote to it.
    void* link = &link;
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, &link),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(link, nullptr);
    CoUninitialize();
}

}  // namespace
