/*
 * Tests static registry helpers that read and write strings, DWORDs and binary values, delete keys
 * and values, register file types, write an uninstall entry and keep usage counters. They run
 * under HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT, with a ScratchRegistry member
 * alive for each test. SetRaw stores bytes through the Win32 API directly, so values the helpers
 * would never write, such as unterminated or expandable strings, can be read back through them.
 * The string getters come in three forms: a kTextSize buffer, a std::string and a UTF-16 string.
 * On failure they are expected to leave their output empty or zero.
 */
#include "Common/settings/WinRegistry.h"

#include "win32/win32.h"

#include "ScratchRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kKey = "Software\\Tarnel Registry Test";

class WinRegistryTest : public ::testing::Test {
protected:
    // Writes the bytes exactly as given, with no terminator added. A failing ASSERT here ends only
    // this helper, as gtest fatal failures do outside the test body, and the calling test goes on.
    static void SetRaw(HKEY root, const char* subKey, const char* name, DWORD type, const std::string& bytes)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(root, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // RegOpenKeyExA succeeds only for an existing key, so opening the key doubles as the existence
    // check.
    static bool KeyExists(HKEY root, const char* subKey)
    {
        HKEY key = nullptr;
        const bool exists = RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) == ERROR_SUCCESS;
        RegCloseKey(key);
        return exists;
    }

    testsupport::ScratchRegistry registry_;
};

TEST_F(WinRegistryTest, TextsAndNumbersRoundTrip)
{
    ASSERT_TRUE(WinRegistry::SetString(HKEY_CURRENT_USER, kKey, "Name", "M\xFCller"));
    // A null name writes the key's default value, which the getter reads back under the empty
    // name.
    ASSERT_TRUE(WinRegistry::SetString(HKEY_CURRENT_USER, kKey, nullptr, "default"));
    // A null value is accepted but leaves nothing that GetString can read.
    EXPECT_TRUE(WinRegistry::SetString(HKEY_CURRENT_USER, kKey, "Nothing", nullptr));
    const int32_t number = -5;
    ASSERT_TRUE(WinRegistry::SetBinary(HKEY_CURRENT_USER, kKey, "Number", &number, sizeof number));
    testsupport::ScratchRegistry::Reload();

    char text[WinRegistry::kTextSize];
    ASSERT_TRUE(WinRegistry::GetString(HKEY_CURRENT_USER, kKey, "Name", text));
    EXPECT_STREQ(text, "M\xFCller");
    ASSERT_TRUE(WinRegistry::GetString(HKEY_CURRENT_USER, kKey, "", text));
    EXPECT_STREQ(text, "default");
    EXPECT_FALSE(WinRegistry::GetString(HKEY_CURRENT_USER, kKey, "Nothing", text));
    EXPECT_STREQ(text, "");
    std::string value;
    ASSERT_TRUE(WinRegistry::GetString(HKEY_CURRENT_USER, std::string(kKey), "Name", value));
    EXPECT_EQ(value, "M\xFCller");
    std::u16string wide;
    // The wide getter returns the stored byte 0xFC as U+00FC.
    ASSERT_TRUE(WinRegistry::GetStringW(HKEY_CURRENT_USER, u"Software\\Tarnel Registry Test", u"Name", wide));
    EXPECT_EQ(wide, u"M\u00FCller");

    int32_t read = 7;
    ASSERT_TRUE(WinRegistry::GetDword(HKEY_CURRENT_USER, kKey, "Number", read));
    EXPECT_EQ(read, -5);
    // A failing GetDword sets its output to 0 rather than leaving the 7.
    EXPECT_FALSE(WinRegistry::GetDword(HKEY_CURRENT_USER, kKey, "Missing", read));
    EXPECT_EQ(read, 0);
    unsigned char bytes[8];
    // The 8-byte buffer receives the 4 stored bytes of -5 in little-endian order, with zeros after
    // them.
    ASSERT_TRUE(WinRegistry::GetBinary(HKEY_CURRENT_USER, kKey, "Number", bytes, sizeof bytes));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 8), std::string("\xFB\xFF\xFF\xFF\0\0\0\0", 8));
    // With room for only 3 bytes the read fails and zeroes the first byte of the buffer.
    EXPECT_FALSE(WinRegistry::GetBinary(HKEY_CURRENT_USER, kKey, "Number", bytes, 3));  // too small
    EXPECT_EQ(bytes[0], 0);
}

