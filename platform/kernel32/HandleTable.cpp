// The kernel handle table and CloseHandle.
#include "HandleTable.h"

#include "win32/kernel32.h"

namespace win32layer {

HandleTable& HandleTable::Instance()
{
    // Leaked on purpose: handles may still be closed by other statics'
    // destructors at exit.
    static HandleTable* table = new HandleTable;
    return *table;
}

HANDLE HandleTable::Add(std::shared_ptr<KernelObject> object)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const uintptr_t key = nextHandle_;
    nextHandle_ += 4;
    objects_[key] = std::move(object);
    return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<KernelObject> HandleTable::Find(HANDLE handle) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    return it == objects_.end() ? nullptr : it->second;
}

bool HandleTable::Remove(HANDLE handle)
{
    std::shared_ptr<KernelObject> removed;  // released after the lock
    const std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    if (it == objects_.end()) {
        return false;
    }
    removed = std::move(it->second);
    objects_.erase(it);
    return true;
}

}  // namespace win32layer

extern "C" {

BOOL WINAPI CloseHandle(HANDLE object)
{
    if (!win32layer::HandleTable::Instance().Remove(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
