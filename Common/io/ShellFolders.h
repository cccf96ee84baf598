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

// Makes the folder "<group>" in the program menu; true when it exists
// afterwards. The current folder stays as it was.
bool CreateProgramGroup(const char* groupName, bool perUser);
// A shortcut "<folder>\<link name>.lnk" to the target, whose working folder
// is the target's folder; the icon and the arguments may be null. An
// existing link file of that name is replaced.
bool CreateShortcut(const char* folder, const char* linkName, const char* targetPath, const char* iconLocation,
                    int32_t iconIndex, const char* arguments);
// The same in the program menu or on the desktop of the user or the machine;
// false when the registry names no such folder.
bool CreateProgramMenuShortcut(const char* linkName, const char* targetPath, const char* arguments,
                               const char* iconLocation, int32_t iconIndex, bool perUser);
bool CreateDesktopShortcut(const char* linkName, const char* targetPath, const char* iconLocation, int32_t iconIndex,
                           bool perUser);
