// Starting programs: the Windows command line split into Linux arguments, the
// program found and spawned, and its process handle waited for.
#include "HandleTable.h"
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The caller's own environment, handed to the child when no block is given.
extern char** environ;

using win32layer::HandleTable;
using win32layer::KernelObject;

namespace {

// One started child, shared by its process handle and its thread handle; ended_ and exitCode_
// change only under mutex_.
class ProcessObject : public KernelObject {
public:
    explicit ProcessObject(pid_t pid) : pid_(pid) {}
    // A child still running when its last handle goes is reaped by a thread
    // of its own once it ends, so it does not linger as a zombie.
    ~ProcessObject() override
    {
        if (!Poll(false)) {
            // The pid is copied because the object is gone by the time the detached thread runs.
            const pid_t pid = pid_;
            std::thread([pid] {
                int status = 0;
                while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        }
    }

    // Reaps the child once it has ended; true when it has.
    bool Poll(bool block)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!ended_) {
            int status = 0;
            pid_t result;
            do {
                // With WNOHANG a child that is still running gives 0, which leaves ended_ false;
                // an interrupted wait is retried.
                result = waitpid(pid_, &status, block ? 0 : WNOHANG);
            } while (result < 0 && errno == EINTR);
            if (result == pid_) {
                ended_ = true;
                // A child killed by a signal reports 128 plus the signal number, so signal 9 gives
                // 137.
                exitCode_ = WIFEXITED(status) ? DWORD(WEXITSTATUS(status)) : DWORD(128 + WTERMSIG(status));
            } else if (result < 0) {
                // Reaped elsewhere: the code is lost, but the process is gone.
                ended_ = true;
                exitCode_ = 0;
            }
        }
        return ended_;
    }

    // Every call polls without blocking, so a running child reports STILL_ACTIVE.
    DWORD ExitCode() { return Poll(false) ? exitCode_ : DWORD(STILL_ACTIVE); }

    pid_t Pid() const { return pid_; }

private:
    std::mutex mutex_;
    pid_t pid_;
    bool ended_ = false;
    DWORD exitCode_ = 0;
};

// The main thread of a started process: it ends with the process.
class ThreadObject : public KernelObject {
public:
    // Holding the process keeps it alive after its process handle is closed, so waiting on the
    // thread handle still works.
    explicit ThreadObject(std::shared_ptr<ProcessObject> process) : process_(std::move(process)) {}
    const std::shared_ptr<ProcessObject>& Process() const { return process_; }

private:
    std::shared_ptr<ProcessObject> process_;
};

// The Windows rules for one command line: blanks and tabs separate arguments
// outside double quotes; 2n backslashes before a quote give n and the quote
// opens or closes; 2n + 1 give n and a literal quote; "" inside quotes is a
// literal quote; other backslashes stay as they are.
std::vector<std::string> SplitCommandLine(const std::string& line)
{
    std::vector<std::string> arguments;
    size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        if (i >= line.size()) {
            break;
        }
        std::string argument;
        bool quoted = false;
        // Inside quotes blanks belong to the argument, and an unclosed quote runs to the end of
        // the line.
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            if (line[i] == '\\') {
                size_t count = 0;
                while (i < line.size() && line[i] == '\\') {
                    ++count;
                    ++i;
                }
                // For an even count the quote is left at i, so the next pass opens or closes
                // quoting; for x\\\"y the three backslashes give one backslash and a literal
                // quote, x\"y.
                if (i < line.size() && line[i] == '"') {
                    argument.append(count / 2, '\\');
                    if (count % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    argument.append(count, '\\');
                }
            } else if (line[i] == '"') {
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    argument += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                argument += line[i++];
            }
        }
        // A lone pair of quotes pushes an empty argument.
        arguments.push_back(argument);
    }
    return arguments;
}

bool IsFile(const std::string& path)
{
    struct stat info {};
    // Only regular files count, so a folder of the same name is not a program.
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string CurrentFolder()
{
    // A current folder longer than the buffer gives an empty text.
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

// An absolute Linux path of the program, since the child changes folder
// before it starts the program; empty when there is none.
std::string FindProgram(const std::string& name)
{
    // A name with a separator or drive is taken only as given and never looked up in PATH.
    const bool hasFolder = name.find_first_of("\\/:") != std::string::npos;
    std::string path = win32layer::ToLinuxPath(name);
    if (!path.empty() && path[0] != '/') {
        path = CurrentFolder() + "/" + path;
    }
    // A bare name that exists in the current folder is used before PATH is searched.
    if (hasFolder || IsFile(path)) {
        return IsFile(path) ? path : std::string();
    }
    const char* searchPath = std::getenv("PATH");
    std::string folders = searchPath != nullptr ? searchPath : "";
    size_t start = 0;
    // For PATH "/usr/bin:/bin" the fields are read from 0 to 8 and 9 to 13, then start is 14 and
    // the loop ends; empty fields are skipped and do not stand for the current folder.
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::string candidate = folder + "/" + win32layer::Latin1ToUtf8(name);
            if (IsFile(candidate)) {
                // A relative PATH entry is made absolute with the current folder.
                return candidate[0] == '/' ? candidate : CurrentFolder() + "/" + candidate;
            }
        }
        start = end + 1;
    }
    return std::string();
}

