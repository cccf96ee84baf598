// The process heap. Every live block is listed, so that freeing a foreign or
// stale pointer is refused instead of corrupting memory.
#include "win32/kernel32.h"

#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace {

// Any value that is no address the program can hold.
HANDLE const kProcessHeap = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x000A0001));

class HeapBlocks {
public:
    static HeapBlocks& Instance()
    {
        // Leaked on purpose: static objects free their blocks while the process ends.
        static HeapBlocks* blocks = new HeapBlocks;
        return *blocks;
    }

    void Add(void* block)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        live_.insert(block);
    }

    bool Remove(void* block)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return live_.erase(block) == 1;
    }

private:
    std::mutex mutex_;
    std::unordered_set<void*> live_;
};

}  // namespace

extern "C" {

HANDLE WINAPI GetProcessHeap(void) { return kProcessHeap; }

LPVOID WINAPI HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes)
{
    if (heap != kProcessHeap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A zero-sized request still gives a block of its own, as on Windows.
    const SIZE_T size = bytes == 0 ? 1 : bytes;
    void* block = (flags & HEAP_ZERO_MEMORY) != 0 ? std::calloc(1, size) : std::malloc(size);
    if (block == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    HeapBlocks::Instance().Add(block);
    return block;
}

BOOL WINAPI HeapFree(HANDLE heap, DWORD, LPVOID block)
{
    if (heap != kProcessHeap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (block == nullptr) {
        return TRUE;
    }
    if (!HeapBlocks::Instance().Remove(block)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::free(block);
    return TRUE;
}

}  // extern "C"