TEST_F(WinRegistryTest, ExpandableTextsAreExpanded)
{
    setenv("TARNEL_REGISTRY_TEST", "expanded", 1);
    // The 25 bytes are the 24 characters of "<%TARNEL_REGISTRY_TEST%>" plus a terminator. Because
    // the type is REG_EXPAND_SZ, each getter replaces the variable from the process environment
    // set just above.
    SetRaw(HKEY_CURRENT_USER, kKey, "Path", REG_EXPAND_SZ, std::string("<%TARNEL_REGISTRY_TEST%>\0", 25));
    char text[WinRegistry::kTextSize];
    ASSERT_TRUE(WinRegistry::GetString(HKEY_CURRENT_USER, kKey, "Path", text));
    EXPECT_STREQ(text, "<expanded>");
    std::string value;
    ASSERT_TRUE(WinRegistry::GetString(HKEY_CURRENT_USER, std::string(kKey), "Path", value));
    EXPECT_EQ(value, "<expanded>");
    std::u16string wide;
    ASSERT_TRUE(WinRegistry::GetStringW(HKEY_CURRENT_USER, u"Software\\Tarnel Registry Test", u"Path", wide));
    EXPECT_EQ(wide, u"<expanded>");

    // Expanded beyond the 260-byte output: refused rather than cut.
    setenv("TARNEL_REGISTRY_TEST", std::string(300, 'x').c_str(), 1);
    EXPECT_FALSE(WinRegistry::GetString(HKEY_CURRENT_USER, kKey, "Path", text));
    EXPECT_STREQ(text, "");
    unsetenv("TARNEL_REGISTRY_TEST");
}

TEST_F(WinRegistryTest, ValuesWithoutTerminatorAreNeverOverRead)
{
    // All three values are stored without terminators: 260 bytes exactly fill a kTextSize buffer,
    // and 261 bytes exceed it.
    SetRaw(HKEY_CURRENT_USER, kKey, "Full", REG_SZ, std::string(260, 'a'));
    SetRaw(HKEY_CURRENT_USER, kKey, "TooLong", REG_SZ, std::string(261, 'b'));
    SetRaw(HKEY_CURRENT_USER, kKey, "Short", REG_SZ, "abc");
    char text[WinRegistry::kTextSize];
    ASSERT_TRUE(WinRegistry::GetString(HKEY_CURRENT_USER, kKey, "Full", text));
    // 260 unterminated bytes come back as 259, giving up the last byte to the terminator, while
    // 261 bytes are refused instead of cut.
    EXPECT_EQ(std::string(text), std::string(259, 'a'));
    EXPECT_FALSE(WinRegistry::GetString(HKEY_CURRENT_USER, kKey, "TooLong", text));
    EXPECT_STREQ(text, "");
    ASSERT_TRUE(WinRegistry::GetString(HKEY_CURRENT_USER, kKey, "Short", text));
    EXPECT_STREQ(text, "abc");

    std::string value;
    // The std::string getter has no such limit and returns all 261 bytes.
    ASSERT_TRUE(WinRegistry::GetString(HKEY_CURRENT_USER, std::string(kKey), "TooLong", value));
    EXPECT_EQ(value, std::string(261, 'b'));
    ASSERT_TRUE(WinRegistry::GetString(HKEY_CURRENT_USER, std::string(kKey), "Short", value));
    EXPECT_EQ(value, "abc");
    EXPECT_FALSE(WinRegistry::GetString(HKEY_CURRENT_USER, std::string(kKey), "Missing", value));
    EXPECT_EQ(value, "");
}

