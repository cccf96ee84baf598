/*
 * Checks what the framework does when a setting changes, how key bindings behave and where user
 * data is kept. Setting "FX.Volume" or "Music.Volume" reaches only the matching back-end, parsed
 * as a number and clamped to 0..100, and "GUI.Language" selects the text database's language.
 * Bindings hold one key per action, and ResetSettings clears only the bindings and volumes. The
 * DataFolder tests run over a ScratchRegistry. They show SetAssetProject creating the user data
 * folder one level at a time, and how UserDataPath and CommonDataPath build names below it.
 */
#include "TestFramework.h"

#include "Common/io/AppPath.h"
#include "Common/io/Path.h"
#include "framework/assets/XAssetLoader.h"

#include "LogCapture.h"
#include "ScratchRegistry.h"

#include "win32/layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using testsupport::TestFramework;

struct VolumeCase {
    const char* name;
    const char* key;
    const char* text;
    // The volume that both the back-end and the framework hold after clamping.
    int reached;  // what the back-end hears
};

class VolumeSetting : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeSetting, ReachesTheBackEndClampedToOneHundred)
{
    TestFramework framework;
    testsupport::VolumeSound sound;
    testsupport::VolumeMusic music;
    framework.sound_ = &sound;
    framework.music_ = &music;

    framework.SetVar(GetParam().key, GetParam().text);

    // Picks the back-end that the key addresses; the other back-end must hear nothing.
    const bool effect = std::string(GetParam().key) == "FX.Volume";
    const std::vector<int> heard{GetParam().reached};
    EXPECT_EQ(effect ? sound.volumes : music.volumes, heard);
    EXPECT_TRUE((effect ? music.volumes : sound.volumes).empty());
    EXPECT_EQ(effect ? framework.EffectVolume() : framework.MusicVolume(), static_cast<uint32_t>(GetParam().reached));
    if (effect) {
        // The sound back-end's SetVolume gets 1 as its second argument.
        EXPECT_EQ(sound.seconds, std::vector<int>{1});
    }
}

