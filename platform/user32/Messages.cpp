// Sending, posting and reading messages.
#include "MessageQueue.h"
#include "RemoteWindows.h"
#include "WindowTable.h"
#include "win32/kernel32.h"

#include <ctime>

using win32layer::MessageQueue;
using win32layer::Window;
using win32layer::WindowTable;

namespace {

DWORD MillisecondsSinceStart()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<DWORD>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

}  // namespace

extern "C" {

LRESULT WINAPI SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = WindowTable::Instance().Find(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (window->remote) {
        if (message != WM_COPYDATA) {
            return 0;  // only WM_COPYDATA crosses processes
        }
        return win32layer::RemoteWindows::SendCopyData(*window, wParam,
                                                       reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    }
    return window->procedure(handle, message, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (handle != nullptr && !IsWindow(handle)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    MSG msg{};
    msg.hwnd = handle;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = MillisecondsSinceStart();
    MessageQueue::Instance().Post(msg);
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode)
{
    MessageQueue::Instance().PostQuit(exitCode);
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (msg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    while (!MessageQueue::Instance().Take(msg, window, filterMin, filterMax, true)) {
        MessageQueue::Instance().Wait();
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    if (msg == nullptr) {
        return FALSE;
    }
    return MessageQueue::Instance().Take(msg, window, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0) ? TRUE
                                                                                                          : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG*)
{
    return FALSE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg)
{
    if (msg == nullptr || msg->hwnd == nullptr) {
        return 0;
    }
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

}  // extern "C"
