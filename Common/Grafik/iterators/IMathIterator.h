// A value that moves over a duration, driven by elapsed time: the eased
// motions of the GUI and the game. Value, Advance, Reset and IsFinished are the
// iterator's operations in this order; the destructor comes last so that an
// owner can delete an iterator through this interface.
#pragma once

template <typename T>
class IMathIterator {
public:
    // The value at the running time.
    virtual T Value() const = 0;
    // Adds elapsed seconds to the running time; returns the new value.
    virtual T Advance(float elapsed) = 0;
    // Sets the running time to 0; returns the new value.
    virtual T Reset() = 0;
    // True once the running time has reached the duration.
    virtual bool IsFinished() const = 0;
    virtual ~IMathIterator() = default;

    float Duration() const { return duration; }

protected:
    IMathIterator() = default;
    explicit IMathIterator(float duration_) : duration(duration_) {}

    float duration = 0.0f;  // seconds
};
