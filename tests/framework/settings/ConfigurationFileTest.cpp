/*
 * Checks how the framework writes and reads its settings as one chunk. The chunk is a 16-bit id
 * 0xF100 and a 32-bit payload size, both little-endian, followed by the key bindings, two volumes,
 * four library names, the display mode and a spare flag. KnownPayload and ChunkBytes build the
 * expected bytes by hand, and Saved and Load run SaveSettings and LoadSettings over memory
 * streams, so the tests can compare bytes in both directions. Damaged input must fail and reset
 * only the bindings and volumes. Bad display modes and library names are refused field by field
 * with a log line, and the file tests cover saving through a temporary file.
 */
#include "TestFramework.h"

#include "Common/io/ByteBuffer.h"
#include "Common/io/MemoryStream.h"

#include "ByteFixture.h"
#include "FolderTest.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

using testsupport::ByteFixture;
using testsupport::TestFramework;

// The payload of the known configuration, field by field.
ByteFixture KnownPayload()
{
    // Each name is a 32-bit length followed by its bytes, so the payload comes to 36 bytes of
    // counts, pairs and volumes, then 14 + 14 + 14 + 4 bytes of names, then 20 bytes of mode and
    // flags: 102 bytes in all.
    ByteFixture payload;
    // A count of 3, then action and key pairs sorted by action, although SetUpKnownConfiguration
    // binds action 4 before actions 0 and 1.
    payload.U32(3).U32(0).U32(0x25).U32(1).U32(0x27).U32(4).U32(0x20);  // ascending actions
    payload.U32(70).U32(90);                                            // effect, music volume
    // Input, sound, music and renderer library names, in that order; the renderer name is empty
    // and takes only its 4-byte length.
    payload.Str("Kettor.dll").Str("Brimsa.dll").Str("Lumbre.dll").Str("");
    payload.U32(800).U32(600).U32(6).U32(1).U32(1);  // mode, full screen, spare flag
    return payload;
}

// Shapes a payload the way a saved chunk looks: a 16-bit id, a 32-bit payload size, then the
// payload bytes unchanged.
ByteFixture ChunkBytes(uint32_t id, const ByteFixture& payload)
{
    ByteFixture chunk;
    chunk.U16(id).U32(payload.Size()).Raw(payload.Text());
    return chunk;
}

// Binds action 4 before actions 0 and 1, so a byte-for-byte match with KnownPayload shows that
// saving writes the pairs sorted by action.
void SetUpKnownConfiguration(TestFramework& framework)
{
    framework.SetBinding(4, 0x20);
    framework.SetBinding(0, 0x25);
    framework.SetBinding(1, 0x27);
    framework.SetVarI("FX.Volume", 70);
    framework.SetVarI("Music.Volume", 90);
    framework.inputLibraryName_ = "Kettor.dll";
    framework.soundLibraryName_ = "Brimsa.dll";
    framework.musicLibraryName_ = "Lumbre.dll";
    // Full screen true and the spare flag true are both written as the value 1.
    framework.Frame().displayMode.Set(800, 600, 6, true);
    framework.spareFlag_ = true;
}

// Saves into a fresh buffer and returns its bytes; a failed save also fails the calling test
// through the EXPECT.
std::string Saved(TestFramework& framework)
{
    ByteBuffer bytes;
    MemoryStream stream(bytes, 2);
    EXPECT_TRUE(framework.SaveSettings(stream));
    return bytes.ToString();
}

// Loads from the fixture's bytes through a memory stream and returns whatever LoadSettings
// reports.
bool Load(TestFramework& framework, const ByteFixture& bytes)
{
    MemoryStream stream(bytes.Data(), bytes.Size(), 1);
    return framework.LoadSettings(stream);
}

