/*
 * Tests Windows utility functions for string resources, running programs, finding windows, version
 * numbers and system checks. String tables are built in memory in the 16-entry block format and
 * registered as test resources through the win32 layer. They are then read back by language,
 * falling back from the user's language, set with a LocaleEnvironment, to the neutral one. The
 * version tests cover parsing texts and resources, packing into 64 bits, comparing, and mapping
 * system and file versions to class numbers. Registry reads use a ScratchRegistry, and child
 * programs are started by paths under Z:.
 */
#include "LocaleEnvironment.h"
#include "MessageRecorder.h"
#include "ScratchRegistry.h"
#include "VersionBlock.h"
#include "framework/windows/CWnd.h"
#include "framework/windows/FolderBrowse.h"
#include "framework/windows/Programs.h"
#include "framework/windows/StringResources.h"
#include "framework/windows/UserRights.h"
#include "framework/windows/Versions.h"
#include "win32/layer.h"

#include "Common/settings/WinRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::LocaleEnvironment;
using testsupport::MessageRecorder;

constexpr LANGID kGerman = MAKELANGID(0x07, SUBLANG_DEFAULT);
constexpr LANGID kNeutral = MAKELANGID(LANG_NEUTRAL, 0);

// A string-table block: 16 entries, each a 16-bit length and UTF-16 units;
// `entries` gives the texts of some of them by their place in the block.
std::string StringBlock(const std::map<int, std::u16string>& entries)
{
    std::string block;
    for (int i = 0; i < 16; ++i) {
        auto it = entries.find(i);
        const std::u16string text = it != entries.end() ? it->second : u"";
        // Lengths and units are stored low byte first: u"ab" becomes 02 00 61 00 62 00, and an
        // absent entry is just 00 00.
        block += char(text.size() & 0xFF);
        block += char(text.size() >> 8);
        for (char16_t unit : text) {
            block += char(unit & 0xFF);
            block += char(unit >> 8);
        }
    }
    return block;
}

void AddStrings(UINT firstId, LANGID language, const std::map<int, std::u16string>& entries)
{
    // Ids are grouped sixteen to a block numbered id / 16 + 1, so ids 32 to 47 go in block 3 and
    // id 37 is entry 5 there. firstId must therefore be the first id of its block.
    win32layer::AddTestResource(nullptr, RT_STRING, MAKEINTRESOURCEA(firstId / 16 + 1), language, StringBlock(entries));
}

class StringResources : public ::testing::Test {
protected:
    void TearDown() override { win32layer::RemoveTestResources(); }
};

TEST_F(StringResources, EntryOfTheBlockInExactlyThatLanguage)
{
    AddStrings(32, kGerman, {{0, u"Datei"}, {5, u"Gr\u00f6\u00dfe"}});
    // Only the exact language is looked up, so the same id under the neutral language comes back
    // empty.
    EXPECT_EQ(LoadStringForLanguage(32, kGerman), "Datei");
    // The literal is split because a hex escape would otherwise take the following e as one more
    // digit.
    EXPECT_EQ(LoadStringForLanguage(37, kGerman), "Gr\xF6\xDF"
                                                  "e");
    EXPECT_EQ(LoadStringForLanguage(33, kGerman), "");
    EXPECT_EQ(LoadStringForLanguage(32, kNeutral), "");
    EXPECT_EQ(LoadStringForLanguage(48, kGerman), "");  // the next block does not exist
}

TEST_F(StringResources, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    AddStrings(0, kNeutral, {{1, u"A\u20acB"}});
    EXPECT_EQ(LoadStringForLanguage(1, kNeutral), "A?B");
}

struct Fallback {
    const char* lang;
    bool german;
    bool neutral;
    const char* expected;
};

class StringFallback : public StringResources, public ::testing::WithParamInterface<Fallback> {};

