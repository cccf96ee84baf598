#include "MessageQueue.h"

#include <chrono>

namespace win32layer {
namespace {

bool Passes(const MSG& msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (window != nullptr && msg.hwnd != window) {
        return false;
    }
    if (filterMin == 0 && filterMax == 0) {
        return true;
    }
    return msg.message >= filterMin && msg.message <= filterMax;
}

}  // namespace

MessageQueue& MessageQueue::Instance()
{
    static MessageQueue* queue = new MessageQueue;  // used by the listener thread until exit
    return *queue;
}

void MessageQueue::Post(const MSG& msg)
{
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(msg);
    arrived_.notify_all();
}

void MessageQueue::PostQuit(int exitCode)
{
    std::lock_guard<std::mutex> lock(mutex_);
    quitPending_ = true;
    quitCode_ = exitCode;
    arrived_.notify_all();
}

void MessageQueue::AddIncoming(IncomingCopyData&& incoming)
{
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(std::move(incoming));
    arrived_.notify_all();
}

void MessageQueue::DeliverIncoming()
{
    for (;;) {
        IncomingCopyData incoming;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (incoming_.empty()) {
                return;
            }
            incoming = std::move(incoming_.front());
            incoming_.pop_front();
        }
        if (IsWindow(incoming.target)) {
            incoming.data.push_back('\0');  // the receiver may treat the data as text
            COPYDATASTRUCT record{};
            record.dwData = incoming.dwData;
            record.cbData = static_cast<DWORD>(incoming.data.size() - 1);
            record.lpData = incoming.data.data();
            SendMessageA(incoming.target, WM_COPYDATA, incoming.wParam, reinterpret_cast<LPARAM>(&record));
        }
    }
}

bool MessageQueue::Take(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    DeliverIncoming();
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (Passes(*it, window, filterMin, filterMax)) {
            *msg = *it;
            if (remove) {
                posted_.erase(it);
            }
            return true;
        }
    }
    if (quitPending_ && posted_.empty()) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(quitCode_);
        if (remove) {
            quitPending_ = false;
        }
        return true;
    }
    return false;
}

void MessageQueue::Wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (posted_.empty() && incoming_.empty() && !quitPending_) {
        arrived_.wait_for(lock, std::chrono::milliseconds(50));
    }
}

}  // namespace win32layer
