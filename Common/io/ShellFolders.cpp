/*
 * Finds Windows shell folders from the Explorer "Shell Folders" registry values, per user under
 * HKEY_CURRENT_USER or machine-wide under HKEY_LOCAL_MACHINE with "Common " names, and creates
 * program groups and .lnk shortcuts in them. ReadValue opens a key, reads one text value and
 * closes the key, and the public functions build value names and paths around it. CreateShortcut
 * starts COM for the call, fills a shell link and saves it through IPersistFile. Once COM has
 * started, every exit from it releases the interfaces it got and uninitializes COM.
 */
#include "Common/io/ShellFolders.h"

#include "Common/text/Convert.h"
#include "Common/settings/WinRegistry.h"
#include "win32/win32.h"

namespace {

constexpr const char* kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kCurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr REGSAM kLookupAccess = KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
constexpr size_t kGroupPathSize = 264;
constexpr size_t kWorkingFolderSize = 1007;

// The value of a key, at most 260 bytes; empty when the key or the value
// cannot be read.
std::string ReadValue(HKEY root, const char* subKey, REGSAM access, const char* valueName)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, access, &key) != ERROR_SUCCESS) {
        return {};
    }
    char value[WinRegistry::kTextSize];
    WinRegistry::ReadText(key, valueName, value, nullptr);
    RegCloseKey(key);
    return value;
}

}  // namespace

std::string ShellFolderPath(const char* folderName, bool perUser)
{
    // The machine-wide name carries a "Common " prefix, so "Programs" becomes "Common Programs",
    // read under HKEY_LOCAL_MACHINE.
    const std::string valueName = perUser ? std::string(folderName) : std::string("Common ") + folderName;
    return ReadValue(perUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, kShellFoldersKey, kLookupAccess,
                     valueName.c_str());
}

std::string CurrentVersionValue(const char* valueName)
{
    std::string value = ReadValue(HKEY_LOCAL_MACHINE, kCurrentVersionKey, kLookupAccess, valueName);
    // A trailing backslash lets callers append a file name directly; an empty result stays empty,
    // so a missing value can still be detected.
    if (!value.empty() && value.back() != '\\') {
        value += '\\';
    }
    return value;
}

std::string ProgramsFolder(bool perUser) { return ShellFolderPath("Programs", perUser); }

bool CreateProgramGroup(const char* groupName, bool perUser)
{
    const std::string programs = ProgramsFolder(perUser);
    if (programs.empty()) {
        return false;  // no program menu: the group would land in the root folder
    }
    const std::string group = programs + "\\" + groupName;
    // Group paths of kGroupPathSize characters or more are refused before any file system call.
    if (group.size() >= kGroupPathSize) {
        return false;
    }
    // Asking for the folder's attributes, unlike entering it, leaves the
    // process's current folder alone.
    const DWORD attributes = GetFileAttributesA(group.c_str());
    // An existing directory counts as success; a file with that name falls through to
    // CreateDirectoryA, which then fails.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return true;
    }
    return CreateDirectoryA(group.c_str(), nullptr) != 0;
}

bool CreateShortcut(const char* folder, const char* linkName, const char* targetPath, const char* iconLocation,
                    int32_t iconIndex, const char* arguments)
{
    if (FAILED(CoInitialize(nullptr))) {
        return false;
    }
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link)))) {
        CoUninitialize();
        return false;
    }
    const std::string target = targetPath;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) ||
        target.size() >= kWorkingFolderSize) {
        if (file != nullptr) {
            file->Release();
        }
        link->Release();
        CoUninitialize();
        return false;
    }
    link->SetPath(targetPath);
    // The target's folder with its trailing backslash; empty without one.
    link->SetWorkingDirectory(target.substr(0, target.rfind('\\') + 1).c_str());
    if (arguments != nullptr) {
        link->SetArguments(arguments);
    }
    if (iconLocation != nullptr) {
        link->SetIconLocation(iconLocation, iconIndex);
    }
    std::string linkPath = folder;
    if (linkPath.empty() || linkPath.back() != '\\') {
        linkPath += '\\';
    }
    linkPath += std::string(linkName) + ".lnk";
    // Any link already at that path is deleted first; the result is ignored, so a missing file
    // does not stop the save.
    DeleteFileA(linkPath.c_str());
    // IPersistFile::Save takes a wide path, hence the UTF-16 conversion; TRUE makes the saved file
    // the link's current file.
    const HRESULT saved = file->Save(Convert::ToUTF16(linkPath).c_str(), TRUE);
    file->Release();
    link->Release();
    CoUninitialize();
    return SUCCEEDED(saved);
}

bool CreateProgramMenuShortcut(const char* linkName, const char* targetPath, const char* arguments,
                               const char* iconLocation, int32_t iconIndex, bool perUser)
{
    // Reads the same values as ProgramsFolder, but opens the key with query access only.
    const std::string programs = ReadValue(perUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, kShellFoldersKey,
                                           KEY_QUERY_VALUE, perUser ? "Programs" : "Common Programs");
    return !programs.empty() &&
           CreateShortcut(programs.c_str(), linkName, targetPath, iconLocation, iconIndex, arguments);
}

// The machine's desktop is read as "Common Desktop", like the machine's other folders.
bool CreateDesktopShortcut(const char* linkName, const char* targetPath, const char* iconLocation, int32_t iconIndex,
                           bool perUser)
{
    const std::string desktop = ReadValue(perUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, kShellFoldersKey,
                                          KEY_QUERY_VALUE, perUser ? "Desktop" : "Common Desktop");
    // Desktop shortcuts are created without arguments.
    return !desktop.empty() && CreateShortcut(desktop.c_str(), linkName, targetPath, iconLocation, iconIndex, nullptr);
}