TEST_P(StringFallback, UserLanguageFirstThenNeutral)
{
    const Fallback& f = GetParam();
    // Only the language is set; de_DE makes German the user language.
    const LocaleEnvironment locale("", "", f.lang);
    if (f.german) {
        // Id 18 is entry 2 of block 2, which holds ids 16 to 31.
        AddStrings(16, kGerman, {{2, u"Hallo"}, {3, u""}});
    }
    if (f.neutral) {
        AddStrings(16, kNeutral, {{2, u"Hello"}, {3, u"Neutral"}});
    }
    // German wins when it exists and the user is German; otherwise the neutral text is used, and
    // without it the result is empty.
    EXPECT_EQ(LoadStringUserLanguage(18), f.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StringFallback,
                         ::testing::Values(Fallback{"de_DE.UTF-8", true, true, "Hallo"},
                                           Fallback{"de_DE.UTF-8", false, true, "Hello"},
                                           Fallback{"en_US.UTF-8", true, true, "Hello"},
                                           Fallback{"en_US.UTF-8", true, false, ""},
                                           Fallback{"de_DE.UTF-8", false, false, ""}));

TEST_F(StringResources, EmptyEntryInTheUserLanguageFallsBackToNeutral)
{
    const LocaleEnvironment locale("", "", "de_DE.UTF-8");
    // Id 19 is entry 3; an empty entry counts as missing, so the neutral text is used.
    AddStrings(16, kGerman, {{3, u""}});
    AddStrings(16, kNeutral, {{3, u"Neutral"}});
    EXPECT_EQ(LoadStringUserLanguage(19), "Neutral");
}

TEST_F(StringResources, BlockWhoseLengthsReachPastItsEndGivesNothing)
{
    std::string block = StringBlock({{0, u"ab"}});
    // Entry 0 now claims 255 units in a much shorter block, so it and entry 1, which is reached
    // only by walking past it, both come back empty.
    block[0] = char(0xFF);  // claims 255 units
    win32layer::AddTestResource(nullptr, RT_STRING, MAKEINTRESOURCEA(1), kNeutral, block);
    EXPECT_EQ(LoadStringForLanguage(0, kNeutral), "");
    EXPECT_EQ(LoadStringForLanguage(1, kNeutral), "");
    // A five-byte block ends partway through its data, and entry 2 cannot be reached.
    win32layer::AddTestResource(nullptr, RT_STRING, MAKEINTRESOURCEA(1), kNeutral, block.substr(0, 5));
    EXPECT_EQ(LoadStringForLanguage(2, kNeutral), "");
}

TEST_F(StringResources, WindowsTakeTheirTextsByControlId)
{
    const LocaleEnvironment locale("", "", "de_DE.UTF-8");
    AddStrings(0, kGerman, {{1, u"Fenster"}, {7, u"Knopf"}});
    MessageRecorder recorder;
    CWnd wnd;
    ASSERT_TRUE(
        wnd.Create(MessageRecorder::kClassName, "Old", WS_POPUP, RECT{0, 0, 100, 100}, nullptr, nullptr, nullptr));
    const HWND button = recorder.Create("old", WS_CHILD, wnd.Handle(), 0, 0, 10, 10, reinterpret_cast<HMENU>(7));
    // LocalizeText sets the window's own text from string 1 in the user language. LocalizeTexts
    // sets each child's text from the string whose id is its control id, here 7.
    wnd.LocalizeText(1);
    EXPECT_EQ(wnd.GetWindowText(), "Fenster");
    wnd.LocalizeTexts();
    char text[32];
    GetWindowTextA(button, text, sizeof text);
    EXPECT_STREQ(text, "Knopf");
}

TEST_F(StringResources, ResourceStreamReadsTheDataOrIsEmpty)
{
    win32layer::AddTestResource(nullptr, RT_RCDATA, "BLOB", kNeutral, std::string("\x01\x02\x03\x04", 4));
    // Found even though it is asked for as "blob" and registered as "BLOB".
    MemoryStream stream = ResourceStream(nullptr, "blob", RT_RCDATA);
    EXPECT_TRUE(stream.IsOpen());
    // The bytes 01 02 03 04 are read as a little-endian 32-bit value.
    EXPECT_EQ(stream.ReadU32(), 0x04030201u);
    // A missing resource gives a stream that is not open rather than an error.
    EXPECT_FALSE(ResourceStream(nullptr, "missing", RT_RCDATA).IsOpen());
}

TEST(Programs, RunProgramAndWaitGivesTheExitCodeOfARealChild)
{
    DWORD code = 0;
    // The quoted program path is split from its arguments, and the child's exit code 3 comes back
    // through code.
    ASSERT_TRUE(RunProgramAndWait("\"Z:\\bin\\sh\" -c \"exit 3\"", &code, SW_SHOW));
    EXPECT_EQ(code, 3u);
    // The child runs in the program's own folder.
    ASSERT_TRUE(RunProgramAndWait("Z:\\bin\\sh -c \"test -x ./sh\"", &code, SW_SHOW));
    EXPECT_EQ(code, 0u);
    // A null code pointer is accepted when the exit code is not wanted.
    EXPECT_TRUE(RunProgramAndWait("\"Z:\\bin\\true\"", nullptr, SW_HIDE));
}

TEST(Programs, MissingProgramsAreNotStarted)
{
    DWORD code = 77;
    EXPECT_FALSE(RunProgramAndWait("\"Z:\\no\\such\\program\" a b", &code, SW_SHOW));
    // code keeps its old value when the program could not be started.
    EXPECT_EQ(code, 77u);
    EXPECT_FALSE(RunProgram("Z:\\no\\such\\program", SW_SHOW));
    // A null command line is refused.
    EXPECT_FALSE(RunProgram(nullptr, SW_SHOW));
    EXPECT_TRUE(RunProgram("\"Z:\\bin\\true", SW_SHOW));  // no closing quote: up to the end
}

TEST(Programs, WaitWithMessagesDispatchesAndHandsTheQuitMessageOn)
{
    MessageRecorder recorder;
    const HWND window = recorder.Create("Waiting", WS_POPUP);
    recorder.Clear();
    PostMessageA(window, WM_USER + 5, 0, 0);
    PostQuitMessage(6);
    // The quit message ends the wait with false. The user message posted before it is dispatched
    // first, and WM_QUIT with code 6 is posted again for the caller's loop.
    EXPECT_FALSE(WaitWithMessages(60000));
    EXPECT_EQ(recorder.MessagesOf(window), std::vector<UINT>{WM_USER + 5});
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, WPARAM(6));
    // A zero timeout with an empty queue returns true.
    EXPECT_TRUE(WaitWithMessages(0));
}

