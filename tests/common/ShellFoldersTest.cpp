/*
 * Tests the shell folder helpers against a scratch registry set up for each test. Folder paths are
 * read from Explorer's Shell Folders values and the CurrentVersion key, and program groups and
 * shortcuts are made under the scratch registry's folder. WorkingFolder moves the current folder
 * elsewhere, so a test can check that making a group leaves it unchanged.
 */
#include "Common/io/ShellFolders.h"

#include "Common/settings/WinRegistry.h"
#include "win32/layer.h"
#include "win32/win32.h"

#include "ScratchRegistry.h"
#include "TempFolder.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ShellFoldersTest : public ::testing::Test {
protected:
    // Each test gets its own registry and data folder, and tests write registry values into it
    // freely.
    testsupport::ScratchRegistry registry_;
};

TEST_F(ShellFoldersTest, AppDataIsTheUsersDataFolder)
{
    const std::string appData = ShellFolderPath("AppData", true);
    // The user's AppData is the Windows form of the data home with no trailing backslash.
    // ProgramsFolder appends "\applications" to it, and an unknown folder name gives an empty
    // string.
    EXPECT_EQ(appData, win32layer::ToWindowsPath(registry_.DataHome()));
    EXPECT_NE(appData.back(), '\\');
    EXPECT_EQ(ProgramsFolder(true), appData + "\\applications");
    EXPECT_EQ(ShellFolderPath("NoSuchFolder", true), "");
}

TEST_F(ShellFoldersTest, MachineWideFoldersCarryTheCommonPrefix)
{
    ASSERT_TRUE(WinRegistry::SetString(HKEY_LOCAL_MACHINE,
                                       "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                       "Common Games", "Z:\\shared\\games"));
    // The machine-wide lookup reads the value under the "Common " prefix, which the per-user
    // lookup does not see.
    EXPECT_EQ(ShellFolderPath("Games", false), "Z:\\shared\\games");
    EXPECT_EQ(ShellFolderPath("Games", true), "");
}

TEST_F(ShellFoldersTest, CurrentVersionValueEndsInOneBackslash)
{
    const char* key = "Software\\Microsoft\\Windows\\CurrentVersion";
    ASSERT_TRUE(WinRegistry::SetString(HKEY_LOCAL_MACHINE, key, "Plain", "Z:\\programs"));
    ASSERT_TRUE(WinRegistry::SetString(HKEY_LOCAL_MACHINE, key, "Ended", "Z:\\programs\\"));
    ASSERT_TRUE(WinRegistry::SetString(HKEY_LOCAL_MACHINE, key, "Empty", ""));
    // A missing trailing backslash is added once and an existing one is not doubled. An empty or
    // missing value gives an empty string.
    EXPECT_EQ(CurrentVersionValue("Plain"), "Z:\\programs\\");
    EXPECT_EQ(CurrentVersionValue("Ended"), "Z:\\programs\\");
    EXPECT_EQ(CurrentVersionValue("Empty"), "");
    EXPECT_EQ(CurrentVersionValue("Missing"), "");
}

std::string CurrentFolder()
{
    char folder[1024];
    // GetCurrentDirectoryA returns the length without the terminating null on success, and 0 on
    // failure, which yields an empty string.
    const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    return std::string(folder, length);
}

TEST_F(ShellFoldersTest, ProgramGroupIsMadeWithoutChangingTheCurrentFolder)
{
    registry_.Folder().MakeFolder("data");
    registry_.Folder().MakeFolder("data/applications");
    testsupport::TempFolder elsewhere;
    testsupport::WorkingFolder working(elsewhere.Path());
    ASSERT_TRUE(working.Entered());
    const std::string before = CurrentFolder();

    // Creating a group that already exists still reports success, and the current folder must stay
    // the one entered before.
    EXPECT_TRUE(CreateProgramGroup("Tarnel", true));
    EXPECT_TRUE(registry_.Folder().Exists("data/applications/Tarnel"));
    EXPECT_TRUE(CreateProgramGroup("Tarnel", true));  // exists already
    EXPECT_EQ(CurrentFolder(), before);

    registry_.Folder().WriteFile("data/applications/NotAFolder", "x");
    // A file already using the name makes creation fail, and so does a 300-character name.
    EXPECT_FALSE(CreateProgramGroup("NotAFolder", true));
    EXPECT_FALSE(CreateProgramGroup(std::string(300, 'g').c_str(), true));
}

TEST_F(ShellFoldersTest, ProgramGroupNeedsAProgramMenu)
{
    ASSERT_TRUE(WinRegistry::DeleteValue(
        HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Programs"));
    testsupport::TempFolder elsewhere;
    testsupport::WorkingFolder working(elsewhere.Path());
    EXPECT_FALSE(CreateProgramGroup("Tarnel Group Test", true));
    // The group must not be made anywhere, including directly under the drive root.
    EXPECT_EQ(GetFileAttributesA("Z:\\Tarnel Group Test"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ShellFoldersTest, ShortcutsReportFailureAndLeaveExistingLinks)
{
    testsupport::TempFolder folder;
    folder.WriteFile("Game.lnk", "old link");
    // The shortcut calls report failure here, and the existing link file's contents must be left
    // as they were.
    EXPECT_FALSE(CreateShortcut(folder.WindowsPath("").c_str(), "Game", "Z:\\games\\run", "Z:\\games\\run", 0, "-w"));
    EXPECT_EQ(folder.ReadFile("Game.lnk"), "old link");
    EXPECT_FALSE(CreateDesktopShortcut("Game", "Z:\\games\\run", nullptr, 0, true));
    EXPECT_FALSE(CreateProgramMenuShortcut("Game", "Z:\\games\\run", nullptr, nullptr, 0, true));
    EXPECT_FALSE(CreateDesktopShortcut("Game", "Z:\\games\\run", nullptr, 0, false));  // no machine desktop
}

}  // namespace
