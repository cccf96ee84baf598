// Sends texts by WM_COPYDATA to the top-level window of another program, as a
// tool that changes a running game's settings does:
//   CopyDataSender <window title> <text> [<text> ...]
// Each text goes with its terminating zero counted. Prints one line per text
// with the answer; exits with 0 when every answer was 1, 1 when one was not,
// and 2 when no window has that title.
#include "win32/win32.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: CopyDataSender <window title> <text> [<text> ...]\n");
        return 2;
    }
    HWND const window = FindWindowA(nullptr, argv[1]);
    if (window == nullptr) {
        std::printf("no window \"%s\"\n", argv[1]);
        return 2;
    }
    int result = 0;
    for (int i = 2; i < argc; ++i) {
        COPYDATASTRUCT data{};
        data.cbData = static_cast<DWORD>(std::strlen(argv[i]) + 1);
        data.lpData = argv[i];
        const LRESULT answer = SendMessageA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        std::printf("\"%s\" answered %ld\n", argv[i], static_cast<long>(answer));
        if (answer != 1) {
            result = 1;
        }
    }
    return result;
}