TEST_F(WinRegistryTest, DeleteKeyIsTrueOnlyWhenTheKeyIsGone)
{
    ASSERT_TRUE(WinRegistry::SetString(HKEY_CURRENT_USER, "Software\\Parent\\Child", "v", "1"));
    // DeleteKey fails while the key has a sub-key and leaves that sub-key in place.
    EXPECT_FALSE(WinRegistry::DeleteKey(HKEY_CURRENT_USER, "Software\\Parent"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Parent\\Child"));
    EXPECT_FALSE(WinRegistry::IsKeyEmpty(HKEY_CURRENT_USER, "Software\\Parent"));
    EXPECT_TRUE(WinRegistry::DeleteKey(HKEY_CURRENT_USER, "Software\\Parent\\Child"));
    EXPECT_TRUE(WinRegistry::IsKeyEmpty(HKEY_CURRENT_USER, "Software\\Parent"));
    EXPECT_TRUE(WinRegistry::DeleteKey(HKEY_CURRENT_USER, "Software\\Parent"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Parent"));
    EXPECT_TRUE(WinRegistry::DeleteKey(HKEY_CURRENT_USER, "Software\\Parent"));  // absent already
    // IsKeyEmpty also reports an absent key as empty.
    EXPECT_TRUE(WinRegistry::IsKeyEmpty(HKEY_CURRENT_USER, "Software\\Parent"));

    // DeleteValue is true only when it removed a value, so it is false for an absent key and for a
    // value already deleted.
    EXPECT_FALSE(WinRegistry::DeleteValue(HKEY_CURRENT_USER, "Software\\Parent", "v"));
    ASSERT_TRUE(WinRegistry::SetString(HKEY_CURRENT_USER, kKey, "v", "1"));
    EXPECT_TRUE(WinRegistry::DeleteValue(HKEY_CURRENT_USER, kKey, "v"));
    EXPECT_FALSE(WinRegistry::DeleteValue(HKEY_CURRENT_USER, kKey, "v"));
}

TEST_F(WinRegistryTest, FileTypesMatchInAnotherLetterCase)
{
    // The arguments are extension, type name, icon and open command. The command is read back from
    // "Tarnel.Document\shell\open\command", and the type name from that key's default value.
    ASSERT_TRUE(WinRegistry::RegisterFileType(".tnl", "Tarnel", "Z:\\game\\Tarnel,0", "\"Z:\\game\\Tarnel\" \"%1\""));
    EXPECT_TRUE(WinRegistry::IsFileTypeRegistered(".tnl", "Tarnel"));
    // Both the extension and the type name match without regard to case.
    EXPECT_TRUE(WinRegistry::IsFileTypeRegistered(".TNL", "tarnel"));
    EXPECT_FALSE(WinRegistry::IsFileTypeRegistered(".tnl", "Other"));
    EXPECT_FALSE(WinRegistry::IsFileTypeRegistered(".none", "Tarnel"));

    // An extension default that differs from the registered one only in letter case still counts
    // as registered.
    ASSERT_TRUE(WinRegistry::SetString(HKEY_CLASSES_ROOT, ".tnl", nullptr, "TARNEL.DOCUMENT"));
    EXPECT_TRUE(WinRegistry::IsFileTypeRegistered(".tnl", "Tarnel"));

    char text[WinRegistry::kTextSize];
    ASSERT_TRUE(WinRegistry::GetString(HKEY_CLASSES_ROOT, "Tarnel.Document\\shell\\open\\command", nullptr, text));
    EXPECT_STREQ(text, "\"Z:\\game\\Tarnel\" \"%1\"");
    ASSERT_TRUE(WinRegistry::GetString(HKEY_CLASSES_ROOT, "Tarnel.Document", nullptr, text));
    EXPECT_STREQ(text, "Tarnel");

    // A wrong type name leaves the registration alone. The right one removes the extension key but
    // leaves the "Tarnel.Document" tree, and a second call then finds nothing to remove.
    EXPECT_FALSE(WinRegistry::UnregisterFileType(".tnl", "Other"));
    EXPECT_TRUE(WinRegistry::UnregisterFileType(".tnl", "Tarnel"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ".tnl"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "Tarnel.Document\\DefaultIcon"));
    EXPECT_FALSE(WinRegistry::UnregisterFileType(".tnl", "Tarnel"));
}

TEST_F(WinRegistryTest, OverlongTypeNamesAreRefused)
{
    const std::string longName(260, 't');  // "%s.Document\shell\open\command" no longer fits
    // Registration fails before anything is written, so not even the extension key is created.
    EXPECT_FALSE(WinRegistry::RegisterFileType(".long", longName.c_str(), "icon", "command"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ".long"));
}

TEST_F(WinRegistryTest, UninstallEntryIsWrittenAnew)
{
    const char* entry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarnel";
    // A value left from an earlier entry must not survive, because SetUninstallEntry deletes the
    // key before writing DisplayName and UninstallString.
    ASSERT_TRUE(WinRegistry::SetString(HKEY_LOCAL_MACHINE, entry, "Stale", "old"));
    ASSERT_TRUE(WinRegistry::SetUninstallEntry("Tarnel", "Tarnel Game", "Z:\\game\\uninstall"));
    char text[WinRegistry::kTextSize];
    ASSERT_TRUE(WinRegistry::GetString(HKEY_LOCAL_MACHINE, entry, "DisplayName", text));
    EXPECT_STREQ(text, "Tarnel Game");
    ASSERT_TRUE(WinRegistry::GetString(HKEY_LOCAL_MACHINE, entry, "UninstallString", text));
    EXPECT_STREQ(text, "Z:\\game\\uninstall");
    EXPECT_FALSE(WinRegistry::GetString(HKEY_LOCAL_MACHINE, entry, "Stale", text));

    // An entry with a sub-key cannot be deleted, so it cannot be written anew.
    ASSERT_TRUE(WinRegistry::SetString(HKEY_LOCAL_MACHINE, (std::string(entry) + "\\Sub").c_str(), "x", "y"));
    // The failed delete leaves the old entry untouched, so DisplayName keeps its earlier text.
    EXPECT_FALSE(WinRegistry::SetUninstallEntry("Tarnel", "Other", "Z:\\other"));
    ASSERT_TRUE(WinRegistry::GetString(HKEY_LOCAL_MACHINE, entry, "DisplayName", text));
    EXPECT_STREQ(text, "Tarnel Game");
}

// The bool parameter picks the root: true gives HKEY_CURRENT_USER and false gives
// HKEY_LOCAL_MACHINE. OtherRoot is the root that must stay untouched.
class UsageCounters : public WinRegistryTest, public ::testing::WithParamInterface<bool> {
protected:
    HKEY Root() const { return GetParam() ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }
    HKEY OtherRoot() const { return GetParam() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
};

TEST_P(UsageCounters, CountUpAndDownUnderTheChosenRoot)
{
    // Each increment returns the new count and stores it as decimal text.
    EXPECT_EQ(WinRegistry::IncrementUsageCount("Tarnel Counter", "Uses", GetParam()), 1);
    EXPECT_EQ(WinRegistry::IncrementUsageCount("Tarnel Counter", "Uses", GetParam()), 2);
    char text[WinRegistry::kTextSize];
    ASSERT_TRUE(WinRegistry::GetString(Root(), "Software\\Tarnel Counter", "Uses", text));
    EXPECT_STREQ(text, "2");
    // The counter is written only under the chosen root.
    EXPECT_FALSE(KeyExists(OtherRoot(), "Software\\Tarnel Counter"));

    // A decrement returns false while the count stays above zero. It returns true once the count
    // reaches zero, removing the value and, if nothing else is left, the key. A decrement with no
    // counter at all also returns true.
    EXPECT_FALSE(WinRegistry::DecrementUsageCount("Tarnel Counter", "Uses", GetParam()));
    ASSERT_TRUE(WinRegistry::GetString(Root(), "Software\\Tarnel Counter", "Uses", text));
    EXPECT_STREQ(text, "1");
    EXPECT_TRUE(WinRegistry::DecrementUsageCount("Tarnel Counter", "Uses", GetParam()));
    EXPECT_FALSE(KeyExists(Root(), "Software\\Tarnel Counter"));  // nothing else was in it
    EXPECT_TRUE(WinRegistry::DecrementUsageCount("Tarnel Counter", "Uses", GetParam()));
}

TEST_P(UsageCounters, KeyWithOtherValuesStays)
{
    ASSERT_TRUE(WinRegistry::SetString(Root(), "Software\\Tarnel Shared", "Other", "kept"));
    EXPECT_EQ(WinRegistry::IncrementUsageCount("Tarnel Shared", "Uses", GetParam()), 1);
    // With another value in the key, reaching zero removes only the counter value and keeps the
    // key.
    EXPECT_TRUE(WinRegistry::DecrementUsageCount("Tarnel Shared", "Uses", GetParam()));
    char text[WinRegistry::kTextSize];
    EXPECT_FALSE(WinRegistry::GetString(Root(), "Software\\Tarnel Shared", "Uses", text));
    ASSERT_TRUE(WinRegistry::GetString(Root(), "Software\\Tarnel Shared", "Other", text));
    EXPECT_STREQ(text, "kept");

    // A count that is no number counts from 0.
    ASSERT_TRUE(WinRegistry::SetString(Root(), "Software\\Tarnel Shared", "Uses", "many"));
    EXPECT_EQ(WinRegistry::IncrementUsageCount("Tarnel Shared", "Uses", GetParam()), 1);
}

// Instances are named PerUser for true and Machine for false.
INSTANTIATE_TEST_SUITE_P(Roots, UsageCounters, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& caseInfo) { return caseInfo.param ? "PerUser" : "Machine"; });

}  // namespace
