// The thread's message queue: posted messages, the quit request, and WM_COPYDATA
// texts that arrived from other processes. Those are delivered to their window
// procedure from inside GetMessageA and PeekMessageA, the way Windows delivers
// messages sent from another thread. WM_PAINT is not queued: it is reported
// for invalid windows once nothing else is waiting, and WM_TIMER for a due
// timer after that.
#pragma once

#include "win32/user32.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace win32layer {

struct IncomingCopyData {
    HWND target = nullptr;
    WPARAM wParam = 0;
    ULONG_PTR dwData = 0;
    std::vector<char> data;
};

class MessageQueue {
public:
    static MessageQueue& Instance();

    void Post(const MSG& msg);
    // Ahead of everything posted (the characters TranslateMessage makes).
    void PostFirst(const MSG& msg);
    void PostQuit(int exitCode);
    // Called from the layer's listener thread.
    void AddIncoming(IncomingCopyData&& incoming);

    // Delivers waiting WM_COPYDATA texts, then looks for the first posted
    // message that passes the filter, then WM_QUIT, WM_PAINT and WM_TIMER.
    bool Take(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove);
    bool HasWaiting();
    // Blocks until something arrives or a timer comes due, at most `timeoutMs`.
    void Wait(int timeoutMs);

private:
    MessageQueue() = default;
    void DeliverIncoming();

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<MSG> posted_;
    std::deque<IncomingCopyData> incoming_;
    bool quitPending_ = false;
    int quitCode_ = 0;
};

}  // namespace win32layer
