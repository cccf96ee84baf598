// The process's kernel handles. A handle is a number of the table, never a
// pointer, so a closed or made-up handle is recognised instead of followed.
// Objects are shared out, so that a call still using one finishes safely
// when another thread closes its handle meanwhile.
#pragma once

#include "win32/types.h"

#include <map>
#include <memory>
#include <mutex>

namespace win32layer {

// Base of every object behind a kernel handle; released by CloseHandle.
class KernelObject {
public:
    virtual ~KernelObject() = default;
};

class HandleTable {
public:
    static HandleTable& Instance();

    HANDLE Add(std::shared_ptr<KernelObject> object);
    // Null for a handle that is not in the table.
    std::shared_ptr<KernelObject> Find(HANDLE handle) const;
    // The object leaves the table; false when the handle was not in it.
    bool Remove(HANDLE handle);

private:
    HandleTable() = default;

    mutable std::mutex mutex_;
    std::map<uintptr_t, std::shared_ptr<KernelObject>> objects_;
    uintptr_t nextHandle_ = 0x1000;  // multiples of 4, as Windows hands them out
};

}  // namespace win32layer
