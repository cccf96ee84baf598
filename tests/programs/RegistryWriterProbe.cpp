// Writes `count` values "<name>-<i>" = i into HKEY_CURRENT_USER\Software\Tarnel
// Writers, each with a save of its own, then prints "written". With "reload"
// it reads the registry file again before each write, as a program that
// starts anew would. Started several at once by the registry tests.
#include "win32/layer.h"
#include "win32/win32.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        return 2;
    }
    const std::string name = argv[1];
    const int count = std::atoi(argv[2]);
    const bool reload = argc > 3 && std::strcmp(argv[3], "reload") == 0;
    for (int i = 0; i < count; ++i) {
        if (reload) {
            win32layer::ReloadRegistry();
        }
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tarnel Writers", 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
            std::printf("create failed\n");
            return 1;
        }
        const DWORD value = static_cast<DWORD>(i);
        const std::string valueName = name + "-" + std::to_string(i);
        const LSTATUS status =
            RegSetValueExA(key, valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS) {
            std::printf("write failed: %ld\n", static_cast<long>(status));
            return 1;
        }
    }
    std::printf("written\n");
    std::fflush(stdout);
    return 0;
}
