// Sending, posting, reading and translating messages.
#include "EventPump.h"
#include "InputState.h"
#include "MessageQueue.h"
#include "RemoteWindows.h"
#include "TimerList.h"
#include "WindowTable.h"
#include "win32/kernel32.h"

using win32layer::EventPump;
using win32layer::InputState;
using win32layer::MessageQueue;
using win32layer::Window;
using win32layer::WindowTable;

namespace {

// How long one wait lasts before the queue is looked at again.
constexpr int kWaitSliceMs = 100;

// The character a key gives without the keyboard layout: the control
// characters. Printable text comes as WM_CHAR from the text input itself.
int ControlCharacter(WPARAM virtualKey)
{
    InputState& input = InputState::Instance();
    // The high bit of the key state marks Control as held.
    const bool control = (input.Key(VK_CONTROL) & 0x8000) != 0;
    switch (virtualKey) {
    // Control turns Return into line feed 10 and Backspace into 127; Tab and Escape are the same
    // either way.
    case VK_RETURN: return control ? 10 : 13;
    case VK_BACK: return control ? 127 : 8;
    case VK_TAB: return 9;
    case VK_ESCAPE: return 27;
    default: break;
    }
    if (control && virtualKey >= 'A' && virtualKey <= 'Z') {
        // Control with a letter gives its place in the alphabet: Ctrl+C is 'C' - 'A' + 1 = 3.
        return static_cast<int>(virtualKey - 'A' + 1);
    }
    // Every other key gives no character, so TranslateMessage posts nothing for it.
    return 0;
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
    // A proxy for another process's window accepts only WM_COPYDATA, and its result is whatever
    // RemoteWindows::SendCopyData reports.
    if (window->remote) {
        if (message != WM_COPYDATA) {
            return 0;  // only WM_COPYDATA crosses processes
        }
        return win32layer::RemoteWindows::SendCopyData(*window, wParam,
                                                       reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    }
    // Local windows are called directly and synchronously, without going through the queue.
    return window->procedure(handle, message, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null handle is allowed and posts a thread message, which DispatchMessageA later passes
    // over.
    if (handle != nullptr && !IsWindow(handle)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    MSG msg{};
    msg.hwnd = handle;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    // The cursor position is taken when the message is posted, not when it is read.
    msg.pt = InputState::Instance().Cursor();
    MessageQueue::Instance().Post(msg);
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) { MessageQueue::Instance().PostQuit(exitCode); }

BOOL WINAPI GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (msg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    MessageQueue& queue = MessageQueue::Instance();
    // Blocks until Take removes a message, waiting in kWaitSliceMs slices so that EventPump runs
    // again at least that often.
    for (;;) {
        EventPump::Pump();
        if (queue.Take(msg, window, filterMin, filterMax, true)) {
            break;
        }
        queue.Wait(kWaitSliceMs);
    }
    // WM_QUIT ends the loop with FALSE; a null msg gives -1 before anything is read.
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    if (msg == nullptr) {
        return FALSE;
    }
    // Pumps once and never waits; only the PM_REMOVE bit of removeMsg is looked at.
    EventPump::Pump();
    return MessageQueue::Instance().Take(msg, window, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0) ? TRUE
                                                                                                          : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* msg)
{
    if (msg == nullptr) {
        return FALSE;
    }
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    if (!keyDown) {
        // Key-up messages return TRUE though nothing is posted; non-key messages return FALSE.
        return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    }
    const int character = ControlCharacter(msg->wParam);
    if (character != 0) {
        MSG translated = *msg;
        translated.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
        translated.wParam = static_cast<WPARAM>(character);
        // Placed ahead of everything posted, so the character is read straight after the key
        // message that made it.
        MessageQueue::Instance().PostFirst(translated);
    }
    return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg)
{
    if (msg == nullptr) {
        return 0;
    }
    // Only the procedure of a live timer is called: any program may post a
    // WM_TIMER with an address of its choosing in lParam.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        const TIMERPROC procedure = reinterpret_cast<TIMERPROC>(msg->lParam);
        if (win32layer::TimerList::Instance().IsProcedureOf(msg->hwnd, msg->wParam, procedure)) {
            // The timer's procedure gets the message time as its last argument; the window
            // procedure never sees this message.
            procedure(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        }
        return 0;
    }
    if (msg->hwnd == nullptr) {
        // Thread messages have no window procedure to go to.
        return 0;
    }
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WINAPI IsDialogMessageA(HWND, LPMSG) { return FALSE; }

DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD)
{
    // Only a wait for messages alone is supported; any handles make the call fail.
    if (count != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    MessageQueue& queue = MessageQueue::Instance();
    const DWORD start = GetTickCount();
    for (;;) {
        EventPump::Pump();
        if (queue.HasWaiting()) {
            return WAIT_OBJECT_0;
        }
        // Unsigned subtraction keeps the elapsed time right across a wraparound of the tick count.
        const DWORD passed = GetTickCount() - start;
        if (milliseconds != INFINITE && passed >= milliseconds) {
            return WAIT_TIMEOUT;
        }
        const DWORD left = milliseconds == INFINITE ? kWaitSliceMs : milliseconds - passed;
        // Each wait is at most one slice: with milliseconds 250 and nothing arriving, the waits
        // run about 100, 100 and 50 before WAIT_TIMEOUT.
        queue.Wait(static_cast<int>(left < static_cast<DWORD>(kWaitSliceMs) ? left : kWaitSliceMs));
    }
}

}  // extern "C"
