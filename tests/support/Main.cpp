// main() of every test executable. Each test process gets a runtime folder of
// its own, so that windows one test process announces to other processes are
// not found by another test running beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (const char* scratch = std::getenv("TARNEL_SCRATCH_DIR")) {
        const std::string folder = std::string(scratch) + "/run/process-" + std::to_string(getpid());
        mkdir((std::string(scratch) + "/run").c_str(), 0700);
        mkdir(folder.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::string command = "rm -rf '" + std::string(runtime) + "'";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "could not remove %s\n", runtime);
        }
    }
    return result;
}
