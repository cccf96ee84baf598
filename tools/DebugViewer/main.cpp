// DebugViewer: owns a top-level window titled "Tracewell V2" and prints every
// text it receives by WM_COPYDATA to standard output, so that the debug lines
// of a running program can be watched in a terminal.
#include "win32/layer.h"
#include "win32/win32.h"

#include <cstdio>
#include <string>

namespace {

LRESULT CALLBACK ViewerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (record != nullptr && record->lpData != nullptr && record->cbData > 0) {
            // cbData counts the terminating zero; stop at the first zero anyway.
            const std::string text(static_cast<const char*>(record->lpData));
            const std::string utf8 = win32layer::Latin1ToUtf8(text.substr(0, record->cbData - 1));
            std::fwrite(utf8.data(), 1, utf8.size(), stdout);
            std::fflush(stdout);
        }
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ViewerProcedure;
    windowClass.lpszClassName = "TracewellViewer";
    if (RegisterClassA(&windowClass) == 0 || CreateWindowExA(0, "TracewellViewer", "Tracewell V2", WS_OVERLAPPED, 0, 0,
                                                             0, 0, nullptr, nullptr, nullptr, nullptr) == nullptr) {
        std::fprintf(stderr, "DebugViewer: cannot create the viewer window\n");
        return 1;
    }
    std::fprintf(stderr, "DebugViewer: waiting for debug lines\n");
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
