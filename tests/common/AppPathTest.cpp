/*
 * Tests four helpers against the running program. AppPath and AppPathText put a formatted name
 * after the folder of the running program. FormatText formats into one shared buffer. LogTimeStamp
 * builds a bracketed stamp, and the Fill functions repeat a value over a byte range. The
 * program-folder table copies a probe program into a fresh folder tree, starts it as a child
 * process and compares the path it prints with the folder expected after release and debug folders
 * are dropped. Overlong names check the fixed result sizes: 259 characters for AppPath and 2999
 * for a formatted name.
 */
#include "Common/io/AppPath.h"
#include "Common/core/Fill.h"
#include "Common/text/FormatText.h"

#include "ChildProcess.h"
#include "TempFolder.h"

#include "win32/layer.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

namespace {

using testsupport::TempFolder;

std::string ThisProgramsFolder()
{
    char name[4096];
    // With a null module handle the call reports the path of the running executable, and the
    // returned length excludes the terminator, so the string holds exactly the path.
    const DWORD length = GetModuleFileNameA(nullptr, name, sizeof name);
    const std::string program(name, length);
    // The trailing backslash is kept so that folder plus name forms a path. With no backslash,
    // npos + 1 wraps to 0 and the result is empty.
    return program.substr(0, program.find_last_of('\\') + 1);
}

struct FolderCase {
    const char* name;
    const char* programFolder;  // where the program file lies, below a fresh folder
    const char* expected;       // the program folder that results
};

class ProgramFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolder, DropsOneReleaseAndThenOneDebugFolder)
{
    TempFolder root;
    // The folder chain must exist before the copy, since std::filesystem::copy_file does not
    // create missing parents.
    std::filesystem::create_directories(root.LinuxPath(GetParam().programFolder));
    const std::string program = root.LinuxPath(std::string(GetParam().programFolder) + "/probe");
    std::filesystem::copy_file(APP_PATH_PROBE, program);
    // The expected text is the Windows form of the resulting folder, with its trailing separator,
    // followed by the name the probe is given.
    const std::string expected = root.WindowsPath(GetParam().expected) + "log.txt";
    testsupport::ChildProcess probe(program, {"log.txt"});
    ASSERT_TRUE(probe.Started());
    // The probe is expected to print the same resolved path three times, each on its own line, and
    // nothing else.
    const std::string lines = expected + "\n" + expected + "\n" + expected + "\n";
    // Output is attached on failure so a wrong folder shows up in the test log.
    EXPECT_TRUE(probe.WaitForOutput(lines, 20000)) << probe.Output();
    EXPECT_EQ(probe.Output(), lines);
}