TEST(ConfigurationChunk, KnownConfigurationIsWrittenByteForByte)
{
    TestFramework framework;
    SetUpKnownConfiguration(framework);

    const std::string saved = Saved(framework);
    // 6 header bytes plus the 102-byte payload.
    ASSERT_EQ(saved.size(), 108u);
    EXPECT_EQ(saved.substr(0, 6), std::string("\x00\xF1\x66\x00\x00\x00", 6));  // id 0xF100, 102 bytes
    EXPECT_EQ(saved, ChunkBytes(0xF100, KnownPayload()).Text());
}

TEST(ConfigurationChunk, LoadingThenSavingGivesTheSameBytes)
{
    TestFramework framework;
    const ByteFixture known = ChunkBytes(0xF100, KnownPayload());
    ASSERT_TRUE(Load(framework, known));

    // Action 2 is not in the file, so BoundKey reports 0 for it.
    EXPECT_EQ(framework.BoundKey(0), 0x25u);
    EXPECT_EQ(framework.BoundKey(4), 0x20u);
    EXPECT_EQ(framework.BoundKey(2), 0u);
    EXPECT_EQ(framework.EffectVolume(), 70u);
    EXPECT_EQ(framework.MusicVolume(), 90u);
    // The loaded volumes are also written into the settings store, as decimal text.
    EXPECT_EQ(framework.GetVar("FX.Volume"), "70");
    EXPECT_EQ(framework.GetVar("Music.Volume"), "90");
    EXPECT_EQ(framework.inputLibraryName_, "Kettor.dll");
    EXPECT_EQ(framework.rendererLibraryName_, "");
    EXPECT_EQ(framework.Frame().displayMode.width, 800u);
    EXPECT_TRUE(framework.Frame().displayMode.fullscreen);
    EXPECT_TRUE(framework.spareFlag_);
    // Saving what was just loaded must give back the exact input, so no field is dropped, changed
    // or reordered on the way through.
    EXPECT_EQ(Saved(framework), known.Text());
}

TEST(ConfigurationChunk, LoadingHandsTheVolumesToLoadedBackEnds)
{
    TestFramework framework;
    testsupport::VolumeSound sound;
    testsupport::VolumeMusic music;
    framework.sound_ = &sound;
    framework.music_ = &music;
    // One load gives each back-end exactly one SetVolume call, and the sound back-end gets 1 as
    // its second argument.
    ASSERT_TRUE(Load(framework, ChunkBytes(0xF100, KnownPayload())));
    EXPECT_EQ(sound.volumes, std::vector<int>{70});
    EXPECT_EQ(sound.seconds, std::vector<int>{1});
    EXPECT_EQ(music.volumes, std::vector<int>{90});
}

// What a damaged configuration leaves: the bindings and volumes are reset,
// everything else keeps what it held before.
struct DamagedCase {
    // Becomes the test instance's name through the name generator at the end of
    // INSTANTIATE_TEST_SUITE_P.
    const char* name;
    // Called by each test run to build the bytes that the run loads.
    std::function<ByteFixture()> bytes;
};

class DamagedConfiguration : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedConfiguration, FailsWithDefaultsAndKeepsTheRest)
{
    TestFramework framework;
    // Every kind of state starts with a value other than its default, so the checks below can tell
    // what the failed load reset and what it left alone.
    framework.SetBinding(7, 0x41);
    framework.SetVarI("FX.Volume", 12);
    framework.SetVarI("Music.Volume", 34);
    framework.inputLibraryName_ = "Old.dll";
    framework.Frame().displayMode.Set(1024, 768, 4, true);
    framework.spareFlag_ = true;

    EXPECT_FALSE(Load(framework, GetParam().bytes()));

    EXPECT_TRUE(framework.Bindings().empty());
    // 100 and 80 are the effect and music volumes that a reset restores.
    EXPECT_EQ(framework.EffectVolume(), 100u);
    EXPECT_EQ(framework.MusicVolume(), 80u);
    EXPECT_EQ(framework.GetVar("FX.Volume"), "12");  // the settings store is not touched
    EXPECT_EQ(framework.inputLibraryName_, "Old.dll");
    EXPECT_EQ(framework.Frame().displayMode.width, 1024u);
    EXPECT_EQ(framework.Frame().displayMode.format, 4u);
    EXPECT_TRUE(framework.Frame().displayMode.fullscreen);
    EXPECT_TRUE(framework.spareFlag_);
}

