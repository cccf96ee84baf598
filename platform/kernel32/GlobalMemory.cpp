// Global memory blocks. Every live block is in one table, so a stale or foreign
// handle is refused instead of followed. A fixed block's handle is its address;
// a moveable block's handle is a number that no allocation can have (it is not
// a multiple of 8), and its bytes may move while it is unlocked.
#include "win32/kernel32.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

struct Block {
    void* bytes = nullptr;  // null for a discarded moveable block
    SIZE_T size = 0;
    bool moveable = false;
    unsigned lockCount = 0;
};

class BlockTable {
public:
    static BlockTable& Instance()
    {
        // Leaked on purpose: other statics may free blocks while the process ends.
        static BlockTable* table = new BlockTable;
        return *table;
    }

    std::mutex mutex;

    Block* Find(HGLOBAL handle)
    {
        auto it = blocks_.find(reinterpret_cast<uintptr_t>(handle));
        return it == blocks_.end() ? nullptr : &it->second;
    }

    HGLOBAL Add(const Block& block)
    {
        uintptr_t key = reinterpret_cast<uintptr_t>(block.bytes);
        if (block.moveable) {
            key = (nextMoveable_++ << 3) | 2;
        }
        blocks_[key] = block;
        return reinterpret_cast<HGLOBAL>(key);
    }

    void Remove(HGLOBAL handle) { blocks_.erase(reinterpret_cast<uintptr_t>(handle)); }

private:
    BlockTable() = default;

    std::unordered_map<uintptr_t, Block> blocks_;
    uintptr_t nextMoveable_ = 0x1000;
};

// Sizes beyond what a pointer difference can hold are never satisfiable.
bool SizeAllowed(SIZE_T bytes) { return bytes <= static_cast<SIZE_T>(PTRDIFF_MAX); }

// A zero-byte fixed block still needs an address of its own.
void* AllocateBytes(SIZE_T bytes, bool zero)
{
    const SIZE_T real = bytes == 0 ? 1 : bytes;
    return zero ? std::calloc(real, 1) : std::malloc(real);
}

}  // namespace

extern "C" {

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes)
{
    Block block;
    block.moveable = (flags & GMEM_MOVEABLE) != 0;
    block.size = bytes;
    if (!SizeAllowed(bytes)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // A moveable block of 0 bytes starts out discarded, as on Windows.
    if (!block.moveable || bytes > 0) {
        block.bytes = AllocateBytes(bytes, (flags & GMEM_ZEROINIT) != 0);
        if (block.bytes == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }
    BlockTable& table = BlockTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.Add(block);
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags)
{
    BlockTable& table = BlockTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* block = table.Find(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (flags & GMEM_MODIFY) {
        // Only the attributes change; a fixed block may become moveable.
        if (!block->moveable && (flags & GMEM_MOVEABLE)) {
            Block changed = *block;
            changed.moveable = true;
            table.Remove(memory);
            return table.Add(changed);
        }
        return memory;
    }
    if (!SizeAllowed(bytes)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (bytes <= block->size && block->bytes != nullptr) {
        // Shrinking never moves the bytes.
        block->size = bytes;
        return memory;
    }
    // Growing may move the bytes: a fixed block only when the caller allows it
    // (its handle changes), a moveable one only while it is not locked or the
    // caller allows it (its handle stays).
    const bool mayMove = block->moveable ? (block->lockCount == 0 || (flags & GMEM_MOVEABLE)) : (flags & GMEM_MOVEABLE);
    if (!mayMove) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    void* moved = std::realloc(block->bytes, bytes == 0 ? 1 : bytes);
    if (moved == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (flags & GMEM_ZEROINIT) {
        std::memset(static_cast<char*>(moved) + block->size, 0, bytes - block->size);
    }
    block->bytes = moved;
    block->size = bytes;
    if (block->moveable) {
        return memory;
    }
    Block changed = *block;
    table.Remove(memory);
    return table.Add(changed);
}

HGLOBAL WINAPI GlobalFree(HGLOBAL memory)
{
    if (memory == nullptr) {
        return nullptr;
    }
    BlockTable& table = BlockTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* block = table.Find(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    // As on Windows, a locked block is freed all the same.
    std::free(block->bytes);
    table.Remove(memory);
    return nullptr;
}

LPVOID WINAPI GlobalLock(HGLOBAL memory)
{
    BlockTable& table = BlockTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* block = table.Find(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (block->moveable && block->bytes != nullptr) {
        ++block->lockCount;
    }
    return block->bytes;
}

BOOL WINAPI GlobalUnlock(HGLOBAL memory)
{
    BlockTable& table = BlockTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex);
    Block* block = table.Find(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!block->moveable) {
        return TRUE;  // fixed blocks have no lock count
    }
    if (block->lockCount == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--block->lockCount == 0) {
        SetLastError(ERROR_SUCCESS);
        return FALSE;
    }
    return TRUE;
}

SIZE_T WINAPI GlobalSize(HGLOBAL memory)
{
    BlockTable& table = BlockTable::Instance();
    std::lock_guard<std::mutex> lock(table.mutex);
    const Block* block = table.Find(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return block->size;
}

}  // extern "C"