// The table expects these rules. A last folder whose name ends in release is dropped, in any case,
// so PreRelease goes but Releases stays. After that, one debug folder is dropped. In
// releaseThenDebug only Debug goes, because the release check comes first. In releaseTwice only
// one Release goes.
INSTANTIATE_TEST_SUITE_P(Table, ProgramFolder,
                         ::testing::Values(FolderCase{"plain", "Games/Game", "Games/Game/"},
                                           FolderCase{"release", "Games/Game/release", "Games/Game/"},
                                           FolderCase{"Release", "Games/Game/Release", "Games/Game/"},
                                           FolderCase{"PreRelease", "Games/Game/PreRelease", "Games/Game/"},
                                           FolderCase{"debug", "Games/Game/DEBUG", "Games/Game/"},
                                           FolderCase{"debugThenRelease", "Games/Game/Debug/Release", "Games/Game/"},
                                           FolderCase{"releaseThenDebug", "Games/Game/Release/Debug",
                                                      "Games/Game/Release/"},
                                           FolderCase{"releaseTwice", "Games/Release/Release", "Games/Release/"},
                                           FolderCase{"releases", "Games/Game/Releases", "Games/Game/Releases/"}),
                         [](const ::testing::TestParamInfo<FolderCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(AppPath, NameMayBeEmptyOrHoldSubfolders)
{
    const std::string folder = ThisProgramsFolder();
    // An empty name yields the bare folder, trailing separator included.
    EXPECT_EQ(AppPath("%s", ""), folder);
    EXPECT_EQ(AppPath("sounds/%s.ogg", "theme"), folder + "sounds/theme.ogg");
    EXPECT_EQ(AppPathText("shot%d.tga", 3), folder + "shot3.tga");
    // The wide overload is compared against the narrow folder widened with Latin1ToUtf16.
    EXPECT_EQ(std::u16string(AppPath(u"%s\\%d", u"data", 7)), win32layer::Latin1ToUtf16(folder + "data\\7"));
}

TEST(AppPath, OverlongNamesAreCutAtTheBuffers)
{
    const std::string folder = ThisProgramsFolder();
    const std::string huge(5000, 'a');
    const char* narrow = AppPath("%s", huge.c_str());
    // Both the narrow and the wide result stop at 259 characters: the folder followed by as much
    // of the name as fits.
    EXPECT_EQ(std::strlen(narrow), 259u);
    EXPECT_EQ(std::string(narrow), (folder + huge).substr(0, 259));
    const std::u16string wideHuge(2000, u'b');
    const char16_t* wide = AppPath(u"%s", wideHuge.c_str());
    EXPECT_EQ(std::u16string(wide).size(), 259u);
    // AppPathText cuts the formatted name itself to 2999 characters before the folder goes in
    // front, so its result is longer than 2999.
    EXPECT_EQ(AppPathText("%s", huge.c_str()), folder + huge.substr(0, 2999));
}

TEST(FormatText, ReusesOneBufferAndCutsOverlongTexts)
{
    const char* first = FormatText("%d-%s", 12, "ab");
    EXPECT_STREQ(first, "12-ab");
    const char* second = FormatText("x");
    // Both calls return the same pointer, so the second call overwrites the first text; a caller
    // must copy a result before formatting again.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "x");
    const std::string huge(4000, 'c');
    EXPECT_EQ(std::string(FormatText("%s", huge.c_str())), huge.substr(0, 2999));
}

TEST(LogTimeStamp, HasTheBracketedDateAndTime)
{
    const std::string stamp = LogTimeStamp();
    // The expected form is an angle-bracketed stamp: two two-digit fields and a four-digit field
    // separated by dots, a dash, then three two-digit fields and a three-digit field separated by
    // colons.
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(<\d\d\.\d\d\.\d{4}-\d\d:\d\d:\d\d:\d\d\d>)"))) << stamp;
}

struct FillCase {
    const char* name;
    void (*fill)(void* destination, uint32_t count, uint32_t value);
    uint32_t count;
    uint32_t value;
    const char* expected;  // the 16 bytes after filling 0xEE bytes, in hex
};

class Fills : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fills, WriteWholePixelsOnly)
{
    // Byte 0 is a guard, and the fill starts at byte 1 so the destination is at an odd address; 16
    // bytes follow for the result.
    uint8_t bytes[17];
    std::memset(bytes, 0xEE, sizeof bytes);
    GetParam().fill(bytes + 1, GetParam().count, GetParam().value);  // unaligned on purpose
    std::string hex;
    char digits[3];
    for (int i = 1; i < 17; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        hex += digits;
    }
    // The guard before the destination must stay untouched.
    EXPECT_EQ(bytes[0], 0xEE);
    EXPECT_EQ(hex, GetParam().expected);
}

// The count is in bytes, and only whole units are written. FillBytes writes the low byte 34 three
// times. FillWords with 7 writes three words (6 bytes) and leaves the odd byte. FillDWords with 11
// writes two dwords (8 bytes). FillRGB24 writes the low three bytes per pixel, so 15 gives five
// pixels and the top byte FF is ignored. FillDWords with 3 writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Fills,
    ::testing::Values(FillCase{"bytes", FillBytes, 3, 0x1234, "343434EEEEEEEEEEEEEEEEEEEEEEEEEE"},
                      FillCase{"wordsOddCount", FillWords, 7, 0xABCD1234, "341234123412EEEEEEEEEEEEEEEEEEEE"},
                      FillCase{"dwordsRagged", FillDWords, 11, 0x11223344, "4433221144332211EEEEEEEEEEEEEEEE"},
                      FillCase{"rgb24Fifteen", FillRGB24, 15, 0xFF332211, "112233112233112233112233112233EE"},
                      FillCase{"rgb24Six", FillRGB24, 6, 0x00332211, "112233112233EEEEEEEEEEEEEEEEEEEE"},
                      FillCase{"nothing", FillDWords, 3, 0, "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE"}),
    [](const ::testing::TestParamInfo<FillCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
