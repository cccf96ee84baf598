/*
 * Tests Palette's file reading and writing, by name and by open Windows file handle, against files
 * in a temporary folder. Load reads a 6-byte header followed by RGB entries, and LoadPAL reads
 * entries alone. Save writes the header and only as many entries as the palette holds. In every
 * successful load here the palette ends with 256 entries, with the part the file lacks filled with
 * zeros and one line logged. A refused header leaves the palette untouched. CopyDataSink collects
 * the log lines sent while it exists, so tests compare Received() with the exact lines expected.
 */
#include "Common/Grafik/image/Palette.h"

#include "CopyDataSink.h"
#include "TempFolder.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using testsupport::CopyDataSink;
using testsupport::TempFolder;

// This is the header Save writes and Load expects. The damaged cases below change single bytes of
// it.
const Bytes kHeader = {4, 8, 0x00, 0x03, 0x00, 0x00};

// Takes a by value so the result can be built in it and returned without touching the caller's
// vector.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Entry i is (i, 255 - i, i x 7).
Palette Numbered(uint32_t count)
{
    Palette palette(count);
    for (uint32_t i = 0; i < count; ++i) {
        // uint8_t wraps i x 7 above 255: entry 40 gets blue 280 - 256 = 24.
        palette.SetColor(i, uint8_t(i), uint8_t(255 - i), uint8_t(i * 7));
    }
    return palette;
}

// Each entry is three bytes, red, green and blue, so the length is Entries() x 3.
Bytes EntryBytes(const Palette& palette) { return Bytes(palette.Data(), palette.Data() + palette.Entries() * 3); }

class PaletteFile : public ::testing::Test {
protected:
    // Every test writes into the folder, so a folder that could not be made stops the test here.
    void SetUp() override { ASSERT_TRUE(folder_.Made()); }

    // The file's name as the system sees it: "Z:\...".
    std::string WindowsName(const std::string& name) const { return folder_.WindowsPath(name); }

    // Returns the system name so the result can go straight to Load or LoadPAL.
    std::string Write(const std::string& name, const Bytes& bytes) const
    {
        folder_.WriteFile(name, std::string(bytes.begin(), bytes.end()));
        return WindowsName(name);
    }

    Bytes Read(const std::string& name) const
    {
        const std::string bytes = folder_.ReadFile(name);
        return Bytes(bytes.begin(), bytes.end());
    }

    TempFolder folder_;
};

TEST_F(PaletteFile, SaveWritesTheHeaderAndTheEntriesAndLoadReadsThemBack)
{
    const Palette original = Numbered(256);
    const std::string name = WindowsName("full.pal");
    ASSERT_TRUE(original.Save(name.c_str()));
    EXPECT_EQ(Read("full.pal"), Concat(kHeader, EntryBytes(original)));

    Palette loaded(3);
    CopyDataSink viewer("Tracewell V2");
    ASSERT_TRUE(loaded.Load(name.c_str()));
    EXPECT_TRUE(loaded == original);
    // A complete file produces no log line.
    EXPECT_TRUE(viewer.Received().empty());
}

TEST_F(PaletteFile, ASmallPaletteIsSavedWithItsEntriesOnlyAndLoadsAs256)
{
    const Palette sixteen = Numbered(16);
    const std::string name = WindowsName("sixteen.pal");
    ASSERT_TRUE(sixteen.Save(name.c_str()));
    EXPECT_EQ(Read("sixteen.pal").size(), 6u + 48u);

    Palette loaded;
    CopyDataSink viewer("Tracewell V2");
    ASSERT_TRUE(loaded.Load(name.c_str()));
    // Load fills up to 256 entries even from a 16-entry file: 48 bytes come from the file and the
    // other 720 are zero.
    ASSERT_EQ(loaded.Entries(), 256u);
    EXPECT_EQ(Bytes(loaded.Data(), loaded.Data() + 48), EntryBytes(sixteen));
    EXPECT_EQ(Bytes(loaded.Data() + 48, loaded.Data() + 768), Bytes(720, 0));
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "Palette::LoadAt Palette ends after 48 of 768 bytes\n");
}

