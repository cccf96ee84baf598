// main() of every test executable. Each test process gets a runtime folder of
// its own, so that windows one test process announces to other processes are
// not found by another test running beside it. The whole binary runs as one
// process with GoogleTest's brief report, so a case that ends the process
// (a sanitizer report, an abort) names itself on standard error.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Written by the listener, read from a signal handler: a fixed buffer.
char runningCase[512];

class RunningCase : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::snprintf(runningCase, sizeof runningCase, "%s.%s", info.test_suite_name(), info.name());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { runningCase[0] = '\0'; }
};

void NameRunningCase()
{
    if (runningCase[0] == '\0') {
        return;
    }
    const char prefix[] = "[  CRASHED ] ";
    ssize_t ignored = write(STDERR_FILENO, prefix, sizeof prefix - 1);
    ignored = write(STDERR_FILENO, runningCase, std::strlen(runningCase));
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
}

void OnAbort(int signal)
{
    NameRunningCase();
    ::signal(signal, SIG_DFL);
    raise(signal);
}

}  // namespace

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
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunningCase);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(NameRunningCase);
#endif
    ::signal(SIGABRT, OnAbort);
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
