/*
 * Records the messages sent to windows of one registered class, and optionally CBT hook calls,
 * into one list, through a file-wide pointer to the live recorder. Only the most recently
 * constructed recorder receives records. Its destructor unhooks, destroys the windows it created
 * and unregisters the class, so the next recorder can register it with its own style and extra
 * bytes.
 */
#include "MessageRecorder.h"

namespace testsupport {
namespace {

MessageRecorder* current = nullptr;

}  // namespace

MessageRecorder::MessageRecorder(UINT classStyle, int windowExtraBytes)
{
    WNDCLASSA windowClass{};
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = Procedure;
    windowClass.cbWndExtra = windowExtraBytes;
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    current = this;
}

MessageRecorder::~MessageRecorder()
{
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
    }
    // A window that a test already destroyed, or a child that went with its parent, fails IsWindow
    // and is skipped.
    for (HWND window : windows_) {
        if (IsWindow(window)) {
            DestroyWindow(window);
        }
    }
    // Runs after the windows are destroyed, since UnregisterClassA fails while any window of the
    // class still exists.
    UnregisterClassA(kClassName, nullptr);
    current = nullptr;
}

HWND MessageRecorder::Create(const char* title, DWORD style, HWND parent, int x, int y, int width, int height,
                             HMENU menuOrId, void* createParam)
{
    const HWND window =
        CreateWindowExA(0, kClassName, title, style, x, y, width, height, parent, menuOrId, nullptr, createParam);
    // A failed creation is not tracked, and its null handle is returned to the caller.
    if (window != nullptr) {
        windows_.push_back(window);
    }
    return window;
}

// The hook covers only the calling thread.
void MessageRecorder::RecordHooks() { hook_ = SetWindowsHookExA(WH_CBT, HookProcedure, nullptr, GetCurrentThreadId()); }

std::vector<UINT> MessageRecorder::Messages() const
{
    std::vector<UINT> result;
    for (const RecordedMessage& entry : received_) {
        result.push_back(entry.message);
    }
    return result;
}

std::vector<UINT> MessageRecorder::MessagesOf(HWND window) const
{
    std::vector<UINT> result;
    for (const RecordedMessage& entry : received_) {
        if (entry.window == window) {
            result.push_back(entry.message);
        }
    }
    return result;
}

void MessageRecorder::PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::vector<MSG> MessageRecorder::TakeWaiting()
{
    std::vector<MSG> taken;
    MSG msg;
    // Two ranges skip WM_PAINT: 0 to WM_PAINT - 1, then WM_PAINT + 1 to 0xFFFF.
    while (PeekMessageA(&msg, nullptr, 0, WM_PAINT - 1, PM_REMOVE) ||
           PeekMessageA(&msg, nullptr, WM_PAINT + 1, 0xFFFF, PM_REMOVE)) {
        taken.push_back(msg);
    }
    return taken;
}

// Answers accumulate, and when one message has several answers, the first one given wins.
void MessageRecorder::Answer(UINT message, LRESULT result) { answers_.emplace_back(message, result); }

LRESULT CALLBACK MessageRecorder::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (current != nullptr) {
        // Recorded before the answers are searched, so an answered message still appears in the
        // list.
        current->received_.push_back(RecordedMessage{window, message, wParam, lParam});
        for (const auto& [answered, result] : current->answers_) {
            if (answered == message) {
                return result;
            }
        }
    }
    // With no recorder alive, the class's windows still get the default handling.
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK MessageRecorder::HookProcedure(int code, WPARAM wParam, LPARAM lParam)
{
    if (current != nullptr) {
        // HookRecord turns the hook code into the message number, wParam fills the window field,
        // and the wParam field is left 0.
        current->received_.push_back(RecordedMessage{reinterpret_cast<HWND>(wParam), HookRecord(code), 0, lParam});
        return CallNextHookEx(current->hook_, code, wParam, lParam);
    }
    // Without a recorder, 0 is returned and the next hook is not called.
    return 0;
}

}  // namespace testsupport