DWORD ErrorOfSpawn(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_INVALID_PARAMETER;
    }
}

std::vector<std::string> EnvironmentOf(const char* block)
{
    std::vector<std::string> entries;
    if (block == nullptr) {
        // Without a block the entries are copied unchanged, since they are already Linux texts.
        for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
            entries.emplace_back(*entry);
        }
        return entries;
    }
    // The block is a run of zero-terminated Latin-1 texts ending with an empty one; each is
    // converted to UTF-8.
    for (const char* entry = block; *entry != '\0'; entry += std::strlen(entry) + 1) {
        entries.push_back(win32layer::Latin1ToUtf8(entry));
    }
    return entries;
}

// The pointers point into texts, which must stay alive and unchanged until the spawn is done; the
// trailing null ends the list as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::shared_ptr<ProcessObject> ProcessOf(HANDLE handle)
{
    std::shared_ptr<KernelObject> object = HandleTable::Instance().Find(handle);
    // A thread handle stands for its process, so either handle can be waited for.
    if (auto process = std::dynamic_pointer_cast<ProcessObject>(object)) {
        return process;
    }
    if (auto thread = std::dynamic_pointer_cast<ThreadObject>(object)) {
        return thread->Process();
    }
    return nullptr;
}

}  // namespace

extern "C" {

BOOL WINAPI CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                           BOOL, DWORD creationFlags, LPVOID environment, LPCSTR currentDirectory,
                           LPSTARTUPINFOA startupInfo, LPPROCESS_INFORMATION processInformation)
{
    if ((applicationName == nullptr && commandLine == nullptr) || startupInfo == nullptr ||
        processInformation == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if ((creationFlags & (CREATE_SUSPENDED | DEBUG_PROCESS)) != 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    std::vector<std::string> arguments = SplitCommandLine(commandLine != nullptr ? commandLine : "");
    // An explicit application name wins over the first argument of the command line.
    const std::string programName =
        applicationName != nullptr ? std::string(applicationName) : (arguments.empty() ? "" : arguments[0]);
    const std::string program = programName.empty() ? std::string() : FindProgram(programName);
    if (program.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (arguments.empty()) {
        // With only an application name the child still gets it as its first argument.
        arguments.push_back(programName);
    }
    for (std::string& argument : arguments) {
        // Converted only after FindProgram, which converts the name it looks up itself.
        argument = win32layer::Latin1ToUtf8(argument);
    }
    std::string folder;
    if (currentDirectory != nullptr) {
        folder = win32layer::ToLinuxPath(currentDirectory);
        struct stat info {};
        // A given current folder must exist and be a folder, or nothing is started.
        if (folder.empty() || stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    if (!folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    }
    if ((creationFlags & CREATE_NEW_PROCESS_GROUP) != 0) {
        // A process group of 0 makes the child the leader of a new group numbered by its own pid.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    std::vector<std::string> environmentTexts = EnvironmentOf(static_cast<const char*>(environment));
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environmentTexts);
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno.
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        SetLastError(ErrorOfSpawn(error));
        return FALSE;
    }

    auto process = std::make_shared<ProcessObject>(pid);
    processInformation->hProcess = HandleTable::Instance().Add(process);
    processInformation->hThread = HandleTable::Instance().Add(std::make_shared<ThreadObject>(process));
    processInformation->dwProcessId = static_cast<DWORD>(pid);
    // The main thread of a Linux process has the process id as its thread id.
    processInformation->dwThreadId = static_cast<DWORD>(pid);
    return TRUE;
}

BOOL WINAPI GetExitCodeProcess(HANDLE handle, LPDWORD exitCode)
{
    std::shared_ptr<ProcessObject> process =
        std::dynamic_pointer_cast<ProcessObject>(HandleTable::Instance().Find(handle));
    if (process == nullptr || exitCode == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = process->ExitCode();
    return TRUE;
}

DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    std::shared_ptr<ProcessObject> process = ProcessOf(handle);
    if (process == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    if (milliseconds == INFINITE) {
        // INFINITE blocks in waitpid until the child ends.
        process->Poll(true);
        return WAIT_OBJECT_0;
    }
    // waitpid has no time-out: look every millisecond until the time is up.
    const DWORD start = GetTickCount();
    while (!process->Poll(false)) {
        // Unsigned subtraction keeps the elapsed time right when the tick count wraps; a time-out
        // of 0 polls once and returns WAIT_TIMEOUT if the child is still running.
        if (GetTickCount() - start >= milliseconds) {
            return WAIT_TIMEOUT;
        }
        const timespec pause{0, 1000000};
        // One millisecond between polls.
        nanosleep(&pause, nullptr);
    }
    return WAIT_OBJECT_0;
}

}  // extern "C"
