/*
 * Checks MixerDevice::FilePath against a table of asset names and the Linux paths expected for
 * them, where relative names are expected under the test program's own folder.
 */
#include "MixerDevice.h"

#include "win32/layer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

namespace {

// readlink writes no terminator, so the string is cut at the returned length; a failed read gives
// an empty path, rfind then returns npos, and the folder stays empty.
std::string ProgramFolder()
{
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    const std::string program(path, length > 0 ? static_cast<size_t>(length) : 0);
    return program.substr(0, program.rfind('/'));
}

struct PathCase {
    const char* name;
    std::string linuxPath;
};

TEST(MixerDeviceTest, AssetFilesAreFoundInTheProgramFolderUnlessTheyAreFullPaths)
{
    const PathCase cases[] = {
        {"sounds/jump.wav", ProgramFolder() + "/sounds/jump.wav"},
        {"sounds\\jump.wav", ProgramFolder() + "/sounds/jump.wav"},
        {"jump.wav", ProgramFolder() + "/jump.wav"},
        {"Z:\\tmp\\jump.wav", "/tmp/jump.wav"},
        {"\\tmp\\jump.wav", "/tmp/jump.wav"},
        {"/tmp/jump.wav", "/tmp/jump.wav"},
        {"Q:\\jump.wav", ""},  // no drive but Z: exists
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(MixerDevice::FilePath(c.name), c.linuxPath) << c.name;
    }
}

}  // namespace
