// main() of every test executable. Each test process gets a runtime folder of
// its own, so that windows one test process announces to other processes are
// not found by another test running beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    // Only a folder made here is removed at the end: a test binary started by
    // hand keeps the desktop's own runtime folder.
    std::string madeFolder;
    if (const char* scratch = std::getenv("TARNEL_SCRATCH_DIR")) {
        const std::string folder = std::string(scratch) + "/run/process-" + std::to_string(getpid());
        mkdir((std::string(scratch) + "/run").c_str(), 0700);
        if (mkdir(folder.c_str(), 0700) == 0) {
            madeFolder = folder;
        }
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!madeFolder.empty()) {
        std::error_code error;
        std::filesystem::remove_all(madeFolder, error);
        if (error) {
            std::fprintf(stderr, "could not remove %s: %s\n", madeFolder.c_str(), error.message().c_str());
        }
    }
    return result;
}
