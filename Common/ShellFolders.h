// Free functions that find the Windows shell folders (application data,
// program menu, desktop) through the paths the system keeps in the registry,
// and that make program-menu groups and shortcut files through the shell's
// link object. Failures show only in the results.
#pragma once

#include <cstdint>
#include <string>

// The folder named (for example "AppData") of the current user, or the
// machine-wide one ("Common " + name); no trailing backslash is added. Empty
// when the registry does not hold it.
std::string ShellFolderPath(const char* folderName, bool perUser);
// A value of the machine's "Software\Microsoft\Windows\CurrentVersion" key,
// given a trailing backslash when it is not empty.
std::string CurrentVersionValue(const char* valueName);
std::string ProgramsFolder(bool perUser);
