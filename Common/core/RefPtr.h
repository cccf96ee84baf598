// A counted reference to an Osk::CRefCountObject: one pointer, null allowed.
// Every RefPtr that points to an object holds one reference to it, so the
// object lives as long as some RefPtr points to it.
#pragma once

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* object) : object_(object)
    {
        if (object_ != nullptr) {
            object_->AddRef();
        }
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    ~RefPtr() { Release(); }

    // The new object gains its reference before the old one loses its own, so
    // assigning a reference to the same object never deletes it.
    RefPtr& operator=(const RefPtr& other)
    {
        T* const incoming = other.object_;
        if (incoming != nullptr) {
            incoming->AddRef();
        }
        Release();
        object_ = incoming;
        return *this;
    }

    // Gives up this reference (deleting the object when it was the last) and
    // leaves the pointer null.
    void Release()
    {
        T* const held = object_;
        object_ = nullptr;
        if (held != nullptr) {
            held->Release();
        }
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }

private:
    T* object_ = nullptr;
};
