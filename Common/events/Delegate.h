// A bound call target: an object together with one of its member functions,
// for one call signature, e.g. Delegate<bool(const Event&)>. Handlers of every
// kind are registered as delegates and copied by value; two delegates are equal
// when they name the same object and the same member function, so a list can
// refuse a handler it already holds and remove it again by an equal copy.
#pragma once

#include <cstring>
#include <utility>

template <typename Signature>
class Delegate;

template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    // The empty delegate: no object, no member function.
    Delegate() = default;

    // Binds `method` of the class that declares it to `object`; the object
    // pointer is converted to that class first (for a class with several bases
    // that adjusts the address). A null object or member function gives the
    // empty delegate.
    template <typename Object, typename Class>
    static Delegate Bind(Object* object, R (Class::*method)(Args...))
    {
        static_assert(sizeof method <= sizeof(MethodWords), "member function pointer larger than expected");
        Delegate bound;
        Class* const target = object;
        if (target == nullptr || method == nullptr) {
            return bound;
        }
        bound.object_ = target;
        std::memcpy(bound.method_.bytes, &method, sizeof method);
        bound.call_ = &CallMember<Class>;
        return bound;
    }

    bool IsEmpty() const { return call_ == nullptr; }

    // Calls the member function on the object. The empty delegate calls nothing
    // and gives a value-initialised result.
    R Invoke(Args... args) const
    {
        if (call_ == nullptr) {
            return R();
        }
        return call_(object_, method_, std::forward<Args>(args)...);
    }

    // The call helper is left out: the same member function bound in two
    // libraries gets one helper in each.
    bool operator==(const Delegate& other) const
    {
        return object_ == other.object_ && std::memcmp(method_.bytes, other.method_.bytes, sizeof method_.bytes) == 0;
    }

private:
    // Room for a member function pointer, kept as plain bytes so that any class's
    // pointer fits one field and compares byte by byte; unused bytes stay zero.
    struct MethodWords {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};
    };

    template <typename Class>
    static R CallMember(void* object, const MethodWords& words, Args... args)
    {
        R (Class::*method)(Args...);
        std::memcpy(&method, words.bytes, sizeof method);
        return (static_cast<Class*>(object)->*method)(std::forward<Args>(args)...);
    }

    void* object_ = nullptr;
    MethodWords method_;
    R (*call_)(void*, const MethodWords&, Args...) = nullptr;
};
