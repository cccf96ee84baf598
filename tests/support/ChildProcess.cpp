/*
 * Starts a program with posix_spawn, sends its standard output into a pipe, and gathers that
 * output into output_ one chunk at a time. WaitForOutput and Finish each turn their timeout into
 * one steady-clock deadline and call ReadMore until it says to stop, so that deadline covers all
 * of that call's reads. Finish reaps the child and clears pid_, so the destructor only terminates
 * and waits for a child that was never finished.
 */
#include "ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace testsupport {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment)
{
    // When no pipe can be made, pid_ and stdoutFd_ both stay -1: Started() is false and ReadMore
    // returns false at once.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return;
    }
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argumentTexts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    // The given entries are placed ahead of every entry of the test's own environment.
    std::vector<std::string> environmentTexts(environment);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environmentTexts.emplace_back(*entry);  // later duplicates lose to the first
    }
    std::vector<char*> envp;
    for (std::string& text : environmentTexts) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = -1;
    // posix_spawn takes program as a path and does no PATH search. When it fails, pid_ stays -1
    // but stdoutFd_ still gets the read end; since the write end is closed below, a read from it
    // reports end of output.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        pid_ = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write end, or the read end would never report end of output after
    // the child exits.
    close(pipeFds[1]);
    stdoutFd_ = pipeFds[0];
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (stdoutFd_ >= 0) {
        close(stdoutFd_);
    }
}

bool ChildProcess::WaitForOutput(const std::string& text, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // output_ is searched from its start each time, so text that an earlier call already read
    // makes this return true without reading more.
    while (output_.find(text) == std::string::npos) {
        if (!ReadMore(deadline)) {
            return false;
        }
    }
    return true;
}

int ChildProcess::Finish(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The empty body is intended: this loop reads until end of output or until the deadline
    // passes, whichever comes first.
    while (ReadMore(deadline)) {
    }
    if (pid_ <= 0) {
        return -1;
    }
    // The child is killed only when the deadline has passed; after end of output it is left to
    // exit, and waitpid waits for it.
    if (std::chrono::steady_clock::now() >= deadline) {
        kill(pid_, SIGKILL);
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    // Cleared so the destructor sends no signal, and a second Finish returns -1.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::ReadMore(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // duration_cast truncates, so with 0.7 ms left, left is 0 and nothing more is read.
    if (left.count() <= 0 || stdoutFd_ < 0) {
        return false;
    }
    pollfd entry{stdoutFd_, POLLIN, 0};
    // Example: a 500 ms timeout with 300 ms already gone makes poll wait at most 200 ms.
    if (poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
        return true;  // the deadline is checked on the next call
    }
    char buffer[4096];
    const ssize_t got = read(stdoutFd_, buffer, sizeof buffer);
    // 0 means the child's end of the pipe is closed and -1 means a read error; either one ends the
    // callers' loops.
    if (got <= 0) {
        return false;
    }
    output_.append(buffer, static_cast<size_t>(got));
    return true;
}

}  // namespace testsupport
