// Libraries of the program folder, over the dynamic loader. A module handle is
// the loader's own handle; the program's handle is the loader's handle of the
// main program, so functions the program exports are found through it too.
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <mutex>
#include <string>

namespace {

struct LibraryFolderSetting {
    std::mutex lock;
    std::string folder;  // empty: the program's own folder
};

LibraryFolderSetting& Setting()
{
    static LibraryFolderSetting setting;
    return setting;
}

std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return {};
    }
    std::string folder(path, static_cast<size_t>(length));
    return folder.substr(0, folder.rfind('/'));
}

// A bare file name: no separator or drive, not "." or "..", not empty.
bool IsBareFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return name.find_first_of("/\\:") == std::string_view::npos;
}

// Windows libraries the layer itself provides: their functions are the
// layer's own, so nothing is read from the program folder for them.
bool IsBuiltIn(std::string_view name)
{
    static constexpr std::string_view kBuiltIn[] = {"winmm.dll"};
    for (std::string_view builtIn : kBuiltIn) {
        if (name.size() == builtIn.size() && std::equal(name.begin(), name.end(), builtIn.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            })) {
            return true;
        }
    }
    return false;
}

// A new reference to the layer's own shared object, as dlopen gives it.
void* OpenLayer()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&IsBuiltIn), &info) == 0 || info.dli_fname == nullptr) {
        return nullptr;
    }
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

}  // namespace

namespace win32layer {

std::string LibraryFolder()
{
    LibraryFolderSetting& setting = Setting();
    std::lock_guard<std::mutex> guard(setting.lock);
    return setting.folder.empty() ? ProgramFolder() : setting.folder;
}

void SetLibraryFolder(std::string_view linuxFolder)
{
    LibraryFolderSetting& setting = Setting();
    std::lock_guard<std::mutex> guard(setting.lock);
    setting.folder = std::string(linuxFolder);
}

}  // namespace win32layer

extern "C" {

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName)
{
    if (moduleName != nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    static void* const program = dlopen(nullptr, RTLD_NOW);
    SetLastError(ERROR_SUCCESS);
    return reinterpret_cast<HMODULE>(program);
}

HMODULE WINAPI LoadLibraryA(LPCSTR fileName)
{
    if (fileName == nullptr || !IsBareFileName(fileName)) {
        SetLastError(ERROR_INVALID_NAME);
        return nullptr;
    }
    if (IsBuiltIn(fileName)) {
        void* layer = OpenLayer();
        SetLastError(layer != nullptr ? ERROR_SUCCESS : ERROR_MOD_NOT_FOUND);
        return reinterpret_cast<HMODULE>(layer);
    }
    const std::string path = win32layer::LibraryFolder() + "/" + win32layer::Latin1ToUtf8(fileName);
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return reinterpret_cast<HMODULE>(library);
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (module == nullptr || procName == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* symbol = dlsym(reinterpret_cast<void*>(module), procName);
    if (symbol == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL WINAPI FreeLibrary(HMODULE module)
{
    if (module == nullptr || dlclose(reinterpret_cast<void*>(module)) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

}  // extern "C"
