/*
 * Shows the shell's folder dialog limited to file-system folders, turns the chosen item list into
 * a path ending in a backslash, and frees the list with the shell allocator.
 */
#include "framework/windows/FolderBrowse.h"

std::string BrowseForFolder(HWND owner, const char* title)
{
    char displayName[MAX_PATH] = {};
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.pszDisplayName = displayName;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
    LPITEMIDLIST list = SHBrowseForFolderA(&info);
    if (list == nullptr) {
        return std::string();
    }
    char path[MAX_PATH] = {};
    std::string folder;
    if (SHGetPathFromIDListA(list, path)) {
        folder = path;
        if (folder.empty() || folder.back() != '\\') {
            folder += '\\';
        }
    }
    IMalloc* allocator = nullptr;
    // The list is freed whether or not it yielded a file-system path.
    if (SHGetMalloc(&allocator) == S_OK && allocator != nullptr) {
        allocator->Free(list);
        allocator->Release();
    }
    return folder;
}