TEST(Programs, TopLevelWindowsAreListedAndFoundByPartOfTheTitle)
{
    MessageRecorder recorder;
    const HWND alpha = recorder.Create("Alpha Window", WS_POPUP);
    const HWND child = recorder.Create("Alpha Child", WS_CHILD, alpha, 0, 0, 10, 10);
    const std::vector<HWND> windows = EnumTopLevelWindows();
    EXPECT_NE(std::find(windows.begin(), windows.end(), alpha), windows.end());
    // Child windows are not listed, and the title search matches any substring, here the middle of
    // "Alpha Window".
    EXPECT_EQ(std::find(windows.begin(), windows.end(), child), windows.end());
    EXPECT_EQ(FindWindowByTitlePart("pha Win"), alpha);
    EXPECT_EQ(FindWindowByTitlePart("No such title anywhere"), nullptr);
}

TEST(Versions, FilesHaveNoVersionBlock)
{
    uint32_t parts[2] = {1, 2};
    // Null arguments give E_INVALIDARG, and a file without a version block, or no file at all,
    // gives E_FAIL; parts is left as it was.
    EXPECT_EQ(GetFileVersion(nullptr, parts), E_INVALIDARG);
    EXPECT_EQ(GetFileVersion("Z:\\bin\\sh", nullptr), E_INVALIDARG);
    EXPECT_EQ(GetFileVersion("Z:\\bin\\sh", parts), E_FAIL);
    EXPECT_EQ(GetFileVersion("Z:\\no\\such\\file.dll", parts), E_FAIL);
    EXPECT_EQ(parts[0], 1u);
    // No version resource has been registered here, so nothing is read.
    EXPECT_FALSE(GetVersionFromResource(nullptr, 1, nullptr, nullptr, nullptr, nullptr, "FileVersion"));
}