// A binding count of 0 and both volumes, then a name length of 0xFFFFFFFF with only 10 bytes after
// it, so the name runs far past the end of the chunk.
ByteFixture HugeNameLength()
{
    ByteFixture payload;
    payload.U32(0).U32(70).U32(90).U32(0xFFFFFFFF).Raw("Kettor.dll");
    return ChunkBytes(0xF100, payload);
}

// The name claims 10 bytes but only 9 follow, so the payload ends one byte inside the name.
ByteFixture NameLongerThanTheRest()
{
    ByteFixture cut;
    cut.U32(0).U32(70).U32(90).U32(10).Raw("Kettor.dl");
    return ChunkBytes(0xF100, cut);
}

// Every case must make LoadSettings fail. Cut(105) leaves 3 of the 108 bytes, fewer than the
// 6-byte header, while Cut(1) keeps the header but drops one byte of the payload it announces.
// KnownPayload().Cut(4) drops the final spare flag, and hugeChunkSize announces 0xFFFFFFFF bytes
// but supplies only 4.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedConfiguration,
    ::testing::Values(DamagedCase{"empty", [] { return ByteFixture(); }},
                      DamagedCase{"wrongId", [] { return ChunkBytes(0xF101, KnownPayload()); }},
                      DamagedCase{"headerCutShort", [] { return ChunkBytes(0xF100, KnownPayload()).Cut(105); }},
                      DamagedCase{"dataCutShort", [] { return ChunkBytes(0xF100, KnownPayload()).Cut(1); }},
                      DamagedCase{"payloadWithoutSpareFlag", [] { return ChunkBytes(0xF100, KnownPayload().Cut(4)); }},
                      DamagedCase{"payloadEndsInsideBindings",
                                  [] {
                                      // A count of 2, but the second pair stops after its action
                                      // and has no key.
                                      ByteFixture payload;
                                      payload.U32(2).U32(0).U32(0x25).U32(1);
                                      return ChunkBytes(0xF100, payload);
                                  }},
                      DamagedCase{"hugeBindingCount",
                                  [] {
                                      // Keeps the known payload after its first 4 bytes and puts a
                                      // count of 0xFFFFFFFF in front of it, far more pairs than
                                      // 102 bytes can hold.
                                      ByteFixture payload = KnownPayload();
                                      ByteFixture huge;
                                      huge.U32(0xFFFFFFFF).Raw(payload.Text().substr(4));
                                      return ChunkBytes(0xF100, huge);
                                  }},
                      DamagedCase{"hugeNameLength", HugeNameLength},
                      DamagedCase{"nameLongerThanTheRest", NameLongerThanTheRest},
                      DamagedCase{"hugeChunkSize", [] { return ByteFixture().U16(0xF100).U32(0xFFFFFFFF).U32(0); }}),
    [](const ::testing::TestParamInfo<DamagedCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Builds a whole chunk with no bindings, empty sound, music and renderer names and a spare flag of
// 2; the caller supplies the volumes, the input name and the mode.
ByteFixture PayloadWith(uint32_t effect, uint32_t music, const std::string& inputLibrary, uint32_t width,
                        uint32_t height, uint32_t format, uint32_t fullscreen)
{
    ByteFixture payload;
    payload.U32(0).U32(effect).U32(music).Str(inputLibrary).Str("").Str("").Str("");
    payload.U32(width).U32(height).U32(format).U32(fullscreen).U32(2);
    return ChunkBytes(0xF100, payload);
}

TEST(ConfigurationChunk, OnlyExactlyOneCountsAsSet)
{
    TestFramework framework;
    // Set to true first, so that reading false afterwards shows the loaded value of 2 replaced it.
    framework.spareFlag_ = true;
    // Both the full screen value and the spare flag are stored as 2 here, and a loaded 2 counts as
    // not set.
    ASSERT_TRUE(Load(framework, PayloadWith(1, 2, "", 640, 480, 4, 2)));
    EXPECT_FALSE(framework.Frame().displayMode.fullscreen);
    EXPECT_FALSE(framework.spareFlag_);
    EXPECT_EQ(framework.Frame().displayMode.width, 640u);
}

TEST(ConfigurationChunk, VolumesAboveOneHundredReachTheBackEndsAsOneHundred)
{
    TestFramework framework;
    testsupport::VolumeSound sound;
    framework.sound_ = &sound;
    // An effect volume of 0xFFFFFFFB is taken as the unsigned 4294967291, not as a negative
    // number, and the music volume is 101. Both end at 100 in the framework, in the sound back-end
    // and in the settings store.
    ASSERT_TRUE(Load(framework, PayloadWith(0xFFFFFFFB, 101, "", 640, 480, 4, 0)));
    EXPECT_EQ(framework.EffectVolume(), 100u);
    EXPECT_EQ(framework.MusicVolume(), 100u);
    EXPECT_EQ(sound.volumes, std::vector<int>{100});
    EXPECT_EQ(framework.GetVar("FX.Volume"), "100");
}

struct ModeCase {
    const char* name;
    uint32_t width;
    uint32_t height;
    uint32_t format;
};

class RefusedDisplayMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RefusedDisplayMode, KeepsTheGamesModeWithALogLine)
{
    LogCapture log;
    TestFramework framework;
    // This is the mode the load must keep. The payload asks for full screen, but the whole mode is
    // refused, so full screen stays false as well.
    framework.Frame().displayMode.Set(800, 600, 6, false);
    ASSERT_TRUE(Load(framework, PayloadWith(50, 60, "", GetParam().width, GetParam().height, GetParam().format, 1)));
    const DisplayMode& mode = framework.Frame().displayMode;
    EXPECT_EQ(mode.width, 800u);
    EXPECT_EQ(mode.height, 600u);
    EXPECT_EQ(mode.format, 6u);
    EXPECT_FALSE(mode.fullscreen);
    EXPECT_EQ(framework.EffectVolume(), 50u);  // the rest of the file is taken
    // The log line names the refused width, height and format and then the mode that was kept.
    EXPECT_TRUE(log.Contains("[Error]Framework::LoadSettings display mode " + std::to_string(GetParam().width) + " x " +
                             std::to_string(GetParam().height) + " format " + std::to_string(GetParam().format) +
                             " refused, 800 x 600 format 6 kept"));
}