TEST_F(PaletteFile, LoadPALReadsEntriesWithoutHeader)
{
    const Palette original = Numbered(256);
    const std::string name = Write("plain.pal", EntryBytes(original));
    Palette loaded(0);
    ASSERT_TRUE(loaded.LoadPAL(name.c_str()));
    EXPECT_TRUE(loaded == original);
}

// Damaged files: a wrong header is refused and leaves the palette as it was;
// entries cut short load as black and are reported.
struct DamagedFile {
    const char* name;
    bool pal;  // LoadPAL instead of Load
    Bytes bytes;
    // The expected return value. It also decides whether 256 entries or the original 2 remain.
    bool loaded;
    // The one log line expected, or null when none may appear.
    const char* line;
    Bytes firstEntries;  // the palette's first six bytes afterwards
};

// A refused header leaves the two 9-filled entries as they were. A cut-off entry list still loads:
// 5 bytes give 1, 2, 3, 4, 5 and then a zero. An empty file read by LoadPAL gives all black and
// still returns true.
const DamagedFile kDamaged[] = {
    {"wrongDepth",
     false,
     Concat({4, 4, 0x00, 0x03, 0x00, 0x00}, Bytes(768, 1)),
     false,
     "Fehler: Palette.Load Wrong Paletteformat.\n",
     {9, 9, 9, 9, 9, 9}},
    {"wrongSize",
     false,
     Concat({4, 8, 0x00, 0x02, 0x00, 0x00}, Bytes(768, 1)),
     false,
     "Fehler: Palette.Load Wrong Paletteformat.\n",
     {9, 9, 9, 9, 9, 9}},
    {"headerCut", false, {4, 8, 0x00}, false, "Fehler: Palette.Load Wrong Paletteformat.\n", {9, 9, 9, 9, 9, 9}},
    {"empty", false, {}, false, "Fehler: Palette.Load Wrong Paletteformat.\n", {9, 9, 9, 9, 9, 9}},
    {"entriesCut",
     false,
     Concat(kHeader, {1, 2, 3, 4, 5}),
     true,
     "Palette::LoadAt Palette ends after 5 of 768 bytes\n",
     {1, 2, 3, 4, 5, 0}},
    {"firstByteNotChecked",
     false,
     Concat({0x77, 8, 0x00, 0x03, 0x00, 0x00}, Bytes(768, 1)),
     true,
     nullptr,
     {1, 1, 1, 1, 1, 1}},
    {"palCut", true, {9, 8, 7}, true, "Palette::LoadPALAt Palette ends after 3 of 768 bytes\n", {9, 8, 7, 0, 0, 0}},
    {"palEmpty", true, {}, true, "Palette::LoadPALAt Palette ends after 0 of 768 bytes\n", {0, 0, 0, 0, 0, 0}},
};

