// kernel32 program starting of the stand-in layer: Linux processes behind
// process handles, waited for and asked for their exit code.
#pragma once

#include "win32/kernel32/files.h"

#define STILL_ACTIVE 259L
#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_TIMEOUT 258L
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)

// Creation flags
#define DEBUG_PROCESS 0x00000001
#define CREATE_SUSPENDED 0x00000004
#define DETACHED_PROCESS 0x00000008
#define CREATE_NEW_CONSOLE 0x00000010
#define CREATE_NEW_PROCESS_GROUP 0x00000200
#define CREATE_NO_WINDOW 0x08000000

// STARTUPINFOA flags
#define STARTF_USESHOWWINDOW 0x00000001
#define STARTF_USESTDHANDLES 0x00000100

#define ERROR_BAD_EXE_FORMAT 193L
#define ERROR_DIRECTORY 267L

typedef struct _STARTUPINFOA {
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
} STARTUPINFOA, *LPSTARTUPINFOA;

typedef struct _PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
} PROCESS_INFORMATION, *LPPROCESS_INFORMATION;

extern "C" {
// Starts a Linux program (posix_spawn). The program is `applicationName`, or
// else the first argument of the command line (split by the Windows rules),
// looked up in the current folder and then along $PATH when it names no
// folder. The arguments after the first reach the program as they are
// split. The working folder is `currentDirectory`, or the caller's for null;
// a missing one is refused (ERROR_DIRECTORY). The environment is the caller's
// or the given block ("NAME=value" texts, a second zero at the end). The
// child shares the caller's standard input, output and error; the show
// command, the console flags and handle inheritance have no meaning here.
// CREATE_NEW_PROCESS_GROUP puts the child in a process group of its own;
// CREATE_SUSPENDED and DEBUG_PROCESS are refused (ERROR_NOT_SUPPORTED).
// A program that is missing gives ERROR_FILE_NOT_FOUND, one that cannot be
// run ERROR_BAD_EXE_FORMAT or ERROR_ACCESS_DENIED.
BOOL WINAPI CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                           LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                           LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                           LPPROCESS_INFORMATION processInformation);
// STILL_ACTIVE while the process runs; its exit status afterwards, or 128
// plus the signal number that ended it.
BOOL WINAPI GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
// Process and thread handles only; a thread handle of CreateProcessA is
// signalled when its process ends. WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds);
}