TEST(Versions, NumbersFromTheVersionResourceInTheFirstListedLanguageThatHasThem)
{
    // The first translation has no string table; the second one's is read.
    const std::string block = testsupport::VersionResource(
        {0x0407, 0x04E4, 0x0409, 0x04B0}, {{u"040904b0", {{u"FileVersion", u"2, 0, 1, 7"}, {u"Odd", u"3.1"}}}});
    // Registered as version resource 1 under language 0.
    win32layer::AddTestResource(nullptr, RT_VERSION, MAKEINTRESOURCEA(1), 0, block);
    int out[4] = {-1, -1, -1, -1};
    EXPECT_TRUE(GetVersionFromResource(nullptr, 1, &out[0], &out[1], &out[2], &out[3], "FileVersion"));
    EXPECT_EQ(std::vector<int>(out, out + 4), (std::vector<int>{2, 0, 1, 7}));
    int odd[4] = {-1, -1, -1, -1};
    EXPECT_TRUE(GetVersionFromResource(nullptr, 1, &odd[0], &odd[1], &odd[2], &odd[3], "Odd"));
    // Parts the text does not have stay -1.
    EXPECT_EQ(std::vector<int>(odd, odd + 4), (std::vector<int>{3, 1, -1, -1}));
    int none[4] = {-1, -1, -1, -1};
    // A key missing from the string table still returns true but writes nothing.
    EXPECT_TRUE(GetVersionFromResource(nullptr, 1, &none[0], &none[1], &none[2], &none[3], "Missing"));
    EXPECT_EQ(none[0], -1);
    // Resource 2 does not exist, so the call fails.
    EXPECT_FALSE(GetVersionFromResource(nullptr, 2, &none[0], &none[1], &none[2], &none[3], "FileVersion"));
    win32layer::RemoveTestResources();
}

TEST(Versions, MakeAndCompare)
{
    // Each part takes 16 bits, the first part highest; 0x12345 keeps only its low 16 bits, 0x2345.
    EXPECT_EQ(MakeVersion(1, 2, 3, 4), 0x0001000200030004ull);
    EXPECT_EQ(MakeVersion(0x12345, 0, 0, 0), 0x2345000000000000ull);
    EXPECT_EQ(CompareVersion(MakeVersion(4, 8, 0, 400), MakeVersion(4, 7, 9999, 9999)), 1);
    EXPECT_EQ(CompareVersion(MakeVersion(4, 8, 0, 400), MakeVersion(4, 8, 0, 400)), 0);
    EXPECT_EQ(CompareVersion(MakeVersion(4, 8, 0, 400), MakeVersion(5, 0, 0, 0)), -1);
}

TEST(Versions, VersionTexts)
{
    struct Case {
        const char* text;
        int expected[4];
    };
    // Dots or commas separate the parts and surrounding spaces are skipped. Parts after the fourth
    // are ignored, and missing ones stay -1.
    const Case cases[] = {
        {"1, 2, 3, 4", {1, 2, 3, 4}}, {"5.6.7.8901", {5, 6, 7, 8901}}, {"5.6", {5, 6, -1, -1}},
        {"1.2.3.4.5", {1, 2, 3, 4}},  {" 2 . 0 . 1 ", {2, 0, 1, -1}},  {"7", {7, -1, -1, -1}},
        {"3,1", {3, 1, -1, -1}},
    };
    for (const Case& c : cases) {
        int out[4] = {-1, -1, -1, -1};
        ParseVersionText(c.text, &out[0], &out[1], &out[2], &out[3]);
        EXPECT_EQ(std::vector<int>(out, out + 4), std::vector<int>(c.expected, c.expected + 4)) << c.text;
    }
}

TEST(Versions, OperatingSystemClasses)
{
    struct Case {
        DWORD platform, major, minor;
        int expected;
    };
    // The class depends on platform, major and minor version. Combinations outside the table, such
    // as platform 1 with minor 0 or 3, or platform 3, give 0, while 6.2, 6.3 and 10.0 on platform
    // 2 all give 12.
    const Case cases[] = {
        {0, 3, 1, 1},  {1, 4, 10, 3}, {1, 4, 90, 4},  {1, 4, 0, 0},  {1, 4, 3, 0},  {2, 3, 51, 5},
        {2, 4, 0, 6},  {2, 5, 0, 7},  {2, 5, 1, 8},   {2, 5, 2, 9},  {2, 6, 0, 10}, {2, 6, 1, 11},
        {2, 6, 2, 12}, {2, 6, 3, 12}, {2, 10, 0, 12}, {2, 3, 10, 0}, {2, 5, 3, 0},  {3, 6, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OSVersionClass(c.platform, c.major, c.minor), c.expected)
            << c.platform << " " << c.major << "." << c.minor;
    }
    // The running system is expected to report class 12.
    EXPECT_EQ(GetOSVersionClass(), 12);
}

