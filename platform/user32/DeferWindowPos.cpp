// Batches of window positions: recorded by DeferWindowPos, applied together.
#include "WindowTable.h"
#include "win32/kernel32.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

struct Position {
    HWND window;
    HWND insertAfter;
    int x, y, width, height;
    UINT flags;
};

// Each batch handle is a map key; keys start at next_ and rise by 4, so none is given out twice.
// The mutex guards the map and the counter.
class Batches {
public:
    static Batches& Instance()
    {
        static Batches* batches = new Batches;  // leaked on purpose, as the other tables
        return *batches;
    }

    HDWP Add()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const uintptr_t key = next_;
        next_ += 4;
        // operator[] creates an empty position list under the new key.
        batches_[key];
        return reinterpret_cast<HDWP>(key);
    }

    bool Append(HDWP batch, const Position& position)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto it = batches_.find(reinterpret_cast<uintptr_t>(batch));
        if (it == batches_.end()) {
            return false;
        }
        it->second.push_back(position);
        return true;
    }

    // The batch leaves the table; false when it was not in it.
    bool Take(HDWP batch, std::vector<Position>* positions)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto it = batches_.find(reinterpret_cast<uintptr_t>(batch));
        if (it == batches_.end()) {
            return false;
        }
        if (positions != nullptr) {
            *positions = std::move(it->second);
        }
        batches_.erase(it);
        return true;
    }

private:
    std::mutex mutex_;
    std::map<uintptr_t, std::vector<Position>> batches_;
    uintptr_t next_ = 0x50010;
};

}  // namespace

extern "C" {

HDWP WINAPI BeginDeferWindowPos(int count)
{
    // The count is only checked for sign; it reserves nothing.
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Batches::Instance().Add();
}

HDWP WINAPI DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    // A window not of this process drops the whole batch, so every later call with that handle
    // fails with ERROR_INVALID_HANDLE.
    if (win32layer::WindowTable::Instance().FindLocal(window) == nullptr) {
        Batches::Instance().Take(batch, nullptr);
        return nullptr;
    }
    // An unknown or already ended batch handle fails without recording anything.
    if (!Batches::Instance().Append(batch, Position{window, insertAfter, x, y, width, height, flags})) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return batch;
}

BOOL WINAPI EndDeferWindowPos(HDWP batch)
{
    std::vector<Position> positions;
    // Taking the batch removes it first, so ending the same handle twice fails the second time.
    if (!Batches::Instance().Take(batch, &positions)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Every position is applied in order even after one fails; the result is TRUE only when all
    // succeed, and an empty batch gives TRUE.
    BOOL all = TRUE;
    for (const Position& p : positions) {
        if (!SetWindowPos(p.window, p.insertAfter, p.x, p.y, p.width, p.height, p.flags)) {
            all = FALSE;
        }
    }
    return all;
}

}  // extern "C"
