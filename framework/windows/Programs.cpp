/*
 * Enumerates top-level windows and starts programs, optionally waiting while the calling thread
 * keeps dispatching messages. Start splits the program and its folder off the command line and
 * calls CreateProcessA on a writable copy. RunProgram closes the handles at once;
 * RunProgramAndWait polls the exit code while pumping messages. WaitWithMessages pumps messages
 * for a fixed time.
 */
#include "framework/windows/Programs.h"

#include <cstring>

namespace {

BOOL CALLBACK AppendWindow(HWND window, LPARAM list)
{
    // The vector is the one EnumTopLevelWindows passes as LPARAM; returning TRUE continues the
    // enumeration.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The program of a command line: the text inside its first pair of quotes
// when it starts with one, else up to the first blank.
std::string ProgramOf(const std::string& commandLine)
{
    if (!commandLine.empty() && commandLine[0] == '"') {
        const size_t close = commandLine.find('"', 1);
        // For example a quoted C:\Tools\a.exe followed by -x gives C:\Tools\a.exe; with no closing
        // quote the rest of the line is taken.
        return commandLine.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    return commandLine.substr(0, commandLine.find(' '));
}

// The program's folder without the trailing separator; a drive keeps its
// "\" ("C:\"). Empty for a program named without a folder.
std::string FolderOf(const std::string& program)
{
    const size_t last = program.find_last_of("\\/");
    if (last == std::string::npos) {
        return std::string();
    }
    std::string folder = program.substr(0, last);
    // A two-character folder is a drive such as C:, which needs the backslash to mean its root.
    if (folder.size() == 2) {
        folder += '\\';
    }
    return folder;
}

STARTUPINFOA StartupInfo(int showCommand)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(showCommand);
    return startup;
}

// Starts the program; the working folder of a program named without one is
// the caller's own.
bool Start(const char* commandLine, DWORD flags, int showCommand, PROCESS_INFORMATION& process)
{
    if (commandLine == nullptr) {
        return false;
    }
    const std::string program = ProgramOf(commandLine);
    const std::string folder = FolderOf(program);
    // CreateProcessA may write into its command-line argument, so it gets a copy with the
    // terminator.
    std::vector<char> writable(commandLine, commandLine + std::strlen(commandLine) + 1);
    STARTUPINFOA startup = StartupInfo(showCommand);
    process = PROCESS_INFORMATION{};
    return CreateProcessA(program.c_str(), writable.data(), nullptr, nullptr, FALSE, flags, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &process) != FALSE;
}

}  // namespace

std::vector<HWND> EnumTopLevelWindows()
{
    std::vector<HWND> windows;
    EnumWindows(AppendWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND FindWindowByTitlePart(const char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    for (HWND window : EnumTopLevelWindows()) {
        char title[260] = {};
        // Titles are cut at 259 characters, so a match beyond that is missed.
        GetWindowTextA(window, title, sizeof title);
        if (std::strstr(title, text) != nullptr) {
            return window;
        }
    }
    return nullptr;
}

bool RunProgram(const char* commandLine, int showCommand)
{
    PROCESS_INFORMATION process;
    if (!Start(commandLine, 0, showCommand, process)) {
        return false;
    }
    // Closing the handles does not end the process.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool RunProgramAndWait(const char* commandLine, DWORD* exitCode, int showCommand)
{
    PROCESS_INFORMATION process;
    if (!Start(commandLine, CREATE_NEW_CONSOLE | CREATE_NEW_PROCESS_GROUP, showCommand, process)) {
        return false;
    }
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &code);
    while (code == STILL_ACTIVE) {
        // Polls every 20 ms so messages are handled between exit-code checks.
        Sleep(20);
        MSG msg;
        // Peeking first keeps GetMessageA, which would block, from being called with nothing
        // queued.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            GetMessageA(&msg, nullptr, 0, 0);
            if (!IsDialogMessageA(GetParent(msg.hwnd), &msg)) {
                if (msg.message == WM_ENDSESSION && msg.wParam != 0) {
                    break;
                }
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        GetExitCodeProcess(process.hProcess, &code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (exitCode != nullptr) {
        *exitCode = code;
    }
    return true;
}

bool WaitWithMessages(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    for (DWORD elapsed = 0; elapsed < milliseconds; elapsed = GetTickCount() - start) {
        // With no handles, WAIT_OBJECT_0 means input arrived; a timeout loops back and the elapsed
        // time ends the loop.
        if (MsgWaitForMultipleObjects(0, nullptr, TRUE, milliseconds - elapsed, QS_ALLINPUT) != WAIT_OBJECT_0) {
            continue;
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Posted again so the caller's own loop still sees the quit message.
                PostQuitMessage(int(msg.wParam));
                return false;
            }
            if (!CallMsgFilterA(&msg, -1)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }
    return true;
}
