/*
 * Checks the layer's resource, version-information, code page and system-version calls. The
 * program has no resources of its own, so resource lookups only find entries added with
 * AddTestResource; the fixture removes them after each test. Version blocks come from
 * testsupport::VersionResource and are read only through VerQueryValueA, because files on disk
 * give none. The remaining tests pin the narrow code page to Latin-1 and the reported system
 * version.
 */
#include "TempFolder.h"
#include "VersionBlock.h"
#include "win32/layer.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class ResourceCalls : public ::testing::Test {
protected:
    // Without this, resources added in one test would remain visible to the next.
    void TearDown() override { win32layer::RemoveTestResources(); }
};

TEST_F(ResourceCalls, ProgramCarriesNoResourcesOfItsOwn)
{
    // With nothing added, a lookup fails at the type level and sets ERROR_RESOURCE_TYPE_NOT_FOUND.
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(1), RT_STRING), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(FindResourceExA(nullptr, RT_DIALOG, MAKEINTRESOURCEA(100), 0), nullptr);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

TEST_F(ResourceCalls, GivenResourcesAreFoundByTypeNameAndLanguage)
{
    const WORD german = MAKELANGID(0x07, SUBLANG_DEFAULT);
    win32layer::AddTestResource(nullptr, RT_RCDATA, "Data", german, "deutsch");
    win32layer::AddTestResource(nullptr, RT_RCDATA, "Data", 0, "neutral");
    // The name matches in any letter case. The reported size is 7, the text without a terminator.
    HRSRC exact = FindResourceExA(nullptr, RT_RCDATA, "DATA", german);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(SizeofResource(nullptr, exact), 7u);
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(nullptr, exact)), "deutsch", 7), 0);
    // Without a language the neutral one comes first.
    HRSRC any = FindResourceA(GetModuleHandleA(nullptr), "data", RT_RCDATA);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(nullptr, any)), "neutral", 7), 0);

    // Each failure reports the level that missed, whether language, name or type, through a
    // distinct last error.
    EXPECT_EQ(FindResourceExA(nullptr, RT_RCDATA, "Data", MAKELANGID(0x0C, 1)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_LANG_NOT_FOUND));
    EXPECT_EQ(FindResourceExA(nullptr, RT_RCDATA, "Other", 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(FindResourceExA(nullptr, RT_STRING, "Data", 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

TEST_F(ResourceCalls, FilesHaveNoVersionBlock)
{
    testsupport::TempFolder folder;
    folder.WriteFile("library.dll", "MZ");
    DWORD handle = 7;
    // A file that exists but has no version block gives size 0 with ERROR_RESOURCE_TYPE_NOT_FOUND
    // and zeroes the handle; a file that does not exist gives ERROR_FILE_NOT_FOUND instead.
    EXPECT_EQ(GetFileVersionInfoSizeA(folder.WindowsPath("library.dll").c_str(), &handle), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(GetFileVersionInfoSizeA(folder.WindowsPath("missing.dll").c_str(), &handle), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    char block[64] = {};
    EXPECT_FALSE(GetFileVersionInfoA(folder.WindowsPath("library.dll").c_str(), 0, sizeof block, block));
    void* value = block;
    UINT length = 5;
    // A failed query clears both outputs, so callers never keep stale pointers.
    EXPECT_FALSE(VerQueryValueA(block, "\\", &value, &length));
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(length, 0u);
}

TEST(VersionBlocks, FixedInfoTranslationsAndTexts)
{
    // The helper takes the translation pair and string tables keyed by their hex block names. The
    // fixed info comes from the helper itself, not from the "FileVersion" text.
    const std::string block = testsupport::VersionResource(
        {0x0407, 0x04E4}, {{u"040704e4", {{u"FileVersion", u"5, 6, 7, 8"}, {u"Comments", u"Gr\u00fc\u00dfe \u20ac"}}}});
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, value, sizeof fixed);
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00010002u);

    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    WORD words[2];
    std::memcpy(words, value, sizeof words);
    EXPECT_EQ(words[0], 0x0407);
    EXPECT_EQ(words[1], 0x04E4);

    // Path parts match in any letter case. The narrow result counts its terminator: "5, 6, 7, 8"
    // is 10 characters, so 11.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\stringfileinfo\\040704E4\\FileVersion", &value, &length));
    EXPECT_STREQ(static_cast<const char*>(value), "5, 6, 7, 8");
    EXPECT_EQ(length, 11u);
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040704e4\\Comments", &value, &length));
    // Through the narrow call, the euro sign, which is outside Latin-1, becomes '?'.
    EXPECT_STREQ(static_cast<const char*>(value), "Gr\xFC\xDF"
                                                  "e ?");
    EXPECT_FALSE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\FileVersion", &value, &length));
    EXPECT_EQ(value, nullptr);
}

TEST(VersionBlocks, SizesThatReachPastTheBlockAreRefused)
{
    std::string block = testsupport::VersionResource({0x0409, 0x04B0}, {});
    void* value = nullptr;
    UINT length = 0;
    std::string cut = block;
    // Byte 0 is the low byte of the root's own length.
    cut[0] = char(20);  // the root claims less than its key and value
    EXPECT_FALSE(VerQueryValueA(cut.data(), "\\", &value, &length));
    cut = block;
    // Bytes 2 and 3 together make 0x0FFF, which is 4095.
    cut[2] = char(0xFF);  // the fixed info claims 4095 bytes
    cut[3] = char(0x0F);
    EXPECT_FALSE(VerQueryValueA(cut.data(), "\\", &value, &length));
    // A 6-byte block claiming 4 bytes is shorter than any header and is refused.
    const char tiny[6] = {4, 0, 0, 0, 0, 0};
    EXPECT_FALSE(VerQueryValueA(tiny, "\\", &value, &length));
}

TEST(CodePages, AnsiIsLatin1AndUtf8IsExact)
{
    const char16_t wide[] = u"Gr\u00f6\u00dfe \u20ac";
    char text[32] = {};
    BOOL usedDefault = FALSE;
    // In the ANSI page, "Größe €" is 7 characters plus a NUL, which is 8 bytes. The euro sign
    // becomes '?', and usedDefault reports that substitution.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr), 8);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, &usedDefault), 8);
    EXPECT_STREQ(text, "Gr\xF6\xDF"
                       "e ?");
    EXPECT_TRUE(usedDefault);
    // With a count of 7 no terminator is written. The UTF-8 bytes add up to 1+1+2+2+1+1+3 = 11.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, 7, text, sizeof text, nullptr, nullptr), 11);
    EXPECT_EQ(std::string(text, 11), "Gr\xC3\xB6\xC3\x9F"
                                     "e \xE2\x82\xAC");
    // A surrogate pair is one character; a surrogate without its other half is U+FFFD.
    const char16_t paired[] = {u'a', char16_t(0xD83D), char16_t(0xDE00), char16_t(0xDC00), u'b', 0};
    // The result is 'a' (1), the pair (4), U+FFFD (3), 'b' (1) and the NUL (1), which makes 10.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, paired, -1, text, sizeof text, nullptr, nullptr), 10);
    EXPECT_STREQ(text, "a\xF0\x9F\x98\x80\xEF\xBF\xBD"
                       "b");
    // A buffer too small for the result writes nothing usable and returns 0 with
    // ERROR_INSUFFICIENT_BUFFER.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, text, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    // An explicit code page number other than the ones handled fails with 0.
    EXPECT_EQ(WideCharToMultiByte(1252, 0, wide, -1, text, sizeof text, nullptr, nullptr), 0);

    char16_t back[16] = {};
    // A count of -1 includes the terminator, so 2 characters give 3.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xE4x", -1, back, 16), 3);
    EXPECT_EQ(std::u16string(back), u"\u00e4x");
}

TEST(SystemVersion, ReportsNtSixTwoAndNoSystemFolder)
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 2u);
    // The low byte holds the major version and the next byte the minor, giving 0x0206; a clear top
    // bit marks the NT platform.
    EXPECT_EQ(GetVersion() & 0xFFFF, 0x0206u);
    EXPECT_EQ(GetVersion() & 0x80000000u, 0u);
    // A structure size the call does not recognise is refused.
    info.dwOSVersionInfoSize = 20;
    EXPECT_FALSE(GetVersionExA(&info));
    char folder[260] = "x";
    // There is no system folder, so the call returns 0 with ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(GetSystemDirectoryA(folder, sizeof folder), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

}  // namespace