class DamagedPaletteFile : public PaletteFile, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedPaletteFile, GivesAClearResultAndALogLine)
{
    const DamagedFile& c = GetParam();
    const std::string name = Write("damaged.pal", c.bytes);
    // The two entries are filled with 9 to show whether a refused load kept the old palette.
    Palette palette(2);
    palette.SetColor(0, 9, 9, 9);
    palette.SetColor(1, 9, 9, 9);
    CopyDataSink viewer("Tracewell V2");
    EXPECT_EQ(c.pal ? palette.LoadPAL(name.c_str()) : palette.Load(name.c_str()), c.loaded);
    // A palette refused by either load keeps its 2 entries, and a loaded one always has 256.
    EXPECT_EQ(palette.Entries(), c.loaded ? 256u : 2u);
    EXPECT_EQ(Bytes(palette.Data(), palette.Data() + 6), c.firstEntries);
    if (c.line == nullptr) {
        EXPECT_TRUE(viewer.Received().empty());
    } else {
        ASSERT_EQ(viewer.Received().size(), 1u);
        EXPECT_EQ(viewer.Received()[0].text, c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPaletteFile, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<DamagedFile>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(PaletteFile, FilesThatCannotBeOpenedAreLogged)
{
    const std::string missing = WindowsName("missing.pal");
    const std::string noFolder = WindowsName("no folder\\new.pal");
    Palette palette;
    CopyDataSink viewer("Tracewell V2");
    EXPECT_FALSE(palette.Load(missing.c_str()));
    EXPECT_FALSE(palette.LoadPAL(missing.c_str()));
    // Save into a folder that does not exist fails at opening and logs the full name it was given.
    EXPECT_FALSE(palette.Save(noFolder.c_str()));
    ASSERT_EQ(viewer.Received().size(), 3u);
    EXPECT_EQ(viewer.Received()[0].text, "Fehler: Palette.Load Could'nt load " + missing + ".\n");
    EXPECT_EQ(viewer.Received()[1].text, "Fehler: Palette.LoadPAL Could'nt load " + missing + ".\n");
    EXPECT_EQ(viewer.Received()[2].text, "Fehler: Palette.Save Could'nt save " + noFolder + ".\n");
}

TEST_F(PaletteFile, MissingHandlesAreRefused)
{
    Palette palette;
    CopyDataSink viewer("Tracewell V2");
    EXPECT_FALSE(palette.Load(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(palette.LoadAt(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(palette.LoadPALAt(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(palette.SaveAt(INVALID_HANDLE_VALUE));
    // Four refusals yield only three lines, naming LoadAt, LoadPALAt and SaveAt.
    ASSERT_EQ(viewer.Received().size(), 3u);
    EXPECT_EQ(viewer.Received()[0].text, "Fehler: Palette.LoadAt Could'nt load Palette.\n");
    EXPECT_EQ(viewer.Received()[1].text, "Fehler: Palette.LoadPALAt Could'nt load Palette.\n");
    EXPECT_EQ(viewer.Received()[2].text, "Fehler: Palette.SaveAt Could'nt save Palette.\n");
}

TEST_F(PaletteFile, HandlesAreReadAndWrittenAtTheirPosition)
{
    const Palette original = Numbered(256);
    const std::string name = Write("inside.bin", Concat(Concat({0xAA, 0xBB}, kHeader), EntryBytes(original)));
    HANDLE file = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The handle starts 2 bytes into the file, past 0xAA 0xBB, so Load must read from the current
    // position and not from the start.
    ASSERT_EQ(SetFilePointer(file, 2, nullptr, FILE_BEGIN), 2u);
    Palette loaded(0);
    EXPECT_TRUE(loaded.Load(file));
    EXPECT_TRUE(loaded == original);

    // A palette written after the first one, entries only.
    const Palette second = Numbered(2);
    // SaveAt writes at the handle's position, now just after the first palette, and adds no
    // header: 2 entries make 6 bytes.
    EXPECT_TRUE(second.SaveAt(file));
    // Seeks back to 2 + 6 + 768 = 776, where the second palette starts.
    ASSERT_EQ(SetFilePointer(file, 2 + 6 + 768, nullptr, FILE_BEGIN), 2u + 6u + 768u);
    // Reads the 6 bytes just written. The remaining entries are filled with zeros, as in the
    // palCut case.
    EXPECT_TRUE(loaded.LoadPALAt(file));
    EXPECT_EQ(Bytes(loaded.Data(), loaded.Data() + 6), EntryBytes(second));
    CloseHandle(file);
    // The file grew by exactly those 6 bytes.
    EXPECT_EQ(Read("inside.bin").size(), 2u + 6u + 768u + 6u);
}

}  // namespace
