/*
 * Reads folder paths and other text values that Windows keeps in the registry. Each public
 * function picks a root key, a subkey and a value name and passes them to ReadValue, which opens
 * the key, reads one value and closes the key again. Nothing is cached, so each call reads the
 * registry anew.
 */
#include "ShellFolders.h"

#include "Common/WinRegistry.h"
#include "win32/win32.h"

namespace {

constexpr const char* kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kCurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr REGSAM kLookupAccess = KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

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
    // A per-user lookup uses the name as given under the current user's key. A machine-wide one
    // prefixes "Common " under the local machine key, so "Desktop" becomes "Common Desktop".
    const std::string valueName = perUser ? std::string(folderName) : std::string("Common ") + folderName;
    return ReadValue(perUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, kShellFoldersKey, kLookupAccess,
                     valueName.c_str());
}

std::string CurrentVersionValue(const char* valueName)
{
    std::string value = ReadValue(HKEY_LOCAL_MACHINE, kCurrentVersionKey, kLookupAccess, valueName);
    if (!value.empty() && value.back() != '\\') {
        value += '\\';
    }
    return value;
}

std::string ProgramsFolder(bool perUser)
{
    return ShellFolderPath("Programs", perUser);
}
