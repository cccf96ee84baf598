/*
 * Starts real Linux programs through CreateProcessA and checks the Windows behaviour built on
 * them. This includes splitting command lines by the Windows quoting rules, and exit codes, with a
 * death by signal reported as 128 plus the signal. It also covers STILL_ACTIVE while a child runs,
 * waiting on process and thread handles, and the working folder, application name and environment
 * block. The error code for each kind of failed start is checked too. RunToEnd starts a child,
 * waits for it, reads its code and closes both handles.
 */
#include "TempFolder.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::TempFolder;

// Runs the command line to its end; the exit code, or -1 when it did not start.
long RunToEnd(const std::string& commandLine, const char* application = nullptr, const char* folder = nullptr,
              void* environment = nullptr)
{
    // CreateProcessA takes a writable command line, so a copy is passed.
    std::string writable = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(application, writable.data(), nullptr, nullptr, FALSE, 0, environment, folder, &startup,
                        &process)) {
        return -1;
    }
    // These checks only record failures; the exit code is returned either way.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, INFINITE), DWORD(WAIT_OBJECT_0));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_TRUE(CloseHandle(process.hThread));
    EXPECT_TRUE(CloseHandle(process.hProcess));
    return long(code);
}

TEST(ProgramStart, ArgumentsAreSplitByTheWindowsRules)
{
    TempFolder folder;
    const std::string out = folder.LinuxPath("args");
    // Backslashes count only before a quote: an even run halves, and an odd run halves and escapes
    // the quote. A doubled quote inside a quoted part is a literal quote, and an empty pair is an
    // empty argument. printf writes each argument in brackets to the file.
    const std::string line = "Z:\\bin\\sh -c \"printf '[%s]\\n' \\\"$@\\\" > " + out +
                             "\" sh \"a b\" q\\\"x c\\\\d \"\" e\\\\\\\"f \"in \"\"quotes\"\"\"";
    ASSERT_EQ(RunToEnd(line), 0);
    EXPECT_EQ(folder.ReadFile("args"), "[a b]\n[q\"x]\n[c\\\\d]\n[]\n[e\\\"f]\n[in \"quotes\"]\n");
}

TEST(ProgramStart, ExitCodeWaitAndStillActive)
{
    EXPECT_EQ(RunToEnd("sh -c \"exit 42\""), 42);  // found along $PATH
    // A child killed by signal 9 reports 128 + 9.
    EXPECT_EQ(RunToEnd("sh -c \"kill -9 $$\""), 128 + 9);

    std::string line = "Z:\\bin\\sleep 60";  // ended below, long before
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP, nullptr,
                               nullptr, &startup, &process));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(code, DWORD(STILL_ACTIVE));
    // The thread handle is still unsignalled while the process runs, and is the handle waited on
    // after the kill.
    EXPECT_EQ(WaitForSingleObject(process.hThread, 0), DWORD(WAIT_TIMEOUT));
    EXPECT_NE(process.dwProcessId, 0u);
    std::string kill = "Z:\\bin\\kill -9 " + std::to_string(process.dwProcessId);
    // The kill is itself a child run to its end; only then is the sleeper waited for.
    EXPECT_EQ(RunToEnd(kill), 0);
    EXPECT_EQ(WaitForSingleObject(process.hThread, INFINITE), DWORD(WAIT_OBJECT_0));
    EXPECT_TRUE(GetExitCodeProcess(process.hProcess, &code));
    EXPECT_EQ(code, 128u + 9u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

TEST(ProgramStart, WorkingFolderApplicationNameAndEnvironment)
{
    TempFolder folder;
    folder.WriteFile("marker", "x");
    const std::string windowsFolder = folder.WindowsPath("");
    EXPECT_EQ(RunToEnd("sh -c \"test -f marker\"", nullptr, windowsFolder.c_str()), 0);
    // Without the working folder argument the child does not find marker, so it runs outside the
    // temp folder.
    EXPECT_EQ(RunToEnd("sh -c \"test -f marker\""), 1);
    // The application name wins over the command line's first word.
    EXPECT_EQ(RunToEnd("whatever -c \"exit 5\"", "Z:\\bin\\sh"), 5);
    // The block holds NUL-terminated entries followed by an extra NUL, which the literal's own
    // terminator supplies. The empty $HOME check shows the block replaces the environment rather
    // than adding to it.
    char block[] = "TARNEL_PROBE=hello\0OTHER=1\0";
    EXPECT_EQ(RunToEnd("sh -c \"test \\\"$TARNEL_PROBE\\\" = hello && test -z \\\"$HOME\\\"\"", "Z:\\bin\\sh", nullptr,
                       block),
              0);
}

TEST(ProgramStart, FailuresReportWhatWasMissing)
{
    EXPECT_EQ(RunToEnd("Z:\\no\\such\\program"), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RunToEnd("no-such-program-anywhere"), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RunToEnd("sh -c true", nullptr, "Z:\\no\\such\\folder"), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DIRECTORY));
    TempFolder folder;
    folder.WriteFile("plain.txt", "not a program");
    // An existing file that is not a program gives ERROR_ACCESS_DENIED, unlike a missing one.
    EXPECT_EQ(RunToEnd("plain", folder.WindowsPath("plain.txt").c_str()), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    DWORD code = 0;
    // Null handles are refused, with FALSE and WAIT_FAILED.
    EXPECT_FALSE(GetExitCodeProcess(nullptr, &code));
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
}

}  // namespace