// Widths and heights must lie between 1 and 16384, and formats 0, 10 and 14 are refused; formats 4
// and 6 are taken in the other tests.
INSTANTIATE_TEST_SUITE_P(Table, RefusedDisplayMode,
                         ::testing::Values(ModeCase{"zeroWidth", 0, 600, 6}, ModeCase{"zeroHeight", 800, 0, 6},
                                           ModeCase{"tooWide", 16385, 600, 6}, ModeCase{"tooHigh", 800, 70000, 6},
                                           ModeCase{"noFormat", 800, 600, 0}, ModeCase{"unusedFormat", 800, 600, 10},
                                           ModeCase{"unknownFormat", 800, 600, 14}),
                         [](const ::testing::TestParamInfo<ModeCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(ConfigurationChunk, LargestDisplayModeIsTaken)
{
    TestFramework framework;
    // 16384 by 16384 is accepted, so 16385 in the tooWide case is the first width refused.
    ASSERT_TRUE(Load(framework, PayloadWith(50, 60, "", 16384, 16384, 4, 0)));
    EXPECT_EQ(framework.Frame().displayMode.width, 16384u);
    EXPECT_EQ(framework.Frame().displayMode.height, 16384u);
}

struct LibraryCase {
    const char* name;
    const char* stored;
    const char* taken;
    bool logged;
};

class LibraryName : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(LibraryName, OnlyBareFileNamesAreTaken)
{
    LogCapture log;
    TestFramework framework;
    ASSERT_TRUE(Load(framework, PayloadWith(50, 60, GetParam().stored, 640, 480, 4, 0)));
    // A refused name is replaced by "Kettor.dll" and logged. An accepted name, even an empty one,
    // is taken as it stands and nothing is logged.
    EXPECT_EQ(framework.inputLibraryName_, GetParam().taken);
    EXPECT_EQ(log.Contains(std::string("[Error]Framework::LoadSettings library name ") + GetParam().stored +
                           " refused, Kettor.dll used"),
              GetParam().logged);
}

// A name that is just "." or "..", or that holds a slash, a backslash or a drive colon, is
// refused.
INSTANTIATE_TEST_SUITE_P(Table, LibraryName,
                         ::testing::Values(LibraryCase{"bare", "Keys2.dll", "Keys2.dll", false},
                                           LibraryCase{"emptyMeansDefault", "", "", false},
                                           LibraryCase{"parent", "..", "Kettor.dll", true},
                                           LibraryCase{"current", ".", "Kettor.dll", true},
                                           LibraryCase{"backslash", "..\\evil.dll", "Kettor.dll", true},
                                           LibraryCase{"slash", "/tmp/evil.so", "Kettor.dll", true},
                                           LibraryCase{"drive", "C:evil.dll", "Kettor.dll", true}),
                         [](const ::testing::TestParamInfo<LibraryCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// FolderTest supplies Write, Read, Exists and MakeFolder on a test folder, and Windows, which
// gives a file's name in the form the framework takes.
class ConfigurationFile : public testsupport::FolderTest {};

TEST_F(ConfigurationFile, SavingReplacesTheOldFileWithTheChunk)
{
    Write("vantor.cfg", "old contents");
    TestFramework framework;
    SetUpKnownConfiguration(framework);
    // The save replaces the old contents entirely with the chunk.
    ASSERT_TRUE(framework.SaveSettingsFile(Windows("vantor.cfg")));
    EXPECT_EQ(Read("vantor.cfg"), ChunkBytes(0xF100, KnownPayload()).Text());
    // The save goes through "vantor.cfg.new", and after a successful save no such file is left.
    EXPECT_FALSE(Exists("vantor.cfg.new"));

    // A fresh framework reads the saved file, which shows the file holds a loadable chunk.
    TestFramework reloaded;
    EXPECT_TRUE(reloaded.LoadSettingsFile(Windows("vantor.cfg")));
    EXPECT_EQ(reloaded.BoundKey(1), 0x27u);
}

TEST_F(ConfigurationFile, FailedWriteLeavesTheOldFileWhole)
{
    Write("vantor.cfg", "old contents");
    MakeFolder("vantor.cfg.new");  // the temporary file cannot be made
    TestFramework framework;
    SetUpKnownConfiguration(framework);
    // The save reports failure, and the old file keeps its contents because the write never
    // reached it.
    EXPECT_FALSE(framework.SaveSettingsFile(Windows("vantor.cfg")));
    EXPECT_EQ(Read("vantor.cfg"), "old contents");
}

TEST_F(ConfigurationFile, MissingFileGivesDefaultsAndKeepsTheDisplayMode)
{
    TestFramework framework;
    framework.SetBinding(3, 0x26);
    framework.Frame().displayMode.Set(800, 600, 6, false);
    // A missing file counts as a failed load and resets the same fields as damaged input does.
    EXPECT_FALSE(framework.LoadSettingsFile(Windows("vantor.cfg")));
    EXPECT_TRUE(framework.Bindings().empty());
    EXPECT_EQ(framework.MusicVolume(), 80u);
    EXPECT_EQ(framework.EffectVolume(), 100u);
    // The display mode set before the load survives it.
    EXPECT_EQ(framework.Frame().displayMode.width, 800u);
    EXPECT_EQ(framework.Frame().displayMode.format, 6u);
}

}  // namespace