// The text is parsed as an integer and clamped: "-5" and "loud" give 0, "250" and "99999999999"
// give 100, and "0x20" is read as hexadecimal 32.
INSTANTIATE_TEST_SUITE_P(Table, VolumeSetting,
                         ::testing::Values(VolumeCase{"effect", "FX.Volume", "42", 42},
                                           VolumeCase{"effectNegative", "FX.Volume", "-5", 0},
                                           VolumeCase{"effectTooLoud", "FX.Volume", "250", 100},
                                           VolumeCase{"effectHuge", "FX.Volume", "99999999999", 100},
                                           VolumeCase{"effectNoNumber", "FX.Volume", "loud", 0},
                                           VolumeCase{"music", "Music.Volume", "65", 65},
                                           VolumeCase{"musicNegative", "Music.Volume", "-1", 0},
                                           VolumeCase{"musicHex", "Music.Volume", "0x20", 32}),
                         [](const ::testing::TestParamInfo<VolumeCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(SettingsListener, OtherKeysAndOtherLetterCaseReachNoBackEnd)
{
    TestFramework framework;
    testsupport::VolumeSound sound;
    framework.sound_ = &sound;
    // Keys match exactly and with letter case: a lowercase name, or a longer name that starts with
    // the key, changes nothing.
    framework.SetVar("fx.volume", "10");
    framework.SetVar("FX.Volume.Extra", "10");
    EXPECT_TRUE(sound.volumes.empty());
    EXPECT_EQ(framework.EffectVolume(), 100u);
}

TEST(SettingsListener, VolumesAreKeptWithoutBackEnds)
{
    TestFramework framework;
    // The test fills no back-end slot, yet the framework still stores the volume.
    framework.SetVarI("Music.Volume", 30);
    EXPECT_EQ(framework.MusicVolume(), 30u);
}

TEST(SettingsListener, LanguageSelectsTheTextDatabasesLanguage)
{
    TestFramework framework;
    framework.SetVar("GUI.Language", "7");
    EXPECT_EQ(framework.TextDatabase().OwnerValue(), 7u);
}

TEST(KeyBindings, BindReplaceShareAndRemove)
{
    TestFramework framework;
    EXPECT_EQ(framework.BoundKey(0), 0u);
    framework.SetBinding(0, 0x25);
    // Binding action 0 again replaces 0x25 with 0x41, and action 1 may share that same key.
    framework.SetBinding(0, 0x41);
    framework.SetBinding(1, 0x41);
    EXPECT_EQ(framework.BoundKey(0), 0x41u);
    EXPECT_EQ(framework.BoundKey(1), 0x41u);
    framework.RemoveBinding(0);
    // Removing action 9, which was never bound, changes nothing.
    framework.RemoveBinding(9);
    EXPECT_EQ(framework.BoundKey(0), 0u);
    EXPECT_EQ(framework.BoundKey(1), 0x41u);
}

TEST(KeyBindings, ResetClearsBindingsAndVolumesOnly)
{
    TestFramework framework;
    framework.SetBinding(2, 0x26);
    framework.SetVarI("FX.Volume", 5);
    framework.SetVarI("Music.Volume", 6);
    framework.rendererLibraryName_ = "Vexlor.dll";
    framework.Frame().displayMode.Set(800, 600, 6, true);
    framework.spareFlag_ = true;

    framework.ResetSettings();

    EXPECT_TRUE(framework.Bindings().empty());
    EXPECT_EQ(framework.EffectVolume(), 100u);
    EXPECT_EQ(framework.MusicVolume(), 80u);
    EXPECT_EQ(framework.rendererLibraryName_, "Vexlor.dll");
    EXPECT_EQ(framework.Frame().displayMode.width, 800u);
    EXPECT_TRUE(framework.spareFlag_);
    // The framework's volumes go back to 100 and 80, but the settings store still holds "5".
    EXPECT_EQ(framework.GetVar("FX.Volume"), "5");
}

// A name in the program folder that leads to `linuxPath`.
std::string FromProgramFolder(const std::string& linuxPath)
{
    // Builds the name of `linuxPath`, in its Windows form, relative to the program folder.
    return Path::RelativePath(AppPathText("%s", ""), true, win32layer::ToWindowsPath(linuxPath), false, "\\/");
}

class DataFolder : public ::testing::Test {
protected:
    // Releases the loaded assets and clears the static user data folder name, so the next test
    // starts without one.
    void TearDown() override
    {
        Vantor::Asset::XAssetLoader::Instance().ReleaseAll();
        Osk::Gamebase::Framework::UserDataFolder().clear();
    }

    // Every name below the data home, to show that none holds a backslash.
    std::vector<std::string> NamesBelowDataHome() const
    {
        std::vector<std::string> names;
        // Walks every level, so a folder name holding a backslash at any depth would be listed.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(registry.DataHome())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    testsupport::ScratchRegistry registry;
};

TEST_F(DataFolder, IsMadeLevelByLevelUnderAppDataAsRealFolders)
{
    TestFramework framework;
    // The project file is missing, so the call returns false, yet the name is kept and the data
    // folder is still created.
    EXPECT_FALSE(framework.SetAssetProject("Missing.assetproject", "Osk Games\\Tarnwick"));
    EXPECT_EQ(framework.AssetProject(), "Missing.assetproject");
    // The result is two real nested folders, not one folder whose name contains a backslash.
    EXPECT_TRUE(std::filesystem::is_directory(registry.DataHome() + "/Osk Games/Tarnwick"));

    const std::string config = Osk::Gamebase::Framework::UserDataPath("vantor.cfg");
    // UserDataPath joins the Windows form of the data home, the folder name and the file name with
    // backslashes.
    EXPECT_EQ(config, win32layer::ToWindowsPath(registry.DataHome()) + "\\Osk Games\\Tarnwick\\vantor.cfg");
    // The wide form equals the narrow one widened as Latin-1.
    EXPECT_EQ(Osk::Gamebase::Framework::UserDataPathW(u"vantor.cfg"), win32layer::Latin1ToUtf16(config));
    ASSERT_TRUE(framework.SaveSettingsFile(config));
    EXPECT_TRUE(std::filesystem::is_regular_file(registry.DataHome() + "/Osk Games/Tarnwick/vantor.cfg"));
    for (const std::string& name : NamesBelowDataHome()) {
        EXPECT_EQ(name.find('\\'), std::string::npos) << name;
    }
}

TEST_F(DataFolder, EmptyNameMakesNoFolderAndStillReadsTheProject)
{
    std::ofstream(registry.Folder().LinuxPath("Game.assetproject"))
        << "<AssetProject><AssetGroup Type=\"ValueTable\"><List Name=\"L\"/></AssetGroup></AssetProject>";
    TestFramework framework;
    EXPECT_TRUE(framework.SetAssetProject(FromProgramFolder(registry.Folder().LinuxPath("Game.assetproject")), ""));
    // With an empty folder name the project is still read: its one list in the ValueTable group is
    // counted.
    EXPECT_EQ(Vantor::Asset::XAssetLoader::Instance().AssetCount(13), 1);
    EXPECT_EQ(Osk::Gamebase::Framework::UserDataPath("vantor.cfg"),
              win32layer::ToWindowsPath(registry.DataHome()) + "\\vantor.cfg");
    // Nothing at all is created below the data home.
    EXPECT_TRUE(NamesBelowDataHome().empty());
}

TEST_F(DataFolder, FolderThatCannotBeMadeKeepsTheProjectUnread)
{
    std::ofstream(registry.Folder().LinuxPath("Game.assetproject"))
        << "<AssetProject><AssetGroup Type=\"ValueTable\"><List Name=\"L\"/></AssetGroup></AssetProject>";
    Osk::Gamebase::Framework::UserDataPath("");  // the registry makes the data home
    // A plain file sits where the first folder level must go, so creating that folder fails.
    std::ofstream(registry.DataHome() + "/Osk Games") << "a file where the folder should be";
    LogCapture log;
    TestFramework framework;
    EXPECT_FALSE(framework.SetAssetProject(FromProgramFolder(registry.Folder().LinuxPath("Game.assetproject")),
                                           u"Osk Games\\Tarnwick"));
    // The failed folder stops SetAssetProject before the project is read.
    EXPECT_EQ(Vantor::Asset::XAssetLoader::Instance().AssetCount(13), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The only log line comes from the failed folder creation.
    EXPECT_EQ(log.Lines()[0].rfind("Win::Util::CreateSubDir  Failed to create directory ", 0), 0u) << log.Lines()[0];
}

TEST_F(DataFolder, CommonPathStartsFromTheMachinesAppData)
{
    Osk::Gamebase::Framework::UserDataFolder() = u"Osk Games\\Tarnwick";
    const std::string common = Osk::Gamebase::Framework::CommonDataPath("shared.dat");
    // The common path starts at "Z:\\", a different root from the user path.
    EXPECT_EQ(common.substr(0, 3), "Z:\\");
    EXPECT_NE(common, Osk::Gamebase::Framework::UserDataPath("shared.dat"));
    // The last 30 characters are the folder name and the file name, each after a backslash.
    EXPECT_EQ(common.substr(common.size() - 30), "\\Osk Games\\Tarnwick\\shared.dat");
    EXPECT_EQ(Osk::Gamebase::Framework::CommonDataPathW(u"shared.dat"), win32layer::Latin1ToUtf16(common));
}

}  // namespace
