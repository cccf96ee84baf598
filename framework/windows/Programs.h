// Starting programs, waiting while the thread's messages go on, and finding
// top-level windows.
#pragma once

#include "win32/win32.h"

#include <string>
#include <vector>

// Every top-level window, in EnumWindows order.
std::vector<HWND> EnumTopLevelWindows();
// The first top-level window whose title contains the text; null when none.
HWND FindWindowByTitlePart(const char* text);

// Starts the command line's program in its own folder; true when it started.
bool RunProgram(const char* commandLine, int showCommand);
// Starts it and dispatches the thread's messages until it has ended (or the
// session ends, which gives STILL_ACTIVE); its exit code goes to `exitCode`
// when given. True when it started.
bool RunProgramAndWait(const char* commandLine, DWORD* exitCode, int showCommand);
// Dispatches messages for the given time; false when the quit message came
// (it is posted again for the caller's loop).
bool WaitWithMessages(DWORD milliseconds);