TEST(Versions, DirectXFromTheVersionsOfItsFiles)
{
    struct Case {
        std::map<std::string, uint64_t> files;
        int expected;
    };
    const Case cases[] = {
        {{}, 0},
        {{{"ddraw.dll", MakeVersion(4, 2, 0, 94)}}, 0},
        {{{"ddraw.dll", MakeVersion(4, 2, 0, 95)}}, 0x100},
        {{{"ddraw.dll", MakeVersion(4, 4, 0, 68)}, {"d3drg8x.dll", MakeVersion(4, 4, 0, 70)}}, 0x301},
        {{{"ddraw.dll", MakeVersion(4, 6, 0, 436)}, {"dplayx.dll", MakeVersion(4, 6, 3, 518)}}, 0x602},
        {{{"ddraw.dll", MakeVersion(4, 7, 0, 700)}}, 0x700},
        {{{"ddraw.dll", MakeVersion(5, 0, 2180, 1)}}, 0x700},
        {{{"ddraw.dll", MakeVersion(4, 7, 0, 700)}, {"dinput.dll", MakeVersion(4, 7, 0, 716)}}, 0x701},
        {{{"ddraw.dll", MakeVersion(4, 8, 0, 400)}}, 0x800},
        {{{"ddraw.dll", MakeVersion(5, 1, 2258, 399)}}, 0x700},
        {{{"ddraw.dll", MakeVersion(5, 1, 2600, 0)}, {"d3d8.dll", MakeVersion(5, 1, 2600, 901)}}, 0x802},
        {{{"ddraw.dll", MakeVersion(5, 1, 2600, 0)}, {"d3d8.dll", MakeVersion(6, 0, 0, 0)}}, 0x800},
        {{{"ddraw.dll", MakeVersion(5, 3, 0, 0)}, {"dpnet.dll", MakeVersion(5, 2, 3677, 134)}}, 0x804},
        {{{"d3d9.dll", 0}}, 0x900},
    };
    for (const Case& c : cases) {
        // Stands in for reading a file's version: it returns false when the file is absent, and
        // otherwise gives the packed version.
        const int result = DirectXVersionFromFiles([&c](const char* file, uint64_t& version) {
            auto it = c.files.find(file);
            if (it == c.files.end()) {
                return false;
            }
            version = it->second;
            return true;
        });
        EXPECT_EQ(result, c.expected) << "case with " << c.files.size() << " files, expected 0x" << std::hex
                                      << c.expected;
    }
    EXPECT_EQ(GetDirectXVersion(), 0);  // no system folder
}

TEST(Versions, InternetExplorerFromTheRegistry)
{
    const testsupport::ScratchRegistry registry;
    const char key[] = "SOFTWARE\\Microsoft\\Internet Explorer";
    // With no key yet, the version is 0.
    EXPECT_EQ(GetIEVersion(), 0);
    ASSERT_TRUE(WinRegistry::SetString(HKEY_LOCAL_MACHINE, key, "IVer", "101"));
    // IVer "101" maps to 2 and "104" to 0. Once a Version value exists, its major number, 11, is
    // used even though IVer is still set.
    EXPECT_EQ(GetIEVersion(), 2);
    ASSERT_TRUE(WinRegistry::SetString(HKEY_LOCAL_MACHINE, key, "IVer", "104"));
    EXPECT_EQ(GetIEVersion(), 0);
    ASSERT_TRUE(WinRegistry::SetString(HKEY_LOCAL_MACHINE, key, "Version", "11.0.9600"));
    EXPECT_EQ(GetIEVersion(), 11);
}

// Administrator exactly when the effective user id is root.
TEST(UserRights, AdministratorOnlyAsRoot) { EXPECT_EQ(IsUserAdmin(), geteuid() == 0); }

// With no folder chosen, the result is the empty string.
TEST(FolderBrowse, CancelledDialogGivesAnEmptyPath) { EXPECT_EQ(BrowseForFolder(nullptr, "Choose"), ""); }

}  // namespace
