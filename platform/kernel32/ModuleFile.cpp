// The program file's name, as "Z:\..." like every path the program sees.
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <unistd.h>

#include <climits>
#include <string>

namespace {

// Empty when a module other than the program is asked for.
std::string ProgramFile(HMODULE module)
{
    if (module != nullptr && module != GetModuleHandleA(nullptr)) {
        return {};
    }
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return {};
    }
    return win32layer::ToWindowsPath(std::string(path, static_cast<size_t>(length)));
}

// Copies as Windows does: cut to size - 1 characters and a zero when the
// buffer is too small.
template <typename Char, typename Text>
DWORD CopyName(const Text& name, Char* buffer, DWORD size)
{
    if (name.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (buffer == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (name.size() >= size) {
        name.copy(buffer, size - 1);
        buffer[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(name.size());
}

}  // namespace

extern "C" {

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size)
{
    return CopyName(ProgramFile(module), fileName, size);
}

DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    return CopyName(win32layer::Latin1ToUtf16(ProgramFile(module)), fileName, size);
}

}  // extern "C"
