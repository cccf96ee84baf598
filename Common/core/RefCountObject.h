// Base of objects shared through counted references (see RefPtr). An object
// starts without references; the release of its last reference deletes it.
// The count is a plain integer: the system runs on one thread.
#pragma once

#include <cstdint>

namespace Osk {

class CRefCountObject {
public:
    CRefCountObject() = default;
    // A copy is a new object, so it starts without references.
    CRefCountObject(const CRefCountObject&) {}
    // References belong to the object, not to its value: the target keeps its count.
    CRefCountObject& operator=(const CRefCountObject&) { return *this; }
    virtual ~CRefCountObject() = default;

    void AddRef();
    // Deletes the object when the count was 1; a count of 0 or less is only decremented.
    void Release();
    // Decrements without deleting and returns the new count.
    int32_t DecRef();

private:
    int32_t count_ = 0;
};

}  // namespace Osk
