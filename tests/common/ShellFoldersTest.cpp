#include "Common/ShellFolders.h"

#include "Common/WinRegistry.h"
#include "win32/layer.h"
#include "win32/win32.h"

#include "ScratchRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ShellFoldersTest : public ::testing::Test {
protected:
    testsupport::ScratchRegistry registry_;
};

TEST_F(ShellFoldersTest, AppDataIsTheUsersDataFolder)
{
    const std::string appData = ShellFolderPath("AppData", true);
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
    EXPECT_EQ(ShellFolderPath("Games", false), "Z:\\shared\\games");
    EXPECT_EQ(ShellFolderPath("Games", true), "");
}

TEST_F(ShellFoldersTest, CurrentVersionValueEndsInOneBackslash)
{
    const char* key = "Software\\Microsoft\\Windows\\CurrentVersion";
    ASSERT_TRUE(WinRegistry::SetString(HKEY_LOCAL_MACHINE, key, "Plain", "Z:\\programs"));
    ASSERT_TRUE(WinRegistry::SetString(HKEY_LOCAL_MACHINE, key, "Ended", "Z:\\programs\\"));
    ASSERT_TRUE(WinRegistry::SetString(HKEY_LOCAL_MACHINE, key, "Empty", ""));
    EXPECT_EQ(CurrentVersionValue("Plain"), "Z:\\programs\\");
    EXPECT_EQ(CurrentVersionValue("Ended"), "Z:\\programs\\");
    EXPECT_EQ(CurrentVersionValue("Empty"), "");
    EXPECT_EQ(CurrentVersionValue("Missing"), "");
}

}  // namespace
